/*
 * Shows the return files of a company, bank and period, and starts their creation, change,
 * deletion and export. The filters become parameters of one cached query, and a new search takes
 * effect through the same sequence: close, set parameters, open, then refresh the buttons and the
 * pending warning. New and change go through the record controller, which opens a detail form and
 * has the list reloaded when it closes. The query's insert and delete hooks hold the rules for the
 * return, and the visible delete button runs its own checks before handing over to a hidden one.
 */
#include "TF_ArquivoRetorno.h"

#include "CorSituacaoRetorno.h"
#include "RetornoSql.h"
#include "TF_ArquivoRetornoAtencao.h"
#include "TF_ArquivoRetornoDetalheTela.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExportaGrid.h"
#include "forms/base/FormErrors.h"
#include "forms/base/GridColumns.h"
#include "forms/base/ShownColumns.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TNumEdit.h"
#include "forms/base/kvDataControl.h"
#include "forms/base/kvPesquisa.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The QPointer clears itself when the form is destroyed, so a caller gets null and not a dangling
// pointer. A later list replaces an earlier one here.
QPointer<TF_ArquivoRetorno>& ultimaLista() {
    static QPointer<TF_ArquivoRetorno> lista;
    return lista;
}

// Only shows the text. Callers that must also stop the operation throw Abort after it.
void aviso(const QString& texto) {
    Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning), texto, mbOK, mbOK);
}

