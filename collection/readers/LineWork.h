// The pieces of the reader frame that a reader with a reading of its own (a file read twice,
// records joined into one row) puts together in its own order: the field table read into
// the current row, and one detail line's work inside the form's line bracket.
#pragma once

#include "ReaderDescription.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <vector>

namespace praxo {
class Dataset;
class Field;
}

namespace praxo::readers {

// A field table read into the current row of cdsRetorno and the line's working values.
class FieldTableReader {
public:
    FieldTableReader(const FieldTable& table, Dataset& rows);
    // Appends to `notes` what the line's own fields got wrong (a number column holding
    // letters), for OBS_IMPORTACAO.
    void Apply(LineContext& ctx, QStringList& notes) const;

private:
    void apply(const LineField& f, Field* target, LineContext& ctx, QStringList& notes) const;
    const FieldTable& table_;
    std::vector<Field*> targets_;
    int year_;   // today's, for two-digit years
};

// Adds the notes to the current row's OBS_IMPORTACAO after what it holds.
void AppendNotes(TF_ArquivoRetornoDetalhe& form, const QStringList& notes);

// How a detail line meets cdsRetorno: a new row, or the current row taken up again.
enum class LineRow { Appended, Edited };

// One detail line: the row appended (or put in edit), `work` fills it, the row is posted,
// all inside the form's line bracket. A failure cancels the row's pending insert or edit,
// undoes the line's database work and keeps the line number and the reason in
// LinhasRejeitadas; an edited row keeps what it held before. True when the line was taken.
bool TakeLine(TF_ArquivoRetornoDetalhe& form, int fileLine, LineRow row, const std::function<void()>& work);

// The date of the text by the conversion; null when it is no date. Two-digit years fall in
// the hundred years that begin 50 years before `currentYear`.
QDate ConvertDate(Conversion conversion, QByteArrayView bytes, int currentYear);

} // namespace praxo::readers
