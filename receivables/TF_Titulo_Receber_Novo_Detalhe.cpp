/*
 * Builds and drives the editor of one receivable title, working directly on the current row of the
 * list's Q_Titulo_Receber instead of on a copy. The constructor creates the bound controls and
 * hooks up exit rules and dataset listeners; each showing then runs FormShowDetalhe, which loads
 * the company's parameters, runs the rules and settles which controls are open. Rules write to the
 * row through set() and lock edits through SetLock, which keeps what a settlement used closed.
 * Grava saves either in the editor's own transaction or inside the return wizard's. Flags raised
 * while the editor is open, such as gerou_parcela, are read by done() to refresh the list after
 * closing.
 */
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "ReturnWizardLink.h"
#include "SettledTitleFields.h"
#include "TF_Acompanhamento_Titulo_Receber.h"
#include "TF_GerarParcelasContasReceber.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "TF_Titulo_Receber_Novo.h"
#include "TitleQuery.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/HabilitaControles.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"

#include "database/ClausulaIn.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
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

// The screens' colours: white for a field that takes input, button face for a locked one.
const QString kWhite = QStringLiteral("background-color: white;");
const QString kGrey = QStringLiteral("background-color: #d4d0c8;");

// Pairs a radio button's caption with the code kept in ORIGEM. montaOrigens turns a list of these
// into buttons, and the position in that list matters as much as the code, because OrigemClick and
// FormShowDetalhe test the index.
struct Origem {
    const char* caption;
    const char* valor;
};

} // namespace

// The order of the calls counts. The page datasets come first because buildScreen builds the pages
// that show them, and RadioGroup_Origem must exist before montaOrigens fills it. bindRules runs
// after buildScreen because it fetches the edits by field name, and a name not yet registered
// would give it a null pointer to connect. The list must outlive the editor, which keeps
// references to it and to its session.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo& lista)
    : TF_DetailGrid2(&lista), lista_(lista), session_(lista.DataSession()) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Título a Receber"));
    MainTable = lista.Q_Titulo_Receber;
    criaConsultasPaginas();
    B_GerarParcelas = AddToolButton(QStringLiteral("B_GerarParcelas"), QStringLiteral("G&erar Parcelas"),
                                    QStringLiteral("Gera as parcelas do Título"), B_Sair);
    B_EnviarAprovacao = AddToolButton(QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"),
                                      QStringLiteral("Enviar para Aprovação"), B_Sair);
    buildScreen();
    montaOrigens();
    bindRules();
    // A title is not stored without its number and its due date.
    Obrigatorio(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número"));
    Obrigatorio(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"));
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
    OnShow = [this] { FormShowDetalhe(); };
    // The observation lines are written in the title's own save transaction.
    OnCommit = [this](bool excluindo) {
        if (!excluindo)
            aplicaObservacoes();
    };
    resize(900, 640);
}

// The listeners capture this editor but are held by the list's dataset, which stays alive, so they
// are removed first; otherwise the next dataset event would call into a destroyed object.
// PageControl1 is deleted by hand because child widgets would otherwise go only in the Qt base
// destructor, after this class's own members are gone.
TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    for (int id : listeners_)
        lista_.Q_Titulo_Receber->RemoveListener(id);
    // The grids and dialogs listen to the page datasets, which go before the widgets.
    delete PageControl1;
    delete F_Titulo_Receber_Novo_Detalhe_Instrucao;
    delete F_Acompanhamento_Titulo_Receber;
}

// Creates the label, the edit, the "..." button and, when a description field is named, a
// read-only edit that takes no focus, but leaves placing them to the caller. The edits are
// registered under the field name exactly as given while Edit() and set() look them up in upper
// case, so the name must be passed in upper case. The button and F3 both end in search(field), the
// key by way of eventFilter.
TF_Titulo_Receber_Novo_Detalhe::CodeField& TF_Titulo_Receber_Novo_Detalhe::addCode(QWidget* parent, const QString& caption,
                                                                                   const QString& field,
                                                                                   const QString& descricao) {
    CodeField code;
    code.label = new QLabel(caption, parent);
    code.label->setObjectName(QStringLiteral("Label_") + field);
    code.edit = new TDBEdit(*lista_.Q_Titulo_Receber, field, parent);
    code.edit->setObjectName(QStringLiteral("DBEdit_") + field);
    edits_[field] = code.edit;
    code.button = new QToolButton(parent);
    code.button->setObjectName(QStringLiteral("SB_") + field);
    code.button->setText(QStringLiteral("..."));
    if (!descricao.isEmpty()) {
        code.descricao = new TDBEdit(*lista_.Q_Titulo_Receber, descricao, parent);
        code.descricao->setObjectName(QStringLiteral("DBEdit_") + descricao);
        code.descricao->setReadOnly(true);
        code.descricao->setFocusPolicy(Qt::NoFocus);
        edits_[descricao] = code.descricao;
    }
    connect(code.button, &QToolButton::clicked, this, [this, field] { RunGuarded([this, field] { search(field); }); });
    code.edit->installEventFilter(this);
    Campos[field] = code;
    return Campos[field];
}

// The caption is kept just as a property of the edit; the visible label is the caller's to create.
// As in addCode, the field name becomes the key in edits_ and must be in upper case.
TDBEdit* TF_Titulo_Receber_Novo_Detalhe::addEdit(QWidget* parent, const QString& caption, const QString& field) {
    auto* edit = new TDBEdit(*lista_.Q_Titulo_Receber, field, parent);
    edit->setObjectName(QStringLiteral("DBEdit_") + field);
    edit->setProperty("caption", caption);
    edits_[field] = edit;
    return edit;
}

// Gives null for a field without an edit, which SetLock accepts and ignores.
TDBEdit* TF_Titulo_Receber_Novo_Detalhe::Edit(const QString& field) const { return edits_.value(field.toUpper()); }

