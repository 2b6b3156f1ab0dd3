/*
 * Works out and tests modulo-10 and modulo-11 check digits over text. The text first becomes
 * digits, and the entry points differ on other characters: the validators and DigitoVerificador7
 * raise through strictDigits, DigitoModulo skips them, and DigitoCodigoBarras reads them as 0.
 * Both barcode functions fill up to 44 digits and end in barcodeDigit, so computing and validating
 * share one rule.
 */
#include "CheckDigits.h"

#include "platform/BarcodeCheckDigit.h"
#include "platform/Errors.h"

#include <vector>

namespace praxo {
namespace {

// Every character as a digit; the first one that is not raises an error naming the text.
std::vector<int> strictDigits(const QString& texto, const QString& what) {
    std::vector<int> digits;
    digits.reserve(std::size_t(texto.size()));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c < u'0' || c > u'9')
            throw Error(QStringLiteral("%1 \"%2\" inválido: o caractere \"%3\" na posição %4 não é um dígito.")
                            .arg(what, texto, QString(c), QString::number(i + 1)));
        digits.push_back(c.unicode() - u'0');
    }
    return digits;
}

// Reads digits44 by position without a range check, so callers fill it to 44 entries first.
int barcodeDigit(const std::vector<int>& digits44) {
    return BarcodeCheckDigit([&](int pos) { return digits44[std::size_t(pos)]; });
}

// first and last are 1-based and inclusive. A two-digit product adds its two digits: 7 × 2 = 14
// adds 1 + 4 = 5.
int fieldDigit(const std::vector<int>& digits, int first, int last) {
    int sum = 0;
    int weight = 2;
    for (int pos = last; pos >= first; --pos) {
        const int product = digits[std::size_t(pos - 1)] * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    // The outer remainder turns 10 into 0: a sum of 30 gives 0, a sum of 23 gives 7.
    return (10 - sum % 10) % 10;
}

} // namespace

int DigitoModulo(const QString& texto, int modulo) { return DigitoModulo(QStringView(texto), modulo); }

int DigitoModulo(QStringView texto, int modulo) {
    if (modulo != 10 && modulo != 11)
        throw Error(QStringLiteral("Módulo %1 não suportado: use 10 ou 11.").arg(modulo));
    int sum = 0;
    int weight = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto[i];
        // Skipped before the weight moves on, so "12-3" gives the same digit as "123": with modulo
        // 11, 3×2 + 2×3 + 1×4 = 16, remainder 5, digit 6.
        if (c < u'0' || c > u'9')
            continue;
        const int product = (c.unicode() - u'0') * weight;
        if (modulo == 10) {
            sum += product / 10 + product % 10;
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    const int r = sum % modulo;
    if (r == 0)
        return 0;
    if (modulo == 10)
        return 10 - r;
    // Remainder 1 would give 10, which does not fit one digit.
    return r == 1 ? 0 : 11 - r;
}

QString DigitoVerificador7(const QString& texto) {
    const std::vector<int> given = strictDigits(texto, QStringLiteral("Número"));
    if (given.size() > 7)
        throw Error(QStringLiteral("Número \"%1\" inválido: o dígito verificador é calculado sobre no máximo 7 dígitos.")
                        .arg(texto));
    // Zeros on the left keep the last digit under weight 2: "12" sums 1×3 + 2×2 = 7 and gives 4.
    // The length test above keeps the unsigned subtraction from wrapping.
    std::vector<int> digits(7 - given.size(), 0);
    digits.insert(digits.end(), given.begin(), given.end());
    static const int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += digits[std::size_t(i)] * weights[i];
    const int r = sum % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

int DigitoCodigoBarras(const QString& codigo) {
    const QString code = codigo.trimmed().left(44).leftJustified(44, QLatin1Char('0'));
    std::vector<int> digits(44);
    for (int i = 0; i < 44; ++i) {
        const QChar c = code[i];
        digits[std::size_t(i)] = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    }
    return barcodeDigit(digits);
}

bool ValidaCodigoBarras(const QString& codigo) {
    if (codigo.size() > 44)
        throw Error(QStringLiteral("Código de barras \"%1\" inválido: tem mais de 44 dígitos.").arg(codigo));
    std::vector<int> digits = strictDigits(codigo, QStringLiteral("Código de barras"));
    // Cannot cut digits, since longer codes have already raised.
    digits.resize(44, 0);
    return digits[4] == barcodeDigit(digits);
}

bool ValidaLinhaDigitavel(const QString& linha) {
    std::vector<int> digits = strictDigits(linha, QStringLiteral("Linha digitável"));
    // Position 32 is read below, so short lines are filled up to it.
    if (digits.size() < 32)
        digits.resize(32, 0);
    return fieldDigit(digits, 1, 9) == digits[9] && fieldDigit(digits, 11, 20) == digits[20] &&
           fieldDigit(digits, 22, 31) == digits[31];
}

} // namespace praxo
