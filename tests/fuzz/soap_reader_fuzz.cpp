// libFuzzer target: arbitrary bytes as a contract document, read as one registered class
// (picked by the first byte) and by the root's own namespace and name. Nothing may crash,
// leak or trip the sanitizer; whatever reads must write and read back to the same values.
// Run by tests/fuzz/run-fuzz.sh.
#include "platform/Errors.h"
#include "services/runtime/ContractXml.h"
#include "services/runtime/Registration.h"
#include "services/runtime/Sample.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

using namespace praxo;
using namespace praxo::services;

namespace {

const std::vector<const TypeInfo*>& classes() {
    static const std::vector<const TypeInfo*> all = [] {
        InitializeServices();
        std::vector<const TypeInfo*> v;
        for (const QString& m : ServiceModuleOrder())
            for (const auto& info : ServiceModule(m)->infos())
                if (info->isClass()) v.push_back(info.get());
        return v;
    }();
    return all;
}

void checkStable(const Contract& c) {
    const QByteArray again = ContractToXml(c);
    const auto back = ContractFromXml(again, c.classInfo());
    const QString diff = CompareContracts(c, *back);
    if (!diff.isEmpty()) {
        std::fprintf(stderr, "unstable round trip: %s\n", diff.toUtf8().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto& all = classes();
    const TypeInfo& cls = *all[(std::size_t(data[0]) * 7 + data[1]) % all.size()];
    const QByteArray xml(reinterpret_cast<const char*>(data + 2), int(size - 2));
    try {
        checkStable(*ContractFromXml(xml, cls));
    } catch (const Error&) {
    }
    try {
        checkStable(*ContractFromXml(xml));
    } catch (const Error&) {
    }
    return 0;
}
