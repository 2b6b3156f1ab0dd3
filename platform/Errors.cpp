/*
 * Builds the UTF-8 copy once, so what() can return a pointer without converting.
 */
#include "Errors.h"

namespace praxo {

// utf8_ reads message_, not the moved-from parameter; this relies on message_ being declared
// first.
Error::Error(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

} // namespace praxo
