// Banco Pine: agreement family rules (see ConvenioFamily.h); the nosso número prints its digit without a dash.
#include "BankClasses.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString nome() { return QStringLiteral("Banco Pine S/A"); }

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 7);
    b.NossoNumero =
        campo(c.CodigoAgencia, 4) + u'/' + campo(t.Carteira, 3) + u'/' + campo(t.NossoNumero, 10) + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco643() {
    static const BankRules classe{
        .ClassName = "TbqBanco643",
        .GetNomeBanco = nome,
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
        .GerarRemessa = [](TbqCobranca&, QStringList&) -> bool { recusarRemessa("643", nome()); },
        .LerRetorno = [](TbqCobranca&, const QStringList&) -> bool { recusarRetorno("643", nome()); },
    };
    return classe;
}

} // namespace praxo::boleto
