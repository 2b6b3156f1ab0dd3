/*
 * Settles open receivable titles from one screen. A criterion opens the pending list, the
 * settlement kind decides whether one or several rows can be marked, and b_baixarClick calculates
 * a line for each title, stores the lines and opens the dialog of that kind. The dialogs share
 * contexto_, which is therefore filled before they are created. The last condition and its
 * parameters are remembered, so that Reativa_Sql can run the same list again after a settlement or
 * a new base date.
 */
#include "TF_Recebimento_Titulo.h"

#include "ControlesDialogo.h"
#include "LiquidacaoDados.h"
#include "TF_Recebimento_Titulo_Banco.h"
#include "TF_Recebimento_Titulo_Banco_Detalhe.h"
#include "TF_Recebimento_Titulo_Cheque.h"
#include "TF_Recebimento_Titulo_Conversao.h"
#include "TF_Recebimento_Titulo_Liquidados.h"
#include "TituloPorCodigoBarras.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TitleQuery.h"

#include "database/SessionRoutines.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/ExitRule.h"
#include "forms/base/TF_PesquisaGlobal.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"
#include "payments/codbar/BoletoCode.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo::liquidacao {

namespace {

// abrePendentes appends further AND conditions and the ordering, so this text has to end inside
// its WHERE. With :empresa = 0 the company filter drops out, but the permission test still applies
// to each row. The left join keeps a title whose species is missing.
const char* kPendentes = R"SQL(
SELECT v.codigo_empresa AS "Empresa", v.sequencial_titulo_receber AS "Chave", e.codigo_especie AS "Espécie",
       v.numero_titulo AS "Título", praxo_fin.descricao_titulo_receber(v.sequencial_titulo_receber) AS "Favorecido",
       v.data_vencimento AS "Vencimento", v.valor AS "Valor", v.valor_aberto AS "Valor Aberto",
       pkg_titulo_receber.valor_atualizado(v.sequencial_titulo_receber, :data_base) AS "Valor Atualizado",
       v.codigo_empresa_local, v.codigo_cliente
  FROM praxo_fin.v_titulo_receber_aberto v
  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = v.sequencial_especie_titulo
 WHERE (:empresa = 0 OR v.codigo_empresa = :empresa)
   AND v.codigo_empresa_local = :local
   AND praxo.permissao_empresa(v.codigo_empresa) = 1
)SQL";

const QString kMensagemTipoInvalido = QStringLiteral("Tipo de baixa inválida !");

} // namespace

