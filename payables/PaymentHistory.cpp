// The read-only tabs of the title editor: the payment history with its totals and its
// printout on the report preview, cancelled electronic payments, the conversion the title belongs to, the advances that paid it and
// cancelled settlements. Each is a view over the database, opened at every show.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "CurrencyPanels.h"
#include "PayableQuery.h"
#include "PaymentHistoryReport.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/DataControls.h"
#include "forms/base/TF_Preview.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace praxo {
namespace {

// One row per event of the title: its payments (marker /*FILTRO*/ closes their part),
// invoice payments, payments later reversed and the reversals themselves (estorno 1).
const char* const kSqlBaixa = R"SQL(SELECT h.*,
       -- A reversal takes back what the payment it undid settled.
       sum(CASE WHEN h.situacao <> 'Aprovado' THEN 0 WHEN h.estorno = 1 THEN -h.valor_liquido ELSE h.valor_liquido END) OVER ()
         AS valor_liquidado,
       (SELECT v.valor_aberto FROM pkg_titulo_pagar.valores_titulo(CAST(:sequencial AS bigint), CAST(:HOJE AS date)) v) AS valor_aberto
  FROM (
SELECT CASE WHEN mb.situacao = 'C' THEN '*' ELSE '' END AS conciliado, p.data_pagamento AS data, p.codigo_tipo_baixa, i.cifra, 0 AS estorno, 'Aprovado' AS situacao,
       CASE WHEN p.valor_bruto > 0 THEN p.valor_bruto ELSE p.valor END AS valor_bruto,
       coalesce(p.acrescimo1, 0) + coalesce(p.acrescimo2, 0) AS acrescimos,
       coalesce(p.desconto1, 0) + coalesce(p.desconto2, 0) AS descontos,
       CASE WHEN p.valor_liquido > 0 THEN p.valor_liquido ELSE p.valor END AS valor_liquido,
       coalesce(p.valor_cotacao, 0) AS valor_cotacao, coalesce(ag.codigo_banco, 0) AS codigo_banco,
       CAST(coalesce(ag.codigo_agencia, '0') AS varchar) AS codigo_agencia, coalesce(cc.numero_conta, 0) AS numero_conta,
       '(' || coalesce(mb.codigo_especie_movimento, '0') || ') ' || coalesce(mb.documento, '0') AS documento,
       CAST(p.observacao AS varchar) AS observacao, p.usuario, p.data_criacao
  FROM praxo_fin.pagamento_titulo p
  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = p.codigo_indice
  LEFT JOIN praxo_fin.movimento_bancario mb ON mb.sequencial_movimento_bancario = p.sequencial_movimento_bancario
  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = mb.sequencial_conta_corrente
  LEFT JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
 WHERE p.sequencial_titulo_pagar = CAST(:sequencial AS bigint) /*FILTRO*/
UNION ALL
SELECT '', f.data, f.codigo_tipo_baixa,
       (SELECT x.cifra FROM praxo_fin.indice x WHERE x.codigo_indice =
           CASE WHEN t.codigo_indice = cfg.moeda_estrangeira1 THEN cfg.moeda_estrangeira1 ELSE cfg.moeda_nacional END),
       0, f.situacao, f.valor_bruto, coalesce(f.acrescimo, 0), coalesce(f.desconto, 0), f.valor_liquido, 0, 0, '', 0,
       -- The rebate of a merchandise return names its return invoice.
       coalesce('(DEV-NF: ' || (SELECT min(d.nota_devolucao) FROM praxo_mat.nota_devolucao_abatimento d
                                 WHERE f.aprovado AND d.id_pagamento_fatura = f.id_pagamento_fatura) || ')',
                '(' || coalesce(et.codigo_especie, '') || ') ' || coalesce(t.numero_titulo, '')),
       CAST(f.observacao AS varchar), f.usuario, f.data_criacao
  FROM (SELECT x.*, 'Aprovado' AS situacao, true AS aprovado FROM praxo_fin.pagamento_fatura x
        UNION ALL
        -- Invoice payments still waiting for their approval: listed, never counted as paid.
        SELECT w.id_pagamento_fatura_wf, w.sequencial_titulo_pagar, w.data, w.codigo_tipo_baixa, w.valor_bruto,
               w.acrescimo, w.desconto, w.valor_liquido, w.observacao, w.usuario, w.data_criacao, 'Aguardando Aprovação', false
          FROM praxo_ger.pagamento_fatura_wf w WHERE w.situacao = 'P') f
  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = f.sequencial_titulo_pagar
  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
  LEFT JOIN praxo.config_praxo cfg ON cfg.id = 1
 WHERE f.sequencial_titulo_pagar = CAST(:sequencial AS bigint)
UNION ALL
SELECT '', CASE WHEN r.estorno = 1 THEN ep.data ELSE e.data_pagamento END, e.codigo_tipo_baixa, i.cifra, r.estorno, 'Aprovado',
       e.valor - coalesce(e.acrescimo1, 0) - coalesce(e.acrescimo2, 0) + coalesce(e.desconto1, 0) + coalesce(e.desconto2, 0),
       coalesce(e.acrescimo1, 0) + coalesce(e.acrescimo2, 0), coalesce(e.desconto1, 0) + coalesce(e.desconto2, 0), e.valor,
       coalesce(e.valor_cotacao, 0), coalesce(ag.codigo_banco, 0), CAST(coalesce(ag.codigo_agencia, '0') AS varchar),
       coalesce(cc.numero_conta, 0),
       '(' || coalesce(mb.codigo_especie_movimento, '0') || ') ' || coalesce(mb.documento, '0'),
       CASE WHEN r.estorno = 1 THEN '' ELSE CAST(e.observacao AS varchar) END,
       CASE WHEN r.estorno = 1 THEN ep.usuario ELSE e.usuario END,
       CASE WHEN r.estorno = 1 THEN ep.data_criacao ELSE e.data_criacao END
  FROM praxo_fin.estorno_pagamento_titulo e
  JOIN praxo_fin.estorno_pagamento ep ON ep.id_estorno_pagamento = e.id_estorno_pagamento
 CROSS JOIN (VALUES (0), (1)) r(estorno)
  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = e.codigo_indice
  LEFT JOIN praxo_fin.movimento_bancario mb ON mb.sequencial_movimento_bancario =
            CASE WHEN r.estorno = 1 THEN ep.sequencial_movimento_bancario ELSE e.sequencial_movimento_bancario END
  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = mb.sequencial_conta_corrente
  LEFT JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
 WHERE e.sequencial_titulo_pagar = CAST(:sequencial AS bigint)
) h
 ORDER BY h.data, h.data_criacao, h.estorno)SQL";

