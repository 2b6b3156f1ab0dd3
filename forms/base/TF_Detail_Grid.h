// Simple OK/Cancel record dialog over any dataset, without transactions or rights.
#pragma once

#include "BaseForms.h"

namespace praxo {

class TF_Detail_Grid : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget* parent = nullptr);

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QChar operation = QLatin1Char('C');  // 'N' new, 'A' change, 'C' consult
    QWidget* FirstTabField = nullptr;

    void NovoRegistro(Dataset* table);
    void AlteraRegistro(Dataset* table);
    void ConsultaRegistro(Dataset* table);

    // Answers false when there is nothing to work on (the dialog then closes).
    bool FormActivate();
    void B_OKClick();
    void B_CancelaClick();
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void visit(Dataset* table, QChar op);
    Dataset* MainTable = nullptr;
    bool press_ok = false;
};

} // namespace praxo