// The widgets come first, then the menus and the second tab, and the signals of the screen last.
// None of its queries is opened here: FormShow reads the companies and sets the dates.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(Session& session, QWidget* parent)
    : TF_Single_Form(parent), Q_Titulo_Aberto(session, QStringLiteral("Q_Titulo_Aberto")),
      Q_Local(session, QStringLiteral("Q_Local")), Q_Empresa(session, QStringLiteral("Q_Empresa")), session_(session),
      contexto_{session} {
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setWindowTitle(QStringLiteral("Liquidação de Títulos"));
    // Gives whoever holds the context a way to refresh the pending list without knowing this
    // screen.
    contexto_.reativaSql = [this] { Reativa_Sql(); };

    auto* corpo = new QVBoxLayout(Body);
    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Títulos Pendentes"));

    auto* grade = new QGridLayout(TabSheet1);
    ComboBox_Local = new QComboBox(TabSheet1);
    ComboBox_Local->setObjectName(QStringLiteral("ComboBox_Local"));
    ComboBox_Empresa = new QComboBox(TabSheet1);
    ComboBox_Empresa->setObjectName(QStringLiteral("ComboBox_Empresa"));
    // Their companies are read when the screen shows: the boxes widen to the texts then.
    for (QComboBox* empresa : {ComboBox_Local, ComboBox_Empresa})
        empresa->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    DataBase = new QDateEdit(TabSheet1);
    DataBase->setObjectName(QStringLiteral("DataBase"));
    DataBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DataBase->setCalendarPopup(true);

    // The criteria panel: the criterion and the fields it shows, with the run button.
    Panel_Criterio = new QWidget(TabSheet1);
    Panel_Criterio->setObjectName(QStringLiteral("Panel_Criterio"));
    auto* criterio = new QGridLayout(Panel_Criterio);
    criterio->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel_Criterio);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The index of this box is compared with Chave, NumeroTitulo, Cliente, Periodo, CodigoBarras
    // and Representante, so the items must keep the positions of those constants.
    ComboBox1->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Cliente"),
                         QStringLiteral("Período"), QStringLiteral("Código Barras"), QStringLiteral("Representante")});
    Edit1 = new QLineEdit(Panel_Criterio);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Eighteen digits at most: even 999999999999999999 is below the 64-bit limit of
    // 9223372036854775807, so the conversion of a typed key cannot overflow.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), Edit1));
    Edit4 = new QLineEdit(Panel_Criterio);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit2 = new QLineEdit(Panel_Criterio);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    b_cliente = Botao(Panel_Criterio, "b_cliente", "...");
    b_cliente->setToolTip(QStringLiteral("Pesquisa (F3)"));
    L_Nome = new QLabel(Panel_Criterio);
    L_Nome->setObjectName(QStringLiteral("L_Nome"));
    Edit_Mes = new QSpinBox(Panel_Criterio);
    Edit_Mes->setObjectName(QStringLiteral("Edit_Mes"));
    // Month 0 means every month; the condition built in b_executaClick tests for it.
    Edit_Mes->setRange(0, 12);
    L_Mes = new QLabel(QStringLiteral("Mês &Vencimento"), Panel_Criterio);
    L_Mes->setObjectName(QStringLiteral("L_Mes"));
    L_Mes->setBuddy(Edit_Mes);
    DateEdit_Inicial = new QDateEdit(Panel_Criterio);
    DateEdit_Inicial->setObjectName(QStringLiteral("DateEdit_Inicial"));
    DateEdit_Final = new QDateEdit(Panel_Criterio);
    DateEdit_Final->setObjectName(QStringLiteral("DateEdit_Final"));
    for (QDateEdit* d : {DateEdit_Inicial, DateEdit_Final}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    b_executa = Botao(Panel_Criterio, "b_executa", "Executa");
    b_executa->setToolTip(QStringLiteral("Executa Consulta (F9)"));
    criterio->addWidget(ComboBox1, 0, 0), criterio->addWidget(Edit1, 0, 1), criterio->addWidget(Edit4, 0, 2);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(Edit2), codigo->addWidget(b_cliente);
    criterio->addLayout(codigo, 0, 3), criterio->addWidget(L_Nome, 0, 4);
    criterio->addWidget(L_Mes, 0, 5), criterio->addWidget(Edit_Mes, 0, 6);
    criterio->addWidget(DateEdit_Inicial, 1, 1), criterio->addWidget(DateEdit_Final, 1, 2), criterio->addWidget(b_executa, 1, 3);

    Edit3 = new QLineEdit(TabSheet1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SB_TipoBaixa = Botao(TabSheet1, "SB_TipoBaixa", "...");
    SB_TipoBaixa->setToolTip(QStringLiteral("Pesquisa tipos de baixa (F3)"));
    L_TipoBaixa = new QLabel(TabSheet1);
    L_TipoBaixa->setObjectName(QStringLiteral("L_TipoBaixa"));
    b_baixar = Botao(TabSheet1, "b_baixar", "&Baixar");
    b_detalhes = Botao(TabSheet1, "b_detalhes", "&Detalhes");
    DBGrid1 = new TDBGrid(Q_Titulo_Aberto, TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->SetReadOnly(true);
    // The looks are tied to the column names, which have to equal the aliases in kPendentes; an
    // alias renamed there must be renamed here too.
    for (const char* coluna : {"Empresa", "Chave", "Espécie", "Título", "Favorecido", "Vencimento"})
        SetColumnLook(Q_Titulo_Aberto, QString::fromUtf8(coluna), {QString::fromUtf8(coluna), {}, {}});
    for (const char* coluna : {"Valor", "Valor Aberto", "Valor Atualizado"})
        SetColumnLook(Q_Titulo_Aberto, QString::fromUtf8(coluna), {QString::fromUtf8(coluna), QStringLiteral("##,###,##0.00"), {}});
    // The list is closed and opened again for every search, so the hiding is repeated after each
    // opening.
    Q_Titulo_Aberto.AfterOpen = [this](Dataset& d) {
        // The keys the screen reads stay out of the grid.
        for (const char* coluna : {"codigo_empresa_local", "codigo_cliente"})
            if (const int i = d.FieldIndex(QLatin1String(coluna)); i >= 0)
                DBGrid1->setColumnHidden(i, true);
    };

    grade->addWidget(new QLabel(QStringLiteral("&Local"), TabSheet1), 0, 0), grade->addWidget(ComboBox_Local, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("&Empresa"), TabSheet1), 0, 2), grade->addWidget(ComboBox_Empresa, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Data Base"), TabSheet1), 0, 4), grade->addWidget(DataBase, 0, 5);
    grade->addWidget(Panel_Criterio, 1, 0, 1, 6);
    grade->addWidget(DBGrid1, 2, 0, 1, 6);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(Edit3), tipo->addWidget(SB_TipoBaixa);
    grade->addWidget(new QLabel(QStringLiteral("Tipo Baixa"), TabSheet1), 3, 0), grade->addLayout(tipo, 3, 1);
    grade->addWidget(L_TipoBaixa, 3, 2, 1, 2), grade->addWidget(b_baixar, 3, 4), grade->addWidget(b_detalhes, 3, 5);
    L_Baixa = new QLabel(TabSheet1);
    L_Baixa->setObjectName(QStringLiteral("L_Baixa"));
    L_Baixa->setWordWrap(true);
    grade->addWidget(L_Baixa, 4, 0, 1, 6);
    // The menus are attached to Edit1, Edit4 and Panel_Criterio, so these must exist by now.
    montaMenus();

    // Created before the tab handler is connected, since that handler calls it when tab 1 comes
    // up.
    Liquidados = new TF_Recebimento_Titulo_Liquidados(*this, session_);
    TabSheet2 = Liquidados;
    PageControl1->addTab(TabSheet2, QStringLiteral("Títulos Liquidados"));

    // Connected only after the items were added: filling the box changes its index from -1 to 0,
    // which would otherwise have run ComboBox1Change before the other widgets existed.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { ComboBox1Change(); }); });
    // Leaving the key or number field (Enter moves on through the form's rule) picks its title.
    for (QLineEdit* campo : {Edit1, Edit4})
        LigaSaida(campo, [this] { InsereTitulo(); });
    connect(b_executa, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_executaClick(); }); });
    // The visibility test keeps the field from starting a search when it loses the focus because
    // another criterion has just hidden it.
    LigaSaida(Edit_Mes, [this] {
        if (Edit_Mes->isVisible())
            b_executaClick();
    });
    LigaSaida(Edit3, [this] { Edit3Exit(); });
    LigaSaida(Edit2, [this] { Edit2Exit(); });
    connect(b_cliente, &QToolButton::clicked, this, [this] { RunGuarded([this] { PesquisaCodigo(); }); });
    // The widget context limits F3 to the moment Edit2 itself has the focus, so the same key can
    // open the search of settlement kinds in Edit3.
    auto* f3Codigo = new QShortcut(QKeySequence(Qt::Key_F3), Edit2, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3Codigo, &QShortcut::activated, this, [this] {
        if (b_cliente->isEnabled())
            RunGuarded([this] { PesquisaCodigo(); });
    });
    connect(SB_TipoBaixa, &QToolButton::clicked, this, [this] { RunGuarded([this] { PesquisaTipoBaixa(); }); });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), Edit3, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, [this] { RunGuarded([this] { PesquisaTipoBaixa(); }); });
    connect(b_baixar, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_baixarClick(); }); });
    connect(b_detalhes, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_detalhesClick(); }); });
    // A double click follows the button: where the details are switched off, it does nothing.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_detalhes->isEnabled())
            RunGuarded([this] { b_detalhesClick(); });
    });
    // The updated values depend on the base date, so a new date reads the list again. Leaving the
    // field with the date unchanged costs no query.
    LigaSaida(DataBase, [this] {
        if (contexto_.dataBase != DataBase->date()) {
            contexto_.dataBase = DataBase->date();
            Reativa_Sql();
        }
    });
    // The activated signal comes from the user's choice alone, so the index set in FormShow leaves
    // the company box on "<Todas>". A company missing from that box gives -1, which qMax turns
    // into 0, again "<Todas>".
    connect(ComboBox_Local, &QComboBox::activated, this, [this] {
        ComboBox_Empresa->setCurrentIndex(qMax(0, ComboBox_Empresa->findData(ComboBox_Local->currentData())));
    });
    // The details button acts on the pending list, so it goes off on the second tab and comes back
    // on the first only when the list has rows.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        RunGuarded([this, tab] {
            if (tab == 1)
                Liquidados->Mostra();
            b_detalhes->setEnabled(tab == 0 && Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
        });
    });
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    // No exit rule runs for the focus the closing window gives away.
    for (QWidget* w : findChildren<QWidget*>())
        w->disconnect(this);
    // The grids watch the queries: they go first.
    delete DBGrid1;
    // TabSheet2 points to this same object, so one delete covers both.
    delete Liquidados;
}

