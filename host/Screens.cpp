/*
 * Keeps one fixed table of the exported screens, each with its library, caption and a short
 * description. The table is built inside the function on its first call, and the same vector is
 * handed out by reference from then on.
 */
#include "Screens.h"

namespace praxo::host {

const std::vector<Screen>& KnownScreens() {
    // A local static is built on first use, so code that runs during the static initialisation of
    // another source file can already read it. Two rows share the caption "Títulos a Receber", so
    // look a row up by its export name, not its caption.
    static const std::vector<Screen> screens = {
        {"Ex_F_ArquivoRetorno", "Tolvane_2", "Arquivo de Retorno",
         "retornos de cobrança: registra, importa e processa os arquivos do banco"},
        {"Ex_F_Moeda", "Tolvane", "Moedas", "cadastro de moedas (amostra das telas de base)"},
        {"Ex_F_ParametrosCobranca", "Tolvane", "Parâmetros de Cobrança",
         "convênio, boleto, remessa, retorno e homologação de cada conta"},
        {"Ex_F_Titulo_Receber_Novo", "Tolvane", "Títulos a Receber",
         "títulos a receber com seu editor e a emissão de boletos (o mesmo que o comando titulos)"},
        {"PraxoBanco", "Tolvane", "Banco", "cadastro de bancos: pagamento eletrônico, cheque e códigos de barras"},
        {"PraxoTituloPagar", "Tolvane", "Título a Pagar", "títulos a pagar com seu editor e a modalidade de pagamento"},
        {"TF_Instrucao_Titulo", "Tolvane", "Instruções", "instruções de cobrança para muitos títulos de uma vez"},
        {"TF_Titulo_Receber_Novo", "Tolvane", "Títulos a Receber",
         "a lista de títulos a receber pelo nome da sua classe (a mesma tela de Ex_F_Titulo_Receber_Novo)"},
        {"TF_Recebimento_Titulo", "Tolvane", "Liquidação de Títulos",
         "liquidação de títulos a receber: à vista, banco, cheque, conversão"},
        {"ex_impressao_cheque_fresquin", "Tolvane", "Impressão dos Cheques",
         "impressão e numeração dos cheques de uma conta (o comando cheques sem janela)"},
    };
    return screens;
}

} // namespace praxo::host
