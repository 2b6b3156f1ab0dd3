/*
 * Moves shipped boxes from one order to another, where each order may be in the local database or
 * behind the master link. Leaving an order field locates the order and remembers its side; leaving
 * an item field opens that side's box list; the transfer then reads those lists, links and item
 * keys, so the exits must run first, order before item. The same steps run with the form on screen
 * or driven by code: an invoice cancellation presets both orders and moves the boxes while the
 * form is being shown, and its undo moves them back without showing it.
 */
#include "TF_ExportacaoProdutosExpedidos.h"

#include "StepGuards.h"

#include "platform/DisplayFormat.h"

#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ShownColumns.h"

#include "database/ClausulaIn.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TNumEdit.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// These two tags say on which side an order was found. They are compared by value in via() and in
// the transfer, and abreLista writes the same words into the list's TIPO column, so a change here
// must be matched in the SQL text.
const QString kLocal = QStringLiteral("LOCAL");
const QString kRemoto = QStringLiteral("REMOTO");

// Q_Pedido_Normal: the boxes of an order's items, of one product of the order or of all.
const char* kCaixasSql = R"SQL(SELECT /*PRG #6174*/ 'LOCAL' AS tipo, l.id_item_pedido_lote, l.sequencial_item_pedido,
       l.numero_caixa, l.sequencial_produto,
       left(lpad(pe.codigo_produto::text, 8, '0') || ' - ' || pe.descricao, 250) AS produto,
       l.peso, l.data_producao, l.quantidade, i.sequencial_produto AS produto_pedido,
       l.sequencial_produto AS produto_expedido,
       (SELECT max(coalesce(it.codigo_sif, le.codigo_sif)) FROM praxo_pcp.lote_entrada le
          LEFT JOIN praxo_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp
         WHERE le.id_lote = l.id_lote) AS codigo_sif
  FROM praxo_ven.item_pedido_lote l
  JOIN praxo_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido
  JOIN praxo_ven.produto pi ON pi.sequencial_produto = i.sequencial_produto
  LEFT JOIN praxo_ven.produto pe ON pe.sequencial_produto = l.sequencial_produto
 WHERE i.sequencial_pedido = :sequencial_pedido
   AND (CAST(:codigo_produto AS bigint) = 0 OR pi.codigo_produto = :codigo_produto)
 ORDER BY l.numero_caixa)SQL";

// Q_Item_Pedido_DestinoLocal: the destination item that takes a box of that product.
const char* kItemDestinoSql = R"SQL(SELECT /*PRG #6174*/ i.sequencial_item_pedido
  FROM praxo_ven.item_pedido i
 WHERE i.sequencial_pedido = :sequencial_pedido
   AND (CAST(:sequencial_item_pedido AS bigint) = 0 OR i.sequencial_item_pedido = :sequencial_item_pedido)
   AND (i.sequencial_produto = :sequencial_produto_expedido
        OR EXISTS (SELECT 1 FROM praxo_ven.composicao c WHERE c.sequencial_produto = i.sequencial_produto
                      AND c.sequencial_produto_filho = :sequencial_produto_expedido)
        OR EXISTS (SELECT 1 FROM praxo_ven.composicao c JOIN praxo_ven.composicao c2 ON c2.sequencial_produto = c.sequencial_produto_filho
                    WHERE c.sequencial_produto = i.sequencial_produto AND c2.sequencial_produto_filho = :sequencial_produto_expedido))
 ORDER BY (i.sequencial_produto = :sequencial_produto_expedido) DESC, i.sequencial_item_pedido
 LIMIT 1)SQL";

// A box copied to the other side keeps what it is and starts there afresh: a new key from
// that side's sequence, no account, return, reception or issue links, released, created by
// this user.
const char* kCopiaCaixaSql = R"SQL(INSERT /*PRG #6174*/ INTO praxo_ven.item_pedido_lote (id_item_pedido_lote,
       sequencial_item_pedido, id_lote, peso, numero_caixa, data_producao, sequencial_produto, quantidade,
       data_movimentacao, peso_embalagem, distribuido, id_lote_validade, id_item_prateleira, codigo_almoxarifado,
       liberado, usuario_criacao)
SELECT nextval('praxo_ven.sq_item_pedido_lote'), :seq_item_pedido_destino, l.id_lote, l.peso, l.numero_caixa,
       l.data_producao, l.sequencial_produto, l.quantidade, l.data_movimentacao, l.peso_embalagem, l.distribuido,
       l.id_lote_validade, l.id_item_prateleira, l.codigo_almoxarifado, 1, :usuario
  FROM %1 l WHERE l.id_item_pedido_lote = :id_item_pedido_lote)SQL";

} // namespace

// Returns a reference, so the constructor and destructor can assign through it. It points to the
// form built last and is null when that one has been destroyed.
TF_ExportacaoProdutosExpedidos*& F_ExportacaoProdutosExpedidos() {
    static TF_ExportacaoProdutosExpedidos* current = nullptr;
    return current;
}

// The two queries are built before build() runs because the grids made there bind to them.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(Session& session, QWidget* parent)
    : TF_Single_Form(parent), Q_Origem(session, QStringLiteral("Q_Origem")), Q_Destino(session, QStringLiteral("Q_Destino")),
      session_(session), master_(MasterLink::Configured()) {
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    setWindowTitle(QStringLiteral("Exportação de Produtos Expedidos"));
    // Starting text only. abreLista replaces it on each opening, with the link of the order that
    // was located.
    Q_Origem.SQL = Q_Destino.SQL = QString::fromUtf8(kCaixasSql);
    setWindowState(windowState() | Qt::WindowMaximized);
    build();
    F_ExportacaoProdutosExpedidos() = this;
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    // The grids watch the lists, which go before the widgets do.
    delete cxGridOrigemDBTableView1;
    // Deleted by hand for the same reason as the grid above: member queries are destroyed when
    // this body ends, while child widgets go later, in the base class destructor.
    delete cxGridDestinoDBTableView1;
    // The column looks were registered per query in build(), so they are dropped while both
    // queries still exist.
    ForgetColumnLooks(Q_Origem);
    ForgetColumnLooks(Q_Destino);
    // A newer form may have taken the place in the meantime; the comparison keeps an older form's
    // end from clearing the newer one's pointer.
    if (F_ExportacaoProdutosExpedidos() == this)
        F_ExportacaoProdutosExpedidos() = nullptr;
}