// Returns an empty menu owned by its widget, for the caller to fill. The menu is also the context
// of the connection, so the connection ends with it.
QMenu* TF_Recebimento_Titulo::menuDe(QWidget* dono, const QString& nome) {
    auto* menu = new QMenu(dono);
    menu->setObjectName(nome);
    dono->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dono, &QWidget::customContextMenuRequested, menu,
            [dono, menu](const QPoint& p) { menu->popup(dono->mapToGlobal(p)); });
    return menu;
}

void TF_Recebimento_Titulo::montaMenus() {
    // "Insere Títulos" (Insert) in the key and number fields picks the typed title.
    int n = 0;
    for (QLineEdit* campo : {Edit1, Edit4}) {
        QMenu* menu = menuDe(campo, campo == Edit1 ? QStringLiteral("PopupMenu_Chave") : QStringLiteral("PopupMenu_Numero"));
        QAction* insere = menu->addAction(QStringLiteral("Insere Títulos"));
        // The counter numbers the names by field: InsereTitulos1 for Edit1, InsereTitulos2 for
        // Edit4.
        insere->setObjectName(QStringLiteral("InsereTitulos%1").arg(++n));
        insere->setShortcut(QKeySequence(Qt::Key_Insert));
        insere->setShortcutContext(Qt::WidgetShortcut);
        // The shortcut works in the widgets the action was added to. Being in the menu alone, it
        // would not answer to Insert while the field has the focus.
        campo->addAction(insere);
        connect(insere, &QAction::triggered, this, [this, campo] { RunExitRule(campo, [this] { InsereTitulo(); }); });
    }
    // "Executa Consulta" (F9) anywhere in the criteria panel presses the run button.
    QMenu* menu = menuDe(Panel_Criterio, QStringLiteral("PopupMenu_Criterio"));
    ExecutaConsulta1 = menu->addAction(QStringLiteral("Executa Consulta"));
    ExecutaConsulta1->setObjectName(QStringLiteral("ExecutaConsulta1"));
    ExecutaConsulta1->setShortcut(QKeySequence(Qt::Key_F9));
    ExecutaConsulta1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Panel_Criterio->addAction(ExecutaConsulta1);
    // click() also works on a hidden button, so without this test F9 would run a search under the
    // criteria that have no run button.
    connect(ExecutaConsulta1, &QAction::triggered, this, [this] {
        if (b_executa->isVisible())
            b_executa->click();
    });
}

// Show events come again whenever a hidden window returns. The flag limits the loading to the
// first one, so the user's choices survive.
void TF_Recebimento_Titulo::showEvent(QShowEvent* event) {
    TF_Single_Form::showEvent(event);
    if (!mostrado_) {
        mostrado_ = true;
        RunGuarded([this] { FormShow(); });
    }
}

// Puts the screen in its starting state. It sets the flag itself, so a direct call before the
// window appears is not repeated by showEvent.
void TF_Recebimento_Titulo::FormShow() {
    mostrado_ = true;
    PageControl1->setCurrentIndex(0);
    // The companies the user may see, "(01) NAME"; the company box also offers "<Todas>".
    const QString empresas = QStringLiteral(
        "SELECT codigo_empresa, '(' || to_char(codigo_empresa, 'FM09') || ') ' || razao_social AS texto "
        "FROM praxo_fis.empresa WHERE praxo.permissao_empresa(codigo_empresa) = 1 ORDER BY 2");
    Q_Local.SQL = empresas;
    Q_Local.Open();
    Q_Empresa.SQL = empresas;
    Q_Empresa.Open();
    ComboBox_Local->clear();
    ComboBox_Empresa->clear();
    ComboBox_Empresa->addItem(QStringLiteral("(0) <Todas> "), 0);
    // The first query fills both boxes with the same codes as item data; code 0 exists only in the
    // company box and stands for all of them.
    for (Q_Local.First(); !Q_Local.Eof(); Q_Local.Next()) {
        const int codigo = Q_Local.FieldByName(QStringLiteral("codigo_empresa")).AsInteger();
        const QString texto = Q_Local.FieldByName(QStringLiteral("texto")).AsString();
        ComboBox_Local->addItem(texto, codigo);
        ComboBox_Empresa->addItem(texto, codigo);
    }
    // When the session's company is not among those listed, findData gives -1 and the first
    // company is taken.
    ComboBox_Local->setCurrentIndex(qMax(0, ComboBox_Local->findData(EmpresaAtual(session_))));
    ComboBox_Empresa->setCurrentIndex(0);
    DataBase->setDate(QDate::currentDate());
    // The context gets the same date at once; otherwise merely leaving the untouched date field
    // would look like a change.
    contexto_.dataBase = DataBase->date();
    DateEdit_Inicial->setDate(QDate::currentDate());
    DateEdit_Final->setDate(QDate::currentDate());
    ComboBox1->setCurrentIndex(Chave);
    // Called directly because setCurrentIndex sends no signal when the box already stands on this
    // criterion, and the fields must be shown or hidden in that case too.
    ComboBox1Change();
    // Stays off until Edit3Exit accepts a settlement kind.
    b_baixar->setEnabled(false);
    permite_cancelar = LiquidacaoDados(session_).PermiteCancelar();
    Liquidados->b_imprime->setVisible(false);
    DataBase->setFocus();
}

