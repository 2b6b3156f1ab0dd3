// The Vantreza trade bills: one bill per chosen title (key list 2), each its own print job
// on the form's text printer, with the amount in words filled with asterisks, the special
// conditions asked once per form, the producer's data when the sale came from a rural
// property, the agreement reference and the title's observation lines.
#pragma once

#include <QString>

namespace praxo {
class Session;
}

namespace praxo::pagamento {

class TF_Duplicata;

// A bill confirmed in the print dialog is marked printed ('G' to 'I') in a transaction of
// its own (a savepoint in the caller's), kept once the printer took it; a cancelled bill is
// skipped unmarked. The fields a bill needs are checked before its job opens: a title whose
// client tax number has no digit stops the run naming the title, with the bills before it
// printed and marked.
void ImprimeDuplicatasVantreza(TF_Duplicata& form, Session& sessao);

// The statement the printout gives Q_DuplicataImpressao.
QString SqlDuplicatasVantreza();

} // namespace praxo::pagamento
