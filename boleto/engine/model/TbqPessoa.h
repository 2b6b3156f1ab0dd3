// A person or firm of the boleto model (payer, guarantor, and the base of the payee).
#pragma once

#include "Enumerations.h"
#include "TbqContaBancaria.h"
#include "TbqEndereco.h"

#include <QString>

namespace praxo::boleto {

class TbqPessoa {
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;  // CPF of a person, CNPJ of a firm, digits
    QString Nome, EnderecoCedente, RazaoSocial;
    TbqEndereco Endereco;
    TbqContaBancaria ContaBancaria;

    void Assign(const TbqPessoa& source);
};

} // namespace praxo::boleto
