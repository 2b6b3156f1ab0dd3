/*
 * Shows the return details of one receivable title, read from four queries into header labels,
 * three grid pages and commission totals. The caller fills Chamador and titulo_historico first;
 * showing the view then runs Mostra, which opens the title's queries, works out the order and
 * opens the queries that depend on it. The two buttons lead on to the title and to the order, and
 * both run under RunGuarded so that a refusal is shown instead of escaping into Qt. Nothing is
 * written to the database by the code here.
 */
#include "TF_AprovacaoTituloPagarDetalhe.h"

#include "StepGuards.h"

#include "forms/base/ShownColumns.h"
#include "NeighbourScreens.h"
#include "TF_DevolucaoDigitacaoPedido.h"
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Errors.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// LIMIT 1 with this sort keeps a single row per title. A title linked to orders 310 and 305 shows
// 305, and one without a link still returns its row with a null order, because the link is a left
// join. Representative 42 reads "00000042 - " plus the name; lpad would cut a code longer than
// eight digits.
const char* kDetalhesSql = R"SQL(SELECT t.sequencial_titulo_receber, t.numero_titulo, r.sequencial_pedido,
       lpad(t.codigo_representante::text, 8, '0') || ' - ' || rp.razao_social AS representante,
       left(praxo_ven.notas_pedido(r.sequencial_pedido), 100) AS nota_saida
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.representante rp ON rp.codigo_representante = t.codigo_representante
  LEFT JOIN praxo_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber
 WHERE t.sequencial_titulo_receber = :sequencial_titulo_receber
 ORDER BY r.sequencial_pedido NULLS LAST
 LIMIT 1)SQL";

// The left joins keep an instruction that has no remessa or retorno yet; those columns are then
// null. Only the first 250 characters of the note are fetched, since the grid shows it on one
// line.
const char* kInstrucaoSql = R"SQL(SELECT it.data, it.usuario AS username, ic.descricao, it.complemento,
       left(it.observacao, 250) AS observacao_mostrar, rm.numero_remessa, rm.data_remessa,
       rt.data AS data_retorno, rt.sequencial_retorno
  FROM praxo_fin.instrucao_titulo it
  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
  LEFT JOIN praxo_fin.remessa rm ON rm.sequencial_remessa = it.sequencial_remessa
  LEFT JOIN praxo_fin.retorno rt ON rt.sequencial_retorno = it.sequencial_retorno
 WHERE it.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER
 ORDER BY it.data)SQL";

// One row per returned item and commission debit; the total counts each item once.
const char* kComissaoSql = R"SQL(SELECT p.descricao AS produto, i.quantidade_devolvida, i.desconto,
       (SELECT sum(x.desconto) FROM praxo_ven.item_pedido x
         WHERE x.sequencial_pedido = i.sequencial_pedido AND coalesce(x.desconto, 0) <> 0) AS desconto_total,
       m.descricao AS motivo, coalesce(c.valor, 0) AS desc_comissao,
       CASE i.tipo_devolucao WHEN 'D' THEN 'Devolução' WHEN 'B' THEN 'Bonificação' WHEN 'Q' THEN 'Quebra de Peso'
                             WHEN 'R' THEN 'Refaturamento' END AS tipo
  FROM praxo_ven.item_pedido i
  JOIN praxo_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  LEFT JOIN praxo_ven.motivo_devolucao_venda m ON m.codigo_motivo_devolucao_venda = i.codigo_motivo_devolucao
  LEFT JOIN (SELECT cc.valor, cc.sequencial_pedido FROM praxo_fin.conta_corrente_agente cc
               LEFT JOIN praxo_fin.especie_comissao e ON e.id_especie_comissao = cc.id_especie_comissao
              WHERE coalesce(e.operacao, 'D') = 'D') c ON c.sequencial_pedido = i.sequencial_pedido
 WHERE i.sequencial_pedido = :sequencial_pedido AND coalesce(i.desconto, 0) <> 0
 ORDER BY i.sequencial_item_pedido)SQL";

