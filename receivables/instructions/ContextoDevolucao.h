// The merchandise return the collection-instruction screen works for in return mode: the
// values its opener copies from the return screen before showing it. The screen reads
// nothing else of the return.
#pragma once

#include <QString>
#include <QVariant>

namespace praxo {

struct ContextoDevolucao {
    // 0 "Devolução", 1 "Refaturamento", 2 "Instruções", 3 "Bonificação", 4 "Retorno de
    // Bonificação", 5 "Devolução Rejeitada", 6 "Classificação", 7 "Devolução com Título a
    // Pagar", 8 "Devolução com Abatimento Outra Venda".
    int tipo = 0;
    int extensao = 0;            // 0 "Parcial", 1 "Integral"
    bool quebraPeso = false;     // "Quebra de Peso"
    double sequencialPedido = 0; // the returned order
    int pedidoAgrupado = 0;      // 1: the order belongs to a grouped distribution
    double idDevolucaoPedido = 0;
    QVariant codigoInstrucaoIntegral;  // the return's integral instruction (null when unset)
    double totalDesconto = 0;
    double totalDesconto2 = 0;
    double totalValorIcmsSt = 0;
    double totalGeral = 0;
    double descontoSobrepreco = 0;
    QString composicao;          // the returned item's composition ("O": over-price)

    bool Integral() const { return extensao == 1; }
};

} // namespace praxo
