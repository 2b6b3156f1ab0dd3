/*
 * Gives the host's queries their parameter lookup and opening step, and passes the dialog's
 * padding on to the shared records routines.
 */
#include "PaymentForms.h"

#include "records/FieldRules.h"

namespace praxo {
namespace pagamento {

QVariant PaymentQuery::ParamValue(const QString& name) const {
    const QVariant* value = Parameters.Find(name);
    return value ? *value : QVariant();
}

// Without a Fetch this does nothing, which leaves rows filled in memory as they are.
void PaymentQuery::OpenCursor() {
    if (Fetch)
        Fetch(*this);
}

} // namespace pagamento

QString TF_Enviar_Pagamento_Banco_Senha::CompletaZerosEsquerda(const QString& Texto, int Tamanho) const {
    return records::CompletaZerosEsquerda(Texto, Tamanho);
}

QString TF_Enviar_Pagamento_Banco_Senha::CompletaBrancosDireita(const QString& Texto, int Tamanho) const {
    return records::CompletaBrancosDireita(Texto, Tamanho);
}

} // namespace praxo
