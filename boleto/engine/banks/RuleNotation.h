// The small vocabulary the bank rules are written in: fixed-width fields of the title's
// properties, the "P" digit and the year of the clock.
#pragma once

#include "platform/Errors.h"

#include "BankRules.h"

#include "boleto/engine/model/TbqTitulo.h"
#include "boleto/engine/text/CheckDigits.h"
#include "boleto/engine/text/TextRoutines.h"

namespace praxo::boleto::rules {

// Right-aligned, "0" on the left; a longer value keeps its last n characters.
inline QString campo(const QString& v, int n) { return Formatar(v, n, false, u'0'); }
// Right-aligned, blanks on the left.
inline QString campoBrancos(const QString& v, int n) { return Formatar(v, n, false, u' '); }
// Left-aligned, "0" on the right.
inline QString campoEsquerda(const QString& v, int n) { return Formatar(v, n, true, u'0'); }
// Left-aligned, blanks on the right.
inline QString campoEsquerdaBrancos(const QString& v, int n) { return Formatar(v, n, true, u' '); }
// The first n characters of the value, then right-aligned to n with "0".
inline QString inicio(const QString& v, int n) { return campo(v.left(n), n); }

inline const TbqContaBancaria& conta(const TbqTitulo& t) { return t.Cedente.ContaBancaria; }

// A number made of the title's nosso número in a field of n positions, zeros on the left: a
// number longer than the field (its leading zeros aside) is refused naming the field, never
// cut into another title's number.
inline QString numeroNoCampo(const TbqTitulo& t, const QString& numero, int n) {
    QStringView v = QStringView(numero).trimmed();
    while (v.size() > n && v.front() == u'0')
        v = v.sliced(1);
    if (v.size() > n)
        throw Error(QStringLiteral("O nosso número \"%1\" tem %2 dígitos e o campo nosso número do banco %3 tem %4 "
                                   "posições; o boleto não foi gerado.")
                        .arg(t.NossoNumero.trimmed())
                        .arg(v.size())
                        .arg(conta(t).Banco.Codigo())
                        .arg(n));
    return campo(numero, n);
}
// The title's nosso número in a field of n positions, refused when longer (as above).
inline QString nossoNumero(const TbqTitulo& t, int n) { return numeroNoCampo(t, t.NossoNumero, n); }

inline QString M10(const QString& x) { return Modulo10(x); }
inline QString M11(const QString& x, int peso) { return Modulo11(x, peso, false); }

// Modulo 11 with weights 2-7: "P" for remainder 1, "0" for 0, 11 - r otherwise.
QString digitoP(const QString& x);
// The last two digits of the current year, from the workstation's clock.
QString anoCorrente2();
// The payee code's width in the agency box of banks 094, 237, 329 and 457: 7 when the
// code is shorter than 8 characters, else its own length.
int larguraCedente(const QString& codigoCedente);

} // namespace praxo::boleto::rules
