// The collection-instruction screen: its controls, showing, and the choice of instruction,
// collection kind, local company and bank account. The title search, the pending list and
// the confirmation are in InstrucaoTituloLista.cpp; return mode in InstrucaoTituloDevolucao.cpp.
#include "TF_Instrucao_Titulo.h"

#include "platform/DisplayFormat.h"

#include "InstrucaoTituloSql.h"
#include "TF_Instrucao_Titulo_Detalhe.h"

#include "receivables/InstructionMessages.h"

#include "database/ClausulaIn.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/ExitRule.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/SearchOperators.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace praxo {
namespace {

// Returns the pointer by reference, so the constructor can store the new screen in it and the
// destructor can reset it without a separate setter. It is null until the first screen is built,
// so anyone going through Instancia() has to be ready for null.
TF_Instrucao_Titulo*& instancia() {
    static TF_Instrucao_Titulo* atual = nullptr;
    return atual;
}

// Label text for "nothing chosen". The constructor, FormShow and Edit_InstrucaoExit put it back
// before a choice is validated, so a refused code never leaves the previous description on show.
const QString kNenhum = QStringLiteral("< Nenhum >");

// The object name is set from the same text as the member name, and pai becomes the Qt parent, so
// the button is deleted with it and callers keep a plain pointer.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A largura of 0 leaves the width to the layout, as for Edit_Pesquisa. The code edits pass 60 or
// 80 so that the description beside them gets the room.
QLineEdit* edicao(QWidget* pai, const char* nome, int largura = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

// Fixed captions pass a null nome and stay unnamed. The labels whose text changes while the screen
// runs are given a name.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

// A whole number typed in an edit, or -1 (matches no key) when the text is not one.
qint64 numeroDigitado(const QString& texto) {
    // The flag is needed because toLongLong returns 0 both for "0" and for text it cannot read.
    // With it " 12 " gives 12, while "12a" and an empty text give -1, so the query that receives
    // the value finds no row instead of failing on a cast.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// Shows the message and returns; it does not stop the action. Each caller decides afterwards
// whether to return, return false or move the focus.
void AvisoAtencao(MessageKind tipo, const QString& texto) {
    Dialogs().Message(tipo, QStringLiteral(".:: Atenção ::."), texto, mbOK, mbOK);
}

} // namespace

TF_Instrucao_Titulo* TF_Instrucao_Titulo::Instancia() { return instancia(); }

// Q_Titulo is a query tied to the session, whereas Q_Instrucao is given no session and has its
// fields declared below: it holds the pending instructions on the client. The session is kept by
// reference here and in contaCorrenteSelecionada, so it must outlive the screen.
TF_Instrucao_Titulo::TF_Instrucao_Titulo(Session& session, QWidget* parent)
    : TF_Single_Form(parent), contaCorrenteSelecionada(session), Q_Titulo(session, QStringLiteral("Q_Titulo")),
      Q_Instrucao(QStringLiteral("Q_Instrucao")), session_(session) {
    // The latest screen built takes over the shared pointer. The destructor allows for this by
    // comparing before it resets.
    instancia() = this;
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setWindowTitle(QStringLiteral("Instruções"));
    B_Confirmar = AddToolButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"), QStringLiteral("Confirmar operação"),
                                B_Sair);

    auto* corpo = new QVBoxLayout(Body);
    auto* cabecalho = new QGridLayout;
    corpo->addLayout(cabecalho);
    DBLookupComboBox1 = new QComboBox(Body);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cabecalho->addWidget(rotulo(Body, nullptr, QStringLiteral("Empresa")), 0, 0);
    cabecalho->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    Edit_Instrucao = edicao(Body, "Edit_Instrucao", 80);
    b_instrucao = botao(Body, "b_instrucao", QStringLiteral("..."));
    Lb_Instrucao = rotulo(Body, "Lb_Instrucao", kNenhum);
    cabecalho->addWidget(rotulo(Body, nullptr, QStringLiteral("Instrução")), 1, 0);
    cabecalho->addWidget(Edit_Instrucao, 1, 1);
    cabecalho->addWidget(b_instrucao, 1, 2);
    cabecalho->addWidget(Lb_Instrucao, 1, 3);
    Edit_Especie = edicao(Body, "Edit_Especie", 80);
    b_especie = botao(Body, "b_especie", QStringLiteral("..."));
    Lb_Especie = rotulo(Body, "Lb_Especie", kNenhum);
    cabecalho->addWidget(rotulo(Body, nullptr, QStringLiteral("Espécie Cobrança")), 2, 0);
    cabecalho->addWidget(Edit_Especie, 2, 1);
    cabecalho->addWidget(b_especie, 2, 2);
    cabecalho->addWidget(Lb_Especie, 2, 3);
    cabecalho->setColumnStretch(3, 1);

    // Holds the local company and bank account. It is a frame of its own so that one setVisible
    // call shows or hides all of it: Edit_EspecieExit shows it for a collection kind of type "CO",
    // while FormShow and Edit_InstrucaoExit hide it.
    Panel_Conta = new QFrame(Body);
    Panel_Conta->setObjectName(QStringLiteral("Panel_Conta"));
    auto* conta = new QGridLayout(Panel_Conta);
    EdtEmpresaLocal = edicao(Panel_Conta, "EdtEmpresaLocal", 80);
    b_empresa_local = botao(Panel_Conta, "b_empresa_local", QStringLiteral("..."));
    lblDescricaoEmpresaLocal = rotulo(Panel_Conta, "lblDescricaoEmpresaLocal");
    conta->addWidget(rotulo(Panel_Conta, nullptr, QStringLiteral("Empresa Local")), 0, 0);
    conta->addWidget(EdtEmpresaLocal, 0, 1);
    conta->addWidget(b_empresa_local, 0, 2);
    conta->addWidget(lblDescricaoEmpresaLocal, 0, 3);
    EdtContaCorrente = edicao(Panel_Conta, "EdtContaCorrente", 80);
    b_conta_corrente = botao(Panel_Conta, "b_conta_corrente", QStringLiteral("..."));
    lblDescricaoContaCorrente = rotulo(Panel_Conta, "lblDescricaoContaCorrente");
    conta->addWidget(rotulo(Panel_Conta, nullptr, QStringLiteral("Conta Corrente")), 1, 0);
    conta->addWidget(EdtContaCorrente, 1, 1);
    conta->addWidget(b_conta_corrente, 1, 2);
    conta->addWidget(lblDescricaoContaCorrente, 1, 3);
    lblDescricaoBanco = rotulo(Panel_Conta, "lblDescricaoBanco");
    lblDescricaoAgencia = rotulo(Panel_Conta, "lblDescricaoAgencia");
    conta->addWidget(lblDescricaoBanco, 2, 3);
    conta->addWidget(lblDescricaoAgencia, 3, 3);
    conta->setColumnStretch(3, 1);
    corpo->addWidget(Panel_Conta);

    auto* filtros = new QHBoxLayout;
    corpo->addLayout(filtros);
    CheckBox1 = new QCheckBox(QStringLiteral("Período"), Body);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DateEdit1 = new QDateEdit(Body);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new QDateEdit(Body);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    for (QDateEdit* d : {DateEdit1, DateEdit2})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    RadioVencimento = new QRadioButton(QStringLiteral("Vencimento"), Body);
    RadioVencimento->setObjectName(QStringLiteral("RadioVencimento"));
    RadioVencimento->setChecked(true);
    RadioEmissao = new QRadioButton(QStringLiteral("Emissão"), Body);
    RadioEmissao->setObjectName(QStringLiteral("RadioEmissao"));
    // The date radios and the case radios share the body: each pair needs its own group.
    auto* grupoData = new QButtonGroup(this);
    grupoData->addButton(RadioVencimento);
    grupoData->addButton(RadioEmissao);
    CheckBox_PastaFechada = new QCheckBox(QStringLiteral("Todos os Títulos de Pastas Fechadas"), Body);
    CheckBox_PastaFechada->setObjectName(QStringLiteral("CheckBox_PastaFechada"));
    CheckBox_Especie = new QCheckBox(QStringLiteral("Espécie"), Body);
    CheckBox_Especie->setObjectName(QStringLiteral("CheckBox_Especie"));
    Edit_EspecieTitulo = edicao(Body, "Edit_EspecieTitulo", 60);
    b_especie_titulo = botao(Body, "b_especie_titulo", QStringLiteral("..."));
    Lb_EspecieTitulo = rotulo(Body, "Lb_EspecieTitulo");
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, DateEdit1, DateEdit2, RadioVencimento, RadioEmissao,
                                                      CheckBox_PastaFechada, CheckBox_Especie, Edit_EspecieTitulo,
                                                      b_especie_titulo, Lb_EspecieTitulo})
        filtros->addWidget(w);
    filtros->addStretch(1);

    auto* pesquisa = new QHBoxLayout;
    corpo->addLayout(pesquisa);
    ComboBox1 = new QComboBox(Body);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Body);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(OperadoresPesquisa());
    Edit_Pesquisa = edicao(Body, "Edit_Pesquisa");
    // Typing is upper-cased, as the search usually compares upper-case columns.
    connect(Edit_Pesquisa, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // The test skips setText when nothing would change, because setText discards the selection
        // and the undo history. There is no recursion: setText emits textChanged, not the
        // textEdited signal handled here.
        if (texto != texto.toUpper()) {
            // setText moves the cursor to the end, so its place is saved and restored. Without
            // this, typing "x" between the letters of "AB" would send the next letter to the end
            // of the text.
            const int cursor = Edit_Pesquisa->cursorPosition();
            Edit_Pesquisa->setText(texto.toUpper());
            Edit_Pesquisa->setCursorPosition(cursor);
        }
    });
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Body);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Body);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Body);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // Without a second group these three buttons would be exclusive with the rest of the body's
    // ungrouped radios, under Qt's rule for radio buttons that share a parent.
    auto* grupoCaixa = new QButtonGroup(this);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        grupoCaixa->addButton(r);
    B_Pesquisa = botao(Body, "B_Pesquisa", QStringLiteral("&Pesquisar"));
    B_PesquisaIncluir = botao(Body, "B_PesquisaIncluir", QStringLiteral("Pesquisar e &Incluir"));
    b_seleciona = botao(Body, "b_seleciona", QStringLiteral("Selecionar &Todos"));
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Edit_Pesquisa, RadioMaiuscula, RadioMinuscula,
                                                      RadioIdentico, B_Pesquisa, B_PesquisaIncluir, b_seleciona})
        pesquisa->addWidget(w);

    auto* titulos = new QGroupBox(QStringLiteral(" Títulos "), Body);
    auto* lt = new QVBoxLayout(titulos);
    DBGrid1 = new TDBGrid(Q_Titulo, titulos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several titles can be marked at once here, as adding works on a selection. The pending grid
    // below allows a single row.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lt->addWidget(DBGrid1);
    corpo->addWidget(titulos, 1);

    auto* acoes = new QHBoxLayout;
    B_Adiciona = botao(Body, "B_Adiciona", QStringLiteral("&Adiciona"));
    B_Remove = botao(Body, "B_Remove", QStringLiteral("&Remove"));
    acoes->addWidget(B_Adiciona);
    acoes->addWidget(B_Remove);
    acoes->addStretch(1);
    corpo->addLayout(acoes);

    // The fields have to be declared, and labelled, before CreateDataSet builds the dataset from
    // them. Besides what the grid shows, a row carries the keys and codes of its instruction, such
    // as ID_ESPECIE_COBRANCA and SEQUENCIAL_CONTA_CORRENTE, so later changes of the choices on
    // screen need not alter rows already listed.
    Q_Instrucao.AddField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), FieldType::Float);
    Q_Instrucao.AddField(QStringLiteral("NUMERO_TITULO"), FieldType::String, 30);
    Q_Instrucao.AddField(QStringLiteral("NUMERO_TITULO_BANCO"), FieldType::String, 30);
    Q_Instrucao.AddField(QStringLiteral("DATA_VENCIMENTO"), FieldType::Date);
    Q_Instrucao.AddField(QStringLiteral("VALOR"), FieldType::Float);
    Q_Instrucao.AddField(QStringLiteral("FAVORECIDO"), FieldType::String, 40);
    Q_Instrucao.AddField(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), FieldType::Float);
    Q_Instrucao.AddField(QStringLiteral("DATA"), FieldType::Date);
    Q_Instrucao.AddField(QStringLiteral("USUARIO"), FieldType::Float);
    Q_Instrucao.AddField(QStringLiteral("DESCRICAO_INSTRUCAO"), FieldType::String, 40);
    Q_Instrucao.AddField(QStringLiteral("COMPLEMENTO"), FieldType::String, 30);
    Q_Instrucao.AddField(QStringLiteral("ID_ESPECIE_COBRANCA"), FieldType::Float);
    Q_Instrucao.AddField(QStringLiteral("OBSERVACAO"), FieldType::String, 1024);
    Q_Instrucao.AddField(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), FieldType::Float);
    // This list also decides which columns are visible: a field left out keeps an empty
    // DisplayLabel and is hidden when DBGrid2 is set up. Eight of the fourteen fields are named,
    // so FAVORECIDO, DATA, USUARIO and the three code or key fields not listed stay hidden. To
    // show another field, give it a label here.
    const std::pair<const char*, const char*> titulosPendentes[] = {
        {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"NUMERO_TITULO", "Número"},   {"NUMERO_TITULO_BANCO", "No Título Banco"},
        {"DATA_VENCIMENTO", "Vencimento"},      {"VALOR", "Valor"},            {"DESCRICAO_INSTRUCAO", "Instrução"},
        {"COMPLEMENTO", "Complemento"},         {"OBSERVACAO", "Observação"}};
    // The captions have accents and are read as UTF-8. The field names are plain ASCII, so Latin-1
    // is enough for them.
    for (const auto& [campo, titulo] : titulosPendentes)
        Q_Instrucao.FieldByName(QLatin1String(campo)).DisplayLabel = QString::fromUtf8(titulo);
    Q_Instrucao.CreateDataSet();
    // A key reads as the number it is, the value as money.
    SetColumnLook(Q_Instrucao, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), {QStringLiteral("Chave"), QLatin1String(PlainNumberFormat), {}});
    SetColumnLook(Q_Instrucao, QStringLiteral("VALOR"), {QStringLiteral("Valor"), QLatin1String(AmountMask), {}});

    auto* pendentes = new QGroupBox(QStringLiteral("Instruções"), Body);
    auto* lp = new QVBoxLayout(pendentes);
    DBGrid2 = new TDBGrid(Q_Instrucao, pendentes);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetReadOnly(true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The index serves as both field number and grid column, which relies on the grid keeping its
    // columns in field order.
    for (int i = 0; i < Q_Instrucao.FieldCount(); ++i)
        DBGrid2->setColumnHidden(i, Q_Instrucao.Fields(i).DisplayLabel.isEmpty());
    lp->addWidget(DBGrid2);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(rotulo(pendentes, nullptr, QStringLiteral("Total")));
    Lb_Total = rotulo(pendentes, "Lb_Total", TextoTotal(0));
    total->addWidget(Lb_Total);
    lp->addLayout(total);
    corpo->addWidget(pendentes, 1);

    // Connects a button to a method without arguments and runs it inside RunGuarded, because the
    // handlers report refusals by throwing and an exception must not escape into Qt's event loop.
    // The method pointer is captured by value, as the click comes long after this constructor has
    // ended. It takes QAbstractButton so that check boxes fit too.
    auto guarda = [this](QAbstractButton* b, void (TF_Instrucao_Titulo::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] { RunGuarded([this, acao] { (this->*acao)(); }); });
    };
    guarda(B_Confirmar, &TF_Instrucao_Titulo::B_ConfirmarClick);
    guarda(b_instrucao, &TF_Instrucao_Titulo::b_instrucaoClick);
    guarda(b_especie, &TF_Instrucao_Titulo::b_especieClick);
    guarda(B_Pesquisa, &TF_Instrucao_Titulo::B_PesquisaClick);
    guarda(B_PesquisaIncluir, &TF_Instrucao_Titulo::B_PesquisaIncluirClick);
    guarda(b_seleciona, &TF_Instrucao_Titulo::b_selecionaClick);
    guarda(B_Adiciona, &TF_Instrucao_Titulo::B_AdicionaClick);
    guarda(B_Remove, &TF_Instrucao_Titulo::B_RemoveClick);
    guarda(CheckBox1, &TF_Instrucao_Titulo::CheckBox1Click);
    guarda(CheckBox_PastaFechada, &TF_Instrucao_Titulo::CheckBox_PastaFechadaClick);
    // These two handlers take a flag, so they cannot go through guarda. True means the search
    // dialog is offered first; the exit rules further down call the same methods with false and
    // check what was typed.
    connect(b_empresa_local, &QToolButton::clicked, this, [this] { RunGuarded([this] { ValidaEmpresaLocal(true); }); });
    connect(b_conta_corrente, &QToolButton::clicked, this, [this] { RunGuarded([this] { ValidaContaInstrucao(true); }); });
    LigaSaida(Edit_Instrucao, [this] { Edit_InstrucaoExit(); });
    // Edit_EspecieExit warns and aborts when the edit is empty. An instruction that leaves the
    // kind unchanged disables and clears this edit, so without the enabled test leaving it would
    // demand a kind that does not apply.
    LigaSaida(Edit_Especie, [this] {
        if (Edit_Especie->isEnabled())
            Edit_EspecieExit();
    });
    LigaSaida(EdtEmpresaLocal, [this] { ValidaEmpresaLocal(false); });
    // A blank account may be left behind, so the user can move about the screen before filling it
    // in. Once there is text it has to validate: ValidaContaInstrucao has already told the user
    // why it returned false, and Abort then stops the exit without a further message of its own.
    LigaSaida(EdtContaCorrente, [this] {
        if (!EdtContaCorrente->text().trimmed().isEmpty() && !ValidaContaInstrucao(false))
            throw Abort();
    });
    // Uses toggled and not clicked, so the edit and its button follow the box even when code
    // changes its state.
    connect(CheckBox_Especie, &QCheckBox::toggled, this, [this](bool marcado) {
        Edit_EspecieTitulo->setEnabled(marcado);
        b_especie_titulo->setEnabled(marcado);
        Edit_EspecieTitulo->setStyleSheet(marcado ? QStringLiteral("background-color: white;")
                                                  : QStringLiteral("background-color: #f0f0f0;"));
    });
    LigaSaida(Edit_EspecieTitulo, [this] {
        Lb_EspecieTitulo->setText(BuscaValor(session_, QStringLiteral("praxo_fin.especie_titulo"), QStringLiteral("descricao"),
                                             QStringLiteral("codigo_especie"), {}, Edit_EspecieTitulo->text().trimmed())
                                      .toString());
    });
    connect(b_especie_titulo, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            TF_PesquisaGlobal p(session_, this);
            p.setObjectName(QStringLiteral("F_PesquisaGlobal"));
            p.DialogQuery().SQL = QStringLiteral("SELECT descricao AS \"Descrição\", codigo_especie AS \"Código\" "
                                                 "FROM praxo_fin.especie_titulo ORDER BY descricao");
            // Result columns count from 1, so 2 is "Código", the second column of the SELECT.
            // Reordering that SELECT means changing this number too.
            p.ResultField = 2;
            const QVariant escolhido = p.Open();
            // Null means the dialog was closed without a choice, and the code already typed stays.
            if (!escolhido.isNull()) {
                Edit_EspecieTitulo->setText(escolhido.toString());
                ExitAfterChoice(Edit_EspecieTitulo);
            }
        });
    });
    // The title grid shows eight of the list's columns, under their own titles.
    Q_Titulo.AfterOpen = [this](Dataset& d) {
        // Static, so the list is built once and not at every opening of the query. The names are
        // compared without regard to case and must match the query's column names exactly
        // otherwise, including the space in "CODIGO EMPRESA".
        static const QList<std::pair<QString, QString>> visiveis{
            {QStringLiteral("CODIGO EMPRESA"), QStringLiteral("Empresa")}, {QStringLiteral("CHAVE"), QStringLiteral("Chave")},
            {QStringLiteral("ESPECIE"), QStringLiteral("Esp.")},           {QStringLiteral("NUMERO"), QStringLiteral("Número")},
            {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral("No Titulo Banco")},
            {QStringLiteral("FAVORECIDO"), QStringLiteral("Favorecido")}, {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento")},
            {QStringLiteral("VALOR"), QStringLiteral("Valor")}};
        for (int i = 0; i < d.FieldCount(); ++i) {
            Field& f = d.Fields(i);
            auto it = std::find_if(visiveis.begin(), visiveis.end(),
                                   [&f](const auto& v) { return v.first.compare(f.FieldName(), Qt::CaseInsensitive) == 0; });
            if (it != visiveis.end())
                f.DisplayLabel = it->second;
            // Set for every column in both directions, since the query is reopened with other
            // texts and a column hidden by an earlier opening may have to come back.
            DBGrid1->setColumnHidden(i, it == visiveis.end());
        }
    };
    DBGrid1->OnTitleClick = [this](const QString& coluna) { RunGuarded([this, coluna] { DBGrid1TitleClick(coluna); }); };
    // These are the seven widgets that eventFilter compares against. A shortcut for another widget
    // needs it added here as well, or its key presses never arrive there.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Instrucao, Edit_Especie, EdtEmpresaLocal, EdtContaCorrente,
                                                      Edit_EspecieTitulo, DBGrid1, DBGrid2})
        w->installEventFilter(this);

    // Creation: the title query's own text, the detail dialog, the company list.
    sql_anterior_titulo = instrucao_sql::Titulos();
    // Both texts start equal: sql_anterior_titulo is the base query that FormShow opens in normal
    // mode, and this one holds the query as it stands after a search.
    sql_apos_pesquisa = sql_anterior_titulo;
    Q_Titulo.SQL = sql_anterior_titulo;
    F_Instrucao_Titulo_Detalhe = new TF_Instrucao_Titulo_Detalhe(session_, *this);
    Dataset empresas;
    // Code 0 stands for all companies and is added by hand; the rest are those the database
    // function allows this user. The code is written with two digits so that sorting by text
    // follows the code: "03" comes before "12", where a bare "3" would come after it.
    session_.Select(empresas, QStringLiteral(
        "SELECT codigo, texto FROM (\n"
        "  SELECT 0 AS codigo, '<Todas>' AS texto\n"
        "  UNION ALL\n"
        "  SELECT codigo_empresa, '(' || to_char(codigo_empresa, '09') || ') ' || razao_social FROM praxo_fis.empresa\n"
        "   WHERE praxo.permissao_empresa(codigo_empresa) = 1) e\n"
        " ORDER BY texto"));
    for (empresas.First(); !empresas.Eof(); empresas.Next())
        DBLookupComboBox1->addItem(empresas.FieldByName(QStringLiteral("TEXTO")).AsString(),
                                   empresas.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    // The row is looked up by its code, not taken as index 0, because the list is sorted by text
    // and where "<" sorts against "(" depends on the database collation.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0));
    // The period and title-kind controls start hidden. RadioVencimento stays checked while hidden,
    // so the date pair has a definite choice from the moment it appears.
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, RadioVencimento, RadioEmissao, CheckBox_Especie,
                                                      Edit_EspecieTitulo, b_especie_titulo, Lb_EspecieTitulo})
        w->setVisible(false);
    // Disabled until an instruction that changes the collection kind is entered;
    // Edit_InstrucaoExit switches both according to alteraEspecie.
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    resize(900, 640);
}

