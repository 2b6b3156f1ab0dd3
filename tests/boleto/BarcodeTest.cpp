// The barcode, its typeable line and its bar pattern.
#include "FebrabanCheck.h"

#include "boleto/engine/barcode/BarcodeBuilder.h"
#include "boleto/engine/model/TbqTitulo.h"

#include "platform/Errors.h"
#include "support/QtTestEnvironment.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;

namespace {

// Takes day, month, year, the order in which dates are written in the messages, while QDate wants
// the year first.
TDateTime dia(int d, int m, int y) { return TDateTime::FromDate(QDate(y, m, d)); }

// The worked Itaú boleto: agency 0057, account 12345, carteira 109, nosso número 12345678.
TbqTitulo tituloItau() {
    // Returned by value, so each test can spoil its own title without touching the others. The
    // account digit and the payee code are left out because the barcode does not need them here.
    TbqTitulo t;
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo("341");
    conta.CodigoAgencia = "0057";
    conta.NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.DataVencimento = dia(10, 5, 2024);
    t.ValorDocumento = Currency::Parse("1234.56");
    return t;
}

// Gives back an empty text when nothing is thrown, so comparing with an expected message also
// proves that the error happened. Exceptions of other types pass through and fail the test.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const praxo::Error& e) {
        return e.message();
    }
    return {};
}

TEST(FatorVencimento, ReiniciaEm1000Apos21De02De2025) {
    struct {
        // The factor counts days from 7 October 1997, which is day 0. It runs up to 9999 and then
        // starts again at 1000, not 0, so a cycle lasts 9000 days: 8999 days after 22 February
        // 2025 it is 9999, and one day later 1000 again.
        TDateTime data;
        const char* fator;
    } casos[] = {
        {dia(7, 10, 1997), "0000"},
        {dia(3, 7, 2000), "1000"},
        {dia(10, 5, 2024), "9712"},
        {dia(21, 2, 2025), "9999"},
        {dia(22, 2, 2025), "1000"},
        {dia(23, 2, 2025), "1001"},
        {TDateTime::FromDate(QDate(2025, 2, 22).addDays(8999)), "9999"},
        {TDateTime::FromDate(QDate(2025, 2, 22).addDays(9000)), "1000"},
        // The hour of the day does not move the factor.
        {TDateTime(FatorVencimentoBase + 0.75), "0000"},
    };
    for (const auto& c : casos) EXPECT_EQ(CampoFatorVencimento(c.data), c.fator) << c.data.ToString().toStdString();
    // The plain count does go below zero; the refusal of earlier dates belongs to
    // CampoFatorVencimento.
    EXPECT_EQ(FatorVencimento(dia(6, 10, 1997)), "-1");
}

TEST(FatorVencimento, SemVencimento0000AntesDe1997Recusado) {
    // A title without a due date gets the same 0000 as the base day itself.
    EXPECT_EQ(CampoFatorVencimento(TDateTime()), "0000");
    EXPECT_EQ(errorOf([] { CampoFatorVencimento(dia(6, 10, 1997)); }),
              "A data de vencimento 06/10/1997 é anterior a 07/10/1997, início do fator de vencimento do código "
              "de barras");
    // Six o'clock in the evening of the day before. Subtracting first and cutting the fraction
    // towards zero would give 0 and accept it.
    EXPECT_THROW(CampoFatorVencimento(TDateTime(FatorVencimentoBase - 0.25)), praxo::Error);
}

