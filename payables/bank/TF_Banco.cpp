/*
 * Shows the banks in a grid and leaves entering, changing and deleting one to the editor form it
 * creates. List and editor share one cached query, so the editor works on the row the list stands
 * on. The query's insert and post hooks pass to the editor, which holds the defaults and the
 * checks. The query must outlive both the grid and the editor, which shapes the destructor.
 */
#include "TF_Banco.h"

#include "TF_Banco_Detalhe.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Field.h"

#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_Banco::TF_Banco(Session& session, QWidget* parent)
    : TF_EntryGrid2(parent), query_(std::make_unique<TCachedQuery>(session, QStringLiteral("MainTable"))) {
    setObjectName(QStringLiteral("F_Banco"));
    setWindowTitle(QStringLiteral("Banco"));
    // The join sits in a subselect, so conditions and sorting can name its columns without b. or
    // c.; the left join keeps a bank that has no default account.
    query_->SQL = QStringLiteral(
        "SELECT * FROM (SELECT b.*, c.numero_conta, c.nome AS nome_conta_corrente\n"
        "                 FROM praxo_fin.banco b\n"
        "                 LEFT JOIN praxo_fin.conta_corrente c\n"
        "                   ON c.sequencial_conta_corrente = b.seq_conta_corrente_default) banco\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY codigo_banco");
    query_->UpdateTable = QStringLiteral("praxo_fin.banco");
    query_->KeyFields = {QStringLiteral("codigo_banco")};
    MainTable = query_.get();
    Grid = new TDBGrid(*query_, Body);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->OnTitleClick = [this](const QString& field) { RunGuarded([&] { OnCliqueTitulo(field); }); };
    Grid->OnDblClick = [this] { B_Altera->click(); };
    auto* layout = new QVBoxLayout(Body);
    layout->addWidget(Grid);
    B_Print->setEnabled(true);
    F_Banco_Detalhe = new TF_Banco_Detalhe(session, *query_, this);
    query_->AfterOpen = [this](Dataset& d) {
        const std::pair<const char*, const char*> colunas[] = {
            {"CODIGO_BANCO", "Código"}, {"NOME", "Nome"}, {"HOME_PAGE", "Home Page"}};
        // Hiding everything first means a column added to banco stays out of the grid until
        // colunas names it.
        for (int i = 0; i < d.FieldCount(); ++i)
            Grid->setColumnHidden(i, true);
        for (const auto& [campo, titulo] : colunas)
            if (Field* f = d.FindField(QLatin1String(campo))) {
                f->DisplayLabel = QString::fromUtf8(titulo);
                Grid->setColumnHidden(f->Index(), false);
            }
        // The account's number and name are shown, never written to the bank.
        for (const char* c : {"NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            if (Field* f = d.FindField(QLatin1String(c)))
                f->ProviderFlags = 0;
    };
    query_->AfterInsert = [this](Dataset&) { F_Banco_Detalhe->BancosAfterInsert(); };
    query_->BeforePost = [this](Dataset&) { F_Banco_Detalhe->BancosBeforePost(); };
}

TF_Banco::~TF_Banco() {
    // Members are destroyed before the QWidget base deletes its children, so without these deletes
    // query_ would go first.
    delete Grid;  // the grid and the editor read the query
    delete F_Banco_Detalhe;
}

void TF_Banco::B_NovoClick() { F_Banco_Detalhe->NovoRegistro(*MainTable); }

void TF_Banco::B_AlteraClick() {
    if (!MainTable->IsEmpty())
        F_Banco_Detalhe->AlteraRegistro(*MainTable);
}

void TF_Banco::B_ExcluiClick() {
    if (!MainTable->IsEmpty())
        F_Banco_Detalhe->ExcluiRegistro(*MainTable);
}

} // namespace praxo
