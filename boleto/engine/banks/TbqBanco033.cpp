// Santander: a nosso número longer than 7 characters is carried with 12 digits, a shorter
// one with 7 behind five zeros.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Counts characters, leading zeros included: "00000123" has 8 and takes the 12-digit form, while
// "123" takes the 7-digit one.
bool numeroLongo(const TbqTitulo& t) { return t.NossoNumero.size() > 7; }
QString parteNumero(const TbqTitulo& t) { return nossoNumero(t, numeroLongo(t) ? 12 : 7); }

QString digito(const TbqTitulo& t) { return M11(parteNumero(t), 9); }

// Both forms fill 13 positions with the digit: 12 + 1, or five zeros + 7 + 1. With "9", payee 7,
// "0" and portfolio 3 that makes 25.
QString campoLivre(const TbqTitulo& t) {
    const QString numero = (numeroLongo(t) ? QString() : QStringLiteral("00000")) + parteNumero(t) + digito(t);
    return u'9' + campo(t.Cedente.CodigoCedente, 7) + numero + u'0' + campo(t.Carteira, 3);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString& cedente = t.Cedente.CodigoCedente;
    // A payee code above 7 characters is printed with 9, though the free field carries its last 7.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(cedente, cedente.size() > 7 ? 9 : 7);
    // The short form is printed without the five zeros of the free field.
    b.NossoNumero = parteNumero(t) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco033() {
    static constexpr BankRules classe = bankClass<"033", u"Santander">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
