// The amounts of a test-return line against its title and the settings that hold a line
// back from settling, as tables.
#include "collection/parameters/RetornoHomologacao.h"

#include <gtest/gtest.h>

using namespace praxo::parametros;

namespace {

// Plain function calls are checked row by row, with no database or form. In each row the gross
// equals paid plus discount minus surcharge: 105 paid on 100 open gives surcharge 5 and gross 105
// - 5 = 100, while 95 paid gives discount 5 and gross 95 + 5 = 100. A shortfall counts as discount
// on the 10 April limit and also on the 11th. With nothing paid all three are zero, so the open
// 100 is not taken as a discount.
TEST(TestReturnAmounts, SurchargeDiscountAndGrossFollowThePaymentAndTheDiscountDate) {
    const QDate descontoAte(2026, 4, 10);
    const struct {
        const char* caso;
        double aberto, pago;
        QDate movimento;
        double percentual;
        int recebimentos;
        double desconto, acrescimo, bruto;
    } casos[] = {
        {"paid more", 100, 105, QDate(2026, 4, 1), 5, 0, 0, 5, 100},
        {"discount in time", 100, 95, QDate(2026, 4, 10), 5, 0, 5, 0, 100},
        {"discount late", 100, 95, QDate(2026, 4, 11), 5, 0, 5, 0, 100},
        {"already received once", 100, 95, QDate(2026, 4, 1), 10, 1, 5, 0, 100},
        {"in time, other rate", 100, 90, QDate(2026, 4, 1), 10, 0, 10, 0, 100},
        {"exact", 100, 100, QDate(2026, 4, 20), 0, 0, 0, 0, 100},
        {"nothing paid", 100, 0, QDate(2026, 4, 20), 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        const ValoresLinha v = CalculaValoresLinha(c.aberto, c.pago, c.movimento, descontoAte, c.percentual, c.recebimentos);
        EXPECT_DOUBLE_EQ(v.desconto, c.desconto) << c.caso;
        EXPECT_DOUBLE_EQ(v.acrescimo, c.acrescimo) << c.caso;
        EXPECT_DOUBLE_EQ(v.bruto, c.bruto) << c.caso;
    }
}

// In these rows the first letter rules short payments, the second surcharges. T holds a surcharge
// back, A lets it through, and N holds it only when the last flag, paid late, is false. Letters
// match in either case.
TEST(TestReturnAmounts, TheCompanySettingsHoldLinesBack) {
    const struct {
        const char* caso;
        Retencao r;
        double titulo, pago, acrescimo;
        bool retida;
    } casos[] = {
        {"surcharge under T", {"D", "T", true, true}, 100, 105, 5, true},
        {"surcharge under A", {"D", "A", true, true}, 100, 105, 5, false},
        {"surcharge under N, paid late", {"D", "n", true, true}, 100, 105, 5, false},
        {"surcharge under N, in time", {"D", "N", true, false}, 100, 105, 5, true},
        {"short payment under N", {"n", "A", true, false}, 100, 95, 0, true},
        {"short payment under D", {"D", "A", true, false}, 100, 95, 0, false},
        {"no bank movement", {"N", "T", false, false}, 100, 105, 5, false},
    };
    // The last row has N and T, which would hold a line back, but its third field is false, so
    // nothing is retained.
    for (const auto& c : casos)
        EXPECT_EQ(LinhaRetida(c.r, c.titulo, c.pago, c.acrescimo), c.retida) << c.caso;
}

} // namespace