// In a return the local company of the current title counts, whatever the box shows; in other
// cases, or while the list is closed or empty, the box decides.
int TF_Recebimento_Titulo::EmpresaLocal() const {
    if (devolucao && Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty())
        return Q_Titulo_Aberto.FieldByName(QStringLiteral("codigo_empresa_local")).AsInteger();
    return ComboBox_Local->currentData().toInt();
}

// The value 0 comes from "<Todas>" and lifts the company filter in the queries.
int TF_Recebimento_Titulo::EmpresaSelecionada() const { return ComboBox_Empresa->currentData().toInt(); }

// A new criterion starts over: the titles picked so far and the open list are dropped before the
// fields change, so keys gathered under one criterion do not mix with those of another.
void TF_Recebimento_Titulo::ComboBox1Change() {
    clausulaInTitulo_.clear();
    Q_Titulo_Aberto.Close();
    b_detalhes->setEnabled(false);
    const int c = ComboBox1->currentIndex();
    Edit1->setVisible(c == Chave);
    // One field serves both the title number and the barcode; InsereTitulo tells them apart by the
    // criterion.
    Edit4->setVisible(c == NumeroTitulo || c == CodigoBarras);
    const bool codigo = c == Cliente || c == Representante;
    Edit2->setVisible(codigo), b_cliente->setVisible(codigo), L_Nome->setVisible(codigo), Edit_Mes->setVisible(codigo);
    L_Mes->setVisible(codigo);
    DateEdit_Inicial->setVisible(c == Periodo), DateEdit_Final->setVisible(c == Periodo);
    // These criteria open a whole list at once. The key, number and barcode fields have no run
    // button, since they add one title each time they are left.
    b_executa->setVisible(codigo || c == Periodo);
}

// Every opening of the pending list goes through here. The condition is pasted into the statement,
// so it should hold just fixed text and parameter names, with the values travelling in extra.
void TF_Recebimento_Titulo::abrePendentes(const QString& condicao, const Params& extra) {
    condicaoAtual_ = condicao;
    extraAtual_ = extra;
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL = QString::fromUtf8(kPendentes) + condicao + QStringLiteral(" ORDER BY v.data_vencimento, v.numero_titulo");
    // The list is closed at this point and has no current row, so the local company is taken from
    // the box.
    Q_Titulo_Aberto.ParamByName(QStringLiteral("empresa"), EmpresaSelecionada())
        .ParamByName(QStringLiteral("local"), ComboBox_Local->currentData().toInt())
        .ParamByName(QStringLiteral("data_base"), contexto_.dataBase);
    for (const auto& [nome, valor] : extra.Items())
        Q_Titulo_Aberto.ParamByName(nome, valor);
    Q_Titulo_Aberto.Open();
    // The same positions now hold other titles, so marks from the previous list would point to the
    // wrong ones.
    DBGrid1->clearSelection();
    b_detalhes->setEnabled(PageControl1->currentIndex() == 0 && !Q_Titulo_Aberto.IsEmpty());
}

