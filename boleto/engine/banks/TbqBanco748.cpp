// Sicredi: collection kind, carteira, nosso número with its digit, agency, post and payee
// (or account) in the free field, closed by a modulo 11 digit of its own.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// The payee code, or the account when the payee code is all zeros.
QString cedenteOuConta(const TbqTitulo& t) {
    const QString cedente = campo(t.Cedente.CodigoCedente, 5);
    return cedente != QLatin1String("00000") ? cedente : campo(conta(t).NumeroConta, 5);
}

QString digito(const TbqTitulo& t) {
    const auto& c = conta(t);
    return M11(campo(c.CodigoAgencia, 4) + campo(c.PostoAgencia, 2) + cedenteOuConta(t) + campo(t.NossoNumero, 8), 9);
}

QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    const QString base = (t.CobrancaRegistrada == 1 ? u'1' : u'3') + campo(t.Carteira, 1) +
                         numeroNoCampo(t, t.NossoNumero + digito(t), 9) + campo(c.CodigoAgencia, 4) +
                         campo(c.PostoAgencia, 2) + cedenteOuConta(t) + QStringLiteral("10");
    return base + M11(base, 9);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 4) + u'.' + c.PostoAgencia + u'.' + campo(t.Cedente.CodigoCedente, 5);
    b.NossoNumero = inicio(t.NossoNumero, 2) + u'/' + campo(t.NossoNumero.mid(2, 6), 6) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    if (!Aparar(c.UsoBanco).isEmpty()) b.UsoBanco = campo(c.UsoBanco, 7);
}

} // namespace

const BankRules& TbqBanco748() {
    static constexpr BankRules classe = bankClass<"748", u"SICREDI">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
