// The search dialogs over a statement the caller supplies: the rows in a read-only grid,
// a word typed against a chosen column narrows them, OK returns the result column of the
// chosen row (Null on cancel). The word is always a bound parameter; the column and the
// operator come only from the dialog's own lists.
#pragma once

#include "BaseForms.h"
#include "WaitCursor.h"

#include <QVariant>

#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Query;
class Session;
class TDBGrid;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(Session& session, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    QWidget* Panel1;
    QComboBox* ComboBox1;  // columns
    QComboBox* ComboBox2;  // operators
    QLineEdit* Word_Search;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_Pesquisa;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    TDBGrid* DBGrid1;
    Query& DialogQuery() { return *Query_; }

    QVariant Open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style);

    // The comparison after the column, with the value as the bound parameter :pesquisa.
    static QString Predicado(const QString& operador);
    // The pattern or value bound for the operator and the (trimmed) word.
    static QString ValorPredicado(const QString& operador, const QString& valor);
    virtual void B_PesquisaClick();
    virtual void DBGrid1TitleClick(const QString& fieldName);

protected:
    TF_PesquisaGlobal2(Session& session, QWidget* parent, const QStringList& operators);
    QVariant openWith(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                      const QString& orderField);
    // With the query open: the panel for the style, the dialog shown modally, the result
    // column of the chosen row taken (Null on cancel) and the query closed.
    QVariant showAndTake(int resultField, int defaultField, int defaultOperator, pgStyle style);
    virtual void afterOpen() {}
    // The field list of the search panel; the standard lists the result's field names.
    virtual void fillFieldList();
    // The searched column as SQL (quoted), from the field list's entry; empty when the
    // entry is not a column of the result.
    virtual QString searchColumn();
    // What confirming hands back and how the query is left (the standard closes it).
    virtual QVariant takeResult(bool confirmed, int resultField);
    // The word search's WHERE block at the where marker (the old one removed), its value
    // bound; false when the column or operator is not one of the dialog's own.
    bool insertWhereLine(QStringList& lines);
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<Query> Query_;
    QToolButton* searchButton_;
};

class TF_PesquisaGlobal5 : public TF_PesquisaGlobal2 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(Session& session, QWidget* parent = nullptr);
    QToolButton* B_Localiza;
    QVariant Open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const QString& orderField = {});
    void B_PesquisaClick() override;

protected:
    // A search that leaves exactly one row takes it at once; with several, back to the first.
    void takeSingleRow();
    void afterOpen() override;
    void showEvent(QShowEvent* event) override;
};

} // namespace praxo