// The grid's columns: field, caption; every other field stays hidden.
const std::vector<std::pair<QString, QString>> kColunas = {
    {QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("Nº Retorno")},
    {QStringLiteral("DATA"), QStringLiteral("Data")},
    {QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Nome do Arquivo")},
    {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
    {QStringLiteral("REGISTROS_IMPORTADOS"), QStringLiteral("Importados")},
    {QStringLiteral("REGISTROS_REJEITADOS"), QStringLiteral("Rejeitados")},
    {QStringLiteral("REGISTROS_EXCLUIDOS"), QStringLiteral("Ignorado")},
    {QStringLiteral("TOTAL_REGISTROS"), QStringLiteral("Total")},
};

// Computed columns: never written back to the return's table.
const QStringList kCalculados = {QStringLiteral("NOME_BANCO"),           QStringLiteral("REGISTROS_IMPORTADOS"),
                                 QStringLiteral("REGISTROS_REJEITADOS"), QStringLiteral("TOTAL_REGISTROS"),
                                 QStringLiteral("PROCESSADO"),           QStringLiteral("NUMERO_CONTA"),
                                 QStringLiteral("REGISTROS_EXCLUIDOS"),  QStringLiteral("SITUACAO")};

} // namespace

// Null before the first list is built and after the latest one is destroyed, even if an older list
// is still open.
TF_ArquivoRetorno* F_ArquivoRetorno() { return ultimaLista().data(); }

// Sets up the query without needing the form; the hooks that depend on the filters are added in
// the constructor. Company and bank start at -1 because 0 would mean all of them, and the null
// dates make the BETWEEN test null, so no row passes.
void PreparaRetornos(TCachedQuery& cds) {
    cds.SQL = retorno_sql::Lista;
    cds.UpdateTable = QStringLiteral("praxo_fin.retorno");
    cds.KeyFields = {QStringLiteral("SEQUENCIAL_RETORNO")};
    // Until the list is searched it selects nothing.
    cds.ParamByName(QStringLiteral("EMPRESA"), -1)
        .ParamByName(QStringLiteral("BANCO"), -1)
        .ParamByName(QStringLiteral("DATA_INICIAL"), QVariant())
        .ParamByName(QStringLiteral("DATA_FINAL"), QVariant());
    // Runs at each open, so the key and the computed columns are flagged again after every search.
    cds.AfterOpen = [](Dataset& d) {
        TCF_Global_Form7::SetFlagKey(d, {QStringLiteral("SEQUENCIAL_RETORNO")});
        TCF_Global_Form7::SetFlagField(d, kCalculados, 0);
    };
    // A return posted without a file name, or with blanks only, gets "." as its name.
    cds.BeforePost = [](Dataset& d) {
        Field& nome = d.FieldByName(QStringLiteral("NOME_ARQUIVO"));
        if (nome.AsString().trimmed().isEmpty())
            nome.SetAsString(QStringLiteral("."));
    };
}

// Gives a reference to the one shared factory, so assigning to it changes the detail form for
// every list. The default form keeps a reference to its list to ask for the company, and so must
// not outlive it.
std::function<TF_Global_Form5*(TF_ArquivoRetorno&, QWidget*)>& TF_ArquivoRetorno::FormularioDetalhe() {
    static std::function<TF_Global_Form5*(TF_ArquivoRetorno&, QWidget*)> factory =
        [](TF_ArquivoRetorno& lista, QWidget* owner) -> TF_Global_Form5* {
        // The company is the list's at each visit, not the one of the first.
        return new TF_ArquivoRetornoDetalheTela(lista.Main_CDS().DataSession(), lista.Main_CDS(),
                                                [&lista] { return lista.EmpresaSelecionada(); }, owner);
    };
    return factory;
}

// Builds and connects the controls but does not open the list: FormShow loads the companies, sets
// the dates and runs the first search.
TF_ArquivoRetorno::TF_ArquivoRetorno(Session& session, QWidget* parent)
    : TCF_EntryGrid7(session, parent), qryEmpresa_(std::make_unique<Query>(session, QStringLiteral("qryEmpresa"))) {
    setObjectName(QStringLiteral("F_ArquivoRetorno"));
    setWindowTitle(QStringLiteral("Arquivo de Retorno"));
    ultimaLista() = this;

    TCachedQuery& cds = Main_CDS();
    PreparaRetornos(cds);
    // These three hooks read the form's filters or show its messages. Throwing Abort from a
    // "before" hook cancels the operation.
    cds.BeforeInsert = [this](Dataset&) { antesDeInserir(); };
    cds.OnNewRecord = [this](Dataset&) { aoInserir(); };
    cds.BeforeDelete = [this](Dataset&) { antesDeExcluir(); };

    // Tool bar: the ignore button stands for delete; the inherited delete runs hidden.
    btnIgnorado->setText(QStringLiteral("&Exclui"));
    SetToolButtonVisible(btnIgnorado, true);
    B_Exclui->setText(QStringLiteral("Exclui"));
    // Hidden but still needed: the record controller takes its delete from this button, and
    // btnIgnoradoClick emits its signal.
    SetToolButtonVisible(B_Exclui, false);
    Exclui1->setVisible(false);
    // The inherited item gives up its shortcut as well as its place in the menu; Exclui2 offers
    // the keyboard delete and goes through the checks of ValidacaoRetornoExcluir.
    Exclui1->setShortcut({});
    Exclui2 = AddMenuItem(QStringLiteral("Exclui2"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Localizar1 = AddMenuItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(btnIgnorado, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnIgnoradoClick(); }); });
    // Goes through the button, so the shortcut obeys the same enabled state and the same checks as
    // the mouse.
    connect(Exclui2, &QAction::triggered, this, [this] {
        if (btnIgnorado->isEnabled())
            btnIgnorado->click();
    });
    connect(Localizar1, &QAction::triggered, this, [this] { RunGuarded([this] { B_LocalizaClick(); }); });

    // Filters.
    auto* layout = new QVBoxLayout(Body);
    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Empresa"), Body), 0, 0);
    comboEmpresas = new QComboBox(Body);
    comboEmpresas->setObjectName(QStringLiteral("comboEmpresas"));
    filtros->addWidget(comboEmpresas, 0, 1, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Banco"), Body), 1, 0);
    auto* banco = new QHBoxLayout;
    nedtCodBanco = new TNumEdit(Body);
    nedtCodBanco->setObjectName(QStringLiteral("nedtCodBanco"));
    nedtCodBanco->SetDecimals(0);
    nedtCodBanco->SetShowSeparator(false);
    nedtCodBanco->setMaximumWidth(70);
    kvPesquisa1 = new TkvPesquisa(Body);
    kvPesquisa1->setObjectName(QStringLiteral("kvPesquisa1"));
    lblBanco = new QLabel(Body);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    banco->addWidget(nedtCodBanco);
    banco->addWidget(kvPesquisa1);
    banco->addWidget(lblBanco, 1);
    filtros->addLayout(banco, 1, 1, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Data Inicial"), Body), 2, 0);
    cxDataInicial = new QDateEdit(Body);
    cxDataInicial->setObjectName(QStringLiteral("cxDataInicial"));
    filtros->addWidget(cxDataInicial, 2, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Data Final"), Body), 2, 2);
    cxDataFinal = new QDateEdit(Body);
    cxDataFinal->setObjectName(QStringLiteral("cxDataFinal"));
    filtros->addWidget(cxDataFinal, 2, 3);
    for (QDateEdit* data : {cxDataInicial, cxDataFinal}) {
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    grpAtencao = new QGroupBox(QStringLiteral(" Atenção "), Body);
    grpAtencao->setObjectName(QStringLiteral("grpAtencao"));
    auto* atencao = new QVBoxLayout(grpAtencao);
    atencao->addWidget(new QLabel(QStringLiteral("Exitem arquivos de retornos pendentes de processamento."), grpAtencao));
    btnVerAtencao = new QToolButton(grpAtencao);
    btnVerAtencao->setObjectName(QStringLiteral("btnVerAtencao"));
    btnVerAtencao->setText(QStringLiteral("Verificar Casos"));
    atencao->addWidget(btnVerAtencao);
    filtros->addWidget(grpAtencao, 0, 4, 3, 1);
    layout->addLayout(filtros);

    btnExportaExcel = new QToolButton(Body);
    btnExportaExcel->setObjectName(QStringLiteral("btnExportaExcel"));
    btnExportaExcel->setText(QStringLiteral("Excel"));
    btnExportaExcel->setToolTip(QStringLiteral("Exportar"));
    layout->addWidget(btnExportaExcel, 0, Qt::AlignRight);

    DtvRetorno = new TDBGrid(cds, Body);
    DtvRetorno->setObjectName(QStringLiteral("DtvRetorno"));
    DtvRetorno->setItemDelegate(new CorSituacaoRetorno(DtvRetorno));
    Grid = DtvRetorno;
    layout->addWidget(DtvRetorno, 1);
    // Only the list's own columns show, in their order.
    colunas_ = cds.AddListener([this](DatasetEvent event, int) {
        if (event == DatasetEvent::Reset)
            MostraColunas(*DtvRetorno, kColunas);
    });

    // Bank lookup.
    TkvPesquisa::TQuarlend& banco1 = kvPesquisa1->QuarlendOptions;
    banco1.Connection = &session;
    banco1.SetSQL(retorno_sql::Bancos.split(QLatin1Char('\n')));
    // Positions in the SELECT of Bancos, counted from 1: column 2, the code, goes to nedtCodBanco,
    // and column 1, the name, to lblBanco. Swapping the columns there means swapping these
    // numbers.
    banco1.Result = 2;
    banco1.ResultDesc = 1;
    banco1.PacketRecords = -1;
    banco1.Description = lblBanco;
    banco1.MsgNotFound = QStringLiteral("Banco Não Encontrado ou sem Rotina de Retorno cadastrada");
    banco1.SetReturn(nedtCodBanco);

    // Record controller: new, change and the hidden delete.
    kvDataControl = new TkvDataControl(this);
    kvDataControl->setObjectName(QStringLiteral("kvDataControl"));
    kvDataControl->MainTable = &cds;
    // The factory is looked up when a form is needed, so one assigned after this list was built is
    // still used.
    kvDataControl->FormDetail = [this](QWidget* owner) { return FormularioDetalhe()(*this, owner); };
    // Connects the controller to the buttons of the form just created. The cast gives null when
    // the factory returns a form not derived from TCF_DetailGrid7; save-and-new then skips the
    // B_NovoClick step.
    kvDataControl->OnFormDetailCreated = [](TkvDataControl& control, TF_Global_Form5& form) {
        control.SetButtonPost(form.Button(QStringLiteral("B_Grava")));
        // Save-and-new: the return form shows the new return as its own B_Novo would.
        auto* detalhe = qobject_cast<TCF_DetailGrid7*>(&form);
        control.SetButtonPostInsert(form.Button(QStringLiteral("B_Novo")), [detalhe] {
            if (detalhe)
                detalhe->B_NovoClick();
        });
    };
    kvDataControl->OnFormDetailClosed = [this] { mostraRetornoVisitado(); };
    kvDataControl->SetButtonInsert(B_Novo);
    kvDataControl->SetButtonEdit(B_Altera);
    kvDataControl->SetButtonDelete(B_Exclui);
    // A double click edits the row only while the change button is enabled, so it cannot get round
    // the user's rights or an empty list.
    DtvRetorno->OnDblClick = [this] {
        if (B_Altera->isEnabled())
            B_Altera->click();
    };

    connect(btnVerAtencao, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnVerAtencaoClick(); }); });
    connect(btnExportaExcel, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnExportaExcelClick(); }); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex in FormShow
    // does not fire it. Choosing a company updates the pending warning at once, while the rows
    // wait for the next search.
    connect(comboEmpresas, &QComboBox::activated, this, [this] { RunGuarded([this] { ExibeAtencao(VisualizaAtencao()); }); });
    resize(820, 520);
}

