// What the return-order entry sets up each time it is shown (and after "&Novo"): the
// panels of the company's entry filter, the delivery date, the client's sections and
// credit, the price-table and payment-condition locks, the billing columns, the agent who
// is himself typing the order, and the discounts page.
#include "TF_DevolucaoDigitacaoPedido.h"

#include "forms/base/ShownColumns.h"
#include "TF_AprovacaoTituloPagarDetalhe.h"
#include "TF_DevolucaoMercadoria.h"
#include "BoundText.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "platform/NumberFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace praxo {

namespace {

const QString kFormatoCredito = QStringLiteral("#,###,###,##0.00");
const QString kFormatoItens = QStringLiteral("###,##0.00");

// The outer SELECT exists because saldo needs columns that are computed in the inner one. With a
// limit of 10000, open titles of 3000, pre-dated cheques of 1000 and pending orders of 2500,
// limite_debito is 4000 and saldo is 3500. Each coalesce turns a missing amount into 0; a single
// null would otherwise make the whole balance null.
const char* kCreditoSql = R"SQL(SELECT /*PRG #5122*/ x.*, x.limite_credito - x.limite_debito - x.pedidos_pendentes AS saldo
  FROM (SELECT coalesce(c.limite_credito, 0) AS limite_credito,
               coalesce((SELECT sum(pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber))
                           FROM praxo_fin.titulo_receber t WHERE t.codigo_cliente = c.codigo_cliente), 0)
             + coalesce((SELECT sum(pkg_cheque_pre.valor_aberto(ch.sequencial_cheque_pre, current_date))
                           FROM praxo_fin.cheque_pre ch WHERE ch.codigo_cliente = c.codigo_cliente), 0) AS limite_debito,
               coalesce(c.limite_pedido, 0) AS limite_pedido,
               sc.descricao,
               coalesce(pkg_cliente.pedidos_pendentes(c.codigo_cliente, :codigo_empresa, :sequencial_pedido), 0)
                 AS pedidos_pendentes
          FROM praxo_fin.cliente c
          LEFT JOIN praxo_fin.situacao_cliente sc ON sc.sequencial_situacao_cliente = c.sequencial_situacao_cliente
         WHERE c.codigo_cliente = :CODIGO_CLIENTE) x)SQL";

// An item of type 'P' already carries its weight as the quantity; other items multiply it by the
// product's net weight. So 120 of type 'P' plus 10 units at 2.5 give 145. A sum without GROUP BY
// returns one row even for an order without items, and the coalesce makes that row 0.
const char* kPesoSql = R"SQL(SELECT /*PRG #5122*/ coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade
                                              ELSE coalesce(p.peso_liquido, 0) * i.quantidade END), 0) AS peso_bruto
  FROM praxo_ven.item_pedido i
  JOIN praxo_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO)SQL";

// The client is left-joined, so an entity that is not a client still returns a row, with tem_secao
// counted as 0.
const char* kClienteSql = R"SQL(SELECT /*PRG #5122*/ e.id_entidade, c.cgc_matriz,
       (SELECT count(*) FROM praxo_ven.secao_comercial_cliente s WHERE s.codigo_cliente = c.codigo_cliente) AS tem_secao
  FROM praxo_ven.entidade e
  LEFT JOIN praxo_fin.cliente c ON c.id_entidade = e.id_entidade
 WHERE e.codigo_entidade = :CODIGO_ENTIDADE)SQL";

} // namespace

