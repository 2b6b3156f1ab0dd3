// What a payment return's occurrence codes say of a payment, by one rule for every return
// processor: the first code of the line decides and the others are shown. A code that pays
// makes the row "OK"; a code that accepts or schedules the payment (inclusion or change done)
// makes it "OK" as scheduled; any other code refuses and makes it "REJEITADO". A code means
// the same in every table that holds it; a bank's table adds only codes of its own.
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
};

// The codes of one line in their order (blank ones are no code): the first code decides.
ReturnVerdict JudgeReturnCodes(const ReturnCodeTable& table, const QStringList& codes);
ReturnCodeMeaning MeaningOf(const ReturnCodeTable& table, QStringView code);

// The FEBRABAN CNAB 240 occurrences, read by every CNAB 240 processor.
const ReturnCodeTable& FebrabanReturnCodes();
// Bradesco's PAGFOR return codes: FEBRABAN's and PAGFOR's own.
const ReturnCodeTable& PagforReturnCodes();
// Safra's return: "00" in its code columns when the line carries no refusal.
const ReturnCodeTable& SafraReturnCodes();
// Unibanco's return: its codes are only those of a refused payment.
const ReturnCodeTable& UnibancoReturnCodes();

} // namespace praxo::pagamento
