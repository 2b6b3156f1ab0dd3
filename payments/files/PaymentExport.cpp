/*
 * Turns an export's call into a generator run: it checks the pointers, finds the generator by name
 * and hands it the session's store and the preview. Failures leave as exceptions.
 */
#include "PaymentExport.h"

#include "PaymentRun.h"
#include "SessionPaymentStore.h"

#include "platform/Errors.h"

namespace praxo::pagamento {

void GeraPagamentoEletronico(const char* exportName, TF_Enviar_Pagamento_Banco** form,
                             TF_Enviar_Pagamento_Banco_Senha* dialog, Session& session, const LogPreview& preview) {
    if (!form || !*form || !dialog)
        throw Error(QStringLiteral("Formulário de pagamento não informado."));
    const GeneratorDescription* generator = FindGenerator(QLatin1String(exportName));
    if (!generator)
        throw Error(QStringLiteral("Gerador de pagamento \"%1\" não registrado.").arg(QLatin1String(exportName)));
    // services keeps a plain pointer to store, so store must live until RunGenerator returns.
    SessionPaymentStore store(session);
    PaymentServices services;
    services.store = &store;
    services.previewReport = preview;
    RunGenerator(*generator, **form, *dialog, services);
}

} // namespace praxo::pagamento
