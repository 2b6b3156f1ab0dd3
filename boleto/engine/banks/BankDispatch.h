// Calls into the payee bank's rules, as the model, the barcode and the print layouts do:
// the class is found by name from the bank code, and a missing class or operation raises
// the caller's own message.
#pragma once

#include "BankRules.h"

#include <QString>

namespace praxo::boleto {

class TbqTitulo;

// The payee account's bank code through Formatar to three characters ("000" when empty).
QString CodigoBancoDoTitulo(const TbqTitulo& titulo);
// The code the title's messages show: "229" is shown as "237".
QString CodigoBancoNaMensagem(const QString& codigo3);

// TbqBanco::Nome: "O banco %s não está disponível" / "O nome do banco %s não está disponível".
QString NomeDoBanco(const QString& codigo);
// TbqTitulo::DigitoNossoNumero: "Os boletos para o banco %s não estão disponíveis" /
// "O cálculo do dígito do nosso número para o banco %s não está disponível".
QString DigitoNossoNumeroDoBanco(const TbqTitulo& titulo);
// The barcode's free field: "Os boletos para o banco %s não estão disponíveis" /
// "A geração de código de barras para títulos do banco %s não está disponível".
QString CampoLivreDoBanco(const TbqTitulo& titulo);
// The same for the code CodigoBancoDoTitulo already gave.
QString CampoLivreDoBanco(const TbqTitulo& titulo, const QString& codigo3);
// The printed texts: false, the texts untouched, when the bank has no class or no
// FormatarBoleto (the layouts then print the texts they set themselves).
bool FormatarBoletoDoBanco(const TbqTitulo& titulo, BoletoTexts& textos);

} // namespace praxo::boleto
