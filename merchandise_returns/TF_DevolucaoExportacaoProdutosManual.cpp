/*
 * Lets the user correct by hand the shipped quantity and weight of the items of the orders in key
 * list 0. Showing the form picks the lowest of those orders, and typing or searching another
 * number reloads the grid through EditPedidoExit. Each posted row goes straight to the database in
 * its own transaction, so there is no separate save step. Changing the order or closing the form
 * first settles the row being edited.
 */
#include "TF_DevolucaoExportacaoProdutosManual.h"

#include "StepGuards.h"

#include "platform/DisplayFormat.h"

#include "forms/base/ExitRule.h"
#include "forms/base/ShownColumns.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/TNumEdit.h"
#include "platform/Errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

QItemManual::QItemManual(Session& session) : TCachedQuery(session, QStringLiteral("Q_Item_Pedido")) {
    SQL = QStringLiteral("SELECT p.codigo_produto, p.descricao, i.sequencial_item_pedido, i.quantidade_expedido, "
                         "i.quantidade_peso, i.quantidade_faturar FROM praxo_ven.item_pedido i JOIN praxo_ven.produto p "
                         "ON p.sequencial_produto = i.sequencial_produto WHERE i.sequencial_pedido = :sequencial_pedido "
                         "ORDER BY p.codigo_produto");
    // The key column has to stay in the select list: ApplyToDatabase finds the row to update by
    // its original value.
    UpdateTable = QStringLiteral("praxo_ven.item_pedido");
    KeyFields = {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")};
}

// Writes the changed rows only; inserted or deleted ones are passed over. It opens no transaction
// of its own, so the caller has to provide one.
void QItemManual::ApplyToDatabase() {
    Session& session = DataSession();
    ApplyUpdates([&](const PendingUpdate& update) {
        if (update.status != UpdateStatus::Modified)
            return;
        // The one typed quantity goes to both the shipped and the invoiced column: typing 12.5
        // sets quantidade_expedido and quantidade_faturar to 12.5. The weight is stored separately
        // and is not derived from it.
        const QVariant quantidade = (*update.values)[FieldIndex(QStringLiteral("QUANTIDADE_EXPEDIDO"))];
        // Exactly one row must be hit. A count of 0 means that the item has gone meanwhile, and
        // the error keeps the caller from reaching its commit.
        if (session.Execute(QStringLiteral("UPDATE praxo_ven.item_pedido SET quantidade_expedido = :q, quantidade_peso = :p, "
                                           "quantidade_faturar = :q WHERE sequencial_item_pedido = :OLD"),
                            {{QStringLiteral("q"), quantidade},
                             {QStringLiteral("p"), (*update.values)[FieldIndex(QStringLiteral("QUANTIDADE_PESO"))]},
                             {QStringLiteral("OLD"), (*update.original)[FieldIndex(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))]}}) != 1)
            throw Error(QStringLiteral("Item do pedido não encontrado: alterado ou excluído por outro usuário."));
    });
}

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(Session& session, QWidget* parent)
    : TF_Single_Form(parent), Q_Item_Pedido(session), session_(session) {
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    setWindowTitle(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    auto* layout = new QVBoxLayout(Body);
    auto* linha = new QHBoxLayout;
    EditPedido = new TNumEdit(Body);
    EditPedido->setObjectName(QStringLiteral("EditPedido"));
    EditPedido->SetDecimals(0);
    EditPedido->SetShowSeparator(false);
    b_pedido = new QToolButton(Body);
    b_pedido->setObjectName(QStringLiteral("b_pedido"));
    b_pedido->setText(QStringLiteral("..."));
    Label4 = new QLabel(QStringLiteral("-"), Body);
    Label4->setObjectName(QStringLiteral("Label4"));
    linha->addWidget(new QLabel(QStringLiteral("Pedido"), Body));
    linha->addWidget(EditPedido);
    linha->addWidget(b_pedido);
    linha->addWidget(Label4, 1);
    layout->addLayout(linha);
    DBGrid1 = new TDBGrid(Q_Item_Pedido, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(false);
    layout->addWidget(DBGrid1);

    Q_Item_Pedido.BeforeInsert = [](Dataset&) { throw Abort(); };  // items are never added here
    // These display settings are registered for the query outside the form, which is why the
    // destructor has to remove them again.
    for (const char* editavel : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
        SetColumnLook(Q_Item_Pedido, QLatin1String(editavel), {{}, QStringLiteral(",0.00"), {}});
    Q_Item_Pedido.AfterOpen = [this](Dataset& d) {
        MostraColunas(*DBGrid1, {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"}, {"QUANTIDADE_EXPEDIDO", "Quantidade"},
                                 {"QUANTIDADE_PESO", "Peso"}});
        // Only the shipped quantity and weight are typed here; the product is the order's.
        for (const char* fixo : {"CODIGO_PRODUTO", "DESCRICAO"})
            if (Field* f = d.FindField(QLatin1String(fixo)))
                f->ReadOnly = true;
    };
    // Saves the row as soon as it is posted. A post raised while a save is running returns at
    // once, so a save never starts another inside itself.
    Q_Item_Pedido.AfterPost = [this](Dataset&) {
        if (gravando_)
            return;
        gravando_ = true;
        // The flag has to be reset after a failure too; left set, it would make later posts return
        // without saving anything.
        RunThenAlways(
            [this] {
                Transaction t(session_);
                Q_Item_Pedido.ApplyToDatabase();
                t.Commit();
                // The pending changes are dropped only after the database has committed. If the
                // update or the commit throws, this line is skipped and they remain pending.
                Q_Item_Pedido.CommitUpdates();
            },
            [this] { gravando_ = false; });
    };
    LigaSaida(EditPedido, [this] { EditPedidoExit(); });
    connect(b_pedido, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            EditPedido->setFocus();
            TF_PesquisaGlobal2 pesquisa(session_, this);
            // The search offers just the orders in key list 0, with their clients; an order
            // without a client is still listed, because of the left join.
            const QVariant escolhido = pesquisa.Open(
                QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social "
                               "\"Cliente\" FROM praxo_ven.pedido p LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = "
                               "p.codigo_cliente WHERE p.sequencial_pedido IN (SELECT numero FROM praxo.clausula_in WHERE chave = 0)"),
                1, 1, 4, pgWordSearch);
            // A null result means that nothing was chosen, and the current order stays. Otherwise
            // the exit step is called directly, so the items load without waiting for the user to
            // leave the edit.
            if (!escolhido.isNull()) {
                EditPedido->SetValue(escolhido.toDouble());
                EditPedidoExit();
            }
        });
    });
}

