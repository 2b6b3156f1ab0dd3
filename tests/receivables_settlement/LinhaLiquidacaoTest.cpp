// The settlement line of one title as a table of cases: which additions and discounts a title
// gets from the company's switches on a base date, exactly to the cent; the line editor's
// derivation of net from gross and back; the missing-account refusals; the cent arithmetic.
#include "receivables/settlement/LinhaLiquidacao.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo::liquidacao;

namespace {

// Checks the money rules of a settlement without a database. CalculaLinha is run over a table of
// cases, each starting from the same title and changing the title, the switches or the base date
// before the call. The remaining tests cover AtualizaValor, which derives gross from net or net
// from gross, ContaFaltando, which names the first amount lacking an account, and the helpers that
// turn text into whole cents and back. This date is both the default base date and the title's
// discount date, so a case can move to either side of it.
const QDate kBase(2026, 3, 10);

// The figures are chosen so that each part is recognisable in a result: fine 2000, interest 1500,
// discount 1.5 % of 100000 = 1500, rebate 700. The updated value is the open value plus fine and
// interest, 103500.
TituloPendente titulo() {
    TituloPendente t;
    t.titulo = 1;
    t.valorAberto = 100000;      // 1.000,00
    t.valorAtualizado = 103500;  // the database's updated value
    t.valorMulta = 2000;
    t.valorMora = 1500;
    t.diasAtraso = 5;
    t.dataDesconto = kBase;
    t.desconto = QStringLiteral("1.5000");
    t.abatimento = 700;
    return t;
}

// prepara receives all three inputs by reference, so a case states just what differs from the
// default; the four amounts are the expected additions and discounts in cents.
struct Caso {
    const char* nome;
    std::function<void(TituloPendente&, ParametrosLiquidacao&, QDate&)> prepara;
    Centavos a1, a2, d1, d2;
};

class LinhaCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(LinhaCasos, AdditionsAndDiscounts) {
    TituloPendente t = titulo();
    ParametrosLiquidacao p;
    p.contaCa1 = QStringLiteral("3.1");
    QDate base = kBase;
    GetParam().prepara(t, p, base);
    const LinhaLiquidacao l = CalculaLinha(t, p, 7, base);
    EXPECT_EQ(l.acrescimo1, GetParam().a1);
    EXPECT_EQ(l.acrescimo2, GetParam().a2);
    EXPECT_EQ(l.desconto1, GetParam().d1);
    EXPECT_EQ(l.desconto2, GetParam().d2);
    // The net value is the database's updated value, never the sum of the parts.
    EXPECT_EQ(l.liquido, t.valorAtualizado);
    EXPECT_EQ(l.bruto, t.valorAberto);
    EXPECT_EQ(l.codigoTipoBaixa, 7);
    EXPECT_EQ(l.data, base);
    EXPECT_EQ(l.contaCa1, QStringLiteral("3.1"));
}

// The last argument names each test after its case, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Switches, LinhaCasos,
    ::testing::Values(
        Caso{"NothingSwitchedOn", [](auto&, auto&, auto&) {}, 0, 0, 0, 0},
        Caso{"NotOverdueNoAdditionEvenWithFineAndInterest",
             [](TituloPendente& t, ParametrosLiquidacao& p, QDate&) {
                 // With zero days late the four addition switches yield nothing, although fine and
                 // interest are still set in the title.
                 t.diasAtraso = 0;
                 p.acrescimo1Multa = p.acrescimo1Mora = p.acrescimo2Multa = p.acrescimo2Mora = true;
             },
             0, 0, 0, 0},
        Caso{"OverdueBothSwitchesOfAdditionOne",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate&) { p.acrescimo1Multa = p.acrescimo1Mora = true; },
             3500, 0, 0, 0},
        Caso{"FineAlsoInAdditionTwo",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate&) {
                 p.acrescimo1Multa = p.acrescimo1Mora = true;
                 p.acrescimo2Multa = true;
             },
             3500, 2000, 0, 0},
        Caso{"InterestOnlyInAdditionTwo",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate&) { p.acrescimo2Mora = true; }, 0, 1500, 0, 0},
        Caso{"DiscountOnItsDate",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate&) { p.desconto1DescontoAte = true; }, 0, 0, 1500, 0},
        Caso{"DiscountADayLaterNone",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate& base) {
                 p.desconto1DescontoAte = p.desconto2DescontoAte = true;
                 // The discount date itself still counts, but 2026-03-11 is one day past it and
                 // both discounts drop to 0.
                 base = base.addDays(1);
             },
             0, 0, 0, 0},
        Caso{"DiscountBeforeItsDateInBoth",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate& base) {
                 p.desconto1DescontoAte = p.desconto2DescontoAte = true;
                 base = base.addDays(-20);
             },
             0, 0, 1500, 1500},
        Caso{"NoDiscountDateNeverDiscount",
             [](TituloPendente& t, ParametrosLiquidacao& p, QDate&) {
                 t.dataDesconto.reset();
                 p.desconto1DescontoAte = true;
             },
             0, 0, 0, 0},
        Caso{"RebateAtAnyDate",
             [](TituloPendente& t, ParametrosLiquidacao& p, QDate& base) {
                 // Neither a missing discount date nor a base date a year later affects the
                 // rebate, which depends on its own switch.
                 t.dataDesconto.reset();
                 base = base.addYears(1);
                 p.desconto1Abatimento = p.desconto2Abatimento = true;
             },
             0, 0, 700, 700},
        Caso{"DiscountAndRebateAddUp",
             [](TituloPendente&, ParametrosLiquidacao& p, QDate&) {
                 p.desconto1DescontoAte = p.desconto1Abatimento = true;
             },
             0, 0, 2200, 0},
        Caso{"PercentageRoundsHalfUpToTheCent",
             [](TituloPendente& t, ParametrosLiquidacao& p, QDate&) {
                 // In cents the product is 499.995, which rounds to 500; cutting it would give
                 // 499.
                 t.valorAberto = 33333;  // 333.33 × 1.5 % = 4.99995
                 p.desconto1DescontoAte = true;
             },
             0, 0, 500, 0}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(AtualizaValor, GrossOrNetFollowsFromTheParts) {
    LinhaLiquidacao l;
    l.bruto = 10000;
    l.acrescimo1 = 150;
    l.acrescimo2 = 50;
    l.desconto1 = 300;
    l.desconto2 = 1;
    AtualizaValor(l, ValorDigitado::Bruto);
    // 10000 + 150 + 50 - 300 - 1 = 9899.
    EXPECT_EQ(l.liquido, 9899);
    l.liquido = 5000;  // typed with "&Líquido": the gross follows, the net stays
    AtualizaValor(l, ValorDigitado::Liquido);
    EXPECT_EQ(l.liquido, 5000);
    // The same sum turned round: 5000 - 200 + 301 = 5101.
    EXPECT_EQ(l.bruto, 5101);
}

