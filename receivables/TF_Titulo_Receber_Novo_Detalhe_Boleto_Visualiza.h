// The details of the title a complementary or substitute boleto generated: read-only texts
// bound to the current row of the dialog's generated-title query.
#pragma once

#include "forms/base/BaseForms.h"

namespace praxo {

class Dataset;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(Dataset& gerado, QWidget* parent = nullptr);
};

} // namespace praxo