// The order follows from C++: members are destroyed after this body, and the QWidget base deletes
// its children later still. Left to Qt, the grids would outlive Q_Titulo and Q_Instrucao, the
// datasets they were built on.
TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    // The grids show the screen's own datasets, which go before the widgets do.
    delete DBGrid1;
    delete DBGrid2;
    // If screen A is followed by screen B and A is then destroyed, the pointer already belongs to
    // B and must stay.
    if (instancia() == this)
        instancia() = nullptr;
}

// Qt sends a show event each time the window appears, also when it is restored, but FormShow
// empties the pending list, so it must run once. The flag is raised before the call, so a show
// event that arrives during the loading cannot start it again. Return mode has to be set before
// the first show, because FormShow branches on it.
void TF_Instrucao_Titulo::showEvent(QShowEvent* event) {
    TF_Single_Form::showEvent(event);
    if (!mostrado_) {
        mostrado_ = true;
        RunGuarded([this] { FormShow(); });
    }
}

// Handles the keyboard shortcuts by clicking the matching button, so a key takes the same guarded
// path as the mouse. Returning true consumes the key; whatever is not matched goes on to the base
// class.
bool TF_Instrucao_Titulo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // F3 runs the search button beside an edit when it is enabled.
        const std::pair<QObject*, QToolButton*> pares[] = {{Edit_Instrucao, b_instrucao},
                                                           {Edit_Especie, b_especie},
                                                           {EdtEmpresaLocal, b_empresa_local},
                                                           {EdtContaCorrente, b_conta_corrente},
                                                           {Edit_EspecieTitulo, b_especie_titulo}};
        if (tecla->key() == Qt::Key_F3)
            for (const auto& [edit, botao] : pares)
                if (watched == edit) {
                    // The key is consumed even when the button is disabled, so F3 in such an edit
                    // does nothing at all instead of reaching another handler.
                    if (botao->isEnabled())
                        botao->click();
                    return true;
                }
        if (watched == DBGrid1 && tecla->key() == Qt::Key_Insert) {
            if (B_Adiciona->isEnabled())
                B_Adiciona->click();
            return true;
        }
        // Removal asks for Ctrl along with Delete, whereas Insert in the title grid works with no
        // modifier. The bit test also accepts further modifiers, such as Ctrl+Shift+Delete.
        if (watched == DBGrid2 && tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
            if (B_Remove->isEnabled())
                B_Remove->click();
            return true;
        }
    }
    return TF_Single_Form::eventFilter(watched, event);
}

