// The customer cheque screen ("Impressão dos Cheques"): choose bank, agency and account,
// keep the list of cheques to print, print their faces (numbering them), backs and copies,
// the issued-cheque listing and the receipts.
#pragma once

#include "ChequeLayout.h"
#include "ChequeWorkList.h"

#include "forms/base/BaseForms.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace praxo {

class PagedReport;
class Query;
class Session;
class TDBGrid;
class TextPrinter;

class TF_Impressao_Cheque_Modifica_Fresquin;

class TF_Impressao_Cheque_Fresquin : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Fresquin(Session& session, QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Fresquin() override;

    QSpinBox* LumbraSpinEdit1;  // "Banco"
    QToolButton* b_conta;
    QLineEdit* Edit2;
    QLineEdit* Edit1;  // "Agência"
    QToolButton* SpeedButton3;
    QLineEdit* Edit3;
    QSpinBox* LumbraSpinEdit2;  // "Conta"
    QToolButton* SpeedButton4;
    QLineEdit* Edit4;
    QSpinBox* LumbraSpinEdit3;  // "Inicial"
    QSpinBox* LumbraSpinEdit4;  // "Final"
    QToolButton* b_executa;
    QToolButton* b_adiciona;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    QLabel* L_ValorTotal;  // "Valor Total"
    QToolButton* B_Print;
    QToolButton* b_verso;
    QToolButton* SpeedButton1;
    QToolButton* b_relacao;
    QToolButton* SpeedButton2;
    QToolButton* B_selecionar;
    TDBGrid* DBGrid1;

    // Handlers; an exit handler answers false when it refused the field (focus put back).
    bool LumbraSpinEdit1Exit();
    bool Edit1Exit();
    bool LumbraSpinEdit2Exit();
    void b_contaClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void DBGrid1DblClick();
    void b_excluiClick();
    void B_selecionarClick();
    void B_PrintClick();
    void b_versoClick();
    void SpeedButton1Click();
    void b_relacaoClick();
    void SpeedButton2Click();

    // The faces of the rows, numbered from "Inicial"; false when nothing was printed.
    bool Imprime_Cheque(const std::vector<cheque::ChequeRow>& rows);
    bool Impressao_Verso();
    // The copies from the given first copy number into "Cheque.txt" (the text printer).
    bool ImprimeCopias(int primeiraCopia);

    // State the dialogs and printouts share.
    qint64 seq_conta = 0;
    qint64 seq_agencia = 0;
    QString clausula_in_movimento;
    cheque::ChequeWorkList& Lista() { return *lista_; }
    Session& DataSession() const { return session_; }
    // The rows a run takes: "Final" - "Inicial" + 1 of the print list.
    std::vector<cheque::ChequeRow> LinhasDaFaixa() const;
    // Movement keys of the rows selected in the grid, in document order.
    std::vector<qint64> MovimentosSelecionados() const;

    // How reports reach the user: the preview window by default, the host and the tests
    // put their own.
    std::function<void(const PagedReport&)> MostraRelatorio;
    std::function<void(const PagedReport&)> ImprimeRelatorio;
    // The text printer of the cheques, backs and copies.
    TextPrinter& Impressora() { return *impressora_; }

private:
    void build();
    void abreLista();
    void ajustaBotoes();
    void atualizaTotal();
    bool recusaCampo(QWidget* campo, const QString& mensagem);

    Session& session_;
    std::unique_ptr<cheque::ChequeWorkList> lista_;
    std::unique_ptr<Query> TB_Work_Cheque;
    std::unique_ptr<TextPrinter> impressora_;
    TF_Impressao_Cheque_Modifica_Fresquin* modifica_ = nullptr;
    // The rows of the print run under way: its listing takes the same ones.
    const std::vector<cheque::ChequeRow>* faixaEmImpressao_ = nullptr;
};

} // namespace praxo