// Adds the typed title to those already picked and reopens the list with all of them. It returns
// true when a title was added and false when there was nothing to do; a refusal leaves by Abort.
bool TF_Recebimento_Titulo::InsereTitulo() {
    const int c = ComboBox1->currentIndex();
    if (c != Chave && c != NumeroTitulo && c != CodigoBarras)
        return false;
    QLineEdit* campo = c == Chave ? Edit1 : Edit4;
    const QString texto = campo->text().trimmed();
    bool numero = false;
    const qint64 chave = texto.toLongLong(&numero);
    // A key of 0 counts as an empty field. In the number and barcode field "0" is an ordinary text
    // and is searched for.
    if (texto.isEmpty() || (c == Chave && numero && chave == 0))
        return false;
    // A text refused once is not refused again as the focus leaves the field (a click on the
    // criterion, on Sair): only Enter or "Insere Títulos" in the field asks again.
    const QString chaveRecusa = QString::number(c) + QLatin1Char('|') + texto;
    // The criterion is part of the remembered text: "0|55", refused as a key, does not silence
    // "1|55", the same digits typed as a title number.
    if (!campo->hasFocus() && recusado_ == chaveRecusa)
        return false;
    // Does not return to its caller, so the code after each call can rely on the check having
    // passed. The text is remembered before the message appears, so that an exit caused by the
    // message finds it already refused.
    auto recusa = [this, campo, chaveRecusa](const QString& mensagem) {
        recusado_ = chaveRecusa;
        ShowError(mensagem);
        if (isVisible())
            campo->setFocus();
        throw Abort();
    };
    // The key is read as text because it is joined to the comma-separated list of picked titles.
    QString sql = QStringLiteral("SELECT sequencial_titulo_receber::text FROM praxo_fin.titulo_receber "
                                 "WHERE (:empresa = 0 OR codigo_empresa = :empresa) AND codigo_empresa_local = :local ");
    QString mensagem;
    Params p{{QStringLiteral("empresa"), EmpresaSelecionada()}, {QStringLiteral("local"), EmpresaLocal()}};
    QString porCodigo;  // the title a scanned code names
    if (c == Chave) {
        if (!numero)
            recusa(QStringLiteral("Chave inválida: \"%1\"").arg(texto));
        sql += QStringLiteral("AND sequencial_titulo_receber = :chave AND data_baixa IS NULL");
        p.Set(QStringLiteral("chave"), QVariant::fromValue<qlonglong>(chave));
        mensagem = QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !");
    } else if (c == NumeroTitulo) {
        p.Set(QStringLiteral("texto"), texto);
        sql += QStringLiteral("AND numero_titulo = :texto AND data_baixa IS NULL");
        mensagem = QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!");
    } else {
        // The bank's number finds a title settled or not; so does the barcode a scanner reads
        // (44 digits) or its typeable line (47, as printed).
        p.Set(QStringLiteral("texto"), texto);
        sql += QStringLiteral("AND numero_titulo_banco = :texto");
        // The bank's number is tried first, and only when no title has it is the text read as a
        // barcode or typeable line. The condition passed on uses the same company filters, so a
        // scanned code cannot pick a title outside them.
        if (!session_.SelectValue(sql + QStringLiteral(" LIMIT 1"), p).isValid()) {
            const liquidacao::TituloPorCodigo codigo = liquidacao::AchaTituloPorCodigo(
                session_, texto, QStringLiteral("(:empresa = 0 OR codigo_empresa = :empresa) AND codigo_empresa_local = :local"),
                EmpresaSelecionada(), EmpresaLocal());
            if (!codigo.erro.isEmpty())
                recusa(codigo.erro);
            porCodigo = codigo.chave;
        }
        mensagem = QStringLiteral("Título receber inexistente nesta empresa!");
    }
    // Several titles can carry the same number. Ordering by key before the limit takes the lowest
    // one, and the same one each time.
    if (!sql.contains(QLatin1String(" LIMIT 1")))
        sql += QStringLiteral(" ORDER BY sequencial_titulo_receber LIMIT 1");
    // A key found through the code replaces the query. When neither way gave a title, the
    // statement runs once more, finds nothing, and the message prepared above is shown.
    const QVariant achado = porCodigo.isEmpty() ? session_.SelectValue(sql, p) : QVariant(porCodigo);
    if (!achado.isValid())
        recusa(mensagem);
    recusado_.clear();
    // Picking 15 and then 22 leaves "15,22". The list grows until the criterion changes.
    clausulaInTitulo_ += (clausulaInTitulo_.isEmpty() ? QString() : QStringLiteral(",")) + achado.toString();
    // A single parameter carries all the keys: "15,22" becomes the array {15,22}. A key picked
    // twice still gives one row, as ANY only tests for membership.
    abrePendentes(QStringLiteral(" AND v.sequencial_titulo_receber = ANY (string_to_array(:escolhidos, ',')::bigint[])"),
                  Params{{QStringLiteral("escolhidos"), clausulaInTitulo_}});
    campo->clear();
    if (isVisible()) {
        // Back to the field for the next title, also when Enter was moving the focus on.
        campo->setFocus();
        // The timer runs once the pending events are done, after the focus has moved, and is
        // dropped if the field is destroyed first.
        QTimer::singleShot(0, campo, [campo] {
            if (campo->isVisible())
                campo->setFocus();
        });
    }
    return true;
}