// Reads one column of the parameters of the session's current company, not of the company chosen
// in DBLookupComboBox1. The argument is a column name, so it should be a fixed name from the code
// and not typed text.
QVariant TF_Instrucao_Titulo::parametroEmpresa(const QString& coluna) {
    return BuscaValor(session_, QStringLiteral("praxo_fin.parametros"), coluna, QStringLiteral("codigo_empresa"), {},
                      EmpresaAtual(session_));
}

// Brings the screen to its starting state, once, from showEvent. Normal mode opens the title list;
// return mode leaves the instruction label alone and loads the return instruction codes instead.
void TF_Instrucao_Titulo::FormShow() {
    Panel_Conta->setVisible(false);
    LimpaClausulaIn(session_, 0);
    LimpaClausulaIn(session_, 5);
    Lb_Especie->setText(kNenhum);
    if (!devolucao) {
        Lb_Instrucao->setText(kNenhum);
        abreTitulos(sql_anterior_titulo);
    } else {
        Dataset codigos;
        session_.Select(codigos,
                        QStringLiteral("SELECT codigo_instrucao_parcial, codigo_instrucao_integral, instrucao_parcial_deposito,\n"
                                       "       instrucao_integral_deposito, classificacao_sem_envio, classificacao_com_envio,\n"
                                       "       devolucao_outra_venda_c_envio, devolucao_outra_venda_s_envio\n"
                                       "  FROM praxo_fin.parametros WHERE codigo_empresa = :empresa"),
                        {{QStringLiteral("empresa"), EmpresaAtual(session_)}});
        // The codes are keyed by column name in lower case, whatever case the driver reports, so
        // look them up as, for example, "codigo_instrucao_parcial". The map is cleared first, and
        // a company without a parameter row leaves it empty.
        instrucoesDevolucao_.clear();
        if (!codigos.IsEmpty())
            for (int i = 0; i < codigos.FieldCount(); ++i)
                instrucoesDevolucao_[codigos.Fields(i).FieldName().toLower()] = codigos.Fields(i).Value();
    }
    // The title query's columns, each under its name in words (the search uses the column).
    ComboBox1->clear();
    // In normal mode this has to come after abreTitulos, as the columns are taken from the opened
    // query. Each item shows words and carries the real name as its data: "NUMERO TITULO BANCO"
    // stands for NUMERO_TITULO_BANCO.
    for (int i = 0; i < Q_Titulo.FieldCount(); ++i) {
        const QString coluna = Q_Titulo.Fields(i).FieldName();
        ComboBox1->addItem(QString(coluna).replace(QLatin1Char('_'), QLatin1Char(' ')), coluna);
    }
    // The fifth column is the default search column. With five or more columns index 4 is chosen;
    // with four or fewer it falls back to the first.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 4 ? 4 : 0);
    ComboBox2->setCurrentIndex(0);
    // With no pending rows there is nothing to remove or confirm, so both buttons are disabled
    // together with the emptying.
    Q_Instrucao.EmptyDataSet();
    B_Remove->setEnabled(false);
    B_Confirmar->setEnabled(false);
    // Kept for b_instrucaoClick, which uses it as the highest instruction code offered. Null means
    // no upper limit.
    limiteInstrucao_ = parametroEmpresa(QStringLiteral("codigo_instrucao_cobranca"));
}