// The order of steps matters: the filters are read before the agent is settled, the client is
// opened before the price-table lock is decided, and the values shared through estado_ are copied
// once the locks are final.
void TF_DevolucaoDigitacaoPedido::mostra() {
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    // The entry filter follows the company selected in the list window when that window exists,
    // and the order's own company otherwise.
    const QVariant empresaLista = lista ? lista->DBLookupComboBox1.KeyValue : cab(QStringLiteral("CODIGO_EMPRESA"));
    Dataset par;
    session_.Select(par,
                    QStringLiteral("SELECT filtro_categoria_pedido, filtro_digitacao_pedido FROM praxo_ven.parametros "
                                   "WHERE codigo_empresa = :empresa"),
                    {{QStringLiteral("empresa"), empresaLista}});
    vFiltroCategoriaVenda = par.IsEmpty() ? 0 : par.FieldByName(QStringLiteral("FILTRO_CATEGORIA_PEDIDO")).AsInteger();
    vFiltro_digitacao_pedido = par.IsEmpty() ? QString() : par.FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO")).AsString();
    // Only "E" selects the sales-team panel. Every other value, including the empty string used
    // when the company has no parameter row, shows the region panel.
    const bool porEquipe = vFiltro_digitacao_pedido == QLatin1String("E");
    Panel_EquipeVenda->setVisible(porEquipe);
    Panel_RegiaoVenda->setVisible(!porEquipe);

    // This second read of the same table uses the order's own company, which can differ from the
    // one selected in the list. The price-table and billing settings therefore belong to the
    // order, not to the list.
    Dataset empresa;
    session_.Select(empresa,
                    QStringLiteral("SELECT tabela_preco_descentralizada, habilita_criterio_faturamento FROM praxo_ven.parametros "
                                   "WHERE codigo_empresa = :empresa"),
                    {{QStringLiteral("empresa"), cab(QStringLiteral("CODIGO_EMPRESA"))}});
    tabela_preco_descentralizada =
        empresa.IsEmpty() ? 0 : empresa.FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).AsInteger();
    LimiteItensPedido = BuscaConfig(session_, QStringLiteral("limite_itens_pedido")).toInt();

    lblPedido->setText(QStringLiteral("Pedido ") + cab(QStringLiteral("NUMERO_PEDIDO")).toString());
    const bool inserindo = Q_Pedido.State() == DatasetState::Insert;
    if (inserindo) {
        // A row being inserted tells its controls nothing: its defaults are shown now.
        for (TDBEdit* e : findChildren<TDBEdit*>())
            if (&e->DataSet() == &Q_Pedido)
                e->Reload();
        for (TDBText* t : findChildren<TDBText*>())
            t->Reload();
    }
    const int descontos = PageControl1->indexOf(TabDescontos);
    // Visualiza_Descontos may write a zero into the order, so it is called only for an order
    // already being edited. A new order starts with the page hidden and no delivery date. In any
    // other state the page is hidden too, but the date box keeps its last setting.
    if (!inserindo && Q_Pedido.State() == DatasetState::Edit) {
        cbDataEntrega->setChecked(!cab(QStringLiteral("DATA_ENTREGA")).isNull());
        Visualiza_Descontos();
    } else {
        PageControl1->setTabVisible(descontos, false);
        if (inserindo)
            cbDataEntrega->setChecked(false);
    }
    dtDataEntrega->setEnabled(cbDataEntrega->isChecked());
    // A date still held by the order while the box is unticked is cleared, so that a date the user
    // sees as switched off is not saved. A consultation leaves the order untouched.
    if (!cbDataEntrega->isChecked() && !cab(QStringLiteral("DATA_ENTREGA")).isNull() && !consulta_)
        defineCab(QStringLiteral("DATA_ENTREGA"), QVariant());
    if (isVisible())
        DBEdit2->setFocus();

    // The panel is hidden first because abreCliente returns before deciding on it unless the order
    // is being edited or inserted.
    Panel_Secao->setVisible(false);
    abreCliente();
    abreCredito();
    reabreItens();
    visualizarPedidos =
        session_.SelectValue(QStringLiteral("SELECT visualizar_pedidos FROM praxo_rh.funcionario WHERE username LIKE :USUARIO"),
                             {{QStringLiteral("USUARIO"), session_.SelectOne(QStringLiteral("SELECT session_user")).toString()}})
            .toInt();
    estado_.visualizarPedidos = visualizarPedidos;

    // A client with a price table of his own fixes the order's table. This runs after abreCliente
    // and replaces the lock that method sets on a new order.
    const bool semTabelaCliente = cab(QStringLiteral("TABELA_CLIENTE")).isNull();
    trancaEdit(DBEdit5, B_TabelaPreco, !semTabelaCliente);
    if (semTabelaCliente && !Q_Item_Pedido.IsEmpty())
        DBEdit5->setReadOnly(true);  // an order with items keeps its table
    abrePeso();
    // The payment condition is open on a new order. On an existing one it can be changed only by a
    // user whose visualizar_pedidos is 1, so that value must have been read by now.
    trancaEdit(DBEdit6, B_CondicaoPagamento, !inserindo && visualizarPedidos != 1);

    PageControl1->setCurrentIndex(0);
    SetToolButtonVisible(b_devolucao, Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);
    colunasFaturamento_ =
        !empresa.IsEmpty() && empresa.FieldByName(QStringLiteral("HABILITA_CRITERIO_FATURAMENTO")).AsInteger() == 1;
    // Columns are located by name because their positions depend on the item query; one that the
    // query does not return is skipped.
    for (const char* coluna : {"UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO"}) {
        const int indice = Q_Item_Pedido.FieldIndex(QString::fromLatin1(coluna));
        if (indice >= 0)
            DBGrid1->setColumnHidden(indice, !colunasFaturamento_);
    }
    mostraRepresentanteDigitando();

    estado_.vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
    // This must follow the trancaEdit calls that decide the button.
    // OrderRecord::verificaTabelaPreco reads a field of this name and checks that the table
    // belongs to the agent only when it is true.
    estado_.tabelaPrecoHabilitada = B_TabelaPreco->isEnabled();
    estado_.especie_pagamento_cliente = especie_pagamento_cliente;
    // The callback lets the record's team check return the cursor to the field without knowing the
    // form. It captures this, so it must not be called after the form is destroyed.
    estado_.focaEquipeVenda = [this] {
        if (isVisible())
            dbEquipeVenda->setFocus();
    };
    if (consulta_)
        Consulta();
}

