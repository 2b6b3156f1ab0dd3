/*
 * Runs a list over a main query and narrows it through the filter dialog. The statement from
 * before filtering is kept as a baseline, and a filter wraps that baseline instead of the current
 * SQL, so conditions do not pile up. The last criterion, values and order are stored after a
 * changed filter and handed to the next dialog. Title clicks rewrite the order of the current
 * statement.
 */
#include "TF_EntryGrid2.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "FormErrors.h"
#include "SqlMarkers.h"
#include "TF_FiltroGlobal.h"
#include "WaitCursor.h"

#include "database/Query.h"
#include "platform/Errors.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QToolButton>

namespace praxo {

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent)
    : ListForm(parent, EnterRule::C, {QStringLiteral("ToolButton5"), QStringLiteral("ToolButton6"), QStringLiteral("Fechar a tela")}) {
    setWindowTitle(QStringLiteral("F_EntryGrid2"));
    B_Print->setEnabled(false);
}

// The baseline is taken just while it is still empty; taking it again after a filter would nest
// the filtered statement inside the next one.
Query& TF_EntryGrid2::filterTarget() {
    // A descendant with its own start-up may never have named the filtered query.
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (!MainTableFiltro)
        throw Error(QStringLiteral("Esta tela não tem consulta para filtrar."));
    if (SQL_INICIAL_Filtro.isEmpty())
        SQL_INICIAL_Filtro = MainTableFiltro->SQL;
    return *MainTableFiltro;
}

// MainTable must be set before the form is shown, since its SQL becomes the baseline here.
void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    SQL_INICIAL_Filtro = MainTableFiltro->SQL;
    QCoreApplication::processEvents();
    readRights();
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    // The menu actions copy the buttons' state, so these lines must follow the ones that set the
    // buttons.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    MainTable->Open();
}

void TF_EntryGrid2::filtra(bool oculto, const QString& condicaoExtra) {
    Query& target = filterTarget();
    const QString kept = target.SQL;
    TF_FiltroGlobal dialog(this);
    dialog.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    dialog.Valores = ULTIMOS_VALORES_Filtro;
    dialog.CONDICAO_EXTRA = condicaoExtra;
    dialog.SetOrdem(ULTIMO_ORDER_BY_Filtro.split(QLatin1Char(','), Qt::SkipEmptyParts));
    const QString result = dialog.Filtro(target, oculto);
    // The same statement with the same bound values changes nothing.
    bool sameValues = true;
    // If just a bound value goes from 10 to 20, the SQL text stays equal but this loop sees the
    // difference and the list reopens. A value the query does not have yet also counts as a
    // change.
    for (const auto& [name, value] : dialog.Valores.Items()) {
        const QVariant* current = target.Parameters().Find(name);
        sameValues = sameValues && current && *current == value;
    }
    if (result.compare(kept, Qt::CaseInsensitive) == 0 && sameValues)
        return;
    ULTIMO_CRITERIO_Filtro = dialog.MemoWhere->toPlainText();
    ULTIMOS_VALORES_Filtro = dialog.Valores;
    ULTIMO_ORDER_BY_Filtro = dialog.OrdemTexto();
    // Stored for hidden runs; B_FiltroClick() passes it back, so a condition set by AplicaFiltro()
    // still applies when the user filters by hand.
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = dialog.CONDICAO_EXTRA;
    WaitCursor wait;
    target.SQL = result;
    for (const auto& [name, value] : dialog.Valores.Items())
        target.ParamByName(name, value);
    target.Open();
}

void TF_EntryGrid2::B_FiltroClick() { filtra(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const QString& condicao) {
    try {
        filtra(true, condicao);
    } catch (const Abort&) {
        // The dialog already said what is wrong; the list keeps its statement.
    }
}

void TF_EntryGrid2::OnCliqueTitulo(const QString& fieldName) {
    if (fieldName.isEmpty())
        return;
    WaitCursor wait;
    Query& query = *MainTable;
    query.SQL = CliqueTituloSql(query.SQL, fieldName);
    query.Open();
    // The clicked column replaces the whole remembered order, but just when the sorted query is
    // also the filtered one.
    if (&query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = ColumnName(fieldName);
}

void OrdenaColunaGrid(Query& query, const QString& fieldName) {
    WaitCursor wait;
    query.SQL = OrdenaColunaSql(query.SQL, fieldName);
    query.Open();
}

// Looks the row up in the baseline, not in the filtered statement, so it is found even when its
// new values no longer match the filter. If the key finds nothing, the row on screen is left as it
// is.
void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    Query fresh(MainTable->DataSession(), QStringLiteral("Q_Atualiza"));
    fresh.SQL = QStringLiteral("SELECT * FROM (") + SQL_INICIAL_Filtro + QStringLiteral(") X WHERE ") +
                ColumnName(pChaveUnica) + QStringLiteral(" = :pChaveUnica");
    // The baseline is embedded in this statement, so parameters it uses need their values here as
    // well.
    for (const auto& [name, value] : MainTable->Parameters().Items())
        fresh.ParamByName(name, value);
    fresh.ParamByName(QStringLiteral("pChaveUnica"), MainTable->FieldByName(pChaveUnica).Value());
    fresh.Open();
    if (fresh.IsEmpty())
        return;
    // The cache takes the stored values; nothing is written back.
    MainTable->Edit();
    // Fields are paired by position, so both statements must deliver their columns in the same
    // order; the shorter one ends the copy.
    for (int i = 0; i < MainTable->FieldCount() && i < fresh.FieldCount(); ++i)
        MainTable->Fields(i).SetValue(fresh.Fields(i).Value());
    MainTable->Post();
    MainTable->CommitUpdates();
}

} // namespace praxo
