/*
 * Checks that a path exists before handing its absolute form to the shell, and cleans file names
 * in a copy.
 */
#include "FileRoutines.h"

#include "platform/Shell.h"

#include <QFileInfo>

namespace praxo {

bool AbreArquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo))
        return false;
    return Shell().Open(QFileInfo(arquivo).absoluteFilePath());
}

bool ImprimeArquivo(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo))
        return false;
    return Shell().Print(QFileInfo(arquivo).absoluteFilePath());
}

// Meant for a bare name, since separators go too: "a/b:c" gives "a-b-c", of unchanged length.
QString TrocaCaracteresInvalidos(const QString& texto) {
    QString result = texto;
    for (QChar& c : result)
        if (c == u'"' || c == u'*' || c == u'/' || c == u':' || c == u'<' || c == u'>' || c == u'?' || c == u'\\' ||
            c == u'|')
            c = u'-';
    return result;
}

} // namespace praxo
