// BankBoston: payee code and a 14-digit nosso número with its digit in the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString digito(const TbqTitulo& t) { return M11(campo(t.NossoNumero, 8), 9); }

// The widths 9 + 14 + 1 + 1 give the 25 characters MontarCodigoBarra requires, the last being a
// fixed 8. Widening one part means narrowing another.
QString campoLivre(const TbqTitulo& t) {
    return campo(t.Cedente.CodigoCedente, 9) + nossoNumero(t, 14) + digito(t) + u'8';
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // Agency and payee code are printed as stored, without a set width, so this text is as long as
    // the registered data, unlike the payee code in the free field.
    b.AgenciaCodigoCedente = c.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
    b.NossoNumero = campoBrancos(t.NossoNumero, 14) + u'-' + digito(t);
    b.Carteira = campoEsquerdaBrancos(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco479() {
    static constexpr BankRules classe = bankClass<"479", u"Bank Boston">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
