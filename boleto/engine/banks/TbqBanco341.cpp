// Banco Itaú: carteira, nosso número with its digit, agency and account with their own
// modulo 10 digit in the free field. Remittance and return files of this bank are written
// by its CNAB 400 layout.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

#include "boleto/engine/cnab/ItauCnab400.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString digito(const TbqTitulo& t) {
    const auto& c = conta(t);
    return M10(campo(c.CodigoAgencia, 4) + campo(c.NumeroConta, 5) + campo(t.Carteira, 3) + nossoNumero(t, 8));
}

QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    const QString agenciaConta = campo(c.CodigoAgencia, 4) + campo(c.NumeroConta, 5);
    return campo(t.Carteira, 3) + nossoNumero(t, 8) + digito(t) + agenciaConta + M10(agenciaConta) +
           QStringLiteral("000");
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 5) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.Carteira, 3) + u'/' + nossoNumero(t, 8) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco341() {
    using Arquivos = cnab::FamiliaItau<"341", u"Banco Itaú S.A.">;
    static constexpr BankRules classe =
        withLayouts(bankClass<"341", u"Banco Itaú S.A.">(CollectionFiles::Layouts, {
                        .GetCampoLivreCodigoBarra = campoLivre,
                        .CalcularDigitoNossoNumero = digito,
                        .FormatarBoleto = formatar,
                    }),
                    Arquivos::GerarRemessa, Arquivos::LerRetorno);
    return classe;
}

} // namespace praxo::boleto
