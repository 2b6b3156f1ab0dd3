// The check digit and free field of Bradesco's own titles, which banks 329 and 457 share:
// the "P" digit over carteira and an 11-digit nosso número; agency, carteira, nosso número
// and a 7-digit account in the free field.
#pragma once

#include <QString>

namespace praxo::boleto {
class TbqTitulo;
}

namespace praxo::boleto::rules {

QString digitoBradesco(const TbqTitulo& t);
QString campoLivreBradesco(const TbqTitulo& t);

} // namespace praxo::boleto::rules
