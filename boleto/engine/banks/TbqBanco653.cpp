// Banco Indusval (Voiter): nosso número and the firm's code at the bank in the free field.
// Remittance and return files of this bank are written by its CNAB 400 layout.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

#include "boleto/engine/cnab/ItauCnab400.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString digito(const TbqTitulo& t) { return M10(campo(t.NossoNumero, 8)); }

QString campoLivre(const TbqTitulo& t) {
    return QStringLiteral("30000") + nossoNumero(t, 8) + campo(t.Cedente.CodigoEmpresaBanco, 8) +
           QStringLiteral("0000");
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 9) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.NossoNumero, 8);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco653() {
    using Arquivos = cnab::FamiliaItau<"653", u"Banco Indusval S. A. - Voiter">;
    static constexpr BankRules classe =
        withLayouts(bankClass<"653", u"Banco Indusval S. A. - Voiter">(CollectionFiles::Layouts, {
                        .GetCampoLivreCodigoBarra = campoLivre,
                        .CalcularDigitoNossoNumero = digito,
                        .FormatarBoleto = formatar,
                    }),
                    Arquivos::GerarRemessa, Arquivos::LerRetorno);
    return classe;
}

} // namespace praxo::boleto
