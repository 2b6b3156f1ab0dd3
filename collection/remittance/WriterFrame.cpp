#include "WriterFrame.h"

#include "TF_ArquivoRemessaDetalhe.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <algorithm>

namespace praxo::remessa {

QString Cnab240Message(const QString& subject) {
    return QStringLiteral("Layout \"CNAB240\" não disponível para %1.").arg(subject);
}

QString LayoutMessage(const QString& subject) { return QStringLiteral("Layout não disponível para %1.").arg(subject); }

QString RefusalMessage(const WriterDescription& writer, int index) {
    if (index == 0)
        return writer.cnab240Message;
    if (index == 2 && !writer.cnab444Message.isEmpty())
        return writer.cnab444Message;
    return writer.otherMessage;
}

namespace {

Dataset& datasetOf(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form) {
    return writer.dataset ? writer.dataset(form) : form.qryRemessaCNAB400;
}

} // namespace

WriterRun::WriterRun(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form, BankFileWriter& file)
    : description_(&writer), form_(&form), query_(&datasetOf(writer, form)), file_(&file),
      row_(*query_, query_->Name()), formatter_(row_) {}

WriterRun::~WriterRun() = default;

Dataset& WriterRun::Query() { return *query_; }

void WriterRun::Write(const RecordLayout& layout, const QString& line) {
    const QByteArrayView bytes = formatter_.FormatBytes(layout, Values, line);
    if (std::find(widths_.begin(), widths_.end(), bytes.size()) == widths_.end())
        widths_.push_back(bytes.size());
    file_->WriteBytes(bytes);
}


void WriterRun::WriteCounted(const RecordLayout& layout) { Write(layout, QString::number(Line++)); }

void WriterRun::WriteText(const QString& text) { file_->WriteTrailing(text.toLatin1()); }

void WriterRun::Refuse(const QString& message) {
    form_->ExibeMensagem(message, 1);
    throw Abort();
}

namespace {

// Leaves the query on its first row however the run ends.
struct BackToFirstRow {
    Dataset& query;
    ~BackToFirstRow() {
        try {
            if (query.Active())
                query.First();
        } catch (...) {
        }
    }
};

} // namespace

void RunWriter(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form) {
    if (!writer.write)
        throw Error(QStringLiteral("O gerador %1 não tem corpo.").arg(writer.exportName));
    Dataset& query = datasetOf(writer, form);
    if (!query.Active())
        throw Error(QStringLiteral("A consulta %1 não está aberta.").arg(query.Name()));
    if (form.NomeArquivoRemessa.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do arquivo de remessa não foi informado."));

    // Created aside first: a path that cannot be written fails before any check.
    BankFileWriter file(form.NomeArquivoRemessa);
    BackToFirstRow restore{query};
    query.First();

    const int index = form.rgLayout.ItemIndex;
    if (std::find(writer.layouts.begin(), writer.layouts.end(), index) == writer.layouts.end()) {
        form.ExibeMensagem(RefusalMessage(writer, index), 1);
        throw Abort();
    }

    WriterRun run(writer, form, file);
    writer.write(run);
    query.First();
    file.Flush();
    CheckBankFileWidths(file.AsidePath(), run.Widths());
    file.Commit();
}

QStringList CheckWriter(const WriterDescription& writer) {
    QStringList problems;
    for (const RecordLayout* layout : writer.records)
        for (const QString& p : CheckLayout(*layout))
            problems << writer.exportName + QStringLiteral(": ") + p;
    if (!writer.write)
        problems << writer.exportName + QStringLiteral(": sem corpo");
    if (writer.layouts.empty())
        problems << writer.exportName + QStringLiteral(": nenhum layout aceito");
    return problems;
}

} // namespace praxo::remessa
