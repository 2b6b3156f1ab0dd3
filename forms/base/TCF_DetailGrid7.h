// The record-editing frame of the Tolvane_2 screens: new, save and close buttons and their
// menus only. Its descendants save their client datasets themselves (binding B_Grava) and
// prepare a new record in their show logic, which B_Novo runs again.
#pragma once

#include "BaseForms.h"
#include "EditorButtons.h"

#include <functional>

class QAction;
class QMenu;

namespace praxo {

class TCF_DetailGrid7 : public TCF_Global_Form7, public EditorButtons {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);

    QMenu* Child_PopupMenu;  // Adiciona1, Modifica1, Exclui1 for the child grids

    // The descendant's show logic; B_Novo runs it again for the next record.
    std::function<void()> OnShow;
    virtual void B_NovoClick();
    virtual void B_GravaClick() {}

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace praxo