void TF_ExportacaoProdutosExpedidos::build() {
    auto* layout = new QGridLayout(Body);
    // Builds one side of the screen and stores the widgets straight into the members passed by
    // reference. The names array has a fixed order: 0 order field, 1 order label, 2 item field, 3
    // item label, 4 order search button, 5 item search button. Swapping entries gives widgets the
    // wrong object names without a compile error.
    auto lado = [&](int coluna, const QString& titulo, TNumEdit*& pedido, QLabel*& nome, TNumEdit*& item, QLabel*& descricao,
                    TDBGrid*& grade, Query& lista, const char* nomes[6], QToolButton*& buscaPedido, QToolButton*& buscaItem) {
        auto* grupo = new QGroupBox(titulo, Body);
        auto* gl = new QVBoxLayout(grupo);
        auto numero = [&](TNumEdit*& edit, const char* nomeEdit, QToolButton*& busca, const char* nomeBusca,
                          const QString& rotulo) {
            edit = new TNumEdit(grupo);
            edit->setObjectName(QString::fromLatin1(nomeEdit));
            // Order and product numbers are keys typed as whole numbers, so they take neither
            // decimals nor a thousands separator.
            edit->SetDecimals(0);
            edit->SetShowSeparator(false);
            busca = BotaoPesquisa(edit, QString::fromLatin1(nomeBusca));
            auto* linha = new QHBoxLayout;
            auto* legenda = new QLabel(rotulo, grupo);
            legenda->setBuddy(edit);
            linha->addWidget(legenda);
            linha->addWidget(edit);
            linha->addWidget(busca);
            linha->addStretch();
            gl->addLayout(linha);
        };
        numero(pedido, nomes[0], buscaPedido, nomes[4], QStringLiteral("Pedido"));
        nome = new QLabel(QStringLiteral("-"), grupo);
        nome->setObjectName(QString::fromLatin1(nomes[1]));
        gl->addWidget(nome);
        numero(item, nomes[2], buscaItem, nomes[5], QStringLiteral("Produto"));
        descricao = new QLabel(grupo);
        descricao->setObjectName(QString::fromLatin1(nomes[3]));
        gl->addWidget(descricao);
        grade = new TDBGrid(lista, grupo);
        // In this Qt mode each click switches a row on or off and leaves the other rows as they
        // are, so several boxes can be marked for the single arrow buttons.
        grade->setSelectionMode(QAbstractItemView::MultiSelection);
        gl->addWidget(grade);
        layout->addWidget(grupo, 0, coluna);
    };
    const char* origem[6] = {"nedtPedOrigem", "lblPedidoOrigem", "Edt_ItemOrigem", "lb_ItemOrigem", "btnPsqPedOrigem",
                             "b_item_origem"};
    const char* destino[6] = {"nedtPedDestino", "lblPedidoDestino", "Edt_ItemDestino", "Lb_ItemDestino", "btnPsqPedDestino",
                              "b_item_destino"};
    lado(0, QStringLiteral(" Origem "), nedtPedOrigem, lblPedidoOrigem, Edt_ItemOrigem, lb_ItemOrigem, cxGridOrigemDBTableView1,
         Q_Origem, origem, btnPsqPedOrigem, b_item_origem);
    // Grid column 2, because column 1 between the two groups is kept for the arrow buttons.
    lado(2, QStringLiteral(" Destino "), nedtPedDestino, lblPedidoDestino, Edt_ItemDestino, Lb_ItemDestino,
         cxGridDestinoDBTableView1, Q_Destino, destino, btnPsqPedDestino, b_item_destino);
    cxGridOrigemDBTableView1->setObjectName(QStringLiteral("cxGridOrigemDBTableView1"));
    for (Query* caixas : {&Q_Origem, &Q_Destino})
        SetColumnLook(*caixas, QStringLiteral("PESO"), {{}, QStringLiteral("##,###,##0.0"), {}});
    // The columns are set in AfterOpen and not once here, since each item exit closes the list,
    // gives it new SQL and opens it again. The lambda takes the grid pointer by value because the
    // loop variable is gone by the time it runs.
    for (TDBGrid* grade : {cxGridOrigemDBTableView1, cxGridDestinoDBTableView1})
        grade->DataSet().AfterOpen = [grade](Dataset&) {
            MostraColunas(*grade, {{"NUMERO_CAIXA", "Número Caixa"}, {"PRODUTO", "Produto"}, {"DATA_PRODUCAO", "Data Produção"},
                                   {"PESO", "Peso"}, {"QUANTIDADE", "Qtde"}, {"CODIGO_SIF", "SIF"},
                                   {"ID_ITEM_PEDIDO_LOTE", "Seq Item Lote"}});
        };
    cxGridDestinoDBTableView1->setObjectName(QStringLiteral("cxGridDestinoDBTableView1"));
    auto* meio = new QVBoxLayout;
    auto botao = [&](QToolButton*& b, const char* nome, const char* texto, const char* dica) {
        b = new QToolButton(Body);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(dica));
        // The arrows start disabled; AtualizaBotoes enables them once both lists are open and the
        // side that gives has boxes.
        b->setEnabled(false);
        meio->addWidget(b);
    };
    botao(btnOrigemDestino, "btnOrigemDestino", ">", "Insere o registro selecionado");
    botao(btnOrigemDestinoTodos, "btnOrigemDestinoTodos", ">>", "Insere todos registros");
    botao(btnDestinoOrigem, "btnDestinoOrigem", "<", "Retorna o registro selecionado");
    botao(btnDestinoOrigemTodos, "btnDestinoOrigemTodos", "<<", "Retorna todos registros");
    layout->addLayout(meio, 0, 1);

    // A transfer can throw Abort or Error, and Qt does not expect exceptions to leave a slot, so
    // the clicks run inside RunGuarded.
    auto guarda = [](std::function<void()> acao) {
        return [acao] { RunGuarded(acao); };
    };
    // A refused order or item keeps the focus in its field; its error shows in the error window.
    auto saida = [this](QLineEdit* edit, void (TF_ExportacaoProdutosExpedidos::*regra)()) {
        LigaSaida(edit, [this, regra] { (this->*regra)(); });
    };
    saida(nedtPedOrigem, &TF_ExportacaoProdutosExpedidos::PedidoOrigemExit);
    saida(nedtPedDestino, &TF_ExportacaoProdutosExpedidos::PedidoDestinoExit);
    saida(Edt_ItemOrigem, &TF_ExportacaoProdutosExpedidos::ItemOrigemExit);
    saida(Edt_ItemDestino, &TF_ExportacaoProdutosExpedidos::ItemDestinoExit);
    auto pergunta = [this](int todos, bool paraDestino) {
        nTodos = todos;
        if (todos == 0 ? Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Confirmação ::."),
                                           QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades "
                                                          "dos itens de pedido origem/destino ?"),
                                           mbYes | mbNo, mbNo) != mbYes
                       : (!executandoCancelamentoNFe &&
                          !Confirm(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de "
                                                  "pedido origem/destino ?"))))
            return;
        Transfere(todos, paraDestino);
    };
    connect(btnOrigemDestino, &QToolButton::clicked, this, guarda([pergunta] { pergunta(0, true); }));
    connect(btnOrigemDestinoTodos, &QToolButton::clicked, this, guarda([pergunta] { pergunta(1, true); }));
    connect(btnDestinoOrigem, &QToolButton::clicked, this, guarda([pergunta] { pergunta(0, false); }));
    // The value 2 marks the way back, but the direction itself comes from the second argument; the
    // transfer only tests whether the code is zero or not.
    connect(btnDestinoOrigemTodos, &QToolButton::clicked, this, guarda([pergunta] { pergunta(2, false); }));
    ligaPesquisas();
}

