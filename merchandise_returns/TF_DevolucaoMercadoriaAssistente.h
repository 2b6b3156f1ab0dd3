// The merchandise-return wizard: twelve pages that carry a return recorded on the returns
// list through its reason, the update of the returned order, and the financial and sales
// steps of its kind (instruction, settlement, refund payable, new receivable title, a new
// order for re-invoicing with its shipped boxes). It also holds the order record that the
// order entry and the details view edit and read.
#pragma once

#include "OrderRecord.h"

#include "receivables/ReturnWizardLink.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace praxo {

class ReturnedOrderSummary;
class Session;
class TF_DevolucaoMercadoria;
class TNumEdit;

class TF_DevolucaoMercadoriaAssistente : public QDialog, public ReturnWizardLink {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(Session& session, QWidget* parent = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    double pedido = 0;
    double sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    OrderRecord Registro;
    QPedido& Q_Pedido;

    ReturnedOrderSummary* ResumoPedido;  // the returned order's items and total, above every page
    QStackedWidget* Notebook1;
    TNumEdit* CurrencyEdit1;
    TNumEdit* CurrencyEdit2;
    QLabel* Label16;
    QRadioButton* cxRadioGroup1Instrucao;
    QRadioButton* cxRadioGroup1TituloPagar;
    QToolButton* B_GerarPedido;
    QToolButton* B_Instrucao;
    QToolButton* B_BaixaTitulo;
    QToolButton* b_Pedido;
    QToolButton* b_ExpManual;
    QToolButton* Botao(const QString& name) const;  // any button by its object name

    // The returns list's kind, extent and weight-loss flag.
    int Tipo() const;
    bool Integral() const;

    void FormShow();
    void CurrencyEdit1Exit();
    void CurrencyEdit2Exit();
    void B_GerarPedidoClick();
    void SpeedButton2Click();
    void SpeedButton14Click();
    void Instrucao();
    void InstrucaoIntegral();
    void BaixaTitulo();
    void NovoPedido();
    void ExportacaoProdutos();
    void TituloReceber();
    void CancelaComPergunta();

    Session& DataSession() const { return session_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // no close box: only the pages' own buttons end the wizard

    // The screens of this subsystem the wizard opens (modal).
    virtual void abreMotivos();
    virtual void abreDigitacaoPedido();
    virtual void abreExportacao(bool todasAsCaixas);
    virtual void abreExportacaoManual();
    virtual QVariant pesquisa(const QString& sql, int resultado, int campo, int operador);

private:
    enum class Origem { Pagina0, Pagina9, Pagina11 };
    void build();
    QWidget* pagina(int index, const QStringList& textos);
    QToolButton* botao(QWidget* page, const QString& name, const QString& caption);
    void liga(const QString& name, std::function<void()> acao);
    void vai(int page) ;
    void habilita(const QString& name, bool on);
    void legenda(const QString& name, const QString& caption);
    bool concluir(const QString& name) const;
    void finaliza();
    void cancela();
    void tituloPagar(Origem origem);
    void voltaParaInstrucao();
    QVariant notaDaDevolucao();
    QVariant pedidoAgrupado();
    QVariant codigoInstrucao() const;
    void abreInstrucao(const QVariant& pedidoTitulos, const QStringList& desabilitados, const QVariant& codigo);

    Session& session_;
    TF_DevolucaoMercadoria& lista() const;
};

// The current wizard as the return screens know it (the title screens see its link).
TF_DevolucaoMercadoriaAssistente* AssistenteAtual();

} // namespace praxo
