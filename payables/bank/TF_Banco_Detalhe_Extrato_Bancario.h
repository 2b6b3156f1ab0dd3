// "Banco Extrato Bancário": one row of a bank's statement mapping, the text a statement
// prints and the credit and debit bank histories it stands for.
#pragma once

#include "forms/base/TF_DetailGrid2.h"

class QCheckBox;
class QComboBox;

namespace praxo {

class Session;
class TDBEdit;

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Banco_Detalhe_Extrato_Bancario(Session& session, TCachedQuery& mapeamento, QWidget* parent = nullptr);

    TDBEdit* DBEdit_Descricao;       // "Descrição" (upper case)
    TDBEdit* DBEdit_HistCredito;     // "Histórico Bancário Crédito"
    QToolButton* b_HistCredito;
    TDBEdit* DBEdit_DescCredito;
    TDBEdit* DBEdit_HistDebito;      // "Histórico Bancário Débito"
    QToolButton* b_HistDebito;
    TDBEdit* DBEdit_DescDebito;
    QCheckBox* Chk_AtualizaExtrato;  // "Atualiza Extrato"
    QComboBox* Cb_FormaBusca;        // "Forma Busca": "Texto Exato" 0, "Texto Iniciado Por" 1

    // The exit checks of the two history edits: false when the code was refused.
    bool HistoricoExit(bool credito);
    void BuscaHistorico(bool credito);

private:
    void carregaOpcoes();
    Session& session_;
    TCachedQuery& mapeamento_;
};

} // namespace praxo
