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
// Banks whose name matches. Result: the code.
Pesquisa PesquisaBanco(const QString& colunaNome);
// Title species by description, no word. Result: the species code.
Pesquisa PesquisaEspecieTitulo();
// Budget items of revenue or non-operating groups; with the unified chart only the codes of
// leaf ledger accounts of the company or its branches. Result: the code.
Pesquisa PesquisaEmpenhoConversao(int empresa, bool planoUnificado);
// Companies the user may see. Result: the code.
Pesquisa PesquisaEmpresa();
// Sales agents whose name matches. Result: the code.
Pesquisa PesquisaRepresentante();
// Collection kinds whose description matches. Result: the code (first column).
Pesquisa PesquisaEspecieCobranca();
// Currencies, no word. Result: the code.
Pesquisa PesquisaIndice();

} // namespace praxo::liquidacao
