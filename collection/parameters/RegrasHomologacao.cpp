/*
 * Judges from the state of one parameter row which homologation steps are open, whether all are
 * done and whether the row may be finished or undone. The functions only read the EstadoPassos
 * they are given and keep nothing between calls, so the caller must pass fresh values each time.
 */
#include "RegrasHomologacao.h"

namespace praxo::parametros {

bool PassoLiberado(const EstadoPassos& e, int n) {
    const auto& p = e.passo;
    const bool h = e.homologada;
    switch (n) {
    case 1: return !e.web && p[1] == 0 && p[2] == 0 && !h;
    case 2: return (e.web ? p[1] == 1 : true) && p[3] == 0 && !h;
    case 3: return p[2] == 1 && p[4] == 0 && !h;
    case 4: return p[3] == 1 && p[5] == 0 && !h;
    default: return false;
    }
}

BotoesPassos AtualizaBotoesPassos(const EstadoPassos& e) {
    const auto& p = e.passo;
    const bool h = e.homologada;
    BotoesPassos b;
    b.p1 = e.web && p[1] == 0;
    b.p3 = p[2] == 1 && p[3] == 0 && !h;
    b.p4 = p[3] == 1 && p[4] == 0 && p[5] == 0 && !h;
    b.termo = p[4] == 1;
    // The step-2 group opens with the row for own files, after step 1 otherwise; then each
    // done step hands its button to the step rules.
    b.p2 = e.sm || p[1] == 1;
    // From here each done step replaces earlier values, in step order. With steps 1 to 3 done and
    // step 4 not, p4 ends as PassoLiberado(e, 4): true while step 5 is not done and the row is not
    // homologated.
    if (p[1] == 1) {
        b.p1 = PassoLiberado(e, 1);
        b.p2 = PassoLiberado(e, 2);
    }
    if (p[2] == 1) {
        b.p2 = PassoLiberado(e, 2);
        b.p3 = PassoLiberado(e, 3);
        b.p4 = PassoLiberado(e, 4);
    }
    if (p[3] == 1) {
        b.p3 = PassoLiberado(e, 3);
        b.p4 = PassoLiberado(e, 4);
    }
    if (p[4] == 1) {
        b.p3 = PassoLiberado(e, 3);
        b.p4 = PassoLiberado(e, 4);
    }
    return b;
}

bool PassosConcluidos(const EstadoPassos& e) {
    const auto& p = e.passo;
    return (!e.web || p[1] == 1) && p[2] == 1 && p[3] == 1 && p[4] == 1 && !e.homologada;
}

bool PodeFinalizarHomologacao(const EstadoPassos& e) {
    const auto& p = e.passo;
    // A homologated row is judged only for the undo, whatever its steps say.
    if (e.homologada)
        return e.admin || e.titulosReais == 0;
    return (!e.web || p[1] == 1) && p[2] == 1 && p[3] == 1 && p[4] == 1 && e.termo;
}

} // namespace praxo::parametros
