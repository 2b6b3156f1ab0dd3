/*
 * Edits one payable title on the list's own current row, so the edits, memos and origin buttons
 * read and write the same dataset that the list shows. The cost lines, payments, occurrences,
 * attachments, payment instructions and entry invoices are child datasets found by the title's
 * key. Construction creates those datasets, then the widgets, then the dialogs and handlers.
 * Showing the editor opens the children, fills in the wizard's values, and gathers a snapshot of
 * the row and settings from which the locks are computed and applied by control name. A new title
 * is stored before child rows are added to it, and closing checks the cost apportionment and the
 * due-date term.
 */
#include "TF_Titulo_Pagar_Detalhe.h"

#include "CostLineRules.h"

#include "AttachmentFiles.h"
#include "OccurrenceRules.h"
#include "PayableListSql.h"
#include "PayableQuery.h"
#include "RowQuery.h"
#include "TF_GerarParcelasContasPagar.h"
#include "TF_Titulo_Pagar_Detalhe_Custo.h"
#include "TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "TF_Titulo_Pagar.h"

#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/HabilitaControles.h"
#include "forms/base/ModalPresenter.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/RecordChanges.h"
#include "database/SqlText.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "forms/base/BotaoPesquisa.h"
#include "platform/DatasetHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// White and grey stand for the two values of a lock's white flag. TravaEmpresa and
// TravaDataEmissao paint the same grey by hand, so all closed fields look alike.
const QString kWhite = QStringLiteral("background-color: white;");
const QString kGrey = QStringLiteral("background-color: #d4d0c8;");

// The code is the value held in the ORIGEM column and also the key in OrigemItens; the caption is
// just the text of the radio button.
struct Origem {
    const char* code;
    const char* caption;
};
// The radio buttons appear in this order. montaOrigens leaves out "C" when the academic setting is
// off, so look an item up by its code and not by its place.
const Origem kOrigens[] = {
    {"M", "Notas de Entradas"}, {"T", "Contratos"},  {"A", "Adiantamento"}, {"D", "Outras Despesas"},
    {"P", "Previsões"},         {"C", "Acadêmico"},  {"O", "Conversão"},    {"L", "Folha Pagamento"},
};

// The captions of the tabs' buttons.
QString LegendaBotao(const QString& nome) {
    // The ampersand marks the keyboard mnemonic. Buttons that stand on the same tab use different
    // letters, for example d, o and x for b_adiciona, b_modifica and b_exclui; keep that when a
    // caption changes.
    static const std::pair<const char*, const char*> legendas[] = {
        {"b_adiciona", "A&diciona"},      {"b_modifica", "M&odifica"},       {"b_exclui", "E&xclui"},
        {"SpeedButton1", "Ad&iciona"},    {"SpeedButton2", "&Modifica"},     {"SpeedButton3", "Excl&ui"},
        {"b_imprimir", "Im&prime"},       {"b_add_ocorrencia", "Adiciona"},  {"b_del_ocorrencia", "Exclui"},
        {"B_AdicionaAnexos", "&Adiciona"}, {"B_ModificaAnexos", "&Modifica"}, {"B_ExcluiAnexos", "E&xclui"},
        {"SpeedButton6", "&Vencimentos"}, {"B_AnexosNotaEntrada", "&Anexos"},
    };
    for (const auto& [n, legenda] : legendas)
        if (nome == QLatin1String(n))
            return QString::fromUtf8(legenda);
    // A button missing from the table shows its own object name, so a new button needs an entry
    // here to get a readable caption.
    return nome;
}

} // namespace

// Sets the editor up in an order that the later steps depend on: datasets, screen, required field,
// origin items, dialogs and finally the button handlers, which are attached to controls found by
// name.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar& lista)
    : TF_DetailGrid2(&lista), lista_(lista), session_(lista.DataSession()) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    // The base form works on the list's dataset itself, not on a copy, so whatever is typed here
    // is at once in the list's current row.
    MainTable = lista.Q_TituloPagar;
    b_parcela = AddToolButton(QStringLiteral("b_parcela"), QStringLiteral("&Parcelas"), QStringLiteral("Gera as parcelas do título"),
                              B_Sair);
    // queries_ owns the new query and the caller gets a plain pointer. The pointer stays good when
    // the vector grows, because the vector moves the unique_ptr and not the Query it holds.
    auto query = [this](const char* name, const char* sql) {
        queries_.push_back(std::make_unique<Query>(session_, QLatin1String(name)));
        queries_.back()->SQL = QString::fromUtf8(sql);
        return queries_.back().get();
    };
    custo_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_Custo_Titulo_Pagar"));
    Q_Custo_Titulo_Pagar = custo_.get();
    // The budget item is an inner join, so a line shows up here when its codigo_empenho exists.
    // Cost object and history are left joins and may be missing; a line without a cost object gets
    // an empty description instead of a pair of brackets.
    Q_Custo_Titulo_Pagar->SQL = QStringLiteral(
        "/*PRG #4044*/ SELECT c.id_custo_titulo_pagar, c.sequencial_titulo_pagar, c.codigo_objeto_custo,\n"
        "       CASE WHEN o.codigo_objeto_custo IS NULL THEN '' ELSE '(' || trim(o.codigo_objeto_custo) || ') ' || trim(o.descricao) END\n"
        "         AS descricao_objeto_custo,\n"
        "       c.codigo_empenho, '(' || trim(e.codigo_empenho) || ') ' || trim(e.descricao) AS descricao_empenho, c.valor, c.observacao,\n"
        "       c.origem, c.id_historico, h.codigo_historico, h.descricao AS descricao_historico\n"
        "  FROM praxo_fin.custo_titulo_pagar c\n"
        "  JOIN praxo_ger.empenho e ON e.codigo_empenho = c.codigo_empenho\n"
        "  LEFT JOIN praxo_ger.objeto_custo o ON o.codigo_objeto_custo = c.codigo_objeto_custo\n"
        "  LEFT JOIN praxo_fis.historico h ON h.id_historico = c.id_historico\n"
        " WHERE c.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
        " ORDER BY c.codigo_objeto_custo, c.id_custo_titulo_pagar");
    // The rows come from a join of four tables, so the table and key that changes are written to
    // have to be named.
    Q_Custo_Titulo_Pagar->UpdateTable = QStringLiteral("praxo_fin.custo_titulo_pagar");
    Q_Custo_Titulo_Pagar->KeyFields = {QStringLiteral("ID_CUSTO_TITULO_PAGAR")};
    Q_Custo_Titulo_Pagar->SetCachedUpdates(true);
    Q_Custo_Titulo_Pagar->AfterOpen = [this](Dataset& d) {
        // The descriptions and the history code come from the joined tables and have no column of
        // their own in custo_titulo_pagar. ORIGEM does belong to the line, but this editor reads
        // it without writing it.
        ExcludeFromUpdates(d, {"DESCRICAO_OBJETO_CUSTO", "DESCRICAO_EMPENHO", "ORIGEM", "CODIGO_HISTORICO", "DESCRICAO_HISTORICO"});
        mostraPlanoContas();
        mostraTotaisCusto();
    };
    Q_Custo_Titulo_Pagar->AfterInsert = [this](Dataset& d) {
        // The key is taken from the sequence as soon as the line is inserted, so it is known
        // before the line is saved, and depoisDaLinha can use it to find the line again.
        d.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
            .SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_custo_titulo_pagar")));
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
        // A new line proposes what is still to be apportioned. For a title of 1000.00 with stored
        // lines of 600.00 the proposal is 400.00; with no lines it is the whole 1000.00.
        d.FieldByName(QStringLiteral("VALOR")).SetAsFloat(ADistribuir());
    };
    Q_Custo_Titulo_Pagar->BeforePost = [this](Dataset& d) { LinhaCustoAntesDeGravar(d); };
    // refuse throws Abort, and that exception is what stops the deletion when the apportionment
    // comes from the invoice.
    Q_Custo_Titulo_Pagar->BeforeDelete = [this](Dataset&) {
        if (DistribuicaoDaNota(session_, TituloDoCusto()))
            refuse(MessageKind::Error, MensagemDistribuicaoDaNota());
    };
    Q_Baixa = query("Q_Baixa", "");
    // The title's own invoice while that invoice has no due dates (paid in full; an advance
    // without due dates advanced its whole value), then each due date of an invoice that
    // names the title (paid as that due date; advanced what the invoice's advance titles paid).
    Q_NotaEntrada = query("Q_NotaEntrada",
                          "SELECT n.sequencial_nota_entrada, n.numero_nota, n.especie, n.serie, n.data_entrada, n.data_emissao,\n"
                          "       CASE WHEN c.categoria IS NULL THEN NULL ELSE c.categoria || ' - ' || c.descricao END AS categoria,\n"
                          "       n.valor_total, x.valor_pago, x.adiantamento,\n"
                          "       substr(pkg_ordem_compra_entregue.concatena_ordem_compra(n.sequencial_nota_entrada), 1, 250)\n"
                          "         AS ordem_compra\n"
                          "  FROM (SELECT 1 AS fonte, 0 AS parcela, t.sequencial_nota_entrada, p.valor_total AS valor_pago,\n"
                          "               CASE WHEN t.origem = 'A' AND NOT EXISTS (SELECT 1 FROM praxo_mat.vencimentos_nota v\n"
                          "                                                         WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
                          "                    THEN t.valor ELSE 0 END AS adiantamento\n"
                          "          FROM praxo_fin.titulo_pagar t\n"
                          "          JOIN praxo_mat.nota_entrada p ON p.sequencial_nota_entrada = t.sequencial_nota_entrada\n"
                          "         WHERE t.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
                          "           AND NOT EXISTS (SELECT 1 FROM praxo_mat.vencimentos_nota v\n"
                          "                            WHERE v.sequencial_nota_entrada = t.sequencial_nota_entrada)\n"
                          "        UNION ALL\n"
                          "        SELECT 2, v.parcela, v.sequencial_nota_entrada, v.valor_pago,\n"
                          "               coalesce((SELECT sum(a.valor_pago) FROM praxo_mat.vencimentos_nota a\n"
                          "                           JOIN praxo_fin.titulo_pagar ta ON ta.sequencial_titulo_pagar = a.sequencial_titulo_pagar\n"
                          "                          WHERE a.sequencial_nota_entrada = v.sequencial_nota_entrada AND ta.origem = 'A'), 0)\n"
                          "          FROM praxo_mat.vencimentos_nota v\n"
                          "         WHERE v.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
                          "           AND v.sequencial_nota_entrada IS NOT NULL) x\n"
                          "  JOIN praxo_mat.nota_entrada n ON n.sequencial_nota_entrada = x.sequencial_nota_entrada\n"
                          "  LEFT JOIN praxo_mat.categoria_nota_entrada c ON c.categoria = n.categoria\n"
                          " ORDER BY x.fonte, n.numero_nota, x.parcela");
    criaOcorrencia();
    criaAnexos();
    criaModalidade();
    // buildGridTab dereferences the query it is given to create the grid, so every child dataset
    // must exist before the screen is built.
    buildScreen();
    Obrigatorio(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("Fornecedor"));
    // Needs RG_Origem and its empty layout, both made by buildHeader.
    montaOrigens();
    ligaPesquisas();
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(session_, this);
    // The cost dialog gets a callback in place of the title's values, so it reads the title row as
    // it stands at the moment it asks, unsaved edits included.
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(
        session_, *Q_Custo_Titulo_Pagar, [this](const QString& coluna) { return value(coluna); }, this);
    F_Titulo_Pagar_Detalhe_Modalidade = new TF_Titulo_Pagar_Detalhe_Modalidade(session_, *Q_Titulo_Modalidade, this);
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(*this, *Q_HistoricoOcorrencia);
    connect(b_parcela, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_parcelaClick(); }); });
    struct Botao {
        const char* name;
        void (TF_Titulo_Pagar_Detalhe::*handler)();
    };
    // Each name must belong to a QToolButton that buildScreen has already created, because the
    // lookup result is cast without a check. A button added to a tab does nothing until it is
    // listed here.
    for (const Botao& b : {Botao{"b_del_ocorrencia", &TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick},
                           Botao{"b_add_ocorrencia", &TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick},
                           Botao{"SpeedButton1", &TF_Titulo_Pagar_Detalhe::SpeedButton1Click},
                           Botao{"SpeedButton2", &TF_Titulo_Pagar_Detalhe::SpeedButton2Click},
                           Botao{"SpeedButton3", &TF_Titulo_Pagar_Detalhe::SpeedButton3Click},
                           Botao{"btnFavorecido", &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick},
                           Botao{"b_imprimir", &TF_Titulo_Pagar_Detalhe::b_imprimirClick},
                           Botao{"SpeedButton6", &TF_Titulo_Pagar_Detalhe::SpeedButton6Click},
                           Botao{"B_AdicionaAnexos", &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick},
                           Botao{"B_ModificaAnexos", &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick},
                           Botao{"B_ExcluiAnexos", &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick},
                           Botao{"B_AnexosNotaEntrada", &TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick},
                           Botao{"b_adiciona", &TF_Titulo_Pagar_Detalhe::b_adicionaClick},
                           Botao{"b_modifica", &TF_Titulo_Pagar_Detalhe::b_modificaClick},
                           Botao{"b_exclui", &TF_Titulo_Pagar_Detalhe::b_excluiClick}}) {
        // The handler is copied out because the lambda outlives the loop: b refers to a temporary
        // list that is gone once the loop ends.
        auto handler = b.handler;
        connect(static_cast<QToolButton*>(Controle(QLatin1String(b.name))), &QToolButton::clicked, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    }
    OnShow = [this] { FormShowDetalhe(); };
    // A pending invoice unlink is carried out along with an ordinary save. When the commit deletes
    // the title it is left out.
    OnCommit = [this](bool excluindo) {
        if (!excluindo)
            aplicaDesvinculo();
    };
    // The memos follow the row as the edits do.
    listeners_ << lista_.Q_TituloPagar->AddListener([this](DatasetEvent, int) { recarregaControles(); });
    resize(980, 680);
}

