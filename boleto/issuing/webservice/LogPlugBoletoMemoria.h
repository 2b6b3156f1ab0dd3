// The log that keeps its lines, for praxo-host and the tests. Apart from the log interface,
// so that the libraries' code never sees it (the compiler could otherwise guess it as the
// log's type and emit it into them).
#pragma once

#include "LogPlugBoleto.h"

#include <utility>
#include <vector>

namespace praxo {

class LogPlugBoletoMemoria : public LogPlugBoleto {
public:
    void Adiciona(const QString& texto, CorLog cor) override { linhas.emplace_back(texto, cor); }
    std::vector<std::pair<QString, CorLog>> linhas;
};

} // namespace praxo
