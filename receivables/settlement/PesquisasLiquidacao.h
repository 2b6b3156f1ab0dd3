// The searches of the settlement dialogs: the statements behind their search buttons.
#pragma once

#include "forms/base/BotaoPesquisa.h"

namespace praxo::liquidacao {

// Active accounts whose name matches the word, of the local company or its branches when
// the company filter is on, that the settlement kind may move. Result: the account number.
// The cheque dialog also shows the bank.
Pesquisa PesquisaContaCorrente(int tipoBaixa, int empresaLocal, bool comBanco);
// Bank history codes whose description matches. Result: the code.
Pesquisa PesquisaHistoricoBancario();
// Credit movement species, no word. Result: the species.
Pesquisa PesquisaEspecieMovimento();
// Ledger accounts of the local company or its branches whose description matches. Result: the account.
Pesquisa PesquisaContaContabil(int empresaLocal);
// Banks whose name matches, for the cheque's drawer. Result: the code.
Pesquisa PesquisaBancoCheque();
// Budget items of revenue or non-operating groups; with the unified chart only the codes of
// leaf ledger accounts of the company or its branches. Result: the code.
Pesquisa PesquisaEmpenhoConversao(int empresa, bool planoUnificado);

} // namespace praxo::liquidacao
