/*
 * Lists payable titles under a search panel and opens the editor to add, change, view or delete
 * them. A search runs from B_PesquisaClick to Abre, which restores the original statement and sets
 * the parameters of the screen; beforeOpen then reads those parameters and switches the matching
 * blocks of the SQL on, so it must run after they are set and before the statement is executed.
 * The grid and the editor work on the same dataset, query_, and each change ends with a fresh read
 * of the list.
 */
#include "TF_Titulo_Pagar.h"

#include "PayableListSql.h"
#include "PayableQuery.h"
#include "TF_Titulo_Pagar_Detalhe.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ListSearchPanel.h"
#include "forms/base/WaitCursor.h"

#include "database/KeyWindow.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/SqlText.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/DecimalText.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// Grid columns: caption and field, in display order.
const QList<QPair<const char*, const char*>> kGridColumns = {
    {"Empresa", "CODIGO_EMPRESA"},         {"Chave", "SEQUENCIAL_TITULO_PAGAR"}, {"Esp.", "CODIGO_ESPECIE"},
    {"Número", "NUMERO_TITULO"},           {"Fornecedor", "CODIGO_CLIENTE_FORNECEDOR"},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR"}, {"Origem", "ORIGEM"},          {"Emissão", "DATA_EMISSAO"},
    {"Vencimento", "DATA_VENCIMENTO"},     {"Moeda", "CIFRA"},                  {"Valor", "VALOR"},
    {"Valor Atualizado", "VALOR_ATUALIZADO"}, {"Valor Aberto", "VALOR_ABERTO"}, {"Liquidação", "DATA_BAIXA"},
    {"Situação", "SITUACAO"},              {"Modalidade", "DESCRICAO_MODALIDADE_PAGAMENTO"},
    {"Banco Pagamento", "CODIGO_BANCO_PAGAMENTO"}, {"Documento Pagamento", "DOCUMENTO_PAGAMENTO"},
};

} // namespace

// Returns a reference to the one shared slot, so the constructor and destructor can assign through
// it. It is null while no list form exists.
TF_Titulo_Pagar*& F_Titulo_Pagar() {
    static TF_Titulo_Pagar* current = nullptr;
    return current;
}

QDate TF_Titulo_Pagar::Hoje() { return LocalNow().date(); }

TF_Titulo_Pagar::TF_Titulo_Pagar(Session& session, QWidget* parent)
    : TF_EntryGrid2(parent), session_(session), query_(std::make_unique<PayableQuery>(session)),
      empresas_(std::make_unique<Query>(session, QStringLiteral("Q_Empresa"))) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    // Plain aliases without ownership: query_ and empresas_ own the datasets, so these must not be
    // deleted.
    Q_TituloPagar = query_.get();
    Q_Empresa = empresas_.get();
    query_->SQL = PayableListSql();
    // The first rows show at once; the others are read, and worked out, as the grid scrolls.
    query_->FetchRows = KeyWindow::kDefaultChunkRows;
    // However far the clerk scrolls, a few chunks are held: the grid still spans the search.
    query_->FetchHoldRows = 3 * KeyWindow::kDefaultChunkRows;
    query_->KeyColumn = QStringLiteral("SEQUENCIAL_TITULO_PAGAR");
    MainTable = query_.get();
    // Needs query_ to exist, because the grid is built on it and AfterOpen is attached to it.
    buildScreen();
    bindRules();
    F_Titulo_Pagar() = this;
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(*this);
    vCapitalGiro = false;
    // Keeps the untouched statement, because beforeOpen rewrites query_->SQL on each search and
    // Abre has to start again from this text.
    sql_titulo_pagar = query_->SQL;
    loadEmpresas();
    // Starts with the setting of the session's company; B_AlteraClick loads it again for the
    // company of the chosen title.
    AbreBloqueiaAlteracaoTitulo(EmpresaAtual(session_));
}

// The members, query_ among them, are destroyed right after this body, while child widgets would
// go only later in the QWidget destructor. The grid and editor are therefore deleted here, while
// the dataset still exists.
TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    delete DBGrid1;  // the grid and the editor read the dataset
    delete F_Titulo_Pagar_Detalhe;
    // A later instance may have taken the slot; only the form that is still registered clears it.
    if (F_Titulo_Pagar() == this)
        F_Titulo_Pagar() = nullptr;
}