// Shows the message and throws Abort, so it does not return and callers need no return after it.
// Code that catches Abort must not report it again, since the user has already seen the text.
void TF_ExportacaoProdutosExpedidos::recusa(const QString& mensagem, QWidget* foco) {
    ShowError(mensagem);
    // The undo of a transfer runs the field exits on a form that is not on screen, where there is
    // no focus to set.
    if (foco && isVisible())
        foco->setFocus();
    throw Abort();
}

// Runs the exits for orders that were preset by code, since the user never leaves those fields,
// and then locks them. The origin goes first because the destination's exit compares itself with
// the origin. If an order is refused, the exception skips the rest: its field stays enabled and no
// automatic transfer starts.
void TF_ExportacaoProdutosExpedidos::showEvent(QShowEvent* event) {
    TF_Single_Form::showEvent(event);
    for (QToolButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    try {
        if (nedtPedOrigem->Value() != 0) {
            PedidoOrigemExit();
            nedtPedOrigem->setEnabled(false);
        }
        if (nedtPedDestino->Value() != 0) {
            PedidoDestinoExit();
            nedtPedDestino->setEnabled(false);
        }
        // An undo is excluded because it moves the boxes in the opposite direction through its own
        // call.
        if (executandoCancelamentoNFe && !vDesfazerTransferenciaPedido)
            transfereCancelamento();
    } catch (const Abort&) {
    } catch (const Error& e) {
        ShowError(e.message());
    }
}

// An invoice being cancelled: with no composite or similar product every box goes to the
// destination order at once, without a question; otherwise the user moves them item by item.
void TF_ExportacaoProdutosExpedidos::transfereCancelamento() {
    // vSimilarComposicao was worked out for the origin order before the form was shown. When it is
    // false, ItemOrigemExit with item 0 passes its own composite and similar checks and opens the
    // full list.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        ItemOrigemExit();
        btnOrigemDestinoTodos->setEnabled(true);
        // An origin without boxes is skipped here, because transfereCaixas would refuse an empty
        // list with an error and abort the opening of the form.
        if (Q_Origem.Active() && !Q_Origem.IsEmpty())
            Transfere(1, true);
        // The destination list is opened after the transfer, so it already shows the boxes that
        // have just arrived.
        Edt_ItemDestino->setEnabled(true);
        ItemDestinoExit();
    }
    // After the automatic transfer everything is locked. In the composite or similar case
    // everything is unlocked, including the order fields that showEvent has just disabled; an
    // arrow pressed before a list is open is still refused in transfereCaixas.
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                       btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem,
                                                       btnDestinoOrigemTodos})
        w->setEnabled(vSimilarComposicao);
}

