// "Liquidação de Títulos": settles open receivable titles. The user picks the local company,
// a base date and titles (by key, number, bank number, client, period or agent), chooses a
// settlement kind and presses "&Baixar": one settlement line per title goes to the session's
// work lines and the kind's road completes it ("A Vista", payroll discount and cancellation
// through the line editor; bank movement, cheques or conversion through their dialogs). The
// second tab, "Títulos Liquidados", lists, cancels and reprints the settlements of a period.
#pragma once

#include <utility>

#include "ContextoLiquidacao.h"

#include "database/Query.h"
#include "forms/base/BaseForms.h"

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace praxo {
class Session;
class TDBGrid;
}

namespace praxo::liquidacao {

class TF_Recebimento_Titulo_Liquidados;

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(Session& session, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo() override;

    // Criteria, in the order of ComboBox1.
    enum Criterio { Chave, NumeroTitulo, Cliente, Periodo, CodigoBarras, Representante };

    Query Q_Titulo_Aberto;
    Query Q_Local;
    Query Q_Empresa;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QWidget* Panel_Criterio;  // the criterion and its fields; its popup runs the query (F9)
    QComboBox *ComboBox_Local, *ComboBox_Empresa, *ComboBox1;
    QDateEdit *DataBase, *DateEdit_Inicial, *DateEdit_Final;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QSpinBox* Edit_Mes;
    QLabel *L_Nome, *L_TipoBaixa, *L_Mes;
    // What the last "Baixar" booked: each title with its receipt.
    QLabel* L_Baixa;
    QToolButton *b_executa, *b_baixar, *b_detalhes, *SB_TipoBaixa, *b_cliente;
    TDBGrid* DBGrid1;
    QAction* ExecutaConsulta1;
    TF_Recebimento_Titulo_Liquidados* Liquidados;

    bool devolucao = false;
    // With `devolucao`: the whole sale came back, so a title settled alone carries no value.
    bool devolucao_integral = false;
    int permite_cancelar = 0;
    QString v_tipo_baixa;

    void FormShow();
    void ComboBox1Change();
    // Picks the title typed in the key or number field (criteria "Chave", "Número Título",
    // "Código Barras"), on leaving the field or by "Insere Títulos" (Insert): the list grows
    // by it and the field is emptied for the next one. False when the field is empty; a
    // title not found is refused with the criterion's message and the focus stays.
    bool InsereTitulo();
    void b_executaClick();
    void Reativa_Sql();
    // The client's (or representative's) name beside the code, and its search (button and F3).
    void Edit2Exit();
    void PesquisaCodigo();
    // The kinds' search (button and F3 in the kind field): a chosen code goes to the field
    // and through its exit.
    void PesquisaTipoBaixa();
    // The kind field's exit: false when no usable kind is typed; a kind of a type the screen
    // does not settle is refused.
    bool Edit3Exit();
    void b_baixarClick();
    // The current open title, read only, in the receivable-title editor.
    void b_detalhesClick();
    // Why the receivables list cannot open the title, as the clerk reads it.
    QString motivoSemDetalhes(const QVariant& chave);

    int EmpresaLocal() const;
    int EmpresaSelecionada() const;
    ContextoLiquidacao& Contexto() { return contexto_; }
    // Keys of the marked rows, in the list's order; the current row when none is marked.
    std::vector<qint64> ChavesMarcadas() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QMenu* menuDe(QWidget* dono, const QString& nome);
    void montaMenus();
    void abrePendentes(const QString& condicao, const Params& extra);
    void baixaUnica(qint64 titulo);
    void baixaMultipla();

    // The receipts booked for these titles after the receipt keys `depois` (of the titles, of
    // the invoices), one line each.
    QString recebimentosDesde(std::pair<qint64, qint64> depois, const std::vector<qint64>& titulos);

    Session& session_;
    ContextoLiquidacao contexto_;
    // The text a search refused, under its criterion: leaving the field with it again says
    // nothing more (the clerk moves on to change the criterion or to leave).
    QString recusado_;
    QString clausulaInTitulo_;
    QString condicaoAtual_;
    Params extraAtual_;
    bool mostrado_ = false;
};

} // namespace praxo::liquidacao
