// The engine's text and check-digit routines, and its amount and date types.
#include "boleto/engine/model/Currency.h"
#include "boleto/engine/model/TDateTime.h"
#include "boleto/engine/text/CheckDigits.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;

namespace {

TEST(Formatar, AjustaLarguraAlinhamentoEPreenchimento) {
    struct {
        QString texto;
        int largura;
        bool esquerda;
        QChar preenchimento;
        QString esperado;
    } casos[] = {
        {QStringLiteral("ação"), 6, false, u'0', QStringLiteral("00ACAO")},
        {"12345", 3, false, u'0', "345"},
        {"ab", 4, true, u' ', "AB  "},
        {"7", 3, false, u'*', "  7"},
        {"1", 3, false, u'0', "001"},
        {"123456", 4, true, u'0', "1234"},
        {"7", 3, true, u'x', "7XX"},
        // Blanks and control characters at the ends go before the width is taken.
        {"\t  42 \r\n", 4, false, u'0', "0042"},
        // Question mark, ordinal signs and letters without a plain form become blanks.
        {QStringLiteral("a?bºÅØ"), 6, true, u'0', "A B   "},
        {QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ"), 24, true, u'0', "AAAAACEEEEIIIINOOOOOUUUU"},
        {QStringLiteral("r$ 1.234,56/-"), 13, true, u' ', "R$ 1.234,56/-"},
        {"", 3, false, u'0', "000"},
        {"abc", 0, false, u'0', ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formatar(c.texto, c.largura, c.esquerda, c.preenchimento), c.esperado) << c.texto.toStdString();
}

TEST(FormatarMascara, DispoeOValorNaMascara) {
    EXPECT_EQ(FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), "12345678901"), "123.456.789-01");
    EXPECT_EQ(FormatarMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), "12345678000195"),
              "12.345.678/0001-95");
    EXPECT_EQ(FormatarMascara(QStringLiteral("00000-000;0; "), "01310100"), "01310-100");
    // Missing positions show the mask's blank character.
    EXPECT_EQ(FormatarMascara(QStringLiteral("00000-000;0; "), "0131"), "0131 -   ");
    EXPECT_EQ(FormatarMascara(QStringLiteral("00000-000;0;_"), "0131"), "0131_-___");
    // A value that carries the literals keeps them once.
    EXPECT_EQ(FormatarMascara(QStringLiteral("00000-000;1; "), "01310-100"), "01310-100");
}

TEST(RemoverZerosEsquerda, ComecaNoPrimeiroAlgarismoSignificativoOuSinal) {
    EXPECT_EQ(RemoverZerosEsquerda("000123"), "123");
    EXPECT_EQ(RemoverZerosEsquerda("00-5"), "-5");
    EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
    EXPECT_EQ(RemoverZerosEsquerda(""), "");
    EXPECT_EQ(RemoverZerosEsquerda("0A10"), "10");
}

TEST(DigitosVerificadores, Modulo10E11) {
    EXPECT_EQ(Modulo10("261533"), "4");  // 6 + 3 + (1+0) + 1 + (1+2) + 2 = 16
    EXPECT_EQ(Modulo10("0"), "0");
    EXPECT_EQ(Modulo10("5"), "9");  // 5 x 2 = 10: digits 1 + 0
    EXPECT_EQ(Modulo10("005712345"), "7");  // agency and account of the worked 341 boleto
    EXPECT_EQ(Modulo11("12345", 9, false), "5");
    EXPECT_EQ(Modulo11("12345", 9, true), "6");
    EXPECT_EQ(Modulo11("001"), "9");
    EXPECT_EQ(Modulo11("237"), "2");
    EXPECT_EQ(Modulo11("341"), "7");
    EXPECT_EQ(Modulo11("104"), "0");
    // Remainders 0 and 1 both give 0; the bare remainder can have two digits.
    EXPECT_EQ(Modulo11("0"), "0");  // remainder 0
    EXPECT_EQ(Modulo11("6"), "0");  // 12: remainder 1
    EXPECT_EQ(Modulo11("5", 9, false), "1");  // 10: remainder 10
    EXPECT_EQ(Modulo11("5", 9, true), "10");
    EXPECT_EQ(Modulo11Base9("12345"), Modulo11("12345", 9, false));
}

TEST(DigitosVerificadores, Modulo11ComPesoMaximo7) {
    // Weights 2..7 then 2 again: 1x2 + 1x3 + 1x4 + 1x5 + 1x6 + 1x7 + 1x2 = 29, remainder 7.
    EXPECT_EQ(RestoModulo11(u"1111111", 7), 7);
    EXPECT_EQ(RestoModulo11(u"1111111", 9), (2 + 3 + 4 + 5 + 6 + 7 + 8) % 11);
}

