// Banco Real ABN AMRO: agency, account and a modulo 10 digit over number, agency and
// account ahead of a 13-digit nosso número.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Eleven positions, 4 of agency and 7 of account, shared by the digit, the free field and the
// printed text, so a change of width here moves all three.
QString agenciaConta(const TbqTitulo& t) { return campo(conta(t).CodigoAgencia, 4) + campo(conta(t).NumeroConta, 7); }

QString digito(const TbqTitulo& t) { return M10(campo(t.NossoNumero, 15) + agenciaConta(t)); }

// The widths 4 + 7 + 1 + 13 give the 25 characters that MontarCodigoBarra insists on. The digit is
// summed with the number first, though the number is written last.
QString campoLivre(const TbqTitulo& t) {
    const QString numero = nossoNumero(t, 13);
    return agenciaConta(t) + M10(numero + agenciaConta(t)) + numero;
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // The digit after the account also covers the nosso número, so it changes from title to title.
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(c.NumeroConta, 7) + u'-' +
                             M10(campo(t.NossoNumero, 7) + agenciaConta(t));
    b.NossoNumero = campo(t.NossoNumero, 7);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco356() {
    static constexpr BankRules classe = bankClass<"356", u"Banco Real ABN AMRO">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
