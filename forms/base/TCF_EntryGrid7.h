// Tolvane_2's list base: Tolvane's newer list (its own cached main query, the rights read
// at show, buttons kept in step with the rows) without the criteria filter, with a hidden
// "Ignorado" button for descendants and the filter menu entries hidden while the form
// carries no filter. The update right is applied: without it the change button is off.
#pragma once

#include "TF_EntryGrid5.h"

namespace praxo {

class TCF_EntryGrid7 : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_EntryGrid7(Session& session, QWidget* parent = nullptr);

    QToolButton* btnIgnorado;  // hidden; descendants show it
    QAction* Localizar;        // hidden: no screen of this library carries a filter
    QAction* LimparFiltro;

    // The list's data chain under the names Tolvane_2's screens use.
    TCachedQuery& Main_CDS() { return *MainTable; }

    void AtualizaBotoes() { Ativa_Desativa_Botoes(); }
    void Ativa_Desativa_Botoes() override;
    bool LocalizaFiltro() const { return false; }
};

} // namespace praxo
