// Banco Fibra: agreement family rules (see ConvenioFamily.h).
#include "BankClasses.h"
#include "ConvenioFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// The record below takes a function for the name, not a text.
QString nome() { return QStringLiteral("BANCO FIBRA"); }

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // The payee digit follows the 9 positions of the code with no hyphen between them.
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 9) + t.Cedente.DigitoCodigoCedente;
    // Agency 1, portfolio 109 and number 123 print as "0001/109/0000000123-" and then the digit.
    b.NossoNumero = campo(c.CodigoAgencia, 4) + u'/' + campo(t.Carteira, 3) + u'/' + campo(t.NossoNumero, 10) + u'-' +
                    digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco224() {
    // Filled field by field, with semRemessa and semRetorno in the two file slots. Designated
    // initialisers must keep the order in which BankRules declares its fields.
    static const BankRules classe{
        .ClassName = "TbqBanco224",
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
