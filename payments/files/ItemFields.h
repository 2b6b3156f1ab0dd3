// Reading the current item the way the generators' checks and composed values do: a column
// trimmed, its emptiness, a code among a list, the document number of a title.
#pragma once

#include "records/Row.h"

#include <QString>

#include <initializer_list>

namespace praxo::pagamento {

QString Trimmed(const records::Row& item, const char* column);
bool Empty(const records::Row& item, const char* column);  // empty after trimming
bool IsOneOf(const QString& value, std::initializer_list<const char*> codes);
// Whether the text, trimmed, reads as a number (QString::toDouble).
bool IsNumberText(const QString& text);
// The first 10 characters of NUMERO_TITULO without their first '-' and then their first '/'.
QString NumeroDocumento(const records::Row& item);

} // namespace praxo::pagamento
