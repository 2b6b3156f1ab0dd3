// libFuzzer target: arbitrary bytes as a return file of the boleto engine's collection
// batch, read by the return readers of banks 341, 653 and 104 (both layouts) and listed in
// the batch's report. Nothing may crash, leak or trip the sanitizer; a bad file ends in
// praxo::Error and the titles read before it stay usable.
// Run by tests/fuzz/run-fuzz.sh.
#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/model/TbqCobranca.h"

#include "platform/Errors.h"

#include <cstdint>

using namespace praxo::boleto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the reader, so that every reader meets every input.
    static const char* const bancos[] = {"341", "653", "104"};
    const BankRules* rules = FindBankRules(QLatin1String(bancos[data[0] % 3]));
    const QStringList linhas = CarregarLinhas(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    TbqCobranca cobranca;
    cobranca.NomeArquivo = QStringLiteral("fuzz.ret");
    try {
        rules->LerRetorno(cobranca, linhas);
    } catch (const praxo::Error&) {
    }
    const QStringList relatorio = cobranca.GerarRelatorio();
    if (relatorio.size() < 9) __builtin_trap();
    return 0;
}
