// Banco Rural: agency, contract and nosso número, with the rural modulo 10 complement as
// the digit.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Ten positions, 2 of type, 7 of number and 1 of digit, used alike in the check digit and the free
// field.
QString contrato(const TbqTitulo& t) {
    const auto& c = conta(t);
    return campo(c.TipoContrato, 2) + campo(c.NumeroContrato, 7) + campo(c.DigitoContrato, 1);
}

QString digito(const TbqTitulo& t) {
    const int r = Modulo10Rural(campo(conta(t).CodigoAgencia, 4) + contrato(t) + campo(t.NossoNumero, 7)).toInt();
    // A remainder of 3 gives 7. Zero is kept apart because 10 - 0 would be two characters and
    // widen the printed number.
    return QString::number(r == 0 ? 0 : 10 - r);
}

// The widths 1 + 3 + 10 + 7 + 1 + 3 give the 25 characters MontarCodigoBarra requires. The agency
// takes three positions here but four in the digit's sum and in the printed text.
QString campoLivre(const TbqTitulo& t) {
    return u'0' + campo(conta(t).CodigoAgencia, 3) + contrato(t) + nossoNumero(t, 7) + campo(digito(t), 1) +
           QStringLiteral("000");
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u' ' + campo(c.TipoConta, 2) + u'.' + campo(c.NumeroConta, 7) +
                             u'-' + c.DigitoConta;
    b.NossoNumero = campo(t.NossoNumero, 7) + u'-' + digito(t);
    b.Carteira = QStringLiteral("CV");
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = campo(c.UsoBanco, 10);
}

} // namespace

const BankRules& TbqBanco453() {
    static constexpr BankRules classe = bankClass<"453", u"BANCO RURAL">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
