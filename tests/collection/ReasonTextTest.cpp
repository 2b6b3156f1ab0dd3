// The reason builders and the reason tables of the readers of this family: the bank's texts
// as they stand and our own readings after their code ("NN - texto"), the separators of the
// pair rule, AdicionaMotivo, single codes, flags, the Bradesco, Finaxis and Banco do Brasil
// texts by occurrence, and the marks of the texts that are our own reading.
#include "collection/readers/ReasonBuilders.h"
#include "collection/readers/ReaderTables.h"

#include <gtest/gtest.h>

#include <map>

using namespace praxo::readers;

namespace {

QString bradesco(const char* field, int occurrence) {
    return BuildReasons({ReasonStyle::Pairs, &BradescoReasonTable()}, QByteArrayView(field), occurrence);
}

const QString k08 = QStringLiteral("Nosso número inválido");
// 03/10 is named without a text of its own: our reading goes after its code.
const QString k10 = QStringLiteral("10 - Carteira inválida");

TEST(ReasonTexts, PairRuleJoinsOnlyTheTextsThereAre) {
    EXPECT_EQ(bradesco("00                  ", 2), QStringLiteral("Ocorrência aceita"));
    EXPECT_EQ(bradesco("0000000000          ", 2),
              QStringLiteral("Ocorrência aceita, Ocorrência aceita, Ocorrência aceita, Ocorrência aceita, "
                             "Ocorrência aceita"));
    // 99 has no text: wherever it stands it adds nothing, not even a separator.
    EXPECT_EQ(bradesco("089910", 3), k08 + QStringLiteral(", ") + k10);
    EXPECT_EQ(bradesco("9908", 3), k08);
    EXPECT_EQ(bradesco("0899", 3), k08);
    EXPECT_EQ(bradesco("99990899", 3), k08);
    EXPECT_EQ(bradesco("9999", 3), QString());
    EXPECT_EQ(bradesco("08  10", 3), k08 + QStringLiteral(", ") + k10);   // a blank pair is skipped
    EXPECT_EQ(bradesco("", 3), QString());
}

TEST(ReasonTexts, BradescoTextsDependOnTheOccurrence) {
    EXPECT_EQ(bradesco("08", 28), QStringLiteral("Custas de protesto"));
    EXPECT_EQ(bradesco("08", 3), k08);
    EXPECT_EQ(bradesco("0008101448", 6), QString());   // no entries for the liquidation: no codes either
    EXPECT_EQ(bradesco("08", 0), QString());                           // a non-numeric occurrence reads 0
    EXPECT_EQ(bradesco(" 8", 3), QString());                           // "8" is not "08"
    EXPECT_EQ(bradesco("53", 2), QStringLiteral("Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"));
    EXPECT_EQ(bradesco("73", 2), QStringLiteral("Débito não agendado -  Data de vencimento inválida"));
    EXPECT_EQ(bradesco("73", 3), QStringLiteral("Débito não agendado - Data de vencimento inválida"));
    EXPECT_EQ(bradesco("07", 3), QStringLiteral("Agência/conta/Digito - |Inválido"));
    EXPECT_EQ(bradesco("15", 30), QStringLiteral("Característica da cobrança imcopátivel"));
    EXPECT_EQ(bradesco("42", 27), QStringLiteral("Código para baixa/devolução via Telebradesco inválido"));
    EXPECT_EQ(bradesco("81", 35), QStringLiteral("Tentativas esgotadas, baixado"));
    EXPECT_EQ(bradesco("17", 2), QStringLiteral("17 - Data de vencimento anterior a data de emissão"));
}

TEST(ReasonTexts, BradescoTableHoldsTheCodesOfEachOccurrence) {
    const std::map<int, std::vector<const char*>> codes = {
        {2, {"00", "17", "21", "24", "38", "39", "43", "45", "46", "47", "48", "50", "53", "54", "67", "68", "69", "70",
             "71", "72", "73", "75", "86"}},
        {3, {"02", "03", "04", "05", "07", "08", "09", "10", "16", "18", "20", "21", "22", "24", "38", "44", "50", "63",
             "68", "69", "70", "71", "72", "73", "74", "75"}},
        {9, {"10"}},
        {10, {"00", "14", "15"}},
        {24, {"48"}},
        {27, {"04", "07", "08", "10", "15", "40", "42", "60", "77", "85"}},
        {28, {"03", "04", "08"}},
        {30, {"01", "04", "05", "08", "15", "16", "17", "18", "24", "29", "30", "31", "33", "34", "38", "39", "40", "42",
              "60", "85"}},
        {32, {"01", "02", "04", "05", "07", "08", "10", "15", "16", "17", "18", "20", "21", "22", "24", "28", "29", "30",
              "31", "33", "34", "36", "38", "39", "40", "41", "42", "45", "46", "47", "48", "50", "53", "60", "85", "86"}},
        {35, {"81", "82"}},
    };
    int total = 0;
    for (const auto& [occurrence, list] : codes)
        for (const char* code : list) {
            ++total;
            const QString* text = BradescoReasonTable().Find(occurrence, QString::fromLatin1(code));
            ASSERT_NE(text, nullptr) << occurrence << "/" << code;
            EXPECT_FALSE(text->isEmpty());
        }
    EXPECT_EQ(total, 125);
    EXPECT_EQ(BradescoReasonTable().Size(), 125);   // and nothing else
}

TEST(ReasonTexts, FinaxisRewordsTwoTextsOnly) {
    const ReasonTable& f = FinaxisReasonTable();
    EXPECT_EQ(*f.Find(27, u"42"), QStringLiteral("Código para baixa/devolução via Telefinaxis inválido"));
    EXPECT_EQ(*f.Find(32, u"28"), QStringLiteral("Código de desconto via TeleFinaxis inválido"));
    EXPECT_EQ(*f.Find(3, u"08"), QStringLiteral("Nosso número inválido"));
    EXPECT_EQ(f.Size(), 125);
    EXPECT_EQ(*BradescoReasonTable().Find(32, u"28"), QStringLiteral("Código de desconto via Telebradesco inválido"));
}

TEST(ReasonTexts, BrasilReasonIsOneCodeReadByOccurrenceGroup) {
    const ReasonRule rule{ReasonStyle::SingleCode, &BrasilReasonTable()};
    EXPECT_EQ(BuildReasons(rule, "01", 6), QStringLiteral("Liquidação Normal"));
    EXPECT_EQ(BuildReasons(rule, "01", 15), QStringLiteral("Liquidação Normal"));
    EXPECT_EQ(BuildReasons(rule, "01", 2), QString());
    EXPECT_EQ(BuildReasons(rule, "15", 9), QStringLiteral("Por protesto do título"));
    EXPECT_EQ(BuildReasons(rule, "15", 20), QStringLiteral("Por protesto do título"));
    EXPECT_EQ(BuildReasons(rule, "16", 2), QStringLiteral("Por Alteração de Código do Cedente"));
    EXPECT_EQ(BuildReasons(rule, "52", 72), QStringLiteral("Reembolso de titulo Vendor ou Descontado"));
    EXPECT_EQ(BuildReasons(rule, "99", 3), QStringLiteral("Outros motivos"));
    EXPECT_EQ(BuildReasons(rule, "01", 28), QString());
    EXPECT_EQ(BuildReasons(rule, "  ", 6), QString());
    // Occurrence 3: 01 to 65, 67, 69 to 72, 80 to 84 and 99.
    int rejected = 0;
    for (int code = 0; code <= 99; ++code)
        if (BrasilReasonTable().Find(3, QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))))
            ++rejected;
    EXPECT_EQ(rejected, 76);
    EXPECT_EQ(*BrasilReasonTable().Find(3, u"72"),
              QStringLiteral("Pedido de Protesto Recusado - Cidade do Sacado Não Protesta Títulos. do sacado"));
}

