// The item side of the return-order entry: filling the order from the returned goods,
// replacing an item by its components, deleting one, and the price check before a write.
#include "TF_DevolucaoDigitacaoPedido.h"
#include "StepGuards.h"

#include "TF_DevolucaoMercadoria.h"
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "platform/Errors.h"

#include <QToolButton>

namespace praxo {

namespace {

QString preco(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

// Copies the goods of the open return into the order. Header, re-invoicing link and items are
// written in one transaction, so a failure on any item leaves none of them behind.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick() {
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    if (!lista)
        throw Error(QStringLiteral("Nenhuma devolução de produtos está aberta."));
    // The enabled state of the button doubles as the sign that goods are still to be loaded. It is
    // cleared below and set again by SpeedButton4Click(); a call made while it is off only reopens
    // the items and the weight.
    if (b_adiciona->isEnabled()) {
        Transaction t(session_);
        // Has to be read before gravaCabecalho(), which saves the header and may end its edit
        // state. The value decides both on the link and on whether the header is put back into
        // edit at the end.
        const bool cabecalhoAberto = Q_Pedido.State() == DatasetState::Edit || Q_Pedido.State() == DatasetState::Insert;
        gravaCabecalho();
        const QVariant pedido = cab(QStringLiteral("SEQUENCIAL_PEDIDO"));
        if (cabecalhoAberto) {
            // The re-invoicing link, once per order and return.
            const Params link{{QStringLiteral("devolucao"), lista->id_devolucao_pedido}, {QStringLiteral("pedido"), pedido}};
            // Looking first keeps a repeated load from adding a second link for the same return
            // and order.
            if (session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_ven.devolucao_pedido_refaturado WHERE "
                                                    "id_devolucao_pedido = :devolucao AND sequencial_pedido = :pedido"),
                                     link)
                    .isNull())
                session_.Execute(QStringLiteral("INSERT INTO praxo_ven.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado, "
                                                "id_devolucao_pedido, sequencial_pedido) VALUES "
                                                "(nextval('praxo_ven.sq_devolucao_pedido_refaturado'), :devolucao, :pedido)"),
                                 link);
        }
        Dataset& itens = lista->Q_WorkItemPedido;
        const bool refaturamento = lista->VeveveRadioGroup1.ItemIndex == 1;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            auto f = [&](const char* nome) { return itens.FieldByName(QString::fromLatin1(nome)).Value(); };
            const QVariant produto = f("SEQUENCIAL_PRODUTO");
            const QVariant carrega = session_.SelectValue(
                QStringLiteral("SELECT permite_carregar_producao_dia FROM praxo_ven.produto WHERE sequencial_produto = :p"),
                {{QStringLiteral("p"), produto}});
            // A product the order already has is skipped, which makes the load repeatable: with A,
            // B and C loaded and B deleted, a second run inserts only B. Rows inserted earlier in
            // this loop count too, so a product takes one row per order.
            if (!session_.SelectValue(QStringLiteral("SELECT sequencial_item_pedido FROM praxo_ven.item_pedido WHERE "
                                                     "sequencial_produto = :p AND sequencial_pedido = :pedido LIMIT 1"),
                                      {{QStringLiteral("p"), produto}, {QStringLiteral("pedido"), pedido}})
                     .isNull())
                continue;
            const QString unidade = f("TIPO_UNIDADE_MEDIDA").toString();
            // For unit "U" the quantity is the number of boxes, for any other unit the returned
            // quantity. The unit price is 0 when the return has no billing unit, and the table
            // price is carried over only when re-invoicing; VerificaItem() later keeps it in that
            // case.
            session_.Execute(
                QStringLiteral("INSERT /*PRG #5122*/ INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                               "sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, "
                               "permite_carregar_producao_dia, expedido, unidade_medida_faturamento, valor_unitario_faturamento, "
                               "quantidade_faturamento, valor_unitario_tabela) VALUES (nextval('praxo_ven.sq_item_pedido'), "
                               ":pedido, :produto, :quantidade, :valor, :unidade, 'B', :carrega, 1, :umf, :vuf, :qf, :vut)"),
                {{QStringLiteral("pedido"), pedido},
                 {QStringLiteral("produto"), produto},
                 {QStringLiteral("quantidade"), unidade == QLatin1String("U") ? f("QUANTIDADE_CAIXAS") : f("QUANTIDADE")},
                 {QStringLiteral("valor"), f("UNIDADE_MEDIDA_FATURAMENTO").isNull() ? QVariant(0) : f("VALOR_UNITARIO")},
                 {QStringLiteral("unidade"), unidade},
                 {QStringLiteral("carrega"), carrega},
                 {QStringLiteral("umf"), f("UNIDADE_MEDIDA_FATURAMENTO")},
                 {QStringLiteral("vuf"), f("VALOR_UNITARIO_FATURAMENTO")},
                 {QStringLiteral("qf"), f("QUANTIDADE_FATURAMENTO")},
                 {QStringLiteral("vut"), refaturamento ? f("VALOR_UNITARIO_TABELA") : QVariant()}});
        }
        t.Commit();
        // Comes after the commit, so it is not reached if the database refuses the work. The
        // header then goes back into edit only if it was being edited before.
        Q_Pedido.CommitUpdates();
        if (cabecalhoAberto)
            Q_Pedido.Edit();
    }
    reabreItens();
    abrePeso();
    // From here the goods count as loaded, and splitting an item into its components becomes
    // possible.
    b_adiciona->setEnabled(false);
    b_Composicao->setEnabled(true);
    if (isVisible())
        DBGrid1->setFocus();
}