// The window sums repeat the same totals on every row, so the labels can read them from whichever
// row is current. An entry counts as a debit only when tipo_liberacao is 'D'; null counts as a
// credit. With a credit of 50 on a base of 1000 and a debit of 20, each row carries valor_pedido
// 1000, valor_comissao 50 and extorno_comissao 20.
const char* kContaCorrenteSql = R"SQL(SELECT cc.*, CASE WHEN cc.tipo_liberacao = 'D' THEN 'D' ELSE 'C' END AS tipo,
       sum(CASE WHEN coalesce(cc.tipo_liberacao, 'C') <> 'D' THEN cc.valor_base ELSE 0 END) OVER () AS valor_pedido,
       sum(CASE WHEN coalesce(cc.tipo_liberacao, 'C') <> 'D' THEN cc.valor ELSE 0 END) OVER () AS valor_comissao,
       sum(CASE WHEN cc.tipo_liberacao = 'D' THEN cc.valor ELSE 0 END) OVER () AS extorno_comissao
  FROM praxo_fin.conta_corrente_agente cc
 WHERE cc.sequencial_pedido = :sequencial_pedido
 ORDER BY cc.data_criacao, cc.id_conta_corrente_agente)SQL";

// Gives the text of a field of the current row for a label. A closed query, an empty result and a
// null all give an empty text, so a caller needs no check before asking.
QString valor(const Query& q, const char* campo) {
    if (!q.Active() || q.IsEmpty())
        return {};
    const Field& f = q.FieldByName(QString::fromLatin1(campo));
    if (f.IsNull())
        return {};
    // Fractional numbers are written the Brazilian way whatever the system locale is: 1234.5
    // becomes "1.234,50". Other types, such as the order number when it is an integer, keep the
    // field's own text.
    if (f.DataType() == FieldType::Float || f.DataType() == FieldType::Currency)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.AsFloat(), 'f', 2);
    return f.AsString();
}

} // namespace

