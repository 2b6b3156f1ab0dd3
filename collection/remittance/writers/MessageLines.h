// How a boleto message fills the fixed-width message fields of a record: cut by position
// (Caixa, Sicredi) or word-wrapped (Sicredi v1). Pure functions of the text and the widths.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo::remessa::mensagens {

// Characters from `width` × i on, for `count` fields; a field past the end of the text is
// empty. A line break (CR LF, CR or LF) becomes one blank first, so that the record stays on
// one line.
QStringList CortaPorPosicao(const QString& texto, int width, int count);

// The display lines of the text wrapped to `width` characters: a line break always ends a
// line; a line breaks at its last blank that keeps it within the width (the blank goes), a
// word longer than the width is split; blanks at the start of a paragraph stay.
QStringList QuebraPalavras(const QString& texto, int width);

// Sicredi v1's four message lines: the wrapped lines that are not blank, at most four, then
// empty ones up to four. Sicredi's message field holds 80 characters, so the text is wrapped
// to 80 and no word is lost by the field's cut.
QStringList LinhasQuebradas(const QString& texto, int width = 80, int count = 4);

} // namespace praxo::remessa::mensagens