TF_ArquivoRetorno::~TF_ArquivoRetorno() {
    // The detail form, the grid and the column watch read the list's query: they go first.
    delete kvDataControl;
    // Removed before the grid is deleted, since the listener uses DtvRetorno.
    Main_CDS().RemoveListener(colunas_);
    delete DtvRetorno;
    // Grid points to the same object as DtvRetorno; clearing it keeps the base class from reaching
    // a deleted grid.
    Grid = nullptr;
}

// With nothing selected the answer is 0, the same as "< Todas >": searches then cover every
// company and antesDeInserir refuses a new return.
int TF_ArquivoRetorno::EmpresaSelecionada() const {
    return comboEmpresas->currentIndex() < 0 ? 0 : comboEmpresas->currentData().toInt();
}

// Each item carries its company code as data, which EmpresaSelecionada reads back. The statement
// sorts "< Todas >" first, so index 0 means all companies; FormShow relies on that.
void TF_ArquivoRetorno::abreEmpresas() {
    Query& q = *qryEmpresa_;
    q.SQL = retorno_sql::Empresas;
    q.Open();
    comboEmpresas->clear();
    for (q.First(); !q.Eof(); q.Next())
        comboEmpresas->addItem(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                               q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
}

// The order matters: the companies must be loaded before one can be selected, the default bank is
// looked up for the selected company, and the query's parameters are taken from all the filters
// together.
void TF_ArquivoRetorno::FormShow() {
    TCF_EntryGrid7::FormShow();
    Session& session = Main_CDS().DataSession();
    abreEmpresas();
    // findData gives -1 when the current company is not among the permitted ones; the box then
    // falls back to "< Todas >".
    const int atual = comboEmpresas->findData(EmpresaAtual(session));
    comboEmpresas->setCurrentIndex(atual < 0 ? 0 : atual);
    // Today comes from the server, as does the DATA of a new return, so a wrong workstation clock
    // does not hide returns made today.
    const QDate hoje = DataHoraServidor(session).date();
    cxDataInicial->setDate(hoje);
    cxDataFinal->setDate(hoje);
    const QVariant padrao = session.SelectValue(
        QStringLiteral("SELECT BANCO_PADRAO FROM PRAXO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), EmpresaSelecionada()}});
    // The default bank fills only a box that holds 0, so a bank already entered survives showing
    // the form again.
    if (!padrao.isNull() && nedtCodBanco->Value() == 0) {
        nedtCodBanco->SetValue(padrao.toDouble());
        // Setting the value in code does not leave the field, so the exit handler is called here
        // to look up the bank's description.
        nedtCodBancoExit();
    }
    // The list opens on today's returns of the company (and of its default bank, when it has one).
    Main_CDS().Close();
    SetarParametroMainQuery();
    Main_CDS().Open();
    Ativa_Desativa_Botoes();
    ExibeAtencao(VisualizaAtencao());
}

// An empty box skips the lookup, so clearing the bank does not bring up the not-found message.
void TF_ArquivoRetorno::nedtCodBancoExit() {
    if (!nedtCodBanco->text().isEmpty())
        kvPesquisa1->BuscaDescricao();
}

// Copies the filters into the query; they count from the next open. The bank box works with a
// double, hence the rounding. Both dates are inclusive, because the statement compares the date
// part only: a return stamped 17:30 on the final day is still listed.
void TF_ArquivoRetorno::SetarParametroMainQuery() {
    Main_CDS()
        .ParamByName(QStringLiteral("EMPRESA"), EmpresaSelecionada())
        .ParamByName(QStringLiteral("BANCO"), qRound64(nedtCodBanco->Value()))
        .ParamByName(QStringLiteral("DATA_INICIAL"), cxDataInicial->date())
        .ParamByName(QStringLiteral("DATA_FINAL"), cxDataFinal->date());
}

// Runs the search asked for by the user. The period is checked before the query is closed, so a
// refused search leaves the current rows on screen. Equal dates are accepted and select a single
// day.
void TF_ArquivoRetorno::B_LocalizaClick() {
    nedtCodBanco->setFocus();
    if (cxDataFinal->date() < cxDataInicial->date()) {
        Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error),
                          QStringLiteral("A Data Inicial não poderá ser maior que a Data Final! Por favor, verifique! "),
                          mbOK, mbOK);
        return;
    }
    Main_CDS().Close();
    SetarParametroMainQuery();
    Main_CDS().Open();
    Ativa_Desativa_Botoes();
    ExibeAtencao(VisualizaAtencao());
}

// Call it after each reopening, since the result depends on the rows. It does not look at the
// situation of the return: a processed or already excluded one leaves the button enabled and is
// refused at the click.
void TF_ArquivoRetorno::Ativa_Desativa_Botoes() {
    TCF_EntryGrid7::Ativa_Desativa_Botoes();
    // The shown delete follows the rows and the right as the hidden one would.
    btnIgnorado->setEnabled(Main_CDS().Active() && !Main_CDS().IsEmpty() && !NO_Delete);
    if (Exclui2)
        Exclui2->setEnabled(btnIgnorado->isEnabled());
}

// Counts the pending returns of the selected company whatever the bank and date filters say, so
// the warning can show while the list itself is empty.
bool TF_ArquivoRetorno::VisualizaAtencao() {
    return Main_CDS().DataSession().SelectOne(retorno_sql::ContaPendentes,
                                              {{QStringLiteral("EMPRESA"), EmpresaSelecionada()}}).toInt() > 0;
}

void TF_ArquivoRetorno::ExibeAtencao(bool exibe) {
    grpAtencao->setVisible(exibe);
    grpAtencao->setEnabled(exibe);
    btnVerAtencao->setEnabled(exibe);
}

// Returns the stored folder without touching DiretorioRetorno. A company with no folder recorded
// gives an empty string.
QString TF_ArquivoRetorno::PegarDiretorioRetorno(double Empresa) {
    return Main_CDS()
        .DataSession()
        .SelectValue(QStringLiteral("SELECT /*PRG #7884*/ DIRETORIO_RETORNO FROM PRAXO_FIN.PARAMETROS "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA"),
                     {{QStringLiteral("EMPRESA"), qRound64(Empresa)}})
        .toString();
}

// Changes both the member and the company's parameters. antesDeInserir reads the folder from the
// table again before each new return, so the stored value is the one that lasts.
void TF_ArquivoRetorno::SetarDiretorioRetorno(const QString& Diretorio, double Empresa) {
    DiretorioRetorno = Diretorio;
    Main_CDS().DataSession().Execute(
        QStringLiteral("UPDATE PRAXO_FIN.PARAMETROS SET DIRETORIO_RETORNO = :DIRETORIO WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("DIRETORIO"), Diretorio}, {QStringLiteral("EMPRESA"), qRound64(Empresa)}});
}

// Checks the filters before a new row exists, as aoInserir copies them into it. A failed check
// shows its message and throws Abort, which cancels the insert.
void TF_ArquivoRetorno::antesDeInserir() {
    Session& session = Main_CDS().DataSession();
    const qint64 banco = qRound64(nedtCodBanco->Value());
    // Looking up the code by itself is an existence test: null means that no bank has it. The bank
    // 0 that means "all" in a search is tested here like any other code.
    if (BuscaValor(session, QStringLiteral("praxo_fin.banco"), QStringLiteral("codigo_banco"),
                   QStringLiteral("codigo_banco"), {}, banco)
            .isNull()) {
        aviso(QStringLiteral("O Banco informado (%1) não foi localizado !\r\rInforme um Banco válido para processar um "
                             "novo retorno.")
                  .arg(banco));
        throw Abort();
    }
    // "< Todas >" names no company a new return could belong to.
    if (EmpresaSelecionada() == 0) {
        aviso(QStringLiteral("Selecione uma Empresa para processar um novo retorno."));
        throw Abort();
    }
    // Read at each insert because the company may have changed since the last one.
    DiretorioRetorno = PegarDiretorioRetorno(EmpresaSelecionada());
}

// Fills the new return from the filters. It relies on antesDeInserir having passed, so the bank
// exists and the company is not 0.
void TF_ArquivoRetorno::aoInserir() {
    Dataset& d = Main_CDS();
    Session& session = Main_CDS().DataSession();
    d.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO"))
        .SetAsLargeInt(qint64(ProximoSequencial(session, QStringLiteral("praxo_fin.sq_retorno"))));
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(EmpresaSelecionada());
    d.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(int(qRound64(nedtCodBanco->Value())));
    // For display only: the name normally comes from the join with the bank table, which a row not
    // yet reread lacks. kCalculados keeps it out of the write to the return's table.
    d.FieldByName(QStringLiteral("NOME_BANCO")).SetAsString(lblBanco->text());
    d.FieldByName(QStringLiteral("DATA")).SetAsDateTime(DataHoraServidor(session));
    d.FieldByName(QStringLiteral("EXCLUIDO")).SetAsInteger(0);
}

// More than a check, as it can also change the return. True means that the return has no lines and
// the real delete may go on. False means that there is no row, or that the return was kept and
// marked as ignored here. A refusal, or a "no" from the user, leaves through Abort.
bool TF_ArquivoRetorno::ValidacaoRetornoExcluir() {
    TCachedQuery& d = Main_CDS();
    if (!d.Active() || d.IsEmpty())
        return false;
    Session& session = d.DataSession();
    const qint64 retorno = d.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).AsLargeInt();
    if (d.FieldByName(QStringLiteral("EXCLUIDO")).AsInteger() > 0) {
        aviso(QStringLiteral("ATENÇÃO: Esse Retoro já esta Excluído/Ignorado!"));
        throw Abort();
    }
    // PROCESSADO is the highest flag among the return's logs, so one processed log is enough to
    // block the exclusion.
    if (d.FieldByName(QStringLiteral("PROCESSADO")).AsInteger() > 0) {
        aviso(QStringLiteral("ATENÇÃO: Não é possível excluir um retorno já processado!"));
        throw Abort();
    }
    const Params chave{{QStringLiteral("RETORNO"), retorno}};
    // A line counts as active while its EXCLUIDO is null or 0. A single one blocks the exclusion.
    const int ativas = session.SelectOne(QStringLiteral("SELECT COUNT(*) FROM PRAXO_FIN.ARQUIVO_RETORNO "
                                                        "WHERE SEQUENCIAL_RETORNO = :RETORNO AND COALESCE(EXCLUIDO,0) = 0"),
                                         chave).toInt();
    if (ativas > 0) {
        aviso(QStringLiteral("ATENÇÃO: Este retorno não poderá ser excluido enquanto possuir arquivo importado!\r"
                             "Excluir os itens importados antes de prosseguir com a exclusão desta retorno."));
        throw Abort();
    }
    // The question is asked only when ignored lines exist, because that is the case where the
    // whole return ends up ignored.
    const int ignoradas = session.SelectOne(QStringLiteral("SELECT COUNT(*) FROM PRAXO_FIN.ARQUIVO_RETORNO "
                                                           "WHERE SEQUENCIAL_RETORNO = :RETORNO AND COALESCE(EXCLUIDO,0) = 1"),
                                            chave).toInt();
    if (ignoradas > 0 &&
        Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Deseja realmente Ignorar/Excluir esse Retorno?\r\r"
                                         "OBS: ESSE RETORNO SERÁ IGNORADO POR COMPLETO!"),
                          mbYes | mbNo, mbYes) != mbYes)
        throw Abort();
    // In the log EXCLUIDO holds a quantity, not a flag. For a return with one log row and 5
    // ignored lines it becomes 5, which the list then adds to both "Ignorado" and "Total".
    session.Execute(QStringLiteral("UPDATE PRAXO_FIN.LOG_RETORNO /*PRG #7884*/ SET EXCLUIDO = COALESCE(:EXCLUIDO,0) "
                                   "WHERE SEQUENCIAL_RETORNO = :RETORNO"),
                    {{QStringLiteral("EXCLUIDO"), ignoradas}, {QStringLiteral("RETORNO"), retorno}});
    // Counts the lines whatever their EXCLUIDO. With 0 lines the return can really be deleted;
    // with 5 ignored ones it goes on to be marked below.
    const int total = session.SelectOne(QStringLiteral("SELECT COUNT(*) FROM PRAXO_FIN.ARQUIVO_RETORNO "
                                                       "WHERE SEQUENCIAL_RETORNO = :RETORNO"),
                                        chave).toInt();
    if (total == 0)
        return true;
    // Every line was excluded: the return stays, marked as ignored.
    d.Edit();
    // This flag comes first in the situation's CASE, so the return shows as "Excluída" whatever
    // its logs say.
    d.FieldByName(QStringLiteral("EXCLUIDO")).SetAsInteger(1);
    d.Post();
    // Post changes the cached row only; this call writes it to the table. The query is then
    // reopened because the situation and the counts are computed by the statement.
    d.ApplyToDatabase();
    d.CommitUpdates();
    d.Close();
    d.Open();
    // Reopening loses the current row, so it is found again by its key.
    d.Locate(QStringLiteral("SEQUENCIAL_RETORNO"), retorno);
    Ativa_Desativa_Botoes();
    // False keeps btnIgnoradoClick from going on to delete the return that was just marked.
    return false;
}

// Last guard before the row is removed, run by the query itself, so it also holds for a delete
// that did not pass through ValidacaoRetornoExcluir.
void TF_ArquivoRetorno::antesDeExcluir() {
    TCachedQuery& d = Main_CDS();
    Session& session = d.DataSession();
    const qint64 retorno = d.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).AsLargeInt();
    if (d.FieldByName(QStringLiteral("PROCESSADO")).AsInteger() > 0) {
        aviso(QStringLiteral("ATENÇÃO: Este retorno já foi processado e não poderá ser excluido!"));
        throw Abort();
    }
    // Any line blocks the delete, excluded ones included, so a return with only ignored lines can
    // be marked but not removed.
    if (!session.SelectValue(QStringLiteral("SELECT 1 FROM PRAXO_FIN.ARQUIVO_RETORNO A "
                                            "WHERE A.SEQUENCIAL_RETORNO = :SEQUENCIAL_RETORNO LIMIT 1"),
                             {{QStringLiteral("SEQUENCIAL_RETORNO"), retorno}})
             .isNull()) {
        aviso(QStringLiteral("ATENÇÃO: Este retorno não poderá ser excluido enquanto possuir arquivo importado!"));
        throw Abort();
    }
    // The logs go first, so none is left pointing to a return that no longer exists. This runs
    // directly on the session, not through the query's cached changes, which is why it comes after
    // both checks.
    session.Execute(QStringLiteral("DELETE FROM PRAXO_FIN.LOG_RETORNO /*PRG #7884*/ WHERE SEQUENCIAL_RETORNO = :RETORNO"),
                    {{QStringLiteral("RETORNO"), retorno}});
}

