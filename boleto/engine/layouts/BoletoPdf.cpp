#include "BoletoPdf.h"

#include "ReportRenderer.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace praxo::boleto {

namespace {

// Fine enough for the narrow bars and the text placement; the PDF holds vectors anyway.
constexpr int PdfResolution = 600;

// Keeps a title's own texts from naming another folder or an impossible file.
QString parteDoNome(const QString& texto) {
    QString out = texto;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) c = u'_';
    return out;
}

} // namespace

struct BoletoPdfWriter::State {
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
};

BoletoPdfWriter::BoletoPdfWriter(const QString& caminho) : state_(std::make_unique<State>()), caminho_(caminho) {
    CheckOutputTarget(caminho);   // a device or a pipe at the path is never replaced
    state_->file.setFileName(caminho);
    if (!state_->file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, state_->file.errorString()));
    state_->writer = std::make_unique<QPdfWriter>(&state_->file);
    QPdfWriter& writer = *state_->writer;
    writer.setResolution(PdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Praxo Financeiro"));
}

BoletoPdfWriter::~BoletoPdfWriter() {
    if (state_->painter.isActive()) state_->painter.end();
    state_->file.cancelWriting();
}

void BoletoPdfWriter::Adicionar(const BoletoReport& relatorio) {
    State& s = *state_;
    const bool first = !s.painter.isActive();
    if (first) {
        s.writer->setTitle(relatorio.Titulo);
        if (!s.painter.begin(s.writer.get()))
            throw Error(QStringLiteral("Não foi possível gravar o PDF %1").arg(caminho_));
    }
    DesenharRelatorio(s.painter, *s.writer, relatorio, !first);
    paginas_ += int(relatorio.Paginas().size());
}

void BoletoPdfWriter::Concluir() {
    State& s = *state_;
    if (!s.painter.isActive() && !s.painter.begin(s.writer.get()))
        throw Error(QStringLiteral("Não foi possível gravar o PDF %1").arg(caminho_));
    s.painter.end();
    if (s.file.error() != QFileDevice::NoError || !s.file.commit())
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
