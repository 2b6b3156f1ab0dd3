// A batch of boletos drawn into one PDF on several cores: the batch is cut into runs of
// consecutive titles, each run drawn into a file of its own on its own thread, and the
// files joined in order by the caller's PDF merge (the engine itself has none).
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace praxo::boleto {

// Joins the part files, in list order, into the file `destino` (replacing it only when
// the whole file is written); raises praxo::Error when it cannot.
using UnirPdfs = std::function<void(const QStringList& partes, const QString& destino)>;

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

// Draws titles 0..quantidade-1 into `caminho` on up to `tarefas` threads (1: on this one,
// without a merge). A title whose report cannot be made is recorded and the others still
// drawn, but then the file is not written. Errors of the files themselves are raised.
ResultadoDoLote GerarLotePdf(int quantidade, const RelatorioDoTitulo& relatorio, const QString& caminho, int tarefas,
                             const UnirPdfs& unir, const ProgressoDoLote& progresso = {});

} // namespace praxo::boleto
