// How praxo-host shows a processing run: what each line settled, and the counts.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace praxo {
struct ResultadoProcessamento;
}

namespace praxo::host {

// The run's table (for people) or its JSON written to `saida` as the lines are read, a block at
// a time: a report of any length goes out without being built whole.
void EscreveProcessamentoTabela(std::FILE* saida, qlonglong sequencialRetorno, const ResultadoProcessamento& resultado);
void EscreveProcessamentoJson(std::FILE* saida, qlonglong sequencialRetorno, const ResultadoProcessamento& resultado);

} // namespace praxo::host
