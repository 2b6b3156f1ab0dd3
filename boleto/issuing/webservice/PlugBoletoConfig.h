// Where the boleto web service lives and how this company identifies itself there, and the
// fixed waits before a print batch is fetched. Everything comes from the settings
// (PRAXO_WS_* or PRAXO_CONFIG), never from the code; the token is a secret and is never
// logged or shown.
#pragma once

#include <QString>

namespace praxo {

struct PlugBoletoConfig {
    QString baseA;          // every request but two (WS_URL)
    QString baseB;          // print-batch download and agreement update (WS_URL_IMPRESSAO, default baseA)
    QString cnpjSh;         // header "cnpj-sh" (WS_CNPJ_SH)
    QString tokenSh;        // header "token-sh" (WS_TOKEN_SH)
    QString cnpjCedente;    // header "cnpj-cedente" (WS_CNPJ_CEDENTE, default cnpjSh)
    int esperaImpressaoMs = 5000;  // before the per-title print download (WS_ESPERA_IMPRESSAO)
    int esperaPdfMs = 6000;        // before the boleto PDF download (WS_ESPERA_PDF)

    // Reads the settings. Raises naming the setting when the address is missing or is not
    // an http or https address, or when a wait is not a whole number of milliseconds.
    static PlugBoletoConfig Load();
};

} // namespace praxo
