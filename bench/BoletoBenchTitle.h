// The title both boleto benchmarks start from: a title of one bank with every account and
// payee field a bank may read filled with digits. Each benchmark adds the rest.
#pragma once

#include "boleto/engine/banks/BankRules.h"
#include "boleto/engine/model/TbqTitulo.h"

inline praxo::boleto::TbqTitulo titleOfBank(const praxo::boleto::BankRules& bank) {
    praxo::boleto::TbqTitulo t;
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(QString::fromLatin1(bank.ClassName).right(3));
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "56";
    conta.NumeroConta = "1234567";
    conta.DigitoConta = "8";
    conta.TipoConta = "01";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "1234567";
    conta.DigitoContrato = "8";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "12345678";
    t.Cedente.CodigoCedente = "1234567";
    t.Cedente.DigitoCodigoCedente = "9";
    t.Carteira = "09";
    t.Parcela = "001";
    t.DataJuliana = "1304";
    return t;
}
