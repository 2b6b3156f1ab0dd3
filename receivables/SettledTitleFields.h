// The fields of a receivable title its settlement used. A settled title keeps them as they
// were settled: the editor locks the control of each and the save refuses a row that
// changed one, both reading this one table.
#pragma once

#include <QString>

#include <span>

namespace praxo {

struct CampoLiquidacao {
    const char* coluna;    // column of the title row
    const char* controle;  // object name of the editor control bound to it; nullptr where none is
    const char* rotulo;    // the field as the refusal names it (UTF-8)
};

std::span<const CampoLiquidacao> CamposLiquidacao();

// Whether the named editor control binds a field the settlement used.
bool ControleLiquidacao(const QString& controle);

} // namespace praxo
