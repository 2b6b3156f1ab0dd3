#include "BarcodeBuilder.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/model/TbqTitulo.h"
#include "boleto/engine/text/CheckDigits.h"

#include "platform/BarcodeCheckDigit.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cmath>

namespace praxo::boleto {
namespace {

constexpr std::int64_t MaxCents = 9'999'999'999;  // ten digits

// The value's last n decimal digits, zero-filled on the left.
void writeDigits(QChar* out, int n, std::int64_t value) {
    for (int i = n - 1; i >= 0; --i) {
        out[i] = QChar(char16_t(u'0' + value % 10));
        value /= 10;
    }
}

std::int64_t fatorDias(TDateTime data) {
    const auto days = std::int64_t(std::trunc(data.Days() - FatorVencimentoBase));
    return days <= 9999 ? days : 1000 + (days - 10000) % 9000;
}

// The four factor digits, with CampoFatorVencimento's refusal.
void escreverFator(QChar* out, TDateTime vencimento) {
    if (vencimento.IsNull()) return writeDigits(out, 4, 0);
    if (vencimento.Days() < FatorVencimentoBase)
        throw Error(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997, início do fator de "
                                   "vencimento do código de barras")
                        .arg(vencimento.ToString()));
    writeDigits(out, 4, fatorDias(vencimento));
}

// The ten amount digits, with CampoValor's refusals.
void escreverValor(QChar* out, Currency valor) {
    const std::int64_t cents = valor.RoundedCents();
    if (cents < 0)
        throw Error(QStringLiteral("O valor do documento %1 é negativo e não cabe no código de barras")
                        .arg(valor.ToDisplayString()));
    if (cents > MaxCents)
        throw Error(QStringLiteral("O valor do documento %1 excede 99.999.999,99, o maior valor que o código de "
                                   "barras comporta")
                        .arg(valor.ToDisplayString()));
    writeDigits(out, 10, cents);
}

} // namespace

QString FatorVencimento(TDateTime data) { return QString::number(fatorDias(data)); }

QString CampoFatorVencimento(TDateTime vencimento) {
    QString campo(4, Qt::Uninitialized);
    escreverFator(campo.data(), vencimento);
    return campo;
}

QString CampoValor(Currency valor) {
    QString campo(10, Qt::Uninitialized);
    escreverValor(campo.data(), valor);
    return campo;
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
    // Bank, currency, the general digit's place, factor, amount, free field: laid out in
    // place, the digits checked once and then summed without further checks.
    QChar digits[44];
    escreverFator(digits + 5, titulo.DataVencimento);
    escreverValor(digits + 9, titulo.ValorDocumento);
    const QString campoLivre = CampoLivreDoBanco(titulo, banco);
    // Widths beyond the fields' own would shift every later digit of the symbol.
    if (campoLivre.size() != 25)
        throw Error(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 caracteres em vez de 25 (%3)")
                        .arg(banco)
                        .arg(campoLivre.size())
                        .arg(campoLivre));
    std::copy_n(banco.constData(), 3, digits);
    digits[3] = u'9';
    digits[4] = u'0';
    std::copy_n(campoLivre.constData(), 25, digits + 19);
    ValidarDigitos(QStringView(digits, 44), true);
    digits[4] = QChar(char16_t(u'0' + BarcodeCheckDigit([&](int pos) { return digits[pos].unicode() - u'0'; })));

    TbqCobCodBar codigo;
    codigo.Codigo = QString(digits, 44);
    if (banco == QLatin1String("021"))
        titulo.ChaveASBACE = campoLivre;
    else if (!titulo.ChaveASBACE.isNull())
        titulo.ChaveASBACE.clear();
    return codigo;
}

} // namespace praxo::boleto
