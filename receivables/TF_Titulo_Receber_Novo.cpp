/*
 * Drives the list of receivable titles: searching, ordering, marking, exporting and issuing
 * boletos in a batch. Pesquisa restores the base statement from sql_anterior and sets its
 * parameters; beforeOpen rewrites that text for the chosen filters, criterion and order, and
 * afterOpen clears the marks and lays out the columns. Marks are kept in marks_ by title key, not
 * in the rows, so counting and batch work go to the database with statements derived from the open
 * search, as the export does without marks. The batch shares flags with the editor form and resets
 * them before it starts.
 */
#include "TF_Titulo_Receber_Novo.h"

#include "database/KeyWindow.h"

#include "TF_Titulo_Receber_Inconsistencias.h"
#include "TF_Rel_DivergenciaHomologacao.h"
#include "TF_Titulo_Receber_Novo_Detalhe.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "TitleCsvExport.h"
#include "TitleGridDelegate.h"
#include "TitleListSql.h"
#include "TitleQuery.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ListSearchPanel.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/WaitCursor.h"

#include "database/ClausulaIn.h"
#include "database/KeyWindow.h"
#include "database/ListStatement.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/SqlText.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/DecimalText.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"
#include "platform/DatasetWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// Grid columns: caption and field, in display order.
const QList<QPair<const char*, const char*>> kGridColumns = {
    {"Empresa", "CODIGO_EMPRESA"}, {"Chave", "CHAVE"}, {"Esp.", "CODIGO_ESPECIE"}, {"Número", "NUMERO_TITULO"},
    {"Cliente", "CODIGO_CLIENTE"}, {"Favorecido", "DESCRICAO_TITULO"}, {"Cidade", "CIDADE_CLIENTE"},
    {"Vencimento", "DATA_VENCIMENTO"}, {"Moeda", "CIFRA"}, {"Valor", "VALOR"}, {"Gerar", "check"},
    {"Gerado", "GERADO"}, {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"}, {"Valor Cancelado", "VALOR_CANCELADO"},
    {"Valor Recebido", "VALOR_RECEBIDO_GRID"}, {"Valor Atualizado", "VALOR_ATUALIZADO"}, {"Emissão", "DATA_EMISSAO"},
    {"Tipo Baixa", "CODIGO_TIPO_BAIXA"}, {"Empenho", "CODIGO_EMPENHO"}, {"Liquidacao", "DATA_BAIXA"},
    {"Borderô", "SEQUENCIAL_BORDERO"}, {"No. Ordem Venda", "NUMERO_ORDEM_VENDA"},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO"}, {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE"},
};

// Items whose search compares numbers or dates offer only the plain comparisons.
bool onlyComparisons(int item) { return QList<int>{1, 6, 7, 8, 9, 10, 11, 14, 17}.contains(item); }

} // namespace

// Returned by reference so that the constructor can register the list here and the destructor can
// clear it; null while no list is registered.
TF_Titulo_Receber_Novo*& F_Titulo_Receber_Novo() {
    static TF_Titulo_Receber_Novo* current = nullptr;
    return current;
}

