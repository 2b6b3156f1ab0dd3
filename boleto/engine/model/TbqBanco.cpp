/*
 * Normalizes a bank code on entry, so that the check digit and name derived from it on each call
 * start from three characters or none.
 */
#include "TbqBanco.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/text/CheckDigits.h"
#include "boleto/engine/text/TextRoutines.h"

namespace praxo::boleto {

void TbqBanco::SetCodigo(const QString& value) {
    QString code = Formatar(value, 3, false, u'0');
    // A value of "0" is padded to "000" and so ends as no code.
    if (code == QLatin1String("000")) code.clear();
    if (code != codigo_) codigo_ = code;
}

QString TbqBanco::Digito() const { return codigo_.isEmpty() ? QString() : Modulo11(codigo_, 9, false); }

QString TbqBanco::Nome() const { return NomeDoBanco(codigo_); }

} // namespace praxo::boleto
