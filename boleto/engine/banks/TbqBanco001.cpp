// Banco do Brasil: a 7-character agreement carries a 17-digit nosso número, any other
// agreement an 11-digit one with agency and payee code in the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

int largura(const TbqTitulo& t) { return t.Cedente.CodigoConvenio.size() == 7 ? 17 : 11; }

QString digito(const TbqTitulo& t) { return M11(campo(t.NossoNumero, largura(t)), 9); }

QString campoLivre(const TbqTitulo& t) {
    if (largura(t) == 17) return QStringLiteral("000000") + nossoNumero(t, 17) + campo(t.Carteira, 2);
    return nossoNumero(t, 11) + campo(conta(t).CodigoAgencia, 4) + campo(t.Cedente.CodigoCedente, 8) +
           campo(t.Carteira, 2);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(t.Cedente.CodigoCedente, 8) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.NossoNumero, largura(t));
    if (c.ImprimirDigitoBoleto == 1) b.NossoNumero += u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco001() {
    static constexpr BankRules classe = bankClass<"001", u"Banco do Brasil SA">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
