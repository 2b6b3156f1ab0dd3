// The title editor's negotiation page (the bordereau the title went in), its history of
// undone settlements and its profit-and-loss page.
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/LookupRoutines.h"
#include "database/SessionRoutines.h"
#include "platform/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The bordereau is found by its own number, but the carteira comes from the title, through
// carteira_atual, so both parameters must be bound. That join is inner: without a current carteira
// no row comes back and ReabreNegociacao hides the page. The coalesce on the bank's name keeps its
// code visible when the name is null. The qtd_titulos column counts all the titles in the
// bordereau, not just this one.
const char* kSqlBordero = R"SQL(
SELECT b.sequencial_bordero, cc.sequencial_agencia, b.codigo_banco,
       CASE WHEN b.codigo_banco IS NULL THEN NULL ELSE b.codigo_banco || ' ' || coalesce(bc.nome, '') END AS nome_banco,
       b.codigo_empresa_coligada, b.codigo_factoring,
       c.codigo_carteira || ' ' || coalesce(c.descricao, '') AS carteira,
       b.codigo_empresa, b.taxa, b.data, b.custo_registro, b.codigo_representante,
       (SELECT count(*) FROM praxo_fin.titulo_receber x WHERE x.sequencial_bordero = b.sequencial_bordero) AS qtd_titulos,
       CASE WHEN a.sequencial_agencia IS NULL THEN ''
            ELSE 'Agência: ' || a.codigo_agencia || ' ' || coalesce(cc.nome, '') END AS conta_corrente,
       CASE WHEN p.id_produto_financeiro IS NULL THEN '' ELSE p.id_produto_financeiro || ' - ' || p.descricao END
           AS produto_financeiro,
       0 AS valor_taxa_banco,
       coalesce(b.valor_bruto, 0) AS valor_bruto, coalesce(b.valor_juros, 0) AS valor_juros,
       coalesce(b.valor_tarifa, 0) AS valor_tarifa, coalesce(b.recompra, 0) AS recompra,
       coalesce(b.outras_taxas, 0) AS outras_taxas, coalesce(b.valor_liquido, 0) AS valor_liquido,
       CASE WHEN f.codigo_factoring IS NULL THEN NULL ELSE f.codigo_factoring || ' ' || f.razao_social END AS factoring
  FROM praxo_fin.bordero b
  JOIN praxo_fin.carteira c ON c.codigo_carteira = praxo_fin.carteira_atual(:SEQUENCIAL_TITULO_RECEBER)
  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = b.sequencial_conta_corrente
  LEFT JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia
  LEFT JOIN praxo_fin.produto_financeiro p ON p.id_produto_financeiro = b.id_produto_financeiro
  LEFT JOIN praxo_fin.factoring f ON f.codigo_factoring = b.codigo_factoring
  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = b.codigo_banco
 WHERE b.sequencial_bordero = :SEQUENCIAL
)SQL";

// The title's key has to remain the first column, since ReabreCancelamentos hides column 0 by
// position. The double quotes keep the capitals and accents of the aliases.
const char* kSqlCancelamentos = R"SQL(
SELECT v.sequencial_titulo_receber AS "Título", v.data_cancelamento AS "Cancelamento", v.usuario AS "Usuário",
       v.data_baixa AS "Baixa", v.valor AS "Valor"
  FROM praxo_fin.v_cancelamento_tit_receber v
 WHERE v.sequencial_titulo_receber = :CHAVE
 ORDER BY v.data_cancelamento
)SQL";

