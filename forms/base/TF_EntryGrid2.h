// The list form: rows of one main query in a grid with new, change, delete, filter, print
// and close. A descendant binds the action buttons to its record editor.
#pragma once

#include "BaseForms.h"

#include "database/Params.h"

class QAction;

namespace praxo {

class Query;
class TCachedQuery;
class TDBGrid;

class TF_EntryGrid2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    Params ULTIMOS_VALORES_Filtro;  // bound values of the last criterion
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    Query* MainTableFiltro = nullptr;
    TCachedQuery* MainTable = nullptr;
    TDBGrid* Grid = nullptr;

    void FormShow();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    void B_FiltroClick();
    void AplicaFiltro(const QString& condicao);
    void B_PrintClick();
    void OnCliqueTitulo(const QString& fieldName);
    void SetMaintableFiltro(Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Reloads the current row from the database by its unique key column.
    void AtualizaValueFields(const QString& pChaveUnica);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void filtra(bool oculto, const QString& condicaoExtra);
    bool shown_ = false;
};

// Title-click ordering any screen calls from its grids (ascending only).
void OrdenaColunaGrid(Query& query, const QString& fieldName);

} // namespace praxo
