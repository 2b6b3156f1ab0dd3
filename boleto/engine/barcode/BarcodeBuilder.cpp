#include "BarcodeBuilder.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/model/TbqTitulo.h"
#include "boleto/engine/text/CheckDigits.h"

#include "platform/BarcodeCheckDigit.h"
#include "platform/Errors.h"

#include <cmath>

namespace praxo::boleto {
namespace {

constexpr std::int64_t MaxCents = 9'999'999'999;  // ten digits

} // namespace

QString FatorVencimento(TDateTime data) {
    const auto days = std::int64_t(std::trunc(data.Days() - FatorVencimentoBase));
    if (days <= 9999) return QString::number(days);
    return QString::number(1000 + (days - 10000) % 9000);
}

QString CampoFatorVencimento(TDateTime vencimento) {
    // A boleto without a due date carries the interbank layout's "0000".
    if (vencimento.IsNull()) return QStringLiteral("0000");
    if (vencimento.Days() < FatorVencimentoBase)
        throw Error(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997, início do fator de "
                                   "vencimento do código de barras")
                        .arg(vencimento.ToString()));
    return FatorVencimento(vencimento).rightJustified(4, u'0');
}

QString CampoValor(Currency valor) {
    const std::int64_t cents = valor.RoundedCents();
    if (cents < 0)
        throw Error(QStringLiteral("O valor do documento %1 é negativo e não cabe no código de barras")
                        .arg(valor.ToDisplayString()));
    if (cents > MaxCents)
        throw Error(QStringLiteral("O valor do documento %1 excede 99.999.999,99, o maior valor que o código de "
                                   "barras comporta")
                        .arg(valor.ToDisplayString()));
    return QString::number(cents).rightJustified(10, u'0');
}

QString DigitoGeralCodigoBarra(const QString& corpo43) {
    // The 43 digits without the check digit's place: position 4 onwards shifts by one.
    if (corpo43.size() != 43) {
        const int r = RestoModulo11(corpo43, 9);
        return QString(QChar(char16_t(r <= 1 ? u'1' : u'0' + 11 - r)));
    }
    const int digit = BarcodeCheckDigit([&](int pos) { return ValorDigito(corpo43[pos < 4 ? pos : pos - 1]); });
    return QString(QChar(char16_t(u'0' + digit)));
}

TbqCobCodBar MontarCodigoBarra(TbqTitulo& titulo) {
    const QString banco = CodigoBancoDoTitulo(titulo);
    const QString fator = CampoFatorVencimento(titulo.DataVencimento);
    const QString valor = CampoValor(titulo.ValorDocumento);
    const QString campoLivre = CampoLivreDoBanco(titulo);
    // Widths beyond the fields' own would shift every later digit of the symbol.
    if (campoLivre.size() != 25)
        throw Error(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 caracteres em vez de 25 (%3)")
                        .arg(banco)
                        .arg(campoLivre.size())
                        .arg(campoLivre));

    // Bank, currency, the general digit's place, factor, amount, free field.
    TbqCobCodBar codigo;
    codigo.Codigo.reserve(44);
    codigo.Codigo.append(banco).append(u'9').append(u'0').append(fator).append(valor).append(campoLivre);
    QChar* digits = codigo.Codigo.data();
    digits[4] = QChar(char16_t(u'0' + BarcodeCheckDigit([&](int pos) { return ValorDigito(digits[pos]); })));

    if (banco == QLatin1String("021"))
        titulo.ChaveASBACE = campoLivre;
    else
        titulo.ChaveASBACE.clear();
    return codigo;
}

} // namespace praxo::boleto