TEST(CampoValor, CentavosEmDezDigitosELimites) {
    EXPECT_EQ(CampoValor(Currency()), "0000000000");
    EXPECT_EQ(CampoValor(Currency::Parse("1234.56")), "0000123456");
    // Half a cent rounds up, so the field holds 1 and not 0.
    EXPECT_EQ(CampoValor(Currency::Parse("0.005")), "0000000001");
    EXPECT_EQ(CampoValor(Currency::Parse("99999999.99")), "9999999999");
    EXPECT_EQ(errorOf([] { CampoValor(Currency::Parse("100000000")); }),
              "O valor do documento 100.000.000,00 excede 99.999.999,99, o maior valor que o código de barras "
              "comporta");
    // Rounded to cents it would need an eleventh digit.
    EXPECT_THROW(CampoValor(Currency::Parse("99999999.995")), praxo::Error);
    EXPECT_EQ(errorOf([] { CampoValor(Currency::Parse("-5")); }),
              "O valor do documento -5,00 é negativo e não cabe no código de barras");
}

TEST(DigitoGeral, Restos0E1Dao1) {
    // With one more digit these make the 43 digits of a barcode without its general digit. The
    // last position has weight 2, so the sum is twice the digit added.
    const QString zeros(42, u'0');
    EXPECT_EQ(DigitoGeralCodigoBarra(zeros + u'0'), "1");  // remainder 0
    EXPECT_EQ(DigitoGeralCodigoBarra(zeros + u'6'), "1");  // 12: remainder 1
    EXPECT_EQ(DigitoGeralCodigoBarra(zeros + u'5'), "1");  // 10: 11 - 10
    EXPECT_EQ(DigitoGeralCodigoBarra(zeros + u'1'), "9");  // remainder 2
}

TEST(CodigoBarra, ExemploDoItau) {
    TbqTitulo t = tituloItau();
    const TbqCobCodBar codigo = t.CodigoBarra();
    // Reads as 341, currency 9, general digit 5, factor 9712, amount 0000123456, then 109,
    // 12345678 and its digit 0, agency 0057, account 12345 with digit 7, and 000.
    EXPECT_EQ(codigo.Codigo, "34195971200001234561091234567800057123457000");
    EXPECT_EQ(codigo.LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 5 97120000123456");
    // 47 digits, three dots and four blanks.
    EXPECT_EQ(codigo.LinhaDigitavel().size(), 54);
    EXPECT_TRUE(praxo::test::HasValidGeneralDigit(codigo.Codigo.toStdString()));
    EXPECT_EQ(praxo::test::BarcodeFromTypeableLine(codigo.LinhaDigitavel().toStdString()), codigo.Codigo.toStdString());
}

TEST(CodigoBarra, SemVencimentoValorZero) {
    TbqTitulo t = tituloItau();
    t.DataVencimento = TDateTime();
    t.ValorDocumento = Currency();
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(codigo.mid(5, 4), "0000");
    EXPECT_EQ(codigo.mid(9, 10), "0000000000");
    EXPECT_TRUE(praxo::test::HasValidGeneralDigit(codigo.toStdString()));
}

TEST(CodigoBarra, ValorEVencimentoForaDoLayoutRecusados) {
    TbqTitulo t = tituloItau();
    t.ValorDocumento = Currency::Parse("100000000.00");
    EXPECT_THROW(t.CodigoBarra(), praxo::Error);
    t.ValorDocumento = Currency::Parse("99999999.99");
    EXPECT_EQ(t.CodigoBarra().Codigo.size(), 44);
    // The amount was made valid again just above, so the refusal can come only from the date.
    t.DataVencimento = dia(30, 9, 1997);
    EXPECT_THROW(t.CodigoBarra(), praxo::Error);
}

TEST(CodigoBarra, ChaveASBACEDoBanestesELimpaParaOutroBanco) {
    TbqTitulo t = tituloItau();
    // A leftover key, to show that building the barcode overwrites it instead of keeping what is
    // there.
    t.ChaveASBACE = "antiga";
    t.Cedente.ContaBancaria.Banco.SetCodigo("021");
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(t.ChaveASBACE, codigo.mid(19));
    EXPECT_EQ(t.ChaveASBACE.size(), 25);
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    // Called for its effect on the title; the returned barcode is not needed.
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());
}

