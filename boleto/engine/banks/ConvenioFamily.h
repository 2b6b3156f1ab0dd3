// The check digit and free field that banks 212, 224, 246, 604, 643 and 707 share:
// agency, carteira, agreement and a 10-digit nosso número with its modulo 10 digit.
#pragma once

#include <QString>

namespace praxo::boleto {
class TbqTitulo;
}

namespace praxo::boleto::rules {

QString digitoConvenio(const TbqTitulo& t);
QString campoLivreConvenio(const TbqTitulo& t);

} // namespace praxo::boleto::rules
