// The eight stored instruction lines cut from an observation text or the model's list, the
// placeholders' amount formats and the stored boleto's default file name.
#include "boleto/issuing/emissao/BoletosArmazenados.h"
#include "boleto/issuing/emissao/ObservacaoBoleto.h"

#include <gtest/gtest.h>

namespace praxo::boleto {
namespace {

// Each case gives the two possible sources, an observation text and the model's list, and the two
// results to compare: the lines kept and the pieces named as left out.
struct CasoLinhas {
    const char* nome;
    QString observacao;
    QStringList modelo;
    QStringList esperadas;  // the non-empty leading lines; the rest must be empty
    QStringList cortes;
};

class LinhasInstrucao : public ::testing::TestWithParam<CasoLinhas> {};

// The same two checks run on each case: the result has exactly eight entries, and whatever didn't
// fit is reported in cortes instead of vanishing. The size is asserted first because at(i) in the
// loop needs indexes 0 to 7 to exist.
TEST_P(LinhasInstrucao, CutsIntoEightLinesAndNamesWhatWasLeftOut) {
    const CasoLinhas& c = GetParam();
    const LinhasInstrucaoBoleto r = MontaLinhasInstrucao(c.observacao, c.modelo);
    ASSERT_EQ(r.linhas.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r.linhas.at(i), c.esperadas.value(i)) << "line " << i + 1;
    EXPECT_EQ(r.cortes, c.cortes);
}

// The string has 81 characters, 80 letters and the closing period. Cut at 70, it leaves a second
// piece of 11 characters, ten letters and the period, which is expected in cortes and not on a
// second line.
const QString k80 = QString(80, u'x') + u'.';

// A sentence counts once its period is found, so text without one goes whole to cortes. An
// observation of blanks counts as none and the model's list takes over, with its own blank line
// kept in place. Tests are named by index since GoogleTest doesn't accept the spaces and
// punctuation of nome in a test name.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhasInstrucao,
    ::testing::Values(
        CasoLinhas{"no period: nothing usable", QStringLiteral("Sem ponto final"), {}, {},
                   {QStringLiteral("Sem ponto final")}},
        CasoLinhas{"two sentences and a tail", QStringLiteral(" Primeira.\r\nSegunda frase. resto sem ponto"), {},
                   {QStringLiteral("Primeira."), QStringLiteral("Segunda frase.")}, {QStringLiteral("resto sem ponto")}},
        CasoLinhas{"long sentence cut at 70", k80, {}, {k80.left(70)}, {k80.mid(70)}},
        CasoLinhas{"nine sentences: the ninth is named",
                   QStringLiteral("a. b. c. d. e. f. g. h. i."),
                   {},
                   {QStringLiteral("a."), QStringLiteral("b."), QStringLiteral("c."), QStringLiteral("d."),
                    QStringLiteral("e."), QStringLiteral("f."), QStringLiteral("g."), QStringLiteral("h.")},
                   {QStringLiteral("i.")}},
        CasoLinhas{"blank observation: the model's lines", QStringLiteral("   "),
                   {QStringLiteral("  "), QStringLiteral("PROTESTAR APOS 05 DIAS")},
                   {QStringLiteral("  "), QStringLiteral("PROTESTAR APOS 05 DIAS")}, {}},
        CasoLinhas{"ten model lines: two named",
                   {},
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                    QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")},
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                    QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                   {QStringLiteral("9"), QStringLiteral("10")}}),
    [](const ::testing::TestParamInfo<CasoLinhas>& info) { return "caso" + std::to_string(info.index); });

// The two formats differ in the thousands separator alone: 1234.5 becomes 1234,50 in one and
// 1.234,50 in the other, both with two decimals.
TEST(FormatosObservacao, AmountsWithDecimalCommaAndThousands) {
    EXPECT_EQ(FormataValorSimples(2), QStringLiteral("2,00"));
    EXPECT_EQ(FormataValorSimples(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(FormataValorMilhar(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormataValorMilhar(0.1), QStringLiteral("0,10"));
}

TEST(NomeBoletoPadrao, TitleKeyAndTheDigitsOfTheClock) {
    // The name joins Tit, the key 123, the date 16122026 and the time 091105 without separators.
    // Hour 9 and second 5 are padded to two digits.
    EXPECT_EQ(NomeArquivoBoletoPadrao(123, QDateTime(QDate(2026, 12, 16), QTime(9, 11, 5))),
              QStringLiteral("Tit12316122026091105.pdf"));
}

} // namespace
} // namespace praxo::boleto
