// The Dolmacor trade bills: every chosen invoice's bill as a block of 36 lines of the file
// "Dup.txt" (condensed print, fields after fixed runs of blanks), each bill marked printed,
// the file sent unchanged to the text printer. The bills are the invoices of key list 0 or,
// when none was chosen, those of the loading list in view.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {
class Session;
}

namespace praxo::pagamento {

class TF_Duplicata;

// The marks are made in a transaction of their own (a savepoint in the caller's) and kept
// only once "Dup.txt" is in place and the printer took it. The file goes to the
// DUPLICATA_FOLDER setting's folder (the current directory by default), written aside and
// moved into place. Answers the file's path.
QString ImprimeDuplicatasDolmacor(TF_Duplicata& form, Session& sessao);

// One bill's block as the file holds it (CR LF after every line), from the current row of
// the form's Q_DuplicataImpressao; fills the form's amount-in-words members.
QByteArray BlocoDuplicataDolmacor(TF_Duplicata& form);
// The line after the last block: ESC DC2, CR LF.
QByteArray FechamentoDuplicatasDolmacor();

} // namespace praxo::pagamento
