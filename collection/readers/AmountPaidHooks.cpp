#include "ReaderTables.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <cmath>

namespace praxo::readers {

void AddChargesToAmountPaid(LineContext& ctx) {
    const double despesa = ctx.form.Coluna(ColunaRetorno::VALOR_DESPESA).AsFloat();
    if (despesa > 0) {
        Field& pago = ctx.form.Coluna(ColunaRetorno::VALOR_PAGO);
        pago.SetAsFloat(std::round((pago.AsFloat() + despesa) * 100.0) / 100.0);
    }
}

} // namespace praxo::readers
