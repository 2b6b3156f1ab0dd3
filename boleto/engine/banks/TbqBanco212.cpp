// Banco Original: agreement family rules (see ConvenioFamily.h); its name starts with a blank.
#include "BankClasses.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString nome() { return QStringLiteral(" Banco Original S/A"); }

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 5) + u'/' + campo(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' + campo(t.Carteira, 3) + u'/' +
                    campo(t.NossoNumero, 10) + u'-' + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco212() {
    static const BankRules classe{
        .ClassName = "TbqBanco212",
        .GetNomeBanco = nome,
        .GetCampoLivreCodigoBarra = campoLivreConvenio,
        .CalcularDigitoNossoNumero = digitoConvenio,
        .FormatarBoleto = formatar,
        .GerarRemessa = [](TbqCobranca&, QStringList&) -> bool { recusarRemessa("212", nome()); },
        .LerRetorno = [](TbqCobranca&, const QStringList&) -> bool { recusarRetorno("212", nome()); },
    };
    return classe;
}

} // namespace praxo::boleto
