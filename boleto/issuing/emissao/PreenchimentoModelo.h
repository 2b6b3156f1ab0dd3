// Filling the boleto engine's model from a row of the boleto title query and the issuing's
// parameter queries: payee, account, agency, payer, guarantor, amounts and the bank's and
// billing method's instruction lines.
#pragma once

#include "boleto/engine/model/TbqTitulo.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace praxo {
class Dataset;
} // namespace praxo

namespace praxo::boleto {

// The payee company (RAZAO_SOCIAL as CEDENTE, its CNPJ, address).
struct DadosCedente {
    QString cedente, cgc, endereco, cep, bairro, cidade, uf;
};

// The agency and account values of the title's account and of its correspondent account.
struct DadosAgencia {
    QString codigoAgenciaDefault, digitoAgenciaDefault, codigoAgenciaCorrespondente, digitoAgenciaCorrespondente,
        numeroContaCorrespondente, digitoContaCorrespondente, postoAgencia;
    // The six values joined by "|", as the homologation key holds them.
    QString Juntos() const;
};

struct ContextoPreenchimento {
    DadosCedente cedente;
    DadosAgencia agencia;
    QString metodoFaturamento;           // CONFIG_PRAXO.CALCULO_FATURAMENTO
    QString calculoMora;                 // CONFIG_PRAXO.CALCULO_MORA
    int opcaoValor = 0;
    QString numeroBoletoTitulo;          // the nosso número
    QVariant bancoCorrespondente;        // Null when none
    int descontoAbatimentoBoleto = 0;    // of the sales parameters
    QVariant imprimeComprovanteEntrega;  // Null when the financial parameters have no row
    QDateTime agora;                     // the processing date
    // The issuing form's print button: the payee code is always CODIGO_CEDENTE with its
    // digit and the agreement CODIGO_EMPRESA_BANCO, bank 604 keeps the account's name, no
    // 7-digit payee flag, no protest line under "METODO_B", and the "METODO_E" lines of
    // every bank but 453 in the button's order.
    bool impressaoLaser = false;
    // Adds the observation to the model's instructions; answers whether it added its line.
    std::function<bool(TbqTitulo&)> observacao;
    // Set by the observation (which placeholders it met).
    int observacaoValorAbatimento = 0;
    int observacaoDiasProtesto = 0;
};

// The model's bank for a title's bank: 107 and 741 issue as 237.
QString BancoDoModelo(int codigoBanco);

// Fills the model from the current row of the title query. The model starts from its
// design-time values for every title, so nothing of an earlier title carries over.
void PreencheModelo(TbqTitulo& modelo, const Dataset& titulo, ContextoPreenchimento& contexto);

} // namespace praxo::boleto
