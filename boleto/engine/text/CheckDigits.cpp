#include "CheckDigits.h"

#include "platform/Errors.h"

namespace praxo::boleto {

namespace {

// One-digit texts over static storage: a check digit costs no allocation.
QString digitText(int digit) {
    static constexpr char16_t digits[] = u"0123456789";
    return QString::fromRawData(reinterpret_cast<const QChar*>(digits + digit), 1);
}

} // namespace

int ValorDigito(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    throw Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
}

int DigitoModulo10(QStringView digitos) {
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) ValorDigito(digitos[i]);
    return DigitoModulo10DeDigitos(digitos);
}

int DigitoModulo10DeDigitos(QStringView digitos) {
    int sum = 0, weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int product = (digitos[i].unicode() - u'0') * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    const int digit = 10 - sum % 10;
    return digit == 10 ? 0 : digit;
}

QString Modulo10(const QString& digitos) { return digitText(DigitoModulo10(digitos)); }

int RestoModulo11(QStringView digitos, int pesoMaximo) {
    int sum = 0, weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        sum += ValorDigito(digitos[i]) * weight;
        weight = weight < pesoMaximo ? weight + 1 : 2;
    }
    return sum % 11;
}

QString Modulo11(const QString& digitos, int pesoMaximo, bool resto) {
    const int r = RestoModulo11(digitos, pesoMaximo);
    if (resto) return QString::number(r);
    return digitText(r <= 1 ? 0 : 11 - r);
}

QString Modulo11Base9(const QString& digitos) { return Modulo11(digitos, 9, false); }

QString CalcularModulo10Pesos(const QString& digitos) {
    static constexpr char weights[] = "019731973197319731973";
    // One weight per position: a longer text has no weights for its tail.
    if (digitos.size() > qsizetype(sizeof weights - 1))
        throw Error(QStringLiteral("O dígito de \"%1\" não pode ser calculado: mais de 21 dígitos").arg(digitos));
    int sum = 0;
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
