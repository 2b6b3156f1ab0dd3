// The readers of Itaú and Votorantim, of the factoring companies that collect through Itaú
// (Kobold, Credit Partners), and of the Daycoval, Fibra and Sofisa group, with their reason
// tables; the registry lists these families beside those of ReaderTables.h.
#pragma once

#include "ReaderDescription.h"

namespace praxo::readers {

// Reason tables.
const ReasonTable& ItauReasonTable();            // occurrences 3, 16 and 17 of the Itaú layout
const ReasonTable& VotorantimPairReasonTable();  // two-character codes, occurrences 3, 15-18
const ReasonTable& VotorantimQuadReasonTable();  // four-character codes, occurrences 24, 25, 57
const ReasonTable& KoboldReasonTable();
const ReasonTable& CreditPartnersReasonTable();
const ReasonTable& AbcBrasilReasonTable();       // the group's base table
const ReasonTable& SofisaReasonTable();
const ReasonTable& RendimentoReasonTable();
const ReasonTable& DaycovalReasonTable();
const ReasonTable& FibraReasonTable();
const ReasonTable& FibraV3ReasonTable();
const ReasonTable& IndusvalReasonTable();

// The message of a rejected instruction for a title the bank does not know, which the Itaú
// reader keeps in the return's error log with the line.
QString ItauInstrucaoRejeitada();

// Reader families.
std::vector<ReaderDescription> ItauReaders();
std::vector<ReaderDescription> FactoringItauReaders();
std::vector<ReaderDescription> DaycovalGroupReaders();

// The frame's call with a file-name message of the reader's own wording: a refused name
// shows it and aborts silently; otherwise the file is read.
void RunWithFileNameMessage(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form,
                            const QString& message);

} // namespace praxo::readers
