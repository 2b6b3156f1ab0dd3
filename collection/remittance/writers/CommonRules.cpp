/*
 * Turns a row's columns into the short codes that several tables print, comparing text exactly and
 * numbers by value. The functions keep no state, so a table can call them for any row.
 */
#include "CommonRules.h"

#include <algorithm>

namespace praxo::remessa::choices {

QString AceiteExato(const Row& row) {
    // Neither case nor blanks are forgiven: "s" and "S " both give "N".
    return row.Text(QStringLiteral("ACEITE_COBRANCA")) == QLatin1String("S") ? QStringLiteral("A")
                                                                              : QStringLiteral("N");
}

QString EspecieBradesco(const Row& row) {
    const QString especie = row.Text(QStringLiteral("ESPECIE_BOLETO"));
    // Lower-case "dm" or an empty column falls through to "99".
    if (especie == QLatin1String("DM"))
        return QStringLiteral("01");
    if (especie == QLatin1String("NP"))
        return QStringLiteral("02");
    return QStringLiteral("99");
}

QString EmissaoBoleto(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_BOLETO")) == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

bool TituloDescontado(const Row& row) {
    return row.Number(QStringLiteral("TIPO_COBRANCA")) == 2 &&
           row.Number(QStringLiteral("POSSUE_APENAS_INST_ABATIMENTO")) == 0;
}

QString NossoNumeroBradesco(const QString& column) {
    // Upper-casing touches only a..z, so trimming first gives the same text.
    QStringView numero(column);
    // The empty test must come first, since front() needs a character. Code 32 and below covers
    // control characters as well as blanks.
    while (!numero.isEmpty() && numero.front().unicode() <= 32)
        numero = numero.sliced(1);
    while (!numero.isEmpty() && numero.back().unicode() <= 32)
        numero.chop(1);
    // Tested after trimming, so " 0 " also gives zeros, while "00" is kept as a number.
    if (numero.isEmpty() || numero == u"." || numero == u"0")
        return QString(12, u'0');
    // Format A in 12, cut: the first 12 characters, blanks after.
    QString out(12, u' ');
    // "ab1" becomes "AB1" and nine blanks; a 14-character number loses its last two.
    const qsizetype n = std::min<qsizetype>(numero.size(), 12);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = numero[i].unicode();
        out[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c);
    }
    return out;
}

} // namespace praxo::remessa::choices
