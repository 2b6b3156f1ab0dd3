// The title editor's read-only history: the currency summary under the receipt history,
// the conversions page and the transferred-commission page.
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"

#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/DatasetHelpers.h"
#include "platform/NumberFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The title's receipts by currency. Receipts and cheque receipts are national; invoice
// settlements count in the foreign currency the title is in, else as national.
const char* kSqlResumo = R"SQL(
SELECT coalesce(cfg.conta_moeda_internacional, 0) AS conta_moeda_internacional,
       r.recebido + r.cheques + CASE WHEN t.codigo_indice IN (:moeda_internacional1, :moeda_internacional2) THEN 0
                                     ELSE r.faturas END AS valor_liquido_n,
       CASE WHEN t.codigo_indice = :moeda_internacional1 THEN r.faturas ELSE 0 END AS valor_liquido_e1,
       CASE WHEN t.codigo_indice = :moeda_internacional2 THEN r.faturas ELSE 0 END AS valor_liquido_e2,
       round(d.liquidado, 2) AS valor_liquido_dolar,
       t.valor - round(d.liquidado, 2) AS valor_atualizado_dolar,
       greatest(t.valor - round(d.liquidado, 2), 0) AS valor_aberto_dolar
  FROM praxo_fin.titulo_receber t
 CROSS JOIN (SELECT conta_moeda_internacional FROM praxo.config_praxo WHERE id = 1) cfg
 CROSS JOIN LATERAL (
       SELECT coalesce((SELECT sum(x.valor_liquido) FROM praxo_fin.recebimento_titulo x
                         WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber), 0) AS recebido,
              coalesce((SELECT sum(x.valor_liquido) FROM praxo_fin.recebimento_titulo_cheque x
                         WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber), 0) AS cheques,
              coalesce((SELECT sum(x.valor_liquido) FROM praxo_fin.recebimento_fatura x
                         WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber), 0) AS faturas) r
 CROSS JOIN LATERAL (
       SELECT coalesce(pkg_titulo_receber.valor_liquidado(t.sequencial_titulo_receber, current_date, t.codigo_indice), 0)
              AS liquidado) d
 WHERE t.sequencial_titulo_receber = :sequencial
)SQL";

// Each symbol comes from its own subselect, so a currency that is not configured gives a null
// symbol instead of dropping the row. The result is empty only when the configuration row with id
// 1 is absent, a case ReabreResumo tests for before each field it reads.
const char* kSqlSimbolos = R"SQL(
SELECT (SELECT i.cifra FROM praxo_fin.indice i WHERE i.codigo_indice = c.moeda_nacional) AS nacional,
       (SELECT i.cifra FROM praxo_fin.indice i WHERE i.codigo_indice = c.moeda_estrangeira1) AS estrangeira1,
       (SELECT i.cifra FROM praxo_fin.indice i WHERE i.codigo_indice = c.moeda_estrangeira2) AS estrangeira2,
       c.moeda_nacional, c.moeda_estrangeira1, c.moeda_estrangeira2,
       coalesce(c.conta_moeda_internacional, 0) AS conta_moeda_internacional
  FROM praxo.config_praxo c WHERE c.id = 1
)SQL";

// Finds conversions in which the title took part on either side, with one parameter serving both
// tests. IN lists a conversion once even if several of its items match. The ordering matters:
// ReabreConversao takes the last row as the highest-numbered conversion.
const char* kSqlConversao = R"SQL(
SELECT c.sequencial_conversao AS "Conversão", c.data AS "Data", c.usuario AS "Usuário"
  FROM praxo_fin.conversao_titulo_receber c
 WHERE c.sequencial_conversao IN (SELECT i.sequencial_conversao FROM praxo_fin.item_conversao_receber i
                                   WHERE i.sequencial_titulo_origem = :p_sequencial_titulo_origem
                                      OR i.sequencial_titulo_destino = :p_sequencial_titulo_origem)
 ORDER BY c.sequencial_conversao
)SQL";

