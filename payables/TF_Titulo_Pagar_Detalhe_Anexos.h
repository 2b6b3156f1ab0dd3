// "Título Pagar Detalhe Anexos": adds or changes one attachment of the payable title the
// editor shows. It edits the editor's attachment dataset (not owned); the file is chosen with
// B_Anexo (F3 in the file field) and its bytes are written with the row, in the same
// transaction. Changing only the description keeps the stored file.
#pragma once

#include "forms/base/TF_DetailGrid2.h"

namespace praxo {

class TDBEdit;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos(TCachedQuery& anexos, QWidget* parent = nullptr);

    TDBEdit* edtArquivo;    // NOME_ARQUIVO, read-only
    QToolButton* B_Anexo;
    TDBEdit* edtDescricao;  // DESCRICAO, up to 250 characters
    QString arquivoAnexado; // the file chosen while the dialog is open; empty when none

    void FormShowAnexos();
    void B_AnexoClick();

private:
    void antesDeGravar(Dataset& d);
    void gravaArquivo();
    TCachedQuery& table_;
};

} // namespace praxo
