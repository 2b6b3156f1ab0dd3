// Transfer of shipped boxes between two orders: each box of the origin list moves to an
// item of the destination order that holds its product (or a composition of it), both
// orders' items are recomputed, and every move is recorded in a control row so that a
// box that comes back leaves none. The whole transfer is one transaction (a savepoint in
// the caller's). Orders that live in the master database are reached through the link
// MASTER (see MasterLink.h); where none is configured they are not found, and a move to
// or from one is refused.
#pragma once

#include "MasterLink.h"
#include "database/Params.h"
#include "database/Query.h"
#include "forms/base/BaseForms.h"

#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QToolButton;

namespace praxo {

class Session;
class TDBGrid;
class TNumEdit;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(Session& session, QWidget* parent = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    TNumEdit* nedtPedOrigem;
    TNumEdit* nedtPedDestino;
    TNumEdit* Edt_ItemOrigem;
    TNumEdit* Edt_ItemDestino;
    QLabel* lblPedidoOrigem;
    QLabel* lblPedidoDestino;
    QLabel* lb_ItemOrigem;
    QLabel* Lb_ItemDestino;
    Query Q_Origem;
    Query Q_Destino;
    TDBGrid* cxGridOrigemDBTableView1;
    TDBGrid* cxGridDestinoDBTableView1;
    QToolButton* btnPsqPedOrigem;
    QToolButton* btnPsqPedDestino;
    QToolButton* b_item_origem;
    QToolButton* b_item_destino;
    QToolButton* btnOrigemDestino;
    QToolButton* btnOrigemDestinoTodos;
    QToolButton* btnDestinoOrigem;
    QToolButton* btnDestinoOrigemTodos;

    // Leave checks of the four edits; a refusal has told the user and throws Abort.
    void PedidoOrigemExit();
    void PedidoDestinoExit();
    void ItemOrigemExit();
    void ItemDestinoExit();
    void AtualizaBotoes();
    // Selects the boxes of a list by their "Seq Item Lote", in that order.
    void Seleciona(TDBGrid* grid, const QList<double>& caixas);

    // For the invoice-cancellation screen.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    // The transfer behind the four buttons; nTodos 0 selected boxes, 1 all to the
    // destination, 2 all back to the origin.
    void Transfere(int todos, bool paraDestino);

protected:
    void showEvent(QShowEvent* event) override;
    bool FormCloseQuery() override;

private:
    struct Pedido {
        QString link;
        QString nome;
    };
    void build();
    void ligaPesquisas();
    // Focus on the edit (while shown), the search dialog, the chosen value into the edit and
    // its leave check.
    void pesquisa(TNumEdit* edit, const QString& sql, const Params& params, void (TF_ExportacaoProdutosExpedidos::*saida)());
    void transfereCancelamento();
    Pedido localiza(double pedido, bool origem);
    bool localizaItem(const QString& link, double pedido, double codigoProduto, bool exterior, QString& descricao,
                      double& item);
    bool composto(const QString& link, double pedido);
    bool composicaoOuSimilar(double pedido, const QString& link);
    void abreLista(Query& lista, double pedido, double codigoProduto, const QString& link);
    // A statement of ours as it runs where the order lives ("LOCAL" or "REMOTO").
    QString via(const QString& link, const QString& sql) const;
    void moveCaixa(double caixa, const QVariant& item, const QString& linkOrigem, const QString& linkDestino,
                   const QString& usuario);
    void transfereCaixas(Query& origem, TDBGrid* grade, bool todas, const QString& linkOrigem, const QString& linkDestino,
                         double itemDestino, double pedidoDestino, double pedidoOrigem);
    void reabreListas();
    bool removeControleEtiqueta(double caixa, double a, double b);
    void recusa(const QString& mensagem, QWidget* foco);

    Session& session_;
    std::optional<MasterLink> master_;
    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoDestino = 0;
    double nSeqItemPedidoOrigem = 0;
    int nTodos = 0;
    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
};

TF_ExportacaoProdutosExpedidos*& F_ExportacaoProdutosExpedidos();

} // namespace praxo
