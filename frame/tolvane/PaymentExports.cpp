// Tolvane's supplier payment-file exports: each hands the host's payment form and password
// dialog to the generator registered under its own name (payments/files/PaymentExport.h).
#include "LogRemessaPagforReport.h"
#include "TolvaneLibrary.h"
#include "frame/common/Export.h"
#include "payments/files/PaymentExport.h"
#include "payments/files/PaymentRun.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QString>

namespace {

int runPaymentExport(const char* name, praxo::TF_Enviar_Pagamento_Banco** form,
                     praxo::TF_Enviar_Pagamento_Banco_Senha* dialog) {
    return praxo::Tolvane().App.Guard([&] {
        if (!praxo::Tolvane().DataModule_Library)
            throw praxo::Error(QStringLiteral("A biblioteca não está ligada ao banco de dados (DBSync)."));
        // A windowed user reads the inconsistencies in the report viewer; the command line
        // gets them as text.
        praxo::pagamento::LogPreview preview;
        if (praxo::Dialogs().Interactive())
            preview = [](const praxo::pagamento::LogReportHeader& header, const std::vector<praxo::pagamento::LogRow>& rows) {
                praxo::MostraLogRemessaPagfor(praxo::Tolvane().DataModule_Library->Database1, header, rows);
            };
        praxo::pagamento::GeraPagamentoEletronico(name, form, dialog, praxo::Tolvane().DataModule_Library->Database1,
                                                  preview);
    });
}

} // namespace

#define PRAXO_PAYMENT_EXPORT(name)                                                                        \
    PRAXO_EXPORT int name(praxo::TF_Enviar_Pagamento_Banco** form, praxo::TF_Enviar_Pagamento_Banco_Senha* dialog) { \
        return runPaymentExport(#name, form, dialog);                                                     \
    }

PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_bradesco)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_brasil)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_cnab240)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_itau)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_hsbc)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_safra)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_citibank)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_bradescocnab240)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_real)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_santander)
PRAXO_PAYMENT_EXPORT(ex_gera_pagamento_eletronico_unibanco)

// 1 when the name is one of this library's registered payment generators: the host calls a
// stored export name only after asking, never any other symbol of the process.
PRAXO_EXPORT int PraxoIsPaymentGenerator(const char* exportName) {
    try {
        return exportName && praxo::pagamento::FindGenerator(QString::fromLatin1(exportName)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
