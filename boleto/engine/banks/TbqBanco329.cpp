// QI SCD: Bradesco's "P" digit and free field, with the account (see BradescoFamily.h).
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "BradescoFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString& cedente = t.Cedente.CodigoCedente;
    // The payee is padded to at least 7: "12345" prints as "0012345", while a code of 9 characters
    // is printed whole.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(cedente, larguraCedente(cedente)) + u'-' +
                             t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = inicio(t.NossoNumero, 11) + u'-' + digitoBradesco(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    // The test comes first because campo pads an empty text to "0000000"; when blank, b.UsoBanco
    // is left untouched.
    if (!Aparar(c.UsoBanco).isEmpty()) b.UsoBanco = campo(c.UsoBanco, 7);
}

} // namespace

// Digit and free field come from the shared Bradesco functions, so a change made there for one
// bank reaches this one too.
const BankRules& TbqBanco329() {
    static constexpr BankRules classe = bankClass<"329", u"QI SCD">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivreBradesco,
        .CalcularDigitoNossoNumero = digitoBradesco,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