// An agent typing his own order: with orders entered per sales team he is the order's agent,
// and only a supervisor or manager may choose another.
void TF_DevolucaoDigitacaoPedido::mostraRepresentanteDigitando() {
    // The login is followed from employee to entity to agent. A row means that the user is himself
    // an agent; no row means that he is typing for others.
    Dataset rep;
    session_.Select(rep,
                    QStringLiteral("SELECT e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia "
                                   "FROM praxo_fin.representante r JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade "
                                   "JOIN praxo_rh.funcionario f ON f.id_entidade = e.id_entidade "
                                   "WHERE f.username = session_user LIMIT 1"));
    vRepresentanteDigitando = !rep.IsEmpty();
    const bool inserindo = Q_Pedido.State() == DatasetState::Insert;
    if (!vRepresentanteDigitando) {
        // For a user who is not an agent, a new order starts without one and the field stays open.
        // Values that are already null are not written again.
        if (inserindo) {
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE"})
                if (!cab(QString::fromLatin1(c)).isNull())
                    defineCab(QString::fromLatin1(c), QVariant());
        }
        trancaEdit(DBEdit1, b_representante, false);
        return;
    }
    vTipoRepresentante = rep.FieldByName(QStringLiteral("TIPO_AGENTE")).AsString();
    // Outside team entry only the flag and the agent type are recorded; the agent field and its
    // lock stay as they were.
    if (vFiltro_digitacao_pedido != QLatin1String("E"))
        return;
    // Of these three fields only CODIGO_REPRESENTANTE is written to the order table; the entity
    // code and the trade name are there for display and for the checks made before posting.
    if (inserindo) {
        defineCab(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), rep.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).Value());
        defineCab(QStringLiteral("CODIGO_REPRESENTANTE"), rep.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
        defineCab(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"), rep.FieldByName(QStringLiteral("FANTASIA")).Value());
    }
    const bool escolhe = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
    trancaEdit(DBEdit1, b_representante, !escolhe);
}

