// The export dialog: a query to a spreadsheet or a listing to PDF, to a path the user types
// or picks.
#pragma once

#include "BaseForms.h"

class QComboBox;
class QLineEdit;

namespace praxo {

class PagedReport;
class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    QComboBox* cxComboFormaExportar;
    QLineEdit* caminho;
    QToolButton* b_arquivo;

    Dataset* Q_Registro = nullptr;
    const PagedReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void b_arquivoClick();
    void B_LocalizaClick() override;

private:
    TF_Print_Form5* exporter_;
};

} // namespace praxo