// One information page of kAbas: what criaHistorico needs to make its query, its grid and its tab.
// The pointers refer to string literals, so an entry owns nothing.
struct Aba {
    // abreHistorico finds the page by this name when it shows or hides it. With "_Grid" added it
    // also names the grid, so TabSheet7 gives TabSheet7_Grid.
    const char* nome;
    // Holds accented UTF-8 text, so it has to be decoded with fromUtf8; the plain ASCII names
    // beside it can go through QLatin1String.
    const char* titulo;
    const char* consulta;
    // The text must take the title's key as :sequencial_titulo_pagar, the one parameter
    // abreHistorico binds for these queries.
    const char* sql;
};

// The order matters: criaHistorico pushes these queries into abasInformacao_ in turn, and
// abreHistorico reads positions 0 and 1 to decide whether TabSheet7 and tabTitulosAdiantamento are
// shown. A new page belongs at the end, or those indexes must change with it.
const Aba kAbas[] = {
    {"TabSheet7", "Histórico Cancelamento PagFor", "Q_HistoricoCancelamentoPagFor",
     R"SQL(SELECT h.sequencial_pagamento AS chave, pe.numero_pagamento, pe.data_pagamento, m.descricao_modalidade AS modalidade,
       CASE h.retorno WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' WHEN 'F' THEN 'Finalizado' END AS retorno,
       h.data_baixa, h.usuario, h.data
  FROM praxo_fin.historico_cancelamento_pagfor h
  LEFT JOIN praxo_fin.pagamento_eletronico pe ON pe.sequencial_pagamento = h.sequencial_pagamento
  LEFT JOIN praxo_fin.titulo_pagar_modalidade m ON m.id_titulo_pagar_modalidade = h.id_titulo_pagar_modalidade
 WHERE h.sequencial_titulo_pagar = :sequencial_titulo_pagar
 ORDER BY h.data DESC, h.id_historico_cancelamento_pagfor DESC)SQL"},
    {"tabTitulosAdiantamento", "Títulos de Adiantamento", "Q_TitulosAdiantamento",
     R"SQL(SELECT a.sequencial_titulo_pagar AS chave, a.numero_titulo, a.valor AS valor_titulo, p.data_baixa,
       f.razao_social AS fornecedor, p.valor_pago
  FROM praxo_fin.pagamento_tit_com_adiantamento p
  JOIN praxo_fin.titulo_pagar a ON a.sequencial_titulo_pagar = p.sequencial_titulo_adiantamento
  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = a.codigo_fornecedor
 WHERE p.sequencial_titulo_pagar = :sequencial_titulo_pagar
 ORDER BY p.data_baixa, p.id_pagamento_tit_com_adiantamento)SQL"},
    {"tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa", "Q_HistoricoCancelamento",
     R"SQL(SELECT h.data_criacao AS cancelamento, h.usuario, h.data_baixa AS baixa, h.valor
  FROM praxo_fin.historico_cancelamento_liquida h
 WHERE h.tipo = 'P' AND h.id_documento = :sequencial_titulo_pagar
 ORDER BY h.data_criacao DESC, h.id_historico_cancelamento_liquida DESC)SQL"},
};