QDate TF_Titulo_Receber_Novo::Hoje() { return LocalNow().date(); }

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(Session& session, QWidget* parent)
    : TF_EntryGrid2(parent), session_(session), query_(std::make_unique<TitleQuery>(session)),
      empresas_(std::make_unique<Query>(session, QStringLiteral("Q_Empresa"))) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setWindowTitle(QStringLiteral("Títulos a Receber"));
    Q_Titulo_Receber = query_.get();
    Q_Empresa = empresas_.get();
    query_->SQL = TitleListSql();
    // A company's history holds far more titles than a screen: the first rows show at once
    // and the others are read as the grid is scrolled, each worked out only when read.
    query_->FetchRows = KeyWindow::kDefaultChunkRows;
    // However far the clerk scrolls, a few chunks are held: the grid still spans the search.
    query_->FetchHoldRows = 3 * KeyWindow::kDefaultChunkRows;
    query_->KeyColumn = QStringLiteral("CHAVE");
    MainTable = query_.get();
    // The dataset gets a pointer to marks_, which the destructor takes back before the members go.
    SetRowMarks(*query_, &marks_);
    // The row's display formats, and the Gerar mark as a check box.
    for (const char* campo : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO",
                              "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                              "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
        SetColumnLook(*query_, QLatin1String(campo), {{}, QStringLiteral(",0.00"), {}});
    for (const char* campo : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        SetColumnLook(*query_, QLatin1String(campo), {{}, QStringLiteral(",0.0000"), {}});
    SetColumnLook(*query_, QStringLiteral("check"), {{}, {}, QStringLiteral("1")});
    ConsultaParametrosCobranca = false;
    buildScreen();
    bindRules();
    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(*this);
    // The untouched statement is kept because beforeOpen edits query_->SQL in place; Pesquisa
    // starts each search from this copy.
    sql_anterior = query_->SQL;
    // The companies are loaded first, so that code 0, the "<Todas>" row, is there to be selected.
    loadEmpresas();
    SetEmpresa(0);
    id_adiantamento_fornecedor = 0;
    LimpaClausulaIn(session_, 33);
    F_Titulo_Receber_Novo() = this;
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    // A list built later has put itself in the variable; destroying the older one must not clear
    // that entry.
    if (F_Titulo_Receber_Novo() == this)
        F_Titulo_Receber_Novo() = nullptr;
    SetRowMarks(*query_, nullptr);
    delete view_TituloReceber;  // the grid and the editor read the dataset
    delete F_Titulo_Receber_Novo_Detalhe;
}

void TF_Titulo_Receber_Novo::buildScreen() {
    B_Reabertura = AddToolButton(QStringLiteral("B_Reabertura"), QStringLiteral("&Reabertura"));
    // Created but kept disabled and hidden, so the member is a valid pointer although the clerk
    // doesn't see the button.
    B_Reabertura->setEnabled(false);
    SetToolButtonVisible(B_Reabertura, false);
    B_Exportar = AddToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"));
    B_Boleto = AddToolButton(QStringLiteral("B_Boleto"), QStringLiteral("&Boleto"));
    B_Print->setEnabled(true);

    auto* layout = new QVBoxLayout(Body);
    search_ = new ListSearchPanel(searchSetup(), Body);
    // The panel's controls under the list's own names.
    search_->ControlesEm(DBLookupComboBox1, ComboBox1, ComboBox2, Word_Search,
                         RB_Maiusculas, RB_Minusculas, RB_Identico, B_Pesquisa);
    search_->SituacoesEm(CB_Abertos, CB_Liquidados, CB_Vencidos);
    layout->addWidget(search_);

    view_TituloReceber = new TDBGrid(*query_, Body);
    view_TituloReceber->setObjectName(QStringLiteral("view_TituloReceber"));
    view_TituloReceber->horizontalHeader()->setStretchLastSection(true);
    Grid = view_TituloReceber;
    auto* delegate = new TitleGridDelegate(*query_, view_TituloReceber);
    // Grid rows count from 0 and record numbers from 1, so a click on row 0 moves the dataset to
    // record 1. The move comes first because MostraInconsistencias and SetMarca work on the
    // current record.
    delegate->OnBotaoInconsistencia = [this](int row) {
        RunGuarded([this, row] {
            query_->SetRecNo(row + 1);
            MostraInconsistencias();
        });
    };
    delegate->OnMarca = [this](int row) {
        // Toggles: the mark is looked up by the key of the record just moved to, and SetMarca gets
        // the opposite. RunGuarded wraps the whole step, as it does for the button handlers below.
        RunGuarded([this, row] {
            query_->SetRecNo(row + 1);
            SetMarca(!marks_.Marked(RowMarks::KeyText(query_->FieldByName(marks_.KeyField()).Value())));
        });
    };
    view_TituloReceber->setItemDelegate(delegate);
    view_TituloReceber->setAlternatingRowColors(true);
    layout->addWidget(view_TituloReceber);

    auto* marks = new QHBoxLayout;
    B_SelecionarTodos = new QToolButton(Body);
    B_SelecionarTodos->setObjectName(QStringLiteral("B_SelecionarTodos"));
    B_SelecionarTodos->setText(QStringLiteral("Selecionar Todos"));
    B_DesmarcarTodos = new QToolButton(Body);
    B_DesmarcarTodos->setObjectName(QStringLiteral("B_DesmarcarTodos"));
    B_DesmarcarTodos->setText(QStringLiteral("Desmarcar Todos"));
    B_InverterSelecao = new QToolButton(Body);
    B_InverterSelecao->setObjectName(QStringLiteral("B_InverterSelecao"));
    B_InverterSelecao->setText(QStringLiteral("Inverter Seleção"));
    marks->addWidget(B_SelecionarTodos);
    marks->addWidget(B_DesmarcarTodos);
    marks->addWidget(B_InverterSelecao);
    marks->addStretch();
    layout->addLayout(marks);

    connect(search_, &ListSearchPanel::Pesquisar, this, [this] { RunGuarded([this] { B_PesquisaClick(); }); });
    connect(B_Exportar, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ExportarClick(); }); });
    connect(B_Boleto, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_BoletoClick(); }); });
    connect(B_SelecionarTodos, &QToolButton::clicked, this, [this] { RunGuarded([this] { MarcaTodos(true); }); });
    connect(B_DesmarcarTodos, &QToolButton::clicked, this, [this] { RunGuarded([this] { MarcaTodos(false); }); });
    connect(B_InverterSelecao, &QToolButton::clicked, this, [this] { RunGuarded([this] { InverteSelecao(); }); });
    // A double click opens the editor through B_Altera's click, so it does what the button does.
    // The "check" column is left out, because there a double click is two changes of the mark.
    view_TituloReceber->OnDblClick = [this] {
        // On the Gerar box each click already changed the mark.
        const QModelIndex index = view_TituloReceber->currentIndex();
        if (!index.isValid() || view_TituloReceber->FieldNameOfColumn(index.column()).compare(QLatin1String("check"), Qt::CaseInsensitive) != 0)
            B_Altera->click();
    };
    // The test relies on the exact spelling OrdenaGrid writes. With a column X, the first click
    // gives "X ASC", the second finds that prefix and gives "X DESC ", and the third finds no ASC
    // and goes back to "X ASC". Clicking another column starts that one ascending. The list is
    // searched again because the order is part of the statement, not a sort of the rows held.
    view_TituloReceber->OnTitleClick = [this](const QString& field) {
        // A second click on the same column turns the order around.
        const bool desc = OrdenacaoCxGrid.startsWith(ColumnName(field) + QStringLiteral(" ASC"));
        OrdenaGrid({{field, desc}});
        RunGuarded([this] { Pesquisa(); });
    };
    resize(1000, 600);
}

