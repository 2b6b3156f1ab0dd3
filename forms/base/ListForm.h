// What both list bases share: the tool bar with new, change, delete, filter, print and
// close, the popup menu whose items click those buttons (only while enabled), the user's
// rights and the printed listing of the list's grid.
#pragma once

#include "BaseForms.h"

class QAction;

namespace praxo {

class TCachedQuery;
class TDBGrid;

class ListForm : public TF_Global_Form5 {
    Q_OBJECT
public:
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TCachedQuery* MainTable = nullptr;
    TDBGrid* Grid = nullptr;  // the grid the listing prints

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick() {}
    virtual void B_PrintClick();
    // Prepares the list the first time it is shown (rights, buttons, opening the query).
    virtual void FormShow() {}

protected:
    void showEvent(QShowEvent* event) override;
    bool shown_ = false;  // cleared when a closed list may be shown again
    struct ToolBarNames {
        QString afterActions;  // divider after new, change and delete
        QString beforeSair;    // divider before close
        QString sairHint;
    };
    ListForm(QWidget* parent, EnterRule rule, const ToolBarNames& names);
    // Reads the rights of the main query's session into NO_Insert, NO_Update, NO_Delete.
    void readRights();
    // The listing of Grid titled with the prefix and the form's caption, in the preview.
    void printListing(const QString& titlePrefix);
};

} // namespace praxo