// Caption and column of each value of the negotiation page; money columns last.
const struct {
    // Captions hold accented text and are read as UTF-8, whereas coluna goes through QLatin1String
    // and must stay plain ASCII.
    const char* legenda;
    // This one name serves as the query's field, the key in CamposBordero and the end of the
    // label's object name, so it has to be unique in the table and present in kSqlBordero.
    const char* coluna;
    // Money values are aligned to the right and formatted with two decimals; the others show the
    // field's own text.
    bool dinheiro;
} kBordero[] = {
    {"Borderô", "SEQUENCIAL_BORDERO", false}, {"Data", "DATA", false}, {"Empresa", "CODIGO_EMPRESA", false},
    {"Carteira", "CARTEIRA", false}, {"Banco", "NOME_BANCO", false}, {"Conta Corrente", "CONTA_CORRENTE", false},
    {"Factoring", "FACTORING", false}, {"Empresa Coligada", "CODIGO_EMPRESA_COLIGADA", false},
    {"Produto Financeiro", "PRODUTO_FINANCEIRO", false}, {"Agente", "CODIGO_REPRESENTANTE", false},
    {"Qtde. Títulos", "QTD_TITULOS", false}, {"Taxa", "TAXA", false},
    {"Custo Registro", "CUSTO_REGISTRO", true}, {"Taxa Banco", "VALOR_TAXA_BANCO", true}, {"Valor Bruto", "VALOR_BRUTO", true},
    {"Juros", "VALOR_JUROS", true}, {"Tarifa", "VALOR_TARIFA", true}, {"Recompra", "RECOMPRA", true},
    {"Outras Taxas", "OUTRAS_TAXAS", true}, {"Valor Líquido", "VALOR_LIQUIDO", true},
};

} // namespace

// Builds the page empty; ReabreNegociacao fills it and depends on the query, labels and buttons
// made here, so this has to run first.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaNegociacao() {
    borderos_ = std::make_unique<Query>(session_, QStringLiteral("Q_Bordero"));
    // The unique_ptr owns the query, and Q_Bordero is a plain pointer to it that must not be
    // deleted or used after borderos_ is reset.
    Q_Bordero = borderos_.get();
    Q_Bordero->SQL = QString::fromUtf8(kSqlBordero);
    TabSheet_Negociacao = new QWidget(PageControl1);
    TabSheet_Negociacao->setObjectName(QStringLiteral("TabSheet_Negociacao"));
    auto* layout = new QVBoxLayout(TabSheet_Negociacao);
    auto* tipo = new QHBoxLayout;
    RB_Banco = new QRadioButton(QStringLiteral("Banco"), TabSheet_Negociacao);
    RB_Banco->setObjectName(QStringLiteral("RB_Banco"));
    RB_Factoring = new QRadioButton(QStringLiteral("Factoring"), TabSheet_Negociacao);
    RB_Factoring->setObjectName(QStringLiteral("RB_Factoring"));
    for (QRadioButton* r : {RB_Banco, RB_Factoring}) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so without this
        // ReabreNegociacao could not clear them. Keeping at most one checked is then up to that
        // method.
        r->setAutoExclusive(false);  // both may be clear
        r->setEnabled(false);
        tipo->addWidget(r);
    }
    tipo->addStretch();
    layout->addLayout(tipo);
    auto* grade = new QGridLayout;
    int i = 0;
    for (const auto& c : kBordero) {
        auto* valor = new QLabel(TabSheet_Negociacao);
        valor->setObjectName(QStringLiteral("Label_") + QLatin1String(c.coluna));
        if (c.dinheiro)
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        CamposBordero.insert(QLatin1String(c.coluna), valor);
        // Two pairs share each grid row: item 5, Conta Corrente, goes to row 5 / 2 = 2, with its
        // caption in column 2 and its value in column 3.
        grade->addWidget(new QLabel(QString::fromUtf8(c.legenda), TabSheet_Negociacao), i / 2, (i % 2) * 2);
        grade->addWidget(valor, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    layout->addLayout(grade);
    CB_RetornadoCarteira = new QCheckBox(QStringLiteral("Título retornado para a Carteira de Cobrança"), TabSheet_Negociacao);
    CB_RetornadoCarteira->setObjectName(QStringLiteral("CB_RetornadoCarteira"));
    CB_RetornadoCarteira->setEnabled(false);
    layout->addWidget(CB_RetornadoCarteira);
    layout->addStretch();
    // The flag is read inside the callback and not while the page is being built, so it reflects
    // the title's field at the time the callback runs. A null field converts to 0 and leaves the
    // box clear.
    aoEntrarNaPagina(TabSheet_Negociacao, [this] {
        CB_RetornadoCarteira->setChecked(value(QStringLiteral("RETORNADO_CARTEIRA_COBRANCA")).toInt() == 1);
    });
    return TabSheet_Negociacao;
}

// Closes the query, binds the current title's values and opens it again, then refreshes every
// label, so nothing from the previous title remains. A title with no bordereau binds a null, which
// equals nothing in SQL; the query comes back empty and the tab is hidden.
void TF_Titulo_Receber_Novo_Detalhe::ReabreNegociacao() {
    Q_Bordero->Close();
    Q_Bordero->ParamByName(QStringLiteral("SEQUENCIAL"), value(QStringLiteral("SEQUENCIAL_BORDERO")));
    Q_Bordero->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), value(QStringLiteral("CHAVE")));
    Q_Bordero->Open();
    const bool existe = !Q_Bordero->IsEmpty();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Negociacao), existe);
    for (const auto& c : kBordero) {
        const QVariant v = existe ? Q_Bordero->FieldByName(QLatin1String(c.coluna)).Value() : QVariant();
        // The test on existe keeps the money labels from showing a zero when there is no row. With
        // a row, a null amount does show as zero, which can happen only for CUSTO_REGISTRO, the
        // one money column the statement passes on without a coalesce or a constant.
        CamposBordero.value(QLatin1String(c.coluna))
            ->setText(c.dinheiro && existe ? FormatFloat(u"##,###,##0.00", v.toDouble()) : Field::TextOf(v));
    }
    RB_Banco->setChecked(false);
    RB_Factoring->setChecked(false);
    // A bordereau with an affiliated company leaves both buttons clear. Otherwise the bank is
    // looked at first, so a row with both a bank and a factoring code checks only RB_Banco.
    if (existe && Q_Bordero->FieldByName(QStringLiteral("CODIGO_EMPRESA_COLIGADA")).IsNull()) {
        if (!Q_Bordero->FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull())
            RB_Banco->setChecked(true);
        else if (!Q_Bordero->FieldByName(QStringLiteral("CODIGO_FACTORING")).IsNull())
            RB_Factoring->setChecked(true);
    }
}