// The amounts are set in reverse of the checking order, so each new one takes over the message:
// addition 1 comes before addition 2, then discount 1, then discount 2. Filling both discount
// accounts leaves the additions as the missing ones.
TEST(ContaFaltando, FirstAmountWithoutAccountInOrder) {
    LinhaLiquidacao l;
    EXPECT_EQ(ContaFaltando(l), QString());
    l.desconto2 = 1;
    EXPECT_EQ(ContaFaltando(l), QStringLiteral("Falta Conta Desconto 2 !"));
    l.desconto1 = 1;
    EXPECT_EQ(ContaFaltando(l), QStringLiteral("Falta Conta Desconto 1 !"));
    l.contaCd1 = QStringLiteral("4.1");
    l.contaCd2 = QStringLiteral("4.2");
    l.acrescimo2 = 5;
    EXPECT_EQ(ContaFaltando(l), QStringLiteral("Falta Conta Acréscimo 2 !"));
    l.acrescimo1 = 5;
    EXPECT_EQ(ContaFaltando(l), QStringLiteral("Falta Conta Acréscimo 1 !"));
    // A zero amount needs no account.
    LinhaLiquidacao zero;
    zero.acrescimo1 = 0;
    zero.contaCa1.clear();
    EXPECT_EQ(ContaFaltando(zero), QString());
}

TEST(Centavos, TextsAndPercentages) {
    EXPECT_EQ(CentavosDeTexto(QStringLiteral("1234.5")), 123450);
    // Half a cent rounds away from zero on the negative side too, so -0.005 becomes -1 and not 0.
    EXPECT_EQ(CentavosDeTexto(QStringLiteral("-0.005")), -1);
    EXPECT_EQ(CentavosDeTexto(QStringLiteral("0.004")), 0);
    EXPECT_EQ(CentavosDeTexto(QString()), 0);
    // Text that is not wholly a number is refused rather than read up to the first letter.
    EXPECT_THROW(CentavosDeTexto(QStringLiteral("12a"), QStringLiteral("VALOR")), praxo::Error);
    EXPECT_EQ(TextoSql(-5), QStringLiteral("-0.05"));
    EXPECT_EQ(TextoSql(17550), QStringLiteral("175.50"));
    EXPECT_EQ(FormataValor(123456789), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormataValor(5), QStringLiteral("0,05"));
    EXPECT_EQ(Percentual(33333, QStringLiteral("1.5")), 500);
    EXPECT_EQ(Percentual(100000, QStringLiteral("2.0000")), 2000);
    // 49.9999 % of one cent is 0.499999 cents, just under the half, so it becomes 0.
    EXPECT_EQ(Percentual(1, QStringLiteral("49.9999")), 0);
    Centavos v = 0;
    EXPECT_TRUE(CentavosDigitados(QStringLiteral("1.234,56"), v));
    EXPECT_EQ(v, 123456);
    // A point can be the decimal mark here, while in "1.234,56" it separates thousands.
    EXPECT_TRUE(CentavosDigitados(QStringLiteral("75.5"), v));
    EXPECT_EQ(v, 7550);
    EXPECT_FALSE(CentavosDigitados(QStringLiteral("abc"), v));
}

} // namespace
