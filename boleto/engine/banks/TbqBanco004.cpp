// Banco do Nordeste: account and nosso número with its digit in the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// The digit covers the number padded to 7, so "123" is computed as "0000123", the same text that
// the free field and the printed number show.
QString digito(const TbqTitulo& t) { return M11(campo(t.NossoNumero, 7), 9); }

// The widths 4 + 7 + 1 + 7 + 1 + 2 + 3 make the 25 positions. The number starts at offset 12,
// where NossoNumeroNoCampoLivre reads it back, so a changed width here must be changed there too.
// A number that does not fit 7 digits throws in nossoNumero.
QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    return campo(c.CodigoAgencia, 4) + campo(c.NumeroConta, 7) + campo(c.DigitoConta, 1) + nossoNumero(t, 7) +
           campo(digito(t), 1) + campo(t.Carteira, 2) + QStringLiteral("000");
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.NossoNumero, 7) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco004() {
    static constexpr BankRules classe = bankClass<"004", u"BANCO DO NORDESTE">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