// The conversions of the title's company the title takes part in; origin or destination side.
QString sqlConversao(bool destino) {
    // The side whose titles are listed. The title being edited may stand on either side, because
    // the conversion itself is found by testing both columns.
    const QString lado = destino ? QStringLiteral("sequencial_titulo_destino") : QStringLiteral("sequencial_titulo_origem");
    // One item links one origin to one destination, so titles A and B converted into C make the
    // items A-C and B-C. The destination side goes through SELECT DISTINCT to list C once, with
    // the title's own value. The origin side lists each item with the value of that item: a title
    // of 500 that entered with 200 shows 200.
    return QStringLiteral(
               "SELECT t.codigo_empresa_local AS local, t.codigo_empresa AS empresa, t.sequencial_titulo_pagar AS chave,\n"
               "       et.codigo_especie AS esp, t.numero_titulo, t.data_emissao, t.data_vencimento, %2 AS valor,\n"
               "       c.id_conversao_titulo_pagar AS conversao, c.data AS data_conversao, c.valor AS valor_conversao\n"
               "  FROM praxo_fin.conversao_titulo_pagar c\n"
               "  JOIN %3 ON i.id_conversao_titulo_pagar = c.id_conversao_titulo_pagar\n"
               "  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = i.%1\n"
               "  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
               " WHERE c.codigo_empresa = (SELECT x.codigo_empresa FROM praxo_fin.titulo_pagar x\n"
               "                            WHERE x.sequencial_titulo_pagar = :sequencial_titulo_pagar)\n"
               "   AND c.id_conversao_titulo_pagar IN (SELECT y.id_conversao_titulo_pagar FROM praxo_fin.item_conversao_pagar y\n"
               "        WHERE :sequencial_titulo_pagar IN (y.sequencial_titulo_origem, y.sequencial_titulo_destino))\n"
               " ORDER BY c.id_conversao_titulo_pagar, t.sequencial_titulo_pagar")
        .arg(lado, destino ? QStringLiteral("t.valor") : QStringLiteral("i.valor"),
             destino ? QStringLiteral("(SELECT DISTINCT id_conversao_titulo_pagar, sequencial_titulo_destino FROM "
                                      "praxo_fin.item_conversao_pagar) i")
                     : QStringLiteral("praxo_fin.item_conversao_pagar i"));
}

} // namespace

// Decoded as UTF-8 because the query carries accented literals, such as the situation of invoice
// payments awaiting approval, which end up in the result rows.
QString TF_Titulo_Pagar_Detalhe::SqlBaixa() { return QString::fromUtf8(kSqlBaixa); }

