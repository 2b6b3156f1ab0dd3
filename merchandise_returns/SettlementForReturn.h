// The settlement screen of the receivables subsystem as the return wizard opens it: return
// mode, every company, the customer's open titles on today's base date, the search fixed.
#pragma once

#include "NeighbourScreens.h"

namespace praxo {

class Session;

class LiquidacaoDevolucao : public vizinhos::TF_Recebimento_Titulo {
public:
    LiquidacaoDevolucao(Session& session, QWidget* owner);
    void ShowModal() override;

private:
    Session& session_;
    QWidget* owner_;
};

} // namespace praxo
