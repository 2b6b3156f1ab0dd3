// The web-service road of the title's boleto dialog bound to the boleto web-service client:
// registration with the bank's observation text, the print batch recorded on the title
// (system "FINANCEIRO", origin "TITULOS_RECEBER") and the PDF opened or printed, all on
// the dialog's session.
#pragma once

#include "TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

namespace praxo {

class Session;

TF_Titulo_Receber_Novo_Detalhe_Boleto::WebService ServicoPlugBoleto(Session& session);

} // namespace praxo
