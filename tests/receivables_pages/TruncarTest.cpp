// Rounding of amounts to cents on the collection-instruction screen.
#include "receivables/instructions/Truncar.h"

#include <gtest/gtest.h>

namespace {

// Feeds Truncar a table of amounts and compares each result with the expected cents, within 1e-9.
TEST(TruncarTest, RoundsHalfUpOnTheThirdDecimal) {
    struct Case {
        double valor;
        double esperado;
    };
    // 2.675 is held in binary slightly below its decimal value, yet 2.68 is expected, so cutting
    // the raw double would fail.
    for (const Case& c : {Case{12.345, 12.35}, Case{12.3449, 12.34}, Case{12.0, 12.0}, Case{0.005, 0.01}, Case{0.0049, 0.0},
                          Case{1234.999, 1235.0}, Case{2.675, 2.68}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_NEAR(praxo::Truncar(c.valor), c.esperado, 1e-9);
    }
}

} // namespace
