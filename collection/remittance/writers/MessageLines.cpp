/*
 * Turns a message into fixed-width pieces, either by plain position or by wrapping words; both
 * ways split the text at its line breaks first.
 */
#include "MessageLines.h"

#include <QRegularExpression>

namespace praxo::remessa::mensagens {
namespace {

QStringList paragrafos(const QString& texto) {
    // CR LF comes first in the pattern so that it counts as one break, not two with an empty
    // paragraph between.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    return texto.split(quebra);
}

} // namespace

QStringList CortaPorPosicao(const QString& texto, int width, int count) {
    const QString corrido = paragrafos(texto).join(u' ');
    QStringList campos;
    for (int i = 0; i < count; ++i)
        campos << corrido.mid(qsizetype(i) * width, width);
    return campos;
}

QStringList QuebraPalavras(const QString& texto, int width) {
    QStringList linhas;
    if (width <= 0)
        return linhas;
    for (QString resto : paragrafos(texto)) {
        bool primeira = true;
        while (resto.size() > width) {
            // The last blank at or before the width, not among the paragraph's leading blanks.
            qsizetype corte = resto.lastIndexOf(u' ', width);
            qsizetype inicio = 0;
            while (primeira && inicio < resto.size() && resto[inicio] == u' ')
                ++inicio;
            // A blank inside the paragraph's indent is no break point: cutting there would give a
            // line of blanks, so the text is split at the width.
            if (corte <= inicio - 1 || corte <= 0) {
                linhas << resto.left(width);
                resto = resto.mid(width);
            } else {
                linhas << resto.left(corte);
                resto = resto.mid(corte + 1);
            }
            while (!resto.isEmpty() && resto.front() == u' ')
                resto.remove(0, 1);
            primeira = false;
        }
        linhas << resto;
    }
    return linhas;
}

QStringList LinhasQuebradas(const QString& texto, int width, int count) {
    QStringList tomadas;
    for (const QString& linha : QuebraPalavras(texto, width)) {
        if (tomadas.size() == count)
            break;
        if (!linha.trimmed().isEmpty())
            tomadas << linha;
    }
    while (tomadas.size() < count)
        tomadas << QString();
    return tomadas;
}

} // namespace praxo::remessa::mensagens