// Reads the instruction from the database at each call, so its description and the user's
// permission are current. Text that is not a number becomes -1 and ends, like an unknown code, in
// nullopt. A row the user may not use is still returned, with permitida false, so that the caller
// can name it in the message.
std::optional<TF_Instrucao_Titulo::Instrucao> TF_Instrucao_Titulo::leInstrucao(const QString& codigo) {
    Dataset linha;
    session_.Select(linha,
                    QStringLiteral("SELECT ic.descricao, ic.campo_modificacao, coalesce(ic.complemento, 0) AS complemento,\n"
                                   "       ic.tipo_complemento, ic.gera_remessa,\n"
                                   "       pkg_instrucao_cobranca.permissao_usuario(ic.codigo_instrucao_cobranca) AS permissao\n"
                                   "  FROM praxo_fin.instrucao_cobranca ic\n"
                                   " WHERE ic.codigo_instrucao_cobranca = CAST(:codigo AS bigint)"),
                    {{QStringLiteral("codigo"), numeroDigitado(codigo)}});
    if (linha.IsEmpty())
        return std::nullopt;
    Instrucao i;
    i.descricao = linha.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // Trimmed because a fixed-width column comes back padded with blanks, which would break
    // comparisons with the short codes.
    i.tipoComplemento = linha.FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed();
    i.complemento = linha.FieldByName(QStringLiteral("COMPLEMENTO")).AsInteger() == 1;
    i.permitida = linha.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 1;
    // The value "I" in CAMPO_MODIFICACAO marks an instruction that changes the collection kind.
    // This flag decides whether Edit_Especie is open and, through it, whether an account can be
    // asked for. A null reads as empty text and gives false.
    i.alteraEspecie = linha.FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString().trimmed() == QLatin1String("I");
    return i;
}

