// Sicoob: its own weights 3, 1, 9, 7 over agency, payee and nosso número; the instalment
// closes the free field.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

// Left to right, weights 3, 1, 9, 7 repeated; 11 minus the remainder, 0 for 0 and 1.
QString calcularDigitoSicoob(const QString& digitos) {
    static constexpr int weights[] = {3, 1, 9, 7};
    int sum = 0;
    // The weights run from the left, so a missing leading zero would shift them all; callers must
    // pass fields at full width. "1234" gives 3 + 2 + 27 + 28 = 60, remainder 5, digit 6.
    for (qsizetype i = 0; i < digitos.size(); ++i) sum += ValorDigito(digitos[i]) * weights[i % 4];
    const int r = sum % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

// Leading zeros go first so that a longer, zero-filled code still fits six positions. The digit's
// sum uses the code at nine positions instead.
QString cedente(const TbqTitulo& t) { return campo(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6); }

QString digito(const TbqTitulo& t) {
    return calcularDigitoSicoob(campo(conta(t).CodigoAgencia, 4) + campo(t.Cedente.CodigoCedente, 9) +
                                campo(t.Cedente.DigitoCodigoCedente, 1) + campo(t.NossoNumero, 7));
}

// The widths 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 give the 25 characters MontarCodigoBarra requires; the
// carteira appears twice, at one and at two positions.
QString campoLivre(const TbqTitulo& t) {
    return campo(t.Carteira, 1) + campo(conta(t).CodigoAgencia, 4) + campo(t.Carteira, 2) + cedente(t) +
           campo(t.Cedente.DigitoCodigoCedente, 1) + nossoNumero(t, 7) + campo(digito(t), 1) +
           campoEsquerda(t.Parcela, 3);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'/' + cedente(t) + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.NossoNumero, 7);
    // The account's setting governs the printed digit only; the barcode carries it in either case.
    if (c.ImprimirDigitoBoleto == 1) b.NossoNumero += u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 1);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco756() {
    static constexpr BankRules classe = bankClass<"756", u"SICOOB">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
