// Banco Pine: agreement family rules (see ConvenioFamily.h); the nosso número prints its digit without a dash.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 7);
    b.NossoNumero =
        campo(c.CodigoAgencia, 4) + u'/' + campo(t.Carteira, 3) + u'/' + campo(t.NossoNumero, 10) + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco643() {
    static constexpr BankRules classe = bankClass<"643", u"Banco Pine S/A">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
