// The attachments of an entry invoice: its own and those of the payable titles tied to it
// (the titles carrying the invoice when it has no due-date rows, else the titles its due-date
// rows name). Read-only; a click on a file's link opens it.
#pragma once

#include "forms/base/BaseForms.h"

#include <memory>

namespace praxo {

class Query;
class Session;
class TDBGrid;

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(Session& session, QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    // Opens the list for the invoice; answers whether it has any attachment.
    bool Abre(qint64 notaEntrada);
    void AbreAnexoAtual();

    std::unique_ptr<Query> Q_NotaEntradaAnexos;
    TDBGrid* DBGrid1;

private:
    Session& session_;
};

} // namespace praxo
