/*
 * The list and the editor work on one cached query, so moving in the grid or changing a row
 * reaches the editor through dataset events. The text fields are bound to their columns, whereas
 * the rate goes through a plain number edit that is synchronised by hand in both directions. The
 * list owns the query, and both windows must be gone before it is.
 */
#include "TF_Moeda.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "forms/base/TNumEdit.h"

#include "platform/Dataset.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_Moeda_Detalhe::TF_Moeda_Detalhe(TCachedQuery& table, QWidget* parent) : TF_DetailGrid2(parent), table_(table) {
    setObjectName(QStringLiteral("F_Moeda_Detalhe"));
    setWindowTitle(QStringLiteral("Moeda"));
    auto* form = new QFormLayout(Body);
    DBEdit_Codigo = new TDBEdit(table, QStringLiteral("codigo_moeda"), Body);
    DBEdit_Nome = new TDBEdit(table, QStringLiteral("nome"), Body);
    DBEdit_Simbolo = new TDBEdit(table, QStringLiteral("simbolo"), Body);
    NumEdit_Cotacao = new TNumEdit(Body);
    NumEdit_Cotacao->setObjectName(QStringLiteral("NumEdit_Cotacao"));
    NumEdit_Cotacao->SetDecimals(6);
    DBEdit_Data = new TDBEdit(table, QStringLiteral("data_cotacao"), Body);
    form->addRow(QStringLiteral("Código"), DBEdit_Codigo);
    form->addRow(QStringLiteral("Nome"), DBEdit_Nome);
    form->addRow(QStringLiteral("Símbolo"), DBEdit_Simbolo);
    form->addRow(QStringLiteral("Cotação"), NumEdit_Cotacao);
    form->addRow(QStringLiteral("Data da cotação"), DBEdit_Data);
    FirstTabField = DBEdit_Codigo;
    // The amount edit writes its value into the row as it changes.
    connect(NumEdit_Cotacao, &QLineEdit::textEdited, this, [this] {
        if (table_.State() == DatasetState::Edit || table_.State() == DatasetState::Insert)
            table_.FieldByName(QStringLiteral("cotacao")).SetAsFloat(NumEdit_Cotacao->Value());
    });
    // These events cover moving to another row, a change of state such as a cancelled edit, and a
    // reset of the data. The number edit is not bound to the field, so without this it would go on
    // showing the previous rate.
    listener_ = table.AddListener([this](DatasetEvent event, int) {
        if (event == DatasetEvent::StateChanged || event == DatasetEvent::CurrentChanged || event == DatasetEvent::Reset)
            loadCotacao();
    });
    resize(420, 240);
}

// The listener captures this editor, while the table belongs to the list and can outlive it. Left
// registered, it would be called on a destroyed object.
TF_Moeda_Detalhe::~TF_Moeda_Detalhe() { table_.RemoveListener(listener_); }

// An empty table has no rate to read, except while its first row is being inserted. The field is
// looked up first because FieldByName needs it to exist.
void TF_Moeda_Detalhe::loadCotacao() {
    if (table_.Active() && table_.FindField(QStringLiteral("cotacao")) &&
        (!table_.IsEmpty() || table_.State() == DatasetState::Insert))
        NumEdit_Cotacao->SetValue(table_.FieldByName(QStringLiteral("cotacao")).AsFloat());
}

TF_Moeda::TF_Moeda(Session& session, QWidget* parent)
    : TF_EntryGrid2(parent), query_(std::make_unique<TCachedQuery>(session, QStringLiteral("MainTable"))) {
    setObjectName(QStringLiteral("F_Moeda"));
    setWindowTitle(QStringLiteral("Moedas"));
    query_->SQL = QStringLiteral("SELECT codigo_moeda, nome, simbolo, cotacao, data_cotacao\n"
                                 "  FROM praxo.moeda\n" "/* Clausula WHERE */\n" "/* Clausula ORDER BY */\n"
                                 "ORDER BY codigo_moeda");
    query_->UpdateTable = QStringLiteral("praxo.moeda");
    query_->KeyFields = {QStringLiteral("codigo_moeda")};
    MainTable = query_.get();
    B_Localiza = AddToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    connect(B_Localiza, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_LocalizaClick(); }); });

    Grid = new TDBGrid(*query_, Body);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->OnTitleClick = [this](const QString& field) { RunGuarded([&] { OnCliqueTitulo(field); }); };
    // Going through the button means that a double click does nothing while the button is
    // disabled.
    Grid->OnDblClick = [this] { B_Altera->click(); };
    auto* layout = new QVBoxLayout(Body);
    layout->addWidget(Grid);
    B_Print->setEnabled(true);
    F_Moeda_Detalhe = new TF_Moeda_Detalhe(*query_, this);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(session, this);
    // The fields are set up after opening, when the result's columns are there. Titles and widths
    // go by position and must follow the order of the SELECT: index 3 is cotacao, titled "Cotação"
    // and 110 wide. The last column gets no width because it stretches.
    query_->AfterOpen = [this](Dataset&) {
        const char* titles[] = {"Código", "Nome", "Símbolo", "Cotação", "Data da cotação"};
        for (int i = 0; i < 5 && i < query_->FieldCount(); ++i)
            query_->Fields(i).DisplayLabel = QString::fromUtf8(titles[i]);
        // The key and the name: the editor refuses a row without them.
        for (const char* campo : {"codigo_moeda", "nome"})
            query_->FieldByName(QString::fromLatin1(campo)).Required = true;
        Grid->setColumnWidth(0, 70);
        Grid->setColumnWidth(1, 220);
        Grid->setColumnWidth(2, 80);
        Grid->setColumnWidth(3, 110);
    };
}

TF_Moeda::~TF_Moeda() {
    // Members are destroyed before the base class deletes its child widgets. Left to that, the
    // grid and the editor would outlive query_, and the editor's destructor would remove its
    // listener from a freed table.
    delete Grid;  // the grid and the editor read the query
    delete F_Moeda_Detalhe;
    delete F_PesquisaGlobal5;
}

void TF_Moeda::B_NovoClick() { F_Moeda_Detalhe->NovoRegistro(*MainTable); }
void TF_Moeda::B_AlteraClick() {
    if (!MainTable->IsEmpty())
        F_Moeda_Detalhe->AlteraRegistro(*MainTable);
}
void TF_Moeda::B_ExcluiClick() {
    if (!MainTable->IsEmpty())
        F_Moeda_Detalhe->ExcluiRegistro(*MainTable);
}

void TF_Moeda::B_LocalizaClick() {
    // The search lists currencies by name but hands back column 1, the code, which is the key used
    // to find the row in the list. A null answer leaves the list where it was.
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT codigo_moeda AS \"Código\", nome AS \"Nome\", simbolo AS \"Símbolo\" FROM praxo.moeda ORDER BY nome"),
        1, 2, 3, pgWordSearch);
    if (!codigo.isNull())
        MainTable->Locate(QStringLiteral("codigo_moeda"), codigo);
}

} // namespace praxo
