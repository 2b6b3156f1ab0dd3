// Banco Daycoval: agreement family rules (see ConvenioFamily.h).
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // The two check digits are joined as stored, without a width: an empty agency digit leaves
    // "-/" in the text.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
    // The agency digit follows the agency directly here, while the line above separates them with
    // a dash. The last digit comes from the same function the table registers for the nosso
    // número.
    b.NossoNumero = campo(c.CodigoAgencia, 4) + c.DigitoAgencia + u'/' + campo(t.Carteira, 3) + u'/' +
                    campo(t.NossoNumero, 10) + u'-' + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco707() {
    static constexpr BankRules classe = bankClass<"707", u"DAYCOVAL">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
