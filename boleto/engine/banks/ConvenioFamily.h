// The check digit and free field that banks 212, 224, 246, 604, 643 and 707 share:
// agency, carteira, agreement and a 10-digit nosso número with its modulo 10 digit.
#pragma once

#include <QString>

namespace praxo::boleto {
class TbqTitulo;
struct BoletoTexts;
}

namespace praxo::boleto::rules {

QString digitoConvenio(const TbqTitulo& t);
QString campoLivreConvenio(const TbqTitulo& t);

// The printed texts of bank 212, which 246 prints as well: a five-digit agency ahead of
// the payee code, and agency, its digit and carteira ahead of the nosso número.
void formatarConvenio212(const TbqTitulo& t, BoletoTexts& b);

} // namespace praxo::boleto::rules
