// The checks a payment-modality row of a payable title passes before it is posted: the
// PIX key and QR-code fields of banks 237 and 341, the boleto value against the title's
// values, the paying bank, the same-bank and other-bank kinds of 399 and 409, and the
// boleto fields a CNAB 240 payment needs. The row is normalised in place (account type
// "1" -> "01", a barcode cleared where the bank does not use it).
#pragma once

#include "platform/Dialogs.h"

#include <QDate>
#include <QString>

#include <optional>

namespace praxo {

struct LinhaModalidade {
    int bancoModalidade = 0;      // CODIGO_BANCO_MODALIDADE, 0 when empty
    QString modalidade;           // MODALIDADE_PAGAMENTO
    QString tipoChave;
    QString chavePix;
    QString finalidadeDoc;
    QString tipoConta;
    QString pixQrcode;
    int bancoFavorecido = 0;      // CODIGO_BANCO (the payee's bank)
    double valorDocumento = 0;    // the boleto's value
    QString codigoBarra;
    QDate vencimentoBoleto;
    QDate pagamentoBoleto;
    bool cnab240 = false;         // the paying bank's payment-file layout is "CNAB 240"
};

struct ValoresTitulo {
    double valor = 0;
    double aberto = 0;
    double atualizado = 0;
};

struct RecusaModalidade {
    MessageKind kind;
    QString message;
};

std::optional<RecusaModalidade> ValidaLinhaModalidade(LinhaModalidade& linha, const ValoresTitulo& titulo);

} // namespace praxo
