#include "PrintoutText.h"

#include "platform/Errors.h"

namespace praxo::pagamento {

QString MaiusculasAscii(const QString& texto) {
    QString out = texto;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

namespace {

// mascara: '9' takes the next digit, any other character is written as it is.
QString mascarado(const QString& texto, int digitos, const QString& mascara, const char* nome) {
    QString numeros;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            numeros += c;
    if (numeros.isEmpty())
        throw Error(QStringLiteral("\"%1\" não é um %2: não tem dígitos.").arg(texto, QLatin1String(nome)));
    // Leading zeros do not count, as when the digits are read as a number.
    while (numeros.size() > digitos && numeros.startsWith(QLatin1Char('0')))
        numeros.remove(0, 1);
    if (numeros.size() > digitos)
        throw Error(QStringLiteral("\"%1\" não é um %2: tem mais de %3 dígitos.").arg(texto, QLatin1String(nome)).arg(digitos));
    numeros = QString(digitos - numeros.size(), QLatin1Char('0')) + numeros;
    QString out;
    int i = 0;
    for (QChar m : mascara)
        out += m == QLatin1Char('9') ? numeros[i++] : m;
    return out;
}

} // namespace

QString FormataCNPJ(const QString& texto) {
    return mascarado(texto, 14, QStringLiteral("99.999.999/9999-99"), "CNPJ");
}

QString FormataCPF(const QString& texto) { return mascarado(texto, 11, QStringLiteral("999.999.999-99"), "CPF"); }

} // namespace praxo::pagamento