// The grid watches Q_Item_Pedido, a member that is destroyed before the base class deletes child
// widgets, so it has to go first.
TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual() {
    delete DBGrid1;
    ForgetColumnLooks(Q_Item_Pedido);
}

void TF_DevolucaoExportacaoProdutosManual::showEvent(QShowEvent* event) {
    TF_Single_Form::showEvent(event);
    RunGuarded([this] {
        // min() over no rows gives null, so with an empty key list the edit shows 0 and no items
        // are loaded.
        const QVariant primeiro = session_.SelectValue(
            QStringLiteral("SELECT min(sequencial_pedido) FROM praxo_ven.pedido WHERE sequencial_pedido IN "
                           "(SELECT numero FROM praxo.clausula_in WHERE chave = 0)"));
        EditPedido->SetValue(primeiro.isNull() ? 0 : primeiro.toDouble());
        if (!primeiro.isNull())
            EditPedidoExit();
    });
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit() {
    // Settles a row still being edited while its own order is loaded; posting it triggers the save
    // above. If that is refused, the exception leaves the old list in place.
    if (Q_Item_Pedido.Active())
        Q_Item_Pedido.CheckBrowseMode();
    const double pedido = EditPedido->Value();
    if (pedido == 0)
        return;
    Dataset r;
    session_.Select(r,
                    QStringLiteral("SELECT c.razao_social FROM praxo_ven.pedido p LEFT JOIN praxo_fin.cliente c ON "
                                   "c.codigo_cliente = p.codigo_cliente WHERE p.sequencial_pedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    if (r.IsEmpty())
        return;  // an unknown order keeps the previous list
    // The label changes only once the order is known to exist, so the name and the items always
    // belong to the same order. An order without a client empties the label.
    Label4->setText(r.Fields(0).AsString());
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("sequencial_pedido"), pedido);
    Q_Item_Pedido.Open();
}

// A pending row is settled before the form goes. If that fails, RunGuarded shows the error and
// returns false, which keeps the form open with the typed values.
bool TF_DevolucaoExportacaoProdutosManual::FormCloseQuery() {
    if (Q_Item_Pedido.Active())
        return RunGuarded([this] { Q_Item_Pedido.CheckBrowseMode(); });
    return true;
}

} // namespace praxo
