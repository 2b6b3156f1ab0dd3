// The list form: rows of one main query in a grid with new, change, delete, filter, print
// and close. A descendant binds the action buttons to its record editor.
#pragma once

#include "ListForm.h"

#include "database/Params.h"

namespace praxo {

class Query;

class TF_EntryGrid2 : public ListForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    Params ULTIMOS_VALORES_Filtro;  // bound values of the last criterion
    Query* MainTableFiltro = nullptr;

    void FormShow() override;
    void B_FiltroClick() override;
    void AplicaFiltro(const QString& condicao);
    void OnCliqueTitulo(const QString& fieldName);
    void SetMaintableFiltro(Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Reloads the current row from the database by its unique key column.
    void AtualizaValueFields(const QString& pChaveUnica);

private:
    Query& filterTarget();
    void filtra(bool oculto, const QString& condicaoExtra);
};

// Title-click ordering any screen calls from its grids (ascending only).
void OrdenaColunaGrid(Query& query, const QString& fieldName);

} // namespace praxo
