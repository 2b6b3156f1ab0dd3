// The fill methods of the four layouts: each writes every field of a fresh report from the
// title, and raises "Nosso Número em branco ou Inválido (...)!" before filling anything
// when the nosso número is empty or zero. Filling changes nothing in the title but
// ChaveASBACE, which every barcode build rewrites.
#pragma once

#include "BoletoLayouts.h"

#include "boleto/engine/model/TbqTitulo.h"

namespace praxo::boleto {

void PreencherBoleto(TbqTitulo& titulo, TBoleto& relatorio);
void PreencherBoleto104(TbqTitulo& titulo, TBoleto104& relatorio);
void PreencherBoleto021(TbqTitulo& titulo, TBoleto021& relatorio);
void PreencherBoletoSemRegistro(TbqTitulo& titulo, TBoletoSemRegistro& relatorio);

// The beneficiary name of the forms: upper-cased, + " / BANCO DAYCOVAL S.A" for
// correspondent 707, + "      CNPJ: " + the payee's number for 637 when it has one.
QString NomeBeneficiario(const TbqTitulo& titulo, bool variante707, bool variante637);

// The instruction lines as the layouts print them: the standard lines (when the title asks
// for them), the title's own lines (first, for bank 329), then the correspondent's.
QStringList LinhasInstrucao(const TbqTitulo& titulo, bool propriasPrimeiro, int linhasCorrespondente320);

} // namespace praxo::boleto
