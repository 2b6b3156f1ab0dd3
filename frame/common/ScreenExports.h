// The screens a library exports, by export name. The host opens a screen only when its
// name is in this list (never an arbitrary symbol of the library).
#pragma once

#include <QStringList>

namespace praxo {

// The C signature of every screen export: (ignored, Modal).
using ScreenExportFn = int (*)(void*, bool);

struct RegisterScreenExport {
    explicit RegisterScreenExport(const char* name);
};
QStringList ScreenExportNames();
// The names, one per line, into the host's buffer; answers the length needed.
int ListScreenExports(char* buffer, int size);

} // namespace praxo
