// The cost-line dialog of the payable-title editor ("Distribuição Financeira"): the amount,
// cost object and budget item of one line of the editor's Q_Custo_Titulo_Pagar, saved
// through the record-editor protocol.
#pragma once

#include "forms/base/TF_DetailGrid2.h"

namespace praxo {

class TDBEdit;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Custo(TCachedQuery& linhas, QWidget* parent = nullptr);

    TDBEdit* DBEdit1;  // amount
    TDBEdit* DBEdit2;  // cost object
    TDBEdit* DBEdit3;  // budget item
    TDBEdit* DBMemo1;  // observation

    void B_GravaClick() override;
};

} // namespace praxo