void TF_Titulo_Pagar::buildScreen() {
    SetToolButtonVisible(B_Filtro, false);
    B_Print->setEnabled(true);
    auto* layout = new QVBoxLayout(Body);
    search_ = new ListSearchPanel(searchSetup(), Body);
    // The panel's controls under the list's own names.
    search_->ControlesEm(Combo_Empresa, ComboBox1, ComboBox2, Word_Search,
                         RadioMaiuscula, RadioMinuscula, RadioIdentico, B_Pesquisa);
    search_->SituacoesEm(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
    layout->addWidget(search_);

    DBGrid1 = new TDBGrid(*query_, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->SetReadOnly(true);
    Grid = DBGrid1;
    layout->addWidget(DBGrid1);
    // Goes through the button, so a double click does nothing while B_Altera is disabled.
    DBGrid1->OnDblClick = [this] { B_Altera->click(); };
    connect(search_, &ListSearchPanel::Pesquisar, this, [this] { RunGuarded([this] { B_PesquisaClick(); }); });
    // Runs after each open: hides all columns, then shows those in kGridColumns in that order.
    // Fields that are not listed stay available to the code through the dataset.
    query_->AfterOpen = [this](Dataset&) {
        for (int c = 0; c < query_->FieldCount(); ++c)
            DBGrid1->setColumnHidden(c, true);
        QHeaderView* header = DBGrid1->horizontalHeader();
        int visual = 0;
        for (const auto& [caption, field] : kGridColumns) {
            const int index = query_->FieldIndex(QLatin1String(field));
            // A listed field that the result lacks is skipped without advancing visual, so it
            // leaves no gap in the order.
            if (index < 0)
                continue;
            query_->Fields(index).DisplayLabel = QString::fromUtf8(caption);
            DBGrid1->setColumnHidden(index, false);
            // Field indexes are logical positions and moveSection wants visual ones, so the
            // current place is looked up each time. Columns already placed lie to the left and are
            // not disturbed.
            header->moveSection(header->visualIndex(index), visual++);
        }
    };
    resize(1100, 640);
}

ListSearchSetup TF_Titulo_Pagar::searchSetup() {
    ListSearchSetup setup;
    setup.empresa = QStringLiteral("Combo_Empresa");
    setup.labels = {QStringLiteral("Empresa"), QStringLiteral("Campo"), QStringLiteral("Operador"),
                    QStringLiteral("Conteúdo")};
    // The order must stay that of PayableSearchFields, because beforeOpen uses the index chosen in
    // ComboBox1 to look up the field in that list.
    for (const PayableSearchField& f : PayableSearchFields())
        setup.fields << QString::fromUtf8(f.caption);
    setup.operadores = PayableSearchOperators();
    setup.maiusculas = {QStringLiteral("RadioMaiuscula"), QStringLiteral("Maiúscula")};
    setup.minusculas = {QStringLiteral("RadioMinuscula"), QStringLiteral("Minúscula")};
    setup.identico = {QStringLiteral("RadioIdentico"), QStringLiteral("Idêntico")};
    // B_PesquisaClick reads the first three by position as open, settled and overdue, so their
    // order matters; the fourth is read straight from CheckBox4.
    setup.situacoes = {{QStringLiteral("CheckBox1"), QStringLiteral("Abertos")},
                       {QStringLiteral("CheckBox2"), QStringLiteral("Liquidados")},
                       {QStringLiteral("CheckBox3"), QStringLiteral("Vencidos")},
                       {QStringLiteral("CheckBox4"), QStringLiteral("PagFor")}};
    return setup;
}

void TF_Titulo_Pagar::loadEmpresas() {
    // The added row has code 0, which beforeOpen takes as no company filter. Codes are padded to
    // two digits, so company 7 reads "(07) " and then its name, and sorting by name also sorts
    // those codes.
    empresas_->SQL = QStringLiteral(
        "/*PRG #4043*/ SELECT codigo_empresa, '(' || to_char(codigo_empresa, 'FM09') || ') ' || razao_social AS nome\n"
        "  FROM praxo_fis.empresa WHERE praxo.permissao_empresa(codigo_empresa) = 1\n"
        "UNION ALL SELECT 0, '<Todas>'\n"
        " ORDER BY 2");
    empresas_->Open();
    search_->CarregaEmpresas(*empresas_);
    Combo_Empresa->setCurrentIndex(0);
}

void TF_Titulo_Pagar::AbreBloqueiaAlteracaoTitulo(int empresa) {
    const QVariant v = session_.SelectValue(
        QStringLiteral("/*PRG #4043*/ SELECT altera_titulo_pagar FROM praxo_fin.parametros WHERE codigo_empresa = :empresa"),
        {{QStringLiteral("empresa"), empresa}});
    // A null result, as from an unset column, counts as 0, the value with which B_AlteraClick
    // opens approved titles only for viewing.
    alteraTituloPagar_ = v.isNull() ? 0 : v.toInt();
}

void TF_Titulo_Pagar::SetEmpresa(int codigo) { search_->SetEmpresa(codigo); }

int TF_Titulo_Pagar::Empresa() const { return search_->CodigoEmpresa(); }

bool TF_Titulo_Pagar::ListaVisivel() const { return isVisible(); }

void TF_Titulo_Pagar::FormShow() { B_PesquisaClick(); }

void TF_Titulo_Pagar::B_PesquisaClick() {
    WaitCursor wait;
    // A key of 0 means no particular title, so the status boxes take effect.
    Abre(Empresa(), 0, search_->Situacao(0), search_->Situacao(1), search_->Situacao(2), CheckBox4->isChecked() ? 1 : 0);
}

// Opens the list either for one title, when chave is not 0, or for the given statuses. Statement
// and parameters are both rebuilt, so no criterion or value from an earlier search carries over.
void TF_Titulo_Pagar::Abre(int empresa, double chave, const QString& aberto, const QString& liquidado,
                           const QString& vencido, int retornoPagfor) {
    query_->Close();
    query_->SQL = sql_titulo_pagar;
    query_->Parameters() = Params();
    query_->ParamByName(QStringLiteral("EMPRESA"), empresa);
    query_->ParamByName(QStringLiteral("CHAVE"), chave);
    // An empty status is stored as null, which beforeOpen reads as not given. It applies the
    // status blocks only if all three are given.
    query_->ParamByName(QStringLiteral("ABERTO"), aberto.isEmpty() ? QVariant() : QVariant(aberto));
    query_->ParamByName(QStringLiteral("LIQUIDADO"), liquidado.isEmpty() ? QVariant() : QVariant(liquidado));
    query_->ParamByName(QStringLiteral("VENCIDO"), vencido.isEmpty() ? QVariant() : QVariant(vencido));
    query_->ParamByName(QStringLiteral("RETORNO_PAGFOR"), retornoPagfor);
    query_->Open();
}

// Leans to the narrower view: a null result counts like 0, and beforeOpen then switches on
// CRITERIO-U.
bool TF_Titulo_Pagar::somenteTitulosDoUsuario() {
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT visualizar_titulo_pagar FROM praxo_rh.funcionario WHERE username = :usuario LIMIT 1"),
        {{QStringLiteral("usuario"), UsuarioBanco(session_).trimmed()}});
    return v.isNull() || v.toInt() == 0;
}

// Converts the typed text to the type of the chosen field. Text that does not fit raises an Error
// naming the field, before the statement is run.
QVariant TF_Titulo_Pagar::searchValue(int item) const {
    const QString value = search_->PalavraPesquisa();
    const PayableSearchField& field = PayableSearchFields().at(item);
    const QString caption = QString::fromUtf8(field.caption);
    switch (field.kind) {
    case PayableSearchKind::Text:
        return value;
    case PayableSearchKind::Date: {
        const QDate date = ParseDate(value);
        if (!date.isValid())
            throw Error(QStringLiteral("Pesquisa por %1: '%2' não é uma data válida (dd/mm/aaaa).").arg(caption, value));
        return date;
    }
    case PayableSearchKind::Number: {
        double number = 0;
        // The decimal comma is tried first, so text that both readings accept is taken with the
        // comma.
        if (!DecimalToDouble(value, QLatin1Char(','), number) && !DecimalToDouble(value, QLatin1Char('.'), number))
            throw Error(QStringLiteral("Pesquisa por %1: '%2' não é um valor numérico válido.").arg(caption, value));
        return number;
    }
    }
    return value;
}

// Adapts the statement to the current parameters, user and search text. The blocks in
// PayableListBlocks are switched off first, so a statement already adapted by an earlier open does
// not keep criteria that no longer apply.
void TF_Titulo_Pagar::beforeOpen() {
    Query& q = *query_;
    q.SQL = AlternaBlocosSQL(q.SQL, PayableListBlocks(), false);
    // The date comes from the database server and not from the local clock that Hoje reads, so a
    // wrong clock on the workstation does not change the list.
    q.ParamByName(QStringLiteral("HOJE"), DataHoraServidor(session_).date());
    q.ParamByName(QStringLiteral("USUARIO"), UsuarioBanco(session_).trimmed());
    if (somenteTitulosDoUsuario())
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-U")}, true);
    // Switched on for every user, unlike CRITERIO-U above.
    q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-U2")}, true);
    // A parameter that was not set reads as an empty QVariant: 0 as a number, and null in the
    // status test, so its criterion stays off.
    auto param = [&](const char* name) {
        const QVariant* v = q.Parameters().Find(QLatin1String(name));
        return v ? *v : QVariant();
    };
    if (param("EMPRESA").toInt() != 0)
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-E")}, true);
    if (param("RETORNO_PAGFOR").toInt() == 1)
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-R")}, true);
    // With a key the status blocks are left out, so the title is found whether open or settled.
    // The company and search criteria still apply.
    if (param("CHAVE").toDouble() != 0) {
        q.SQL = AlternaBlocosSQL(q.SQL, {QStringLiteral("CRITERIO-01")}, true);
        TrocaOperadorBloco(q.SQL, QStringLiteral("CRITERIO-01"), QStringLiteral("="));
    } else {
        auto flag = [&](const char* name) { return param(name).toString() == QLatin1String("S"); };
        auto set = [&](const char* name) { return !param(name).isNull(); };
        // With ABERTO "S" and the other two "N" the call is PayableStatusBlocks(true, false,
        // false). One null among the three leaves all status blocks off.
        if (set("ABERTO") && set("LIQUIDADO") && set("VENCIDO"))
            q.SQL = AlternaBlocosSQL(q.SQL, PayableStatusBlocks(flag("ABERTO"), flag("LIQUIDADO"), flag("VENCIDO")), true);
    }
    if (search_->TemCriterio()) {
        const int item = ComboBox1->currentIndex();
        // Converted before the criterion goes into the SQL, so a bad date or number ends the open
        // here with its message.
        const QVariant value = searchValue(item);
        search_->AplicaCriterio(q.SQL);
        q.ParamByName(QLatin1String(PayableSearchFields().at(item).parameter), value);
    }
}

void TF_Titulo_Pagar::B_NovoClick() {
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    editor.AtivaOuDesativa = true;
    editor.b_parcela->setEnabled(true);
    // The editor adds to the open dataset, so a list not yet searched is opened first.
    if (!query_->Active())
        B_PesquisaClick();
    // A new payable the search does not match leaves the clerk where they were.
    const QString lugar = CurrentKey(*query_);
    // The key in lugar is taken before this call, because the editor works on the same dataset and
    // may move its current row.
    editor.NovoRegistro(*query_);
    ReadAgainAfterChange(*query_, lugar);
}

void TF_Titulo_Pagar::B_AlteraClick() {
    if (!query_->Active() || query_->IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    // The list can span companies, so the setting is loaded for the company of this title, and
    // before AlteraTituloPagar is asked below.
    AbreBloqueiaAlteracaoTitulo(query_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    // A title with neither an approval nor a visa is open to change whatever the setting. With one
    // approval and a setting of 0 it is shown read-only.
    const bool semAprovacao = query_->FieldByName(QStringLiteral("EXISTE_APROVACAO")).AsInteger() <= 0 &&
                              query_->FieldByName(QStringLiteral("EXISTE_VISTO")).AsInteger() <= 0;
    if (semAprovacao || AlteraTituloPagar() != 0) {
        editor.AtivaOuDesativa = true;
        editor.b_parcela->setEnabled(false);
        editor.AlteraRegistro(*query_);
        ReadAgainAfterEdit(*query_);
    } else {
        editor.AtivaOuDesativa = false;
        // Viewing changes nothing, so this branch does not read the list again.
        editor.MostraSomenteLeitura(*query_);
    }
}

void TF_Titulo_Pagar::B_ExcluiClick() {
    if (!query_->Active() || query_->IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(*query_);
    // Called without a key, unlike in B_NovoClick, since the title that was current may be gone.
    ReadAgainAfterChange(*query_);
}

} // namespace praxo
