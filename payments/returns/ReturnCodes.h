// What a payment return's occurrence codes say of a payment, by one rule for every return
// processor: the first code of the line decides and the others are shown. A code that pays
// makes the row "OK"; a code that accepts or schedules the payment (inclusion or change done)
// makes it "OK" as scheduled; any other code refuses and makes it "REJEITADO". The codes are
// the bank's: a bank's table holds the codes its manual gives and their meaning there, so
// one code can mean two things at two banks (FEBRABAN's "AE" refuses the payee's
// registration, Itaú's moves the payment to another date). What a code reads as, shown
// beside it, is the bank's description in praxo_fin.ocorrencia_retorno, not kept here.
#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>

namespace praxo::pagamento {

enum class ReturnCodeMeaning : std::uint8_t { Paid, Scheduled, Refused };

struct ReturnCodeEntry {
    const char* code;
    ReturnCodeMeaning meaning;
};

struct ReturnCodeTable {
    const char* name;
    std::span<const ReturnCodeEntry> codes;  // codes absent from the table refuse
    bool noCodeIsPaid;                       // a line without any code was paid
};

struct ReturnVerdict {
    bool ok = false;
    bool scheduled = false;  // accepted for a later date, not yet paid
    QString code;            // the code that decided; empty when the line had none
};

// The codes of one line in their order (blank ones are no code): the first code decides.
ReturnVerdict JudgeReturnCodes(const ReturnCodeTable& table, const QStringList& codes);
ReturnCodeMeaning MeaningOf(const ReturnCodeTable& table, QStringView code);

// The FEBRABAN CNAB 240 occurrences, read by the CNAB 240 processors of the banks that
// keep to them.
const ReturnCodeTable& FebrabanReturnCodes();
// Itaú's own occurrences (bank 341).
const ReturnCodeTable& ItauReturnCodes();
// Bradesco's PAGFOR return codes: FEBRABAN's and PAGFOR's own.
const ReturnCodeTable& PagforReturnCodes();
// Safra's return: "00" in its code columns when the line carries no refusal.
const ReturnCodeTable& SafraReturnCodes();
// Unibanco's return: its codes are only those of a refused payment.
const ReturnCodeTable& UnibancoReturnCodes();

} // namespace praxo::pagamento
