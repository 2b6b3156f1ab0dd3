// The cost-line dialog of the payable-title editor ("Distribuição Financeira"): the amount,
// cost object, budget item (an account of the unified chart) and accounting history of one
// line of the editor's Q_Custo_Titulo_Pagar, each code with its search and exit, the account
// the line posts to, and what of the title is distributed; saved through the record-editor
// protocol.
#pragma once

#include "CostLineRules.h"

#include "forms/base/TF_DetailGrid2.h"

#include <functional>

class QLabel;

namespace praxo {

class Session;
class TDBEdit;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `titulo` reads a column of the title the lines belong to.
    TF_Titulo_Pagar_Detalhe_Custo(Session& session, TCachedQuery& linhas, std::function<QVariant(const QString&)> titulo,
                                  QWidget* parent = nullptr);

    TDBEdit* DBEdit1;  // amount
    TDBEdit* DBEdit2;  // cost object
    TDBEdit* DBEdit3;  // budget item
    TDBEdit* DBEdit4;  // accounting history code
    TDBEdit* DBMemo1;  // observation
    QToolButton* b_objeto;
    QToolButton* b_empenho;
    QToolButton* btn_historico;
    QLabel* Label3;            // "Empenho", or "Conta Contábil" in the unified chart
    QLabel* L_Conta_Contabil;  // the account the line posts to
    QLabel* lbDescricaoHistorico;
    QLabel* lbDistribuido;
    QLabel* lbADistribuir;
    QWidget* Panelhistorico;

    int plano_contas_unificado = 0;  // read at every show
    ContaEmpenho Q_ContaContabil;    // the account facts of the last verifica_conta_contabil

    // Refreshes the account facts of a budget item and what the cost-object field allows.
    void verifica_conta_contabil(const QString& empenho);
    void b_empenhoClick();
    void b_objetoClick();
    void btn_historicoClick();
    void DBEdit3Exit();  // budget item
    void DBEdit2Exit();  // cost object
    void DBEdit4Exit();  // history
    void MostraTotais();

    void B_GravaClick() override;

private:
    void formShow();
    void mostraConta();
    Params parametros() const;
    void recusa(const QString& mensagem, QWidget* foco);

    Session& session_;
    TCachedQuery& linhas_;
    std::function<QVariant(const QString&)> titulo_;
};

} // namespace praxo
