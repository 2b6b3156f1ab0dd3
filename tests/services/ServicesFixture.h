// Registers every service module once for the suite, as Tolvane does when it loads.
#pragma once

#include "services/runtime/Contract.h"
#include "services/runtime/ContractXml.h"
#include "services/runtime/Namespaces.h"
#include "services/runtime/Registration.h"

#include <gtest/gtest.h>

namespace praxo::services::test {

class Registered : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeServices(); }
};

inline QString dc(const char* suffix) { return NamespaceUri(QStringLiteral("dc:") + QLatin1String(suffix)); }

// The class registered first for a namespace suffix and XML name.
inline const TypeInfo& classOf(const char* nsSuffix, const char* name) {
    const TypeInfo* cls = RemClassRegistry().URIToClass(dc(nsSuffix), QLatin1String(name));
    if (!cls) throw std::runtime_error(std::string("not registered: ") + nsSuffix + ":" + name);
    return *cls;
}

inline std::unique_ptr<Contract> make(const char* nsSuffix, const char* name) {
    return std::make_unique<Contract>(classOf(nsSuffix, name));
}

// Element names of the children of the root element of a written document.
QStringList childNames(const QByteArray& xml);

} // namespace praxo::services::test
