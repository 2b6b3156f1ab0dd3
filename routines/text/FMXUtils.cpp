#include "FMXUtils.h"
#include "HexDigits.h"

#include "platform/Errors.h"

namespace praxo {
namespace {

// The code unit written by four hexadecimal digits at from; -1 when they are not that.
int codeUnitAt(const QString& s, qsizetype from) {
    if (from + 4 > s.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + 4; ++i) {
        const int v = HexDigitValue(s[i]);
        if (v < 0)
            return -1;
        // Most significant digit first: "00E7" gives 14 × 16 + 7 = 231.
        value = value * 16 + v;
    }
    return value;
}

} // namespace

// Not the inverse of HexToString: "A" gives "41" here, while HexToString reads it from "0041".
QString TFMXUtils::StringToHex(const QString& s) {
    QString result;
    result.reserve(s.size() * 2);
    for (QChar c : s)
        result += HexPair(c.unicode());
    return result;
}

QString TFMXUtils::HexToString(const QString& h) {
    if (h.size() % 4 != 0)
        throw Error(QStringLiteral("Texto hexadecimal inválido: \"%1\" (esperados grupos de 4 dígitos).").arg(h));
    QString result;
    result.reserve(h.size() / 4);
    for (qsizetype i = 0; i < h.size(); i += 4) {
        const int unit = codeUnitAt(h, i);
        if (unit < 0)
            throw Error(QStringLiteral("Texto hexadecimal inválido: \"%1\".").arg(h));
        result.append(QChar(char16_t(unit)));
    }
    return result;
}

QString TFMXUtils::ReplaceHexToString(const QString& h) {
    const QString escape = QStringLiteral("\\u");
    QString s = h;
    // Each pass shortens the text by five characters per escape, so the repetition ends.
    while (s.contains(escape)) {
        QString result;
        result.reserve(s.size());
        qsizetype from = 0;
        for (qsizetype p = s.indexOf(escape); p >= 0; p = s.indexOf(escape, from)) {
            const int unit = codeUnitAt(s, p + 2);
            if (unit < 0)
                throw Error(QStringLiteral("Sequência \\u inválida na posição %1 do texto \"%2\".").arg(QString::number(p + 1), h));
            result.append(QStringView(s).mid(from, p - from));
            result.append(QChar(char16_t(unit)));
            // Steps over the six characters of the escape; its decoded character is looked at
            // again in the next pass.
            from = p + 6;
        }
        result.append(QStringView(s).mid(from));
        s = result;
    }
    return s;
}

QString TFMXUtils::ReplaceCommaText(const QString& lista) {
    QString result = lista;
    result.remove(QLatin1Char('"'));
    return result;
}

QString TFMXUtils::RemoveAcento(const QString& texto) {
    // A letter and its accents come apart in the canonical decomposition; the accents go.
    const QString decomposed = texto.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(texto.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        result.append(c.unicode() < 0x80 ? c : QChar(u'?'));
    }
    return result;
}

} // namespace praxo
