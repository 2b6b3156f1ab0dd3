// The currency register: a list and its editor over praxo.moeda, the smallest screen built
// the way every list screen is: the list owns the cached query, the editor works on it.
#pragma once

#include "forms/base/TF_DetailGrid2.h"
#include "forms/base/TF_EntryGrid2.h"

#include <memory>

namespace praxo {

class Session;
class TCachedQuery;
class TDBEdit;
class TNumEdit;
class TF_PesquisaGlobal5;

class TF_Moeda_Detalhe : public TF_DetailGrid2 {
public:
    TF_Moeda_Detalhe(TCachedQuery& table, QWidget* parent = nullptr);
    ~TF_Moeda_Detalhe() override;
    TDBEdit* DBEdit_Codigo;
    TDBEdit* DBEdit_Nome;
    TDBEdit* DBEdit_Simbolo;
    TNumEdit* NumEdit_Cotacao;
    TDBEdit* DBEdit_Data;

private:
    void loadCotacao();
    int listener_ = 0;
    TCachedQuery& table_;
};

class TF_Moeda : public TF_EntryGrid2 {
public:
    TF_Moeda(Session& session, QWidget* parent = nullptr);
    ~TF_Moeda() override;

    QToolButton* B_Localiza;
    TF_Moeda_Detalhe* F_Moeda_Detalhe;
    TF_PesquisaGlobal5* F_PesquisaGlobal5;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick();

private:
    std::unique_ptr<TCachedQuery> query_;
};

} // namespace praxo
