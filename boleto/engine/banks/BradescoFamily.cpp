/*
 * Joins account and title fields, taken at set widths, into the digit's input and the free field.
 */
#include "BradescoFamily.h"

#include "RuleNotation.h"

namespace praxo::boleto::rules {

QString digitoBradesco(const TbqTitulo& t) { return digitoP(campo(t.Carteira, 2) + campo(t.NossoNumero, 11)); }

QString campoLivreBradesco(const TbqTitulo& t) {
    const auto& c = conta(t);
    // 4 + 2 + 11 + 7 + 1 = 25 characters, the free field's full length.
    return campo(c.CodigoAgencia, 4) + campo(t.Carteira, 2) + nossoNumero(t, 11) + campo(c.NumeroConta, 7) + u'0';
}

} // namespace praxo::boleto::rules