// The titles of conversion items: the origins of the listed conversions, or the
// destinations of one.
QString SqlItens(const char* lado, const char* onde) {
    // %1 is the item column joined to the title, %2 the filter, and %3 an extra "Local" column
    // that only the destination side gets. Both arguments become SQL text, so values belong in
    // bound parameters such as :sequencial_conversao. There is one row per item, so a title that
    // occurs in two conversions appears twice. The left joins keep titles that have no species or
    // index. The alias "Valor" is the column ReabreConversao sums.
    return QStringLiteral(R"SQL(
SELECT %3t.codigo_empresa AS "Empresa", t.sequencial_titulo_receber AS "Chave", i.descricao AS "Índice",
       e.codigo_especie AS "Espécie", t.numero_titulo AS "Número Título", t.data_vencimento AS "Vencimento",
       t.valor AS "Valor"
  FROM praxo_fin.item_conversao_receber ic
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = ic.%1
  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = t.codigo_indice
 WHERE %2
 ORDER BY ic.sequencial_conversao, t.sequencial_titulo_receber
)SQL")
        .arg(QLatin1String(lado), QLatin1String(onde),
             QLatin1String(lado) == QLatin1String("sequencial_titulo_destino") ? QStringLiteral("t.codigo_empresa_local AS \"Local\", ")
                                                                              : QString());
}

// Walks from the title as origin to its invoice settlements in the same conversion, keeps those
// whose settlement type has gerar_estorno_comissao = 2, and then takes the destination titles of
// that conversion. Several settlements or items would repeat a destination, hence DISTINCT. The
// title itself is left out. ReabreComissao reads the two columns by position, so their order must
// stay number first, key second.
const char* kSqlComissaoTransferida = R"SQL(
SELECT DISTINCT d.numero_titulo, d.sequencial_titulo_receber
  FROM praxo_fin.item_conversao_receber o
  JOIN praxo_fin.recebimento_fatura f ON f.sequencial_titulo_receber = o.sequencial_titulo_origem
                                     AND f.sequencial_conversao = o.sequencial_conversao
  JOIN praxo_fin.tipo_baixa b ON b.codigo_tipo_baixa = f.codigo_tipo_baixa AND b.gerar_estorno_comissao = 2
  JOIN praxo_fin.item_conversao_receber di ON di.sequencial_conversao = o.sequencial_conversao
  JOIN praxo_fin.titulo_receber d ON d.sequencial_titulo_receber = di.sequencial_titulo_destino
 WHERE o.sequencial_titulo_origem = :CHAVE AND d.sequencial_titulo_receber <> :CHAVE
 ORDER BY d.sequencial_titulo_receber
)SQL";

// A null value converts to 0 and is formatted as zero, so callers that want a blank cell must test
// for that themselves.
QString Valor(const QVariant& v) { return FormatFloat(u",0.00", v.toDouble()); }

QLabel* Celula(QWidget* pai, const QString& nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Builds one titled box holding a read-only grid over `q` and a total label below it, and hands
// both widgets back through the reference parameters. The page must already have a layout, because
// the box is added to it without a null check. The query is neither opened nor summed here; the
// page's reload method does both later.
QVBoxLayout* TF_Titulo_Receber_Novo_Detalhe::gradeComTotal(QWidget* pagina, const char* titulo, Query& q,
                                                           const char* nomeGrade, TDBGrid*& grade, QLabel*& total,
                                                           const char* nomeTotal) {
    auto* caixa = new QGroupBox(QString::fromUtf8(titulo), pagina);
    auto* l = new QVBoxLayout(caixa);
    grade = new TDBGrid(q, caixa);
    grade->setObjectName(QLatin1String(nomeGrade));
    grade->SetReadOnly(true);
    total = Celula(caixa, QLatin1String(nomeTotal));
    l->addWidget(grade), l->addWidget(total);
    pagina->layout()->addWidget(caixa);
    return l;
}

// Reloads a page whenever it becomes the current tab, so its queries do not run while another tab
// is shown. The signal's index is ignored and the widget compared instead, which keeps this right
// if tabs are reordered. PageControl1 must exist before this is called.
void TF_Titulo_Receber_Novo_Detalhe::aoEntrarNaPagina(QWidget* pagina, std::function<void()> reabre) {
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, pagina, reabre = std::move(reabre)](int) {
        if (PageControl1->currentWidget() == pagina)
            RunGuarded(reabre);
    });
}