ListSearchSetup TF_Titulo_Receber_Novo::searchSetup() {
    ListSearchSetup setup;
    setup.empresa = QStringLiteral("DBLookupComboBox1");
    setup.labels = {QStringLiteral("Em&presa"), QStringLiteral("&Campo"), QStringLiteral("&Operador"),
                    QStringLiteral("Con&teúdo")};
    // The captions go in the order of TitleSearchFields(), and ComboBox1's index is later used to
    // pick the field's kind in searchValue and its parameter in beforeOpen. The item numbers in
    // onlyComparisons count along the same list, so inserting a field shifts them.
    for (const SearchField& f : TitleSearchFields())
        setup.fields << QString::fromUtf8(f.caption);
    setup.operadoresDoCampo = [](int item) {
        return onlyComparisons(item) ? OperadoresComparacao() : OperadoresPesquisa();
    };
    setup.maiusculas = {QStringLiteral("RB_Maiusculas"), QStringLiteral("&Maiúsculas")};
    setup.minusculas = {QStringLiteral("RB_Minusculas"), QStringLiteral("Minúsc&ulas")};
    setup.identico = {QStringLiteral("RB_Identico"), QStringLiteral("I&dêntico")};
    // The position matters: Pesquisa reads these boxes as Situacao(0), Situacao(1) and Situacao(2)
    // for ABERTO, LIQUIDADO and VENCIDO.
    setup.situacoes = {{QStringLiteral("CB_Abertos"), QStringLiteral("Abertos")},
                       {QStringLiteral("CB_Liquidados"), QStringLiteral("Liquidados")},
                       {QStringLiteral("CB_Vencidos"), QStringLiteral("Vencidos")}};
    setup.umaSituacao = true;
    setup.pesquisaRapida = true;
    return setup;
}

void TF_Titulo_Receber_Novo::loadEmpresas() {
    // Lists the companies the session has permission for, plus a made-up row with code 0.
    // beforeOpen treats an EMPRESA of 0 as no company filter, so that row means all of them.
    empresas_->SQL = QStringLiteral(
        "SELECT codigo_empresa, '(' || to_char(codigo_empresa, '09') || ') ' || razao_social AS nome\n"
        "  FROM praxo_fis.empresa WHERE praxo.permissao_empresa(codigo_empresa) = 1\n"
        "UNION ALL SELECT 0, '<Todas>'\n"
        " ORDER BY 2");
    empresas_->Open();
    search_->CarregaEmpresas(*empresas_);
}

