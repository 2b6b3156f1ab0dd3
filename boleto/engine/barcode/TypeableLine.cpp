// The typeable line: the barcode's digits in five groups, the first three closed by a
// modulo 10 digit each.
#include "boleto/engine/model/TbqCobCodBar.h"
#include "boleto/engine/text/CheckDigits.h"

#include "platform/Errors.h"

namespace praxo::boleto {
namespace {

// Writes the digits, "." after the fifth, then their modulo 10 digit; returns the end.
QChar* grupo(QChar* out, QStringView a, QStringView b) {
    QChar digits[10];
    qsizetype n = 0;
    for (QChar c : a) digits[n++] = c;
    for (QChar c : b) digits[n++] = c;
    // The digits were validated once for the whole code.
    const int check = DigitoModulo10DeDigitos(QStringView(digits, n));
    for (qsizetype i = 0; i < n; ++i) {
        if (i == 5) *out++ = u'.';
        *out++ = digits[i];
    }
    *out++ = QChar(char16_t(u'0' + check));
    return out;
}

} // namespace

QString TbqCobCodBar::LinhaDigitavel() const {
    if (Codigo.size() != 44) throw Error(QStringLiteral("O código de barras \"%1\" não tem 44 dígitos").arg(Codigo));
    ValidarDigitos(Codigo, false);
    const QStringView code(Codigo);
    QString line(54, Qt::Uninitialized);
    QChar* out = line.data();
    out = grupo(out, code.mid(0, 4), code.mid(19, 5));
    *out++ = u' ';
    out = grupo(out, code.mid(24, 10), {});
    *out++ = u' ';
    out = grupo(out, code.mid(34, 10), {});
    *out++ = u' ';
    *out++ = code[4];
    *out++ = u' ';
    for (QChar c : code.mid(5, 14)) *out++ = c;
    return line;
}

} // namespace praxo::boleto
