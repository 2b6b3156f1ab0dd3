/*
 * Shows the logged messages of one title in a read-only grid. The constructor does the whole job:
 * it runs the query for the given title, builds the grid over the open result and hides the two
 * key columns and the tool buttons for new and save. The destructor then has to take the grid down
 * before the query it reads.
 */
#include "TF_Titulo_Receber_Inconsistencias.h"

#include "forms/base/DataControls.h"

#include "database/Query.h"

#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(Session& session, double sequencial_titulo_receber,
                                                                     QWidget* parent)
    : TCF_DetailGrid7(parent), query_(std::make_unique<Query>(session, QStringLiteral("Q_Inconsistencias"))) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setWindowTitle(QStringLiteral("Detalhes Inconsistência"));
    Q_Inconsistencias = query_.get();
    query_->SQL = QStringLiteral(
        "SELECT id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem\n"
        "  FROM praxo_fin.titulo_receb_inconsistencia\n"
        " WHERE sequencial_titulo_receber = :sequencial_titulo_receber\n"
        " ORDER BY id_titulo_receb_inconsistencia");
    query_->ParamByName(QStringLiteral("sequencial_titulo_receber"), sequencial_titulo_receber);
    query_->Open();
    query_->FieldByName(QStringLiteral("MENSAGEM")).DisplayLabel = QStringLiteral("Inconsistência");
    auto* layout = new QVBoxLayout(Body);
    DBGrid1 = new TDBGrid(*query_, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // Columns are found by field name, so the SELECT list may be reordered without hiding the
    // wrong one.
    DBGrid1->setColumnHidden(query_->FieldIndex(QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA")), true);
    DBGrid1->setColumnHidden(query_->FieldIndex(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")), true);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A message is read whole: it wraps at the column's width and its row grows with it.
    DBGrid1->setWordWrap(true);
    DBGrid1->setTextElideMode(Qt::ElideNone);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(DBGrid1);
    SetToolButtonVisible(B_Novo, false);
    SetToolButtonVisible(B_Grava, false);
    resize(640, 300);
}

// Members are destroyed before the QWidget base deletes its children, so a grid left to its parent
// would outlive query_ and refer to a dead dataset.
TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() {
    delete DBGrid1;  // before the dataset it shows
}

} // namespace praxo