void TF_Titulo_Receber_Novo_Detalhe::buildScreen() {
    auto* layout = new QVBoxLayout(Body);
    auto* header = new QWidget(Body);
    auto* grid = new QGridLayout(header);
    const struct {
        const char* caption;
        const char* field;
        const char* descricao;
    } codes[] = {
        {"Local", "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
        {"Empresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA"},
        {"Espécie", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO"},
        {"Cliente", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
        {"Cedente", "CODIGO_CEDENTE", "RAZAO_SOCIAL_CEDENTE"},
        {"Emitente", "CODIGO_CLIENTE_EMITENTE", "EMITENTE"},
        {"Agente", "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE"},
        {"Empenho", "CODIGO_EMPENHO", "DESCRICAO_EMPENHO"},
        {"Objeto Custo", "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO"},
        {"Espécie Cobrança", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"},
        {"Banco", "CODIGO_BANCO", "NOME_BANCO"},
        {"Conta Corrente", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"},
    };
    // The row counter carries on past the code fields, so the number, key and CNPJ rows land below
    // them whatever the length of the table.
    int row = 0;
    for (const auto& c : codes) {
        CodeField& code = addCode(header, QString::fromUtf8(c.caption), QLatin1String(c.field), QLatin1String(c.descricao));
        grid->addWidget(code.label, row, 0);
        grid->addWidget(code.edit, row, 1);
        grid->addWidget(code.button, row, 2);
        // Each entry of the table names a description field, which this line depends on: addCode
        // creates that edit only when it gets a name.
        grid->addWidget(code.descricao, row, 3);
        ++row;
    }
    // Kept apart because FormShowDetalhe changes its text at each showing, to "Conta Contábil"
    // where the chart of accounts is unified and to "Empenho" elsewhere.
    Label_Empenho = Campos[QStringLiteral("CODIGO_EMPENHO")].label;
    auto* numero = addEdit(header, QStringLiteral("Número"), QStringLiteral("NUMERO_TITULO"));
    auto* chave = addEdit(header, QStringLiteral("Chave"), QStringLiteral("CHAVE"));
    chave->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Número"), header), row, 0);
    grid->addWidget(numero, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Chave"), header), row, 2);
    grid->addWidget(chave, row, 3);
    ++row;
    Label_CNPJ = new QLabel(header);
    Label_CNPJ->setObjectName(QStringLiteral("Label_CNPJ"));
    grid->addWidget(new QLabel(QStringLiteral("CNPJ"), header), row, 0);
    grid->addWidget(Label_CNPJ, row, 1);
    // The cost object shows only when the company requires it.
    for (QWidget* w : {static_cast<QWidget*>(Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")].edit),
                       static_cast<QWidget*>(Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")].button),
                       static_cast<QWidget*>(Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")].descricao),
                       static_cast<QWidget*>(Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")].label)})
        w->setVisible(false);
    layout->addWidget(header);

    RadioGroup_Origem = new QGroupBox(QStringLiteral("Origem"), Body);
    RadioGroup_Origem->setObjectName(QStringLiteral("RadioGroup_Origem"));
    // The layout attaches itself to the group box, and montaOrigens later adds the buttons through
    // layout(), so without this line it would get a null layout.
    new QHBoxLayout(RadioGroup_Origem);
    layout->addWidget(RadioGroup_Origem);

    Panel_Correspondente = new QGroupBox(Body);
    Panel_Correspondente->setObjectName(QStringLiteral("Panel_Correspondente"));
    auto* corres = new QFormLayout(Panel_Correspondente);
    for (const auto& [caption, field] : {std::pair{"Banco Correspondente", "BANCO_CORRESPONDENTE"},
                                         std::pair{"", "NOME_BANCO_CORRESPONDENTE"},
                                         std::pair{"Conta Correspondente", "NUMERO_CONTA_CORRES"},
                                         std::pair{"", "NOME_CONTA_CORRES"}}) {
        TDBEdit* e = addEdit(Panel_Correspondente, QString::fromUtf8(caption), QLatin1String(field));
        e->setReadOnly(true);
        corres->addRow(QString::fromUtf8(caption), e);
    }
    // Hidden until FormShowDetalhe finds a SEQ_CONTA_CORRESPONDENTE in the row.
    Panel_Correspondente->setVisible(false);
    layout->addWidget(Panel_Correspondente);

    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet_Documento = new QWidget(PageControl1);
    TabSheet_Documento->setObjectName(QStringLiteral("TabSheet_Documento"));
    auto* doc = new QGridLayout(TabSheet_Documento);
    const struct {
        const char* caption;
        const char* field;
    } fields[] = {
        {"Emissão", "DATA_EMISSAO"}, {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
        {"Vencimento", "DATA_VENCIMENTO"}, {"Valor", "VALOR"}, {"Multa", "MULTA"}, {"Mora Diária", "MORA_DIARIA"},
        {"Desconto", "DESCONTO"}, {"Até", "DATA_DESCONTO"}, {"Despesas", "DESPESAS"},
        {"Nº Título Banco", "NUMERO_TITULO_BANCO"}, {"Valor Atualizado", "VALOR_ATUALIZADO"},
        {"Nota", "NOTA_SAIDA"}, {"Espécie Nota", "ESPECIE_NOTA"}, {"Série", "SERIE_NOTA"},
    };
    int r = 0;
    for (const auto& f : fields) {
        TDBEdit* e = addEdit(TabSheet_Documento, QString::fromUtf8(f.caption), QLatin1String(f.field));
        auto* label = new QLabel(QString::fromUtf8(f.caption), TabSheet_Documento);
        // The object name is used later: FormShowDetalhe finds "Label_DATA_EMISSAO" by it to
        // switch the caption between "Movimento" and "Emissão".
        label->setObjectName(QStringLiteral("Label_") + QLatin1String(f.field));
        // Two label and edit pairs share each grid row. VALOR, at r = 3, goes to row 3 / 2 = 1
        // with its label in column 2 and its edit in column 3; DATA_VENCIMENTO, at r = 2, takes
        // columns 0 and 1 of the same row.
        doc->addWidget(label, r / 2, (r % 2) * 2);
        doc->addWidget(e, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    for (const char* ro : {"NUMERO_TITULO_BANCO", "VALOR_ATUALIZADO", "NOTA_SAIDA", "ESPECIE_NOTA", "SERIE_NOTA"})
        edits_[QLatin1String(ro)]->setReadOnly(true);
    edits_[QStringLiteral("NUMERO_TITULO_BANCO")]->setEnabled(false);
    CodeField& indice = addCode(TabSheet_Documento, QStringLiteral("Moeda"), QStringLiteral("CODIGO_INDICE"),
                                QStringLiteral("DESCRICAO_INDICE"));
    // Rounds up to the first free row. The 14 fields fill rows 0 to 6 and give (14 + 1) / 2 = 7; a
    // fifteenth would use half of row 7 and give 8. Plain r / 2 would put the currency over that
    // last field.
    const int ir = (r + 1) / 2;
    doc->addWidget(indice.label, ir, 0);
    doc->addWidget(indice.edit, ir, 1);
    doc->addWidget(indice.button, ir, 2);
    doc->addWidget(indice.descricao, ir, 3);
    Label_CotacaoDia = new QLabel(TabSheet_Documento);
    Label_CotacaoDia->setObjectName(QStringLiteral("Label_CotacaoDia"));
    Label_CotacaoDia->setVisible(false);
    doc->addWidget(Label_CotacaoDia, ir + 1, 0, 1, 4);
    DBMemo_Observacao = new QPlainTextEdit(TabSheet_Documento);
    DBMemo_Observacao->setObjectName(QStringLiteral("DBMemo_Observacao"));
    doc->addWidget(new QLabel(QStringLiteral("Observação"), TabSheet_Documento), ir + 2, 0);
    doc->addWidget(DBMemo_Observacao, ir + 2, 1, 1, 3);
    PageControl1->addTab(TabSheet_Documento, QStringLiteral("Documento"));
    // The pages of related data; their contents come with the instruction, approval and
    // boleto screens.
    for (const char* page : {"Instruções", "Boleto", "Negociação", "Histórico Recebimento", "Conversão", "Serasa/PEFIN",
                             "Lucros e Perdas", "Observações", "Comentários", "Comissão", "Hist. Cancelamento Baixa"}) {
        // The page builder is chosen by comparing the caption, so a caption changed in the list
        // above but not in this chain falls through to an empty page. The tabs follow the order of
        // the list.
        const QString nome = QString::fromUtf8(page);
        QWidget* pagina = nome == QStringLiteral("Instruções")     ? montaPaginaInstrucoes()
                          : nome == QStringLiteral("Comentários") ? montaPaginaComentarios()
                          : nome == QStringLiteral("Observações") ? montaPaginaObservacoes()
                          : nome == QStringLiteral("Histórico Recebimento") ? montaPaginaHistorico()
                          : nome == QStringLiteral("Boleto") ? montaPaginaBoleto()
                          : nome == QStringLiteral("Conversão") ? montaPaginaConversao()
                          : nome == QStringLiteral("Comissão") ? montaPaginaComissao()
                          : nome == QStringLiteral("Negociação") ? montaPaginaNegociacao()
                          : nome == QStringLiteral("Serasa/PEFIN") ? montaPaginaSerasa()
                          : nome == QStringLiteral("Hist. Cancelamento Baixa") ? montaPaginaCancelamento()
                          : nome == QStringLiteral("Lucros e Perdas") ? montaPaginaLucrosPerdas()
                                                                  : new QWidget(PageControl1);
        PageControl1->addTab(pagina, nome);
    }
    layout->addWidget(PageControl1);
    FirstTabField = Campos[QStringLiteral("CODIGO_EMPRESA_LOCAL")].edit;
}

void TF_Titulo_Receber_Novo_Detalhe::bindRules() {
    auto onExit = [this](const QString& field, void (TF_Titulo_Receber_Novo_Detalhe::*rule)()) {
        // A refused value keeps the focus in its field.
        QLineEdit* edit = edits_[field];
        // The visibility test keeps the rules from running when a field loses focus while the
        // editor is hidden or closing, when there is no user to correct a refused value.
        LigaSaida(edit, [this, rule] {
            if (isVisible())
                (this->*rule)();
        });
    };
    onExit(QStringLiteral("CODIGO_CLIENTE"), &TF_Titulo_Receber_Novo_Detalhe::ClienteExit);
    onExit(QStringLiteral("CODIGO_CEDENTE"), &TF_Titulo_Receber_Novo_Detalhe::CedenteExit);
    onExit(QStringLiteral("CODIGO_CLIENTE_EMITENTE"), &TF_Titulo_Receber_Novo_Detalhe::EmitenteExit);
    onExit(QStringLiteral("CODIGO_REPRESENTANTE"), &TF_Titulo_Receber_Novo_Detalhe::RepresentanteExit);
    onExit(QStringLiteral("CODIGO_EMPRESA"), &TF_Titulo_Receber_Novo_Detalhe::EmpresaExit);
    onExit(QStringLiteral("CODIGO_EMPRESA_LOCAL"), &TF_Titulo_Receber_Novo_Detalhe::EmpresaLocalExit);
    onExit(QStringLiteral("CODIGO_ESPECIE"), &TF_Titulo_Receber_Novo_Detalhe::EspecieExit);
    onExit(QStringLiteral("CODIGO_OBJETO_CUSTO"), &TF_Titulo_Receber_Novo_Detalhe::ObjetoCustoExit);
    onExit(QStringLiteral("CODIGO_EMPENHO"), &TF_Titulo_Receber_Novo_Detalhe::EmpenhoExit);
    onExit(QStringLiteral("ID_ESPECIE_COBRANCA"), &TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit);
    onExit(QStringLiteral("CODIGO_BANCO"), &TF_Titulo_Receber_Novo_Detalhe::BancoExit);
    onExit(QStringLiteral("NUMERO_CONTA"), &TF_Titulo_Receber_Novo_Detalhe::NumeroContaExit);
    onExit(QStringLiteral("CODIGO_INDICE"), &TF_Titulo_Receber_Novo_Detalhe::IndiceExit);
    onExit(QStringLiteral("VALOR"), &TF_Titulo_Receber_Novo_Detalhe::ValorExit);
    onExit(QStringLiteral("DESCONTO"), &TF_Titulo_Receber_Novo_Detalhe::DescontoExit);
    onExit(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), &TF_Titulo_Receber_Novo_Detalhe::VencimentoOriginalExit);
    // textEdited reports typing and not text set by code, so filling the account from a rule does
    // not count as a change made by the user.
    connect(edits_[QStringLiteral("NUMERO_CONTA")], &QLineEdit::textEdited, this, [this] { NumeroContaChange(); });
    // addCode installs the filter on its own edits, but DESCONTO comes from addEdit, so it needs
    // this call for eventFilter to see the focus that runs DescontoEnter.
    edits_[QStringLiteral("DESCONTO")]->installEventFilter(this);
    // The invoice number, species and series take the account field's F3, change and exit.
    for (const char* f : {"NOTA_SAIDA", "ESPECIE_NOTA", "SERIE_NOTA"}) {
        onExit(QLatin1String(f), &TF_Titulo_Receber_Novo_Detalhe::NumeroContaExit);
        connect(edits_[QLatin1String(f)], &QLineEdit::textEdited, this, [this] { NumeroContaChange(); });
        edits_[QLatin1String(f)]->installEventFilter(this);
    }
    connect(B_GerarParcelas, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GerarParcelasClick(); }); });
    // The memo writes its text into the row as it changes (at most 1024 characters).
    connect(DBMemo_Observacao, &QPlainTextEdit::textChanged, this, [this] {
        // The "loading" property marks text put into the memo by the listener below. Without the
        // test, moving to another title would write that title's own text back into its row as if
        // it had been typed.
        if (!inEdit() || DBMemo_Observacao->property("loading").toBool())
            return;
        QString t = DBMemo_Observacao->toPlainText().left(1024);
        set(QStringLiteral("OBSERVACAO"), t.isEmpty() ? QVariant() : QVariant(t));
    });
    // A RowChanged event during an edit is skipped because it can come from the memo's own
    // keystroke, which set() has just written to the row. Loading the memo again at that moment
    // would throw the cursor back to the start of the text. A closed dataset, or an empty one not
    // in edit, shows as an empty memo.
    listeners_ << lista_.Q_Titulo_Receber->AddListener([this](DatasetEvent event, int) {
        if (event == DatasetEvent::RowChanged && inEdit())
            return;
        // Must be raised before setPlainText, since textChanged fires inside that call, and
        // lowered after it, or later typing would no longer reach the row.
        DBMemo_Observacao->setProperty("loading", true);
        const QString t = lista_.Q_Titulo_Receber->Active() && lista_.Q_Titulo_Receber->FindField(QStringLiteral("OBSERVACAO")) &&
                                  (!lista_.Q_Titulo_Receber->IsEmpty() || inEdit())
                              ? lista_.Q_Titulo_Receber->FieldByName(QStringLiteral("OBSERVACAO")).AsString()
                              : QString();
        // Equal text is left alone because setPlainText resets the cursor and the undo history
        // even when nothing changes.
        if (t != DBMemo_Observacao->toPlainText())
            DBMemo_Observacao->setPlainText(t);
        DBMemo_Observacao->setProperty("loading", false);
    });
}

void TF_Titulo_Receber_Novo_Detalhe::montaOrigens() {
    // The first three positions are fixed by code elsewhere: FormShowDetalhe opens 0 and 1 on a
    // new title, and OrigemClick treats 1 and 2 specially. A new origin therefore has to go after
    // them. Positions further down vary: "Conversão" is 5 without "Mensalidades" and 6 with it.
    std::vector<Origem> origens = {{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"}, {"Contrato", "T"},
                                   {"Adiantamento", "A"}};
    if (BuscaConfig(session_, QStringLiteral("utiliza_academico")).toInt() == 1)
        origens.push_back({"Mensalidades", "M"});
    origens.push_back({"Conversão", "O"});
    for (const Origem& o : origens) {
        auto* item = new QRadioButton(QString::fromUtf8(o.caption), RadioGroup_Origem);
        item->setObjectName(QStringLiteral("Origem_") + QLatin1String(o.valor));
        item->setProperty("valor", QLatin1String(o.valor));
        RadioGroup_Origem->layout()->addWidget(item);
        const int posicao = int(OrigemItens.size());
        // clicked is raised by the user's click and not by setChecked, so the listener below can
        // show a row's origin without running OrigemClick, which would write to the row and, for
        // "Previsões", clear the customer.
        connect(item, &QRadioButton::clicked, this, [this, posicao] { RunGuarded([this, posicao] { OrigemClick(posicao); }); });
        OrigemItens << item;
    }
    // The group shows the row's origin.
    listeners_ << lista_.Q_Titulo_Receber->AddListener([this](DatasetEvent, int) {
        TitleQuery& q = *lista_.Q_Titulo_Receber;
        const QString origem = q.Active() && (!q.IsEmpty() || inEdit()) && q.FindField(QStringLiteral("ORIGEM"))
                                   ? q.FieldByName(QStringLiteral("ORIGEM")).AsString() : QString();
        for (QRadioButton* item : OrigemItens)
            if (item->property("valor").toString() == origem && !item->isChecked())
                item->setChecked(true);
    });
}

// Helpers -----------------------------------------------------------------------------------

bool TF_Titulo_Receber_Novo_Detalhe::inEdit() const {
    const DatasetState s = lista_.Q_Titulo_Receber->State();
    return s == DatasetState::Edit || s == DatasetState::Insert;
}

// The common way for rules to write a field. A row being browsed is put into edit first, so
// callers that must not open it test inEdit() themselves. On a closed or empty dataset the call
// does nothing.
void TF_Titulo_Receber_Novo_Detalhe::set(const QString& field, const QVariant& v) {
    Dataset& q = *lista_.Q_Titulo_Receber;
    if (!inEdit()) {
        if (!q.Active() || q.IsEmpty())
            return;
        q.Edit();
    }
    // Null and the empty string both clear the field, so an emptied box is stored as null and
    // later isNull tests hold. A numeric 0 is a value like others and is written as 0.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        q.FieldByName(field).Clear();
    else
        q.FieldByName(field).SetValue(v);
    // A row being inserted tells its controls nothing; the field's own edit shows it now.
    if (TDBEdit* e = edits_.value(field.toUpper()))
        e->Reload();
}

// Reloads the edits and the origin buttons in one go. FormShowDetalhe needs it near its end
// because its rules may have written to a row under insertion, which does not notify the controls.
void TF_Titulo_Receber_Novo_Detalhe::recarrega() {
    for (TDBEdit* e : edits_)
        e->Reload();
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    const QString origem = q.Active() && (!q.IsEmpty() || inEdit()) ? text(QStringLiteral("ORIGEM")) : QString();
    for (QRadioButton* item : OrigemItens)
        if (item->property("valor").toString() == origem)
            item->setChecked(true);
}

QVariant TF_Titulo_Receber_Novo_Detalhe::value(const QString& field) const {
    return lista_.Q_Titulo_Receber->FieldByName(field).Value();
}

QString TF_Titulo_Receber_Novo_Detalhe::text(const QString& field) const {
    return lista_.Q_Titulo_Receber->FieldByName(field).AsString();
}

// Locks by read-only and colour, not by disabling, so a locked field can still take focus and have
// its text copied. Enabled state is set separately with setEnabled, and a field takes input only
// when both allow it. A request for Editable on a settled title is turned into Locked when
// ControleLiquidacao names the control, so callers need not check for settlement. A null edit is
// ignored.
void TF_Titulo_Receber_Novo_Detalhe::SetLock(QLineEdit* edit, FieldLock lock) const {
    if (!edit)
        return;
    // What a settlement used stays as it was settled, whichever rule would free it.
    if (lock == FieldLock::Editable && liquidado() && ControleLiquidacao(edit->objectName()))
        lock = FieldLock::Locked;
    edit->setReadOnly(lock == FieldLock::Locked);
    edit->setStyleSheet(lock == FieldLock::Locked ? kGrey : kWhite);
}

// Settled means that the row has a DATA_BAIXA and is already stored. A row under insertion does
// not count even with the date filled in, and a closed dataset or one without that field gives
// false.
bool TF_Titulo_Receber_Novo_Detalhe::liquidado() const {
    const Dataset& q = *lista_.Q_Titulo_Receber;
    const Field* baixa = q.Active() ? q.FindField(QStringLiteral("DATA_BAIXA")) : nullptr;
    return baixa && !baixa->IsNull() && q.State() != DatasetState::Insert;
}

bool TF_Titulo_Receber_Novo_Detalhe::Locked(const QLineEdit* edit) { return edit->isReadOnly(); }

// Does not return: after the message it throws Abort, which unwinds the rule that called it, so
// code after the call can assume the value was accepted. Focus moves only when the editor is
// visible.
void TF_Titulo_Receber_Novo_Detalhe::recusa(MessageKind kind, const QString& mensagem, QWidget* foco) {
    Dialogs().Message(kind, CaptionFor(kind), mensagem, mbOK, mbOK);
    if (foco && isVisible())
        foco->setFocus();
    throw Abort();
}

// True only while a return wizard exists and has its flag set. Grava and reject both branch on it,
// since the transaction then belongs to the wizard.
bool TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() const {
    ReturnWizardLink* wizard = F_DevolucaoMercadoriaAssistente();
    return wizard && wizard->titulo_devolucao;
}

// Copies the parameter row of the title's company into a map with upper-case keys. The map is
// cleared first, so a company without a row leaves it empty instead of keeping the previous
// company's values; lookups then read as 0, and the show rules take that as no
// CODIGO_ESPECIE_COBRANCA set.
void TF_Titulo_Receber_Novo_Detalhe::ReabreParametros() {
    Q_Parametros.clear();
    Query q(session_, QStringLiteral("Q_Parametros"));
    q.SQL = QStringLiteral("SELECT * FROM praxo_fin.parametros WHERE codigo_empresa = :empresa");
    q.ParamByName(QStringLiteral("empresa"), value(QStringLiteral("CODIGO_EMPRESA")));
    q.Open();
    if (q.IsEmpty())
        return;
    for (int i = 0; i < q.FieldCount(); ++i)
        Q_Parametros[q.Fields(i).FieldName().toUpper()] = q.Fields(i).Value();
}

// Tells whether the title has an instruction that modifies the given kind of field. The callers
// use it as a lock: "T" closes the discount and "L" the local company. A null CHAVE matches
// nothing in SQL, so a title without a key yet gives false.
bool TF_Titulo_Receber_Novo_Detalhe::possuiInstrucaoCampo(const QString& campo) {
    const QVariant n = session_.SelectValue(
        QStringLiteral("SELECT count(*) FROM praxo_fin.instrucao_titulo it\n"
                       "  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
                       " WHERE it.sequencial_titulo_receber = :titulo AND ic.campo_modificacao = :campo"),
        {{QStringLiteral("titulo"), value(QStringLiteral("CHAVE"))}, {QStringLiteral("campo"), campo}});
    return n.toInt() > 0;
}

// Showing -----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::FormShowDetalhe() {
    // The steps build on one another. Q_Parametros is loaded before the emission label and
    // AplicaRegrasControles read it. The general rules then set the controls, and the narrower
    // cases after them, such as the packing list, the emission date and the manual title, override
    // that result. The read-only lock closes the method, because a rule placed after it could open
    // a control again.
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    MainTable = &q;
    PesquisarConta = false;
    mora = 0;
    multa = 0;
    plano_contas_unificado = BuscaConfig(session_, QStringLiteral("plano_contas_unificado")).toInt();
    nUtilizaEmpresaLocal = BuscaConfig(session_, QStringLiteral("utiliza_empresa_local")).toInt();
    Label_Empenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    ReabreParametros();
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label_DATA_EMISSAO")))
        label->setText(Q_Parametros.value(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).toDouble() == 0
                           ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
    // A row under insertion is left out, so the account check at showing concerns stored titles
    // under the unified chart of accounts.
    if (q.State() != DatasetState::Insert && plano_contas_unificado == 1)
        verifica_conta_contabil(value(QStringLiteral("CODIGO_EMPENHO")));
    Panel_Correspondente->setVisible(!value(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).isNull());
    const QVariant cgc = session_.SelectValue(QStringLiteral("SELECT cgc FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
                                              {{QStringLiteral("c"), value(QStringLiteral("CODIGO_CLIENTE"))}});
    Label_CNPJ->setText(FormatForDisplay(cgc, FieldType::String, QString::fromLatin1(DocumentoMask)));
    PageControl1->setCurrentWidget(TabSheet_Documento);
    if (!value(QStringLiteral("CODIGO_EMPENHO")).isNull())
        EmpenhoExit();
    // The enter rule goes first so that the remembered bank code belongs to this title, not to the
    // one shown before, when the exit rule runs.
    BancoEnter();
    BancoExit();
    EmpresaExit();
    // set() would put a browsed row into edit, so the updated value is computed only when the row
    // is already being edited. A null result leaves the field as it was.
    if (inEdit()) {
        const QVariant atualizado = session_.SelectValue(QStringLiteral("SELECT pkg_titulo_receber.valor_atualizado(:t)"),
                                                         {{QStringLiteral("t"), value(QStringLiteral("CHAVE"))}});
        if (!atualizado.isNull())
            set(QStringLiteral("VALOR_ATUALIZADO"), atualizado);
    }
    HabilitaDesconto(!possuiInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    AplicaRegrasControles();
    // Taken after the rules have run, so they hold the bank and account the user starts from. A
    // null reads as 0.
    old_banco = value(QStringLiteral("CODIGO_BANCO")).toDouble();
    old_conta = value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    // The origin can be chosen only on a new title whose origin is not "F", and then just between
    // the first two buttons. With a new "D" title, positions 0 and 1 are open and the rest closed;
    // with a stored title all are closed.
    const bool novo = q.State() == DatasetState::Insert && text(QStringLiteral("ORIGEM")) != QLatin1String("F");
    for (int i = 0; i < OrigemItens.size(); ++i)
        OrigemItens[i]->setEnabled(novo && i <= 1);
    Campos[QStringLiteral("CODIGO_EMPRESA_LOCAL")].edit->setEnabled(!possuiInstrucaoCampo(QStringLiteral("L")));
    // A title tied to a SEQUENCIAL_ROMANEIO keeps its origin, customer and companies. This has to
    // follow the line that sets the local company by its instructions, which would otherwise
    // enable that field again.
    if (value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble() != 0) {
        RadioGroup_Origem->setEnabled(false);
        for (const char* f : {"CODIGO_CLIENTE", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA"}) {
            Campos[QLatin1String(f)].edit->setEnabled(false);
            Campos[QLatin1String(f)].button->setEnabled(false);
        }
    }
    // The general rules also cover the emission date, in their "datas" group. The list's own rule
    // is applied after them and so decides, though SetLock still refuses to open what a settlement
    // holds.
    SetLock(edits_[QStringLiteral("DATA_EMISSAO")],
            lista_.habilitarDataEmissao(q) ? FieldLock::Editable : FieldLock::Locked);
    ReabreInstrucoes();
    ReabreObservacoes();
    ReabreHistorico();
    ReabreNegociacao();
    ReabreCancelamentos();
    ReabreLucrosPerdas();
    ReabreBoletos();
    HabilitaBotoesBoleto();
    ConfiguraAprovacao();
    // A saved manual "Diversos" title out of preparation keeps the restricted set, also one
    // without any approval state and also where the company does not have its manual
    // titles approved (the approval button then stays hidden).
    if (value(QStringLiteral("MANUAL")).toInt() == 1 && text(QStringLiteral("ORIGEM")) == QLatin1String("D") &&
        text(QStringLiteral("SITUACAO_APROVACAO")).trimmed() != QLatin1String("P") && q.State() != DatasetState::Insert)
        HabilitaEdicaoTitulo(false);
    recarrega();
    // Looking never writes: the lock comes after every rule that opens a control.
    if (SomenteLeitura())
        bloqueiaComponentes();
}

// Both flags live on the list, so the screen that opens the editor sets them there beforehand.
// FormShowDetalhe uses the answer to lock the controls and FormCloseQuery to drop changes without
// asking.
bool TF_Titulo_Receber_Novo_Detalhe::SomenteLeitura() const {
    return lista_.ConsultaParametrosCobranca || lista_.SomenteLeitura;
}

// The general lock also covers the exit button, so that one is enabled again afterwards.
void TF_Titulo_Receber_Novo_Detalhe::bloqueiaComponentes() {
    HabilitaControles(*this, false);
    B_Sair->setEnabled(true);
}

// Translates the decisions of RegrasControles into controls. Its keys are logical groups, and one
// may stand for several fields: "datas" set to Locked locks the emission, original due and due
// dates together. A key missing from the table yields an empty list and changes nothing.
void TF_Titulo_Receber_Novo_Detalhe::aplicaEstados(const TitleControlStates& states) {
    static const QMap<QString, QStringList> fieldsOf = {
        {QStringLiteral("empresa"), {QStringLiteral("CODIGO_EMPRESA")}},
        {QStringLiteral("especie"), {QStringLiteral("CODIGO_ESPECIE")}},
        {QStringLiteral("numero"), {QStringLiteral("NUMERO_TITULO")}},
        {QStringLiteral("cliente"), {QStringLiteral("CODIGO_CLIENTE")}},
        {QStringLiteral("agente"), {QStringLiteral("CODIGO_REPRESENTANTE")}},
        {QStringLiteral("empenho"), {QStringLiteral("CODIGO_EMPENHO")}},
        {QStringLiteral("objeto_custo"), {QStringLiteral("CODIGO_OBJETO_CUSTO")}},
        {QStringLiteral("especie_cobranca"), {QStringLiteral("ID_ESPECIE_COBRANCA")}},
        {QStringLiteral("banco"), {QStringLiteral("CODIGO_BANCO")}},
        {QStringLiteral("multa"), {QStringLiteral("MULTA")}},
        {QStringLiteral("mora"), {QStringLiteral("MORA_DIARIA")}},
        {QStringLiteral("desconto"), {QStringLiteral("DESCONTO")}},
        {QStringLiteral("despesas"), {QStringLiteral("DESPESAS")}},
        {QStringLiteral("valor"), {QStringLiteral("VALOR")}},
        {QStringLiteral("indice"), {QStringLiteral("CODIGO_INDICE")}},
        {QStringLiteral("datas"), {QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                                    QStringLiteral("DATA_VENCIMENTO")}},
    };
    for (auto it = states.fields.begin(); it != states.fields.end(); ++it)
        for (const QString& f : fieldsOf.value(it.key()))
            SetLock(edits_.value(f), it.value());
    // A group may name a plain edit without a search button, such as "multa". The contains test
    // skips it; indexing Campos directly would insert an empty entry that has no button to enable.
    for (auto it = states.buttons.begin(); it != states.buttons.end(); ++it)
        for (const QString& f : fieldsOf.value(it.key()))
            if (Campos.contains(f))
                Campos[f].button->setEnabled(it.value());
    // These entries are keyed by object name, as "DBEdit_VALOR", not by group. They are applied
    // after the groups and so win where both name the same edit.
    for (auto it = states.controls.begin(); it != states.controls.end(); ++it)
        for (TDBEdit* e : std::as_const(edits_))
            if (e->objectName() == it.key())
                SetLock(e, it.value());
}

// Gathers the facts about the title, user and configuration into one input, lets RegrasControles
// decide and then applies adjustments that depend on more than the mode. It reads Q_Parametros, so
// ReabreParametros must have run for the title's company.
void TF_Titulo_Receber_Novo_Detalhe::AplicaRegrasControles() {
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    TitleControlInput in;
    in.inserting = q.State() == DatasetState::Insert;
    in.consulta = lista_.consulta;
    in.origem = text(QStringLiteral("ORIGEM"));
    in.adiantamentoFornecedor = lista_.AdiantamentoFornecedorDetalhe;
    // Only a stored "1" grants the right; a database user without an employee row gives a null and
    // counts as not allowed.
    in.usuarioPodeAlterar =
        session_.SelectValue(QStringLiteral("SELECT alterar_titulo FROM praxo_rh.funcionario WHERE username = :u LIMIT 1"),
                             {{QStringLiteral("u"), UsuarioBanco(session_)}})
            .toString() == QLatin1String("1");
    in.replicacaoDados = BuscaConfig(session_, QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    in.especieCobrancaParametro = Q_Parametros.value(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).toDouble() != 0;
    QVariant integracao, recno;
    if (!in.inserting) {
        const auto r = BuscaRegistro(session_, QStringLiteral("praxo_fin.titulo_receber"),
                                     QStringLiteral("data_integracao, numero_recno_dataflex, origem"),
                                     QStringLiteral("sequencial_titulo_receber"), {}, value(QStringLiteral("CHAVE")));
        if (r) {
            integracao = r->ParamByName(QStringLiteral("DATA_INTEGRACAO"));
            recno = r->ParamByName(QStringLiteral("NUMERO_RECNO_DATAFLEX"));
        }
    }
    // Both marks are needed here. A title with an integration date but no record number is not
    // integrated for RegrasControles, although the METODO_C case below still accepts it when its
    // origin is "F".
    in.integrado = !integracao.toString().isEmpty() && !recno.toString().isEmpty();
    in.liquidado = liquidado();
    aplicaEstados(RegrasControles(in));

    // Then, whatever the mode.
    CodeField& banco = Campos[QStringLiteral("CODIGO_BANCO")];
    // On a "D" title the type of the collection species can fix the bank: "CO" without a
    // correspondent bank closes the field and its button, even in consultation. Any other type
    // opens them, but only outside consultation, so a consulted title keeps the state already
    // applied.
    if (in.origem == QLatin1String("D") && !value(QStringLiteral("ID_ESPECIE_COBRANCA")).isNull()) {
        const QVariant tipo = BuscaValor(session_, QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("tipo"),
                                         QStringLiteral("id_especie_cobranca"), {}, value(QStringLiteral("ID_ESPECIE_COBRANCA")));
        const bool fixo = tipo.toString() == QLatin1String("CO") && value(QStringLiteral("BANCO_CORRESPONDENTE")).isNull();
        if (fixo || !lista_.consulta) {
            banco.edit->setEnabled(!fixo);
            banco.button->setEnabled(!fixo);
        }
    }
    // Cleared at each showing so that done() does not repeat the refresh left by an earlier title.
    // Running this method between generating instalments and closing would lose the flag, and the
    // list would not show them.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // Under METODO_C the number is opened again when the title has a record number, or has an
    // integration date with origin "F". Enabled and read-only are separate states, so both are
    // set; SetLock still keeps the number closed if a settlement holds it.
    if (BuscaConfig(session_, QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C") &&
        (!recno.toString().isEmpty() || (!integracao.toString().isEmpty() && in.origem == QLatin1String("F"))) &&
        !lista_.consulta) {
        edits_[QStringLiteral("NUMERO_TITULO")]->setEnabled(true);
        SetLock(edits_[QStringLiteral("NUMERO_TITULO")], FieldLock::Editable);
    }
    if (in.origem == QLatin1String("D") && !lista_.consulta) {
        const bool emitente = BuscaConfig(session_, QStringLiteral("utiliza_emitente_titulo")).toInt() != 0;
        Campos[QStringLiteral("CODIGO_CLIENTE_EMITENTE")].edit->setEnabled(emitente);
        Campos[QStringLiteral("CODIGO_CLIENTE_EMITENTE")].button->setEnabled(emitente);
    }
    const bool contaVisivel = BuscaConfig(session_, QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1;
    const CodeField& conta = Campos[QStringLiteral("NUMERO_CONTA")];
    for (QWidget* w : {static_cast<QWidget*>(conta.edit), static_cast<QWidget*>(conta.button),
                       static_cast<QWidget*>(conta.descricao), static_cast<QWidget*>(conta.label)})
        w->setVisible(contaVisivel);
    const QVariant nacional = BuscaConfig(session_, QStringLiteral("moeda_nacional"));
    // The day's quotation matters only for a foreign currency. With moeda_nacional 1, a title in
    // currency 1 hides the label, one in 2 shows it, and one without a currency hides it.
    Label_CotacaoDia->setVisible(!value(QStringLiteral("CODIGO_INDICE")).isNull() &&
                                 value(QStringLiteral("CODIGO_INDICE")).toInt() != nacional.toInt());
    CodeField& indice = Campos[QStringLiteral("CODIGO_INDICE")];
    // The receipts are counted only if the rules left the currency button open. A single receipt
    // is enough to close the currency, so that amounts already received keep the currency they
    // were recorded in.
    if (indice.button->isEnabled()) {
        const bool recebido = session_.SelectValue(
            QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_titulo_receber = :t"),
            {{QStringLiteral("t"), value(QStringLiteral("CHAVE"))}}).toInt() > 0;
        if (recebido) {
            SetLock(indice.edit, FieldLock::Locked);
            indice.button->setEnabled(false);
        } else if (!lista_.consulta) {
            indice.edit->setEnabled(true);
            indice.button->setEnabled(true);
        }
    }
    // The company rule is run again because the states applied above may have changed controls it
    // sets.
    EmpresaExit();
}

// Origin ------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::OrigemClick(int posicao) {
    if (posicao < 0 || posicao >= OrigemItens.size())
        return;
    // The test comes first because set() would put a browsed row into edit merely because a button
    // was clicked.
    if (inEdit())
        set(QStringLiteral("ORIGEM"), OrigemItens[posicao]->property("valor"));
    CodeField& cliente = Campos[QStringLiteral("CODIGO_CLIENTE")];
    CodeField& empenho = Campos[QStringLiteral("CODIGO_EMPENHO")];
    CodeField& emitente = Campos[QStringLiteral("CODIGO_CLIENTE_EMITENTE")];
    CodeField& banco = Campos[QStringLiteral("CODIGO_BANCO")];
    // Position 1 is "Previsões": choosing it empties the customer, though the field stays open for
    // one to be entered.
    if (posicao == 1 && inEdit())
        set(QStringLiteral("CODIGO_CLIENTE"), {});
    for (CodeField* c : {&cliente, &empenho}) {
        c->edit->setEnabled(true);
        c->button->setEnabled(true);
    }
    // Positions 1 and 2, "Previsões" and "Faturamento", open the issuer whatever the
    // configuration. For the others, "Diversos" included, it opens only where
    // utiliza_emitente_titulo is not 0.
    bool comEmitente = posicao == 1 || posicao == 2 ||
                       BuscaConfig(session_, QStringLiteral("utiliza_emitente_titulo")).toInt() != 0;
    emitente.edit->setEnabled(comEmitente);
    emitente.button->setEnabled(comEmitente);
    banco.edit->setEnabled(true);
    banco.button->setVisible(true);
    // The account follows the bank, so this comes after the bank has been enabled. Copying the
    // style sheet carries over the white or grey that SetLock gave the bank.
    CodeField& conta = Campos[QStringLiteral("NUMERO_CONTA")];
    conta.edit->setEnabled(banco.edit->isEnabled());
    conta.edit->setStyleSheet(banco.edit->styleSheet());
    conta.button->setEnabled(conta.edit->isEnabled());
}

// Saving ------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    // Runs before either path posts the row, so a value still waiting in a field meets its exit
    // rule first. A rule that refuses through recusa throws Abort, and nothing is saved.
    ExecutaOnExit();
    if (TituloDevolucao()) {
        // Inside the return wizard's own transaction: applied, committed by the wizard.
        TitleQuery& q = *lista_.Q_Titulo_Receber;
        // Post moves the edit into the cached changes, ApplyToDatabase sends them and
        // CommitUpdates settles the cache; none of this ends the wizard's transaction. The
        // observations are applied by hand here because OnCommit serves the editor's own save,
        // which this path does not use.
        if (inEdit())
            q.Post();
        q.ApplyToDatabase();
        q.CommitUpdates();
        aplicaObservacoes();
        Q_Observacao->CommitUpdates();
        return;
    }
    // An observation line still being typed is posted first, so that aplicaObservacoes, called
    // through OnCommit during the save, finds it among the changes.
    if (Q_Observacao->Active() && (Q_Observacao->State() == DatasetState::Edit || Q_Observacao->State() == DatasetState::Insert))
        Q_Observacao->Post();
    gravaNaTransacao();
    // Reached only when the save did not throw, so after a failure the observation changes stay
    // pending for another attempt.
    Q_Observacao->CommitUpdates();
    HabilitaDesconto(!possuiInstrucaoCampo(QStringLiteral("T")));
    Campos[QStringLiteral("CODIGO_EMPRESA_LOCAL")].edit->setEnabled(!possuiInstrucaoCampo(QStringLiteral("L")));
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick() {
    // The base class starts the new row first; what follows clears what the previous title left on
    // the screen. The company in particular may have been disabled for a title with a packing
    // list, so it is both enabled and unlocked.
    TF_DetailGrid2::B_NovoClick();
    Label_CNPJ->clear();
    B_GerarParcelas->setEnabled(true);
    mora = 0;
    multa = 0;
    Campos[QStringLiteral("CODIGO_EMPRESA")].edit->setEnabled(true);
    SetLock(Campos[QStringLiteral("CODIGO_EMPRESA")].edit, FieldLock::Editable);
    Campos[QStringLiteral("CODIGO_EMPRESA")].button->setEnabled(true);
    lista_.id_adiantamento_fornecedor = 0;
}

bool TF_Titulo_Receber_Novo_Detalhe::eventFilter(QObject* watched, QEvent* event) {
    // The enter rules: the bank remembers its code, the discount frees its date (not where
    // the discount itself is locked, as on a title only consulted).
    if (event->type() == QEvent::FocusIn && isVisible()) {
        if (watched == Campos[QStringLiteral("CODIGO_BANCO")].edit)
            RunGuarded([this] { BancoEnter(); });
        else if (watched == edits_.value(QStringLiteral("DESCONTO")) && !Locked(edits_.value(QStringLiteral("DESCONTO"))))
            RunGuarded([this] { DescontoEnter(); });
    }
    // F3 in a code field opens the search of the button beside it, when that is enabled.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // F3 is consumed for a code field even when its button is disabled, so a locked field
        // neither opens a search nor passes the key on. The focus rules above do not consume their
        // event, which still reaches the edit.
        for (const CodeField& c : Campos)
            if (c.edit == watched) {
                if (c.button->isEnabled())
                    c.button->click();
                return true;
            }
        for (const char* f : {"NOTA_SAIDA", "ESPECIE_NOTA", "SERIE_NOTA"})
            if (edits_.value(QLatin1String(f)) == watched) {
                // These three fields have no button of their own and borrow the account's.
                if (QToolButton* conta = Campos[QStringLiteral("NUMERO_CONTA")].button; conta->isEnabled())
                    conta->click();
                return true;
            }
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

void TF_Titulo_Receber_Novo_Detalhe::done(int result) {
    // Visibility is read before and after the base call because the base may keep the editor open.
    // The list is refreshed only when a visible editor really closed; a call on one already hidden
    // stops at the test below.
    const bool aberto = isVisible();
    TF_DetailGrid2::done(result);
    if (!aberto || isVisible())
        return;  // the close question kept the editor open
    if (gerou_abatimento_integral == 1)
        lista_.B_Pesquisa->click();
    // The list's filters are reset before the search is clicked, since the new instalments could
    // fall outside the company, status or text that the user had searched for.
    if (gerou_parcela == 1) {
        // After instalments the list shows the open titles again, with its first criteria.
        lista_.Q_Titulo_Receber->Close();
        lista_.Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"), 0);
        lista_.SetEmpresa(0);
        lista_.CB_Abertos->setChecked(true);
        lista_.CB_Liquidados->setChecked(false);
        lista_.CB_Vencidos->setChecked(false);
        lista_.ComboBox1->setCurrentIndex(0);
        lista_.ComboBox2->setCurrentIndex(0);
        lista_.Word_Search->clear();  // every open title: the instalments made among them
        lista_.B_Pesquisa->click();
    }
    lista_.id_adiantamento_fornecedor = 0;
}

bool TF_Titulo_Receber_Novo_Detalhe::FormCloseQuery() {
    // An editable title goes through the base class's own check. One that is only consulted closes
    // without a question, since any pending change comes from the show rules and not from the
    // user.
    if (!SomenteLeitura())
        return TF_DetailGrid2::FormCloseQuery();
    // What the show rules wrote into the row of a title only looked at is dropped.
    if (MainTable && (inEdit() || MainTable->UpdatesPending()))
        Cancela();
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::reject() {
    // Inside the return wizard the editor closes straight through done(), passing over the base
    // class's reject, because the pending work belongs to the wizard's transaction.
    if (TituloDevolucao()) {
        done(Rejected);
        return;
    }
    TF_DetailGrid2::reject();
    lista_.id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_GerarParcelasClick() {
    // Only a missing value is refused here; a VALOR of 0 is not null and goes on to the dialog.
    if (value(QStringLiteral("VALOR")).isNull()) {
        ShowError(QStringLiteral("Valor deve ser digitado !"));
        if (edits_[QStringLiteral("VALOR")]->isVisible())
            edits_[QStringLiteral("VALOR")]->setFocus();
        return;
    }
    // Saves the title before the dialog works from it. The call names the base class, so the
    // override's ExecutaOnExit and return-wizard branch do not run.
    if (inEdit())
        TF_DetailGrid2::Grava();
    // The dialog is created at the first use, with this editor as its parent, and reused
    // afterwards. Prepara therefore has to pass the current title's value and original due date
    // every time.
    if (!F_GerarParcelasContasReceber)
        F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(session_, *lista_.Q_Titulo_Receber, [this] { Grava(); }, this);
    F_GerarParcelasContasReceber->Prepara(value(QStringLiteral("VALOR")).toDouble(),
                                          value(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).toDate());
    RunModal(*F_GerarParcelasContasReceber);
    // A positive v_new_sequencial is the sign that instalments were made; a cancelled dialog
    // should leave the list as it is. The flag waits for done() because the editor is still
    // working on the list's current row.
    if (F_GerarParcelasContasReceber->v_new_sequencial > 0) {
        // The list shows the new instalments when the editor closes.
        gerou_parcela = 1;
        numero = F_GerarParcelasContasReceber->v_numero_titulo;
    }
}

// Row refresh -------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
    // Rereads the title by its key and copies the stored values over the current row, replacing
    // anything typed but not saved. The row is left in edit in either case; when the key finds
    // nothing, its values are not touched.
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    Query fresh(session_, QStringLiteral("Q_Atualiza"));
    // The outer joins keep the title in the result even when it has no bank, account,
    // correspondent or collection species; inner joins would return no row and the refresh would
    // be skipped.
    fresh.SQL = QStringLiteral(
        "SELECT t.*, b.nome AS nome_banco, cc.numero_conta, cc.nome AS nome_conta_corrente,\n"
        "       bc.nome AS nome_banco_correspondente, ccr.numero_conta AS numero_conta_corres,\n"
        "       ccr.nome AS nome_conta_corres, ec.descricao AS descricao_especie_cobranca,\n"
        "       pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) AS valor_atualizado\n"
        "  FROM praxo_fin.titulo_receber t\n"
        "  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco\n"
        "  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
        "  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = t.banco_correspondente\n"
        "  LEFT JOIN praxo_fin.conta_corrente ccr ON ccr.sequencial_conta_corrente = t.seq_conta_correspondente\n"
        "  LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca\n"
        " WHERE t.sequencial_titulo_receber = :chave");
    fresh.ParamByName(QStringLiteral("chave"), value(QStringLiteral("CHAVE")));
    fresh.Open();
    if (!fresh.IsEmpty()) {
        LimpaClausulaIn(session_, 43);
        InsereClausulaIn(session_, 43, 1);
        // The row takes the stored values; nothing is written back (the rules do not run).
        lista_.SemRegras([&] {
            if (!inEdit())
                q.Edit();
            // Columns are matched by name. Those the dataset does not have are skipped, and fields
            // the query does not return, such as RAZAO_SOCIAL_CLIENTE, keep their present text.
            for (int i = 0; i < fresh.FieldCount(); ++i)
                if (Field* f = q.FindField(fresh.Fields(i).FieldName()))
                    f->SetValue(fresh.Fields(i).Value());
            q.Post();
        });
        // Post has left the copied values among the cached changes. Settling them here keeps the
        // next save from sending back what was only read.
        q.CommitUpdates();
    }
    if (!inEdit())
        q.Edit();
}

} // namespace praxo
