// How praxo-host shows a processing run: what each line settled, and the counts.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {
struct ResultadoProcessamento;
}

namespace praxo::host {

QString ProcessamentoTabela(qlonglong sequencialRetorno, const ResultadoProcessamento& resultado);
QByteArray ProcessamentoJson(qlonglong sequencialRetorno, const ResultadoProcessamento& resultado);

} // namespace praxo::host
