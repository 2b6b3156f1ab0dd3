// "Impressão de Recibos": previews or prints the receipts of the cheques selected on the
// cheque screen. The print dialog is asked once before a preview and twice before printing.
#pragma once

#include "forms/base/TF_Print_Form5.h"

#include <functional>

namespace praxo {

class TF_Impressao_Cheque_Fresquin;

class TF_Relatorio_Recibo : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Relatorio_Recibo(TF_Impressao_Cheque_Fresquin& tela, QWidget* parent = nullptr);

    // The print dialog; false cancels the action. By default the dialog service asks.
    std::function<bool()> PrintDialog1;

    void B_ImprimeClick(bool imprime);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TF_Impressao_Cheque_Fresquin& tela_;
};

} // namespace praxo
