// "Recebimento Título": settles the session's lines by one bank movement. The user checks the
// receiving account, history, species, document and date, may change or drop lines, and OK
// writes the movement for the lines' net total and one receipt per line in one transaction;
// a failure writes nothing, keeps the lines and the dialog open.
#pragma once

#include "ContextoLiquidacao.h"
#include "LiquidacaoDados.h"

#include "forms/base/BaseForms.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace praxo::liquidacao {

class PainelConta;
class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco(ContextoLiquidacao& contexto, QWidget* parent = nullptr);

    // Fills the dialog as the settlement screen opens it and shows it modally; answers the
    // movement written, 0 when cancelled.
    qint64 Executa();

    QLineEdit *Edit3, *Edit5, *Edit6, *Edit7;
    QLabel *L_Conta, *L_Banco, *L_Agencia, *L_Historico, *L_Total, *L_Indice;
    QDateEdit* DateEdit1;
    QTableWidget* DBGrid1;
    QToolButton *B_Modifica, *B_Exclui;
    // Searches beside the account, history and species fields (F3 in the field).
    QToolButton *SB_Conta, *SB_Historico, *SB_Especie;
    QString operacao = QStringLiteral("N");

    void B_OKClick() override;
    void B_CancelaClick() override;
    void B_ModificaClick();
    void B_ExcluiClick();
    void Edit5Exit(bool usuario);
    // A document number the account already has for the species is refused.
    bool Edit7Exit();
    void SB_HistoricoClick();
    void SB_EspecieClick();

private:
    void carregaLinhas();

    ContextoLiquidacao& contexto_;
    LiquidacaoDados dados_;
    std::vector<LinhaLiquidacao> linhas_;
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe_;
    PainelConta* conta_;
    qint64 seqMovimento_ = 0;
    bool numeracao_ = false;
    qint64 gravado_ = 0;
};

} // namespace praxo::liquidacao
