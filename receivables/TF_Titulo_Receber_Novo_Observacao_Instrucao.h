// Shows the whole observation of the instruction under the editor's cursor.
#pragma once

#include "forms/base/BaseForms.h"

class QPlainTextEdit;

namespace praxo {

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(Dataset& instrucoes, QWidget* parent = nullptr);

    QPlainTextEdit* DBMemo_OBSERVACAO;
    void FormShowObservacao();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dataset& instrucoes_;
};

} // namespace praxo
