// The collection-instruction screen of the receivables subsystem as the return wizard opens
// it: return mode on the returned order's open titles, the instruction preset, the return's
// kind, extent and amounts handed over as a plain value.
#pragma once

#include "NeighbourScreens.h"

namespace praxo {

class Session;
struct ContextoDevolucao;

class InstrucaoParaDevolucao : public vizinhos::TF_Instrucao_Titulo {
public:
    InstrucaoParaDevolucao(Session& session, QWidget* owner);
    void ShowModal() override;

    // The current return as the instruction screen reads it.
    static ContextoDevolucao Contexto();

private:
    Session& session_;
    QWidget* owner_;
};

} // namespace praxo
