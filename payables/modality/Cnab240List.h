// The Bradesco CNAB 240 kind list ("Forma de Lançamento"): its sorted entries as the list
// holds them (most end in a tab), the code each stores, and what choosing one clears.
#pragma once

#include "PageRules.h"

namespace praxo::modality {

// The entries with their trailing tab where the list has one.
QStringList BradescoCnab240Entries();

// The entry a stored DESCRICAO_MODALIDADE selects again (letter case aside); -1 for none.
int BradescoCnab240EntryOf(const QString& descricaoModalidade);

// The supplier's PIX key and kind, the defaults of a "45" row whose own are empty.
struct SupplierPix {
    QString tipoChave, chavePix;
};

// DBCBFormaLancamentoBradescoChange: entry `index` chosen; writes the description (tab
// included) and code, the new-row defaults and the entry's clearing, then the page rules.
void ChooseBradescoCnab240Entry(int index, const PageContext& context, const SupplierPix& supplier, Row& row,
                                FormState& state);

} // namespace praxo::modality
