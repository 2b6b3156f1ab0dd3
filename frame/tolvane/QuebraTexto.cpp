/*
 * Wraps text greedily, measuring each candidate line in the given font; even an empty text gives
 * one line.
 */
#include "QuebraTexto.h"

#include <QFontMetrics>

namespace praxo {

QStringList QuebraTexto(const QString& texto, const QFont& fonte, int largura) {
    QString t = texto;
    // The pair is replaced first; otherwise "\r\n" would turn into two breaks and add a blank
    // line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QFontMetrics m(fonte);
    QStringList out;
    for (const QString& paragrafo : t.split(u'\n')) {
        QString linha;
        for (const QString& palavra : paragrafo.split(u' ')) {
            const QString tentativa = linha.isEmpty() ? palavra : linha + u' ' + palavra;
            // A word wider than the column stays whole on its own line, since an empty line takes
            // any word.
            if (!linha.isEmpty() && m.horizontalAdvance(tentativa) > largura) {
                out << linha;
                linha = palavra;
            } else {
                linha = tentativa;
            }
        }
        out << linha;
    }
    return out;
}

} // namespace praxo
