// Banco Industrial do Brasil: agreement family rules (see ConvenioFamily.h).
#include "BankClasses.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString nome() { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' +
                             campo(t.Cedente.CodigoCedente, 8) + campo(t.Cedente.DigitoCodigoCedente, 1);
    b.NossoNumero = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' + campo(t.Carteira, 3) + u'/' +
                    campo(t.NossoNumero, 10) + u'-' + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco604() {
    static const BankRules classe{
        .ClassName = "TbqBanco604",
        .GetNomeBanco = nome,
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
        .GerarRemessa = [](TbqCobranca&, QStringList&) -> bool { recusarRemessa("604", nome()); },
        .LerRetorno = [](TbqCobranca&, const QStringList&) -> bool { recusarRetorno("604", nome()); },
    };
    return classe;
}

} // namespace praxo::boleto
