// The four searches of the box transfer: the origin and destination orders, and the
// product of each order whose boxes the lists show. A chosen value goes into its edit and
// runs the edit's leave check, exactly as if it had been typed.
#include "TF_ExportacaoProdutosExpedidos.h"

#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/TNumEdit.h"

#include <QToolButton>

namespace praxo {

namespace {

// Word-search defaults: the first column, operator "=".
constexpr int kCampo = 1;
constexpr int kIgual = 4;

// With cancelamento = 1 every order is listed; otherwise those in situation 'F' are left out. A
// null situation counts as 'A' and stays in the list, and the left join keeps orders whose client
// is not found.
const char* kPedidoOrigemSql = R"SQL(SELECT /*PRG #6174*/ p.sequencial_pedido AS "Pedido", p.numero_pedido AS "Nr. Pedido",
       p.data_emissao AS "Data Emissão", c.razao_social AS "Cliente"
  FROM praxo_ven.pedido p
  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
 WHERE CAST(:cancelamento AS integer) = 1 OR coalesce(p.situacao, 'A') <> 'F')SQL";

const char* kPedidoDestinoSql = R"SQL(SELECT /*PRG #6174*/ p.sequencial_pedido AS "Pedido", p.data_emissao AS "Data Emissão",
       c.razao_social AS "Cliente"
  FROM praxo_ven.pedido p
  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
 WHERE coalesce(p.situacao, 'A') <> 'F')SQL";

// Lists one row per item, so a product that stands on two items of the order appears twice.
const char* kItemSql = R"SQL(SELECT /*PRG #6174*/ pr.codigo_produto AS "Produto", pr.descricao AS "Descrição"
  FROM praxo_ven.item_pedido i
  JOIN praxo_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
 WHERE i.sequencial_pedido = :pedido)SQL";

} // namespace

// Runs one search and hands the choice to its edit. A null result, meaning nothing was chosen,
// leaves the edit as it was and skips the leave check. saida must run after SetValue, since it
// checks the new value.
void TF_ExportacaoProdutosExpedidos::pesquisa(TNumEdit* edit, const QString& sql, const Params& params,
                                              void (TF_ExportacaoProdutosExpedidos::*saida)()) {
    if (isVisible() && F_ExportacaoProdutosExpedidos() == this)
        edit->setFocus();
    TF_PesquisaGlobal2 dialogo(session_, this);
    dialogo.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    dialogo.DialogQuery().Parameters() = params;
    const QVariant escolhido = dialogo.Open(sql, 1, kCampo, kIgual, pgWordSearch);
    if (escolhido.isNull())
        return;
    edit->SetValue(escolhido.toDouble());
    (this->*saida)();
}

void TF_ExportacaoProdutosExpedidos::ligaPesquisas() {
    using Self = TF_ExportacaoProdutosExpedidos;
    // The inner lambda holds its own copy of acao, because the parameter is gone by the time the
    // button is clicked. Each search runs inside RunGuarded.
    auto liga = [this](QToolButton* botao, std::function<void()> acao) {
        connect(botao, &QToolButton::clicked, this, [acao] { RunGuarded(acao); });
    };
    liga(btnPsqPedOrigem, [this] {
        pesquisa(nedtPedOrigem, QString::fromUtf8(kPedidoOrigemSql),
                 {{QStringLiteral("cancelamento"), executandoCancelamentoNFe ? 1 : 0}}, &Self::PedidoOrigemExit);
    });
    liga(btnPsqPedDestino,
         [this] { pesquisa(nedtPedDestino, QString::fromUtf8(kPedidoDestinoSql), {}, &Self::PedidoDestinoExit); });
    liga(b_item_origem, [this] {
        // The order number is also taken at the click, so the product list follows whatever origin
        // order the edit holds then.
        pesquisa(Edt_ItemOrigem, QString::fromUtf8(kItemSql), {{QStringLiteral("pedido"), nedtPedOrigem->Value()}},
                 &Self::ItemOrigemExit);
    });
    liga(b_item_destino, [this] {
        pesquisa(Edt_ItemDestino, QString::fromUtf8(kItemSql), {{QStringLiteral("pedido"), nedtPedDestino->Value()}},
                 &Self::ItemDestinoExit);
    });
}

} // namespace praxo
