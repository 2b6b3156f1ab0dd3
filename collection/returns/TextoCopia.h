// A return line's values in COPY's text format, the way a batch of lines goes to the server:
// written from the values a statement would bind, or straight from the form's fields without
// a variant per value, and read back into a statement's parameters when a refused batch is
// written line by line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <vector>

namespace praxo {

class Field;

// A field's value as a posted line binds it: keys as exact integers, amounts as doubles,
// dates, texts; Null when the field is.
QVariant ValorParaGravar(const Field& f);

// Appends the value in COPY's text format: \N for null, the backslash and the separators
// escaped, numbers in the fixed notation a statement's parameter takes.
void PoeValorCopia(QByteArray& saida, const QVariant& valor);
// Appends ValorParaGravar(f) the same way, read from the field's typed cell where it has one.
void PoeCampoCopia(QByteArray& saida, const Field& f);

// The values of one line of COPY text (without its line end), in column order: Null for \N,
// each other value as the text it stands for (a statement's parameter of that text binds the
// same value as the line's column).
std::vector<QVariant> ValoresDaCopia(QByteArrayView linha);

} // namespace praxo
