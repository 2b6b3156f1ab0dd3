// "Detalhes Ocorrências": records one occurrence on the payable title the editor shows. It
// edits the editor's occurrence dataset (not owned); the kind decides whether a complement
// is typed, and in which form (a date keeps its eight digits).
#pragma once

#include "forms/base/TF_DetailGrid2.h"

class QLabel;
class QLineEdit;

namespace praxo {

class TDBEdit;
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe& editor, TCachedQuery& ocorrencias);

    TDBEdit* VeveveDBDateTimeEdit1;  // DATA
    TDBEdit* DBEdit1;                // ID_OCORRENCIA_PAGAR
    QToolButton* b_ocorrencia;
    QLabel* DBText3;                 // the kind's description
    QLineEdit* VeveveMaskEdit1;      // the complement, not bound: its text is copied on change
    TDBEdit* DBMemo1;                // OBSERVACAO, up to 1024 characters
    QString TipoComplemento;         // of the kind last left: "D" keeps the digits of a date

    void FormShowOcorrencia();
    void b_ocorrenciaClick();
    void DBEdit1Exit();
    void VeveveMaskEdit1Change();
    void B_NovoClick() override;
    void B_GravaClick() override;  // refund mode: post and apply, no transaction of its own

private:
    TF_Titulo_Pagar_Detalhe& editor_;
    TCachedQuery& table_;
    bool loading_ = false;
};

} // namespace praxo