// The listeners capture this editor, so they come off the dataset before anything else is torn
// down; one left behind would call into a destroyed object.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    for (int id : listeners_)
        lista_.Q_TituloPagar->RemoveListener(id);
    // The grids and the cost dialog listen to the child datasets, which go before the widgets.
    delete F_Titulo_Pagar_Detalhe_Custo;
    delete F_Titulo_Pagar_Detalhe_Modalidade;
    delete F_Titulo_Pagar_Detalhe_Ocorrencia;
    delete F_Titulo_Pagar_Detalhe_Anexos;
    // Deleting the page control deletes the tabs and grids parented to it while the datasets they
    // listen to still exist.
    delete PageControl1;
}

// Looks first among the controls registered by name, then searches the child widgets by object
// name. The result is null when neither knows the name, which AplicaBloqueios and Foca test for.
QWidget* TF_Titulo_Pagar_Detalhe::Controle(const QString& name) const {
    if (QWidget* w = controles_.value(name))
        return w;
    return findChild<QWidget*>(name);
}

TDBEdit* TF_Titulo_Pagar_Detalhe::Edit(const QString& name) const { return edits_.value(name); }

// Registers the edit twice: edits_ lets Recarrega reload it and Edit find it, controles_ lets the
// locks address it. The name must be unique, since a second use would replace the first entry in
// both maps.
TDBEdit* TF_Titulo_Pagar_Detalhe::addEdit(QWidget* parent, const QString& name, const QString& field) {
    auto* edit = new TDBEdit(*lista_.Q_TituloPagar, field, parent);
    edit->setObjectName(name);
    edits_[name] = edit;
    controles_[name] = edit;
    return edit;
}

QToolButton* TF_Titulo_Pagar_Detalhe::addButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    controles_[name] = button;
    return button;
}

// A field's search button: F3 in the field clicks it while it is enabled.
QToolButton* TF_Titulo_Pagar_Detalhe::addSearchButton(TDBEdit* field, const QString& name) {
    QToolButton* button = BotaoPesquisa(field, name);
    controles_[name] = button;
    return button;
}

// Builds the header and then the tabs. PageControl1 must exist before the tab builders run,
// because they make it the parent of their page. Other methods find a page with indexOf, apart
// from "Documento", which they select as index 0, so it has to stay the first tab.
void TF_Titulo_Pagar_Detalhe::buildScreen() {
    auto* layout = new QVBoxLayout(Body);
    layout->addWidget(buildHeader());
    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildDocumento(), QStringLiteral("Documento"));
    PageControl1->addTab(buildGridTab(QStringLiteral("TabSheet2"), QStringLiteral("Distribuição Financeira"), Q_Custo_Titulo_Pagar,
                                      &DBGrid2, {QStringLiteral("b_adiciona"), QStringLiteral("b_modifica"), QStringLiteral("b_exclui")}),
                         QStringLiteral("Distribuição Financeira"));
    criaPaineisCusto();
    auto* favorecido = new QWidget(PageControl1);
    favorecido->setObjectName(QStringLiteral("tbFavorecido"));
    criaFavorecido(favorecido);
    PageControl1->addTab(favorecido, QStringLiteral("Favorecido"));
    TDBGrid* grid = nullptr;
    PageControl1->addTab(buildGridTab(QStringLiteral("TabSheet4"), QStringLiteral("Modalidade Pagamento"), Q_Titulo_Modalidade, &grid,
                                      {QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3")}),
                         QStringLiteral("Modalidade Pagamento"));
    grid->setObjectName(QStringLiteral("DBGrid3"));
    // Entering a tab: the instructions as stored now, the apportionment the entry invoice
    // gives, the currency panels of the history; the origin rule of stand-alone titles always.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // A tab change made while the controls are being refreshed, or while the editor is not on
        // screen, runs none of the rules below.
        if (refreshing_ || !isVisible())
            return;
        QWidget* aba = PageControl1->widget(index);
        RunGuarded([this, aba] {
            if (aba == Controle(QStringLiteral("TabSheet4")) && Q_Titulo_Modalidade->Active()) {
                Q_Titulo_Modalidade->Close();
                Q_Titulo_Modalidade->Open();
            } else if (aba == Controle(QStringLiteral("TabSheet2"))) {
                GeraCustoTituloPagar();
            } else if (aba == Controle(QStringLiteral("TabSheet3"))) {
                mostraResumo();
                // A title with nothing left open gets 0 in COTACAO_HOJE, provided it is being
                // edited and the dataset has that column. An empty VALOR_ABERTO also reads as 0
                // and counts as nothing open.
                if (emEdicao() && value(QStringLiteral("VALOR_ABERTO")).toDouble() == 0 &&
                    lista_.Q_TituloPagar->FindField(QStringLiteral("COTACAO_HOJE")))
                    set(QStringLiteral("COTACAO_HOJE"), 0);
            }
            // These two run for whichever tab was entered, and in this order: the origin rule can
            // enable an item, so the read-only lock has to come after it.
            desabilita_origem_avulso();
            travaLeitura();
        });
    });
    // The double click asks the button's state first, so that it cannot change an instruction
    // while the locks keep the button closed.
    grid->OnDblClick = [this] {
        if (QWidget* modifica = Controle(QStringLiteral("SpeedButton2")); modifica && modifica->isEnabled())
            RunGuarded([this] { SpeedButton2Click(); });
    };
    if (auto* bar = Controle(QStringLiteral("TabSheet4"))) {
        auto* carteira = new QLineEdit(bar);
        carteira->setObjectName(QStringLiteral("edtValorCarteira"));
        carteira->setReadOnly(true);
        carteira->setFocusPolicy(Qt::NoFocus);
        controles_[QStringLiteral("edtValorCarteira")] = carteira;
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Valor Carteira"), bar));
        linha->addWidget(carteira);
        linha->addStretch();
        // Index 1 puts the line between the button bar at 0 and the grid, which moves down to 2.
        // The cast relies on buildGridTab giving the page a QVBoxLayout.
        static_cast<QVBoxLayout*>(bar->layout())->insertLayout(1, linha);
    }
    PageControl1->addTab(buildGridTab(QStringLiteral("TabSheet3"), QStringLiteral("Histórico Pagamento"), Q_Baixa, &grid,
                                      {QStringLiteral("b_imprimir")}),
                         QStringLiteral("Histórico Pagamento"));
    grid->setObjectName(QStringLiteral("DBGrid1"));
    PageControl1->addTab(buildGridTab(QStringLiteral("TabSheet5"), QStringLiteral("Ocorrências"), Q_HistoricoOcorrencia, &grid,
                                      {QStringLiteral("b_add_ocorrencia"), QStringLiteral("b_del_ocorrencia")}),
                         QStringLiteral("Ocorrências"));
    grid->setObjectName(QStringLiteral("DBGrid4"));
    // grid is captured by value because the same local variable is pointed at another tab's grid
    // further down.
    connect(grid, &QAbstractItemView::clicked, this, [this, grid](const QModelIndex& index) {
        if (grid->FieldNameOfColumn(index.column()) == QLatin1String("DESCRICAO_OCORRENCIA"))
            RunGuarded([this] { MostraObservacaoOcorrencia(); });
    });
    PageControl1->addTab(buildGridTab(QStringLiteral("tabAnexos"), QStringLiteral("Anexos"), Q_TituloPagarAnexos, &cxGridAnexos,
                                      {QStringLiteral("B_AdicionaAnexos"), QStringLiteral("B_ModificaAnexos"),
                                       QStringLiteral("B_ExcluiAnexos")}),
                         QStringLiteral("Anexos"));
    cxGridAnexos->setObjectName(QStringLiteral("cxGridAnexos"));
    controles_[QStringLiteral("cxGridAnexos")] = cxGridAnexos;
    // "Arquivo" is a link: a click opens the file; a double click changes the attachment.
    connect(cxGridAnexos, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (cxGridAnexos->FieldNameOfColumn(index.column()) == QLatin1String("NOME_ARQUIVO"))
            RunGuarded([this] { AbreAnexoAtual(); });
    });
    cxGridAnexos->OnDblClick = [this] {
        if (QWidget* modifica = Controle(QStringLiteral("B_ModificaAnexos")); modifica && modifica->isEnabled())
            RunGuarded([this] { B_ModificaAnexosClick(); });
    };
    PageControl1->addTab(buildGridTab(QStringLiteral("TabSheet6"), QStringLiteral("Nota Entrada"), Q_NotaEntrada, &grid,
                                      {QStringLiteral("SpeedButton6"), QStringLiteral("B_AnexosNotaEntrada")}),
                         QStringLiteral("Nota Entrada"));
    grid->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    criaHistorico(PageControl1);
    legendaGrades();
    layout->addWidget(PageControl1, 1);
}

