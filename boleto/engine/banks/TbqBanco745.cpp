// Citibank: carteira, the trimmed agreement and an 11-digit nosso número in the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Blanks are trimmed before the width is applied, so they do not use up any of the nine positions.
QString convenio(const TbqTitulo& t) { return campo(Aparar(t.Cedente.CodigoConvenio), 9); }

QString digito(const TbqTitulo& t) { return Modulo11Base9(campo(t.NossoNumero, 11)); }

// The widths 1 + 3 + 9 + 11 + 1 give the 25 characters MontarCodigoBarra requires.
QString campoLivre(const TbqTitulo& t) {
    return u'3' + campo(t.Carteira, 3) + convenio(t) + nossoNumero(t, 11) + digito(t);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + convenio(t);
    b.NossoNumero = campo(t.NossoNumero, 10) + u'-' + digito(t);
    // For a kind other than these two, b.EspecieDocumento keeps what the caller put there;
    // b.Carteira is not touched by this function either.
    if (t.EspecieDocumento == edDuplicataMercantil)
        b.EspecieDocumento = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
        b.EspecieDocumento = QStringLiteral("DMI");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco745() {
    static constexpr BankRules classe = bankClass<"745", u"CITIBANK">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
