// How praxo-host shows an imported return: a table of the lines with the counts, or JSON.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {
class TF_ArquivoRetornoDetalhe;
}

namespace praxo::host {

struct ResumoRetorno {
    qlonglong sequencialRetorno = 0;
    QString leitor;
    QString arquivo;
    bool gravado = false;
};

// Lines read, titles found and not found, lines rejected (with their line and reason).
QString RetornoTabela(TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo);
QByteArray RetornoJson(TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo);

} // namespace praxo::host