// Goes on to the real delete only when the validation returns true. An Abort thrown there ends in
// the RunGuarded that wraps this handler.
void TF_ArquivoRetorno::btnIgnoradoClick() {
    // The hidden button is disabled with its action; its click still belongs to the
    // record controller.
    if (ValidacaoRetornoExcluir())
        emit B_Exclui->clicked(false);
}

// The window works on this list through a reference and lives only for the modal call.
void TF_ArquivoRetorno::btnVerAtencaoClick() {
    std::unique_ptr<TF_ArquivoRetornoAtencao> atencao = std::make_unique<TF_ArquivoRetornoAtencao>(*this);
    RunModal(*atencao);
}

void TF_ArquivoRetorno::btnExportaExcelClick() {
    // A closed or empty list exports nothing and shows no message.
    if (Main_CDS().Active() && !Main_CDS().IsEmpty())
        ExportaGridExcel(*DtvRetorno);
}

// Reloads the list after the detail form closes. The filters are read again, so a company, bank or
// date changed since the last search takes effect here too.
void TF_ArquivoRetorno::mostraRetornoVisitado() {
    // What the visit imported or processed shows in the list's counts; the return stays
    // the current row (a new one is listed when it falls within the search).
    TCachedQuery& d = Main_CDS();
    // A row still being inserted or edited would be lost by closing the query, so the reload
    // happens only in Browse state.
    if (!d.Active() || d.State() != DatasetState::Browse)
        return;
    // The key has to be read before Close. An empty list gives an invalid value, and the Locate
    // below is then skipped.
    const QVariant visitado = d.IsEmpty() ? QVariant() : d.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).Value();
    d.Close();
    SetarParametroMainQuery();
    d.Open();
    if (visitado.isValid())
        d.Locate(QStringLiteral("SEQUENCIAL_RETORNO"), visitado);
    // The visit may have added the first row or processed the last pending return, so both the
    // buttons and the warning are worked out again.
    Ativa_Desativa_Botoes();
    ExibeAtencao(VisualizaAtencao());
}

} // namespace praxo
