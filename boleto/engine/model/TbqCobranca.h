// The collection file: a remittance written from, or a return read into, its list of
// titles. Writing and reading the files go through the payee bank's GerarRemessa and
// LerRetorno, found by the class name "TbqBanco" + the bank code (see BankRules.h).
#pragma once

#include "Enumerations.h"
#include "LinhasRetorno.h"
#include "TDateTime.h"
#include "TbqTituloList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace praxo::boleto {

class TbqCobranca {
public:
    QString NomeArquivo;  // the file's path, also named in messages
    std::int32_t NumeroArquivo = 0;
    TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    // Lines of the last return that were skipped, each with its line number; the titles
    // read from the other lines are in Titulos.
    QStringList Avisos;

    // When set, each title a return's reader reads is handed here as it is read, instead of
    // being kept in Titulos: a return of any length is then never held whole.
    std::function<void(const TbqTitulo&)> AoLerTitulo;
    // A title read from the return: to AoLerTitulo, else into Titulos.
    void TituloLido(const TbqTitulo& titulo);

    TbqTituloList& Titulos() { return titulos_; }
    const TbqTituloList& Titulos() const { return titulos_; }

    // Writes the remittance file NomeArquivo through the first title's bank. The file is
    // written aside and moved into place only when complete, so a refusal keeps an earlier
    // file of that name. Answers the bank's result (false: nothing written).
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos through the bank of its header; false,
    // with nothing read, for a file of fewer than 3 lines.
    bool LerRetorno();
    // The plain-text listing of the batch and its titles; Relatorio builds a new one on
    // every read.
    QStringList GerarRelatorio() const;
    // The listing's heading (the batch), before the lines of its titles.
    QStringList CabecalhoRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }

private:
    TbqTituloList titulos_;
};

// The lines of a bank file: a byte-order mark decides the encoding, else Windows-1252;
// empty lines at the end are dropped.
QStringList CarregarLinhas(const QByteArray& conteudo);
// The lines the listing gives a title, appended to `linhas`.
void RelatorioDoTitulo(const TbqTitulo& titulo, QStringList& linhas);

} // namespace praxo::boleto
