// The collection file: a remittance written from, or a return read into, its list of
// titles. This holds its data; writing and reading the files go through the payee bank's
// GerarRemessa and LerRetorno (see BankRules.h).
#pragma once

#include "Enumerations.h"
#include "TDateTime.h"
#include "TbqTituloList.h"

#include <QString>

#include <cstdint>

namespace praxo::boleto {

class TbqCobranca {
public:
    QString NomeArquivo;  // the file's path, also named in messages
    std::int32_t NumeroArquivo = 0;
    TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    TbqTituloList& Titulos() { return titulos_; }
    const TbqTituloList& Titulos() const { return titulos_; }

private:
    TbqTituloList titulos_;
};

} // namespace praxo::boleto
