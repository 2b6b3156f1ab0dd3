// The newer list form: its own cached main query, the criteria-table filter whose rows the
// list keeps for the next filter, buttons enabled by the rights and by whether the list
// has a current row, and line-based title-click ordering.
#pragma once

#include "ListForm.h"
#include "Translations.h"

#include <memory>

namespace praxo {

class Dataset;
class Query;
class Session;
class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ListForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(Session& session, QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;  // hidden; a descendant may show and bind it
    TsiLang siLang_F_EntryGrid5;
    // The list's saved filter criteria (in memory), handed to and back from the filter.
    Dataset& Q_Criterio_Filtro2() { return *criterios_; }
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;  // the filter dialog while it runs

    void FormShow() override;
    void FormClose();
    void B_FiltroClick() override;
    void B_PrintClick() override;
    virtual void B_LocalizaClick();
    // Orders the grid's query by the clicked column's field.
    void CliqueTitulo(Query& query, const QString& fieldName);
    virtual void Ativa_Desativa_Botoes();

    void done(int result) override;

private:
    std::unique_ptr<TCachedQuery> mainTable_;
    std::unique_ptr<Dataset> criterios_;
    int listener_ = 0;
};

} // namespace praxo