// An unknown instruction and one without a complement type both give an empty string, so the
// result cannot be used to test whether the code exists.
QString TF_Instrucao_Titulo::TipoComplemento() {
    const std::optional<Instrucao> i = leInstrucao(Edit_Instrucao->text().trimmed());
    return i ? i->tipoComplemento : QString();
}

// Returns true or throws Abort; it never returns false. Callers therefore need no test of the
// result, but they must run inside a guard. It checks the text now in Edit_Instrucao, and focar
// sends the focus back there just when the code is unknown, not when permission is missing.
bool TF_Instrucao_Titulo::instrucaoValida(bool focar) {
    const std::optional<Instrucao> i = leInstrucao(Edit_Instrucao->text().trimmed());
    if (!i) {
        ShowError(QStringLiteral("Instrução cobrança inválida !"));
        if (focar)
            Edit_Instrucao->setFocus();
        throw Abort();
    }
    if (!i->permitida) {
        ShowInformation(MensagemSemPermissaoInstrucao(UsuarioBanco(session_), i->descricao));
        throw Abort();
    }
    return true;
}

// Clears the edits, their labels and the selected account together, so the key of an account no
// longer on screen cannot stay behind. It does not hide Panel_Conta; the caller does that.
void TF_Instrucao_Titulo::limpaConta() {
    EdtEmpresaLocal->clear();
    lblDescricaoEmpresaLocal->clear();
    EdtContaCorrente->clear();
    lblDescricaoContaCorrente->clear();
    lblDescricaoBanco->clear();
    lblDescricaoAgencia->clear();
    contaCorrenteSelecionada.limpaDados();
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit() {
    // Reset before any check, so an empty or refused code leaves no description of the previous
    // instruction.
    Lb_Instrucao->setText(kNenhum);
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty())
        return;
    instrucaoValida(true);
    // The optional is dereferenced without a test because instrucaoValida has just thrown if the
    // code has no row. Keep the two calls in this order.
    const Instrucao i = *leInstrucao(codigo);
    Lb_Instrucao->setText(i.descricao);
    // The edit has to be enabled before setFocus below, since a disabled widget does not take the
    // focus.
    Edit_Especie->setEnabled(i.alteraEspecie);
    b_especie->setEnabled(i.alteraEspecie);
    if (i.alteraEspecie) {
        Edit_Especie->setFocus();
        return;
    }
    // From here on the instruction leaves the kind unchanged, so a kind, local company or account
    // left from an earlier instruction is dropped and cannot go along with this one.
    limpaConta();
    Panel_Conta->setVisible(false);
    Edit_Especie->clear();
    Lb_Especie->clear();
    // The focus moves on to the search column only while the screen is visible, as this method may
    // also run before it is shown.
    if (ComboBox1->isEnabled() && isVisible())
        ComboBox1->setFocus();
}