// Only builds the view and hands the queries their SQL. No query is opened here, because the title
// to show is set in Chamador after construction.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(Session& session, QWidget* parent)
    : TF_Consult_Form5(parent), Q_Detalhes(session, QStringLiteral("Q_Detalhes")), Q_Instrucao(session, QStringLiteral("Q_Instrucao")),
      Q_Comissao(session, QStringLiteral("Q_Comissao")), Q_ContaCorrente(session, QStringLiteral("Q_ContaCorrente")),
      session_(session) {
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Devolução"));
    Q_Detalhes.SQL = QString::fromUtf8(kDetalhesSql);
    Q_Instrucao.SQL = QString::fromUtf8(kInstrucaoSql);
    Q_Comissao.SQL = QString::fromUtf8(kComissaoSql);
    Q_ContaCorrente.SQL = QString::fromUtf8(kContaCorrenteSql);
    b_detalhe->setText(QStringLiteral("&Título Receber"));
    b_imprime->setText(QStringLiteral("&Pedido"));
    auto* layout = new QVBoxLayout(Body);
    auto* cabecalho = new QFormLayout;
    // Creates a header label, stores it in the member passed by reference and gives it a caption
    // row; the member has no usable value before this call.
    auto rotulo = [&](QLabel*& l, const char* nome, const QString& titulo) {
        l = new QLabel(Body);
        l->setObjectName(QString::fromLatin1(nome));
        cabecalho->addRow(titulo, l);
    };
    rotulo(lblPedido, "lblPedido", QStringLiteral("Pedido"));
    rotulo(lblNotaFiscal, "lblNotaFiscal", QStringLiteral("Nota Fiscal"));
    rotulo(lblTitulo, "lblTitulo", QStringLiteral("Título"));
    rotulo(lblAgente, "lblAgente", QStringLiteral("Agente"));
    layout->addLayout(cabecalho);
    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of this table is the order of the tabs and of grades_. The AfterOpen handlers
    // below address the grids by the same positions 0, 1 and 2, so a page moved here must be moved
    // there too.
    const std::pair<Query*, QString> paginas[] = {{&Q_Instrucao, QStringLiteral("Instruções")},
                                                  {&Q_Comissao, QStringLiteral("Itens Devolvidos")},
                                                  {&Q_ContaCorrente, QStringLiteral("Conta Corrente")}};
    for (int i = 0; i < 3; ++i) {
        grades_[i] = new TDBGrid(*paginas[i].first, PageControl1);
        PageControl1->addTab(grades_[i], paginas[i].second);
    }
    // The columns are chosen after each open, when the result's fields exist. The handler reads
    // grades_[0] when it runs, so the grid must be in place before Mostra opens the query.
    Q_Instrucao.AfterOpen = [this](Dataset&) {
        MostraColunas(*grades_[0], {{"DATA", "Data"}, {"USERNAME", "Usuário"}, {"DESCRICAO", "Descrição"},
                                    {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"}});
    };
    Q_Comissao.AfterOpen = [this](Dataset&) {
        MostraColunas(*grades_[1], {{"PRODUTO", "Produto"}, {"QUANTIDADE_DEVOLVIDA", "Qtde Devolvida"}, {"DESCONTO", "Desconto"},
                                    {"MOTIVO", "Motivo"}, {"DESC_COMISSAO", "Desc. Comissão"}, {"TIPO", "Tipo"}});
    };
    Q_ContaCorrente.AfterOpen = [this](Dataset&) {
        MostraColunas(*grades_[2], {{"TIPO", "Tipo"}, {"DATA_CRIACAO", "Data Criação"}, {"USUARIO", "Usuário"},
                                    {"DATA", "Liberação"}, {"DOCUMENTO", "Documento"}, {"VALOR", "Comissão"},
                                    {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "Alíquota"}});
    };
    layout->addWidget(PageControl1);
    auto* totais = new QFormLayout;
    lblTotalValorBase = new QLabel(Body);
    lblComissao = new QLabel(Body);
    lblExtornoComissao = new QLabel(Body);
    lblTotalValorBase->setObjectName(QStringLiteral("lblTotalValorBase"));
    lblComissao->setObjectName(QStringLiteral("lblComissao"));
    lblExtornoComissao->setObjectName(QStringLiteral("lblExtornoComissao"));
    totais->addRow(QStringLiteral("Total Valor Base"), lblTotalValorBase);
    totais->addRow(QStringLiteral("Comissão"), lblComissao);
    totais->addRow(QStringLiteral("Extorno Comissão"), lblExtornoComissao);
    layout->addLayout(totais);
    connect(b_detalhe, &QToolButton::clicked, this, [this] { RunGuarded([this] { TituloReceberClick(); }); });
    // The pop-up item stands for the button, with its own key.
    QAction* tituloReceber = AddMenuItem(QStringLiteral("TituloReceber1"), QStringLiteral("Título Receber"),
                                         QKeySequence(Qt::CTRL | Qt::Key_T));
    // Going through the button gives the menu item the same guarded action and the same enabled
    // state, so the two cannot drift apart.
    connect(tituloReceber, &QAction::triggered, this, [this] {
        if (b_detalhe->isEnabled())
            b_detalhe->click();
    });
    connect(b_imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { PedidoClick(); }); });
}

// The grids watch the query members, which are destroyed before the base class deletes the child
// widgets. Deleting the grids here keeps them from outliving what they watch.
TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() {
    for (TDBGrid* g : grades_)
        delete g;
}

// Every show event reads the data again, so a view shown a second time with another title in
// Chamador displays the new one. An error while opening is reported by RunGuarded and does not
// leave the event handler.
void TF_AprovacaoTituloPagarDetalhe::showEvent(QShowEvent* event) {
    TF_Consult_Form5::showEvent(event);
    RunGuarded([this] { Mostra(); });
}

void TF_AprovacaoTituloPagarDetalhe::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu->popup(event->globalPos());
    event->accept();
}

