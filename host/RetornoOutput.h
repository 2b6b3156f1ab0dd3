// How praxo-host shows an imported return: a table of the lines with the counts, or JSON.
#pragma once

#include "LinhasAparte.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <utility>
#include <vector>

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
    bool gravado = false;   // committed
    bool simulacao = false; // read only to be shown (--simular)
};

// The lines an output has written, with their titles found and not found.
struct LinhasContadas {
    int linhas = 0;
    int encontrados = 0;
    int naoEncontrados = 0;
    void Conta(const Field& titulo);
};

// The table of the lines read, titles found and not found, lines rejected (with their line
// and reason). Each line is written as it comes and kept aside, so that a file of any length
// is never held whole; the table goes out whole once the import is done.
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
    LinhasAparte escrito_;
    LinhasContadas contadas_;
};

// The same as JSON: the counts, the rejected lines and every line with all its columns. As
// the table, each line is written as it comes and kept aside; the document goes out whole,
// as QJsonDocument writes it indented, once the import is done.
class JsonRetorno {
public:
    explicit JsonRetorno(Dataset& linhas);
    JsonRetorno(const JsonRetorno&) = delete;
    JsonRetorno& operator=(const JsonRetorno&) = delete;

    // The dataset's current row.
    void Linha();
    // The document, with the lines written and the rows still in the form's dataset.
    void Escreve(std::FILE* saida, TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo);

private:
    Dataset& linhas_;
    std::vector<std::pair<QString, const Field*>> campos_;   // by name
    const Field& titulo_;
    LinhasAparte escrito_;
    LinhasContadas contadas_;
};

} // namespace praxo::host
