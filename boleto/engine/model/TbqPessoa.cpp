/*
 * Copies a person's own fields, then hands the address and the account to their own Assign, whose
 * rules apply.
 */
#include "TbqPessoa.h"

namespace praxo::boleto {

void TbqPessoa::Assign(const TbqPessoa& source) {
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    EnderecoCedente = source.EnderecoCedente;
    RazaoSocial = source.RazaoSocial;
    Endereco.Assign(source.Endereco);
    // A plain assignment would also overwrite the account fields that its Assign leaves alone.
    ContaBancaria.Assign(source.ContaBancaria);
}

} // namespace praxo::boleto
