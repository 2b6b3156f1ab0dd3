/*
 * Gathers the export names that registration objects add as they are constructed and gives them
 * out as a list or as newline-separated text.
 */
#include "ScreenExports.h"

#include <cstring>

namespace praxo {

namespace {
// A function-local static exists from the first call on, so registrations in other files work
// whatever order their statics are built in.
QStringList& names() {
    static QStringList list;
    return list;
}
} // namespace

RegisterScreenExport::RegisterScreenExport(const char* name) { names() << QString::fromLatin1(name); }

QStringList ScreenExportNames() { return names(); }

int ListScreenExports(char* buffer, int size) {
    const QByteArray text = names().join(QLatin1Char('\n')).toUtf8();
    if (buffer && size > 0) {
        const int n = qMin(size - 1, int(text.size()));
        std::memcpy(buffer, text.constData(), size_t(n));
        buffer[n] = '\0';
    }
    return int(text.size()) + 1;
}

} // namespace praxo
