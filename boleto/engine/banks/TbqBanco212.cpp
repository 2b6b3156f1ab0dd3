// Banco Original: agreement family rules and texts (see ConvenioFamily.h); its name starts
// with a blank.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "ConvenioFamily.h"

namespace praxo::boleto {

const BankRules& TbqBanco212() {
    using namespace rules;
    static constexpr BankRules classe = bankClass<"212", u" Banco Original S/A">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatarConvenio212,
    });
    return classe;
}

} // namespace praxo::boleto
