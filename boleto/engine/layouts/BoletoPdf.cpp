#include "BoletoPdf.h"

#include "boleto/engine/pdf/PdfCanvas.h"
#include "boleto/engine/pdf/PdfReportPage.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QSaveFile>

#include <map>
#include <utility>
#include <vector>

namespace praxo::boleto {

namespace {

// Keeps a title's own texts from naming another folder or an impossible file.
QString parteDoNome(const QString& texto) {
    QString out = texto;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'_';
    return out;
}

} // namespace

// The document as it grows: each page's content is written as soon as it is drawn, and
// the fixed part of each band (per drawing and place on the page) once, as a form object
// every later page with the same fixed part calls.
struct BoletoPdfWriter::State {
    QSaveFile file;
    std::unique_ptr<pdf::PdfObjectWriter> out;
    std::unique_ptr<pdf::PdfFont> regular, bold;
    std::unique_ptr<pdf::PdfCanvas> canvas;
    int catalog = 0, pages = 0, info = 0, resources = 0, fontRegular = 0, fontBold = 0;
    std::vector<int> pageObjects;
    std::map<std::pair<size_t, int>, int> forms;  // fixed part's fingerprint, top -> object
    QByteArray formNames;  // the resources' /XObject entries
    QString title;

    void begin() {
        // Without a GUI application Qt has no fonts and would abort the whole program.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw Error(QStringLiteral("O boleto só pode ser desenhado por um programa com interface gráfica "
                                       "(QGuiApplication)."));
        regular = std::make_unique<pdf::PdfFont>(false);
        bold = std::make_unique<pdf::PdfFont>(true);
        canvas = std::make_unique<pdf::PdfCanvas>(*regular, *bold);
        out = std::make_unique<pdf::PdfObjectWriter>(file);
        catalog = out->Reserve();
        pages = out->Reserve();
        info = out->Reserve();
        resources = out->Reserve();
        fontRegular = out->Reserve();
        fontBold = out->Reserve();
    }

    int form(const BoletoReport& relatorio, int bandIndex, double top) {
        const ReportBand& band = relatorio.Bands()[std::size_t(bandIndex)];
        const auto key = std::make_pair(pdf::ImpressaoDaParteFixa(band), qRound(top * 64));
        const auto it = forms.find(key);
        if (it != forms.end()) return it->second;
        QByteArray& content = canvas->Content();
        content.resize(0);  // the canvas keeps its buffer from page to page
        pdf::DesenharBandaPdf(*canvas, relatorio, band, top, pdf::BandPart::Fixed);
        const int number = out->Reserve();
        out->Stream(number, "/Type/XObject/Subtype/Form/BBox[0 0 595 842]/Resources " + QByteArray::number(resources) +
                                " 0 R", content);
        forms.emplace(key, number);
        formNames += "/B" + QByteArray::number(number) + " " + QByteArray::number(number) + " 0 R";
        return number;
    }

    void page(const BoletoReport& relatorio, const std::vector<int>& bands) {
        QByteArray calls;
        double top = 0;
        for (int index : bands) {
            calls += "/B" + QByteArray::number(form(relatorio, index, top)) + " Do\n";
            top += relatorio.Bands()[std::size_t(index)].height;
        }
        QByteArray& content = canvas->Content();
        content.resize(0);
        content += calls;
        top = 0;
        for (int index : bands) {
            const ReportBand& band = relatorio.Bands()[std::size_t(index)];
            pdf::DesenharBandaPdf(*canvas, relatorio, band, top, pdf::BandPart::Filled);
            top += band.height;
        }
        const int contents = out->Reserve(), pageObject = out->Reserve();
        out->Stream(contents, {}, content);
        out->Object(pageObject, "<</Type/Page/Parent " + QByteArray::number(pages) +
                                    " 0 R/MediaBox[0 0 595 842]/Resources " + QByteArray::number(resources) +
                                    " 0 R/Contents " + QByteArray::number(contents) + " 0 R>>");
        pageObjects.push_back(pageObject);
    }

    bool finish() {
        if (pageObjects.empty()) {  // an empty document still has its one blank page
            const int contents = out->Reserve(), pageObject = out->Reserve();
            out->Stream(contents, {}, {}, 0);
            out->Object(pageObject, "<</Type/Page/Parent " + QByteArray::number(pages) +
                                        " 0 R/MediaBox[0 0 595 842]/Resources " + QByteArray::number(resources) +
                                        " 0 R/Contents " + QByteArray::number(contents) + " 0 R>>");
            pageObjects.push_back(pageObject);
        }
        QByteArray kids;
        for (int p : pageObjects) kids += QByteArray::number(p) + " 0 R ";
        out->Object(pages, "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(qsizetype(pageObjects.size())) + ">>");
        out->Object(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pages) + " 0 R>>");
        out->Object(resources, "<</ProcSet[/PDF/Text]/Font<</F1 " + QByteArray::number(fontRegular) + " 0 R/F2 " +
                                   QByteArray::number(fontBold) + " 0 R>>/XObject<<" + formNames + ">>>>");
        regular->Write(*out, fontRegular, "PRXAAA");
        bold->Write(*out, fontBold, "PRXAAB");
        const QByteArray date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        out->Object(info, "<</Creator" + pdf::TextString(QStringLiteral("Praxo Financeiro")) + "/Producer" +
                              pdf::TextString(QStringLiteral("Praxo Financeiro")) + "/Title" + pdf::TextString(title) +
                              "/CreationDate(D:" + date + "Z)>>");
        return out->Finish(catalog, info);
    }
};

BoletoPdfWriter::BoletoPdfWriter(const QString& caminho) : state_(std::make_unique<State>()), caminho_(caminho) {
    CheckOutputTarget(caminho);   // a device or a pipe at the path is never replaced
    state_->file.setFileName(caminho);
    if (!state_->file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, state_->file.errorString()));
}

BoletoPdfWriter::~BoletoPdfWriter() { state_->file.cancelWriting(); }

void BoletoPdfWriter::Adicionar(const BoletoReport& relatorio) {
    State& s = *state_;
    if (!s.out) {
        s.title = relatorio.Titulo;
        s.begin();
    }
    const auto paginas = relatorio.Paginas();
    for (const std::vector<int>& pagina : paginas) s.page(relatorio, pagina);
    paginas_ += int(paginas.size());
}

void BoletoPdfWriter::Concluir() {
    State& s = *state_;
    if (!s.out) s.begin();
    if (!s.finish() || s.file.error() != QFileDevice::NoError || !s.file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(caminho_, s.file.errorString()));
}

void SalvarRelatorioPDF(const BoletoReport& relatorio, const QString& caminho) {
    BoletoPdfWriter writer(caminho);
    writer.Adicionar(relatorio);
    writer.Concluir();
}

QString MontarNomeArquivoPDF(const TbqTitulo& titulo, const QDateTime& agora) {
    const bool meiaNoite = agora.time() == QTime(0, 0);
    const QString texto = agora.toString(meiaNoite ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') digitos += c;
    return QStringLiteral("Tit") + parteDoNome(titulo.NossoNumero) + parteDoNome(titulo.NumeroDocumento) + digitos +
           QStringLiteral(".pdf");
}

} // namespace praxo::boleto