void TF_Instrucao_Titulo::b_instrucaoClick() {
    TF_PesquisaGlobal2 p(session_, this);
    p.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    QString sql = QStringLiteral("SELECT upper(descricao) AS \"Descrição\", codigo_instrucao_cobranca AS \"Código\"\n"
                                 "  FROM praxo_fin.instrucao_cobranca\n"
                                 " WHERE pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1");
    // The condition and its parameter are added together, so the query never holds a :limite
    // without a value. The limit is inclusive: with 50, code 50 is still offered and 51 is not.
    if (!limiteInstrucao_.isNull()) {
        sql += QStringLiteral("\n   AND codigo_instrucao_cobranca <= CAST(:limite AS integer)");
        p.DialogQuery().ParamByName(QStringLiteral("limite"), limiteInstrucao_.toLongLong());
    }
    // The first number is the result column counted from 1, here 2 for "Código". b_especieClick
    // selects the code first and so passes 1.
    const QVariant escolhido = p.Open(sql, 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit_Instrucao->setText(escolhido.toString());
    // Changing the text from code does not run the exit rule, so it is called here to validate the
    // choice and set up the kind and account controls.
    Edit_InstrucaoExit();
}

void TF_Instrucao_Titulo::Edit_EspecieExit() {
    const QString texto = Edit_Especie->text().trimmed();
    // The kind is mandatory once this edit is open. Throwing, rather than returning, also stops
    // whatever called this method.
    if (texto.isEmpty()) {
        ShowWarning(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"));
        throw Abort();
    }
    Dataset especie;
    session_.Select(especie,
                    QStringLiteral("SELECT descricao, tipo FROM praxo_fin.especie_cobranca "
                                   "WHERE id_especie_cobranca = CAST(:id AS bigint)"),
                    {{QStringLiteral("id"), numeroDigitado(texto)}});
    // Hidden first and shown again just for a kind of type "CO", so changing to another kind, or
    // to an unknown one, takes the account panel away.
    Panel_Conta->setVisible(false);
    if (!especie.IsEmpty()) {
        Lb_Especie->setText(especie.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        if (especie.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() == QLatin1String("CO"))
            Panel_Conta->setVisible(true);
    }
    Lb_Especie->setText(BuscaValor(session_, QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("descricao"),
                                   QStringLiteral("id_especie_cobranca"), {}, numeroDigitado(texto))
                            .toString());
    // Comes last because the return presets depend on the kind having been read and the panel
    // already shown or hidden.
    if (devolucao)
        presetDevolucao();
}

void TF_Instrucao_Titulo::b_especieClick() {
    TF_PesquisaGlobal2 p(session_, this);
    p.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    const QVariant escolhido =
        p.Open(QStringLiteral("SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM praxo_fin.especie_cobranca"),
               1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit_Especie->setText(escolhido.toString());
    Edit_EspecieExit();
}

// With pesquisa true the dialog comes first and its choice is then checked like typed text. If the
// dialog is closed without a choice, the text already in the edit is checked instead. With false,
// or with the button disabled, only the check runs.
void TF_Instrucao_Titulo::ValidaEmpresaLocal(bool pesquisa) {
    if (pesquisa && b_empresa_local->isEnabled()) {
        TF_PesquisaGlobal2 p(session_, this);
        p.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
        const QVariant escolhido = p.Open(QStringLiteral("SELECT codigo_empresa AS \"Código\", razao_social AS \"Razão Social\" "
                                                         "FROM praxo_fis.empresa ORDER BY codigo_empresa"),
                                          1, 2, 1, pgWordSearch);
        if (!escolhido.isNull())
            EdtEmpresaLocal->setText(escolhido.toString());
    }
    const QString texto = EdtEmpresaLocal->text().trimmed();
    if (texto.isEmpty())
        return;
    const QVariant nome = session_.SelectValue(
        QStringLiteral("SELECT razao_social FROM praxo_fis.empresa WHERE codigo_empresa = CAST(:codigo AS bigint)"),
        {{QStringLiteral("codigo"), numeroDigitado(texto)}});
    // An unknown company, or text that is not a number and was turned into -1, gets a warning and
    // the focus back, but no Abort: the method returns normally and the title search is not run.
    if (nome.isNull()) {
        AvisoAtencao(MessageKind::Warning, QStringLiteral("Empresa Local não cadastrada!"));
        lblDescricaoEmpresaLocal->clear();
        EdtEmpresaLocal->setFocus();
        return;
    }
    lblDescricaoEmpresaLocal->setText(nome.toString());
    // Each accepted company runs the title search again, so leaving this edit with a valid code
    // costs a query even if the code has not changed.
    B_PesquisaClick();
}

// Finds the one account to use and stores it in contaCorrenteSelecionada. The checks follow their
// dependence: the kind gives the bank, bank and local company give the candidate accounts, and a
// typed number or a search picks among them. Most refusals show a message and return false; a
// number that cannot be read throws Error.
bool TF_Instrucao_Titulo::ValidaContaInstrucao(bool pesquisa) {
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        AvisoAtencao(MessageKind::Warning, QStringLiteral("Informe a Epécie de Cobrança!"));
        Edit_Especie->setFocus();
        return false;
    }
    Dataset banco;
    session_.Select(banco,
                    QStringLiteral("SELECT codigo_banco FROM praxo_fin.especie_cobranca WHERE id_especie_cobranca = CAST(:id AS bigint)"),
                    {{QStringLiteral("id"), numeroDigitado(especie)}});
    if (banco.IsEmpty()) {
        AvisoAtencao(MessageKind::Warning, QStringLiteral("Espécie de Cobrança não cadastrada!"));
        return false;
    }
    // A kind that exists but has no bank is told apart from an unknown kind, because without a
    // bank the candidate accounts cannot be limited.
    if (banco.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull()) {
        AvisoAtencao(MessageKind::Warning, QStringLiteral("Banco não informado na Epécie de Cobrança!"));
        return false;
    }
    const QString empresaLocal = EdtEmpresaLocal->text().trimmed();
    if (empresaLocal.isEmpty()) {
        AvisoAtencao(MessageKind::Information, QStringLiteral("Informe a Empresa Local!"));
        return false;
    }
    // Used twice: as the search dialog's query and as the inner query of the filter below, which
    // refers to the quoted names "Número" and "Chave", so those aliases must stay. An account fits
    // if it belongs to the local company or to a company that has it as a branch: for local
    // company 12, a branch row linking company 3 to 12 also brings in the accounts of 3.
    const QString candidatas = QStringLiteral(
        "SELECT cc.numero_conta AS \"Número\", cc.nome AS \"Descrição\", b.codigo_banco AS \"Banco\", b.nome AS \"Nome Banco\",\n"
        "       a.codigo_agencia AS \"Agência\", a.nome AS \"Nome Agência\", cc.sequencial_conta_corrente AS \"Chave\"\n"
        "  FROM praxo_fin.conta_corrente cc\n"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
        "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco\n"
        " WHERE b.codigo_banco = CAST(:banco AS integer)\n"
        "   AND (cc.codigo_empresa = CAST(:empresa AS integer)\n"
        "        OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f\n"
        "                                  WHERE f.codigo_empresa_filial = CAST(:empresa AS integer)))\n"
        " ORDER BY b.codigo_banco, cc.numero_conta");
    const Params parametros{{QStringLiteral("banco"), banco.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger()},
                            {QStringLiteral("empresa"), numeroDigitado(empresaLocal)}};
    // Offers every candidate account and returns the key from the seventh column, "Chave", or 0
    // when the dialog is closed without a choice.
    auto escolhe = [&]() -> qint64 {
        TF_PesquisaGlobal2 p(session_, this);
        p.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
        p.DialogQuery().Parameters() = parametros;
        const QVariant escolhido = p.Open(candidatas, 7, 1, 1, pgWordSearch);
        return escolhido.isNull() ? 0 : escolhido.toLongLong();
    };
    qint64 preferida = 0;
    // The dialog opens only if it was asked for and its button is enabled. Otherwise the typed
    // number is used, and an empty edit is refused in the next branch.
    const bool comPesquisa = pesquisa && b_conta_corrente->isEnabled();
    if (comPesquisa)
        preferida = escolhe();
    else if (EdtContaCorrente->text().trimmed().isEmpty()) {
        AvisoAtencao(MessageKind::Warning, QStringLiteral("Conta Corrente não Informada!\rPreenchimento obrigatório para "
                                                          "Instruções de alteração de Espécie de Cobrança."));
        EdtContaCorrente->setFocus();
        return false;
    }
    // Stays 0 after a search, so old text in the edit cannot narrow the account just chosen.
    qint64 numero = 0;
    if (!comPesquisa) {
        bool ok = false;
        // Not read through numeroDigitado, because bad text should be reported as such here and
        // not turned into -1 and then into "account not found".
        numero = EdtContaCorrente->text().trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("\"%1\" não é um número de conta válido.").arg(EdtContaCorrente->text().trimmed()));
    }
    Dataset contas;
    Params filtro = parametros;
    filtro.Set(QStringLiteral("numero"), numero);
    filtro.Set(QStringLiteral("chave"), preferida);
    // In each condition 0 means "do not filter". Typing 4510 gives numero 4510 and chave 0, so
    // accounts are matched by number; choosing key 88 in the dialog gives numero 0 and chave 88,
    // so they are matched by key.
    session_.Select(contas,
                    QStringLiteral("SELECT * FROM (\n") + candidatas +
                        QStringLiteral("\n) c WHERE (CAST(:numero AS bigint) = 0 OR c.\"Número\" = CAST(:numero AS bigint))\n"
                                       "  AND (CAST(:chave AS bigint) = 0 OR c.\"Chave\" = CAST(:chave AS bigint))"),
                    filtro);
    qint64 chave = 0;
    if (contas.IsEmpty()) {
        lblDescricaoBanco->clear();
        lblDescricaoAgencia->clear();
        lblDescricaoContaCorrente->clear();
        AvisoAtencao(MessageKind::Warning,
                     QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"));
        EdtContaCorrente->setFocus();
        return false;
    }
    // One match is taken without asking. A number can occur at more than one agency of the bank,
    // so with two or more matches the user picks the account in the dialog.
    if (contas.RecordCount() == 1)
        chave = contas.FieldByName(QStringLiteral("Chave")).AsString().toLongLong();
    else
        chave = escolhe();
    // Keys are held as double, which is exact for whole numbers up to 2^53. If the dialog was
    // closed, the key is 0.
    contaCorrenteSelecionada.carregaDados(double(chave));
    // One test covers both a cancelled choice and a key that could not be read, since carregaDados
    // clears the fields when it finds no account and the key is then 0.
    if (contaCorrenteSelecionada.getSequencialContaCorrente() <= 0)
        return false;
    lblDescricaoContaCorrente->setText(contaCorrenteSelecionada.descricaoConta);
    // Converted to an integer before printing, because QString::number on a double keeps six
    // significant digits: an account number 1234567 would read "1.23457e+06".
    lblDescricaoBanco->setText(QString::number(qint64(contaCorrenteSelecionada.codigoBanco)) + QStringLiteral(" - ") +
                               contaCorrenteSelecionada.nomeBanco);
    lblDescricaoAgencia->setText(contaCorrenteSelecionada.codigoAgencia + QStringLiteral(" - ") + contaCorrenteSelecionada.nomeAgencia);
    // Written back from the account that was loaded, so after a search the edit shows the chosen
    // number and the next exit rule validates that one.
    EdtContaCorrente->setText(QString::number(qint64(contaCorrenteSelecionada.numeroConta)));
    return true;
}

} // namespace praxo
