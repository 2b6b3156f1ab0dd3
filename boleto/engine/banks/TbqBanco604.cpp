// Banco Industrial do Brasil: agreement family rules (see ConvenioFamily.h).
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Only the printed texts belong to this bank; the digit and the free field are the agreement
// family's, so a change there reaches this bank as well.
void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' +
                             campo(t.Cedente.CodigoCedente, 8) + campo(t.Cedente.DigitoCodigoCedente, 1);
    // Agency "0001" with digit "9", carteira "121" and number "0001234567" print as
    // "00019/121/0001234567-" followed by the family's digit. The agency digit has no dash before
    // it.
    b.NossoNumero = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' + campo(t.Carteira, 3) + u'/' +
                    campo(t.NossoNumero, 10) + u'-' + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco604() {
    static constexpr BankRules classe = bankClass<"604", u"BANCO INDUSTRIAL DO BRASIL">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
