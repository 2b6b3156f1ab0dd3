// Banco Real: agency, account and a 13-digit nosso número in the free field; modulo 10
// digit over number, agency and account.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Runs over 15 + 4 + 7 = 26 digits. The number is padded to 15 here and in print, but to 13 in the
// free field, and the account's own digit stays out of the sum.
QString digito(const TbqTitulo& t) {
    const auto& c = conta(t);
    return M10(campo(t.NossoNumero, 15) + campo(c.CodigoAgencia, 4) + campo(c.NumeroConta, 7));
}

// 4 + 7 + 1 + 13 positions make 25, with no room for the number's digit. A number with 14
// significant digits is refused here.
QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    return campo(c.CodigoAgencia, 4) + campo(c.NumeroConta, 7) + campo(c.DigitoConta, 1) + nossoNumero(t, 13);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(c.NumeroConta, 7) + u'-' + c.DigitoConta;
    b.NossoNumero = campo(t.NossoNumero, 15) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 1);
    // Clears whatever b held, so no document kind is left from before.
    b.EspecieDocumento.clear();
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco275() {
    static constexpr BankRules classe = bankClass<"275", u"Banco Real S.A.">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
