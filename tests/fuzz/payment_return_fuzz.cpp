// libFuzzer target: arbitrary bytes as a supplier payment-return file, read by each of the
// ten payment-return processors into a return form, with a few items held in memory. Nothing
// may crash, leak or trip the sanitizer; a bad file ends in praxo::Error (or the refusal of
// a remittance file), no row is left half-filled, and a reading never makes more rows than
// the records it handled. Run by tests/fuzz/run-fuzz.sh.
#include "payments/returns/MemoryReturnLookups.h"
#include "payments/returns/ReturnProcessors.h"
#include "payments/returns/TF_Processar_Retorno.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using namespace praxo::pagamento;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    static const QStringList names = ReturnProcessorNames();
    static QTemporaryDir dir;
    static const bool dialogs = [] {
        praxo::SetDialogBackend(std::make_shared<praxo::ScriptedDialogs>());
        return true;
    }();
    (void)dialogs;
    // The first byte picks the processor, so that every processor meets every input.
    const QString name = names[data[0] % names.size()];
    const QString path = dir.path() + QStringLiteral("/retorno.ret");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    }
    MemoryReturnLookups lookups;
    for (qint64 k : {1, 12345, 61001, 62001, 63001})
        lookups.AddItem(k, k + 1, k + 2);
    lookups.transferencias[7] = false;
    lookups.rastreamento[QStringLiteral("RASTRO")] = 61003;
    TF_Processar_Retorno form;
    form.Edit2.Text = path;
    bool failed = false;
    try {
        ProcessarRetorno(name, form, lookups);
    } catch (const praxo::Error&) {
        failed = true;
    } catch (const praxo::Abort&) {
        failed = true;
    }
    if (form.Q_Retorno.State() != praxo::DatasetState::Browse)
        __builtin_trap();
    if (form.Q_Retorno.RecordCount() > form.Resumo.tratados)
        __builtin_trap();
    if (failed && form.b_processa.Enabled)
        __builtin_trap();
    return 0;
}