void TF_Titulo_Receber_Novo::SetEmpresa(int codigo) { search_->SetEmpresa(codigo); }

int TF_Titulo_Receber_Novo::Empresa() const { return search_->CodigoEmpresa(); }

// Puts the list in its starting state at each showing: no column order, a fresh search, buttons
// set by the user's rights and the search combos on their first items.
void TF_Titulo_Receber_Novo::FormShow() {
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    Pesquisa();
    // Fills the NO_ flags the next lines read, so it has to come before them.
    readRights();
    B_Novo->setEnabled(!NO_Insert);
    // Without the right to update, the button stays usable but is captioned as a viewer;
    // B_AlteraClick itself takes the same path in both cases.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    consulta = false;
    // Maximised; without a window manager to honour the state the window takes the screen.
    if (QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TF_Titulo_Receber_Novo::B_PesquisaClick() { Pesquisa(); }

// Runs a search from scratch. The query is closed and its text put back to sql_anterior first,
// because the last opening left its own filters and criterion written into query_->SQL and they
// would otherwise carry over into this one.
void TF_Titulo_Receber_Novo::Pesquisa() {
    vSelecao = false;
    WaitCursor wait;
    query_->Close();
    query_->SQL = sql_anterior;
    query_->ParamByName(QStringLiteral("EMPRESA"), Empresa());
    // Zero means no search by key; beforeOpen sets the key filter for a non-zero CHAVE.
    query_->ParamByName(QStringLiteral("CHAVE"), 0);
    query_->ParamByName(QStringLiteral("ABERTO"), search_->Situacao(0));
    query_->ParamByName(QStringLiteral("LIQUIDADO"), search_->Situacao(1));
    query_->ParamByName(QStringLiteral("VENCIDO"), search_->Situacao(2));
    query_->Open();
}

// Tells whether the user may see every title, from the employee row with the session's user name.
// No row, a null column and 0 all answer false, so the wider view has to be granted explicitly.
bool TF_Titulo_Receber_Novo::visualizaTodosTitulos() {
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT visualizar_titulo_receber FROM praxo_rh.funcionario WHERE username = :usuario LIMIT 1"),
        {{QStringLiteral("usuario"), UsuarioBanco(session_).trimmed()}});
    return !v.isNull() && v.toInt() != 0;
}

// Turns the typed text into the type the chosen field's parameter needs, by the field's kind. Text
// passes unchanged, while a bad date or number throws with a message that quotes what was typed,
// which stops the search.
QVariant TF_Titulo_Receber_Novo::searchValue(int item) const {
    const QString value = search_->PalavraPesquisa();
    const SearchField& field = TitleSearchFields().at(item);
    switch (field.kind) {
    case SearchValueKind::Text:
        return value;
    case SearchValueKind::Date: {
        const QDate date = ParseDate(value);
        if (!date.isValid())
            throw Error(QStringLiteral("'%1' não é uma data válida").arg(value));
        return date;
    }
    case SearchValueKind::Number:
    case SearchValueKind::NumberOrZero: {
        double number = 0;
        // The comma is tried as the decimal sign before the point, so a text that both readings
        // accept is taken the comma way; "12,5" gives 12.5.
        if (!DecimalToDouble(value, QLatin1Char(','), number) && !DecimalToDouble(value, QLatin1Char('.'), number)) {
            // For this kind an unreadable text searches for 0 instead of failing: "abc" becomes
            // 0.0 here and an error for a plain Number.
            if (field.kind == SearchValueKind::NumberOrZero)
                return 0.0;
            throw Error(QStringLiteral("'%1' não é um valor numérico válido").arg(value));
        }
        return number;
    }
    }
    return value;
}

// Completes the statement just before it is opened: date and user parameters, filters, search
// criterion and order. It reads the filters back from the query's own parameters, so a caller
// chooses them by setting EMPRESA, CHAVE, ABERTO, LIQUIDADO and VENCIDO beforehand.
void TF_Titulo_Receber_Novo::beforeOpen() {
    Query& q = *query_;
    q.ParamByName(QStringLiteral("HOJE"), DataHoraServidor(session_).date());
    q.ParamByName(QStringLiteral("USUARIO"), UsuarioBanco(session_).trimmed());
    // A parameter that was not set counts as off, and so does any value other than "S".
    auto flag = [&](const char* name) {
        const QVariant* v = q.Parameters().Find(QLatin1String(name));
        return v && v->toString() == QLatin1String("S");
    };
    const QVariant* empresa = q.Parameters().Find(QStringLiteral("EMPRESA"));
    const QVariant* chave = q.Parameters().Find(QStringLiteral("CHAVE"));
    TitleListOpening opening;
    opening.todosTitulos = visualizaTodosTitulos();
    opening.empresa = empresa && empresa->toInt() != 0;
    opening.chave = chave && chave->toDouble() != 0;
    opening.aberto = flag("ABERTO");
    opening.liquidado = flag("LIQUIDADO");
    opening.vencido = flag("VENCIDO");
    // The text and the key order are derived from the same opening facts; a new filter has to be
    // considered in both functions.
    q.SQL = TitleListOpenSql(q.SQL, opening);
    q.FetchKeyOrder = TitleListKeyOrder(opening);
    if (opening.chave) {
        // A search by key needs equality, whatever operator was chosen last. The combo is moved
        // along so that the screen shows the operator in use.
        TrocaOperadorBloco(q.SQL, QStringLiteral("CRITERIO-01"), QStringLiteral("="));
        ComboBox2->setCurrentIndex(ComboBox2->findText(QStringLiteral("=")));
    }
    if (search_->TemCriterio()) {
        const int item = ComboBox1->currentIndex();
        // The criterion is written into the text before its parameter is bound. The parameter's
        // name comes from the same combo index that selects the value's conversion, so the two
        // can't disagree.
        search_->AplicaCriterio(q.SQL);
        q.ParamByName(QLatin1String(TitleSearchFields().at(item).parameter), searchValue(item));
    }
    // The marker takes the place of the statement's own order, since the rows are ordered through
    // FetchOrder. A reopening that skips Pesquisa, as at the end of B_BoletoClick, starts from
    // text that already has the marker, and this test keeps it from being cut or extended again.
    if (!q.SQL.contains(QStringLiteral("/*ORDENACAO*/"))) {
        const qsizetype orderBy = q.SQL.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
        // The cut is at the first ORDER BY in any letter case and drops all that follows: "...
        // ORDER BY x" becomes "..." and the marker.
        if (orderBy >= 0)
            q.SQL = q.SQL.left(orderBy) + QStringLiteral("\n\n/*ORDENACAO*/");
        else
            q.SQL += QStringLiteral("\n/*ORDENACAO*/");
    }
    // The rows come as the grid is scrolled, in the columns' order and then by key.
    q.FetchOrder = OrdenacaoCxGrid;
}

// Builds the order text from pairs of field and descending flag, the first pair sorting first.
// Columns X ascending and Y descending give "X ASC,Y DESC "; an empty list clears the order. It
// takes effect at the next opening, where beforeOpen hands it to FetchOrder.
void TF_Titulo_Receber_Novo::OrdenaGrid(const QList<QPair<QString, bool>>& colunas) {
    OrdenacaoCxGrid.clear();
    for (const auto& [field, desc] : colunas) {
        if (!OrdenacaoCxGrid.isEmpty())
            OrdenacaoCxGrid += QLatin1Char(',');
        OrdenacaoCxGrid += ColumnName(field) + (desc ? QStringLiteral(" DESC ") : QStringLiteral(" ASC"));
    }
}

void TF_Titulo_Receber_Novo::afterOpen() {
    // A search starts unmarked.
    marks_.MarkEvery(false);
    // Only the grid's own columns are shown, in its order and with its captions.
    if (!view_TituloReceber)
        return;
    QHeaderView* header = view_TituloReceber->horizontalHeader();
    // Everything is hidden first, so a field added to the statement stays out of sight until
    // kGridColumns names it.
    for (int c = 0; c < query_->FieldCount(); ++c)
        view_TituloReceber->setColumnHidden(c, true);
    int visual = 0;
    for (const auto& [caption, field] : kGridColumns) {
        // A listed column the statement doesn't return is skipped without using up a position, so
        // the visible ones stay side by side.
        const int index = query_->FieldIndex(QLatin1String(field));
        if (index < 0)
            continue;
        QString label = QString::fromUtf8(caption);
        if (QLatin1String(field) == QLatin1String("CODIGO_EMPENHO") && plano_contas_unificado)
            label = QStringLiteral("Conta Contábil");
        query_->Fields(index).DisplayLabel = label;
        view_TituloReceber->setColumnHidden(index, false);
        // moveSection works on visual positions, and each move shifts the others; the current one
        // is therefore asked for again for each column.
        header->moveSection(header->visualIndex(index), visual++);
    }
}

// Opens the editor on a new title. Instalments can be generated here but not from B_AlteraClick,
// which disables that button on the same shared editor.
void TF_Titulo_Receber_Novo::B_NovoClick() {
    F_Titulo_Receber_Novo_Detalhe->B_GerarParcelas->setEnabled(true);
    // Taken before the editor works on the dataset, as the place to return to when the list is
    // read again.
    const QString lugar = CurrentKey(*query_);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(*query_);
    ReadAgainAfterChange(*query_, lugar);
}

void TF_Titulo_Receber_Novo::B_AlteraClick() {
    if (!query_->Active() || query_->IsEmpty())
        return;
    F_Titulo_Receber_Novo_Detalhe->B_GerarParcelas->setEnabled(false);
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(*query_);
    ReadAgainAfterEdit(*query_);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick() {
    // With a closed or empty list there is no current title to delete, so the click does nothing.
    if (!query_->Active() || query_->IsEmpty())
        return;
    F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(*query_);
    ReadAgainAfterChange(*query_);
}

// Marks -------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::SetMarca(bool marcado) {
    if (!query_->Active() || query_->IsEmpty())
        return;
    vSelecao = true;
    // The mark goes to the title's key and not to its row number, so it stays with the title when
    // chunks are dropped and read again while scrolling.
    marks_.Mark(RowMarks::KeyText(query_->FieldByName(QStringLiteral("CHAVE")).Value()), marcado);
    marcasMudaram();
}

// Repaints the visible cells after a change of marks. The rows are not read again, since the marks
// are not stored in the database.
void TF_Titulo_Receber_Novo::marcasMudaram() {
    if (view_TituloReceber)
        view_TituloReceber->viewport()->update();
}

// Marks or unmarks the whole search with one flag and without walking the rows, so titles the grid
// has not read yet are covered too.
void TF_Titulo_Receber_Novo::MarcaTodos(bool marcado) {
    vSelecao = true;
    marks_.MarkEvery(marcado);
    marcasMudaram();
}

void TF_Titulo_Receber_Novo::InverteSelecao() {
    vSelecao = true;
    marks_.Invert();
    marcasMudaram();
}

// Counts the marked titles in the database, since the grid holds just some of the rows. `condicao`
// narrows the count and names columns through the alias `lista`; empty means no further condition.
int TF_Titulo_Receber_Novo::contaMarcados(const QString& condicao) {
    // With no mark the answer is known to be 0, so no statement is sent.
    if (!query_->Active() || marks_.NoneMarked())
        return 0;
    Params params;
    const QString sql = ListTotalsSql(ListStatementOf(*query_), QStringLiteral("count(*)"), &marks_, condicao, params);
    return session_.SelectValue(sql, params).toInt();
}

int TF_Titulo_Receber_Novo::QuantidadeSelecionados() { return contaMarcados({}); }

int TF_Titulo_Receber_Novo::QuantidadeBoletosNovos() { return contaMarcados(QStringLiteral("lista.qtde_boletos = 0")); }

// Calls `linha` for each marked title that meets `condicao`, with the listed columns as the
// dataset's fields. The statement is a separate one, so the grid's current record doesn't move. A
// caller that writes to the database per title should gather the rows first, as marcadosComBoleto
// does.
void TF_Titulo_Receber_Novo::ParaCadaMarcado(const QString& colunas, const QString& condicao,
                                             const std::function<void(const Dataset&)>& linha) {
    if (!query_->Active() || marks_.NoneMarked())
        return;
    Params params;
    const QString sql = ListRowsSql(ListStatementOf(*query_), colunas, &marks_, condicao, params);
    ForEachRow(session_, sql, params, linha);
}

// Export ------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::B_ExportarClick() {
    const std::optional<QString> arquivo =
        Dialogs().ChooseFile(QStringLiteral("Exportar"), {}, QStringLiteral("Arquivos CSV (*.csv)"), true);
    // No value means the dialog was cancelled, which ends quietly; a blank name was confirmed and
    // gets a message.
    if (!arquivo)
        return;
    if (arquivo->trimmed().isEmpty()) {
        ShowError(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"));
        return;
    }
    if (!query_->Active() || query_->IsEmpty()) {
        ShowInformation(QStringLiteral("Não há dados para serem gerados !"));
        return;
    }
    // Every title of the search, read again a chunk at a time with only the file's columns:
    // neither the rows the grid holds nor the ones it has not read yet are touched.
    TitulosCsvArquivo csv(NomeArquivoCsv(*arquivo));
    Params params;
    // The null in place of the marks takes all titles of the search, marked or not.
    const QString sql = ListRowsSql(ListStatementOf(*query_), ColunasTitulosCsv(), nullptr, {}, params);
    ForEachRow(session_, sql, params, [&](const Dataset& titulo) { csv.Linha(titulo); });
    // Reached after the last row; if reading or writing a row throws, neither this nor the success
    // message runs.
    csv.Conclui();
    ShowInformation(QStringLiteral("Arquivo gerado !"));
}

// Boleto batch ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::B_BoletoClick() {
    // Issues boletos for the marked titles in two passes: the editor's batch for those without
    // one, then reemiteBoletosGerados for those that have one. The refusals, and the divergence
    // report if a check asked for it, come after both passes, so the clerk is told once.
    const int n = QuantidadeSelecionados();
    if (n < 1) {
        ShowWarning(QStringLiteral("Nenhum título foi selecionado."));
        return;
    }
    // The plural is put on each word: n = 1 asks "do boleto do Título selecionado?", n = 3 asks
    // "dos boletos dos Títulos selecionados?".
    const QString s = n >= 2 ? QStringLiteral("s") : QString();
    if (!Confirm(QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") + s + QStringLiteral(" do") + s +
                 QStringLiteral(" Título") + s + QStringLiteral(" selecionado") + s + QStringLiteral("?")))
        return;
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    query_->DisableControls();
    // Runs however the batch ends, also by exception. It turns the editor's batch flag off,
    // reopens the list so that changed boleto counts are shown, and then lets the grid update
    // again. Errors from the reopening are swallowed because one leaving a destructor would end
    // the program.
    struct Restore {
        TF_Titulo_Receber_Novo* list;
        ~Restore() {
            list->F_Titulo_Receber_Novo_Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
            try {
                list->query_->Close();
                list->query_->Open();
            } catch (...) {
            }
            list->query_->EnableControls();
        }
    } restore{this};
    BoletosNovos = QuantidadeBoletosNovos();
    // Read before the new boletos are issued: a title this batch gives its first boleto is
    // not shown again as one that had it.
    const std::vector<BoletoGerado> comBoleto = marcadosComBoleto();
    // Both are raised while the batch runs and read further down: the first so that the dialog is
    // shown once, the second to decide on the report.
    editor.vMostrouTelaImpressaoBoleto = false;
    editor.vErroHomologacao = false;
    // The choices of this batch come from its own dialog, never from an earlier batch.
    ImprimeVisualiza.clear();
    ImpressaoBoletoDataBase = QDate();
    ImpressaoBoletoJustificativa.clear();
    ImpressaoBoletoValorDocumento = 0;
    RecusasDoLote.clear();
    // The report at the end shows what this batch's checks find.
    TF_Rel_DivergenciaHomologacao::EsvaziaDivergencias(session_);
    // The titles without a boleto: the editor's batch shows the boleto dialog once.
    if (BoletosNovos > 0) {
        // The flag tells the editor it is working for this list. It is dropped again before the
        // second pass, which sets it per title.
        editor.ImpressaoBoletoPelaTelaTituloReceber = true;
        editor.FormShowDetalhe();
        editor.AtualizarBoletoClick();
        editor.ImpressaoBoletoPelaTelaTituloReceber = false;
    }
    // The titles that have one: shown again (or printed) as the dialog's choice says.
    reemiteBoletosGerados(comBoleto);
    if (!RecusasDoLote.isEmpty())
        Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                          QStringLiteral("Não foi gerado o boleto destes títulos:\n") + RecusasDoLote.join(u'\n'), mbOK, mbOK);
    if (editor.vErroHomologacao)
        TF_Rel_DivergenciaHomologacao::MostraDivergenciaHomologacao(session_, this);
}