// Builds the summary panels, the pages of kAbas and the conversion page, and leaves their queries
// closed; abreHistorico opens them for a given title. It has to run first, since it fills
// sql_baixa, abasInformacao_ and the named controls that abreHistorico and mostraResumo rely on.
void TF_Titulo_Pagar_Detalhe::criaHistorico(QTabWidget* abas) {
    sql_baixa = SqlBaixa();
    Q_Baixa->SQL = sql_baixa;
    // The summary under the history: the national panel, the foreign one, the quotation.
    if (QWidget* tab = Controle(QStringLiteral("TabSheet3"))) {
        auto* resumo = new QWidget(tab);
        resumo->setObjectName(QStringLiteral("pResumo"));
        auto* linha = new QHBoxLayout(resumo);
        // Makes a display-only box. Registering it in controles_ is what lets mostraResumo fill it
        // by name later, so the name given here and the one used there must agree.
        auto valor = [this](QWidget* pai, const char* nome) {
            auto* v = new QLineEdit(pai);
            v->setObjectName(QLatin1String(nome));
            v->setReadOnly(true);
            v->setFocusPolicy(Qt::NoFocus);
            controles_[QLatin1String(nome)] = v;
            return v;
        };
        // The labels are registered as well, because mostraResumo rewrites some captions with
        // currency symbols and hides the rows of foreign currencies that do not apply.
        auto rotulo = [this](QWidget* pai, const char* nome, const char* texto) {
            auto* l = new QLabel(QString::fromUtf8(texto), pai);
            l->setObjectName(QLatin1String(nome));
            controles_[QLatin1String(nome)] = l;
            return l;
        };
        auto* nacional = new QGroupBox(QStringLiteral("Moeda Nacional"), resumo);
        nacional->setObjectName(QStringLiteral("pMoedaNacional"));
        controles_[QStringLiteral("pMoedaNacional")] = nacional;
        auto* g = new QGridLayout(nacional);
        // Captions and boxes are paired by position with the array valores: row 2 is lbLiquidado
        // with DBText_Liquidado, row 5 is lbEmAberto with DBText11. Adding a row means extending
        // both arrays and the loop bound, and checking the row numbers mostraResumo uses for "Em
        // Aberto".
        const std::pair<const char*, const char*> linhas[] = {{"lbOriginal", "Original"},    {"lbAtualizado", "Atualizado"},
                                                              {"lbLiquidado", "Liquidado"},  {"LbEstrangeira1", "Liquidado"},
                                                              {"LbEstrangeira2", "Liquidado"}, {"lbEmAberto", "Em Aberto"}};
        const char* valores[] = {"DBText_Original", "DBText_Atualizado", "DBText_Liquidado", "DBText_Liquidado1", "DBText_Liquidado2",
                                 "DBText11"};
        for (int r = 0; r < 6; ++r) {
            g->addWidget(rotulo(nacional, linhas[r].first, linhas[r].second), r, 0);
            g->addWidget(valor(nacional, valores[r]), r, 1);
        }
        // A sibling of the national panel rather than a child, so that ExibePaineisMoeda can hide
        // it without touching the national figures.
        auto* estrangeira = new QGroupBox(nacional->parentWidget());
        estrangeira->setObjectName(QStringLiteral("pMoedaEstrangeira"));
        controles_[QStringLiteral("pMoedaEstrangeira")] = estrangeira;
        auto* ge = new QGridLayout(estrangeira);
        ge->addWidget(rotulo(estrangeira, "lbMoedaEstrangeira", "U$"), 0, 0);
        ge->addWidget(valor(estrangeira, "DBText_ValorTotal"), 1, 0);
        ge->addWidget(valor(estrangeira, "DBText_AtualizadoDolar"), 2, 0);
        ge->addWidget(valor(estrangeira, "DBText_LiquidoDolar"), 3, 0);
        auto* cotacao = new QGroupBox(QStringLiteral("Cotação"), resumo);
        cotacao->setObjectName(QStringLiteral("pCotacao"));
        controles_[QStringLiteral("pCotacao")] = cotacao;
        auto* gc = new QVBoxLayout(cotacao);
        gc->addWidget(valor(cotacao, "DBText_ValorCambio"));
        gc->addWidget(valor(cotacao, "DBText_CotacaoHoje"));
        auto* legenda = new QLabel(QStringLiteral("Legenda: Liquidação / <font color=red>Estorno</font>"), resumo);
        legenda->setObjectName(QStringLiteral("pLegenda"));
        linha->addWidget(legenda);
        linha->addWidget(nacional, 1);
        linha->addWidget(estrangeira);
        linha->addWidget(cotacao);
        // The page must already have a layout when this runs; the summary is added at its end,
        // below what is there.
        tab->layout()->addWidget(resumo);
    }
    for (const Aba& a : kAbas) {
        // queries_ owns the query, while abasInformacao_ and the grid use plain pointers. These
        // stay valid when the vector grows, because only the unique_ptr moves and not the Query it
        // holds.
        queries_.push_back(std::make_unique<Query>(session_, QLatin1String(a.consulta)));
        Query* q = queries_.back().get();
        q->SQL = QString::fromUtf8(a.sql);
        abasInformacao_.push_back(q);
        TDBGrid* grid = nullptr;
        // buildGridTab hands the new grid back through its last pointer argument, so that it can
        // be named once the page exists.
        abas->addTab(buildGridTab(QLatin1String(a.nome), QString::fromUtf8(a.titulo), q, &grid, {}), QString::fromUtf8(a.titulo));
        grid->setObjectName(QLatin1String(a.nome) + QStringLiteral("_Grid"));
    }
    // The conversion: its origin and destination titles, one grid above the other.
    auto* conversao = new QWidget(abas);
    conversao->setObjectName(QStringLiteral("tbs_Conversao"));
    controles_[QStringLiteral("tbs_Conversao")] = conversao;
    auto* layout = new QVBoxLayout(conversao);
    auto* cabecalho = new QLabel(conversao);
    cabecalho->setObjectName(QStringLiteral("lblConversao"));
    layout->addWidget(cabecalho);
    // Origin is built first and so stands above destination. Both queries join abasInformacao_
    // after those of kAbas, which lets abreHistorico open them in its common loop without shifting
    // positions 0 and 1.
    for (bool destino : {false, true}) {
        const QString nome = destino ? QStringLiteral("Q_ConversaoDestino") : QStringLiteral("Q_ConversaoOrigem");
        queries_.push_back(std::make_unique<Query>(session_, nome));
        Query* q = queries_.back().get();
        q->SQL = sqlConversao(destino);
        abasInformacao_.push_back(q);
        (destino ? Q_ConversaoDestino : Q_ConversaoOrigem) = q;
        layout->addWidget(new QLabel(destino ? QStringLiteral("Destino") : QStringLiteral("Origem"), conversao));
        auto* grid = new TDBGrid(*q, conversao);
        grid->SetReadOnly(true);
        grid->setObjectName(destino ? QStringLiteral("DBGridConversaoDestino") : QStringLiteral("DBGridConversaoOrigem"));
        layout->addWidget(grid);
    }
    abas->addTab(conversao, QStringLiteral("Conversão"));
    // Called after the other pages are in place; its counterpart abreCompensacao is likewise the
    // last step of abreHistorico.
    criaCompensacao();
}

