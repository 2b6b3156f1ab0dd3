// HSBC: registered collection carries nosso número, agency and account; unregistered
// collection the payee code, the number and the caller's Julian due date.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Accounts issued through correspondent 637 with a one-character digit carry six digits.
bool contaSeisDigitos(const TbqTitulo& t) {
    return conta(t).BancoCorrespondente == QLatin1String("637") && conta(t).DigitoConta.size() == 1;
}
QString numeroConta(const TbqTitulo& t) { return campo(conta(t).NumeroConta, contaSeisDigitos(t) ? 6 : 5); }
QString digitoConta(const TbqTitulo& t) {
    return contaSeisDigitos(t) ? conta(t).DigitoConta : campo(conta(t).DigitoConta, 2);
}

QString digito(const TbqTitulo& t) {
    if (t.CobrancaRegistrada != 0) return Modulo11(campo(t.NossoNumero, 10), 7, false);
    return M11(t.NossoNumero, 9);
}

QString campoLivre(const TbqTitulo& t) {
    if (t.CobrancaRegistrada != 0) {
        const QString numero = nossoNumero(t, 10);
        return numero + Modulo11(numero, 7, false) + campo(conta(t).CodigoAgencia, 4) + numeroConta(t) +
               digitoConta(t) + QStringLiteral("001");
    }
    // The nosso número without its last three characters.
    const QString numero = t.NossoNumero.left(std::max<qsizetype>(0, t.NossoNumero.size() - 3));
    return campo(t.Cedente.CodigoCedente, 7) + numeroNoCampo(t, numero, 13) + campo(t.DataJuliana, 4) + u'2';
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    b.EspecieDocumento.clear();
    if (t.CobrancaRegistrada != 1) return;
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + numeroConta(t) + u'-' + digitoConta(t);
    b.NossoNumero = campo(t.NossoNumero, 10) + u'-' + digito(t);
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco399() {
    static constexpr BankRules classe = bankClass<"399", u"HSBC">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