// Ownership is as on the negotiation page: cancelamentos_ holds the query, and the grid refers to
// it, so the query must outlive the grid's use of it.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaCancelamento() {
    cancelamentos_ = std::make_unique<Query>(session_, QStringLiteral("Q_HistCancelamentoBaixa"));
    Q_HistCancelamentoBaixa = cancelamentos_.get();
    Q_HistCancelamentoBaixa->SQL = QString::fromUtf8(kSqlCancelamentos);
    TabSheet_HistCancelamento = new QWidget(PageControl1);
    TabSheet_HistCancelamento->setObjectName(QStringLiteral("TabSheet_HistCancelamento"));
    auto* layout = new QVBoxLayout(TabSheet_HistCancelamento);
    Grid_HistCancelamento = new TDBGrid(*Q_HistCancelamentoBaixa, TabSheet_HistCancelamento);
    Grid_HistCancelamento->setObjectName(QStringLiteral("Grid_HistCancelamento"));
    Grid_HistCancelamento->SetReadOnly(true);
    layout->addWidget(Grid_HistCancelamento);
    return TabSheet_HistCancelamento;
}

// Unlike ReabreNegociacao, this leaves the tab's visibility alone, so a title with no undone
// settlement keeps the page with an empty grid.
void TF_Titulo_Receber_Novo_Detalhe::ReabreCancelamentos() {
    Q_HistCancelamentoBaixa->Close();
    Q_HistCancelamentoBaixa->ParamByName(QStringLiteral("CHAVE"), value(QStringLiteral("CHAVE")));
    Q_HistCancelamentoBaixa->Open();
    Grid_HistCancelamento->setColumnHidden(0, true);  // the title is the one shown
}