// Collects the marked titles that already have a boleto, with what reemiteBoletosGerados needs to
// decide on each. A filled DATA_BAIXA is what makes a title count as settled.
std::vector<TF_Titulo_Receber_Novo::BoletoGerado> TF_Titulo_Receber_Novo::marcadosComBoleto() {
    // Gathered first: the log rows go to the database as the batch runs.
    std::vector<BoletoGerado> marcados;
    ParaCadaMarcado(QStringLiteral("lista.chave, lista.codigo_empresa, lista.tipo_cobranca, lista.data_baixa"),
                    QStringLiteral("lista.qtde_boletos <> 0"), [&](const Dataset& t) {
                        marcados.push_back({t.FieldByName(QStringLiteral("CHAVE")).AsFloat(),
                                            t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(),
                                            t.FieldByName(QStringLiteral("TIPO_COBRANCA")).AsString(),
                                            !t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()});
                    });
    return marcados;
}

// Shows or prints the existing boletos again. The first eligible title opens the dialog if the
// editor's batch has not, and the later ones follow the choice made there: with titles A and B and
// no new boleto, A opens the dialog, and choosing "V" makes B go straight to a preview. A failure
// is logged on its title and the loop goes on.
void TF_Titulo_Receber_Novo::reemiteBoletosGerados(const std::vector<BoletoGerado>& marcados) {
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    for (const BoletoGerado& m : marcados) {
        editor.ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            // Old messages go first, so the viewer shows what this run found for the title.
            session_.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receb_inconsistencia "
                                            "WHERE sequencial_titulo_receber = :titulo"),
                             {{QStringLiteral("titulo"), m.chave}});
            // The order of the tests decides the message: a title that is neither of type "CO" nor
            // open gets just the first one. Both refusals come before the dialog, so a refused
            // title doesn't open it.
            if (m.tipoCobranca.trimmed() != QLatin1String("CO")) {
                InsereInconsistencia(m.chave, QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"));
            } else if (m.liquidado) {
                InsereInconsistencia(m.chave, QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
            } else if (editor.vMostrouTelaImpressaoBoleto && ImprimeVisualiza.isEmpty()) {
                // The clerk left the batch's dialog without preview or print: nothing is
                // shown or printed again.
            } else if (!editor.vMostrouTelaImpressaoBoleto) {
                TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(session_, this, &editor, this);
                dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo.setSequencialTitulo(m.chave);
                dialogo.HabilitaDesabilitaComponentes(BoletosNovos > 0);
                RunModal(dialogo);
                // Set after the dialog returns; the titles that follow then take the silent or the
                // direct branch.
                editor.vMostrouTelaImpressaoBoleto = true;
            } else {
                boleto::TF_eDocImpressaoBoleto emissor(session_);
                emissor.ImpressaoBoletoPelaTelaTituloReceber = true;
                emissor.Empresa = m.empresa;
                // "V" asks for the preview; any other non-empty choice passes false.
                emissor.ImprimeBoletoGerado(m.chave, ImprimeVisualiza == QLatin1String("V"));
            }
        } catch (const Abort&) {
        } catch (const std::exception& e) {
            // Abort has its own handler above and leaves no message; other exceptions become the
            // title's logged refusal.
            InsereInconsistencia(m.chave, QString::fromUtf8(e.what()));
        }
    }
}

