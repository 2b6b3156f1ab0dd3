// ABC do Brasil: agreement family rules (see ConvenioFamily.h), printed as bank 212.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "ConvenioFamily.h"

namespace praxo::boleto {

const BankRules& TbqBanco246() {
    using namespace rules;
    static constexpr BankRules classe = bankClass<"246", u"ABC do Brasil">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatarConvenio212,
    });
    return classe;
}

} // namespace praxo::boleto
