// UY3: Bradesco's "P" digit and free field, with the account (see BradescoFamily.h).
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "BradescoFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Only the printed texts are set here; the digit and the free field come from the Bradesco family,
// so a change there reaches this bank too.
void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString& cedente = t.Cedente.CodigoCedente;
    // The payee code's width is chosen from the code itself by larguraCedente. Both check digits
    // are joined as stored, so an empty one leaves its dash with nothing after it.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(cedente, larguraCedente(cedente)) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.Carteira, 2) + u'/' + campo(t.NossoNumero, 11) + u'-' + digitoBradesco(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco457() {
    static constexpr BankRules classe = bankClass<"457", u"UY3">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivreBradesco,
        .CalcularDigitoNossoNumero = digitoBradesco,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
