#include "WriterFrame.h"

#include "TF_ArquivoRemessaDetalhe.h"
#include "WriterColumns.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QLocale>

#include <algorithm>
#include <optional>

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

namespace {

// Raised from the query's scroll hook when the writer goes past the rows read at first.
struct PastFirstRows {};

// While it lives, moving past the rows the query held when it began raises PastFirstRows.
class StopPastFirstRows {
public:
    explicit StopPastFirstRows(Dataset& query) : query_(query), saved_(query.AfterScroll) {
        const int held = query.RecordCount();
        Dataset::Hook saved = saved_;
        query.AfterScroll = [saved, held](Dataset& d) {
            if (saved)
                saved(d);
            if (d.RecNo() > held)
                throw PastFirstRows{};
        };
    }
    ~StopPastFirstRows() { query_.AfterScroll = saved_; }
    StopPastFirstRows(const StopPastFirstRows&) = delete;
    StopPastFirstRows& operator=(const StopPastFirstRows&) = delete;

private:
    Dataset& query_;
    Dataset::Hook saved_;
};

// The columns (upper case) the record tables of a writer name as their sources.
QSet<QString> recordColumns(const WriterDescription& writer) {
    QSet<QString> names;
    for (const RecordLayout* layout : writer.records)
        for (const FieldSpec& f : layout->fields)
            if (f.source.kind == SourceKind::Column || f.source.kind == SourceKind::Choice)
                names.insert(QString::fromUtf8(f.source.name).trimmed().toUpper());
    return names;
}

// The statement's columns (upper case) split into those wanted and the rest, left out.
void splitColumns(const QSet<QString>& wanted, const QStringList& statementColumns, QStringList& needed,
                  QSet<QString>& leftOut) {
    needed.clear();
    leftOut.clear();
    for (const QString& column : statementColumns) {
        const QString name = column.toUpper();
        if (wanted.contains(name))
            needed << name;
        else
            leftOut.insert(name);
    }
}

// The query's columns split into those the writer needs (those its record tables name,
// those it read on the first rows, and the title that messages name) and the rest.
void splitColumns(const WriterDescription& writer, const WriterRun& run, const Dataset& query, QStringList& needed,
                  QSet<QString>& leftOut) {
    QSet<QString> wanted = recordColumns(writer);
    for (const QString& name : run.ColumnsRead())
        wanted.insert(name.trimmed().toUpper());
    wanted.insert(QStringLiteral("NUMERO_TITULO"));
    QStringList columns;
    for (int i = 0; i < query.FieldCount(); ++i)
        columns << query.Fields(i).FieldName();
    splitColumns(wanted, columns, needed, leftOut);
}

// The width of the narrowest field that numbers the file's lines one record per row: the
// query's counters wherever a record takes them, and the writer's own counter in the 400-
// and 444-character records (a CNAB 240 record numbers its segments within the lot, and its
// counters refuse a number too long as they write it). 0 when no such field is found.
int lineNumberWidth(const WriterDescription& writer) {
    int width = 0;
    for (const RecordLayout* layout : writer.records)
        for (const FieldSpec& f : layout->fields) {
            const QString name = QString::fromUtf8(f.source.name).trimmed().toUpper();
            const bool queryCounter =
                (f.source.kind == SourceKind::Column || f.source.kind == SourceKind::Choice) &&
                (name == QLatin1String("SEQUENCIAL_LINHA") || name == QLatin1String("SEQUENCIAL_LINHA2") ||
                 name == QLatin1String("TOTAL_LINHAS"));
            const bool ownCounter = f.source.kind == SourceKind::Line && layout->length != 240;
            if ((queryCounter || ownCounter) && f.Length() > 0 && (width == 0 || f.Length() < width))
                width = f.Length();
        }
    return width;
}

// The number of lines the remittance query gives the file (TOTAL_LINHAS of its first row);
// 0 when the walked dataset does not carry it.
qint64 linesOfFile(Dataset& query) {
    if (query.IsEmpty())
        return 0;
    const Field* total = query.FindField(QStringLiteral("TOTAL_LINHAS"));
    if (!total || total->IsNull())
        return 0;
    bool ok = false;
    const qint64 lines = total->AsString().trimmed().toLongLong(&ok);
    return ok ? lines : 0;
}

// A file whose lines its counters cannot number is refused before a line is written: a
// counter cut to its width would number two lines alike, and the bank refuses the file.
void refuseUnnumberable(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form, Dataset& query) {
    const QString message = UnnumberableLinesMessage(writer, linesOfFile(query));
    if (message.isEmpty())
        return;
    form.ExibeMensagem(message, 1);
    throw Abort();
}

void reopen(TFormQuery& query, const QStringList& columns) {
    query.Close();
    query.Columns = columns;  // after closing, which forgets them
    query.Open();
}

} // namespace

namespace {

qint64 largestNumber(int width) {
    qint64 limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    return limit - 1;
}

// The refusal of a count past what `width` positions number, in a text with the count, the
// width and the largest number; empty when the width numbers it (or is no counter's).
QString pastCounterMessage(const QString& text, qint64 count, int width) {
    if (width <= 0 || width > 18 || count <= largestNumber(width))
        return {};
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return text.arg(brasil.toString(count)).arg(width).arg(brasil.toString(largestNumber(width)));
}

QString linesPastCounterMessage(qint64 lines, int width) {
    return pastCounterMessage(QStringLiteral("A remessa teria %1 linhas, e o leiaute numera as linhas do arquivo em %2 "
                                             "posições: no máximo %3 linhas. O arquivo de remessa não foi gerado; "
                                             "divida os títulos em remessas menores."),
                              lines, width);
}

} // namespace

