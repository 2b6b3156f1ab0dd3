// A batch of boletos drawn into one PDF on several cores: threads draw runs of consecutive
// titles into compressed page contents, sharing the document's fixed parts, and this
// thread writes them into the one file in title order as they come.
#pragma once

#include "ReportModel.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace praxo::boleto {

// The report of title `indice` (0-based); called from several threads at once, so it must
// touch nothing shared but what it only reads.
using RelatorioDoTitulo = std::function<std::unique_ptr<BoletoReport>(int indice)>;

struct FalhaDoLote {
    int indice = 0;
    QString mensagem;
};

struct ResultadoDoLote {
    int paginas = 0;
    std::vector<FalhaDoLote> falhas;  // in title order; with any, no file was written
};

// How many titles are drawn so far; called on the caller's thread now and then.
using ProgressoDoLote = std::function<void(int feitos)>;

// Draws titles 0..quantidade-1 into `caminho` on up to `tarefas` threads (1: on this one).
// A title whose report cannot be made is recorded and the others still drawn, but then
// the file is not written. Errors of the file itself are raised.
ResultadoDoLote GerarLotePdf(int quantidade, const RelatorioDoTitulo& relatorio, const QString& caminho, int tarefas,
                             const ProgressoDoLote& progresso = {});

} // namespace praxo::boleto
