// The criteria-table filter of the newer lists: rows of connector, column, operator and one
// or two values, turned into a WHERE block at the list statement's where marker. Columns
// and operators come only from the dialog's own lists and every value is a bound
// parameter (:criterio_n), so a quote in a value is just a character. The new statement is
// tried against the database (no rows) before the list takes it.
#pragma once

#include <QMap>

#include "BaseForms.h"

#include "database/Params.h"

#include <QHash>

#include <memory>

class QLabel;

namespace praxo {

class Dataset;
class Query;
class TDBComboBox;
class TDBEdit;
class TDBGrid;

class TF_FiltroGlobal2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    static const QStringList Conectores;  // "E", "OU"
    static const QStringList Operadores;  // sorted, as the operator list shows them

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* DBCtrlGrid1;
    TDBGrid* GridCriterios;  // every criteria row; the controls below edit the current one
    TDBComboBox* DBComboBox1;  // CAMPO
    TDBComboBox* DBComboBox2;  // OPERADOR
    TDBEdit* DBEdit1;          // VALOR1
    TDBEdit* DBEdit2;          // VALOR2
    TDBComboBox* DBComboBox3;  // CONECTOR
    QWidget* DBNavigator1;
    QToolButton* nbInsert;
    QToolButton* nbDelete;

    // The criteria table: in memory only, never written to the database.
    Dataset& Q_Criterio() { return *criterio_; }
    bool OK = false;  // the last Filtro applied a new statement
    // The column offered under each caption (empty when the list has none).
    QHash<QString, QString> Captions;

    // Shows the dialog; on OK and a passing test the query takes the new statement and is
    // reopened.
    void Filtro(Query& MTable);
    // The OK steps without the dialog: build, test and apply.
    bool Aplica(Query& MTable);

    void Q_CriterioAfterInsert();
    void DBEdit1Click();
    void DBEdit2Click();
    void DBComboBox2Change();

private:
    struct Built;
    std::unique_ptr<Built> build(const Query& table, const QStringList& lines) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<Dataset> criterio_;
    QString CampoDefault;
    // What the clerk chose in the field, operator and connector lists before any criterion
    // row existed: the row the first typing or "+" creates takes it.
    QMap<QString, QString> escolhasSemLinha_;
    Params ParametersValues;
};

// The criteria table's columns on an empty in-memory dataset (the dialog's and the list's).
void CriaTabelaCriterio(Dataset& criterio);
// Empties target and copies source's rows into it, field by position.
void CopiaCriterios(Dataset& source, Dataset& target);

} // namespace praxo