TEST(ReasonTexts, AdicionaMotivoAndFlagsShowOnlyDescribedCodes) {
    const ReasonTable flags = {{{}, "01", "PRIMEIRO"}, {{}, "21", "VIGESIMO PRIMEIRO"}};
    const ReasonRule rule{ReasonStyle::Flags, &flags};
    QByteArray field(61, '0');
    field[0] = '1';
    field[20] = '1';
    EXPECT_EQ(BuildReasons(rule, field, 0), QStringLiteral("PRIMEIRO, VIGESIMO PRIMEIRO"));
    field[0] = '0';
    field[23] = '1';   // a flag without a text adds nothing
    EXPECT_EQ(BuildReasons(rule, field, 0), QStringLiteral("VIGESIMO PRIMEIRO"));
    EXPECT_EQ(BuildReasons(rule, QByteArray(61, ' '), 0), QString());

    const ReasonRule adiciona{ReasonStyle::AdicionaMotivo, &BradescoReasonTable()};
    EXPECT_EQ(BuildReasons(adiciona, "089910", 3), k08 + QStringLiteral(", ") + k10);

    const ReasonTable hsbc = {{{6}, "21", "Título sem borderô."}};
    const ReasonRule cut{ReasonStyle::SingleCode, &hsbc, 6};
    EXPECT_EQ(BuildReasons(cut, "21", 6), QStringLiteral("Título"));
    const ReasonTable own = {{{6}, "21", "Título sem borderô.", kOwnReading}};
    const ReasonRule ownCut{ReasonStyle::SingleCode, &own, 6};
    EXPECT_EQ(BuildReasons(ownCut, "21", 6), QStringLiteral("21 - T"));  // the code counts in the length
    EXPECT_EQ(BuildReasons(cut, "21", 3), QString());
}

TEST(ReasonTexts, ProsperMarksEveryCodeOfARejectedEntry) {
    static const ReasonTable table = {{{3}, "*", "-"}};
    const ReasonRule rule{ReasonStyle::Pairs, &table};
    EXPECT_EQ(BuildReasons(rule, "03  05", 3), QStringLiteral("-, -"));
    EXPECT_EQ(BuildReasons(rule, "03  05", 6), QString());
}

// The tables tell the texts documented for a layout from our own readings of its codes.
TEST(ReasonTexts, OwnReadingsAreMarked) {
    EXPECT_FALSE(BradescoReasonTable().IsOwnReading(3, u"08"));   // "Nosso número inválido"
    EXPECT_TRUE(BradescoReasonTable().IsOwnReading(2, u"17"));    // "Data de vencimento anterior ..."
    EXPECT_FALSE(BradescoReasonTable().IsOwnReading(3, u"99"));   // no text at all
    const ReasonTable overlay = ReasonTable{{{}, "01", "NOSSA LEITURA", kOwnReading}}.Overlay({{{}, "01", "DOCUMENTADO"}});
    EXPECT_FALSE(overlay.IsOwnReading(5, u"01"));
}

} // namespace
