// A short description of a library's session for the host's "session" command.
#pragma once

#include <QString>

#include <cstring>

namespace praxo {

class Session;

// "user=...", "company=...", "server_time=..." lines read from the session.
QString DescribeSession(Session& session);

// LANGUAGE parameter as an integer, 1 when missing or not an integer.
int LanguageFromParams(const QString& value);

// Copies UTF-8 text into the host's buffer (always terminated); answers the length the
// whole text needs, so the host can retry with a larger buffer.
inline int CopyToHostBuffer(const QString& text, char* buffer, int size) {
    const QByteArray bytes = text.toUtf8();
    if (buffer && size > 0) {
        const int n = qMin(int(bytes.size()), size - 1);
        std::memcpy(buffer, bytes.constData(), size_t(n));
        buffer[n] = '\0';
    }
    return int(bytes.size()) + 1;
}

// The body of a PraxoSessionReport export: the needed length, or minus the export result.
template <typename Library>
int SessionReportExport(Library& library, char* buffer, int size) {
    int needed = 0;
    const int rc = library.App.Guard([&] { needed = CopyToHostBuffer(library.SessionReport(), buffer, size); });
    return rc == 0 ? needed : -rc;
}

} // namespace praxo