void TF_Recebimento_Titulo::b_executaClick() {
    const int c = ComboBox1->currentIndex();
    if (c == Cliente || c == Representante) {
        bool ok = false;
        const qint64 codigo = Edit2->text().trimmed().toLongLong(&ok);
        // An empty, non-numeric or zero code returns without a message, since merely leaving the
        // month field also leads here.
        if (!ok || codigo == 0)
            return;
        // The column name is one of two fixed texts, so pasting it into the statement brings no
        // typed text with it; the code itself goes as a parameter.
        const QString coluna = c == Cliente ? QStringLiteral("v.codigo_cliente") : QStringLiteral("v.codigo_representante");
        // The year is not looked at: month 3 lists the titles due in March of every year, and 0
        // lists all months.
        abrePendentes(QStringLiteral(" AND %1 = :codigo AND (:mes = 0 OR extract(month FROM v.data_vencimento) = :mes)").arg(coluna),
                      Params{{QStringLiteral("codigo"), QVariant::fromValue<qlonglong>(codigo)},
                             {QStringLiteral("mes"), Edit_Mes->value()}});
    } else {
        // Equal dates pass, and BETWEEN includes both ends, so 10/03 to 10/03 lists the titles due
        // on that day.
        if (DateEdit_Final->date() < DateEdit_Inicial->date()) {
            ShowError(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
            DateEdit_Inicial->setFocus();
            return;
        }
        abrePendentes(QStringLiteral(" AND v.data_vencimento BETWEEN :inicial AND :final"),
                      Params{{QStringLiteral("inicial"), DateEdit_Inicial->date()},
                             {QStringLiteral("final"), DateEdit_Final->date()}});
    }
    PageControl1->setCurrentIndex(0);
}

void TF_Recebimento_Titulo::Reativa_Sql() {
    // Before the first search there is no condition, and opening the list without one would bring
    // every open title of the company.
    if (!Q_Titulo_Aberto.Active() && condicaoAtual_.isEmpty())
        return;
    abrePendentes(condicaoAtual_, extraAtual_);
}

void TF_Recebimento_Titulo::Edit2Exit() {
    bool ok = false;
    const qint64 codigo = Edit2->text().trimmed().toLongLong(&ok);
    if (!ok) {
        L_Nome->clear();
        return;
    }
    const bool representante = ComboBox1->currentIndex() == Representante;
    // A code nobody has gives an invalid value, whose text is empty, so the name of the previous
    // code does not stay beside the new one.
    L_Nome->setText(session_
                        .SelectValue(representante ? QStringLiteral("SELECT razao_social FROM praxo_fin.representante "
                                                                    "WHERE codigo_representante = :c")
                                                   : QStringLiteral("SELECT razao_social FROM praxo_fin.cliente "
                                                                    "WHERE codigo_cliente = :c"),
                                     {{QStringLiteral("c"), codigo}})
                        .toString());
}

void TF_Recebimento_Titulo::PesquisaCodigo() {
    Edit2->setFocus();
    const bool representante = ComboBox1->currentIndex() == Representante;
    TF_PesquisaGlobal2 pesquisa(session_, this);
    pesquisa.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    // Both statements return three columns in the same order, the representatives with a null
    // trade name, so the column numbers passed to the search hold for either.
    const QVariant escolhido = pesquisa.Open(
        representante ? QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_representante AS \"Código\", "
                                       "CAST(NULL AS varchar) AS \"Fantasia\" FROM praxo_fin.representante")
                      : QStringLiteral("SELECT razao_social AS \"Razão Social\", codigo_cliente AS \"Código\", "
                                       "nome_fantasia AS \"Fantasia\" FROM praxo_fin.cliente"),
        2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    Edit2->setText(escolhido.toString());
    // Setting the text does not count as leaving the field, so the name is looked up directly.
    Edit2Exit();
}

void TF_Recebimento_Titulo::PesquisaTipoBaixa() {
    // The letters listed here are the six that Edit3Exit accepts. A new kind has to be added in
    // both places, or the search would offer a code that the check then refuses.
    const QVariant escolhido = AbrePesquisa(session_, this, {QStringLiteral(
        "SELECT descricao AS \"Descrição\", codigo_tipo_baixa AS \"Código\",\n"
        "       CASE tipo WHEN 'C' THEN 'Cheque Pré-Datado' WHEN 'B' THEN 'Banco' WHEN 'N' THEN 'Cancelamento'\n"
        "                 WHEN 'F' THEN 'Desconto Folha' WHEN 'D' THEN 'A Vista' WHEN 'V' THEN 'Conversão' END AS \"Tipo\"\n"
        "  FROM praxo_fin.tipo_baixa\n"
        " WHERE upper(descricao) LIKE upper(:WordSearch) AND tipo IN ('C', 'B', 'N', 'D', 'F', 'V') AND receber = 1\n"
        "   AND pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1\n"
        " ORDER BY descricao"),
                                                             2, true, {}});
    if (escolhido.isNull())
        return;
    Edit3->setText(escolhido.toString());
    RunFieldCheck(Edit3, [this] { return Edit3Exit(); });
}

// Turns the typed code into the kind letter in v_tipo_baixa, the selection mode of the grid and
// the state of the settle button. An empty or unknown code returns false without a message, while
// a letter outside the two lists is refused with one.
bool TF_Recebimento_Titulo::Edit3Exit() {
    // An empty or non-numeric text converts to 0 and so takes the path of no kind at all.
    const int codigo = Edit3->text().trimmed().toInt();
    // Cleared before the lookup, so a code that is not found leaves no letter of the previous kind
    // for b_baixarClick to act on.
    v_tipo_baixa.clear();
    L_TipoBaixa->clear();
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    const auto tipo = LiquidacaoDados(session_).Tipo(codigo);
    if (!tipo || tipo->tipo.isEmpty()) {
        b_baixar->setEnabled(false);
        return false;
    }
    L_TipoBaixa->setText(tipo->descricao);
    v_tipo_baixa = tipo->tipo;
    static const QStringList unicos{QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("F")};
    static const QStringList varios{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("V")};
    // Cancellation, cash and payroll settlements handle one title, while bank, cheque and
    // conversion can gather several in one run. unico in b_baixarClick repeats the first group, so
    // the two must agree.
    if (unicos.contains(v_tipo_baixa)) {
        DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    } else if (varios.contains(v_tipo_baixa)) {
        DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        ShowInformation(kMensagemTipoInvalido + QStringLiteral("\n") +
                        QStringLiteral("Só serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', "
                                       "'Desconto Folha', 'Conversão' e 'A Vista'."));
        b_baixar->setEnabled(false);
        throw Abort();
    }
    b_baixar->setEnabled(true);
    return true;
}

// Returns the keys of the marked rows or, with none marked, of the current row; a closed or empty
// list gives no keys.
std::vector<qint64> TF_Recebimento_Titulo::ChavesMarcadas() const {
    std::vector<qint64> chaves;
    // Reading a key means moving the query's current record. The position is put back at the end,
    // so the method stays const for its callers.
    auto& q = const_cast<Query&>(Q_Titulo_Aberto);
    if (!q.Active() || q.IsEmpty())
        return chaves;
    const int atual = q.RecNo();
    std::vector<int> linhas;
    if (DBGrid1->selectionModel())
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            linhas.push_back(i.row());
    // The selection model may give the rows in the order they were clicked; sorting returns the
    // titles in the order of the screen.
    std::sort(linhas.begin(), linhas.end());
    // Rows count from 0 and records from 1: current record 3 is stored as row 2, and the loop
    // below goes back to record 3.
    if (linhas.empty() && atual > 0)
        linhas.push_back(atual - 1);
    for (int linha : linhas) {
        q.SetRecNo(linha + 1);
        chaves.push_back(q.FieldByName(QStringLiteral("Chave")).AsString().toLongLong());
    }
    if (atual > 0)
        q.SetRecNo(atual);
    return chaves;
}

// Runs one settlement from start to end: check the kind, collect the titles, refuse those whose
// species forbids it, calculate and store the lines, open the dialog, then report the receipts
// that appeared. The early returns all come before the lines are stored.
void TF_Recebimento_Titulo::b_baixarClick() {
    if (Edit3->text().trimmed().toInt() == 0) {
        ShowInformation(kMensagemTipoInvalido);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return;
    }
    // The code may have been changed since it was last checked, and this also renews v_tipo_baixa,
    // on which the rest of the method depends.
    if (!RunFieldCheck(Edit3, [this] { return Edit3Exit(); }))
        return;
    LiquidacaoDados dados(session_);
    // Stands before the early returns, so a run that stops at one of them does not leave the lines
    // of an earlier settlement in place.
    dados.LimpaLinhas();
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty())
        return;
    const bool unico = v_tipo_baixa == QLatin1String("D") || v_tipo_baixa == QLatin1String("F") ||
                       v_tipo_baixa == QLatin1String("N");
    std::vector<qint64> chaves = ChavesMarcadas();
    if (unico) {
        // One title at a time: the current row.
        chaves = {Q_Titulo_Aberto.FieldByName(QStringLiteral("Chave")).AsString().toLongLong()};
    }
    // Filled completely before any dialog is created, because each one receives this context.
    // EmpresaLocal() is read while the list is still open, since in a return it comes from the
    // current row.
    contexto_.tipoBaixa = Edit3->text().trimmed().toInt();
    contexto_.letraTipo = v_tipo_baixa;
    contexto_.dataBase = DataBase->date();
    contexto_.empresaLocal = EmpresaLocal();
    contexto_.devolucao = devolucao;
    // Every title this run settles, marked or current, must be allowed for the kind.
    const QStringList proibidos = dados.ProibidosPelaEspecie(chaves, contexto_.tipoBaixa);
    if (!proibidos.isEmpty()) {
        ShowInformation(QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ") +
                        proibidos.join(QStringLiteral(", ")) + QStringLiteral("!"));
        return;
    }
    const auto parametros = dados.Parametros(contexto_.empresaLocal);
    // The calculation below needs these parameters, so without them the run stops before any line
    // exists.
    if (!parametros) {
        ShowWarning(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
        return;
    }
    std::vector<LinhaLiquidacao> linhas;
    // The titles are read again by key rather than taken from the grid, which may be out of date.
    // If none comes back, the clerk is told and the list is refreshed.
    for (const TituloPendente& t : dados.Titulos(chaves, contexto_.dataBase))
        linhas.push_back(CalculaLinha(t, *parametros, contexto_.tipoBaixa, contexto_.dataBase));
    if (linhas.empty()) {
        ShowError(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
        Reativa_Sql();
        return;
    }
    if (unico && devolucao && devolucao_integral) {
        // A full return: the title is written off with no value, account, addition or discount.
        LinhaLiquidacao& linha = linhas.front();
        linha.bruto = linha.liquido = 0;
        linha.acrescimo1 = linha.acrescimo2 = linha.desconto1 = linha.desconto2 = 0;
        linha.contaCa1.clear();
        linha.contaCa2.clear();
        linha.contaCd1.clear();
        linha.contaCd2.clear();
    }
    // Stored before the dialog opens: baixaUnica reads the lines back, and the conversion counts
    // the clients among them.
    dados.GravaLinhas(linhas, contexto_.empresaLocal);
    // The receipts stored so far: those after them are this settlement's.
    Dataset ultimos;
    // An empty table gives a null maximum, which becomes 0, so even the very first receipt counts
    // as new.
    session_.Select(ultimos, QStringLiteral("SELECT (SELECT coalesce(max(sequencial_recebimento_titulo), 0)"
                                            "          FROM praxo_fin.recebimento_titulo) AS titulos,"
                                            "       (SELECT coalesce(max(sequencial_recebimento_fatura), 0)"
                                            "          FROM praxo_fin.recebimento_fatura) AS faturas"));
    // If the highest title receipt is 120 now, those from 121 on are candidates for the report.
    // The two tables have separate sequences, so each keeps its own mark.
    const std::pair<qint64, qint64> antes{ultimos.Fields(0).AsLargeInt(), ultimos.Fields(1).AsLargeInt()};
    L_Baixa->clear();
    if (unico)
        baixaUnica(linhas.front().titulo);
    else
        baixaMultipla();
    // The result is read from the database and not from the dialog, so a cancelled dialog and a
    // completed one are reported by the same path.
    L_Baixa->setText(recebimentosDesde(antes, chaves));
    Reativa_Sql();
}

// Describes each receipt booked after the two marks, one sentence per receipt. The filter by title
// leaves out receipts that other users booked for other titles in the meantime, and ordem puts the
// receipts of titles before those of invoices.
QString TF_Recebimento_Titulo::recebimentosDesde(std::pair<qint64, qint64> depois, const std::vector<qint64>& titulos) {
    QStringList chaves;
    for (qint64 t : titulos)
        chaves << QString::number(t);
    Dataset d;
    session_.Select(d,
                    // A settlement at the bank or by cheque books receipts of the title, one in cash
                    // a receipt of the invoice.
                    QStringLiteral("SELECT r.titulo, t.numero_titulo, r.recebimento, r.valor FROM ("
                                   " SELECT sequencial_titulo_receber AS titulo, sequencial_recebimento_titulo AS recebimento,"
                                   "        valor_liquido AS valor, 0 AS ordem"
                                   "   FROM praxo_fin.recebimento_titulo WHERE sequencial_recebimento_titulo > :depois_titulo"
                                   " UNION ALL"
                                   " SELECT sequencial_titulo_receber, sequencial_recebimento_fatura, valor_liquido, 1"
                                   "   FROM praxo_fin.recebimento_fatura WHERE sequencial_recebimento_fatura > :depois_fatura) r"
                                   "  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.titulo"
                                   " WHERE r.titulo = ANY (string_to_array(:titulos, ',')::bigint[])"
                                   " ORDER BY r.ordem, r.recebimento"),
                    {{QStringLiteral("depois_titulo"), depois.first},
                     {QStringLiteral("depois_fatura"), depois.second},
                     {QStringLiteral("titulos"), chaves.join(QLatin1Char(','))}});
    QStringList linhas;
    for (d.First(); !d.Eof(); d.Next())
        linhas << QStringLiteral("Título %1 (nº %2) baixado: recebimento %3, valor %4.")
                      .arg(d.Fields(0).AsString(), d.Fields(1).AsString().trimmed(), d.Fields(2).AsString(),
                           FormatForDisplay(d.Fields(3).AsFloat(), FieldType::Float, QStringLiteral("##,###,##0.00")));
    // No receipt is an ordinary outcome, for example when the dialog was cancelled.
    return linhas.isEmpty() ? QStringLiteral("Nenhum título foi baixado.") : linhas.join(QLatin1Char('\n'));
}

// Finds out why the receivables query returned nothing for a title that the pending list shows,
// and words it for the clerk. The reasons are tested in order: the title is gone, its registration
// is incomplete, its company is not permitted.
QString TF_Recebimento_Titulo::motivoSemDetalhes(const QVariant& chave) {
    // The receivables list shows a title only with its species, commitment and companies.
    Dataset d;
    // Left joins keep the title's row when a related record is missing, so each gap can be named.
    // The species and the commitment count as missing both when the title has no code and when the
    // code points to no record.
    session_.Select(d,
                    QStringLiteral("SELECT t.sequencial_especie_titulo IS NULL OR et.sequencial_especie_titulo IS NULL AS sem_especie,\n"
                                   "       t.codigo_empenho IS NULL OR e.codigo_empenho IS NULL AS sem_empenho,\n"
                                   "       lo.codigo_empresa IS NULL AS sem_local,\n"
                                   "       NOT EXISTS (SELECT 1 FROM praxo.empresas_permitidas pe\n"
                                   "                    WHERE pe.codigo_empresa = t.codigo_empresa) AS nao_permitida\n"
                                   "  FROM praxo_fin.titulo_receber t\n"
                                   "  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
                                   "  LEFT JOIN praxo_ger.empenho e ON e.codigo_empenho = t.codigo_empenho\n"
                                   "  LEFT JOIN praxo_fis.empresa lo ON lo.codigo_empresa = t.codigo_empresa_local\n"
                                   " WHERE t.sequencial_titulo_receber = :CHAVE"),
                    {{QStringLiteral("CHAVE"), chave}});
    const QString titulo = QStringLiteral("O título %1 não pode ser aberto nos Títulos a Receber").arg(chave.toString());
    if (d.IsEmpty())
        return titulo + QStringLiteral(": ele não existe mais.");
    QStringList faltam;
    if (d.Fields(0).AsBoolean()) faltam << QStringLiteral("a espécie do título");
    if (d.Fields(1).AsBoolean()) faltam << QStringLiteral("o empenho");
    if (d.Fields(2).AsBoolean()) faltam << QStringLiteral("a empresa local");
    // Gaps are reported together, so the clerk can complete the registration in one go, and they
    // take precedence over the permission.
    if (!faltam.isEmpty())
        return titulo + QStringLiteral(": falta %1 no cadastro do título.").arg(faltam.join(QStringLiteral(", ")));
    if (d.Fields(3).AsBoolean())
        return titulo + QStringLiteral(": a empresa do título não está entre as empresas permitidas a este usuário.");
    // None of the known reasons applies, so the sentence ends without one.
    return titulo + u'.';
}

void TF_Recebimento_Titulo::b_detalhesClick() {
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty())
        return;
    // The title in the receivables editor, read only: every control off but "&Sair".
    TF_Titulo_Receber_Novo lista(session_, this);
    // The list form is not shown here; it supplies the query and the detail form that displays the
    // record.
    TitleQuery& titulos = *lista.Q_Titulo_Receber;
    titulos.Close();
    titulos.ParamByName(QStringLiteral("EMPRESA"), Q_Titulo_Aberto.FieldByName(QStringLiteral("Empresa")).Value());
    titulos.ParamByName(QStringLiteral("CHAVE"), Q_Titulo_Aberto.FieldByName(QStringLiteral("Chave")).Value());
    // All three situations are switched on, so that the status of the title cannot hide it from a
    // search made by key.
    for (const char* situacao : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        titulos.ParamByName(QLatin1String(situacao), QStringLiteral("S"));
    titulos.Open();
    if (titulos.IsEmpty()) {
        ShowWarning(motivoSemDetalhes(Q_Titulo_Aberto.FieldByName(QStringLiteral("Chave")).Value()));
        return;
    }
    // Set before the record is opened, so that the detail form can take it into account as it
    // appears.
    lista.SomenteLeitura = true;
    lista.F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(titulos);
}

// Settles one title through the detail editor, working on the line that b_baixarClick has just
// stored.
void TF_Recebimento_Titulo::baixaUnica(qint64 titulo) {
    LiquidacaoDados dados(session_);
    std::vector<LinhaLiquidacao> linhas = dados.Linhas();
    if (linhas.empty())
        return;
    TF_Recebimento_Titulo_Banco_Detalhe editor(contexto_, this);
    editor.HabilitaData(true);
    // Any result but 1 ends here with nothing booked, and the title stays open.
    if (editor.AlteraRegistro(linhas.front()) != 1)
        return;
    // GravaBaixaUnica receives the key of the title but no amounts, so in a return the line is
    // written back before that call.
    if (contexto_.devolucao)
        dados.AtualizaLinha(linhas.front(), contexto_.empresaLocal);
    dados.GravaBaixaUnica(titulo);
}

// Opens the dialog of the kind for all the stored lines. The marks can be cleared first, because
// the keys were read from the grid before.
void TF_Recebimento_Titulo::baixaMultipla() {
    DBGrid1->clearSelection();
    if (v_tipo_baixa == QLatin1String("B")) {
        TF_Recebimento_Titulo_Banco banco(contexto_, this);
        banco.operacao = QStringLiteral("N");
        banco.Executa();
    } else if (v_tipo_baixa == QLatin1String("C")) {
        TF_Recebimento_Titulo_Cheque cheque(contexto_, this);
        cheque.operacao_cheque = QStringLiteral("N");
        cheque.Executa();
    } else if (v_tipo_baixa == QLatin1String("V")) {
        // The titles converted together must belong to one client. The count is taken over the
        // stored lines, so two titles of the same client pass, while titles of two clients are
        // refused before the dialog opens.
        if (LiquidacaoDados(session_).ClientesDasLinhas() > 1) {
            ShowError(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"));
            return;
        }
        TF_Recebimento_Titulo_Conversao conversao(contexto_, this);
        conversao.Executa();
    }
}

} // namespace praxo::liquidacao
