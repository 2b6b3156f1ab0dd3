// The free-criterion filter of the lists: the user writes or assembles a condition and an
// ordering; OK wraps the list's initial statement, tests it against the database (no rows)
// and hands it back. The criterion reads as the clerk reads it (captions, Portuguese
// operators, Brazilian values); OK turns it into the condition, each value a bound parameter
// (:filtro_n) and each column one of the query's own.
#pragma once

#include "BaseForms.h"

#include "FiltroCriterio.h"

#include "database/Params.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabWidget;

namespace praxo {

class Query;

class TF_FiltroGlobal : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QListWidget* ListFieldWhere;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QPlainTextEdit* MemoWhere;
    QCheckBox* ckDesc;
    QToolButton* B_OK;
    QToolButton* B_Cancela;

    QString ResultCommand;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    Params ParametersValues;  // the list query's own parameters
    Params Valores;           // values of the built statement's :filtro_n parameters

    // The statement to use: the built one on OK (at once when oculto), else the query's own.
    QString Filtro(Query& table, bool oculto);
    void SetOrdem(const QStringList& order);
    QString OrdemTexto() const;  // the chosen ordering as a comma list

    // Operator buttons: a comparison, a pattern (1 starts, 2 contains, 3 ends), a range.
    void Expressao(const QString& titulo, const QString& operador);
    void ExpressaoLike(int opcao);
    void Periodo();
    bool ExecutaOK();  // builds and tests; false after showing the error
    void SpeedButton1Click();  // empties the criterion and its values

private:
    static QListWidgetItem* fieldItem(const QString& caption, const QString& field);
    static QString fieldOf(const QListWidgetItem* item);  // the column an item stands for
    QString captionOf(const QString& fieldName) const;
    QString selectedColumn() const;
    const CampoFiltro* selectedField() const;
    QString selectedCaption() const;
    QString shownValue(const QString& value) const;  // raises Abort on an invalid date
    QString condition(const QString& criterio) const;
    QString orderList() const;
    Query* MTable = nullptr;
    QString StrWhere;
    std::vector<CampoFiltro> campos_;  // the query's columns as the criterion names them
};

} // namespace praxo
