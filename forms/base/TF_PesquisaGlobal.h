// The oldest search dialog: the caller fills the dialog's query itself (with the parameter
// :WordSearch when the search panel is shown), and OK returns one column of the chosen
// row and keeps every column of it. The typed word only ever reaches :WordSearch.
#pragma once

#include "TF_PesquisaGlobal2.h"

#include <QVariantList>

class QLabel;

namespace praxo {

class TF_PesquisaGlobal : public TF_PesquisaGlobal2 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(Session& session, QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* RadioButton1;  // Conteúdo
    QRadioButton* RadioButton2;  // Iniciado por
    QRadioButton* RadioButton3;  // Finalizado por
    int ResultField = 1;
    bool WordSearch = false;

    // The caller has set the query's statement and parameters; Null on cancel.
    QVariant Open();
    // Column index (from 1) of the row chosen by the last successful Open.
    QVariant GetResults(int index) const;
    // The :WordSearch value for the typed word and the ticked match mode.
    QString WordSearchValue() const;
    void B_PesquisaClick() override;
    void DBGrid1TitleClick(const QString& fieldName) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariantList Results;
};

} // namespace praxo