// Loads the read-only pages for the title now in the editor. The queries are opened before the
// tests on them, since both the visibility of the pages and the summary depend on whether rows
// came back.
void TF_Titulo_Pagar_Detalhe::abreHistorico() {
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    Q_Baixa->Close();
    Q_Baixa->SQL = sql_baixa;
    Q_Baixa->ParamByName(QStringLiteral("sequencial"), chave);
    // The day comes from the database server and not from the workstation, so a wrong local clock
    // does not change the open value the query computes.
    Q_Baixa->ParamByName(QStringLiteral("HOJE"), DataHoraServidor(session_).date());
    Q_Baixa->Open();
    // Each query is closed before its key is changed, then opened again, so no page goes on
    // showing the rows of the title viewed before.
    for (Query* q : abasInformacao_) {
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_titulo_pagar"), chave);
        q->Open();
    }
    // A name that matches no page gives index -1 and is ignored. Hiding a page keeps it in the tab
    // widget, so it can return for the next title.
    auto mostra = [this](const char* aba, bool visivel) {
        if (const int i = PageControl1->indexOf(Controle(QLatin1String(aba))); i >= 0)
            PageControl1->setTabVisible(i, visivel);
    };
    // Positions 0 and 1 follow the order of kAbas. The cancelled settlements, at position 2, have
    // no such test, so that page is not hidden here when it is empty.
    mostra("TabSheet7", !abasInformacao_[0]->IsEmpty());
    mostra("tabTitulosAdiantamento", !abasInformacao_[1]->IsEmpty());
    // The destination side decides for the whole page, and the heading below is read from it too.
    mostra("tbs_Conversao", !Q_ConversaoDestino->IsEmpty());
    // The heading describes the destination query's current row. With no conversion the label
    // keeps its former text, which does no harm because its page has just been hidden.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblConversao")); l && !Q_ConversaoDestino->IsEmpty())
        l->setText(QStringLiteral("Conversão %1   Data %2   Valor %3")
                       .arg(Q_ConversaoDestino->FieldByName(QStringLiteral("CONVERSAO")).AsString(),
                            Q_ConversaoDestino->FieldByName(QStringLiteral("DATA_CONVERSAO")).Value().toDate().toString(QStringLiteral("dd/MM/yyyy")),
                            FormatFloat(u",0.00", Q_ConversaoDestino->FieldByName(QStringLiteral("VALOR_CONVERSAO")).AsFloat())));
    mostraResumo();
    abreCompensacao();
}

