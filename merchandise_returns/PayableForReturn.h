// The payable-title list of the payables subsystem as the return wizard uses it: a refund
// title for the customer, entered in the list's editor in refund mode.
#pragma once

#include "NeighbourScreens.h"

#include <memory>

namespace praxo {

class Session;
class TF_Titulo_Pagar;

class ListaTitulosPagar : public vizinhos::TF_Titulo_Pagar {
public:
    ListaTitulosPagar(Session& session, QWidget* owner);
    ~ListaTitulosPagar() override;
    QVariant PrimeiraEmpresa() override;
    void AbreTitulos() override;
    void NovoTituloModal() override;
    double TituloAtual() override;

private:
    double chaveCorrente() const;

    std::unique_ptr<praxo::TF_Titulo_Pagar> lista_;
    double chaveAntes_ = 0;
    bool novoFeito_ = false;
};

} // namespace praxo
