// "Modificar Cheque": the payee of a cheque in the print list may change before printing;
// number and amount are shown only.
#pragma once

#include "forms/base/TF_Detail_Grid.h"

#include <memory>

class QLineEdit;

namespace praxo {

class Dataset;
class TDBEdit;

class TF_Impressao_Cheque_Modifica_Fresquin : public TF_Detail_Grid {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Modifica_Fresquin(QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Modifica_Fresquin() override;

    // The row being changed: DOCUMENTO, NOMINAL and VALOR.
    Dataset& Cheque() { return *cheque_; }
    TDBEdit* DBEdit1;  // "Nº"
    TDBEdit* DBEdit2;  // "Nominal"
    TDBEdit* DBEdit3;  // "Valor"

    // Shows the row; answers the payee confirmed with OK, or a null text on Cancela.
    QString Modifica(const QString& documento, const QString& nominal, double valor);

private:
    std::unique_ptr<Dataset> cheque_;
};

} // namespace praxo