// Swaps the current item for one row per component of its product: an item with three components
// disappears and three rows take its place. An item still being inserted is left alone.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick() {
    if (Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == DatasetState::Insert)
        return;
    // Product and item key are copied out now because saving the header and reopening the items
    // below can move or replace the current row.
    const QVariant produto = Q_Item_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value();
    const QVariant item = Q_Item_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Value();
    Dataset componentes;
    session_.Select(componentes,
                    QStringLiteral("SELECT c.sequencial_produto_filho, c.quantidade, p.permite_carregar_producao_dia "
                                   "FROM praxo_ven.composicao c JOIN praxo_ven.produto p ON p.sequencial_produto = "
                                   "c.sequencial_produto_filho WHERE c.sequencial_produto = :SEQUENCIAL_PRODUTO "
                                   "ORDER BY c.sequencial_produto_filho"),
                    {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto}});
    // Refused before the transaction starts. The code below relies on not being reached without
    // components, as it would delete the item and put nothing in its place.
    if (componentes.IsEmpty())
        recusa(MessageKind::Information, QStringLiteral("Este produto não possui composição!"));
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    // The unit comes from the current row of the return's list and is given to every component. It
    // stays null when no list is open or the list is empty.
    QVariant unidade;
    if (lista && !lista->Q_WorkItemPedido.IsEmpty())
        unidade = lista->Q_WorkItemPedido.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).Value();
    {
        // The item and its components change together or not at all.
        Transaction t(session_);
        const bool cabecalhoAberto = Q_Pedido.State() == DatasetState::Edit || Q_Pedido.State() == DatasetState::Insert;
        gravaCabecalho();
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = :item"),
                         {{QStringLiteral("item"), item}});
        // Components start with quantity 0 and price 0; the amounts of the replaced item are not
        // shared out among them, so they have to be typed in the grid.
        for (componentes.First(); !componentes.Eof(); componentes.Next())
            session_.Execute(
                QStringLiteral("INSERT /*PRG #5122*/ INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                               "sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, "
                               "permite_carregar_producao_dia) VALUES (nextval('praxo_ven.sq_item_pedido'), :pedido, :produto, "
                               "0, 0, :unidade, 'B', :carrega)"),
                {{QStringLiteral("pedido"), cab(QStringLiteral("SEQUENCIAL_PEDIDO"))},
                 {QStringLiteral("produto"), componentes.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FILHO")).Value()},
                 {QStringLiteral("unidade"), unidade},
                 {QStringLiteral("carrega"), componentes.FieldByName(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA")).Value()}});
        t.Commit();
        Q_Pedido.CommitUpdates();
        if (cabecalhoAberto)
            Q_Pedido.Edit();
    }
    // Reopened only after the commit, as the rows were changed by direct statements that the open
    // item dataset knows nothing about.
    reabreItens();
}

// Delete() removes the row from the dataset, and ApplyToDatabase() carries that to the table
// inside the transaction. CommitUpdates() follows the commit, so it is not reached when the write
// fails.
void TF_DevolucaoDigitacaoPedido::SpeedButton4Click() {
    if (Q_Item_Pedido.IsEmpty())
        return;
    Q_Item_Pedido.Delete();
    Transaction t(session_);
    Q_Item_Pedido.ApplyToDatabase();
    t.Commit();
    Q_Item_Pedido.CommitUpdates();
    // Lets b_adicionaClick() bring the deleted product back; its test for existing products keeps
    // the remaining rows from being doubled.
    b_adiciona->setEnabled(true);
}

// Checks an item before it is written and fills in its table prices. The order matters: the unit
// is converted first, then come the item limit and the table membership, then the price floor, and
// last the table price, which depends on the kind of return and on the commission type.
void TF_DevolucaoDigitacaoPedido::VerificaItem() {
    auto item = [this](const char* nome) -> Field& { return Q_Item_Pedido.FieldByName(QString::fromLatin1(nome)); };
    Field& unidade = item("TIPO_UNIDADE_MEDIDA");
    // Turns the unit shown in the grid into the stored one. It must come first, because the weight
    // calculation below compares with the stored "P".
    unidade.SetValue(UnidadeGravada(unidade.AsString()));
    const QVariant produto = item("SEQUENCIAL_PRODUTO").Value();

    // A limit of 0 or less switches the check off. The count is taken from the database, so a row
    // that is not stored yet is not in it.
    if (LimiteItensPedido > 0) {
        const int itens = session_.SelectOne(QStringLiteral("SELECT count(*) FROM praxo_ven.item_pedido WHERE sequencial_pedido = :p"),
                                             {{QStringLiteral("p"), cab(QStringLiteral("SEQUENCIAL_PEDIDO"))}})
                              .toInt();
        if (itens > LimiteItensPedido)
            recusa(MessageKind::Warning, QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    }
    const QVariant tabela = cab(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    if (session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_ven.item_preco WHERE sequencial_tabela_preco = :t AND "
                                            "sequencial_produto = :p"),
                             {{QStringLiteral("t"), tabela}, {QStringLiteral("p"), produto}})
            .isNull())
        recusa(MessageKind::Error, QStringLiteral("Este produto não pertence à esta tabela! "));

    // Kept before the price lookup overwrites the field, because a re-invoiced item gets this
    // value back further down.
    const QVariant tabelaAnterior = item("VALOR_UNITARIO_TABELA").Value();
    // Stays 0 when price validation is off or the lookup returns no row, and that 0 is what the
    // last branch of this method may then write.
    QVariant precoMinimo = 0.0;
    if (ValidaTabelaPreco()) {
        const QString tipoPreco = session_.SelectValue(QStringLiteral("SELECT tipo_preco FROM praxo_ven.tabela_preco "
                                                                      "WHERE sequencial_tabela_preco = :t"),
                                                       {{QStringLiteral("t"), tabela}})
                                      .toString();
        const QVariant vista = BuscaConfig(session_, QStringLiteral("condicao_pagamento_vista"));
        // For table types "CA" and "CO" the price is asked for under the configured cash condition
        // instead of the order's own. If that setting is null or 0, the order's condition is used
        // after all.
        const QVariant condicao = (tipoPreco == QLatin1String("CA") || tipoPreco == QLatin1String("CO")) && !vista.isNull() &&
                                          vista.toDouble() != 0
                                      ? vista
                                      : cab(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"));
        const double quantidade = item("QUANTIDADE").AsFloat();
        // The price function takes a weight. For unit "P" the quantity is the weight already;
        // otherwise it is multiplied by the gross weight of a unit, so 10 units of 2.5 give 25.
        const double peso = unidade.AsString() == QLatin1String("P") ? quantidade : quantidade * item("PESO_BRUTO").AsFloat();
        Dataset p;
        session_.Select(
            p,
            QStringLiteral("SELECT * FROM pkg_tabela_preco.ppl_tabela_preco(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, "
                           ":CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, "
                           ":CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO)"),
            {{QStringLiteral("SEQ_TABELA_PRECO"), tabela},
             {QStringLiteral("SEQ_PRODUTO"), produto},
             {QStringLiteral("CODIGO_EMPRESA"), cab(QStringLiteral("CODIGO_EMPRESA"))},
             {QStringLiteral("CODIGO_CLIENTE"), cab(QStringLiteral("CODIGO_CLIENTE"))},
             {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), condicao},
             {QStringLiteral("DATA"), cab(QStringLiteral("DATA_EMISSAO"))},
             {QStringLiteral("SEQUENCIAL_LINHA"), sequencial_linha},
             {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))},
             {QStringLiteral("CODIGO_REPRESENTANTE"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))},
             {QStringLiteral("SEQ_ESPECIE_COBRANCA"), cab(QStringLiteral("ID_ESPECIE_COBRANCA"))},
             {QStringLiteral("ID_SECAO_COMERCIAL"), cab(QStringLiteral("ID_SECAO_COMERCIAL"))},
             {QStringLiteral("PESO"), peso}});
        auto col = [&](const char* nome) { return p.FieldByName(QString::fromLatin1(nome)); };
        // The typed price and each limit both go through Arredonda2() before they are compared, so
        // digits beyond the rounding cannot cause a refusal that the message, with its two
        // decimals, would not explain.
        const double v = Arredonda2(item("VALOR_UNITARIO").AsFloat());
        const QString menor = QStringLiteral("Valor unitário não pode ser menor que %1 !");
        // A table derived from a base table is judged by the base, released and promotional
        // prices; any other only by its minimum price. If the function returns no row, neither
        // check applies.
        if (!p.IsEmpty() && col("TABELA_PRECO_BASE").AsFloat() != 0) {
            if (col("SEQUENCIAL_PRODUTO_BASE").IsNull())
                recusa(MessageKind::Warning, QStringLiteral("O Produto ") + item("CODIGO_PRODUTO").AsString() +
                                                 QStringLiteral(" não está informado na Tabela Base ") +
                                                 col("NUMERO_TABELA_BASE").AsString() + QStringLiteral(" .Verifique!"));
            const double base = col("PRECO_BASE").AsFloat();
            // A price at or above the base passes. Below it, a released price above 0 is the
            // floor, even if there is a promotion: with base 10 and released 8, 9 passes and 7.50
            // is refused with "8,00". Without a released price the promotion is the floor, and
            // without either the base is.
            if (Arredonda2(base) > v) {
                const double liberado = col("PRECO_LIBERADO").AsFloat();
                if (liberado > 0) {
                    if (Arredonda2(liberado) > v)
                        recusa(MessageKind::Warning, menor.arg(preco(Arredonda2(liberado))));
                } else {
                    const double promocao = Arredonda2(col("PRECO_PROMOCAO").AsFloat());
                    if (promocao <= 0)
                        recusa(MessageKind::Warning, menor.arg(preco(Arredonda2(base))));
                    if (v < promocao)
                        recusa(MessageKind::Warning, menor.arg(preco(promocao)));
                }
            }
        } else if (!p.IsEmpty() && Arredonda2(col("PRECO_MINIMO").AsFloat()) > v) {
            recusa(MessageKind::Warning, menor.arg(preco(Arredonda2(col("PRECO_MINIMO").AsFloat()))));
        }
        // Reached only once the price was accepted, so a refused item keeps its former table and
        // minimum prices.
        if (!p.IsEmpty()) {
            precoMinimo = col("PRECO_MINIMO").Value();
            item("VALOR_UNITARIO_TABELA").SetValue(precoMinimo);
            item("PESO_MINIMO_NEGOCIADO").SetValue(col("PESO_MINIMO_NEGOCIADO").Value());
            item("VALOR_UNITARIO_MINIMO").SetValue(precoMinimo);
        }
    }
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    // When re-invoicing, the item keeps the table price it came with, while the minimum price and
    // negotiated weight just set remain. The commission rule below is skipped, as it would replace
    // that table price.
    if (lista && lista->VeveveRadioGroup1.ItemIndex == 1) {
        item("VALOR_UNITARIO_TABELA").SetValue(tabelaAnterior);
        return;
    }
    const QVariant composicao = session_.SelectValue(
        QStringLiteral("SELECT t.composicao FROM praxo_fin.tipo_comissao t JOIN praxo_fin.representante r "
                       "ON r.id_tipo_comissao = t.id_tipo_comissao WHERE r.codigo_representante = :codigo_representante"),
        {{QStringLiteral("codigo_representante"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))}});
    // Only commission type "O" goes on to the replacement below. For the others the table price
    // stays as the price lookup left it.
    if (composicao.toString() != QLatin1String("O"))
        return;
    // With "T" the table price comes from a database function of its own. Otherwise it is the
    // minimum price found above, or 0 when nothing was looked up.
    if (BuscaConfig(session_, QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T"))
        item("VALOR_UNITARIO_TABELA")
            .SetValue(session_.SelectOne(
                QStringLiteral("SELECT pkg_tabela_preco.valor_unitario_tabela(:t, :p, :linha, :condicao, :cliente, :regiao)"),
                {{QStringLiteral("t"), tabela},
                 {QStringLiteral("p"), produto},
                 {QStringLiteral("linha"), sequencial_linha},
                 {QStringLiteral("condicao"), cab(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                 {QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE"))},
                 {QStringLiteral("regiao"), cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))}}));
    else
        item("VALOR_UNITARIO_TABELA").SetValue(precoMinimo);
}

void TF_DevolucaoDigitacaoPedido::depoisDeGravarItem() {
    // Ignores a call that arrives while a save is already running, so applying and reopening the
    // items inside it cannot start another save.
    if (gravandoItem_)
        return;
    gravandoItem_ = true;
    // The second function clears the flag even when the first one fails. If it stayed set, each
    // later item would return at the top of this method and not reach the database.
    RunThenAlways(
        [this] {
            // Reopening the items loses the current row, so its key is taken first and used
            // afterwards to return to the same item. The weight is reopened last, when the saved
            // item is already in the table.
            const QVariant chave = Q_Item_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Value();
            Transaction t(session_);
            Q_Item_Pedido.ApplyToDatabase();
            t.Commit();
            Q_Item_Pedido.CommitUpdates();
            reabreItens();
            Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), chave);
            abrePeso();
        },
        [this] { gravandoItem_ = false; });
}

} // namespace praxo
