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
    ReturnCodeEntry{"00", M::Paid, "Crédito ou débito efetivado"},
    ReturnCodeEntry{"03", M::Paid, "Débito autorizado pela agência - efetuado"},
    ReturnCodeEntry{"BD", M::Scheduled, "Inclusão efetuada com sucesso: pagamento agendado"},
    ReturnCodeEntry{"BE", M::Scheduled, "Alteração efetuada com sucesso"},
};
// PAGFOR's own: "BW" and "HF" pay; "HA" confirms the scheduling. These stay out of the
// FEBRABAN table, where "HA" and "HF" are refusals of the batch and of the company's account.
constexpr std::array kPagforProprios{
    ReturnCodeEntry{"BW", M::Paid, "Pagamento efetuado"},
    ReturnCodeEntry{"HF", M::Paid, "Pagamento efetuado e debitado"},
    ReturnCodeEntry{"HA", M::Scheduled, "Agendamento confirmado com débito futuro"},
};

// Itaú's occurrences. A payment the bank made in another way than asked is paid: "CP" (the
// payment order was drawn by the payee) and "FC"/"FD" (paid through one of its financing
// products). One the bank holds for a later day is scheduled: "BD", "BE" (scheduled as a
// payment order), "AE" (its date moved, usually off a day without banking) and "EM" (a
// payment order issued, waiting to be drawn). Read as a refusal, any of these would invite
// paying the supplier a second time. The refusals are listed for their texts.
constexpr std::array kItau{
    ReturnCodeEntry{"00", M::Paid, "Pagamento efetuado"},
    ReturnCodeEntry{"03", M::Paid, "Débito autorizado pela agência - efetuado"},
    ReturnCodeEntry{"CP", M::Paid, "Ordem de pagamento cumprida: pagamento efetuado"},
    ReturnCodeEntry{"FC", M::Paid, "Pagamento efetuado por meio de financiamento (Compror)"},
    ReturnCodeEntry{"FD", M::Paid, "Pagamento efetuado por meio de financiamento (Descompror)"},
    ReturnCodeEntry{"BD", M::Scheduled, "Inclusão efetuada com sucesso: pagamento agendado"},
    ReturnCodeEntry{"BE", M::Scheduled, "Pagamento agendado com a forma alterada para ordem de pagamento"},
    ReturnCodeEntry{"AE", M::Scheduled, "Data de pagamento alterada: pagamento agendado para a nova data"},
    ReturnCodeEntry{"EM", M::Scheduled, "Ordem de pagamento emitida: aguarda o saque do favorecido"},
    ReturnCodeEntry{"AG", M::Refused, "Número do lote inválido"},
    ReturnCodeEntry{"AH", M::Refused, "Número sequencial do registro no lote inválido"},
    ReturnCodeEntry{"AJ", M::Refused, "Tipo de movimento inválido"},
    ReturnCodeEntry{"AL", M::Refused, "Código do banco favorecido inválido"},
    ReturnCodeEntry{"AM", M::Refused, "Agência do favorecido inválida"},
    ReturnCodeEntry{"AN", M::Refused, "Conta corrente do favorecido inválida"},
    ReturnCodeEntry{"AO", M::Refused, "Nome do favorecido inválido"},
    ReturnCodeEntry{"AP", M::Refused, "Data de pagamento inválida"},
    ReturnCodeEntry{"AR", M::Refused, "Valor do lançamento inválido"},
    ReturnCodeEntry{"CE", M::Refused, "Pagamento cancelado"},
    ReturnCodeEntry{"DV", M::Refused, "DOC/TED devolvido pelo banco favorecido"},
    ReturnCodeEntry{"EX", M::Refused, "Ordem de pagamento devolvida: não sacada pelo favorecido"},
    ReturnCodeEntry{"HA", M::Refused, "Lote não aceito"},
    ReturnCodeEntry{"RJ", M::Refused, "Registro rejeitado: conta em abertura ou bloqueada"},
    ReturnCodeEntry{"SS", M::Refused, "Pagamento cancelado: saldo insuficiente ou limite diário excedido"},
    ReturnCodeEntry{"TA", M::Refused, "Lote não aceito: totais do lote com diferença"},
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
