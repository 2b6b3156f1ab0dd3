// Banco Daycoval: agreement family rules (see ConvenioFamily.h).
#include "BankClasses.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString nome() { return QStringLiteral("DAYCOVAL"); }

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(c.CodigoAgencia, 4) + c.DigitoAgencia + u'/' + campo(t.Carteira, 3) + u'/' +
                    campo(t.NossoNumero, 10) + u'-' + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco707() {
    static const BankRules classe{
        .ClassName = "TbqBanco707",
        .GetNomeBanco = nome,
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
        .GerarRemessa = semRemessa,
        .LerRetorno = semRetorno,
    };
    return classe;
}

} // namespace praxo::boleto
