// Tolvane's supplier payment-return exports: each hands the host's return form to the
// processor registered under its own name, with the look-ups on the library's session.
// 0 the file was read, 1 failed (the error was shown), 2 refused after the processor's
// own message (a remittance file).
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "payments/returns/ReturnProcessors.h"
#include "payments/returns/SessionReturnLookups.h"
#include "payments/returns/TF_Processar_Retorno.h"
#include "platform/Errors.h"

#include <QString>

namespace {

int runReturnExport(const char* name, praxo::pagamento::TF_Processar_Retorno** form) {
    return praxo::Tolvane().App.Guard([&] {
        if (!praxo::Tolvane().DataModule_Library)
            throw praxo::Error(QStringLiteral("A biblioteca não está ligada ao banco de dados (DBSync)."));
        if (!form || !*form)
            throw praxo::Error(QStringLiteral("%1: o formulário de retorno não foi informado.").arg(QLatin1String(name)));
        praxo::pagamento::SessionReturnLookups lookups(praxo::Tolvane().DataModule_Library->Database1,
                                                       (*form)->Q_LocalizaPagamento);
        praxo::pagamento::ProcessarRetorno(QString::fromLatin1(name), **form, lookups);
    });
}

} // namespace

#define PRAXO_RETURN_EXPORT(name)                                                  \
    PRAXO_EXPORT int name(praxo::pagamento::TF_Processar_Retorno** form) {         \
        return runReturnExport(#name, form);                                       \
    }

PRAXO_RETURN_EXPORT(ex_processar_retorno_cnab240)
PRAXO_RETURN_EXPORT(ex_processar_retorno_brasil)
PRAXO_RETURN_EXPORT(ex_processar_retorno_bradescocnab240)
PRAXO_RETURN_EXPORT(ex_processar_retorno_unibanco)
PRAXO_RETURN_EXPORT(ex_processar_retorno_hsbc)
PRAXO_RETURN_EXPORT(ex_processar_retorno_itau)
PRAXO_RETURN_EXPORT(ex_processar_retorno_real)
PRAXO_RETURN_EXPORT(ex_processar_retorno_santander)
PRAXO_RETURN_EXPORT(ex_processar_retorno_bradesco)
PRAXO_RETURN_EXPORT(ex_processar_retorno_safra)

// 1 when the name is one of this library's payment-return processors: the host calls a
// stored export name only after asking, never any other symbol of the process.
PRAXO_EXPORT int PraxoIsPaymentReturnProcessor(const char* exportName) {
    try {
        return exportName && praxo::pagamento::FindReturnProcessor(QString::fromLatin1(exportName)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