QString UnnumberableLinesMessage(const WriterDescription& writer, qint64 lines) {
    return linesPastCounterMessage(lines, lineNumberWidth(writer));
}

QString UnnumberableSegmentsMessage(qint64 segments, int width) {
    return pastCounterMessage(QStringLiteral("O lote da remessa teria %1 segmentos, e o leiaute numera os segmentos "
                                             "do lote em %2 posições: no máximo %3 segmentos. O arquivo de remessa "
                                             "não foi gerado; divida os títulos em remessas menores."),
                              segments, width);
}

QString UnnumberableLotMessage(const WriterDescription& writer, int layoutIndex, qint64 rows, LotCounterWidths widths) {
    if (writer.segmentsPerRow <= 0 ||
        std::find(writer.lotLayouts.begin(), writer.lotLayouts.end(), layoutIndex) == writer.lotLayouts.end())
        return {};
    const qint64 segments = writer.segmentsPerRow * rows;
    if (QString lot = UnnumberableSegmentsMessage(segments, widths.segmentsOfLot); !lot.isEmpty())
        return lot;
    // The file's headers and trailers of the file and of the lot.
    return linesPastCounterMessage(segments + 4, widths.linesOfFile);
}

void RunWriter(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form) {
    if (!writer.write)
        throw Error(QStringLiteral("O gerador %1 não tem corpo.").arg(writer.exportName));
    Dataset& query = datasetOf(writer, form);
    if (!query.Active())
        throw Error(QStringLiteral("A consulta %1 não está aberta.").arg(query.Name()));
    if (form.NomeArquivoRemessa.trimmed().isEmpty())
        throw Error(QStringLiteral("O nome do arquivo de remessa não foi informado."));

    BackToFirstRow restore{query};
    query.First();
    refuseUnnumberable(writer, form, query);
    auto* narrowable = dynamic_cast<TFormQuery*>(&query);
    if (narrowable && !narrowable->SelectsColumns)
        narrowable = nullptr;
    // Opened on the columns this writer needs (NarrowToWriter), it reads them from its first
    // row; left narrowed by another writer, the query is read again with every column.
    QSet<QString> leftOut;
    bool chosenAhead = false;
    if (narrowable && !narrowable->Columns.isEmpty()) {
        const QStringList every = narrowable->EveryColumn ? narrowable->EveryColumn() : QStringList();
        const QStringList chosen = ColumnsForWriter(writer, every);
        if (!every.isEmpty() && narrowable->Columns == chosen) {
            QStringList needed;
            splitColumns(QSet<QString>(chosen.begin(), chosen.end()), every, needed, leftOut);
            chosenAhead = true;
        } else {
            reopen(*narrowable, {});
        }
    }
    enum class Pass { FirstRows, Narrowed, Whole };
    Pass pass = !narrowable ? Pass::Whole : chosenAhead ? Pass::Narrowed : Pass::FirstRows;
    for (;;) {
        // Created aside first: a path that cannot be written fails before any check.
        BankFileWriter file(form.NomeArquivoRemessa);
        query.First();

        const int index = form.rgLayout.ItemIndex;
        if (std::find(writer.layouts.begin(), writer.layouts.end(), index) == writer.layouts.end()) {
            form.ExibeMensagem(RefusalMessage(writer, index), 1);
            throw Abort();
        }

        WriterRun run(writer, form, file);
        if (pass == Pass::Narrowed)
            run.LeaveOut(leftOut);
        try {
            std::optional<StopPastFirstRows> stop;
            if (pass == Pass::FirstRows)
                stop.emplace(query);
            writer.write(run);
        } catch (const PastFirstRows&) {
            QStringList columns;
            splitColumns(writer, run, query, columns, leftOut);
            if (leftOut.isEmpty()) {
                pass = Pass::Whole;  // it reads every column anyway
                continue;
            }
            pass = Pass::Narrowed;
            reopen(*narrowable, columns);
            continue;
        } catch (const records::ColumnLeftOut&) {
            // Chosen ahead, the columns missed one: the writer learns them on its first rows.
            pass = chosenAhead ? Pass::FirstRows : Pass::Whole;
            chosenAhead = false;
            reopen(*narrowable, {});
            continue;
        }
        query.First();
        file.Flush();
        CheckBankFileWidths(file.AsidePath(), run.Widths());
        file.Commit();
        return;
    }
}

QStringList ColumnsForWriter(const WriterDescription& writer, const QStringList& statementColumns) {
    const QStringList* byCode = ColumnsReadByCode(writer.exportName);
    if (writer.dataset || !byCode)
        return {};
    QSet<QString> wanted = recordColumns(writer);
    for (const QString& name : *byCode)
        wanted.insert(name);
    wanted.insert(QStringLiteral("NUMERO_TITULO"));
    QStringList needed;
    QSet<QString> leftOut;
    splitColumns(wanted, statementColumns, needed, leftOut);
    return needed;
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
