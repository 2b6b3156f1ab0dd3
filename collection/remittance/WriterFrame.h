// What every remittance writer shares: the layout check with its two messages, the file
// written aside and moved into place only when complete, the remittance query walked from
// its first row and left there, the line counter, and the record tables turned into lines.
// A writer is a description (export name, accepted layouts, messages, records) plus a body
// that writes its header, its records per title and its trailer.
#pragma once

#include "collection/remittance/RecordWords.h"

#include <QString>

#include <memory>
#include <vector>

namespace praxo {
class BankFileWriter;
class Dataset;
class TF_ArquivoRemessaDetalhe;
}

namespace praxo::remessa {

class WriterRun;

// How a writer numbers its lines: its own counter, or the query's SEQUENCIAL_LINHA on the
// details and TOTAL_LINHAS on the trailer (one record per row only).
enum class LineNumbers { Counter, Query };

struct WriterDescription {
    QString exportName;        // "ex_gera_remessa_cobranca_bradesco"
    QString unit;              // the unit the writer belongs to
    QString body;              // the body routine, for messages and documentation
    QString cnab240Message;    // shown for layout index 0
    QString otherMessage;      // shown for any other index the writer does not accept
    std::vector<int> layouts;  // rgLayout indexes written
    LineNumbers lineNumbers = LineNumbers::Counter;
    std::vector<const RecordLayout*> records;  // every record table the writer uses
    void (*write)(WriterRun&) = nullptr;       // header, titles, trailer
    // The dataset the writer walks; qryRemessaCNAB400 when none is given.
    Dataset& (*dataset)(TF_ArquivoRemessaDetalhe&) = nullptr;
    // Shown for layout index 2 when the writer has a word of its own for CNAB 444.
    QString cnab444Message = {};
    // The layout indexes the writer writes as one CNAB 240 lot, and the segments each row of
    // the query puts in it: the lot numbers its segments, the file trailer counts its lines.
    std::vector<int> lotLayouts = {};
    int segmentsPerRow = 0;
};

// The positions a CNAB 240 file numbers in: the segments of a lot and the lines of the file.
struct LotCounterWidths {
    int segmentsOfLot = 5;
    int linesOfFile = 6;
};

// Every layout index: the older writers have no layout switch.
inline const std::vector<int> kEveryLayout{-1, 0, 1, 2, 3};

// The message a writer shows for a layout index it does not write.
QString RefusalMessage(const WriterDescription& writer, int index);

// The refusal of a file of `lines` lines (header and trailer among them) that the writer's
// line counters cannot number; empty when they can.
QString UnnumberableLinesMessage(const WriterDescription& writer, qint64 lines);
// The refusal of a lot of `segments` segments that `width` positions cannot number.
QString UnnumberableSegmentsMessage(qint64 segments, int width = LotCounterWidths{}.segmentsOfLot);
// The refusal of the CNAB 240 file of `rows` query rows the writer writes for layout index
// `layoutIndex` (one lot: file and lot headers and trailers around the segments), when its
// counters cannot number it; empty when they can, or when that layout is no lot of the writer.
QString UnnumberableLotMessage(const WriterDescription& writer, int layoutIndex, qint64 rows,
                               LotCounterWidths widths = {});

// One call of a writer: the form, the query, the file being written and the counter.
class WriterRun {
public:
    WriterRun(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form, BankFileWriter& file);
    ~WriterRun();

    const WriterDescription& Description() const { return *description_; }
    TF_ArquivoRemessaDetalhe& Form() { return *form_; }
    // The dataset the writer walks (see WriterDescription::dataset).
    Dataset& Query();
    const Row& Current() const { return row_; }

    // Composed values the tables read through Value(name).
    ComposedValues Values;
    // The writer's own line counter: the number the next record after the header takes.
    int Line = 2;

    // Writes one record of the current row with `line` as its line-number text.
    void Write(const RecordLayout& layout, const QString& line = {});
    // Writes one record numbered by the counter, which then moves on.
    void WriteCounted(const RecordLayout& layout);
    // Writes text as it is, outside any record (no line end): the run of blanks one writer
    // leaves after its trailer.
    void WriteText(const QString& text);

    // Shows a message of the writer's own (kind 1, error) and stops the run quietly: the
    // file is not written and the host learns the call failed.
    [[noreturn]] void Refuse(const QString& message);

    // The widths of the records written so far.
    const std::vector<qsizetype>& Widths() const { return widths_; }

    // The query's columns this run has read so far, and the columns its statement has but
    // left out of the rows (asking for one raises records::ColumnLeftOut).
    QStringList ColumnsRead() const { return row_.ColumnsFound(); }
    void LeaveOut(QSet<QString> columns) { row_.LeaveOut(std::move(columns)); }

private:
    const WriterDescription* description_;
    TF_ArquivoRemessaDetalhe* form_;
    Dataset* query_;
    BankFileWriter* file_;
    Row row_;
    RecordFormatter formatter_;
    std::vector<qsizetype> widths_;
};

// Runs a writer on the form: checks the layout index, writes the file aside, then moves it
// to NomeArquivoRemessa. A remittance query opened on the columns this writer needs
// (ColumnsForWriter, through NarrowToWriter) is read so from its first row; should the
// writer ask for a column left out, it starts again as below on every column. When the
// query has every column, can select fewer and its rows go past those read at first, the
// writer starts again once on the columns its record tables name and those it read on
// those first rows (the server formats only those); should it then ask for a column left
// out, it starts again on every column. A refused layout or a check of the writer's own
// shows its message and raises the silent abort; any other error propagates; in every case
// the file at that path is left as it was and the query is back on its first row.
void RunWriter(const WriterDescription& writer, TF_ArquivoRemessaDetalhe& form);

// The columns (upper case, in the order of statementColumns, the remittance query's every
// column) a writer needs: those its record tables name, those its own code reads
// (ColumnsReadByCode) and the title that messages name. Empty when the writer reads
// another dataset or its code's columns are not listed: it learns them on its first rows.
QStringList ColumnsForWriter(const WriterDescription& writer, const QStringList& statementColumns);

// The record tables of a writer that fail their check, one line per problem.
QStringList CheckWriter(const WriterDescription& writer);

// Shared by the writers' layout messages: "Layout \"CNAB240\" não disponível para " + subject + "."
QString Cnab240Message(const QString& subject);
QString LayoutMessage(const QString& subject);

} // namespace praxo::remessa