// Works out the settled amounts per currency, fills the summary and arranges its panels. It also
// leaves LiquidadoNacional, LiquidadoEstrangeiro1 and Paineis behind for b_imprimirClick. It
// expects the controls of criaHistorico to exist, as several are used without a test.
void TF_Titulo_Pagar_Detalhe::mostraResumo() {
    // Active is tested first, so the summary can also be drawn while the history query is closed.
    const bool comLinhas = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    const QString mascara = QStringLiteral(",0.00");
    auto put = [this](const char* nome, const QString& texto) {
        if (auto* e = qobject_cast<QLineEdit*>(Controle(QLatin1String(nome))))
            e->setText(texto);
    };
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    // The configuration's currencies and the title's payment currencies other than the
    // national one, in the order of their bank movements.
    const QVariantList cfg = LinhaUnica(
        session_,
        QStringLiteral("SELECT c.moeda_nacional, c.moeda_estrangeira1, c.moeda_estrangeira2, coalesce(c.conta_moeda_internacional, 0) AS conta,\n"
                       "       (SELECT i.cifra FROM praxo_fin.indice i WHERE i.codigo_indice = c.moeda_nacional) AS cifra_nacional,\n"
                       "       (SELECT i.cifra FROM praxo_fin.indice i WHERE i.codigo_indice = c.moeda_estrangeira1) AS cifra_estrangeira1\n"
                       "  FROM praxo.config_praxo c WHERE c.id = 1"));
    // value() gives an empty variant beyond the end of the list, so without a configuration row
    // the three currencies come out as 0, which liquidoEm treats as no currency.
    const int nacional = cfg.value(0).toInt(), estrangeira1 = cfg.value(1).toInt(), estrangeira2 = cfg.value(2).toInt();
    Query pagas(session_);
    // Grouping gives one row per currency however many payments were made in it. IS DISTINCT FROM
    // also keeps payments without a currency, which a plain <> would drop, since comparing with
    // null is never true.
    pagas.SQL = QStringLiteral(
        "SELECT p.codigo_indice, i.cifra FROM praxo_fin.pagamento_titulo p\n"
        "  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = p.codigo_indice\n"
        " WHERE p.sequencial_titulo_pagar = :t AND p.codigo_indice IS DISTINCT FROM CAST(:n AS integer)\n"
        " GROUP BY p.codigo_indice, i.cifra\n"
        " ORDER BY min(coalesce(p.sequencial_movimento_bancario, 0)), min(p.sequencial_pagamento_titulo)");
    pagas.ParamByName(QStringLiteral("t"), chave);
    pagas.ParamByName(QStringLiteral("n"), nacional);
    pagas.Open();
    int pagamento1 = 0, pagamento2 = 0;
    MoedasTitulo moedas;
    moedas.cifraEstrangeira1 = cfg.value(5).toString().trimmed();
    moedas.contaMoedaInternacional = cfg.value(3).toInt();
    // The first row fills the first slot and the second row the other. With payments in currencies
    // 2, 3 and 5, in that order, pagamento1 is 2, pagamento2 is 3 and the loop stops before 5.
    for (pagas.First(); !pagas.Eof(); pagas.Next()) {
        (pagamento1 == 0 ? pagamento1 : pagamento2) = pagas.FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger();
        (moedas.cifraPagamento1.isEmpty() ? moedas.cifraPagamento1 : moedas.cifraPagamento2) =
            pagas.FieldByName(QStringLiteral("CIFRA")).AsString().trimmed();
        if (pagamento2 != 0)
            break;
    }
    const int indiceTitulo = value(QStringLiteral("CODIGO_INDICE")).toInt();
    // What was paid in a currency: the direct payments made in it, and the invoice payments
    // of a title in that currency.
    auto liquidoEm = [this, &chave, indiceTitulo](int moeda) {
        // Currency 0 stands for none configured or none paid, and costs no query. The literal is
        // 0.0 because both returns of the lambda must have the same type, double.
        if (moeda == 0)
            return 0.0;
        // A payment counts with valor_moeda, or with valor when that is null. The invoice payments
        // are added only if the currency asked for is the title's own: for a title in currency 2,
        // liquidoEm(2) includes them and liquidoEm(3) does not.
        return session_.SelectValue(
                   QStringLiteral("SELECT (SELECT coalesce(sum(coalesce(p.valor_moeda, p.valor)), 0) FROM praxo_fin.pagamento_titulo p\n"
                                  "         WHERE p.sequencial_titulo_pagar = :t AND p.codigo_indice = :m)\n"
                                  "     + CASE WHEN :m = :i THEN (SELECT coalesce(sum(f.valor_liquido), 0) FROM praxo_fin.pagamento_fatura f\n"
                                  "                            WHERE f.sequencial_titulo_pagar = :t) ELSE 0 END"),
                   {{QStringLiteral("t"), chave}, {QStringLiteral("m"), moeda}, {QStringLiteral("i"), indiceTitulo}})
            .toDouble();
    };
    const double faturas = session_.SelectValue(
        QStringLiteral("SELECT coalesce(sum(valor_liquido), 0) FROM praxo_fin.pagamento_fatura WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), chave}}).toDouble();
    // Invoice payments go into the national total unless the title is in the first foreign
    // currency, where liquidoEm adds them instead. With 1000 paid directly and 200 by invoice, the
    // result is 1200 for a national title and 1000 for one in that foreign currency.
    const double liquidadoN = session_.SelectValue(
        QStringLiteral("SELECT coalesce(sum(coalesce(valor_moeda, valor)), 0) FROM praxo_fin.pagamento_titulo\n"
                       " WHERE sequencial_titulo_pagar = :t AND codigo_indice = :n"),
        {{QStringLiteral("t"), chave}, {QStringLiteral("n"), nacional}}).toDouble() + (indiceTitulo != estrangeira1 ? faturas : 0);
    // With contaMoedaInternacional at 0 the configured currency is tried first, and the currency
    // actually paid replaces it only when that total is zero. With any other value the configured
    // currency is skipped. For example, with 2 configured, nothing paid in it and 80 paid in 3,
    // the result is 80.
    auto estrangeiro = [&](int configurada, int paga) {
        if (moedas.contaMoedaInternacional == 0)
            if (const double v = liquidoEm(configurada); v != 0)
                return v;
        return liquidoEm(paga);
    };
    const double liquidado1 = estrangeiro(estrangeira1, pagamento1), liquidado2 = estrangeiro(estrangeira2, pagamento2);
    // Kept in members because the printout needs the numbers, while the boxes hold only formatted
    // text.
    LiquidadoNacional = liquidadoN;
    LiquidadoEstrangeiro1 = liquidado1;

    // The history query repeats the open value on each of its rows, so the first one is enough;
    // reading it moves the cursor there. A title without history has no row to read, and its
    // updated value is taken as still open.
    const double aberto = comLinhas ? (Q_Baixa->First(), Q_Baixa->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat())
                                    : value(QStringLiteral("VALOR_ATUALIZADO")).toDouble();
    put("DBText_Original", FormatFloat(mascara, value(QStringLiteral("VALOR_TITULO")).toDouble()));
    put("DBText_Atualizado", FormatFloat(mascara, value(QStringLiteral("VALOR_ATUALIZADO")).toDouble()));
    put("DBText_Liquidado", FormatFloat(mascara, liquidadoN));
    put("DBText_Liquidado1", FormatFloat(mascara, liquidado1));
    put("DBText_Liquidado2", FormatFloat(mascara, liquidado2));
    put("DBText11", FormatFloat(mascara, aberto));
    put("DBText_ValorTotal", FormatFloat(mascara, value(QStringLiteral("VALOR_TOTAL")).toDouble()));
    put("DBText_AtualizadoDolar", FormatFloat(mascara, value(QStringLiteral("VALOR_ATUALIZADO_DOLAR")).toDouble()));
    put("DBText_LiquidoDolar", FormatFloat(mascara, value(QStringLiteral("VALOR_LIQUIDO_DOLAR")).toDouble()));
    put("DBText_ValorCambio", FormatFloat(mascara, value(QStringLiteral("VALOR_CAMBIO")).toDouble()));
    put("DBText_CotacaoHoje", FormatFloat(mascara, value(QStringLiteral("COTACAO_HOJE")).toDouble()));

    // Takes the symbols and the account setting collected above; the captions and flags it returns
    // drive everything below that is shown or hidden.
    Paineis = CalculaPaineisMoeda(moedas);
    auto label = [this](const char* nome) { return qobject_cast<QLabel*>(Controle(QLatin1String(nome))); };
    label("lbLiquidado")->setText(QStringLiteral("Liquidado (") + cfg.value(4).toString().trimmed() + QStringLiteral(") "));
    label("LbEstrangeira1")->setText(Paineis.rotulo1);
    label("LbEstrangeira2")->setText(Paineis.rotulo2);
    // Caption and box are switched together, so that no amount is left without its label.
    for (const char* n : {"LbEstrangeira1", "DBText_Liquidado1"})
        Controle(QLatin1String(n))->setVisible(Paineis.estrangeira1);
    for (const char* n : {"LbEstrangeira2", "DBText_Liquidado2"})
        Controle(QLatin1String(n))->setVisible(Paineis.estrangeira2);
    // "Em Aberto" takes the line of the first foreign row when no foreign row is shown.
    if (auto* g = qobject_cast<QGridLayout*>(Controle(QStringLiteral("pMoedaNacional"))->layout())) {
        // Rows 3 and 4 of the grid hold the two foreign lines and row 5 is the normal place.
        // Adding a widget that is already in the layout moves it, so the line can go up for one
        // title and back down for the next.
        const int linha = Paineis.emAbertoSobe ? 3 : 5;
        g->addWidget(Controle(QStringLiteral("lbEmAberto")), linha, 0);
        g->addWidget(Controle(QStringLiteral("DBText11")), linha, 1);
    }
    // A title without a currency, index 0, is treated as national.
    const bool tituloEstrangeiro = indiceTitulo != 0 && indiceTitulo != nacional;
    // The fallback symbol is for national titles, whose foreign panel gets hidden at the end of
    // this method.
    QString legenda = tituloEstrangeiro ? session_.SelectValue(QStringLiteral("SELECT cifra FROM praxo_fin.indice WHERE codigo_indice = :i"),
                                                         {{QStringLiteral("i"), indiceTitulo}}).toString().trimmed()
                                  : QStringLiteral("U$");
    label("lbMoedaEstrangeira")->setText(legenda + Paineis.sufixoEstrangeira);
    ExibePaineisMoeda(tituloEstrangeiro);
}

// The legend and the national panel are shown for every title; the foreign values and the
// quotation only make sense for a title in another currency.
void TF_Titulo_Pagar_Detalhe::ExibePaineisMoeda(bool estrangeiro) {
    Controle(QStringLiteral("pLegenda"))->setVisible(true);
    Controle(QStringLiteral("pMoedaNacional"))->setVisible(true);
    Controle(QStringLiteral("pMoedaEstrangeira"))->setVisible(estrangeiro);
    Controle(QStringLiteral("pCotacao"))->setVisible(estrangeiro);
}

// Sums the gross value of the history, leaving out direct payments that have a modality. It runs
// its own query on a copy of the SQL, so the rows and the cursor of Q_Baixa stay as they are.
double TF_Titulo_Pagar_Detalhe::ValorBaixadoSemModalidade() {
    Query q(session_);
    // The marker is an ordinary SQL comment in the history itself. Here it turns into one more
    // condition in the WHERE of the direct payments; the invoice payments and the reversals, which
    // are other parts of the union, are not filtered by it.
    q.SQL = QString(sql_baixa).replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND p.id_titulo_pagar_modalidade IS NULL"));
    q.ParamByName(QStringLiteral("sequencial"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    q.ParamByName(QStringLiteral("HOJE"), DataHoraServidor(session_).date());
    q.Open();
    double soma = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const double bruto = q.FieldByName(QStringLiteral("VALOR_BRUTO")).AsFloat();
        // A reversed payment appears twice with the same gross value, once as the payment and once
        // as its reversal, so the two cancel out: 100 paid and reversed adds 100 and then -100.
        soma += q.FieldByName(QStringLiteral("ESTORNO")).AsInteger() != 0 ? -bruto : bruto;
    }
    return soma;
}

// Copies the title's data, the history rows and the summary figures into one structure and shows
// the report built from it. Without rows it only tells the user there is nothing to print.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick() {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information),
                          QStringLiteral("Não há Dados para Imprimir! "), mbOK, mbOK);
        return;
    }
    HistoricoPagamento h;
    h.empresa = value(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString();
    h.numero = value(QStringLiteral("NUMERO_TITULO")).toString();
    h.fornecedor = value(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).toString();
    h.vencimento = value(QStringLiteral("DATA_VENCIMENTO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    h.valor = value(QStringLiteral("VALOR")).toDouble();
    h.atualizado = value(QStringLiteral("VALOR_LIQUIDO")).toDouble();
    // The issue time comes from the database server, like the day used for the open value.
    h.emissao = DataHoraServidor(session_);
    const QString mascara = QStringLiteral("#,0.00");
    const int atual = Q_Baixa->RecNo();
    for (Q_Baixa->First(); !Q_Baixa->Eof(); Q_Baixa->Next()) {
        // A column missing from the result prints as empty text, and in quantia below as a zero
        // amount, instead of stopping the printout.
        auto texto = [this](const char* name) {
            const Field* f = Q_Baixa->FindField(QLatin1String(name));
            return f ? f->AsString() : QString();
        };
        auto quantia = [this, &mascara](const char* name) {
            const Field* f = Q_Baixa->FindField(QLatin1String(name));
            return FormatFloat(mascara, f ? f->AsFloat() : 0);
        };
        // The open value is the same on each row, so overwriting it at every step is harmless; the
        // early return above ensures at least one row sets it.
        h.aberto = Q_Baixa->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat();
        // The thirteen values are placed by position, so their order must match the fields of the
        // report line. Dates and amounts are already formatted here, as text.
        h.linhas.push_back({texto("CONCILIADO"), Q_Baixa->FieldByName(QStringLiteral("DATA")).Value().toDate().toString(QStringLiteral("dd/MM/yyyy")),
                            texto("CODIGO_TIPO_BAIXA"), texto("CIFRA"), quantia("VALOR_BRUTO"), quantia("ACRESCIMOS"),
                            quantia("DESCONTOS"), quantia("VALOR_LIQUIDO"), texto("CODIGO_BANCO"), texto("CODIGO_AGENCIA"),
                            texto("NUMERO_CONTA"), texto("DOCUMENTO"), texto("USUARIO")});
    }
    Q_Baixa->SetRecNo(atual);
    // Must come before the lines below: it recomputes the settled amounts and renews the caption
    // and the panel flags that they copy, so the paper shows the same figures as the screen.
    mostraResumo();
    h.rotuloLiquidado = qobject_cast<QLabel*>(Controle(QStringLiteral("lbLiquidado")))->text();
    h.mostraEstrangeiro = Paineis.estrangeira1;
    h.rotuloEstrangeiro = Paineis.rotulo1;
    h.liquidado = LiquidadoNacional;
    h.liquidadoEstrangeiro = LiquidadoEstrangeiro1;
    // The structure is moved into the report, so h must not be read after this line. The report is
    // declared before the preview and therefore outlives it.
    const PaymentHistoryReport relatorio(std::move(h));
    TF_Preview preview(this);
    preview.Execute(relatorio);
}

} // namespace praxo
