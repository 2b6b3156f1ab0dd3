// Unibanco: "04", the due date as YYMMDD, agency and nosso número with two digits of its
// own in the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString digito(const TbqTitulo& t) { return M11(campo(t.NossoNumero, 10), 9); }

// The widths 2 + 6 + 4 + 1 + 11 + 1 give the 25 characters MontarCodigoBarra requires. The first
// digit has to be joined to the number before the second is computed, because the second covers it
// too.
QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    const QString numero = nossoNumero(t, 10) + digito(t);
    // A due date of 5 March 2024 enters as "240305". The '1' put before the number takes part in
    // the sum but is not written to the free field.
    return QStringLiteral("04") + t.DataVencimento.Date().toString(QStringLiteral("yyMMdd")) +
           campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + numero + M11(u'1' + numero, 9);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString numero = campo(t.NossoNumero, 10) + digito(t);
    b.AgenciaCodigoCedente = campoBrancos(c.CodigoAgencia, 4) + u'-' + campo(c.DigitoAgencia, 1) + u'/' +
                             campo(t.Cedente.CodigoCedente, 6) + u'-' + campo(t.Cedente.DigitoCodigoCedente, 1);
    // Here the leading 1 is printed, and the last digit is computed as in campoLivre, so paper and
    // barcode agree.
    b.NossoNumero = QStringLiteral("1/") + numero + u'/' + M11(u'1' + numero, 9);
    b.Carteira = campoEsquerdaBrancos(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco409() {
    static constexpr BankRules classe = bankClass<"409", u"UNIBANCO">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
