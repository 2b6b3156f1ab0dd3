// The receivable-title list of the receivables subsystem as the return screens use it: a
// new title for a return, or one title consulted read-only.
#pragma once

#include "NeighbourScreens.h"

#include <memory>

namespace praxo {

class Session;
class TF_Titulo_Receber_Novo;

class ListaTitulosReceber : public vizinhos::TF_Titulo_Receber_Novo {
public:
    ListaTitulosReceber(Session& session, QWidget* owner);
    ~ListaTitulosReceber() override;
    QVariant PrimeiraEmpresa() override;
    void AbreTitulos() override;
    void B_NovoClick() override;
    void B_AlteraClick(bool somenteLeitura) override;

private:
    std::unique_ptr<praxo::TF_Titulo_Receber_Novo> lista_;
};

} // namespace praxo