// Q_Detalhes has to be opened first, because the order used by the last two queries may come from
// its row. Each query is closed before its parameter changes, so that the open runs with the new
// value.
void TF_AprovacaoTituloPagarDetalhe::Mostra() {
    Q_Detalhes.Close();
    Q_Detalhes.ParamByName(QStringLiteral("sequencial_titulo_receber"), Chamador.sequencial_titulo_receber);
    Q_Detalhes.Open();
    Q_Instrucao.Close();
    Q_Instrucao.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), Chamador.sequencial_titulo_receber);
    Q_Instrucao.Open();
    // In history mode the order is the caller's; otherwise it is the one linked to the title. With
    // no title row or no link the value is null, and as "= NULL" matches nothing in SQL, the item
    // and commission pages stay empty.
    const QVariant pedido = titulo_historico ? Chamador.sequencial_pedido
                                             : (Q_Detalhes.IsEmpty() ? QVariant()
                                                                     : Q_Detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value());
    for (Query* q : {&Q_Comissao, &Q_ContaCorrente}) {
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_pedido"), pedido);
        q->Open();
    }
    lblPedido->setText(valor(Q_Detalhes, "SEQUENCIAL_PEDIDO"));
    lblNotaFiscal->setText(valor(Q_Detalhes, "NOTA_SAIDA"));
    lblTitulo->setText(valor(Q_Detalhes, "NUMERO_TITULO"));
    lblAgente->setText(valor(Q_Detalhes, "REPRESENTANTE"));
    // The three totals sit on every commission row, so the first row after the open is enough. An
    // order without commission entries has no row, and the labels are then blank and not zero.
    lblTotalValorBase->setText(valor(Q_ContaCorrente, "VALOR_PEDIDO"));
    lblComissao->setText(valor(Q_ContaCorrente, "VALOR_COMISSAO"));
    lblExtornoComissao->setText(valor(Q_ContaCorrente, "EXTORNO_COMISSAO"));
    PageControl1->setCurrentIndex(0);
    // History mode is reached from the order entry itself, so the way back into the order is
    // closed there.
    b_imprime->setEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::TituloReceberClick() {
    // The title list is local to the first step and is destroyed when that step ends, so the
    // clean-up runs after it has gone. The clean-up also runs when opening the title fails, so the
    // caller's timer is restarted either way.
    RunThenAlways(
        [this] {
            std::unique_ptr<vizinhos::TF_Titulo_Receber_Novo> lista = vizinhos::CriaTituloReceber(this, session_);
            // In history mode the company is the session's current one; in approval mode it is the
            // company the caller supplied with the title.
            lista->Q_Titulo_Receber_Params.Set(QStringLiteral("EMPRESA"), titulo_historico ? QVariant(EmpresaAtual(session_))
                                                                                             : Chamador.codigo_empresa);
            lista->Q_Titulo_Receber_Params.Set(QStringLiteral("CHAVE"), Chamador.sequencial_titulo_receber);
            // All three situations are switched on so that the title is found whether it is open,
            // settled or overdue.
            for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
                lista->Q_Titulo_Receber_Params.Set(QString::fromLatin1(p), QStringLiteral("S"));
            lista->AbreTitulos();
            lista->B_AlteraClick(true);
        },
        [this] {
            // Calling an empty std::function throws, so a caller that has no timer may leave
            // reativaTimer unset.
            if (!titulo_historico && Chamador.reativaTimer)
                Chamador.reativaTimer();
        });
}

// Does nothing when the title has no row or no linked order, as there is then no order to open.
void TF_AprovacaoTituloPagarDetalhe::PedidoClick() {
    if (Q_Detalhes.IsEmpty() || Q_Detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).IsNull())
        return;
    // A wizard of its own holds the order record; the order entry only consults it.
    TF_DevolucaoMercadoriaAssistente assistente(session_, this);
    // The record is loaded before the entry is built, because the entry's constructor binds to the
    // current wizard's Q_Pedido by reference. Declaring the wizard first also makes it die last,
    // so that reference stays valid for the entry's whole life.
    assistente.Registro.Abre(Q_Detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat());
    TF_DevolucaoDigitacaoPedido entrada(session_, this);
    // Consultation must be set before the entry is opened: it makes the close take the branch that
    // deletes no order and creates no loading list.
    entrada.Consulta();
    entrada.AlteraRegistro(assistente.Q_Pedido);
}

} // namespace praxo
