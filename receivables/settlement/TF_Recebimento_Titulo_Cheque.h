// "Detalhes Recebimento": settles the session's lines with pre-dated cheques. The user picks
// the receiving account, reviews the lines and enters the cheques; two or more titles are
// paid with exactly one cheque. OK requires the cheques to add up to the lines' net total to
// the cent and writes cheques, receipts and links together; Cancel writes nothing.
#pragma once

#include "ContextoLiquidacao.h"
#include "LiquidacaoDados.h"

#include "forms/base/BaseForms.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace praxo::liquidacao {

class PainelConta;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque(ContextoLiquidacao& contexto, QWidget* parent = nullptr);

    // Shows the dialog modally; true when the cheques were written.
    bool Executa();

    QString operacao_cheque = QStringLiteral("N");
    QLineEdit* Edit3;
    QToolButton* SB_Conta;  // the account search (F3 in Edit3)
    QLabel *L_Conta, *L_Banco, *L_Agencia, *L_TotalTitulos, *L_TotalCheques;
    QTableWidget *DBGrid1, *DBGrid2;
    QToolButton *B_ModificaTitulo, *B_ExcluiTitulo, *B_Adiciona, *B_ModificaCheque, *B_ExcluiCheque;
    TF_Recebimento_Titulo_Cheque_Detalhe* Detalhe;
    std::vector<Cheque> Cheques;

    void B_AdicionaClick();
    void B_ModificaChequeClick();
    void B_ExcluiChequeClick();
    void B_ModificaTituloClick();
    void B_ExcluiTituloClick();
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void carrega();
    void habilitaAdiciona();

    ContextoLiquidacao& contexto_;
    LiquidacaoDados dados_;
    std::vector<LinhaLiquidacao> linhas_;
    TF_Recebimento_Titulo_Banco_Detalhe* linhaEditor_;
    PainelConta* conta_;
    bool gravado_ = false;
};

} // namespace praxo::liquidacao
