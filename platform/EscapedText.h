// Text from outside (a file's line, a field's value) may carry control bytes: an ESC sequence
// or a NUL that would drive the terminal or cut a message. Shown escaped, they are read as
// what they are.
#pragma once

#include <QString>
#include <QStringView>

namespace praxo {

// Every control character but the line end and the tab as \xNN (ESC as \e); a carriage
// return, the dialogs' line break, becomes a line end.
QString EscapedText(QStringView text);

} // namespace praxo