TEST(DigitosVerificadores, CalcularModulo11BaseTrocaOsRestos0E1) {
    EXPECT_EQ(CalcularModulo11Base("12345", 9, false), "5");
    EXPECT_EQ(CalcularModulo11Base("12345", 9, true), "6");
    EXPECT_EQ(CalcularModulo11Base("0", 9, false), "1");  // remainder 0
    EXPECT_EQ(CalcularModulo11Base("0", 9, true), "0");
    EXPECT_EQ(CalcularModulo11Base("6", 9, false), "0");  // 12: remainder 1
    EXPECT_EQ(CalcularModulo11Base("6", 9, true), "1");
    EXPECT_EQ(CalcularModulo11Base("5", 9, true), "10");
    EXPECT_EQ(CalcularModulo11Base("", 9, false), "1");
    EXPECT_EQ(DigitoSafra("12345", 9, false), "5");
}

TEST(DigitosVerificadores, CalcularModulo10Pesos) {
    EXPECT_EQ(CalcularModulo10Pesos("12345"), "2");  // 0 + 2 + 27 + 28 + 15 = 72
    EXPECT_EQ(CalcularModulo10Pesos("9"), "0");  // the first weight is 0
    EXPECT_EQ(CalcularModulo10Pesos(""), "0");
    EXPECT_EQ(Modulo10Rural("12345"), "2");
    EXPECT_THROW(CalcularModulo10Pesos(QString(22, u'1')), praxo::Error);
}

TEST(DigitosVerificadores, CaractereQueNaoEDigitoEErroDeConversao) {
    try {
        Modulo10("12a4");
        FAIL();
    } catch (const praxo::Error& e) {
        EXPECT_EQ(e.message(), "'a' não é um valor inteiro válido");
    }
    EXPECT_THROW(Modulo11("1 2"), praxo::Error);
    EXPECT_THROW(CalcularModulo11Base("x", 9, false), praxo::Error);
    EXPECT_THROW(CalcularModulo10Pesos("-1"), praxo::Error);
}

TEST(Currency, LeTextoDecimalExato) {
    EXPECT_EQ(Currency::Parse("1234.56").Raw(), 12345600);
    EXPECT_EQ(Currency::Parse("0.1").Raw(), 1000);
    EXPECT_EQ(Currency::Parse("-0.0001").Raw(), -1);
    EXPECT_EQ(Currency::Parse("1.5e2").Raw(), 1500000);
    EXPECT_EQ(Currency::Parse("12E-4").Raw(), 12);
    EXPECT_EQ(Currency::Parse("1.230000000000000000000").Raw(), 12300);
    EXPECT_EQ(Currency::Parse("922337203685477.5807").Raw(), std::numeric_limits<std::int64_t>::max());
    for (const char* ruim : {"", "abc", "1,5", "1.2.3", "1.00001", "1e", "922337203685477.5808", "--1", "1 2"})
        EXPECT_THROW(Currency::Parse(QString::fromLatin1(ruim)), praxo::Error) << ruim;
}

TEST(Currency, CentavosArredondamMeioParaLongeDoZero) {
    EXPECT_EQ(Currency::FromRaw(12345).RoundedCents(), 123);
    EXPECT_EQ(Currency::FromRaw(12350).RoundedCents(), 124);
    EXPECT_EQ(Currency::FromRaw(-12350).RoundedCents(), -124);
    EXPECT_EQ(Currency::FromRaw(-12349).RoundedCents(), -123);
    EXPECT_EQ(Currency::FromCents(123456).ToString(), "1234.56");
    EXPECT_EQ(Currency::FromRaw(12345).ToString(), "1.2345");
    EXPECT_EQ(Currency::FromRaw(-50000).ToString(), "-5.00");
    EXPECT_EQ(Currency::FromCents(10000000000).ToDisplayString(), "100.000.000,00");
    EXPECT_EQ(Currency::FromCents(-5).ToDisplayString(), "-0,05");
}

TEST(TDateTime, DiasDesde30De12De1899) {
    EXPECT_EQ(TDateTime::FromDate(QDate(1997, 10, 7)).Days(), FatorVencimentoBase);
    EXPECT_EQ(TDateTime::FromDate(QDate(1899, 12, 30)).Days(), 0);
    EXPECT_TRUE(TDateTime::FromDate(QDate()).IsNull());
    EXPECT_EQ(TDateTime::Parse("10/05/2024").Date(), QDate(2024, 5, 10));
    EXPECT_EQ(TDateTime::Parse("10/05/2024").ToString(), "10/05/2024");
    EXPECT_TRUE(TDateTime::Parse("").IsNull());
    EXPECT_EQ(TDateTime::FromDateTime(QDateTime(QDate(2024, 5, 10), QTime(18, 0))).Days(),
              TDateTime::FromDate(QDate(2024, 5, 10)).Days() + 0.75);
    EXPECT_EQ(TDateTime(45422.75).Date(), QDate(2024, 5, 10));
    EXPECT_THROW(TDateTime::Parse("31/02/2024"), praxo::Error);
    EXPECT_THROW(TDateTime::Parse("2024-05-10"), praxo::Error);
}

} // namespace
