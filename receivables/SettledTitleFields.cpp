#include "SettledTitleFields.h"

namespace praxo {
namespace {

// The settlement reads the open value, the due date for the days late, fine and daily
// interest, the discount percentage with its date, the rebate and the expenses; the
// original due date is where the due date comes from. The rebate has no control in the
// editor: other screens write it, and only the save guards it.
constexpr CampoLiquidacao kCampos[] = {
    {"VALOR", "DBEdit_VALOR", "Valor"},
    {"DATA_VENCIMENTO_ORIGINAL", "DBEdit_DATA_VENCIMENTO_ORIGINAL", "Vencimento Original"},
    {"DATA_VENCIMENTO", "DBEdit_DATA_VENCIMENTO", "Vencimento"},
    {"MULTA", "DBEdit_MULTA", "Multa"},
    {"MORA_DIARIA", "DBEdit_MORA_DIARIA", "Mora Diária"},
    {"DESCONTO", "DBEdit_DESCONTO", "Desconto"},
    {"DATA_DESCONTO", "DBEdit_DATA_DESCONTO", "Desconto Até"},
    {"ABATIMENTO", nullptr, "Abatimento"},
    {"DESPESAS", "DBEdit_DESPESAS", "Despesas"},
};

} // namespace

std::span<const CampoLiquidacao> CamposLiquidacao() { return kCampos; }

bool ControleLiquidacao(const QString& controle) {
    for (const CampoLiquidacao& c : kCampos)
        if (c.controle && controle == QLatin1String(c.controle))
            return true;
    return false;
}

} // namespace praxo
