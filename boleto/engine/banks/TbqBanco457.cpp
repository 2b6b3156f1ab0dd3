// UY3: the "P" digit over carteira and nosso número; account in the free field.
#include "BankClasses.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString nome() { return QStringLiteral("UY3"); }

QString digito(const TbqTitulo& t) { return digitoP(campo(t.Carteira, 2) + campo(t.NossoNumero, 11)); }

QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    return campo(c.CodigoAgencia, 4) + campo(t.Carteira, 2) + campo(t.NossoNumero, 11) + campo(c.NumeroConta, 7) + u'0';
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString& cedente = t.Cedente.CodigoCedente;
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(cedente, larguraCedente(cedente)) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.Carteira, 2) + u'/' + campo(t.NossoNumero, 11) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = c.UsoBanco;
}

} // namespace

const BankRules& TbqBanco457() {
    static const BankRules classe{
        .ClassName = "TbqBanco457",
        .GetNomeBanco = nome,
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
        .GerarRemessa = semRemessa,
        .LerRetorno = semRetorno,
    };
    return classe;
}

} // namespace praxo::boleto
