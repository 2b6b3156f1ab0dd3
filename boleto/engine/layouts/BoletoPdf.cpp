#include "BoletoPdf.h"

#include "boleto/engine/pdf/PdfCanvas.h"
#include "boleto/engine/pdf/PdfPageDrawer.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QGuiApplication>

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
    std::unique_ptr<AsideFile> file;
    std::unique_ptr<pdf::PdfObjectWriter> out;
    std::unique_ptr<pdf::PdfPageDrawer> drawer;  // this thread's pages and the fonts written
    pdf::PdfForms forms;
    std::vector<int> formObjects;  // by form index
    int catalog = 0, pages = 0, info = 0, resources = 0, fontRegular = 0, fontBold = 0;
    std::vector<int> pageObjects;
    QByteArray formNames;  // the resources' /XObject entries
    QString title;
    bool titled = false;

    void begin() {
        if (out) return;
        // Without a GUI application Qt has no fonts and would abort the whole program.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw Error(QStringLiteral("O boleto só pode ser desenhado por um programa com interface gráfica "
                                       "(QGuiApplication)."));
        drawer = std::make_unique<pdf::PdfPageDrawer>();
        // Each block goes to the disk as it is written, so that the sync before the move
        // waits on the last blocks only.
        out = std::make_unique<pdf::PdfObjectWriter>(file->Device(), [f = file.get()] { f->StartWriteback(); });
        catalog = out->Reserve();
        pages = out->Reserve();
        info = out->Reserve();
        resources = out->Reserve();
        fontRegular = out->Reserve();
        fontBold = out->Reserve();
    }

    void nameDocument(const QString& reportTitle) {
        if (titled) return;
        title = reportTitle;
        titled = true;
    }

    // The fixed parts met since the last page, before the page that calls them.
    void writeNewForms() {
        for (int index = int(formObjects.size()), count = forms.Count(); index < count; ++index) {
            const int number = out->Reserve();
            out->Stream(number, "/Type/XObject/Subtype/Form/BBox[0 0 595 842]/Resources " +
                                    QByteArray::number(resources) + " 0 R",
                        forms.Content(index));
            formObjects.push_back(number);
            formNames += "/X" + QByteArray::number(index) + " " + QByteArray::number(number) + " 0 R";
        }
    }

    void page(QByteArrayView packedContent, bool packed = true) {
        writeNewForms();
        const int contents = out->Reserve(), pageObject = out->Reserve();
        if (packed)
            out->PackedStream(contents, {}, packedContent);
        else
            out->Stream(contents, {}, packedContent.toByteArray(), 0);
        out->Object(pageObject, "<</Type/Page/Parent " + QByteArray::number(pages) +
                                    " 0 R/MediaBox[0 0 595 842]/Resources " + QByteArray::number(resources) +
                                    " 0 R/Contents " + QByteArray::number(contents) + " 0 R>>");
        pageObjects.push_back(pageObject);
    }

    bool finish() {
        if (pageObjects.empty()) page({}, false);  // an empty document still has its one blank page
        QByteArray kids;
        for (int p : pageObjects) kids += QByteArray::number(p) + " 0 R ";
        out->Object(pages, "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(qsizetype(pageObjects.size())) + ">>");
        out->Object(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pages) + " 0 R>>");
        out->Object(resources, "<</ProcSet[/PDF/Text]/Font<</F1 " + QByteArray::number(fontRegular) + " 0 R/F2 " +
                                   QByteArray::number(fontBold) + " 0 R>>/XObject<<" + formNames + ">>>>");
        drawer->Regular().Write(*out, fontRegular, "PRXAAA");
        drawer->Bold().Write(*out, fontBold, "PRXAAB");
        const QByteArray date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        out->Object(info, "<</Creator" + pdf::TextString(QStringLiteral("Praxo Financeiro")) + "/Producer" +
                              pdf::TextString(QStringLiteral("Praxo Financeiro")) + "/Title" + pdf::TextString(title) +
                              "/CreationDate(D:" + date + "Z)>>");
        return out->Finish(catalog, info);
    }
};

BoletoPdfWriter::BoletoPdfWriter(const QString& caminho) : state_(std::make_unique<State>()), caminho_(caminho) {
    state_->file = std::make_unique<AsideFile>(caminho);
}

BoletoPdfWriter::~BoletoPdfWriter() = default;

void BoletoPdfWriter::Adicionar(const BoletoReport& relatorio) {
    State& s = *state_;
    s.begin();
    std::vector<QByteArray> paginas;
    s.drawer->Draw(relatorio, s.forms, paginas);
    AdicionarPaginas(paginas, relatorio.Titulo);
}

pdf::PdfForms& BoletoPdfWriter::Formas() { return state_->forms; }

std::unique_ptr<pdf::PdfPageDrawer> BoletoPdfWriter::NovoDesenhista() {
    state_->begin();
    return state_->drawer->SameFaces();
}

void BoletoPdfWriter::AdicionarPaginas(const std::vector<QByteArray>& paginas, const QString& tituloDoRelatorio) {
    State& s = *state_;
    s.begin();
    s.nameDocument(tituloDoRelatorio);
    for (const QByteArray& pagina : paginas) s.page(pagina);
    paginas_ += int(paginas.size());
}

void BoletoPdfWriter::UsarGlifosDe(const pdf::PdfPageDrawer& desenhista) {
    State& s = *state_;
    s.begin();
    s.drawer->Regular().UseGlyphsOf(desenhista.Regular());
    s.drawer->Bold().UseGlyphsOf(desenhista.Bold());
}

bool BoletoPdfWriter::PreverGlifos(const std::vector<quint16>& regular, const std::vector<quint16>& negrito) {
    State& s = *state_;
    s.begin();
    const bool novosRegular = s.drawer->Regular().Foresee(regular);
    return s.drawer->Bold().Foresee(negrito) || novosRegular;
}

void BoletoPdfWriter::PrepararFontes() {
    State& s = *state_;
    s.begin();
    s.drawer->Regular().PrepareFile();
    s.drawer->Bold().PrepareFile();
}

void BoletoPdfWriter::Concluir() {
    State& s = *state_;
    s.begin();
    if (!s.finish())
        throw Error(QStringLiteral("Não foi possível gravar o PDF %1: %2").arg(caminho_, s.file->Device().errorString()));
    s.file->MoveIntoPlace();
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