// The field and its lookup button are switched together, because a button left enabled would still
// offer a way to change a locked value.
void TF_DevolucaoDigitacaoPedido::trancaEdit(TDBEdit* edit, QToolButton* botao, bool tranca) {
    edit->setReadOnly(tranca);
    botao->setEnabled(!tranca);
}

void TF_DevolucaoDigitacaoPedido::abreCliente() {
    Q_Cliente.Close();
    Q_Cliente.SQL = QString::fromUtf8(kClienteSql);
    Q_Cliente.ParamByName(QStringLiteral("CODIGO_ENTIDADE"), cab(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")));
    Q_Cliente.Open();
    const DatasetState estado = Q_Pedido.State();
    // For an order that is only being viewed, the client query stays open but the section panel
    // and the price-table lock are not touched.
    if (estado != DatasetState::Edit && estado != DatasetState::Insert)
        return;
    const int secoes = Q_Cliente.IsEmpty() ? 0 : Q_Cliente.FieldByName(QStringLiteral("TEM_SECAO")).AsInteger();
    Panel_Secao->setVisible(secoes > 0);
    // Only a new order takes its price-table lock from the client's sections; for an order being
    // edited, mostra decides it.
    if (estado == DatasetState::Insert)
        trancaEdit(DBEdit5, B_TabelaPreco, secoes > 0);
}

void TF_DevolucaoDigitacaoPedido::abreCredito() {
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.SQL = QString::fromUtf8(kCreditoSql);
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_CLIENTE"), cab(QStringLiteral("CODIGO_CLIENTE")));
    Q_Credito_Cliente.ParamByName(QStringLiteral("codigo_empresa"), cab(QStringLiteral("CODIGO_EMPRESA")));
    Q_Credito_Cliente.ParamByName(QStringLiteral("sequencial_pedido"), cab(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Credito_Cliente.Open();
    const bool vazio = Q_Credito_Cliente.IsEmpty();
    // Labels are found by object name inside gbSituacaoCliente and used directly, so renaming one
    // in the form requires the same change here. With no client row they go blank, which keeps "no
    // client" distinct from a real 0.00.
    auto valor = [&](const char* rotulo, const char* coluna) {
        auto* l = gbSituacaoCliente->findChild<QLabel*>(QString::fromLatin1(rotulo));
        l->setText(vazio ? QString()
                         : FormatFloat(kFormatoCredito, Q_Credito_Cliente.FieldByName(QString::fromLatin1(coluna)).AsFloat()));
    };
    gbSituacaoCliente->findChild<QLabel*>(QStringLiteral("lblSituacaoCliente"))
        ->setText(vazio ? QString() : Q_Credito_Cliente.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    valor("lblLimitePedido", "LIMITE_PEDIDO");
    valor("lblLimiteCredito", "LIMITE_CREDITO");
    valor("lblDebito", "LIMITE_DEBITO");
    valor("lblSaldo", "SALDO");
}

void TF_DevolucaoDigitacaoPedido::abrePeso() {
    Q_Peso.Close();
    Q_Peso.SQL = QString::fromUtf8(kPesoSql);
    Q_Peso.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"), cab(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Peso.Open();
    // No empty test is needed, since the weight query returns exactly one row.
    lblPesoTotalPedido->setText(FormatFloat(kFormatoItens, Q_Peso.FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat()));
}

// The total is read from the current item row, not added up here; with the query closed or without
// items, a formatted zero is shown.
void TF_DevolucaoDigitacaoPedido::mostraTotais() {
    const bool linha = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
    lblValorTotalPedido->setText(
        linha ? FormatFloat(kFormatoItens, Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_TOTAL_GERAL")).AsFloat())
              : FormatFloat(kFormatoItens, 0));
}

// The discounts the order's agent may give, and the special one when his client allows it.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos() {
    Dataset rep;
    session_.Select(rep,
                    QStringLiteral("SELECT coalesce(desconto_promocional, 0) AS promocional, coalesce(desconto_concedido, 0) "
                                   "AS concedido, coalesce(desconto_especial, 0) AS especial FROM praxo_fin.representante "
                                   "WHERE codigo_representante = :r"),
                    {{QStringLiteral("r"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))}});
    // An agent who is not found counts as having no discount permission at all.
    auto flag = [&](const char* c) { return rep.IsEmpty() ? 0 : rep.FieldByName(QString::fromLatin1(c)).AsInteger(); };
    const int promocional = flag("PROMOCIONAL");
    const int concedido = flag("CONCEDIDO");
    const int especialAgente = flag("ESPECIAL");
    const int especialCliente =
        session_.SelectValue(QStringLiteral("SELECT permitir_desconto_especial FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
                             {{QStringLiteral("c"), cab(QStringLiteral("CODIGO_CLIENTE"))}})
            .toInt();
    // The special discount needs both permissions: with the agent's at 1 and the client's at 0 or
    // null, it stays hidden.
    const bool especial = especialCliente == 1 && especialAgente == 1;
    const int pagina = PageControl1->indexOf(TabDescontos);
    if (promocional != 1 && concedido != 1 && !especial) {
        PageControl1->setTabVisible(pagina, false);
        return;
    }
    PageControl1->setTabVisible(pagina, true);
    // Hiding the parent widget removes the whole row, so each edit needs a container of its own. A
    // hidden discount is also reset, or it would go on being saved unseen. Only a non-zero value
    // is written, so that opening an order does not change it needlessly.
    auto linha = [&](TDBEdit* edit, const char* coluna, bool visivel) {
        edit->parentWidget()->setVisible(visivel);
        if (!visivel && !consulta_ && Q_Pedido.FieldByName(QString::fromLatin1(coluna)).AsFloat() != 0)
            defineCab(QString::fromLatin1(coluna), 0);
    };
    linha(edDescontoPromocional, "DESCONTO_PROMOCIONAL", promocional == 1);
    // The duplicata discount is governed by the agent's desconto_concedido permission, although
    // the two names differ.
    linha(edDescontoDuplicata, "DESCONTO_DUPLICATA", concedido == 1);
    linha(edDescontoEspecial, "DESCONTO_ESPECIAL", especial);
}

// Unticking the box drops the stored date at once, then moves the focus to the agent field on a
// new order or to DBEdit3 on an existing one.
void TF_DevolucaoDigitacaoPedido::cbDataEntregaClick() {
    dtDataEntrega->setEnabled(cbDataEntrega->isChecked());
    if (cbDataEntrega->isChecked()) {
        dtDataEntrega->setFocus();
        return;
    }
    if (!cab(QStringLiteral("DATA_ENTREGA")).isNull())
        defineCab(QStringLiteral("DATA_ENTREGA"), QVariant());
    (Q_Pedido.State() == DatasetState::Insert ? DBEdit1 : DBEdit3)->setFocus();
}

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick() {
    TF_AprovacaoTituloPagarDetalhe detalhes(session_, this);
    // The dialog's mode, title and order are set before RunModal so that it opens with them.
    detalhes.titulo_historico = true;
    detalhes.Chamador.sequencial_titulo_receber = TituloHistorico;
    detalhes.Chamador.sequencial_pedido = cab(QStringLiteral("SEQUENCIAL_PEDIDO"));
    RunModal(detalhes);
}

// A key press routed here from DBEdit11 adds the item and is swallowed, so the base form does not
// handle it as well.
void TF_DevolucaoDigitacaoPedido::FormKeyPress(QWidget* focused, bool& swallowed) {
    if (focused == DBEdit11) {
        swallowed = true;
        b_adiciona->click();
        return;
    }
    TF_DetailGrid2::FormKeyPress(focused, swallowed);
}

bool TF_DevolucaoDigitacaoPedido::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && teclaUnidade(static_cast<QKeyEvent*>(event)))
        return true;
    // Escape in DBEdit4 steps back to the agent field. Returning true stops the event here, so the
    // base class does not also act on the Escape.
    if (watched == DBEdit4 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        DBEdit1->setFocus();
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

} // namespace praxo
