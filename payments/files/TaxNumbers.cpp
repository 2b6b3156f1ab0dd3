#include "TaxNumbers.h"

#include <vector>

namespace praxo::pagamento {
namespace {

// The digits of a tax number, or nothing when it holds a character that is neither a digit
// nor punctuation.
bool digitsOf(const QString& text, std::vector<int>& digits) {
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits.push_back(c.unicode() - '0');
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return false;
    }
    return true;
}

// Modulo-11 check digit over the first `count` digits with the weights given.
int checkDigit(const std::vector<int>& digits, int count, const int* weights) {
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += digits[std::size_t(i)] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

bool CpfValido(const QString& cpf) {
    std::vector<int> d;
    if (!digitsOf(cpf, d) || d.size() != 11)
        return false;
    static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, 9, w1) == d[9] && checkDigit(d, 10, w2) == d[10];
}

bool CnpjValido(const QString& cnpj) {
    std::vector<int> d;
    if (!digitsOf(cnpj, d) || d.size() != 14)
        return false;
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, 12, w1) == d[12] && checkDigit(d, 13, w2) == d[13];
}

} // namespace praxo::pagamento
