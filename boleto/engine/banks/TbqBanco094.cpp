// Banco Finaxis: payee code, nosso número and carteira in the free field; the "P" digit.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Portfolio and number are joined into 12 digits before the modulo 11. The result may be the
// letter "P", which appears in the printed number but has no place in the free field.
QString digito(const TbqTitulo& t) { return digitoP(campo(t.Carteira, 2) + campo(t.NossoNumero, 10)); }

// 12 + 10 + 2 + 1 positions make 25; a payee code of 5 characters gets seven zeros ahead of it.
QString campoLivre(const TbqTitulo& t) {
    return campo(t.Cedente.CodigoCedente, 12) + nossoNumero(t, 10) + campo(t.Carteira, 2) + u'3';
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString& cedente = t.Cedente.CodigoCedente;
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(cedente, larguraCedente(cedente)) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = inicio(t.NossoNumero, 10) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    // campo would turn a blank text into "0000000", so a blank one leaves b.UsoBanco as it was.
    if (!Aparar(c.UsoBanco).isEmpty()) b.UsoBanco = campo(c.UsoBanco, 7);
}

} // namespace

const BankRules& TbqBanco094() {
    static constexpr BankRules classe = bankClass<"094", u"Banco FINAXIS">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
