#include "ReturnCodes.h"

#include <algorithm>
#include <array>

namespace praxo::pagamento {
namespace {

using M = ReturnCodeMeaning;

// The codes FEBRABAN's table shares with the banks that keep to it: "00" crédito ou débito
// efetivado and "03" débito autorizado pela agência – efetuado pay; "BD" inclusão efetuada
// (the payment scheduled) and "BE" alteração efetuada (the scheduled payment changed)
// accept. Every other code, "AE" (tipo/número de inscrição inválido) and "01" (insuficiência
// de fundos) among them, refuses.
constexpr std::array kComuns{
    ReturnCodeEntry{"00", M::Paid},
    ReturnCodeEntry{"03", M::Paid},
    ReturnCodeEntry{"BD", M::Scheduled},
    ReturnCodeEntry{"BE", M::Scheduled},
};
// PAGFOR's own: "BW" and "HF" pay; "HA" confirms the scheduling. These stay out of the
// FEBRABAN table, where "HA" and "HF" are refusals of the batch and of the company's account.
constexpr std::array kPagforProprios{
    ReturnCodeEntry{"BW", M::Paid},
    ReturnCodeEntry{"HF", M::Paid},
    ReturnCodeEntry{"HA", M::Scheduled},
};

// Itaú's occurrences. A payment the bank made in another way than asked is paid: "CP" (the
// payment order was drawn by the payee) and "FC"/"FD" (paid through one of its financing
// products). One the bank holds for a later day is scheduled: "BD", "BE" (scheduled as a
// payment order), "AE" (its date moved, usually off a day without banking) and "EM" (a
// payment order issued, waiting to be drawn). Read as a refusal, any of these would invite
// paying the supplier a second time. The refusals are listed too, so that the table holds
// every code the bank's returns are described by (praxo_fin.ocorrencia_retorno).
constexpr std::array kItau{
    ReturnCodeEntry{"00", M::Paid},
    ReturnCodeEntry{"03", M::Paid},
    ReturnCodeEntry{"CP", M::Paid},
    ReturnCodeEntry{"FC", M::Paid},
    ReturnCodeEntry{"FD", M::Paid},
    ReturnCodeEntry{"BD", M::Scheduled},
    ReturnCodeEntry{"BE", M::Scheduled},
    ReturnCodeEntry{"AE", M::Scheduled},
    ReturnCodeEntry{"EM", M::Scheduled},
    ReturnCodeEntry{"AG", M::Refused},
    ReturnCodeEntry{"AH", M::Refused},
    ReturnCodeEntry{"AJ", M::Refused},
    ReturnCodeEntry{"AL", M::Refused},
    ReturnCodeEntry{"AM", M::Refused},
    ReturnCodeEntry{"AN", M::Refused},
    ReturnCodeEntry{"AO", M::Refused},
    ReturnCodeEntry{"AP", M::Refused},
    ReturnCodeEntry{"AR", M::Refused},
    ReturnCodeEntry{"CE", M::Refused},
    ReturnCodeEntry{"DV", M::Refused},
    ReturnCodeEntry{"EX", M::Refused},
    ReturnCodeEntry{"HA", M::Refused},
    ReturnCodeEntry{"RJ", M::Refused},
    ReturnCodeEntry{"SS", M::Refused},
    ReturnCodeEntry{"TA", M::Refused},
};

template <std::size_t A, std::size_t B>
constexpr std::array<ReturnCodeEntry, A + B> junta(const std::array<ReturnCodeEntry, A>& a,
                                                   const std::array<ReturnCodeEntry, B>& b) {
    std::array<ReturnCodeEntry, A + B> r{};
    std::copy(a.begin(), a.end(), r.begin());
    std::copy(b.begin(), b.end(), r.begin() + A);
    return r;
}

constexpr auto kPagfor = junta(kComuns, kPagforProprios);

} // namespace

ReturnCodeMeaning MeaningOf(const ReturnCodeTable& table, QStringView code) {
    for (const ReturnCodeEntry& e : table.codes)
        if (code == QLatin1String(e.code))
            return e.meaning;
    return M::Refused;
}

ReturnVerdict JudgeReturnCodes(const ReturnCodeTable& table, const QStringList& codes) {
    for (const QString& c : codes) {
        const QString code = c.trimmed();
        if (code.isEmpty())
            continue;
        // The first code decides; those after it are shown, never read as a payment.
        switch (MeaningOf(table, code)) {
        case M::Paid: return {true, false, code};
        case M::Scheduled: return {true, true, code};
        case M::Refused: return {false, false, code};
        }
    }
    if (table.noCodeIsPaid)
        return {true, false, {}};
    return {};
}

const ReturnCodeTable& FebrabanReturnCodes() {
    static const ReturnCodeTable t{"FEBRABAN CNAB 240", kComuns, false};
    return t;
}

const ReturnCodeTable& ItauReturnCodes() {
    static const ReturnCodeTable t{"Itaú", kItau, false};
    return t;
}

const ReturnCodeTable& PagforReturnCodes() {
    static const ReturnCodeTable t{"PAGFOR", kPagfor, false};
    return t;
}

const ReturnCodeTable& SafraReturnCodes() {
    static const ReturnCodeTable t{"Safra", kComuns, false};
    return t;
}

const ReturnCodeTable& UnibancoReturnCodes() {
    static const ReturnCodeTable t{"Unibanco", {}, true};
    return t;
}

} // namespace praxo::pagamento
