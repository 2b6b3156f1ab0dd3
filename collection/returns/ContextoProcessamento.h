// What a processing run reads of its return before it starts: the return's company, bank
// and account kind, and the company's collection rules.
#pragma once

#include "RegraLiquidacao.h"

#include <QtGlobal>

namespace praxo {

class Session;

struct ContextoProcessamento {
    int Empresa = 0;
    int Banco = 0;
    // Accounts registered at the boleto web service ("PM", "PA") process the lines the
    // service sent back; "SM" the bank file's.
    bool Servico = false;
    ParametrosCobranca Regras;
};

// Raises Error when the return does not exist, has no account, or its account's kind is
// not one the run processes.
ContextoProcessamento LeContextoProcessamento(Session& session, qint64 retorno);

} // namespace praxo
