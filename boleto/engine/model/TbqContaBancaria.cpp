/*
 * Copies an account field by field and not as a whole, because some of the target's fields must
 * survive; a new field is therefore copied only once it is added here.
 */
#include "TbqContaBancaria.h"

namespace praxo::boleto {

void TbqContaBancaria::Assign(const TbqContaBancaria& source) {
    Banco.Assign(source.Banco);
    CodigoAgencia = source.CodigoAgencia;
    DigitoAgencia = source.DigitoAgencia;
    PostoAgencia = source.PostoAgencia;
    NumeroConta = source.NumeroConta;
    DigitoConta = source.DigitoConta;
    NomeCliente = source.NomeCliente;
    TipoConta = source.TipoConta;
    UsoBanco = source.UsoBanco;
    TipoContrato = source.TipoContrato;
    NumeroContrato = source.NumeroContrato;
    DigitoContrato = source.DigitoContrato;
}

} // namespace praxo::boleto
