#include "ReaderTables.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <cmath>

namespace praxo::readers {

void AddChargesToAmountPaid(LineContext& ctx) {
    const double despesa = ctx.form.Coluna(ColunaRetorno::VALOR_DESPESA).AsFloat();
    Field& pago = ctx.form.Coluna(ColunaRetorno::VALOR_PAGO);
    // A line that paid nothing (an entry confirmed, an instruction carried out) only tells the
    // bank's fee: that is no payment.
    if (despesa > 0 && pago.AsFloat() > 0) {
        pago.SetAsFloat(std::round((pago.AsFloat() + despesa) * 100.0) / 100.0);
    }
}

} // namespace praxo::readers
