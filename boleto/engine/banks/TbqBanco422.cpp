// Banco Safra: its own modulo 11 digit (remainder 0 gives 1, 1 gives 0) after an 8-digit
// nosso número; agency and account in the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString digito(const TbqTitulo& t) { return DigitoSafra(campo(t.NossoNumero, 8), 9, false); }

// The widths 1 + 5 + 8 + 1 + 8 + 1 + 1 give the 25 characters MontarCodigoBarra requires, between
// a fixed 7 and a fixed 2. The digit after the account is the payee code's.
QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    return u'7' + campo(c.CodigoAgencia, 5) + campo(c.NumeroConta, 8) + campo(t.Cedente.DigitoCodigoCedente, 1) +
           nossoNumero(t, 8) + campo(digito(t), 1) + u'2';
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // The printed text carries the payee code where the free field carries the account number;
    // both are followed by the payee code's digit.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 5) + u'/' + campo(t.Cedente.CodigoCedente, 8) + u'-' +
                             campo(t.Cedente.DigitoCodigoCedente, 1);
    b.NossoNumero = campo(t.NossoNumero, 8) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

// The table is a static constant, so the reference handed out stays valid after the call.
const BankRules& TbqBanco422() {
    static constexpr BankRules classe = bankClass<"422", u"Banco Safra">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
