// A bank account of the boleto model; owns its bank.
#pragma once

#include "TbqBanco.h"

#include <QString>

namespace praxo::boleto {

class TbqContaBancaria {
public:
    TbqBanco Banco;
    QString CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    // The correspondent bank through which the boletos are issued; empty means none.
    QString BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente, NumeroContaCorrespondente,
        DigitoContaCorrespondente;
    QString CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    int ImprimirDigitoBoleto = 0;  // 1: banks 001 and 756 show the digit after the nosso número
    int NossoNumeroRegraPadrao = 0;  // 1: bank 237's standard nosso número text
    QString BoletoResponsabilidade;

    // Copies the bank and the account's own data; the correspondent bank, CIP,
    // BoletoResponsabilidade and the two flags of the target stay as they are.
    void Assign(const TbqContaBancaria& source);
};

} // namespace praxo::boleto
