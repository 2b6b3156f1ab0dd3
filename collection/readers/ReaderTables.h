// The readers' descriptions and reason tables, one family per file; the registry lists
// the families.
#pragma once

#include "ReaderDescription.h"

#include <initializer_list>
#include <vector>

namespace praxo::readers {

// Reason tables.
const ReasonTable& BradescoReasonTable();
const ReasonTable& FinaxisReasonTable();
const ReasonTable& BrasilReasonTable();
const ReasonTable& UnibancoReasonTable();
const ReasonTable& RuralReasonTable();
const ReasonTable& HsbcReasonTable();
const ReasonTable& SafraReasonTable();
const ReasonTable& CitibankReasonTable();
const ReasonTable& VoiterReasonTable();
const ReasonTable& PineReasonTable();
const ReasonTable& FactoringNaReasonTable();

// Reader families.
std::vector<ReaderDescription> ProsperReaders();
std::vector<ReaderDescription> BradescoReaders();
std::vector<ReaderDescription> BrasilReaders();
std::vector<ReaderDescription> UnibancoRuralHsbcReaders();
std::vector<ReaderDescription> SafraReaders();
std::vector<ReaderDescription> CitibankReaders();
std::vector<ReaderDescription> VoiterPineCruzeiroReaders();
std::vector<ReaderDescription> UbsPactualReaders();
std::vector<ReaderDescription> FactoringNaReaders();

// A reader of one bank code for every lookup, settling by the bank's instruction table, with
// its messages' subjects ("Banco Safra", "o Safra"); the caller adds its table and rules.
ReaderDescription BankReader(const char* exportName, const char* body, int bank, const QString& fileNameSubject,
                             const QString& layoutSubject);

// A table with some fields changed: each change replaces the field of the same name and
// destination (or is added at the end when the table has none); names in `dropped` go.
FieldTable OverlayFields(FieldTable base, std::initializer_list<LineField> changes,
                         std::initializer_list<const char*> dropped = {});

// Hook for banks that credit the amount paid net of their charges: the charges are added back
// to VALOR_PAGO (to the cent) so the title is settled for what the payer paid. A line with
// nothing paid keeps VALOR_PAGO 0: its charges are the bank's fee, not a payment.
void AddChargesToAmountPaid(LineContext& ctx);

} // namespace praxo::readers