// Opens the viewer for the current record. The grid's button moves the dataset to its row first,
// so another caller has to place the record itself.
void TF_Titulo_Receber_Novo::MostraInconsistencias() {
    if (!query_->Active() || query_->IsEmpty())
        return;
    TF_Titulo_Receber_Inconsistencias dialogo(session_, query_->FieldByName(QStringLiteral("CHAVE")).AsFloat(), this);
    RunModal(dialogo);
}

// Records a refusal twice: in RecusasDoLote for the message at the end of the batch, and in the
// table the inconsistency viewer reads later.
void TF_Titulo_Receber_Novo::InsereInconsistencia(double sequencial_titulo_receber, const QString& msg) {
    // The key is a double, and the 'f' format with no decimals writes it as a whole number:
    // 1234567 stays "1234567", where the default format would give "1.23457e+06".
    RecusasDoLote << QStringLiteral("Título %1: %2").arg(QString::number(sequencial_titulo_receber, 'f', 0), msg);
    // The id comes from a sequence, and the viewer sorts by it to show the messages in the order
    // they were recorded.
    session_.Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_receb_inconsistencia "
                                    "(id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem) "
                                    "VALUES (nextval('praxo_fin.sq_titulo_receb_inconsistencia'), :titulo, :mensagem)"),
                     {{QStringLiteral("titulo"), sequencial_titulo_receber}, {QStringLiteral("mensagem"), msg}});
}

} // namespace praxo
