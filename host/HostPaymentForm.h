// praxo-host's payment-sending form and password dialog: the host's TF_Enviar_Pagamento_Banco
// with its queries bound to the host's own session, filled for one pending payment of the
// company the way the ERP's payment screen fills them before it calls the bank's generator.
#pragma once

#include "payments/files/PaymentForms.h"

#include <QString>

namespace praxo {
class Session;
}

namespace praxo::host {

class HostPaymentForm : public TF_Enviar_Pagamento_Banco {
public:
    explicit HostPaymentForm(Session& session);

    // Opens the payment (refused when it is not one of the company's payments still to be
    // sent) and its account's parameters, and binds the item, number and batch queries.
    void Prepara(int empresa, qlonglong pagamento);

    // The generator export the payment's bank names (trimmed).
    const QString& NomeGerador() const { return gerador_; }
    // Another generator and layout for this payment than its bank's (after Prepara).
    void UsaGerador(const QString& gerador) { gerador_ = gerador; }
    void UsaLeiaute(const QString& leiaute);

    // The item statement: a payment's items with VALOR_MORA, QTD_PAGAMENTOS and VALOR_TOTAL.
    static QString SqlArquivo();

private:
    Session* session_;
    QString gerador_;
};

class HostPaymentDialog : public TF_Enviar_Pagamento_Banco_Senha {
public:
    explicit HostPaymentDialog(Session& session);
};

} // namespace praxo::host
