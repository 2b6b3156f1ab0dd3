// "Observação": shows the observation of one occurrence, read-only.
#pragma once

#include "forms/base/BaseForms.h"

class QPlainTextEdit;

namespace praxo {

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* parent = nullptr);
    QPlainTextEdit* mObservacao;
};

} // namespace praxo