// Finds on which side an order exists and returns that link with the customer's name, or an empty
// link when neither side has an acceptable order. The status rule depends on the role: a
// destination with F or C is refused in every mode, while an origin is refused only for F, and not
// even then during a return or a cancellation. A null status counts as A, so it passes.
TF_ExportacaoProdutosExpedidos::Pedido TF_ExportacaoProdutosExpedidos::localiza(double pedido, bool origem) {
    QString situacao;
    if (!origem)
        situacao = QStringLiteral(" AND coalesce(p.situacao, 'A') NOT IN ('F', 'C')");
    else if (!executandoCancelamentoNFe && !executandoDevolucao)
        // The order a customer returns has been invoiced: the return wizard's transfer must
        // find it, as the cancellation of an invoice must.
        situacao = QStringLiteral(" AND coalesce(p.situacao, 'A') <> 'F'");
    // The customer is joined with LEFT, so an order without a customer row is still found, with an
    // empty name. Callers must therefore test the link, not the name.
    const QString sql = QStringLiteral("SELECT /*PRG #6174*/ c.razao_social, p.codigo_empresa FROM praxo_ven.pedido p "
                                       "LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = p.codigo_cliente "
                                       "WHERE p.sequencial_pedido = :pedido") +
                        situacao;
    // Local goes first and the first hit wins, so an order present on both sides is treated as
    // local. Without a master link the search ends after the local try.
    for (const QString& link : {kLocal, kRemoto}) {
        if (link == kRemoto && !master_)
            break;
        Dataset r;
        session_.Select(r, via(link, sql), {{QStringLiteral("pedido"), pedido}});
        if (!r.IsEmpty())
            return {link, r.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()};
    }
    return {};
}

// Turns a statement into its form for the given side. Any link other than REMOTO returns the SQL
// untouched; REMOTO without a configured master throws, so a remote statement never runs locally
// by mistake.
QString TF_ExportacaoProdutosExpedidos::via(const QString& link, const QString& sql) const {
    if (link != kRemoto)
        return sql;
    if (!master_)
        throw Error(MasterNotAvailableMessage());
    return master_->Through(sql);
}

// Looks the order up only when its number changed since the last accepted one, which avoids a
// query and a closed list each time the focus merely passes through.
void TF_ExportacaoProdutosExpedidos::PedidoOrigemExit() {
    const double v = nedtPedOrigem->Value();
    if (v == 0) {
        lblPedidoOrigem->setText(QStringLiteral("-"));
    } else if (v != pedidoOrigemAntigo) {
        // The old list and link go before the search. If the new number is refused, no boxes or
        // side of the previous order remain for a transfer to use.
        Q_Origem.Close();
        link_PedidoOrigem.clear();
        const Pedido p = localiza(v, true);
        if (p.link.isEmpty()) {
            lblPedidoOrigem->clear();
            recusa(QStringLiteral("Pedido Inexistente ou já Faturado!"), nedtPedOrigem);
        }
        lblPedidoOrigem->setText(p.nome);
        link_PedidoOrigem = p.link;
    }
    // Reached only when the order was accepted, because recusa throws. A refused number is
    // therefore looked up again on the next exit.
    pedidoOrigemAntigo = v;
}

