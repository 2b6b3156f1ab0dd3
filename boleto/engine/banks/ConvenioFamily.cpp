#include "ConvenioFamily.h"

#include "RuleNotation.h"

namespace praxo::boleto::rules {

QString digitoConvenio(const TbqTitulo& t) {
    return M10(campo(conta(t).CodigoAgencia, 4) + campo(t.Carteira, 3) + campo(t.NossoNumero, 10));
}

QString campoLivreConvenio(const TbqTitulo& t) {
    return campo(conta(t).CodigoAgencia, 4) + campo(t.Carteira, 3) + campo(t.Cedente.CodigoConvenio, 7) +
           campo(t.NossoNumero, 10) + digitoConvenio(t);
}

} // namespace praxo::boleto::rules