// Builds one grid row per code field: label, edit, search button and, where there is one, a
// read-only description. Below them come the title number, its key and the origin group.
QWidget* TF_Titulo_Pagar_Detalhe::buildHeader() {
    auto* header = new QWidget(Body);
    header->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(header);
    struct Code {
        const char* caption;
        const char* edit;
        const char* field;
        const char* button;
        const char* text;
        const char* display;
    };
    // A null text means that the field has no description column beside it, as for the contract
    // and the document. The order of the entries is the order of the rows on screen.
    const Code codes[] = {
        {"Empresa", "DBEdit20", "CODIGO_EMPRESA", "b_Empresa", "DBText2", "RAZAO_SOCIAL_EMPRESA"},
        {"Local de Cobrança", "DBEdit13", "CODIGO_EMPRESA_LOCAL", "B_Local", "DBText16", "RAZAO_SOCIAL_LOCAL"},
        {"Espécie", "DBEdit15", "CODIGO_ESPECIE", "B_Especie", "DBText3", "DESCRICAO_ESPECIE_TITULO"},
        {"Fornecedor", "DBEdit2", "CODIGO_FORNECEDOR", "b_Fornecedor", "DBText4", "RAZAO_SOCIAL_FORNECEDOR"},
        {"Contrato", "DBEdit18", "ID_CONTRATO", "B_Contrato", nullptr, nullptr},
        {"Documento", "dbdtDocumento", "DOCUMENTO", "b_Matricula", nullptr, nullptr},
    };
    int r = 0;
    for (const Code& c : codes) {
        auto* label = new QLabel(QString::fromUtf8(c.caption), header);
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(c.edit));
        g->addWidget(label, r, 0);
        TDBEdit* campo = addEdit(header, QLatin1String(c.edit), QLatin1String(c.field));
        g->addWidget(campo, r, 1);
        g->addWidget(addSearchButton(campo, QLatin1String(c.button)), r, 2);
        if (c.text) {
            TDBEdit* t = addEdit(header, QLatin1String(c.text), QLatin1String(c.display));
            t->setReadOnly(true);
            t->setFocusPolicy(Qt::NoFocus);
            g->addWidget(t, r, 3);
        }
        ++r;
    }
    TDBEdit* cgc = addEdit(header, QStringLiteral("DBText25"), QStringLiteral("CGC_FORNECEDOR"));
    cgc->setReadOnly(true);
    cgc->setFocusPolicy(Qt::NoFocus);
    // Row 3 is the supplier's row in the table above, counting from 0, and column 4 is just right
    // of the supplier's name. Moving the supplier entry means changing this number too.
    g->addWidget(cgc, 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Número"), header), r, 0);
    g->addWidget(addEdit(header, QStringLiteral("DBEdit1"), QStringLiteral("NUMERO_TITULO")), r, 1);
    TDBEdit* chave = addEdit(header, QStringLiteral("DBText1"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    chave->setReadOnly(true);
    chave->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Chave"), header), r, 2);
    g->addWidget(chave, r, 3);
    auto* label32 = new QLabel(QStringLiteral("Nota Entrada"), header);
    label32->setObjectName(QStringLiteral("Label32"));
    controles_[QStringLiteral("Label32")] = label32;
    g->addWidget(label32, r, 4);
    ++r;
    RG_Origem = new QGroupBox(QStringLiteral("Origem"), header);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    controles_[QStringLiteral("RG_Origem")] = RG_Origem;
    // The layout is left empty for montaOrigens, which fetches it with layout() and adds the radio
    // buttons to it.
    new QHBoxLayout(RG_Origem);
    g->addWidget(RG_Origem, r, 0, 1, 5);

    struct Exit {
        const char* edit;
        void (TF_Titulo_Pagar_Detalhe::*handler)();
    };
    // Attaches the rule that runs when a field is left. The edits must be registered by now,
    // because edits_[] would insert a null entry for an unknown name.
    for (const Exit& e : {Exit{"DBEdit20", &TF_Titulo_Pagar_Detalhe::EmpresaExit}, Exit{"DBEdit13", &TF_Titulo_Pagar_Detalhe::LocalExit},
                          Exit{"DBEdit15", &TF_Titulo_Pagar_Detalhe::EspecieExit}, Exit{"DBEdit1", &TF_Titulo_Pagar_Detalhe::NumeroExit},
                          Exit{"DBEdit2", &TF_Titulo_Pagar_Detalhe::FornecedorExit},
                          Exit{"DBEdit18", &TF_Titulo_Pagar_Detalhe::ContratoExit}}) {
        auto handler = e.handler;
        QLineEdit* edit = edits_[QLatin1String(e.edit)];
        LigaSaida(edit, [this, handler] { (this->*handler)(); });
    }
    return header;
}

// Builds the "Documento" tab from a table of fields, then adds by hand the controls that do not
// fit it: the discount type, the exchange closing, the user stamps and the two memos.
QWidget* TF_Titulo_Pagar_Detalhe::buildDocumento() {
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(QStringLiteral("TabSheet1"));
    auto* g = new QGridLayout(tab);
    struct F {
        const char* caption;
        const char* edit;
        const char* field;
        void (TF_Titulo_Pagar_Detalhe::*exit)();
    };
    // The position in this table fixes the place on screen, two fields to a row, so inserting an
    // entry shifts all that follow. A null exit means that leaving the field runs no rule.
    const F fields[] = {
        {"Emissão", "DBDateEdit1", "DATA_EMISSAO", nullptr},
        {"Vencimento Original", "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL", &TF_Titulo_Pagar_Detalhe::VencimentoOriginalExit},
        {"Vencimento", "DBDateEdit3", "DATA_VENCIMENTO", &TF_Titulo_Pagar_Detalhe::VencimentoExit},
        {"Valor", "DBEdit7", "VALOR", &TF_Titulo_Pagar_Detalhe::ValorExit},
        {"Moeda", "DBEdit4", "CODIGO_INDICE", &TF_Titulo_Pagar_Detalhe::IndiceExit},
        {"Multa %", "dbMultaPerc", "JUROS_MULTA", &TF_Titulo_Pagar_Detalhe::MultaPercExit},
        {"Multa", "DBEdit8", "MULTA", &TF_Titulo_Pagar_Detalhe::DataDescontoExit},
        {"Juros %", "dbMoraPerc", "JUROS_MORA", &TF_Titulo_Pagar_Detalhe::MoraPercExit},
        {"Mora Diária", "DBEdit9", "MORA_DIARIA", &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido},
        {"Valor Juros", "DBEdit12", "VALOR_JUROS", &TF_Titulo_Pagar_Detalhe::ValorJurosExit},
        {"Desconto", "VeveveDBCalcEdit4", "DESCONTO", &TF_Titulo_Pagar_Detalhe::DescontoExit},
        {"Até", "DBDateEdit4", "DATA_DESCONTO", &TF_Titulo_Pagar_Detalhe::DataDescontoExit},
        {"Desconto Diário", "DBEdit16", "DESCONTO_DIARIO", &TF_Titulo_Pagar_Detalhe::DescontoDiarioExit},
        {"Despesas", "DBEdit14", "DESPESAS", &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido},
        {"Nº Título Banco", "DBEdit11", "NUMERO_TITULO_BANCO", nullptr},
        {"Taxa de Boleto", "dbEdtTaxaBoleto", "TAXA_BOLETO", &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido},
        {"Banco Portador", "DBEdit10", "CODIGO_BANCO", &TF_Titulo_Pagar_Detalhe::BancoExit},
        {"Valor Atualizado", "DBText7", "VALOR_ATUALIZADO", nullptr},
        {"Abatimento", "DBText26", "ABATIMENTO", nullptr},
        {"Valor Líquido", "DBText_ValorLiquido", "VALOR_LIQUIDO", nullptr},
        {"Moeda", "DBText5", "DESCRICAO_INDICE", nullptr},
        {"Banco", "DBText6", "NOME_BANCO", nullptr},
    };
    int i = 0;
    for (const F& f : fields) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), tab);
        // Label6 gets a name because its text changes: FormShowDetalhe turns it into "Movimento"
        // under METODO_C, and reabilitaTudo puts "Emissão" back.
        if (QLatin1String(f.edit) == QLatin1String("DBDateEdit1"))
            label->setObjectName(QStringLiteral("Label6"));
        TDBEdit* e = addEdit(tab, QLatin1String(f.edit), QLatin1String(f.field));
        // The "DBText" prefix alone makes a field read-only and keeps it out of the tab order, so
        // a field meant for typing must not be given such a name.
        if (QLatin1String(f.edit).startsWith(QLatin1String("DBText"))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // Each field takes three columns: label, edit and an optional search button. "Valor" has i
        // = 3, which gives row 3 / 2 = 1, the label in column 3 and the edit in column 4; "Moeda"
        // with i = 4 starts row 2 at column 0, its button in column 2.
        g->addWidget(label, i / 2, (i % 2) * 3);
        g->addWidget(e, i / 2, (i % 2) * 3 + 1);
        if (QLatin1String(f.edit) == QLatin1String("DBEdit4"))
            g->addWidget(addSearchButton(e, QStringLiteral("b_indice")), i / 2, (i % 2) * 3 + 2);
        if (QLatin1String(f.edit) == QLatin1String("DBEdit10"))
            g->addWidget(addSearchButton(e, QStringLiteral("b_Banco")), i / 2, (i % 2) * 3 + 2);
        if (f.exit) {
            auto handler = f.exit;
            LigaSaida(e, [this, handler] { (this->*handler)(); });
        }
        ++i;
    }
    // The first free row, rounded up so that a half-filled row is not written over: 22 fields give
    // (22 + 1) / 2 = 11, and 23 would give 12.
    int row = (i + 1) / 2;
    // The combo box is not a TDBEdit and so is not in edits_; Recarrega has to reload it
    // separately.
    DBComboBox1 = new TDBComboBox(*lista_.Q_TituloPagar, QStringLiteral("DESC_TIPO_DESCONTO"), tab);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->SetItems({QStringLiteral("%"), QStringLiteral("$")});
    controles_[QStringLiteral("DBComboBox1")] = DBComboBox1;
    g->addWidget(new QLabel(QStringLiteral("Tipo Desconto"), tab), row, 0);
    g->addWidget(DBComboBox1, row, 1);
    // FormShowDetalhe shows or hides this label together with DBText28, depending on the title's
    // currency.
    Label45 = new QLabel(QStringLiteral("Cotação Dia"), tab);
    Label45->setObjectName(QStringLiteral("Label45"));
    TDBEdit* cotacao = addEdit(tab, QStringLiteral("DBText28"), QStringLiteral("COTACAO_DIA"));
    cotacao->setReadOnly(true);
    g->addWidget(Label45, row, 3);
    g->addWidget(cotacao, row, 4);
    ++row;
    pnlFechamentoCambio = new QGroupBox(QStringLiteral("Fechamento Câmbio"), tab);
    pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    auto* fc = new QHBoxLayout(pnlFechamentoCambio);
    fc->addWidget(addEdit(pnlFechamentoCambio, QStringLiteral("cxDBDateEdit1"), QStringLiteral("DATA_FECHAMENTO_CAMBIO")));
    TDBEdit* valorCambio = addEdit(pnlFechamentoCambio, QStringLiteral("DBEdit3"), QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    fc->addWidget(valorCambio);
    // Leaving the exchange closing value runs the same rule as leaving the title's own value.
    LigaSaida(valorCambio, [this] { ValorExit(); });
    g->addWidget(pnlFechamentoCambio, row++, 0, 1, 5);
    auto* usuarios = new QGroupBox(QStringLiteral("Usuários"), tab);
    usuarios->setObjectName(QStringLiteral("gbUsuarios"));
    auto* u = new QGridLayout(usuarios);
    const QPair<const char*, const char*> users[] = {{"USUARIO_CRIACAO", "DATA_CRIACAO"},
                                                     {"USUARIO_VISTO", "DATA_VISTO"},
                                                     {"USUARIO_APROVACAO", "DATA_APROVACAO"},
                                                     {"USUARIO_REDIRECIONAMENTO", "DATA_HORA_REDIRECIONAMENTO"}};
    // Matched to users by position, so the two arrays must keep the same order and length.
    const char* captions[] = {"Criação", "Visto", "Aprovação", "Redirecionamento"};
    int ur = 0;
    for (const auto& [user, date] : users) {
        u->addWidget(new QLabel(QString::fromUtf8(captions[ur]), usuarios), ur, 0);
        for (int k = 0; k < 2; ++k) {
            const QString field = QLatin1String(k == 0 ? user : date);
            TDBEdit* e = addEdit(usuarios, QStringLiteral("DBText_") + field, field);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            u->addWidget(e, ur, k + 1);
        }
        ++ur;
    }
    g->addWidget(usuarios, row++, 0, 1, 5);
    auto* obs = new QTabWidget(tab);
    obs->setObjectName(QStringLiteral("PageControl2"));
    edmObservacao = new QPlainTextEdit(obs);
    edmObservacao->setObjectName(QStringLiteral("edmObservacao"));
    edmObservacaoPagEletronico = new QPlainTextEdit(obs);
    edmObservacaoPagEletronico->setObjectName(QStringLiteral("edmObservacaoPagEletronico"));
    controles_[QStringLiteral("edmObservacao")] = edmObservacao;
    controles_[QStringLiteral("edmObservacaoPagEletronico")] = edmObservacaoPagEletronico;
    obs->addTab(edmObservacao, QStringLiteral("Observação"));
    obs->addTab(edmObservacaoPagEletronico, QStringLiteral("Observação Pagamento Eletrônico"));
    // The memos are plain text widgets and not bound to the dataset. This handler carries their
    // text into the row, and recarregaControles brings it back the other way.
    for (auto [memo, field] : {std::pair{edmObservacao, "OBSERVACAO"}, std::pair{edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR"}}) {
        const QString name = QLatin1String(field);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, name] {
            // refreshing_ is set while recarregaControles fills the memos, so text coming from the
            // row is not written back as if the user had typed it. Nothing is written for a locked
            // memo or a row that is not being edited either.
            if (refreshing_ || memo->isReadOnly() || !emEdicao())
                return;
            // Writing just when the text differs keeps the row from being touched for nothing.
            if (value(name).toString() != memo->toPlainText())
                set(name, memo->toPlainText());
        });
    }
    g->addWidget(obs, row, 0, 1, 5);
    return tab;
}

// Builds a page with a button bar above a grid and hands the grid back through the pointer
// argument. The page is registered under its name so that the locks can address the whole tab. The
// grid is read-only: rows are changed through the buttons and their dialogs.
QWidget* TF_Titulo_Pagar_Detalhe::buildGridTab(const QString& name, const QString& caption, Query* query, TDBGrid** grid,
                                               const QStringList& buttons) {
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(name);
    tab->setProperty("caption", caption);
    controles_[name] = tab;
    auto* layout = new QVBoxLayout(tab);
    if (!buttons.isEmpty()) {
        auto* bar = new QHBoxLayout;
        for (const QString& b : buttons)
            bar->addWidget(addButton(tab, b, LegendaBotao(b)));
        bar->addStretch();
        layout->addLayout(bar);
    }
    *grid = new TDBGrid(*query, tab);
    (*grid)->SetReadOnly(true);
    layout->addWidget(*grid);
    return tab;
}

// Rebuilds the origin buttons from the table, with or without the academic item according to the
// configuration.
void TF_Titulo_Pagar_Detalhe::montaOrigens() {
    const bool academico = BuscaConfig(session_, QStringLiteral("utiliza_academico")).toInt() == 1;
    QLayout* layout = RG_Origem->layout();
    // Deleting a widget also takes it out of its layout. The map is emptied right after, so that
    // no code still points at a deleted button.
    for (QRadioButton* item : OrigemItens)
        delete item;
    OrigemItens.clear();
    for (const Origem& o : kOrigens) {
        if (!academico && QLatin1String(o.code) == QLatin1String("C"))
            continue;
        auto* item = new QRadioButton(QString::fromUtf8(o.caption), RG_Origem);
        item->setObjectName(QStringLiteral("RG_Origem_") + QLatin1String(o.code));
        const QString code = QLatin1String(o.code);
        // clicked reports the user's own choice and is not sent by setChecked, so showing the
        // row's origin in recarregaControles does not run the origin rule.
        connect(item, &QRadioButton::clicked, this, [this, code] { RunGuarded([this, code] { RG_OrigemClick(code); }); });
        layout->addWidget(item);
        OrigemItens[code] = item;
    }
    // The advance origin can be chosen just when this flag allows it; RegraOrigem applies the same
    // condition again.
    OrigemItens[QStringLiteral("A")]->setEnabled(AdiantamentoFornecedorDetalhe);
}

bool TF_Titulo_Pagar_Detalhe::emEdicao() const {
    const DatasetState s = lista_.Q_TituloPagar->State();
    return s == DatasetState::Edit || s == DatasetState::Insert;
}

// Writes a title field from code. Rules that change the row should come through here, because of
// the reload that a row under insertion needs.
void TF_Titulo_Pagar_Detalhe::set(const QString& field, const QVariant& v) {
    PayableQuery& q = *lista_.Q_TituloPagar;
    q.FieldByName(field).SetValue(v);
    // A row being inserted tells its controls nothing of a change: show it again.
    if (q.State() == DatasetState::Insert)
        Recarrega();
}

void TF_Titulo_Pagar_Detalhe::Recarrega() {
    for (TDBEdit* e : edits_)
        e->Reload();
    DBComboBox1->Reload();
    recarregaControles();
}

QVariant TF_Titulo_Pagar_Detalhe::value(const QString& field) const {
    const Field* f = lista_.Q_TituloPagar->FindField(field);
    return f ? f->Value() : QVariant();
}

// Does not return. It shows the message, moves the focus if a control is named, and throws Abort,
// so the lines after a call to refuse run just when the check has passed. Callers that must return
// a result, such as FormCloseQuery, catch the Abort.
void TF_Titulo_Pagar_Detalhe::refuse(MessageKind kind, const QString& message, const QString& foco) {
    Dialogs().Message(kind, CaptionFor(kind), message, mbOK, mbOK);
    if (!foco.isEmpty())
        Foca(foco);
    throw Abort();
}

// A hidden or disabled control is left alone, so a caller that wants a field on another tab must
// select that tab first.
void TF_Titulo_Pagar_Detalhe::Foca(const QString& name) {
    if (QWidget* w = Controle(name); w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

// Brings the widgets that are not data-bound, the two memos and the origin buttons, into line with
// the row. With the dataset closed or empty the memos are cleared.
void TF_Titulo_Pagar_Detalhe::recarregaControles() {
    // The earlier value is put back at the end, not false, so a call made during a wider refresh
    // does not end that refresh early.
    const bool was = refreshing_;
    refreshing_ = true;
    for (auto [memo, field] : {std::pair{edmObservacao, "OBSERVACAO"}, std::pair{edmObservacaoPagEletronico, "OBSERVACAO_PAGFOR"}}) {
        const QString text = lista_.Q_TituloPagar->Active() && !lista_.Q_TituloPagar->IsEmpty()
                                 ? value(QLatin1String(field)).toString()
                                 : QString();
        // setPlainText throws away the cursor position and the undo history. The comparison keeps
        // both while the user types, when the row already holds the same text.
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    }
    const QString origem = lista_.Q_TituloPagar->Active() ? value(QStringLiteral("ORIGEM")).toString() : QString();
    for (auto it = OrigemItens.begin(); it != OrigemItens.end(); ++it)
        if (it.value()->isChecked() != (it.key() == origem)) {
            // A checked auto-exclusive radio button cannot simply be unchecked, so exclusivity is
            // lifted for the change. That allows the group to show no choice at all, for instance
            // for an empty ORIGEM, or for "C" when the academic item is not there.
            it.value()->setAutoExclusive(false);
            it.value()->setChecked(it.key() == origem);
            it.value()->setAutoExclusive(true);
        }
    refreshing_ = was;
}

// In this mode the merchandise-return wizard drives the editor. Saving then goes through Gravar
// and the closing question is asked here, not by the base class.
bool TF_Titulo_Pagar_Detalhe::ModoDevolucao() const { return lista_.utiliza_devolucao != 0; }

int TF_Titulo_Pagar_Detalhe::QuantidadeLinhasCusto() const {
    return Q_Custo_Titulo_Pagar->Active() ? Q_Custo_Titulo_Pagar->RecordCount() : 0;
}

// Opens the child datasets for the current title. It has to run before the locks are computed,
// because EntradaBloqueios looks at Q_Baixa to see whether there are payments.
void TF_Titulo_Pagar_Detalhe::abreFilhos() {
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    abreHistorico();
    // With no payments there is nothing to print.
    if (QWidget* imprimir = Controle(QStringLiteral("b_imprimir")))
        imprimir->setEnabled(!Q_Baixa->IsEmpty());
    for (Query* q : {static_cast<Query*>(Q_Custo_Titulo_Pagar), static_cast<Query*>(Q_Titulo_Modalidade),
                     static_cast<Query*>(Q_HistoricoOcorrencia), static_cast<Query*>(Q_TituloPagarAnexos), Q_NotaEntrada}) {
        // Closed before the new key is set and opened again after it, so no child keeps showing
        // the rows of the title displayed before.
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_titulo_pagar"), chave);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe::MostraSomenteLeitura(TCachedQuery& table) {
    somenteLeitura_ = true;
    // The destructor clears the flag even when the call below throws, so the next ordinary opening
    // does not come up locked.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{somenteLeitura_};
    ConsultaRegistro(table);
}

// Prepares the editor each time it is shown. Children come first, then default and wizard values,
// then the locks, which read all of these; the origin rule and the choice of the first field
// follow, and the read-only lock comes last so that nothing reopens a control after it.
void TF_Titulo_Pagar_Detalhe::FormShowDetalhe() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    MainTable = &q;
    const QString origem = value(QStringLiteral("ORIGEM")).toString();
    // The page is looked up afresh by its control, so the caption change does not depend on where
    // the tab stands. For an advance, origin "A", the tab shows what the advance was set against.
    const int tab6 = PageControl1->indexOf(Controle(QStringLiteral("TabSheet6")));
    PageControl1->setTabText(tab6, origem == QLatin1String("A") ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    aprovacao = false;
    if (BuscaConfig(session_, QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C"))
        if (auto* label = findChild<QLabel*>(QStringLiteral("Label6")))
            label->setText(QStringLiteral("Movimento"));
    plano_contas_unificado = BuscaConfig(session_, QStringLiteral("plano_contas_unificado")).toInt();
    PageControl1->setCurrentIndex(0);
    abreFilhos();
    // A title being edited without an origin starts as "M", the entry invoice; without a default
    // no origin button would be checked.
    if (emEdicao() && origem.isEmpty())
        set(QStringLiteral("ORIGEM"), QStringLiteral("M"));
    // Asks the stored title and not the row on screen. A title that has not been saved yet finds
    // nothing, which reads as 0 and shows no message.
    const QVariant pedido = session_.SelectValue(
        QStringLiteral("SELECT pedido_cheque FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    if (pedido.toInt() == 1)
        ShowInformation(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"));
    // b_parcelaClick sets this to 1, and FormCloseQuery then searches the list again; clearing it
    // here keeps one title's instalments from affecting the next visit.
    gerou_parcela = 0;
    // Fills the refund title from what the wizard left in the list. The supplier's name is looked
    // up here because set writes the code straight into the row, without going through the rule
    // for leaving the supplier field.
    if (ModoDevolucao() && emEdicao()) {
        set(QStringLiteral("CODIGO_EMPRESA"), lista_.v_EmpresaDevolucao);
        set(QStringLiteral("CODIGO_FORNECEDOR"), lista_.v_ClienteDevolucao);
        set(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
            BuscaValor(session_, QStringLiteral("praxo_mat.fornecedor"), QStringLiteral("razao_social"),
                       QStringLiteral("codigo_fornecedor"), {}, lista_.v_ClienteDevolucao));
        set(QStringLiteral("VALOR"), lista_.v_ValorDevolucao);
        set(QStringLiteral("DATA_EMISSAO"), DataHoraServidor(session_).date());
    }
    AtualizaFechamentoCambio();
    const LockResult locks = CalculaBloqueios(EntradaBloqueios());
    // An empty result means that the lock rules say nothing on the point, and the earlier value
    // then stands.
    if (locks.alteraDistribuicao)
        altera_distribuicao = *locks.alteraDistribuicao;
    AplicaBloqueios(locks);
    // The wizard enters a single refund title, so starting another one is closed off, after the
    // locks so that they cannot reopen it.
    if (ModoDevolucao()) {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // A title linked to an entry taxation keeps its place of collection; the user's own one is
    // applied to the others.
    if (!value(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")).isValid() ||
        value(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")).isNull())
        AplicaLocalCobrancaUsuario();
    // The rate is shown for a title in some other currency: the index must be filled in and be
    // neither the configured national currency nor the first foreign one.
    const bool cotacao = !value(QStringLiteral("CODIGO_INDICE")).isNull() &&
                         value(QStringLiteral("CODIGO_INDICE")) != BuscaConfig(session_, QStringLiteral("moeda_nacional")) &&
                         value(QStringLiteral("CODIGO_INDICE")) != BuscaConfig(session_, QStringLiteral("moeda_estrangeira1"));
    Label45->setVisible(cotacao);
    Controle(QStringLiteral("DBText28"))->setVisible(cotacao);
    recarregaControles();
    origemMudou();  // the contract and document fields follow the origin the title opens with
    // Focus starts at the first of these that the locks left enabled: origin, place of collection,
    // company, and otherwise the species. This has to follow the locks for that reason.
    FirstTabField = RG_Origem->isEnabled() ? static_cast<QWidget*>(RG_Origem)
                    : Controle(QStringLiteral("DBEdit13"))->isEnabled() ? Controle(QStringLiteral("DBEdit13"))
                    : Controle(QStringLiteral("DBEdit20"))->isEnabled() ? Controle(QStringLiteral("DBEdit20"))
                                                                         : Controle(QStringLiteral("DBEdit15"));
    // In the wizard the company, supplier and value are already filled in, so typing starts at the
    // title number.
    if (ModoDevolucao())
        FirstTabField = Controle(QStringLiteral("DBEdit1"));
    travaLeitura();
}

// A title shown only to be looked at: after every rule that opens a control, every control
// is locked but "&Sair", the child rows' buttons with them (they write at once).
void TF_Titulo_Pagar_Detalhe::travaLeitura() {
    if (!somenteLeitura_)
        return;
    // The states are recorded once per visit. This method runs again on every tab change, and a
    // second recording would take the locked state for the original one and leave the editor
    // locked afterwards.
    if (antesDaLeitura_.empty())
        for (QWidget* w : findChildren<QWidget*>()) {
            auto* e = qobject_cast<QLineEdit*>(w);
            antesDaLeitura_.push_back({w, w->isEnabled(), e && e->isReadOnly()});
        }
    // This closes the exit button as well, which is why it is opened again on the next line.
    HabilitaControles(*this, false);
    B_Sair->setEnabled(true);
}

// Leaving a look at a title: the controls as the visit found them, for the next visit's rules.
void TF_Titulo_Pagar_Detalhe::destravaLeitura() {
    for (const EstadoAntes& a : antesDaLeitura_) {
        // A control that was destroyed during the visit has nothing to restore.
        if (!a.controle)
            continue;
        a.controle->setEnabled(a.habilitado);
        if (auto* e = qobject_cast<QLineEdit*>(a.controle.data()))
            e->setReadOnly(a.somenteLeitura);
    }
    // An empty list is the sign for travaLeitura to record again, so it has to be cleared for the
    // next visit.
    antesDaLeitura_.clear();
}

// Collects all that the lock rules need into one value, from the row, the configuration, the
// stored title, the user and the list. CalculaBloqueios decides from this alone, so a new rule
// input has to be added here.
LockInput TF_Titulo_Pagar_Detalhe::EntradaBloqueios() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    LockInput in;
    // Any state other than insert or edit counts as browsing.
    in.mode = q.State() == DatasetState::Insert ? TitleMode::Insert
              : q.State() == DatasetState::Edit ? TitleMode::Edit
                                                : TitleMode::Browse;
    in.origem = value(QStringLiteral("ORIGEM")).toString();
    in.situacaoAprovacao = value(QStringLiteral("SITUACAO_APROVACAO")).toString();
    // Just the presence of the date matters to the rules, not its value.
    in.dataIntegracao = !value(QStringLiteral("DATA_INTEGRACAO")).isNull();
    in.numeroRecnoDataflex = value(QStringLiteral("NUMERO_RECNO_DATAFLEX")).toDouble();
    in.tributacaoEntrada = !value(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA")).isNull();
    // A closed payment dataset counts as no payments, so abreFilhos must have run before this
    // gives a true answer.
    in.temPagamentos = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    in.aprovacaoPagamento = BuscaConfig(session_, QStringLiteral("aprovacao_pagamento")).toInt() == 1;
    in.replicacaoDados = BuscaConfig(session_, QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    in.academico = BuscaConfig(session_, QStringLiteral("utiliza_academico")).toInt() == 1;
    in.metodoC = BuscaConfig(session_, QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C");
    // These values come from the database because the row on screen may hold unsaved changes. The
    // query is run under METODO_C alone, and for a title not yet stored both answers are empty.
    if (in.metodoC) {
        const QVariantList stored = LinhaUnica(
            session_,
            QStringLiteral("SELECT numero_recno_dataflex, situacao_aprovacao FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"),
            {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
        in.recnoArmazenado = !stored.isEmpty() && !stored[0].isNull();
        in.situacaoArmazenada = stored.isEmpty() ? QString() : stored[1].toString();
        const QDate original = value(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).toDate();
        // Counted from today to the original due date: with today the 10th, a due date on the 15th
        // gives 5 and one on the 5th gives -5. A missing date gives 0, the same as due today.
        in.diasAteVencimento = original.isValid() ? int(TF_Titulo_Pagar::Hoje().daysTo(original)) : 0;
    }
    const QVariant alterar = session_.SelectValue(
        QStringLiteral("SELECT coalesce(alterar_distribuicao, 0) FROM praxo_rh.funcionario WHERE username = :u LIMIT 1"),
        {{QStringLiteral("u"), UsuarioBanco(session_)}});
    // When the user has no employee record, the field keeps the default of LockInput, which
    // differs from a stored 0.
    if (!alterar.isNull())
        in.alterarDistribuicao = alterar.toInt();
    in.alteraTituloPagar = lista_.AlteraTituloPagar();
    in.ativaOuDesativa = AtivaOuDesativa;
    in.listaVisivel = lista_.ListaVisivel();
    in.habilitaDataEmissao = lista_.habilitarDataEmissao(q);
    return in;
}

// Carries the computed locks over to the screen. Every property of a lock is optional, and one
// that is not set leaves the control as it is, so states from an earlier pass persist unless
// reabilitaTudo or a new lock changes them.
void TF_Titulo_Pagar_Detalhe::AplicaBloqueios(const LockResult& locks) {
    // Emptied first, so that decisions made for another title are not taken for this one's.
    habilitadoPorTrava_.clear();
    for (auto it = locks.controls.begin(); it != locks.controls.end(); ++it) {
        const QString& name = it.key();
        const ControlLock& lock = it.value();
        if (name.startsWith(QLatin1String("RG_Origem/"))) {
            // The prefix "RG_Origem/" is 10 characters long, so "RG_Origem/A" leaves the code "A".
            // A code with no button, such as "C" without the academic setting, is skipped.
            if (QRadioButton* item = OrigemItens.value(name.mid(10)); item && lock.enabled)
                item->setEnabled(*lock.enabled);
            continue;
        }
        // A QAction is not a widget, so Controle cannot find it; menu entries are looked up
        // separately before the controls.
        if (auto* action = findChild<QAction*>(name)) {
            if (lock.enabled)
                action->setEnabled(*lock.enabled);
            if (lock.visible)
                action->setVisible(*lock.visible);
            continue;
        }
        QWidget* w = Controle(name);
        if (!w)
            continue;
        if (lock.visible) {
            // A page has to be hidden through the tab widget, since hiding the page itself would
            // leave its tab standing. indexOf gives -1 for a control that is not a page, and the
            // other branches then apply.
            if (const int tab = PageControl1->indexOf(w); tab >= 0)
                PageControl1->setTabVisible(tab, *lock.visible);
            else if (auto* button = qobject_cast<QToolButton*>(w); button && ToolButtonVisible(button) != *lock.visible)
                SetToolButtonVisible(button, *lock.visible);
            else
                w->setVisible(*lock.visible);
        }
        if (lock.enabled) {
            if (const int tab = PageControl1->indexOf(w); tab >= 0)
                PageControl1->setTabEnabled(tab, *lock.enabled);
            else
                w->setEnabled(*lock.enabled);
        }
        if (lock.readOnly) {
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setReadOnly(*lock.readOnly);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setReadOnly(*lock.readOnly);
            else if (w == RG_Origem)
                for (QRadioButton* item : OrigemItens)
                    item->setAttribute(Qt::WA_TransparentForMouseEvents, *lock.readOnly);
        }
        // The colour is meant for line edits; other controls keep their own style even when a lock
        // carries a colour.
        if (lock.white && qobject_cast<QLineEdit*>(w))
            w->setStyleSheet(*lock.white ? kWhite : kGrey);
    }
    // Keeps what the locks decided on enabling these three controls, apart from their state on
    // screen. It is noted before AplicaRegrasModalidade runs, and a control on which the locks
    // were silent gets no entry.
    for (const char* name : {"SpeedButton1", "edtFavorecido", "btnFavorecido"})
        if (const auto it = locks.controls.find(QLatin1String(name)); it != locks.controls.end() && it.value().enabled)
            habilitadoPorTrava_[QLatin1String(name)] = *it.value().enabled;
    AplicaRegrasModalidade();
}

// Repeats the lock pass for the row as it stands now, for use after a value that the rules read
// has changed. altera_distribuicao keeps the value FormShowDetalhe gave it.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() { AplicaBloqueios(CalculaBloqueios(EntradaBloqueios())); }

// For a title of origin "D" or "P" opened from the visible list, closes the origins that belong to
// other sources and leaves "D" open. While the list is not shown, as with the wizard, nothing
// changes.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!lista_.ListaVisivel())
        return;
    const QString origem = value(QStringLiteral("ORIGEM")).toString();
    if (origem != QLatin1String("D") && origem != QLatin1String("P"))
        return;
    const bool academico = OrigemItens.contains(QStringLiteral("C"));
    for (const char* code : {"M", "T", "A", "P", "O"})
        OrigemItens[QLatin1String(code)]->setEnabled(false);
    OrigemItens[QStringLiteral("D")]->setEnabled(true);
    // "C" exists in the map just when the academic setting is on. Without it "L" is closed
    // instead, since asking the map for a missing code would insert a null button.
    OrigemItens[academico ? QStringLiteral("C") : QStringLiteral("L")]->setEnabled(false);
}

// Runs the lock pass again for a forecast under edit whose approval status is "N" or "V"; in other
// cases the locks stay as they are.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    LockInput in = EntradaBloqueios();
    const QString s = in.situacaoAprovacao;
    if (in.mode != TitleMode::Edit || in.origem != QLatin1String("P") || (s != QLatin1String("N") && s != QLatin1String("V")))
        return;
    AplicaBloqueios(CalculaBloqueios(in));
}

void TF_Titulo_Pagar_Detalhe::RegraOrigem() {
    // The items are addressed by position; in both layouts the positions named fall on
    // "Conversão" and "Folha Pagamento".
    if (value(QStringLiteral("ORIGEM")).toString() == QLatin1String("O"))
        RG_Origem->setEnabled(false);
    else
        OrigemItens[QStringLiteral("O")]->setEnabled(false);
    // When the whole group has been disabled above, enabling a single item has no visible effect,
    // because Qt keeps the children of a disabled widget disabled. A conversion title therefore
    // stays closed here.
    OrigemItens[QStringLiteral("L")]->setEnabled(false);
    OrigemItens[QStringLiteral("A")]->setEnabled(AdiantamentoFornecedorDetalhe);
    desabilita_origem_avulso();
}

// The edit is made read-only instead of disabled, so its text can still be selected. Its search
// button must be closed as well, as it is the other way to change the company.
void TF_Titulo_Pagar_Detalhe::TravaEmpresa() {
    if (auto* e = Edit(QStringLiteral("DBEdit20"))) {
        e->setReadOnly(true);
        e->setStyleSheet(kGrey);
    }
    Controle(QStringLiteral("b_Empresa"))->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::TravaDataEmissao() {
    QWidget* w = Controle(QStringLiteral("DBDateEdit1"));
    w->setEnabled(false);
    w->setStyleSheet(kGrey);
}

// Carries out an unlink from the entry invoice that was put off until saving: the title loses its
// invoice number, and the due dates that name the title are deleted.
void TF_Titulo_Pagar_Detalhe::aplicaDesvinculo() {
    if (!desvinculaNotas_)
        return;
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    session_.Execute(QStringLiteral("UPDATE praxo_fin.titulo_pagar SET sequencial_nota_entrada = NULL "
                                    "WHERE sequencial_titulo_pagar = :t"),
                     {{QStringLiteral("t"), chave}});
    session_.Execute(QStringLiteral("DELETE FROM praxo_mat.vencimentos_nota WHERE sequencial_titulo_pagar = :t"),
                     {{QStringLiteral("t"), chave}});
    // Cleared after both statements, so that if one of them fails the unlink is still pending for
    // the next attempt. The invoice tab is then read again to show the result.
    desvinculaNotas_ = false;
    Q_NotaEntrada->Close();
    Q_NotaEntrada->Open();
}

// Saves straight to the database and leaves the row in edit state, because the editor keeps
// working on it. It serves the wizard and the buttons that need the title stored before a cost
// line.
void TF_Titulo_Pagar_Detalhe::Gravar(TCachedQuery& query) {
    try {
        if (query.State() == DatasetState::Edit || query.State() == DatasetState::Insert)
            query.Post();
        query.ApplyToDatabase();
        // Runs between the write and CommitUpdates, so the row's changes are marked as done just
        // when both database steps have succeeded.
        aplicaDesvinculo();
        query.CommitUpdates();
        query.Edit();
    } catch (...) {
        // The Post may have gone through before the failure, which leaves the row browsing. Edit
        // is started again so that the user can correct it, and the error goes on to the caller.
        if (query.State() == DatasetState::Browse && !query.IsEmpty())
            query.Edit();
        throw;
    }
}

// A child row refers to its title, so a title still being inserted has to be stored first. One
// that is already stored needs nothing here.
void TF_Titulo_Pagar_Detalhe::SalvaAntesDoFilho() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    if (q.State() != DatasetState::Insert)
        return;
    if (ModoDevolucao())
        Gravar(q);
    else {
        Grava();
        // The base class's save may leave the row browsing, while the editor expects to go on
        // editing it.
        if (q.State() == DatasetState::Browse)
            q.Edit();
    }
}

// Both values are trimmed, so a number or species made of spaces counts as empty. The first
// failure ends the check with the focus on its field.
void TF_Titulo_Pagar_Detalhe::conferePreenchimento() {
    if (value(QStringLiteral("NUMERO_TITULO")).toString().trimmed().isEmpty())
        refuse(MessageKind::Error, QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), QStringLiteral("DBEdit1"));
    if (value(QStringLiteral("CODIGO_ESPECIE")).toString().trimmed().isEmpty())
        refuse(MessageKind::Error, QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
               QStringLiteral("DBEdit15"));
}

// Puts the check in front of the base class's save, so that callers inside the editor, such as
// b_parcelaClick, go through it as well.
void TF_Titulo_Pagar_Detalhe::Grava() {
    conferePreenchimento();
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick() {
    if (somenteLeitura_)
        return;
    conferePreenchimento();
    PayableQuery& q = *lista_.Q_TituloPagar;
    if (!emEdicao())
        q.Edit();
    if (ModoDevolucao()) {
        // Runs the rule of the field the user is still in, so the values it derives are in the row
        // before it is saved.
        ExecutaOnExit();
        Gravar(q);
        done(Accepted);
        return;
    }
    TF_DetailGrid2::B_GravaClick();
}

// Finishes the current title before a new one is begun. Verifica_Rateio throws when the cost lines
// do not add up, and the new title is then not started.
void TF_Titulo_Pagar_Detalhe::B_NovoClick() {
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!emEdicao())
        lista_.Q_TituloPagar->Edit();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled())
        RG_Origem->setFocus();
    // The locks of the title before may have closed these fields; the new row must be open for
    // typing.
    for (const char* nome : {"DBEdit20", "b_Empresa", "VeveveDBCalcEdit4", "DBDateEdit4"})
        if (QWidget* w = Controle(QLatin1String(nome)))
            w->setEnabled(true);
    if (auto* empresa = qobject_cast<QLineEdit*>(Controle(QStringLiteral("DBEdit20"))))
        empresa->setReadOnly(false);
    for (QPlainTextEdit* memo : {edmObservacao, edmObservacaoPagEletronico}) {
        memo->setEnabled(true);
        memo->setReadOnly(false);
    }
}

// Decides whether the editor may close; false keeps it open. Saving comes first, then the check of
// the apportionment, which reads the stored lines, then the renewed search after instalments, and
// the due-date term at the end.
bool TF_Titulo_Pagar_Detalhe::FormCloseQuery() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    if (somenteLeitura_) {
        // Nothing of a title shown read-only is written.
        if (emEdicao())
            q.Cancel();
        q.CancelUpdates();
        destravaLeitura();
        return true;
    }
    if (ModoDevolucao()) {
        // Both tests are needed: one finds changes already posted to the cache, the other finds
        // edits still in the current row.
        if ((q.UpdatesPending() || RegistroAlterado(&q)) &&
            Confirm(QStringLiteral("Dados alterados. Deseja gravar o registro?"))) {
            try {
                conferePreenchimento();
                Gravar(q);
            } catch (const std::exception& e) {
                ShowFormError(e);
                // The error has been shown, and staying open lets the user correct the title
                // instead of losing the entry.
                return false;
            }
        }
    } else if (!TF_DetailGrid2::FormCloseQuery()) {
        return false;
    }
    if (AtivaOuDesativa) {
        try {
            // Verifica_Rateio has already told the user why when it throws, so the Abort just
            // becomes a refusal to close.
            Verifica_Rateio();
        } catch (const Abort&) {
            return false;
        }
    }
    // After instalments have been generated, the list is searched again for the title number,
    // among open titles and with no company chosen, so that the new instalments come up together.
    if (AtivaOuDesativa && gerou_parcela == 1) {
        q.Close();
        q.ParamByName(QStringLiteral("CHAVE"), 0);
        lista_.SetEmpresa(0);
        lista_.CheckBox1->setChecked(true);
        lista_.CheckBox2->setChecked(false);
        lista_.CheckBox3->setChecked(false);
        lista_.ComboBox1->setCurrentIndex(0);
        lista_.ComboBox2->setCurrentIndex(0);
        lista_.Word_Search->setText(numero);
        lista_.B_Pesquisa->click();
    }
    if (AtivaOuDesativa && !PrazoMinimoCumprido())
        return false;
    return true;
}

// The local company's minimum number of days from issue to due date, checked as the editor
// closes: a shorter term sends the clerk back to the original due date.
bool TF_Titulo_Pagar_Detalhe::PrazoMinimoCumprido() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    const QVariant local = value(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    // No parameter row for the company, or an empty column, gives 0, which means that no minimum
    // applies.
    int minimo = session_
                     .SelectValue(QStringLiteral("SELECT coalesce(p.dias_minimo_vencimento, 0) FROM praxo_fin.parametros p\n"
                                                 " WHERE p.codigo_empresa = CAST(:local AS integer)"),
                                  {{QStringLiteral("local"), local}})
                     .toInt();
    // A title with nothing left to save is only being left: its stored term stands, and a
    // change visit, whose due dates are locked, could never be left otherwise.
    if (!q.UpdatesPending() && !RegistroAlterado(&q))
        return true;
    // A title still changed answers to its budget items' own minimum, the smallest of them.
    {
        const QVariant doEmpenho = session_.SelectValue(
            QStringLiteral("SELECT min(pe.dias_minimo_vencimento) FROM praxo_fin.parametros_empenho pe\n"
                           "  JOIN praxo_fin.custo_titulo_pagar c ON c.codigo_empenho = pe.codigo_empenho\n"
                           " WHERE c.sequencial_titulo_pagar = :t AND pe.codigo_empresa = CAST(:local AS integer)"),
            {{QStringLiteral("t"), chave}, {QStringLiteral("local"), local}});
        // The items' minimum takes the company's place even when it is larger. With 5 days for the
        // company and items of 8 and 12 the result is 8; an item minimum of 0 turns the check off,
        // and with no item minimum at all the company's 5 stays.
        if (!doEmpenho.isNull() && doEmpenho.toInt() >= 0)
            minimo = doEmpenho.toInt();
    }
    const QDate emissao = value(QStringLiteral("DATA_EMISSAO")).toDate();
    const QDate vencimento = value(QStringLiteral("DATA_VENCIMENTO")).toDate();
    // From the 1st to the 8th of a month counts as 7 days: a minimum of 7 passes and one of 10 is
    // refused. If either date is missing the term is 0, which fails any minimum above zero.
    const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    if (minimo <= 0 || dias >= minimo)
        return true;
    // A title a conversion made keeps the term the conversion gave it.
    if (session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.item_conversao_pagar WHERE sequencial_titulo_destino = :t"),
                             {{QStringLiteral("t"), chave}})
            .toInt() > 0)
        return true;
    Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information),
                      QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), mbOK, mbOK);
    // The tab is changed first, because Foca ignores a field that is not visible.
    PageControl1->setCurrentIndex(0);
    Foca(QStringLiteral("DBDateEdit2"));
    return false;
}

// Compares the two amounts as texts with two decimals, so tiny binary differences do not count.
// 0.1 + 0.2 and 0.3 both become "0.30" and match, while 100.00 and 99.99 do not.
bool TF_Titulo_Pagar_Detalhe::RateioConfere(double valorTitulo, double somaRateio) {
    return QString::number(valorTitulo, 'f', 2) == QString::number(somaRateio, 'f', 2);
}

// Refuses to go on when the species requires an apportionment and the cost lines do not add up to
// the title's value. A title without a value is not checked.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    const double valor = value(QStringLiteral("VALOR")).toDouble();
    if (!AtivaOuDesativa || valor == 0)
        return;
    const QVariant obrigatorio = session_.SelectValue(
        QStringLiteral("SELECT obrigatorio_rateio_custo_pagar FROM praxo_fin.especie_titulo WHERE codigo_especie = :c"),
        {{QStringLiteral("c"), value(QStringLiteral("CODIGO_ESPECIE")).toString()}});
    if (obrigatorio.toInt() != 1)
        return;
    // Adds up the lines stored in the database, so a line not yet applied is not counted. No lines
    // give 0: a title of 1500.00 with lines of 1000.00 and 400.00 is refused, showing 1.400,00
    // against 1.500,00.
    const double soma = session_.SelectValue(
        QStringLiteral("SELECT coalesce(sum(valor), 0) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}}).toDouble();
    if (RateioConfere(valor, soma))
        return;
    // Reset so that b_parcelaClick, after the dialog, goes back to the original title and not to a
    // key left by an earlier run.
    F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // The user has to correct the title, so the row returns to edit state, except when it is open
    // just for looking.
    if (!emEdicao() && !somenteLeitura_)
        lista_.Q_TituloPagar->Edit();
    // The locale is fixed, so the amounts come out in the Brazilian way, 1400.5 as 1.400,50,
    // whatever the workstation's settings.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    refuse(MessageKind::Error, QStringLiteral("O total do rateio custo ( ") + br.toString(soma, 'f', 2) +
                                   QStringLiteral(" ) não confere com o \nvalor do título ( ") + br.toString(valor, 'f', 2) +
                                   QStringLiteral(" ) !"));
}

// Saves the title, lets the dialog split it into instalments, then loads the resulting title into
// the same editor. The dialog gets its values from the saved row.
void TF_Titulo_Pagar_Detalhe::b_parcelaClick() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    if (Edit(QStringLiteral("DBEdit7"))->text().trimmed().isEmpty())
        refuse(MessageKind::Error, QStringLiteral("Valor deve ser digitado !"), QStringLiteral("DBEdit4"));
    GeraCustoTituloPagar();
    auto salva = [this, &q] {
        // A title with a settlement date is not saved again, nor is one that is not being edited.
        if (AtivaOuDesativa && value(QStringLiteral("DATA_BAIXA")).isNull() && emEdicao()) {
            if (ModoDevolucao())
                Gravar(q);
            else
                Grava();
        }
    };
    salva();
    TF_GerarParcelasContasPagar& d = *F_GerarParcelasContasPagar;
    d.Titulo = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toDouble();
    d.LocalTitulo = value(QStringLiteral("CODIGO_EMPRESA_LOCAL")).toString();
    d.EmissaoTitulo = value(QStringLiteral("DATA_EMISSAO")).toDate();
    // The title can stay open for a while behind the dialog, so saving and the balance check are
    // repeated right before generating. An unbalanced apportionment throws, which stops the
    // generation.
    d.AntesDeGerar = [this, salva] {
        salva();
        Verifica_Rateio();
    };
    d.Prepara(value(QStringLiteral("VALOR")).toDouble(), value(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).toDate());
    RunModal(d);
    // A key set by the dialog leads to the new title; 0 means that none was set, and the original
    // one is loaded again.
    const double chave = d.v_new_sequencial != 0 ? d.v_new_sequencial : d.Titulo;
    // All three situation flags are passed, because the title is wanted by its key whatever its
    // situation, and an unset flag would not count.
    lista_.Abre(0, chave, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    if (!q.IsEmpty())
        q.Edit();
    GeraCustoTituloPagar();
    PageControl1->setCurrentIndex(0);
    Foca(QStringLiteral("DBDateEdit2"));
    gerou_parcela = 1;
}

// The title's value on screen minus the lines stored in the database: 1000.00 with 600.00 stored
// leaves 400.00. The sum is null when there are no lines, and the whole value is then open; lines
// above the title's value give a negative result.
double TF_Titulo_Pagar_Detalhe::ADistribuir() {
    const QVariant distribuido = session_.SelectValue(
        QStringLiteral("SELECT sum(valor) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    const double valor = value(QStringLiteral("VALOR")).toDouble();
    return distribuido.isNull() ? valor : valor - distribuido.toDouble();
}

// tipo is 0 for adding, 1 for changing and 2 for deleting. It chooses just the verb in the
// message; the permissions asked for are the same in all three cases.
void TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int tipo) {
    static const char* const verbos[] = {"adicionar", "alterar", "excluir"};
    // Keeps the index inside the table: a tipo below 0 reads as adding, one above 2 as deleting.
    const QString verbo = QLatin1String(verbos[qBound(0, tipo, 2)]);
    const QVariantList f = LinhaUnica(
        session_,
        QStringLiteral("/*PRG #4050*/ SELECT coalesce(permite_excluir_distrib_fin, 0) AS permite, coalesce(alterar_distribuicao, 0) AS altera\n"
                       "  FROM praxo_rh.funcionario WHERE username = :u LIMIT 1"),
        {{QStringLiteral("u"), UsuarioBanco(session_).trimmed()}});
    // A user without an employee record is treated like one without the permission.
    if (f.isEmpty() || f[0].toInt() == 0)
        refuse(MessageKind::Information,
               QStringLiteral("Usuário não possui permissão para ") + verbo + QStringLiteral(" a Distribuição Financeira !"));
    if (BuscaConfig(session_, QStringLiteral("aprovacao_pagamento")).toInt() != 1)
        return;
    const QString situacao = value(QStringLiteral("SITUACAO_APROVACAO")).toString();
    // Where payments need approval, a title of status "A" or "V" asks for the second permission
    // too. Forecasts, origin "P", are exempt.
    if ((situacao == QLatin1String("A") || situacao == QLatin1String("V")) && value(QStringLiteral("ORIGEM")).toString() != QLatin1String("P") &&
        f[1].toInt() == 0)
        refuse(MessageKind::Information, QStringLiteral("Usuário não possui permissão para ") + verbo +
                                             QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick() {
    VerificaPermissaoDistribuicao(0);
    PayableQuery& q = *lista_.Q_TituloPagar;
    const QVariant armazenado = session_.SelectValue(
        QStringLiteral("SELECT valor FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    if (q.State() == DatasetState::Insert || q.State() == DatasetState::Edit ||
        armazenado.toDouble() != value(QStringLiteral("VALOR")).toDouble()) {
        // The line will carry the key of this title and propose an amount from the stored sums, so
        // the title is written before the line is created. Gravar leaves it in edit state.
        if (emEdicao())
            Gravar(q);
        if (ModoDevolucao()) {
            // In the wizard the line is appended here and the dialog is run directly, in place of
            // the dialog's own routine for a new record.
            Q_Custo_Titulo_Pagar->Append();
            RunModal(*F_Titulo_Pagar_Detalhe_Custo);
        } else {
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*Q_Custo_Titulo_Pagar);
        }
        depoisDaLinha();
    }
    if (!emEdicao())
        q.Edit();
    desabilita_origem_avulso();
}

// A line saved (or the dialog left): the invoice's apportionment rule runs, and the lines
// and their totals are read again, staying on the line the clerk was on.
void TF_Titulo_Pagar_Detalhe::depoisDaLinha() {
    // The key has to be taken before GeraCustoTituloPagar, since reading the lines again loses the
    // current position.
    const QVariant linha = Q_Custo_Titulo_Pagar->Active() && !Q_Custo_Titulo_Pagar->IsEmpty()
                               ? Q_Custo_Titulo_Pagar->FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).Value()
                               : QVariant();
    GeraCustoTituloPagar();
    if (!linha.isNull())
        Q_Custo_Titulo_Pagar->Locate(QStringLiteral("ID_CUSTO_TITULO_PAGAR"), linha);
}

// Changes the current cost line. A title still being inserted is stored first, and a closed or
// empty line list ends the method quietly.
void TF_Titulo_Pagar_Detalhe::b_modificaClick() {
    VerificaPermissaoDistribuicao(1);
    if (!Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty())
        return;
    PayableQuery& q = *lista_.Q_TituloPagar;
    if (q.State() == DatasetState::Insert)
        Gravar(q);
    if (ModoDevolucao()) {
        Q_Custo_Titulo_Pagar->Edit();
        RunModal(*F_Titulo_Pagar_Detalhe_Custo);
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(*Q_Custo_Titulo_Pagar);
    }
    depoisDaLinha();
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick() {
    VerificaPermissaoDistribuicao(2);
    if (!Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty())
        return;
    if (ModoDevolucao()) {
        // Delete alone changes the cached rows; the next call writes the deletion to the database,
        // and the last marks it as done.
        Q_Custo_Titulo_Pagar->Delete();
        Q_Custo_Titulo_Pagar->ApplyToDatabase();
        Q_Custo_Titulo_Pagar->CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(*Q_Custo_Titulo_Pagar);
    }
    mostraTotaisCusto();
    // Taken after the deletion has been stored, because the sum is read from the database.
    // Removing a line of 400.00 from a fully apportioned title warns of 400. This is a notice and
    // does not stop the user.
    const double falta = ADistribuir();
    if (falta > 0)
        ShowWarning(QStringLiteral("Atenção! Faltam ") + QString::number(falta) +
                    QStringLiteral(" a serem distribuídos na apuração dos custos!!!"));
}

// Replaces the row being edited with what the database holds, by way of a separate query, so the
// list keeps its other rows and its position. Unsaved edits of the columns read are overwritten.
void TF_Titulo_Pagar_Detalhe::RecarregaTituloPagar() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    struct Restore {
        TF_Titulo_Pagar_Detalhe* e;
        bool was;
        ~Restore() { e->refreshing_ = was; }
    } restore{this, refreshing_};
    // Keeps the memo handler quiet while the fields change one by one; the guard above restores
    // the earlier value even if a query fails.
    refreshing_ = true;
    Query fresh(session_);
    // All optional blocks of the list's SQL are switched off, then the one that selects by key is
    // switched on, so the row has the same columns as in the list without its search conditions.
    fresh.SQL = AlternaBlocosSQL(PayableListSql(), PayableListBlocks(), false);
    fresh.SQL = AlternaBlocosSQL(fresh.SQL, {QStringLiteral("CRITERIO-01")}, true);
    // The block writes the comparison with a double equals sign, which becomes a single one for
    // this query. The replacement looks for this exact text, so a change to that condition in the
    // list's SQL must be made here as well.
    fresh.SQL.replace(QStringLiteral("x.sequencial_titulo_pagar == :CHAVE"), QStringLiteral("x.sequencial_titulo_pagar = :CHAVE"));
    // The list's other parameters are passed as null, so its search state has no influence on
    // which title is read.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO", "USUARIO", "EMPRESA"})
        fresh.ParamByName(QLatin1String(p), QVariant());
    fresh.ParamByName(QStringLiteral("CHAVE"), chave);
    fresh.ParamByName(QStringLiteral("HOJE"), DataHoraServidor(session_).date());
    fresh.Open();
    if (!fresh.IsEmpty()) {
        // The stored row becomes the cached row as it is: nothing is applied.
        if (!emEdicao())
            q.Edit();
        // Columns are matched by name, and one that the list's dataset does not have is skipped.
        for (int i = 0; i < fresh.FieldCount(); ++i)
            if (Field* f = const_cast<Field*>(q.FindField(fresh.Fields(i).FieldName())))
                f->SetValue(fresh.Fields(i).Value());
        q.Post();
        // Marks the values just read as already saved, so that they are not taken for the user's
        // changes when the editor closes.
        q.CommitUpdates();
        q.Edit();
    }
    GeraCustoTituloPagar();
    Recarrega();
}

// Undoes the locks once the editor has closed. A lock pass touches just the controls it names, so
// without this a field closed for one title could stay closed for the next.
void TF_Titulo_Pagar_Detalhe::reabilitaTudo() {
    for (const QString& name : ControlesBloqueaveis()) {
        // These three are not reopened here and keep the state they were last given.
        if (name == QLatin1String("TabSheet6") || name == QLatin1String("Label32") || name == QLatin1String("B_Novo"))
            continue;
        if (auto* action = findChild<QAction*>(name)) {
            action->setEnabled(true);
            continue;
        }
        if (QWidget* w = Controle(name)) {
            if (const int tab = PageControl1->indexOf(w); tab >= 0)
                PageControl1->setTabEnabled(tab, true);
            else
                w->setEnabled(true);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setReadOnly(false);
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setReadOnly(false);
        }
    }
    for (QRadioButton* item : OrigemItens) {
        // Both ways of closing an origin have to be undone: the disabled state and the setting
        // that lets mouse events pass through.
        item->setEnabled(true);
        item->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label6")))
        label->setText(QStringLiteral("Emissão"));
}

// Closes the editor and, if it has really closed, clears what belongs to this visit.
void TF_Titulo_Pagar_Detalhe::done(int result) {
    // Remembered beforehand, so that a call on an editor that was not open does no clean-up.
    const bool aberto = isVisible();
    TF_DetailGrid2::done(result);
    if (!aberto || isVisible())
        return;  // the close question kept the editor open
    reabilitaTudo();
    // An unlink that was asked for but not saved must not be carried out on the next title.
    desvinculaNotas_ = false;
    // An edit left open would stay on the list's row, so it is cancelled. In the wizard the row is
    // left as it is.
    if (emEdicao() && !ModoDevolucao())
        lista_.Q_TituloPagar->Cancel();
}

} // namespace praxo