// Builds the summary grid without data; ReabreResumo fills it. Each value label is stored in
// ValoresResumo under its column name, and the other methods look it up by that name and use the
// pointer unchecked, so a name changed in the table below must change there too.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaResumoMoedas(QWidget* pai) {
    resumo_ = std::make_unique<Query>(session_, QStringLiteral("Q_Resumo"));
    // resumo_ owns the query, and Q_Resumo is a plain pointer to it that the other methods use.
    Q_Resumo = resumo_.get();
    Q_Resumo->SQL = QString::fromUtf8(kSqlResumo);
    auto* painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("Panel_Resumo"));
    auto* grade = new QGridLayout(painel);
    Label_MoedaNacional = new QLabel(painel);
    Label_MoedaNacional->setObjectName(QStringLiteral("Label_MoedaNacional"));
    Label_MoedaEstrangeira = new QLabel(painel);
    Label_MoedaEstrangeira->setObjectName(QStringLiteral("Label_MoedaEstrangeira"));
    grade->addWidget(Label_MoedaNacional, 0, 1);
    grade->addWidget(Label_MoedaEstrangeira, 0, 2);
    auto* cotacao = new QLabel(QStringLiteral("Cotação"), painel);
    grade->addWidget(cotacao, 0, 3);
    // Rows: caption and the column shown in each panel (national, foreign, exchange).
    const struct {
        const char* legenda;
        const char* nacional;
        const char* estrangeira;
        const char* cambio;
    } linhas[] = {{"Original", "VALOR_CONVERTIDO", "VALOR_TOTAL_CONVERTIDO", "VALOR_CAMBIO"},
                  {"Atualizado", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", nullptr},
                  {"Liquidado", "VALOR_LIQUIDO_N", "VALOR_LIQUIDO_DOLAR", nullptr},
                  {"Liquidado", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_DOLAR_E1", nullptr},
                  {"Liquidado", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR_E2", nullptr},
                  {"Em Aberto", "VALOR_ABERTO", "VALOR_ABERTO_DOLAR", "COTACAO_HOJE"}};
    // Row 0 holds the headings, so table entry 0 lands in grid row 1.
    int r = 1;
    for (const auto& l : linhas) {
        auto* legenda = new QLabel(QString::fromUtf8(l.legenda), painel);
        grade->addWidget(legenda, r, 0);
        // Grid rows 4 and 5 are the fourth and fifth table entries, the E1 and E2 lines. Their
        // captions are kept because ReabreResumo rewrites and hides them; adding an entry above
        // them would shift these numbers.
        if (r == 4)
            Label_LiquidadoE1 = legenda, legenda->setObjectName(QStringLiteral("Label_LiquidadoE1"));
        if (r == 5)
            Label_LiquidadoE2 = legenda, legenda->setObjectName(QStringLiteral("Label_LiquidadoE2"));
        int c = 1;
        for (const char* coluna : {l.nacional, l.estrangeira, l.cambio}) {
            if (coluna) {
                QLabel* celula = Celula(painel, QString::fromLatin1(coluna));
                ValoresResumo.insert(QString::fromLatin1(coluna), celula);
                grade->addWidget(celula, r, c);
            }
            // Advances for a null column too, so a gap stays a gap: "Atualizado" fills columns 1
            // and 2 and leaves column 3 empty, while "Em Aberto" still puts COTACAO_HOJE in column
            // 3.
            ++c;
        }
        ++r;
    }
    // The foreign and exchange panels are the last two columns.
    Panel_Estrangeira = Label_MoedaEstrangeira;
    // These two pointers are only the heading labels, not containers, so hiding them does not hide
    // the values beneath; ExibePaineisMoeda does that cell by cell.
    Panel_Cotacao = cotacao;
    return painel;
}

// Shows or hides columns 2 and 3 as a whole: two headings, six foreign values and two exchange
// values. Row captions and national values are untouched. It also sets the two optional foreign
// cells, so ReabreResumo must apply its own rule for those afterwards.
void TF_Titulo_Receber_Novo_Detalhe::ExibePaineisMoeda(bool exibe) {
    Panel_Estrangeira->setVisible(exibe);
    Panel_Cotacao->setVisible(exibe);
    for (const char* coluna : {"VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_LIQUIDO_DOLAR", "VALOR_LIQUIDO_DOLAR_E1",
                               "VALOR_LIQUIDO_DOLAR_E2", "VALOR_ABERTO_DOLAR", "VALOR_CAMBIO", "COTACAO_HOJE"})
        ValoresResumo.value(QLatin1String(coluna))->setVisible(exibe);
}

// Fills the summary from two sources: the editor's current record, through value() and text(), and
// Q_Resumo, which adds up the receipts in the database. Symbols are read first because the
// currency codes in that row are parameters of Q_Resumo. Visibility is settled last, first for the
// foreign columns and then for the optional rows.
void TF_Titulo_Receber_Novo_Detalhe::ReabreResumo() {
    Query simbolos(session_);
    simbolos.SQL = QString::fromUtf8(kSqlSimbolos);
    simbolos.Open();
    auto simbolo = [&](const char* campo) {
        return simbolos.IsEmpty() ? QString() : simbolos.FieldByName(QLatin1String(campo)).AsString();
    };
    Q_Resumo->Close();
    Q_Resumo->ParamByName(QStringLiteral("sequencial"), value(QStringLiteral("CHAVE")));
    // These codes decide where invoice settlements count. With receipts of 100, cheques of 50 and
    // invoices of 300, a title in the first foreign currency gives VALOR_LIQUIDO_N 150 and
    // VALOR_LIQUIDO_E1 300; a title in neither gives 450 and 0. Null codes match nothing in SQL,
    // so without configuration the whole sum counts as national.
    Q_Resumo->ParamByName(QStringLiteral("moeda_internacional1"),
                          simbolos.IsEmpty() ? QVariant() : simbolos.FieldByName(QStringLiteral("moeda_estrangeira1")).Value());
    Q_Resumo->ParamByName(QStringLiteral("moeda_internacional2"),
                          simbolos.IsEmpty() ? QVariant() : simbolos.FieldByName(QStringLiteral("moeda_estrangeira2")).Value());
    Q_Resumo->Open();
    // Captions are set whole each time, so they never pile up from one title to the next.
    Label_MoedaNacional->setText(QStringLiteral("Moeda Nacional (") + simbolo("nacional") + QStringLiteral(") "));
    Label_MoedaEstrangeira->setText(text(QStringLiteral("CIFRA")));
    // These come from the editor's record, where a null shows as zero.
    for (const char* coluna : {"VALOR_CONVERTIDO", "VALOR_TOTAL_CONVERTIDO", "VALOR_CAMBIO", "VALOR_ATUALIZADO", "VALOR_ABERTO",
                               "COTACAO_HOJE"})
        ValoresResumo.value(QLatin1String(coluna))->setText(Valor(value(QLatin1String(coluna))));
    // These come from Q_Resumo, and stay blank when it finds no title for the key. The open amount
    // is floored at zero while the updated one is not: a value of 1000 with 1200 settled gives
    // -200 updated and 0 open.
    for (const char* coluna : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR",
                               "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
        ValoresResumo.value(QLatin1String(coluna))
            ->setText(Q_Resumo->IsEmpty() ? QString() : Valor(Q_Resumo->FieldByName(QLatin1String(coluna)).Value()));
    // The two _E1 and _E2 dollar cells have no column in the query and repeat the general settled
    // amount, so this must follow the loop that sets it.
    const QString dolar = ValoresResumo.value(QStringLiteral("VALOR_LIQUIDO_DOLAR"))->text();
    ValoresResumo.value(QStringLiteral("VALOR_LIQUIDO_DOLAR_E1"))->setText(dolar);
    ValoresResumo.value(QStringLiteral("VALOR_LIQUIDO_DOLAR_E2"))->setText(dolar);

    const QVariant nacional = simbolos.IsEmpty() ? QVariant() : simbolos.FieldByName(QStringLiteral("moeda_nacional")).Value();
    // The foreign columns appear only when the title's index and the national currency are both
    // known and differ. With national currency 1, a title in index 2 shows them, while index 1 or
    // a null index hides them.
    ExibePaineisMoeda(!value(QStringLiteral("CODIGO_INDICE")).isNull() && !nacional.isNull() &&
                      value(QStringLiteral("CODIGO_INDICE")).toLongLong() != nacional.toLongLong());
    // Receipts carry no currency of their own here, so the optional rows follow the
    // configured foreign currencies.
    const int contaInternacional = simbolos.IsEmpty() ? 0 : simbolos.FieldByName(QStringLiteral("conta_moeda_internacional")).AsInteger();
    const bool semEstrangeira1 = simbolos.IsEmpty() || simbolos.FieldByName(QStringLiteral("moeda_estrangeira1")).IsNull();
    // The optional rows need a configuration row and an account setting other than 1. With setting
    // 0, which also stands for null, the first foreign currency must be configured as well; with a
    // setting such as 2 the rows show even without it.
    const bool mostra = !simbolos.IsEmpty() && !(semEstrangeira1 && contaInternacional == 0) && contaInternacional != 1;
    const struct {
        QLabel* legenda;
        const char* simbolo;
        const char* nacional;
        const char* estrangeira;
    } opcionais[] = {{Label_LiquidadoE1, "estrangeira1", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_DOLAR_E1"},
                     {Label_LiquidadoE2, "estrangeira2", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR_E2"}};
    for (const auto& o : opcionais) {
        o.legenda->setText(QStringLiteral("Liquidado (") + simbolo(o.simbolo) + QStringLiteral(") "));
        o.legenda->setVisible(mostra);
        ValoresResumo.value(QLatin1String(o.nacional))->setVisible(mostra);
        // The foreign cell needs both rules, so this depends on ExibePaineisMoeda having run
        // above. isVisibleTo(this) is used because isVisible() would be false as long as the form
        // itself is not on screen.
        ValoresResumo.value(QLatin1String(o.estrangeira))->setVisible(mostra && Panel_Estrangeira->isVisibleTo(this));
    }
}

// Builds two grids, origins above destinations. Q_Conversao has no grid: its rows only supply the
// conversion numbers the other two queries filter by. Nothing is opened until the page is entered.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaConversao() {
    conversoes_ = std::make_unique<Query>(session_, QStringLiteral("Q_Conversao"));
    origens_ = std::make_unique<Query>(session_, QStringLiteral("Q_Origem"));
    destinos_ = std::make_unique<Query>(session_, QStringLiteral("Q_Destino"));
    Q_Conversao = conversoes_.get(), Q_Origem = origens_.get(), Q_Destino = destinos_.get();
    Q_Conversao->SQL = QString::fromUtf8(kSqlConversao);
    // Reads its conversion numbers from the clausula_in rows under key 50, which ReabreConversao
    // fills; the key here and there must stay the same.
    Q_Origem->SQL = SqlItens("sequencial_titulo_origem",
                             "ic.sequencial_conversao IN (SELECT numero FROM praxo.clausula_in WHERE chave = 50)");
    Q_Destino->SQL = SqlItens("sequencial_titulo_destino", "ic.sequencial_conversao = :sequencial_conversao");
    TabSheet_Conversao = new QWidget(PageControl1);
    TabSheet_Conversao->setObjectName(QStringLiteral("TabSheet_Conversao"));
    // A layout built with a widget as parent installs itself on it, and gradeComTotal relies on
    // finding it there.
    new QVBoxLayout(TabSheet_Conversao);
    gradeComTotal(TabSheet_Conversao, "Origem", *Q_Origem, "Grid_Origem", Grid_Origem, Label_TotalOrigem, "Label_TotalOrigem");
    gradeComTotal(TabSheet_Conversao, "Destino", *Q_Destino, "Grid_Destino", Grid_Destino, Label_TotalDestino,
                  "Label_TotalDestino");
    aoEntrarNaPagina(TabSheet_Conversao, [this] { ReabreConversao(); });
    return TabSheet_Conversao;
}

// The steps depend on each other: list the title's conversions, store their numbers under key 50,
// and then open the grids that use them. With conversions 12, 15 and 20, the origin grid covers
// all three and the destination grid only 20.
void TF_Titulo_Receber_Novo_Detalhe::ReabreConversao() {
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("p_sequencial_titulo_origem"), value(QStringLiteral("CHAVE")));
    Q_Conversao->Open();
    // Clears the numbers stored by the previous load, which would otherwise bring another title's
    // origins into the grid.
    LimpaClausulaIn(session_, 50);
    QVariant ultima;
    const int coluna = Q_Conversao->FieldByName(QStringLiteral("Conversão")).Index();
    for (int i = 0; i < Q_Conversao->RecordCount(); ++i) {
        ultima = Q_Conversao->ValueAt(i, coluna);
        InsereClausulaIn(session_, 50, ultima.toDouble());
    }
    // Reopened only after the inserts, because its SQL reads the stored numbers at that moment.
    Q_Origem->Close();
    Q_Origem->Open();
    Q_Destino->Close();
    // After the loop `ultima` holds the last conversion, or stays null when there is none, in
    // which case 0 is bound instead.
    Q_Destino->ParamByName(QStringLiteral("sequencial_conversao"), ultima.isNull() ? QVariant(0) : ultima);
    Q_Destino->Open();
    // Sums rows rather than distinct titles: an origin of 100 listed under two conversions adds
    // 200.
    Label_TotalOrigem->setText(Valor(SumColumn(*Q_Origem, QStringLiteral("Valor"))));
    Label_TotalDestino->setText(Valor(SumColumn(*Q_Destino, QStringLiteral("Valor"))));
}

// Builds the page with its box hidden, so nothing shows until ReabreComissao finds a destination
// title.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaComissao() {
    comissoes_ = std::make_unique<Query>(session_, QStringLiteral("Q_Comissao_Transferida"));
    Q_Comissao_Transferida = comissoes_.get();
    Q_Comissao_Transferida->SQL = QString::fromUtf8(kSqlComissaoTransferida);
    TabSheet_Comissao = new QWidget(PageControl1);
    TabSheet_Comissao->setObjectName(QStringLiteral("TabSheet_Comissao"));
    auto* layout = new QVBoxLayout(TabSheet_Comissao);
    auto* caixa = new QGroupBox(QStringLiteral("Comissão transferida para o(s) Título(s)"), TabSheet_Comissao);
    caixa->setObjectName(QStringLiteral("GroupBox_ComissaoTransferida"));
    auto* l = new QVBoxLayout(caixa);
    Panel_ComissaoTransferida = new QLabel(caixa);
    Panel_ComissaoTransferida->setObjectName(QStringLiteral("Panel_ComissaoTransferida"));
    Panel_ComissaoTransferida->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(Panel_ComissaoTransferida);
    caixa->setVisible(false);
    // The box has stretch 1 and the spacer after it 0, so the box takes the spare height while
    // visible and the spacer takes it while the box is hidden.
    layout->addWidget(caixa, 1);
    layout->addStretch();
    aoEntrarNaPagina(TabSheet_Comissao, [this] { ReabreComissao(); });
    return TabSheet_Comissao;
}

void TF_Titulo_Receber_Novo_Detalhe::ReabreComissao() {
    Q_Comissao_Transferida->Close();
    // Bound once by name, this serves both places where the SQL uses :CHAVE: the origin to start
    // from and the title to exclude.
    Q_Comissao_Transferida->ParamByName(QStringLiteral("CHAVE"), value(QStringLiteral("CHAVE")));
    Q_Comissao_Transferida->Open();
    QString linhas;
    // Builds one entry per destination title: number A10 with key 77 becomes "A10, chave 77". With
    // no rows the text stays empty, and that emptiness is what hides the box below, which is the
    // label's direct parent.
    for (int i = 0; i < Q_Comissao_Transferida->RecordCount(); ++i)
        linhas += Q_Comissao_Transferida->ValueAt(i, 0).toString() + QStringLiteral(", chave ") +
                  Q_Comissao_Transferida->ValueAt(i, 1).toString() + QLatin1Char('\r');
    Panel_ComissaoTransferida->setText(linhas);
    // The panel fills the page only when the commission went somewhere.
    Panel_ComissaoTransferida->parentWidget()->setVisible(!linhas.isEmpty());
}

} // namespace praxo
