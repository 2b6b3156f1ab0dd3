// Sudameris: agency, payee code and a modulo 10 digit over number, agency and payee ahead
// of a 13-digit nosso número; the printed nosso número carries no digit.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Sums over 13 + 4 + 7 = 24 digits. As the number is among them, the digit differs between titles
// of the same payee.
QString digitoCampo(const TbqTitulo& t) {
    return M10(campo(t.NossoNumero, 13) + campo(conta(t).CodigoAgencia, 4) + campo(t.Cedente.CodigoCedente, 7));
}

// Separate from digitoCampo: it takes the portfolio and only the last 6 characters of the number,
// "1234567" counting as "234567". Neither the free field nor the printed text uses it.
QString digito(const TbqTitulo& t) { return M11(campo(t.Carteira, 2) + campo(t.NossoNumero, 6), 9); }

// 4 + 7 + 1 + 13 make 25, which puts the number at offset 12 for the inverse reading.
QString campoLivre(const TbqTitulo& t) {
    return campo(conta(t).CodigoAgencia, 4) + campo(t.Cedente.CodigoCedente, 7) + digitoCampo(t) +
           nossoNumero(t, 13);
}

QString especie(TEspecieDocumento e) {
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    // Any other kind leaves the printed field empty.
    default: return {};
    }
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // Prints the same digit as the free field, so both must keep calling digitoCampo.
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 4) + u'.' + campo(t.Cedente.CodigoCedente, 7) + u'.' + digitoCampo(t);
    b.NossoNumero = campo(t.NossoNumero, 13);
    b.Carteira = campoEsquerdaBrancos(t.Carteira, 2);
    b.EspecieDocumento = especie(t.EspecieDocumento);
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco347() {
    static constexpr BankRules classe = bankClass<"347", u"SUDAMERIS">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
