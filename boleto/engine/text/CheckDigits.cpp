/*
 * Computes check digits as weighted sums mod 10 or mod 11. The routines read characters through
 * ValorDigito, which throws on a non-digit, except that DigitoModulo10 checks the whole text first
 * and then sums without tests. Modulo11 and CalcularModulo11Base share RestoModulo11 and differ in
 * the digit they give for remainder 0.
 */
#include "CheckDigits.h"

#include "platform/Errors.h"

namespace praxo::boleto {

namespace {

// One-digit texts over static storage: a check digit costs no allocation.
QString digitText(int digit) {
    static constexpr char16_t digits[] = u"0123456789";
    // The string points into the static table without copying it, so `digit` has to be 0 to 9.
    return QString::fromRawData(reinterpret_cast<const QChar*>(digits + digit), 1);
}

} // namespace

void RecusarDigito(QChar c) { throw Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(c)); }

void ValidarDigitos(QStringView digitos, bool daDireita) {
    // One pass without branches per character; the slow walk only finds the culprit.
    unsigned bad = 0;
    // A character below '0' wraps to a huge unsigned value, so one comparison catches both ends of
    // the range.
    for (QChar c : digitos) bad |= unsigned(c.unicode() - u'0') > 9u;
    if (!bad) return;
    // ValorDigito throws at the first bad character, and there is one, so this walk never goes on
    // to the loop below.
    if (!daDireita)
        for (QChar c : digitos) ValorDigito(c);
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) ValorDigito(digitos[i]);
}

int DigitoModulo10(QStringView digitos) {
    ValidarDigitos(digitos, true);
    return DigitoModulo10DeDigitos(digitos);
}

// The digits index the table directly, so the caller must have checked them. For 1234 the sum from
// the right is 8 + 3 + 4 + 1 = 16, and the digit is 10 - 6 = 4.
int DigitoModulo10DeDigitos(QStringView digitos) {
    // The digit sums of 2 x 0..9.
    static constexpr int doubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int sum = 0;
    bool twice = true;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int d = digitos[i].unicode() - u'0';
        sum += twice ? doubled[d] : d;
        twice = !twice;
    }
    const int digit = 10 - sum % 10;
    return digit == 10 ? 0 : digit;
}

QString Modulo10(const QString& digitos) { return digitText(DigitoModulo10(digitos)); }

int RestoModulo11(QStringView digitos, int pesoMaximo) {
    int sum = 0, weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        // For 123 with weights up to 9: 3x2 + 2x3 + 1x4 = 16, remainder 5. An empty text gives 0.
        sum += ValorDigito(digitos[i]) * weight;
        weight = weight < pesoMaximo ? weight + 1 : 2;
    }
    return sum % 11;
}

QString Modulo11(const QString& digitos, int pesoMaximo, bool resto) {
    const int r = RestoModulo11(digitos, pesoMaximo);
    if (resto) return QString::number(r);
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit.
    return digitText(r <= 1 ? 0 : 11 - r);
}

QString Modulo11Base9(const QString& digitos) { return Modulo11(digitos, 9, false); }

QString CalcularModulo10Pesos(const QString& digitos) {
    static constexpr char weights[] = "019731973197319731973";
    // One weight per position: a longer text has no weights for its tail.
    if (digitos.size() > qsizetype(sizeof weights - 1))
        throw Error(QStringLiteral("O dígito de \"%1\" não pode ser calculado: mais de 21 dígitos").arg(digitos));
    int sum = 0;
    // For 123: 1x0 + 2x1 + 3x9 = 29, digit 9. The first character has weight 0, but it must still
    // be a digit.
    for (qsizetype i = 0; i < digitos.size(); ++i) sum += ValorDigito(digitos[i]) * (weights[i] - '0');
    return digitText(sum % 10);
}

QString CalcularModulo11Base(const QString& digitos, int pesoMaximo, bool resto) {
    const int r = RestoModulo11(digitos, pesoMaximo);
    if (resto) return QString::number(r);
    if (r == 0) return digitText(1);
    if (r == 1) return digitText(0);
    return digitText(11 - r);
}

} // namespace praxo::boleto
