// The title query of the boleto issuing: one row per open collection title chosen in the
// session's key list, with every value the boleto, the homologation check and the number
// range check read, ready-made (value by option, due date, payee code by numbering kind,
// payee address, rebates, protest date, Julian due date).
#pragma once

#include <QString>

namespace praxo::boleto {

// The design-time text: the blocks "CRITERIO-00" (title keys, key list 10) and
// "CRITERIO-01" (invoice keys, key list 9) are both switched on; the caller switches one
// off and appends its ORDER BY. Parameters: OPCAO_VALOR (0 face value, 1 open value, 2
// updated value with DATA_BASE as due date) and DATA_BASE.
QString SqlImpressaoBoletoLaser();

// The boleto data the web service registers for one open collection title (no row for a
// settled one): the value and due date by the same rules as the issuing, the document
// number by the bank's NUMERO_DOCUMENTO_BOLETO, the payer from the customer (collection
// address when filled, street and number apart, phone digits), the payee's account and
// its guarantor, and the discount, fine and protest instructions under the columns the
// boleto body reads. Parameters: OPCAO_VALOR, DATA_BASE and TITULO_RECEBER.
QString SqlParametrosPlugBoleto();

} // namespace praxo::boleto
