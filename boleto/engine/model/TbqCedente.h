// The payee (beneficiary) of a boleto, with its agreement codes at the bank.
#pragma once

#include "TbqPessoa.h"

namespace praxo::boleto {

class TbqCedente : public TbqPessoa {
public:
    QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente, DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;  // bank 104's 7-position payee code

    // The person part, then the agreement codes; IdentificacaoEmpresa and
    // CodigoEmpresaBanco of the target stay as they are.
    void Assign(const TbqCedente& source);
};

} // namespace praxo::boleto
