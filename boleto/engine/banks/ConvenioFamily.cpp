/*
 * Derives one modulo 10 digit from agency, carteira and nosso número, and uses it in both the
 * barcode's free field and the printed nosso número, so the two agree.
 */
#include "ConvenioFamily.h"

#include "RuleNotation.h"

namespace praxo::boleto::rules {

QString digitoConvenio(const TbqTitulo& t) {
    return M10(campo(conta(t).CodigoAgencia, 4) + campo(t.Carteira, 3) + campo(t.NossoNumero, 10));
}

QString campoLivreConvenio(const TbqTitulo& t) {
    // 4 + 3 + 7 + 10 + 1 = 25 characters; the agreement code is in the field but not in the
    // digit's input.
    return campo(conta(t).CodigoAgencia, 4) + campo(t.Carteira, 3) + campo(t.Cedente.CodigoConvenio, 7) +
           nossoNumero(t, 10) + digitoConvenio(t);
}

void formatarConvenio212(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    // The agency is five wide here but four in the nosso número below.
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 5) + u'/' + campo(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(c.CodigoAgencia, 4) + campo(c.DigitoAgencia, 1) + u'/' + campo(t.Carteira, 3) + u'/' +
                    campo(t.NossoNumero, 10) + u'-' + digitoConvenio(t);
    b.Carteira = campo(t.Carteira, 3);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace praxo::boleto::rules
