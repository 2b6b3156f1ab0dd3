// The follow-up dialog of the title editor ("Acompanhamento de Cobrança"): one collection
// comment of the title with its next follow-up date, a row of the editor's comment dataset.
#pragma once

#include "forms/base/TF_DetailGrid5.h"

class QCheckBox;
class QPlainTextEdit;

namespace praxo {

class TDBEdit;

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Acompanhamento_Titulo_Receber(TCachedQuery& comentarios, QWidget* parent = nullptr);

    QPlainTextEdit* DBRichEdit_COMENTARIO;
    QCheckBox* cbProxAcompanhamento;
    TDBEdit* DBEDATA_PROX_OCORRENCIA;

    void FormShowAcompanhamento();
    void cbProxAcompanhamentoClick();

private:
    void habilitaData(bool habilitada);
    void carregaComentario();
};

} // namespace praxo
