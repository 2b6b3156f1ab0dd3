// The return-order entry: the header of the order record held by the current wizard, with
// its lookups and exits, and the order's items, filled from the returned goods, replaced
// by their components and priced against the order's price table. Closing deletes an
// order left without items and, after "&Grava", creates the loading list of the orders
// saved in key list 0.
#pragma once

#include "ItemQuery.h"
#include "OrderRecord.h"

#include "forms/base/TF_DetailGrid2.h"
#include "database/Query.h"
#include "platform/Dialogs.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QTabWidget;

namespace praxo {

class Session;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TF_DevolucaoMercadoriaAssistente;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // The order record is the current wizard's; a wizard must exist.
    explicit TF_DevolucaoDigitacaoPedido(Session& session, QWidget* parent = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    int especie_pagamento_cliente = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // History mode: the receivable title of the current row of the screen that opened the
    // entry; "&Devolução" shows its return details.
    QVariant TituloHistorico;

    QPedido& Q_Pedido;
    QItemPedido Q_Item_Pedido;
    Query Q_Credito_Cliente;
    Query Q_Peso;
    Query Q_Cliente;
    int visualizarPedidos = 0;  // Q_VerificaPermissao's VISUALIZAR_PEDIDOS

    TDBEdit* DBEdit2;          // company
    TDBEdit* DBEdit7;          // sales region
    TDBEdit* dbEquipeVenda;    // sales team
    TDBEdit* DBEdit1;          // representative entity
    TDBEdit* DBEdit4;          // client entity
    TDBEdit* DBEdit9;          // commercial section
    TDBEdit* DBEdit3;          // category
    TDBEdit* DBEdit5;          // price table number
    TDBEdit* DBEdit6;          // payment condition
    TDBEdit* DBEdit11;         // collection species
    QToolButton* SpeedButton1;         // company search
    QToolButton* SpeedButton2;         // sales region search
    QToolButton* b_EquipeVenda;
    QToolButton* b_representante;
    QToolButton* b_Cliente;
    QToolButton* b_secao;
    QToolButton* B_Categoria;
    QToolButton* B_TabelaPreco;
    QToolButton* B_CondicaoPagamento;
    QToolButton* B_EspeciePagamento;
    QWidget* Panel_RegiaoVenda;
    QWidget* Panel_EquipeVenda;
    QWidget* Panel_Secao;
    QLabel* lblPedido;                 // "Pedido" and the order number, in large type
    QCheckBox* cbDataEntrega;
    TDBEdit* dtDataEntrega;
    QGroupBox* gbSituacaoCliente;
    QLabel* lblValorTotalPedido;
    QLabel* lblPesoTotalPedido;
    QWidget* TabDescontos;
    TDBEdit* edDescontoPromocional;
    TDBEdit* edDescontoEspecial;
    TDBEdit* edDescontoDuplicata;
    TDBMemo* memoObsFaturamento;
    TDBMemo* memoObsExpedicao;
    QToolButton* b_adiciona;
    QToolButton* b_Composicao;
    QToolButton* SpeedButton4;  // deletes the current item
    QToolButton* b_devolucao;
    TDBGrid* DBGrid1;
    QTabWidget* PageControl1;
    QWidget* Memo1;

    bool ValidaTabelaPreco();
    void Visualiza_Descontos();

    // Field exits (run on leaving the edit).
    void EmpresaExit();
    void RegiaoExit();
    void EquipeVendaExit();
    void SecaoExit();
    void RepresentanteExit();
    void ClienteExit();
    void CategoriaExit();
    void TabelaPrecoExit();
    void CondicaoExit();
    void EspecieExit();

    void b_adicionaClick();
    void b_ComposicaoClick();
    void SpeedButton4Click();
    // The check before an item is written (the item list's before-post step).
    void VerificaItem();

    void B_NovoClick() override;
    void B_GravaClick() override;
    void b_devolucaoClick();
    void cbDataEntregaClick();
    bool FormCloseQuery() override;
    // Enter in the species edit adds the returned items; elsewhere the base rule.
    void FormKeyPress(QWidget* focused, bool& swallowed) override;
    // Consultation: every control disabled but "&Sair" (the details view's order).
    void Consulta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildHeader(QWidget* parent);
    void buildPages();
    void ligaPesquisas();
    void pesquisa(TDBEdit* edit, const QString& coluna, const QString& sql, const Params& params, int resultado,
                  int campo, int operador, void (TF_DevolucaoDigitacaoPedido::*saida)());
    void mostra();
    void mostraRepresentanteDigitando();
    void abreCliente();
    void abreCredito();
    void abrePeso();
    void mostraTotais();
    void trancaEdit(TDBEdit* edit, QToolButton* botao, bool tranca);
    // The grid's columns, its unit keys (G/K/P and N/U) and its title-click sorting.
    void ligaGrade();
    bool teclaUnidade(QKeyEvent* tecla);
    void ordenaItens(const QString& campo);
    void reabreItens();
    void depoisDeGravarItem();
    void gravaCabecalho();
    bool fechamento();
    QString observacaoRomaneio() const;
    QVariant cab(const QString& campo) const;
    void defineCab(const QString& campo, const QVariant& valor);
    bool cabecalhoAlterado() const;
    void recusa(MessageKind tipo, const QString& mensagem, QWidget* foco = nullptr);

    Session& session_;
    TF_DevolucaoMercadoriaAssistente& assistente_;
    OrderEntryState estado_;
    bool consulta_ = false;
    bool gravandoItem_ = false;
    bool colunasFaturamento_ = false;
    bool vRepresentanteDigitando = false;
    QString vTipoRepresentante;
};

// The order entry open for the current return (shared, never owned here).
TF_DevolucaoDigitacaoPedido*& F_DevolucaoDigitacaoPedido();

} // namespace praxo