// Creates the controls without data; the list of indexes and the tab's visibility are left to
// ReabreLucrosPerdas, which also needs the VALOR_LUCRO_PERDA edit made here.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaLucrosPerdas() {
    TabSheet_LucrosPerdas = new QWidget(PageControl1);
    TabSheet_LucrosPerdas->setObjectName(QStringLiteral("TabSheet_LucrosPerdas"));
    auto* form = new QFormLayout(TabSheet_LucrosPerdas);
    DBLookupCombo_IndiceLucroPerda = new QComboBox(TabSheet_LucrosPerdas);
    DBLookupCombo_IndiceLucroPerda->setObjectName(QStringLiteral("DBLookupCombo_IndiceLucroPerda"));
    form->addRow(QStringLiteral("Data"), addEdit(TabSheet_LucrosPerdas, QStringLiteral("Data"), QStringLiteral("DATA_LUCRO_PERDA")));
    form->addRow(QStringLiteral("Índice"), DBLookupCombo_IndiceLucroPerda);
    form->addRow(QStringLiteral("Valor"), addEdit(TabSheet_LucrosPerdas, QStringLiteral("Valor"), QStringLiteral("VALOR_LUCRO_PERDA")));
    // The activated signal fires only when the user picks an item. Refilling the combo in code
    // therefore does not run the calculation, which would overwrite the stored amount;
    // currentIndexChanged would.
    connect(DBLookupCombo_IndiceLucroPerda, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { RunGuarded([this] { IndiceLucroPerdaExit(); }); });
    return TabSheet_LucrosPerdas;
}

// Shows the page only when controla_lucro_perda is 1, but refills the combo in either case. The
// list is read afresh from the table on every call.
void TF_Titulo_Receber_Novo_Detalhe::ReabreLucrosPerdas() {
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_LucrosPerdas),
                                BuscaConfig(session_, QStringLiteral("controla_lucro_perda")).toInt() == 1);
    QComboBox* combo = DBLookupCombo_IndiceLucroPerda;
    combo->clear();
    Query indices(session_);
    indices.SQL = QStringLiteral("SELECT codigo_indice, descricao FROM praxo_fin.indice ORDER BY descricao");
    indices.Open();
    // The blank first item carries an invalid variant, so choosing it means no index and item 0
    // can serve as the fallback below.
    combo->addItem(QString(), QVariant());
    for (int i = 0; i < indices.RecordCount(); ++i)
        combo->addItem(indices.ValueAt(i, 1).toString(), indices.ValueAt(i, 0));
    const QVariant atual = value(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
    // A stored code that is not in the list makes findData return -1, which max turns into 0, the
    // blank item. Only the display changes; the title's field keeps its code.
    combo->setCurrentIndex(atual.isNull() ? 0 : std::max(0, combo->findData(atual.toLongLong())));
    // A combo box has no read-only state, so it is disabled whenever the amount beside it cannot
    // be edited.
    combo->setEnabled(inEdit() && !edits_.value(QStringLiteral("VALOR_LUCRO_PERDA"))->isReadOnly());
}

// Stores the chosen index and works out the amount from it. Outside edit mode it returns before
// touching any field.
void TF_Titulo_Receber_Novo_Detalhe::IndiceLucroPerdaExit() {
    if (!inEdit())
        return;
    const QVariant indice = DBLookupCombo_IndiceLucroPerda->currentData();
    set(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"), indice);
    // The blank choice has already cleared the index code by now; the amount is left as it was.
    if (indice.isNull())
        return;
    // The title's open value is multiplied by the index's rate on the due date, not today's, and
    // rounded to cents: 600.00 at 5.4321 gives 3259.26. The result replaces whatever amount was in
    // the field.
    const QVariant valor = session_.SelectValue(
        QStringLiteral("SELECT round(pkg_titulo_receber.valor_aberto(:titulo) * praxo_fin.valor_indice(:indice, :vencimento), 2)"),
        {{QStringLiteral("titulo"), value(QStringLiteral("CHAVE"))},
         {QStringLiteral("indice"), indice},
         {QStringLiteral("vencimento"), value(QStringLiteral("DATA_VENCIMENTO"))}});
    set(QStringLiteral("VALOR_LUCRO_PERDA"), valor);
}

} // namespace praxo
