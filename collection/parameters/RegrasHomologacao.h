// The rules of the homologation steps of a parameter row, apart from the screen: which step
// button may be used, which buttons the page enables, whether all steps are done and whether
// the homologation may be finished or undone. A web-service row ('PM', 'PA') goes through
// all five steps; any other row skips step 1.
#pragma once

#include <array>

namespace praxo::parametros {

struct EstadoPassos {
    std::array<int, 6> passo{};  // passo[1] .. passo[5]: 1 done, 0 not
    bool web = false;            // TIPO_REMESSA 'PM' or 'PA'
    bool sm = true;              // TIPO_REMESSA 'SM' (an empty type is neither)
    bool homologada = false;     // HOMOLOGADA 1
    bool termo = false;          // TERMO_RESPONSABILIDADE 1
    bool admin = false;          // the user holds the admin role
    int titulosReais = 0;        // the agreement's titles on the account that are not tests
};

// Whether the button of step n may be used.
bool PassoLiberado(const EstadoPassos& e, int n);

// The buttons and the terms box as the page's refresh leaves them.
struct BotoesPassos {
    bool p1 = false, p2 = false, p3 = false, p4 = false, termo = false;
};
BotoesPassos AtualizaBotoesPassos(const EstadoPassos& e);

bool PassosConcluidos(const EstadoPassos& e);
// Whether the finish (or, on a homologated row, the undo) may be pressed.
bool PodeFinalizarHomologacao(const EstadoPassos& e);

} // namespace praxo::parametros
