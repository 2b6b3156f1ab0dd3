#include "ReturnCodes.h"

namespace praxo::pagamento {
namespace {

using M = ReturnCodeMeaning;

// "00" crédito ou débito efetivado; "BD" inclusão efetuada (the payment scheduled); "BE"
// alteração efetuada (the scheduled payment changed). Every other code, "AE" (tipo/número
// de inscrição inválido) among them, refuses.
constexpr ReturnCodeEntry kFebraban[] = {{"00", M::Paid}, {"BD", M::Scheduled}, {"BE", M::Scheduled}};
// "BW" and "HF" pay; "BD" and "HA" confirm the scheduling.
constexpr ReturnCodeEntry kPagfor[] = {{"BW", M::Paid}, {"HF", M::Paid}, {"BD", M::Scheduled}, {"HA", M::Scheduled}};
constexpr ReturnCodeEntry kSafra[] = {{"00", M::Paid}};

} // namespace

ReturnCodeMeaning MeaningOf(const ReturnCodeTable& table, QStringView code) {
    for (const ReturnCodeEntry& e : table.codes)
        if (code == QLatin1String(e.code))
            return e.meaning;
    return M::Refused;
}

ReturnVerdict JudgeReturnCodes(const ReturnCodeTable& table, const QStringList& codes) {
    bool any = false, paid = false, scheduled = false;
    for (const QString& c : codes) {
        const QString code = c.trimmed();
        if (code.isEmpty())
            continue;
        any = true;
        const M m = MeaningOf(table, code);
        paid = paid || m == M::Paid;
        scheduled = scheduled || m == M::Scheduled;
    }
    if (paid || (!any && table.noCodeIsPaid))
        return {true, false};
    if (scheduled)
        return {true, true};
    return {};
}

const ReturnCodeTable& FebrabanReturnCodes() {
    static const ReturnCodeTable t{"FEBRABAN CNAB 240", kFebraban, false};
    return t;
}

const ReturnCodeTable& PagforReturnCodes() {
    static const ReturnCodeTable t{"PAGFOR", kPagfor, false};
    return t;
}

const ReturnCodeTable& SafraReturnCodes() {
    static const ReturnCodeTable t{"Safra", kSafra, false};
    return t;
}

const ReturnCodeTable& UnibancoReturnCodes() {
    static const ReturnCodeTable t{"Unibanco", {}, true};
    return t;
}

} // namespace praxo::pagamento
