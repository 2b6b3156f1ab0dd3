// What a payment return's occurrence codes say of a payment, by one rule for every return
// processor: a code that pays makes the row "OK"; failing that, a code that accepts or
// schedules the payment (inclusion or change done) makes it "OK" as scheduled; otherwise
// it is "REJEITADO". A code that refuses never makes a row "OK", and a code that accepts
// never makes it "REJEITADO". Each processor reads its codes through its bank family's table.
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

// The codes of one line (blank ones are no code).
ReturnVerdict JudgeReturnCodes(const ReturnCodeTable& table, const QStringList& codes);
ReturnCodeMeaning MeaningOf(const ReturnCodeTable& table, QStringView code);

// The FEBRABAN CNAB 240 occurrences, read by every CNAB 240 processor.
const ReturnCodeTable& FebrabanReturnCodes();
// Bradesco's PAGFOR return codes.
const ReturnCodeTable& PagforReturnCodes();
// Safra's return: "00" in its code columns when the line carries no refusal.
const ReturnCodeTable& SafraReturnCodes();
// Unibanco's return: its codes are only those of a refused payment.
const ReturnCodeTable& UnibancoReturnCodes();

} // namespace praxo::pagamento