// The counterpart of PedidoOrigemExit, with the stricter status rule of localiza for an order that
// is to receive boxes.
void TF_ExportacaoProdutosExpedidos::PedidoDestinoExit() {
    const double v = nedtPedDestino->Value();
    if (v == 0) {
        lblPedidoDestino->setText(QStringLiteral("-"));
    } else if (v != pedidoDestinoAntigo) {
        Q_Destino.Close();
        link_PedidoDestino.clear();
        const Pedido p = localiza(v, false);
        if (p.link.isEmpty()) {
            lblPedidoDestino->clear();
            recusa(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"), nedtPedDestino);
        }
        lblPedidoDestino->setText(p.nome);
        link_PedidoDestino = p.link;
    }
    // Tested outside the branch above, so it also catches a destination that has not changed while
    // the origin was changed to the same number.
    if (v == nedtPedOrigem->Value())
        recusa(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"), nedtPedDestino);
    pedidoDestinoAntigo = v;
}

// Finds the first item of an order, by item key, for a product code; code 0 accepts any product.
// With exterior set the items are joined with LEFT, so an order without items still gives one row
// with a null item, and the IS NULL test lets that row pass whatever the code. An order that has
// items but none of that product gives no row and returns false.
bool TF_ExportacaoProdutosExpedidos::localizaItem(const QString& link, double pedido, double codigoProduto, bool exterior,
                                                  QString& descricao, double& item) {
    Dataset r;
    session_.Select(r,
                    via(link, QStringLiteral("SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido FROM praxo_ven.pedido pd ") +
                                  (exterior ? QStringLiteral("LEFT ") : QString()) +
                                  QStringLiteral("JOIN praxo_ven.item_pedido i ON i.sequencial_pedido = pd.sequencial_pedido "
                                                 "LEFT JOIN praxo_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto "
                                                 "WHERE pd.sequencial_pedido = :pedido AND (CAST(:codigo AS bigint) = 0 OR "
                                                 "pr.codigo_produto = :codigo OR (i.sequencial_item_pedido IS NULL)) "
                                                 "ORDER BY i.sequencial_item_pedido LIMIT 1")),
                    {{QStringLiteral("pedido"), pedido}, {QStringLiteral("codigo"), codigoProduto}});
    if (r.IsEmpty())
        return false;
    item = r.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
    descricao = r.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    if (descricao.isEmpty() && codigoProduto != 0)  // an order without items: the product asked for
        descricao = session_.SelectValue(via(link, QStringLiteral("SELECT descricao FROM praxo_ven.produto WHERE codigo_produto = :c")),
                                         {{QStringLiteral("c"), codigoProduto}})
                        .toString();
    return true;
}

// True when at least one item's product is composite, either by its own flag or by what
// composicao_virtual answers for its material. The query yields 1 or no row, so a null value means
// no such item.
bool TF_ExportacaoProdutosExpedidos::composto(const QString& link, double pedido) {
    return !session_.SelectValue(via(link, QStringLiteral("SELECT 1 FROM praxo_ven.item_pedido i JOIN praxo_ven.produto p ON "
                                                          "p.sequencial_produto = i.sequencial_produto WHERE i.sequencial_pedido = :p AND "
                                                          "(coalesce(p.romaneio_composicao, 0) = 1 OR praxo_mat.composicao_virtual("
                                                          "p.codigo_material) = 1) LIMIT 1")),
                                 {{QStringLiteral("p"), pedido}})
                .isNull();
}

// Widens composto to products that appear in grupo_produto, as the product itself or as the one
// substituted. Mind the arguments: the order comes first here and the link second, the reverse of
// composto.
bool TF_ExportacaoProdutosExpedidos::composicaoOuSimilar(double pedido, const QString& link) {
    return composto(link, pedido) ||
           !session_.SelectValue(via(link, QStringLiteral("SELECT 1 FROM praxo_ven.grupo_produto g WHERE EXISTS (SELECT 1 FROM "
                                                          "praxo_ven.item_pedido i WHERE i.sequencial_pedido = :p AND i.sequencial_produto "
                                                          "IN (g.sequencial_produto, g.produto_substituido)) LIMIT 1")),
                                 {{QStringLiteral("p"), pedido}})
                .isNull();
}

// Opens a box list for one order; product code 0 lists the boxes of the whole order. The text is
// rebuilt from the template each time, because the same query may have served the other side
// before.
void TF_ExportacaoProdutosExpedidos::abreLista(Query& lista, double pedido, double codigoProduto, const QString& link) {
    lista.Close();
    QString sql = QString::fromUtf8(kCaixasSql);
    // The tag is replaced before the text is passed through the link, while the literal still
    // stands exactly as written in the template.
    if (link == kRemoto)
        sql = via(link, sql.replace(QStringLiteral("'LOCAL' AS tipo"), QStringLiteral("'REMOTO' AS tipo")));
    lista.SQL = sql;
    lista.ParamByName(QStringLiteral("sequencial_pedido"), pedido);
    lista.ParamByName(QStringLiteral("codigo_produto"), codigoProduto);
    lista.Open();
    AtualizaBotoes();
}

// Fixes what is to be taken from the origin and opens its list. A product code selects one item; 0
// stands for the whole order, which is accepted only if no item is composite or has a similar
// product, as those must be moved one by one.
void TF_ExportacaoProdutosExpedidos::ItemOrigemExit() {
    const double pedido = nedtPedOrigem->Value();
    if (pedido == 0)
        return;
    const double codigo = Edt_ItemOrigem->Value();
    QString descricao;
    double item = 0;
    if (!localizaItem(link_PedidoOrigem, pedido, codigo, false, descricao, item)) {
        lb_ItemOrigem->clear();
        recusa(QStringLiteral("Item Pedido inexistente!"), Edt_ItemOrigem);
    }
    if (codigo != 0) {
        lb_ItemOrigem->setText(descricao);
        nSeqItemPedidoOrigem = item;
    } else {
        if (composto(link_PedidoOrigem, pedido)) {
            lb_ItemOrigem->clear();
            recusa(QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"),
                   Edt_ItemOrigem);
        }
        // composicaoOuSimilar also covers composites, but those were refused just above, so a hit
        // here can only mean a similar product and the message fits.
        if (composicaoOuSimilar(pedido, link_PedidoOrigem)) {
            lb_ItemOrigem->clear();
            recusa(QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"),
                   Edt_ItemOrigem);
        }
        lb_ItemOrigem->setText(QStringLiteral("<Todos>"));
        nSeqItemPedidoOrigem = 0;
    }
    abreLista(Q_Origem, pedido, codigo, link_PedidoOrigem);
    if (isVisible())
        nedtPedDestino->setFocus();
}

// Fixes which item receives the boxes and opens the destination list. No composite or similar
// check is needed to accept 0 here: the receiving item is searched box by box during the transfer.
void TF_ExportacaoProdutosExpedidos::ItemDestinoExit() {
    const double pedido = nedtPedDestino->Value();
    if (pedido == 0)
        return;
    const double codigo = Edt_ItemDestino->Value();
    QString descricao;
    double item = 0;
    // Locally an order without items is accepted (outer join); through the link it is not.
    if (!localizaItem(link_PedidoDestino, pedido, codigo, link_PedidoDestino == kLocal, descricao, item)) {
        Lb_ItemDestino->clear();
        recusa(QStringLiteral("Item Pedido inexistente!"), Edt_ItemDestino);
    }
    Lb_ItemDestino->setText(codigo != 0 ? descricao : QStringLiteral("<Todos>"));
    // 0 leaves the choice open: in kItemDestinoSql the test on the item key is then true for each
    // item, and the product decides. Another value restricts the search to that one item.
    nSeqItemPedidoDestino = codigo != 0 ? item : 0;
    abreLista(Q_Destino, pedido, codigo, link_PedidoDestino);
}

// A direction is enabled when its giving list has rows and the receiving list is open, even if
// empty. It must be called after each change in either list, which abreLista and the end of a
// transfer do.
void TF_ExportacaoProdutosExpedidos::AtualizaBotoes() {
    btnOrigemDestino->setEnabled(Q_Origem.Active() && !Q_Origem.IsEmpty() && Q_Destino.Active());
    btnOrigemDestinoTodos->setEnabled(btnOrigemDestino->isEnabled());
    btnDestinoOrigem->setEnabled(Q_Destino.Active() && !Q_Destino.IsEmpty() && Q_Origem.Active());
    btnDestinoOrigemTodos->setEnabled(btnDestinoOrigem->isEnabled());
}

// Marks rows by box key instead of row number, in the order of the given keys, replacing the
// earlier selection. A key that is not in the list is passed over.
void TF_ExportacaoProdutosExpedidos::Seleciona(TDBGrid* grid, const QList<double>& caixas) {
    grid->clearSelection();
    Dataset& d = grid->DataSet();
    const int coluna = d.FieldIndex(QStringLiteral("ID_ITEM_PEDIDO_LOTE"));
    for (double caixa : caixas)
        for (int row = 0; row < d.RecordCount(); ++row)
            if (d.ValueAt(row, coluna).toDouble() == caixa)
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Maps the direction onto transfereCaixas. In both calls the item and the first order number
// belong to the receiving side and the last number to the giving side; mixing them up would look
// for items in the wrong order.
void TF_ExportacaoProdutosExpedidos::Transfere(int todos, bool paraDestino) {
    nTodos = todos;
    if (paraDestino)
        transfereCaixas(Q_Origem, cxGridOrigemDBTableView1, todos != 0, link_PedidoOrigem, link_PedidoDestino,
                        nSeqItemPedidoDestino, nedtPedDestino->Value(), nedtPedOrigem->Value());
    else
        transfereCaixas(Q_Destino, cxGridDestinoDBTableView1, todos != 0, link_PedidoDestino, link_PedidoOrigem,
                        nSeqItemPedidoOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value());
}

// Moves one box to an item that the caller has already found. On the same side the row keeps its
// key and only changes item; across the databases it is copied under a new key and the old row is
// deleted. It must run inside the caller's transaction, or a failure between copy and delete would
// leave the box on both sides.
void TF_ExportacaoProdutosExpedidos::moveCaixa(double caixa, const QVariant& item, const QString& linkOrigem,
                                               const QString& linkDestino, const QString& usuario) {
    const Params params{{QStringLiteral("seq_item_pedido_destino"), item}, {QStringLiteral("id_item_pedido_lote"), caixa}};
    if (linkOrigem == linkDestino) {
        // Replication mode on the master's side only; an error rolls the transaction back,
        // and the mode with it (set_config is transactional).
        const bool remoto = linkOrigem == kRemoto;
        if (remoto)
            session_.Execute(via(kRemoto, QStringLiteral("CALL pkg_rpl.enable_replication_mode()")));
        session_.Execute(via(linkOrigem, QStringLiteral("UPDATE /*PRG #6174*/ praxo_ven.item_pedido_lote SET sequencial_item_pedido = "
                                                        ":seq_item_pedido_destino WHERE id_item_pedido_lote = :id_item_pedido_lote")),
                         params);
        // Called after the update, so the procedure finds the box already under its new item.
        session_.Execute(via(linkOrigem, QStringLiteral("CALL pkg_item_pedido_lote.atualiza_consist_item_recepcao(:id_item_pedido_lote)")),
                         {{QStringLiteral("id_item_pedido_lote"), caixa}});
        if (remoto)
            session_.Execute(via(kRemoto, QStringLiteral("CALL pkg_rpl.disable_replication_mode()")));
        return;
    }
    // Between the two databases: a copy on the target's side, the box gone from the source's,
    // with replication mode on at both so that neither copies it back.
    session_.Execute(QStringLiteral("CALL pkg_rpl.enable_replication_mode()"));
    session_.Execute(via(kRemoto, QStringLiteral("CALL pkg_rpl.enable_replication_mode()")));
    Params copia = params;
    copia.Set(QStringLiteral("usuario"), usuario);
    // The template's %1 is the table the box is read from. The target's link wraps the whole
    // statement first, and the source's link is then applied to the table name alone. From remote
    // to local, the INSERT stays plain and only the FROM table goes through the master.
    session_.Execute(via(linkDestino, QString::fromUtf8(kCopiaCaixaSql))
                         .arg(via(linkOrigem, QStringLiteral("praxo_ven.item_pedido_lote"))),
                     copia);
    // The delete must follow the copy, since the INSERT reads the box from this very row.
    session_.Execute(via(linkOrigem, QStringLiteral("DELETE /*PRG #6174*/ FROM praxo_ven.item_pedido_lote "
                                                    "WHERE id_item_pedido_lote = :id_item_pedido_lote")),
                     {{QStringLiteral("id_item_pedido_lote"), caixa}});
    session_.Execute(QStringLiteral("CALL pkg_rpl.disable_replication_mode()"));
    session_.Execute(via(kRemoto, QStringLiteral("CALL pkg_rpl.disable_replication_mode()")));
}

// Both lists again after a transfer; one not opened yet (an invoice cancellation moves the
// boxes before the destination's list exists) stays closed.
void TF_ExportacaoProdutosExpedidos::reabreListas() {
    // Uses the SQL and parameters that abreLista last set on each list, so the same order and
    // product are shown again with the boxes in their new places.
    for (Query* lista : {&Q_Origem, &Q_Destino})
        if (lista->Active())
            lista->Open();
}

// Drops the control row when a box goes back between the same two orders, and tells the caller
// whether it did. A move from 100 to 200 records origin 100 and destination 200; on the way back a
// is 200 and b is 100, the swapped comparison matches, the row is deleted and no new one is
// written. Only the row with the lowest key for that box number is looked at.
bool TF_ExportacaoProdutosExpedidos::removeControleEtiqueta(double caixa, double a, double b) {
    Dataset r;
    session_.Select(r,
                    QStringLiteral("SELECT /*PRG #6174*/ id_controle_etiqueta, sequencial_pedido_origem, sequencial_pedido_destino "
                                   "FROM praxo_ven.controle_etiqueta WHERE numero_caixa = :caixa ORDER BY id_controle_etiqueta LIMIT 1"),
                    {{QStringLiteral("caixa"), caixa}});
    if (r.IsEmpty())
        return false;
    const double origem = r.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).AsFloat();
    const double destino = r.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).AsFloat();
    if (!((origem == a && destino == b) || (origem == b && destino == a)))
        return false;
    session_.Execute(QStringLiteral("DELETE /*PRG #6174*/ FROM praxo_ven.controle_etiqueta WHERE id_controle_etiqueta = :id"),
                     {{QStringLiteral("id"), r.FieldByName(QStringLiteral("ID_CONTROLE_ETIQUETA")).Value()}});
    return true;
}

// Carries out a transfer in either direction; origem means the giving side, which may be the
// screen's destination. The checks come first and abort with a message, then the whole move runs
// in one transaction, and boxes whose product has no place in the receiving order stay behind and
// are reported at the end.
void TF_ExportacaoProdutosExpedidos::transfereCaixas(Query& origem, TDBGrid* grade, bool todas, const QString& linkOrigem,
                                                     const QString& linkDestino, double itemDestino, double pedidoDestino,
                                                     double pedidoOrigem) {
    if (!origem.Active() || origem.IsEmpty()) {
        // When undoing, an empty list means there is nothing to bring back, which is not an error.
        if (vDesfazerTransferenciaPedido)
            return;
        recusa(QStringLiteral("Nenhum Registro encontrado para transferir !"), nullptr);
    }
    // This reads the screen's fields whatever the direction. Once one origin item is chosen, its
    // boxes need an explicit counterpart and are not spread over the order by product.
    if (Edt_ItemOrigem->Value() != 0 && Edt_ItemDestino->Value() == 0)
        recusa(QStringLiteral("Selecione o item de destino!"), nullptr);
    const int colId = origem.FieldIndex(QStringLiteral("ID_ITEM_PEDIDO_LOTE"));
    QList<double> caixas;  // in selection order
    // The keys are collected before anything moves, because the loop below repositions the list's
    // cursor for each box.
    if (todas)
        for (int row = 0; row < origem.RecordCount(); ++row)
            caixas << origem.ValueAt(row, colId).toDouble();
    else
        for (const QModelIndex& index : grade->selectionModel()->selectedRows())
            caixas << origem.ValueAt(index.row(), colId).toDouble();
    if (caixas.isEmpty())
        recusa(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"),
               nullptr);
    if (pedidoOrigem == 0)
        recusa(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"), nullptr);
    if (pedidoDestino == 0)
        recusa(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"), nullptr);
    // The status is read again at the moment of the transfer, since the order may have been
    // invoiced after its field was left. It also covers the way back, where the giving order is
    // the screen's destination.
    if (!executandoDevolucao && !executandoCancelamentoNFe &&
        session_.SelectValue(via(linkOrigem, QStringLiteral("SELECT situacao FROM praxo_ven.pedido WHERE sequencial_pedido = :p")),
                             {{QStringLiteral("p"), pedidoOrigem}})
                .toString() == QLatin1String("F"))
        recusa(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"), nullptr);
    // Stops a transfer that needs the master before the transaction opens and anything is written.
    if ((linkOrigem == kRemoto || linkDestino == kRemoto) && !master_)
        throw Error(MasterNotAvailableMessage());

    QString naoEncontrados;
    QString ultimo;
    // The Locate calls below would otherwise drag the grid from row to row. The closing function
    // enables the controls again, also when the transfer fails.
    origem.DisableControls();
    RunThenAlways(
        [&] {
            Transaction transacao(session_);
            // Work lists for this transfer: key 1 collects the items that gave boxes, key 2 those
            // that received them. They are emptied first so that leftovers do not get
            // recalculated.
            LimpaClausulaIn(session_, 1);
            LimpaClausulaIn(session_, 2);
            // Read once before the loop, as the boxes share one giving order and so one category.
            const bool consistencia =
                session_.SelectValue(via(linkOrigem, QStringLiteral("SELECT c.gera_consistencia_entrada FROM praxo_ven.pedido p JOIN "
                                                                    "praxo_ven.categoria_pedido c ON c.sequencial_categoria_pedido = "
                                                                    "p.sequencial_categoria_pedido WHERE p.sequencial_pedido = :p")),
                                     {{QStringLiteral("p"), pedidoOrigem}})
                    .toInt() == 1;
            const QString usuario = UsuarioBanco(session_);
            QList<double> movidas;
            for (double caixa : caixas) {
                // Besides checking that the box is still listed, this places the cursor on it; the
                // FieldByName reads below depend on that position.
                if (!origem.Locate(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), caixa))
                    continue;
                const QVariant produto = origem.FieldByName(QStringLiteral("PRODUTO_EXPEDIDO")).Value();
                // The receiving item is one with the box's own product, or one whose composition
                // contains it one or two levels down; the exact product wins, then the lowest item
                // key. If an item's product contains A and A contains B, a box of B fits that
                // item. Null means the receiving order has no place for this box.
                const QVariant item = session_.SelectValue(
                    via(linkDestino, QString::fromUtf8(kItemDestinoSql)),
                    {{QStringLiteral("sequencial_produto_expedido"), produto},
                     {QStringLiteral("sequencial_pedido"), pedidoDestino},
                     {QStringLiteral("sequencial_item_pedido"), itemDestino}});
                if (!item.isNull()) {
                    moveCaixa(caixa, item, linkOrigem, linkDestino, usuario);
                    InsereClausulaIn(session_, 1, origem.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat());
                    InsereClausulaIn(session_, 2, item.toDouble());
                    // The box number is kept, not the row key: a box that crosses to the other
                    // database gets a new key there, while its number stays the same and is what
                    // controle_etiqueta is searched by.
                    movidas << origem.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsFloat();
                } else {
                    const QString nome = origem.FieldByName(QStringLiteral("PRODUTO")).AsString();
                    // Boxes of one product often follow each other, so a name equal to the last
                    // one reported is not added again: A, A, B gives A and B.
                    if (nome != ultimo) {
                        naoEncontrados += naoEncontrados.isEmpty()
                                              ? QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e "
                                                               "não puderam ser transferidos.\r") + nome
                                              : QStringLiteral("\r") + nome;
                        ultimo = nome;
                    }
                }
                if (consistencia)
                    session_.Execute(QStringLiteral("DELETE FROM praxo_ven.consistencia_item_recepcao WHERE id_item_pedido_lote = "
                                                    ":id AND sequencial_pedido = :p"),
                                     {{QStringLiteral("id"), caixa}, {QStringLiteral("p"), pedidoOrigem}});
            }
            if (!movidas.isEmpty()) {
                Dataset origens;
                // DISTINCT because one entry is added per box: an item that gave five boxes is
                // still recalculated once.
                session_.Select(origens, QStringLiteral("SELECT DISTINCT numero FROM praxo.clausula_in WHERE chave = 1"));
                // The giving items are recalculated only for a local order, and not during a
                // return or a cancellation; in those two modes they are left as they stand.
                if (linkOrigem == kLocal && !executandoDevolucao && !executandoCancelamentoNFe)
                    for (origens.First(); !origens.Eof(); origens.Next())
                        session_.Execute(QStringLiteral("CALL pkg_item_pedido_lote.atualiza_item_pedido(:i)"),
                                         {{QStringLiteral("i"), origens.Fields(0).Value()}});
                Dataset destinos;
                session_.Select(destinos, QStringLiteral("SELECT DISTINCT numero FROM praxo.clausula_in WHERE chave = 2"));
                for (destinos.First(); !destinos.Eof(); destinos.Next()) {
                    // The item is marked as shipped before it is recalculated, and both statements
                    // go to the side that holds the receiving order.
                    session_.Execute(via(linkDestino, QStringLiteral("UPDATE praxo_ven.item_pedido SET expedido = 1 "
                                                                     "WHERE sequencial_item_pedido = :i")),
                                     {{QStringLiteral("i"), destinos.Fields(0).Value()}});
                    session_.Execute(via(linkDestino, QStringLiteral("CALL pkg_item_pedido_lote.atualiza_item_pedido(:i)")),
                                     {{QStringLiteral("i"), destinos.Fields(0).Value()}});
                }
            }
            // Every box that moved keeps its control row, whatever else was not found: the
            // rows are what lets a transfer be undone.
            for (double numeroCaixa : movidas)
                if (!removeControleEtiqueta(numeroCaixa, pedidoOrigem, pedidoDestino))
                    session_.Execute(
                        QStringLiteral("INSERT /*PRG #6174*/ INTO praxo_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa, "
                                       "sequencial_pedido_origem, sequencial_pedido_destino, data_transferencia, usuario_transferencia) "
                                       "VALUES (nextval('praxo_ven.sq_controle_etiqueta'), :caixa, :origem, :destino, :data, :usuario)"),
                        {{QStringLiteral("caixa"), numeroCaixa},
                         {QStringLiteral("origem"), pedidoOrigem},
                         {QStringLiteral("destino"), pedidoDestino},
                         {QStringLiteral("data"), QDateTime::currentDateTime()},
                         {QStringLiteral("usuario"), usuario}});
            // The box moves, item updates and control rows become permanent together; an exception
            // before this point leaves none of them.
            transacao.Commit();
        },
        [&] {
            // The order matters: the lists are reopened with the controls active, and the buttons
            // are set last because they depend on what the reopened lists contain.
            origem.EnableControls();
            reabreListas();
            AtualizaBotoes();
        });
    // Shown after the commit, so that no transaction stays open while the message waits for the
    // user.
    if (!naoEncontrados.isEmpty())
        ShowInformation(naoEncontrados);
}

// Entry for an invoice cancellation. It presets both orders with item 0, meaning the whole order,
// and opens the form modally; the boxes then move from showEvent. If either number is 0 it does
// nothing.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0)
        return;
    // Must be set before localiza is called below, or an origin with status F would not be found.
    executandoCancelamentoNFe = true;
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    // Worked out before the form opens, because transfereCancelamento reads it during showEvent to
    // choose between the automatic move and the user's own.
    vSimilarComposicao = composicaoOuSimilar(AOrigem, localiza(AOrigem, true).link);
    if (!vDesfazerTransferenciaPedido)
        RunModal(*this);
}

// Brings the boxes back to the origin order without showing the form, and returns whether the
// caller may go on; with either number 0 there is nothing to undo and it returns true. The exits
// and the transfer can still refuse, which shows a message and throws Abort to the caller instead
// of returning false.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0)
        return true;
    // Set before the call below, which would otherwise open the modal form and start the forward
    // transfer.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // The form is not shown, so the exits that showEvent would run are called here. They provide
    // the links that the lists and the transfer need.
    PedidoOrigemExit();
    PedidoDestinoExit();
    // With composite or similar products the boxes cannot go back as a whole. The user must have
    // moved them by hand, so the method only checks that the order ADestino has no boxes left and
    // returns false if one remains.
    if (vSimilarComposicao) {
        if (!session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_ven.item_pedido_lote l JOIN praxo_ven.item_pedido i ON "
                                                 "i.sequencial_item_pedido = l.sequencial_item_pedido WHERE i.sequencial_pedido = :p "
                                                 "LIMIT 1"),
                                  {{QStringLiteral("p"), ADestino}})
                 .isNull()) {
            ShowError(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                                     "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                                     "Expedição\" de todos os Pedidos de Destino"));
            return false;
        }
        return true;
    }
    // Both item fields hold 0, so these open the full lists and set both item keys to 0, which
    // lets each box find its item in the origin order by product.
    ItemOrigemExit();
    ItemDestinoExit();
    Transfere(2, false);
    return true;
}

// Does not hold the form open, as it returns true in each case. It leaves in
// vFinalizadaTransferencia whether a cancellation has emptied the origin; outside a cancellation
// that flag is false.
bool TF_ExportacaoProdutosExpedidos::FormCloseQuery() {
    vFinalizadaTransferencia = false;
    if (executandoCancelamentoNFe && nedtPedOrigem->Value() != 0) {
        // Reopened with product code 0, because the list on screen may be limited to one product:
        // that one could be empty while the order still has boxes of another.
        abreLista(Q_Origem, nedtPedOrigem->Value(), 0, link_PedidoOrigem);
        vFinalizadaTransferencia = Q_Origem.IsEmpty();
    }
    return true;
}

} // namespace praxo
