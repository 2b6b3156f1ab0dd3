// How praxo-host shows an imported return: a table of the lines with the counts, or JSON.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>

namespace praxo {
class Dataset;
class Field;
class TF_ArquivoRetornoDetalhe;
}

namespace praxo::host {

struct ResumoRetorno {
    qlonglong sequencialRetorno = 0;
    QString leitor;
    QString arquivo;
    bool gravado = false;
};

// The table of the lines read, titles found and not found, lines rejected (with their line
// and reason). Each line is written as it comes and kept aside in a scratch file, so that a
// file of any length is never held whole; the table goes out whole once the import is done.
class TabelaRetorno {
public:
    explicit TabelaRetorno(Dataset& linhas);
    TabelaRetorno(const TabelaRetorno&) = delete;
    TabelaRetorno& operator=(const TabelaRetorno&) = delete;

    // The dataset's current row.
    void Linha();
    // The heading, the lines written, the rows still in the form's dataset and the counts.
    void Escreve(std::FILE* saida, TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo);

private:
    void guarda();   // what is written goes to the scratch file

    Dataset& linhas_;
    const Field& linha_;
    const Field& titulo_;
    const Field& numeroTitulo_;
    const Field& nossoNumero_;
    const Field& ocorrencia_;
    const Field& movimento_;
    const Field& credito_;
    const Field& pago_;
    const Field& despesa_;
    const Field& liquida_;
    const Field* notas_[2];
    QByteArray escrito_;   // the rows written, not yet kept aside
    QTemporaryFile aparte_;
    int contadas_ = 0;
    int encontrados_ = 0;
    int naoEncontrados_ = 0;
};

QByteArray RetornoJson(TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo);

} // namespace praxo::host
