// The fixed "Forma de Lançamento" lists of Banco do Brasil, Banco Real, Unibanco, Citibank,
// Itaú and Santander: their entries, the code each stores and what choosing one writes or
// clears, as one table per list run by one engine; the page selection runs last.
#pragma once

#include "PageRules.h"

#include <functional>
#include <optional>

namespace praxo::modality {

// The list control of a paying bank ("dbFormaLancamento" ...); empty for another bank.
QString KindListControl(int codigoBancoModalidade);

// The list's entries in screen order; empty for a bank without such a list.
QStringList KindListEntries(int codigoBancoModalidade);

// The entry a stored DESCRICAO_MODALIDADE shows again; -1 for none.
int KindListEntryOf(int codigoBancoModalidade, const QString& descricaoModalidade);

// A message box a choice shows (it never stops the choice).
struct KindMessage {
    bool warning = false;  // warning box; otherwise information box
    QString caption;
    QString text;
};

// What a choice reads beyond the row and the page context.
struct KindListInput {
    QString chavePixFornecedor, tipoChaveFornecedor;  // the supplier's PIX key and kind
    QString observacaoPagfor;                         // the title's electronic-payment observation
    bool editing = false;                             // the row is being inserted or edited
    // Santander: the payee bank to pay to, read back from the stored instruction, else the
    // supplier; the bank's code and name, or nothing when no row is found.
    std::function<std::optional<std::pair<QVariant, QString>>()> storedPayeeBank;
};

struct KindListOutcome {
    bool applied = false;          // the bank's own rules ran (Banco do Brasil: only for bank 1)
    QList<KindMessage> messages;   // in the order they are shown
};

// The change handler of the bank's list: entry `index` chosen. Writes the description and
// code, the defaults and clearing of the entry, then runs the page and field selection.
KindListOutcome ChooseKindEntry(int codigoBancoModalidade, int index, const PageContext& context,
                                const KindListInput& input, Row& row, FormState& state);

} // namespace praxo::modality