TEST(CodigoBarra, LetraNoCampoLivreEErroDeConversao) {
    TbqTitulo t = tituloItau();
    t.NossoNumero = "1234567A";
    EXPECT_EQ(errorOf([&] { t.CodigoBarra(); }), "'A' não é um valor inteiro válido");
}

TEST(LinhaDigitavel, SoDeCodigoCom44Digitos) {
    TbqCobCodBar codigo;
    codigo.Codigo = "3419597120000123456109123456780005712345700";
    EXPECT_THROW(codigo.LinhaDigitavel(), praxo::Error);
    // Forty-four characters, so counting them is not enough: each must be a digit.
    codigo.Codigo = "3419597120000123456109123456780005712345700X";
    EXPECT_THROW(codigo.LinhaDigitavel(), praxo::Error);
}

TEST(SequenciaBarras, PadroesDosDigitos) {
    const char* padroes[] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};
    for (int d = 0; d < 10; ++d) {
        TbqCobCodBar codigo;
        // Digits are coded in pairs, the first in the bars and the second in the spaces between
        // them, so the tested digit goes first and a fixed 0 fills the spaces.
        codigo.Codigo = QString::number(d) + u'0';
        const QString barras = codigo.SequenciaBarras();
        // Four elements of start, ten for the pair and three of stop.
        ASSERT_EQ(barras.size(), 4 + 10 + 3);
        EXPECT_TRUE(barras.startsWith("0000"));
        EXPECT_TRUE(barras.endsWith("100"));
        QString bars, spaces;
        for (int i = 0; i < 10; i += 2) {
            bars += barras[4 + i];
            spaces += barras[4 + i + 1];
        }
        EXPECT_EQ(bars, padroes[d]) << d;
        EXPECT_EQ(spaces, "00110");
    }
}

TEST(SequenciaBarras, ImparGanhaZeroAFrenteEErro) {
    TbqCobCodBar impar, par;
    impar.Codigo = "123";
    par.Codigo = "0123";
    EXPECT_EQ(impar.SequenciaBarras(), par.SequenciaBarras());
    TbqCobCodBar dois;
    dois.Codigo = "12";
    // Digit 1 is 10001 and digit 2 is 01001; taking one element of each in turn gives 10 01 00 00
    // 11.
    EXPECT_EQ(dois.SequenciaBarras(),
              "0000"
              "1001000011"
              "100");
    TbqCobCodBar ruim;
    // Four characters, an even count, so the error comes from the hyphen alone.
    ruim.Codigo = "12-4";
    EXPECT_EQ(ruim.SequenciaBarras(), "Erro");
}

TEST(Imagem, AlturaELarguraDosElementos) {
    praxo::test::EnsureQtApplication();
    TbqTitulo t = tituloItau();
    const TbqCobCodBar codigo = t.CodigoBarra();
    const QString barras = codigo.SequenciaBarras();
    ASSERT_EQ(barras.size(), 4 + 44 * 5 + 3);
    int largura = 0;
    // A wide element takes three pixels and a narrow one takes one. Each digit has two wide and
    // three narrow, or 9 pixels, so 44 digits with 4 for the start and 5 for the stop make 405.
    for (QChar e : barras) largura += e == u'1' ? 3 : 1;
    const QImage imagem = codigo.Imagem();
    EXPECT_EQ(imagem.height(), 50);
    EXPECT_EQ(imagem.width(), largura);
    // The start pattern: narrow bar, narrow space, narrow bar, narrow space.
    EXPECT_EQ(imagem.pixelColor(0, 25), QColor(Qt::black));
    EXPECT_EQ(imagem.pixelColor(1, 25), QColor(Qt::white));
    // The bottom row of the 50, which shows that the bars reach the full height.
    EXPECT_EQ(imagem.pixelColor(2, 49), QColor(Qt::black));

    TbqCobCodBar ruim;
    // A code that cannot be drawn still yields an image of the usual height.
    ruim.Codigo = "12-4";
    EXPECT_EQ(ruim.Imagem().height(), 50);
}

} // namespace
