// Request messages of document-style operations: the body is one element named after the
// operation in the interface's namespace, holding one child per parameter in declaration
// order; the SOAP action comes from the interface's registered template. rpc-style
// interfaces are registered but have no message builder on this system.
#pragma once

#include "Contract.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace praxo::services {

struct RequestMessage {
    QString action;
    QByteArray envelope;  // SOAP 1.1 envelope, UTF-8
};

// The interface ("ICargas") and operation ("AdicionarCarga") must be registered. `args`
// holds one value per parameter, in order. Throws Error for an unknown operation, a wrong
// number of arguments or an rpc-style interface.
RequestMessage BuildRequest(const QString& interfaceName, const QString& operation, const std::vector<Value>& args);

// The module that declares an interface; empty when none.
QString InterfaceModule(const QString& interfaceName);

// Sample arguments for an operation (filled as FilledContract fills properties).
std::vector<Value> SampleArguments(const QString& interfaceName, const QString& operation);

} // namespace praxo::services
