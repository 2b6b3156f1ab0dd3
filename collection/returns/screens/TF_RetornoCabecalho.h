// The header of a return as the return list's record controller edits it when no return
// form screen is installed: the bank, company and date the list gave the new return, and
// its file name. Saving (B_Grava) and save-and-new (B_Novo) are the controller's.
#pragma once

#include "forms/base/TCF_DetailGrid7.h"

class QLabel;

namespace praxo {

class TCachedQuery;
class TDBEdit;

class TF_RetornoCabecalho : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_RetornoCabecalho(TCachedQuery& retorno, QWidget* parent = nullptr);
    ~TF_RetornoCabecalho() override;
    QLabel* lblRetorno;
    TDBEdit* edtNomeArquivo;

private:
    void mostra();
    TCachedQuery& retorno_;
    int listener_ = 0;
};

} // namespace praxo
