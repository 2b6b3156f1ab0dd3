/*
 * Scrambles text into a chain of hexadecimal pairs, unscrambles it, and splits text at separators.
 * Each character is mixed with the pair before it and one key character, so unscrambling has to
 * walk the pairs and the key in the same order, with the same caller key and the same
 * SCRAMBLER_KEY setting.
 */
#include "Scrambler.h"
#include "HexDigits.h"

#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QRandomGenerator>

namespace praxo {
namespace {

// Needs index + 1 inside texto; the even-length test in CriptografaTexto ensures that.
int pairAt(const QString& texto, qsizetype index) {
    const int high = HexDigitValue(texto[index]), low = HexDigitValue(texto[index + 1]);
    if (high < 0 || low < 0)
        throw Error(QStringLiteral("Texto criptografado inválido: \"%1\" não é hexadecimal.").arg(texto.mid(index, 2)));
    return high * 16 + low;
}

} // namespace

QString ChaveCriptografia() {
    return Setting(QStringLiteral("SCRAMBLER_KEY"), QStringLiteral("Qv7#Lm2@Xr9!Tp4$Wk8%Nd3^Hs6&Jb1*Zc5(Fg0)Ye7-Ua."));
}

QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave) {
    if (modo != u"E" && modo != u"D")
        return {};
    const QString key = chave + ChaveCriptografia();
    // A wider key character could push a value past 255 and its pair past two digits, and
    // unscrambling reads by twos.
    for (QChar c : key)
        if (c.unicode() > 255)
            throw Error(QStringLiteral("A chave de criptografia só pode conter caracteres de código até 255."));
    if (key.isEmpty())
        throw Error(QStringLiteral("A chave de criptografia está vazia."));
    qsizetype p = 0;  // key position, advancing once per character and starting over

    if (modo == u"E") {
        int s = int(QRandomGenerator::global()->bounded(256));
        QString result = HexPair(s);
        result.reserve(2 + texto.size() * 2);
        for (QChar c : texto) {
            s = ((s + c.unicode()) % 255) ^ key[p].unicode();
            result += HexPair(s);
            p = (p + 1) % key.size();
        }
        return result;
    }

    if (texto.size() % 2 != 0 || texto.isEmpty())
        throw Error(QStringLiteral("Texto criptografado inválido: comprimento %1.").arg(texto.size()));
    int s = pairAt(texto, 0);
    QString result;
    result.reserve(texto.size() / 2);
    for (qsizetype i = 2; i < texto.size(); i += 2) {
        const int v = pairAt(texto, i);
        const int d = v ^ key[p].unicode();
        p = (p + 1) % key.size();
        // Undoes the sum modulo 255: after a pair worth 200, "A" (65) became 265 % 255 = 10 before
        // the key was applied, and 10 - 200 + 255 gives 65.
        result.append(QChar(char16_t(s < d ? d - s : d - s + 255)));
        // The chain runs on the pair as written, key included, just as scrambling carries s over.
        s = v;
    }
    return result;
}

QStringList SeparaTexto(const QString& texto, const QString& separador) {
    QString plain = texto;
    plain.remove(QLatin1Char('\r'));
    plain.remove(QLatin1Char('\n'));
    if (plain.isEmpty())
        return {};
    QStringList parts;
    QString current;
    for (QChar c : plain) {
        if (separador.contains(c)) {
            parts << current;
            current.clear();
        } else {
            current.append(c);
        }
    }
    // Added even when empty: "a;" split at ";" gives "a" and an empty part.
    parts << current;
    return parts;
}

} // namespace praxo
