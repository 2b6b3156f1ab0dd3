// "Informe o número da cópia cheque...": the first copy number of a copies run.
#pragma once

#include "forms/base/BaseForms.h"

class QSpinBox;

namespace praxo {

class TF_Impressao_Cheque_Fresquin_Numero : public TFilter {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Fresquin_Numero(QWidget* parent = nullptr);
    QSpinBox* Edit_Copia;  // "Cópia"
};

} // namespace praxo
