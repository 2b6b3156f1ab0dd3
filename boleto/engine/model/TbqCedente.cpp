/*
 * Copies a payee in two steps, the inherited person part through the base class and then the
 * agreement fields listed here.
 */
#include "TbqCedente.h"

namespace praxo::boleto {

void TbqCedente::Assign(const TbqCedente& source) {
    TbqPessoa::Assign(source);
    CodigoConvenio = source.CodigoConvenio;
    CodigoCedente = source.CodigoCedente;
    DigitoCodigoCedente = source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = source.Cedente7posicoes;
}

} // namespace praxo::boleto
