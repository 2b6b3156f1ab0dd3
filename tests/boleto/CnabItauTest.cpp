// The 400-character files of banks 341 and 653 against the files built by hand from the
// bank's tables, their refusals, and the round trips through the same tables.
#include "CobrancaTitulos.h"

#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/cnab/ItauCnab400.h"
#include "records/RecordReader.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;
using namespace cobranca_teste;
using praxo::records::DateOrder;
using praxo::records::RecordReader;

namespace {

// The result of GerarRemessa is not checked here, so a false shows up only as missing lines;
// assert the size before indexing. Refusals pass through as exceptions for errorOf to catch.
QStringList remessa(TbqCobranca& c, const char* banco) {
    QStringList linhas;
    FindBankRules(QLatin1String(banco))->GerarRemessa(c, linhas);
    return linhas;
}

// The parameter is the bank's code. Both banks go through the same tests because they share the
// layout's tables; only the code, the name and the expected files differ.
class Itau : public ::testing::TestWithParam<const char*> {};

TEST_P(Itau, RemessaIgualAoArquivoFeitoAMao) {
    TbqCobranca c;
    preencher(c, GetParam());
    const QStringList linhas = remessa(c, GetParam());
    // GetParam() is a plain char pointer, so it is wrapped in QLatin1String to compare the text; a
    // bare == would compare addresses.
    const QStringList esperadas = linhasDe(caminho(GetParam() == QLatin1String("341") ? "341_remessa.txt" : "653_remessa.txt"));
    ASSERT_EQ(linhas.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(diferenca(linhas[i], esperadas[i]), "") << "linha " << i + 1;
    // The last six characters number the records from 1, header and trailer included. The fixed
    // "00000" prefix works only up to nine lines, which is enough for these four.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(linhas[i].right(6), QStringLiteral("00000%1").arg(i + 1));
}

TEST_P(Itau, RoundTripDaRemessaPelaMesmaTabela) {
    TbqCobranca c;
    preencher(c, GetParam());
    const QStringList linhas = remessa(c, GetParam());
    RecordReader d(cnab::itau::DetalheRemessa());
    for (int i = 0; i < 2; ++i) {
        const TbqTitulo& t = c.Titulos().Items(i);
        d.Read(linhas[i + 1], i + 2);
        EXPECT_EQ(d.Integer("NossoNumero"), t.NossoNumero.toLongLong());
        EXPECT_EQ(d.Text("SeuNumero"), t.SeuNumero);
        EXPECT_EQ(d.Integer("ValorDocumento"), t.ValorDocumento.RoundedCents());
        EXPECT_EQ(d.Integer("ValorDesconto"), t.ValorDesconto.RoundedCents());
        EXPECT_EQ(d.Integer("ValorAbatimento"), t.ValorAbatimento.RoundedCents());
        EXPECT_EQ(d.Date("DataVencimento", DateOrder::DayMonthYear2), t.DataVencimento.Date());
        // A title without a discount date must read back as a null QDate, not as some default day.
        EXPECT_EQ(d.Date("DataDesconto", DateOrder::DayMonthYear2), t.DataDesconto.IsNull() ? QDate() : t.DataDesconto.Date());
    }
}

TEST_P(Itau, RoundTripDoRetornoPorLerRetorno) {
    TbqCobranca enviado;
    preencher(enviado, GetParam());
    // Both titles need return occurrences, because all occurrences are compared after reading. The
    // refused one has no credit date set here, so both kinds of title are covered.
    enviado.Titulos().Items(0).TipoOcorrencia = toRetornoLiquidado;
    enviado.Titulos().Items(0).DataCredito = dia(16, 1, 2027);
    enviado.Titulos().Items(1).TipoOcorrencia = toRetornoRegistroRecusado;
    QStringList linhas;
    // The generator needs the bank's name as well as its code; taking it from the rules keeps it
    // the same as the one used in messages.
    const cnab::BancoCnab banco{QLatin1String(GetParam()), FindBankRules(QLatin1String(GetParam()))->GetNomeBanco()};
    cnab::GerarRetornoItau(banco, enviado, linhas);

    TbqCobranca lido;
    ASSERT_TRUE(FindBankRules(banco.codigo)->LerRetorno(lido, linhas));
    ASSERT_EQ(lido.Titulos().Count(), 2);
    EXPECT_EQ(lido.NumeroArquivo, 7);
    EXPECT_EQ(lido.DataArquivo, dia(17, 12, 2026));
    for (int i = 0; i < 2; ++i) {
        const TbqTitulo& a = enviado.Titulos().Items(i);
        const TbqTitulo& b = lido.Titulos().Items(i);
        EXPECT_EQ(b.NossoNumero.toLongLong(), a.NossoNumero.toLongLong());
        // The reader keeps the field's trailing blanks, so they are trimmed before comparing.
        EXPECT_EQ(b.SeuNumero.trimmed(), a.SeuNumero);
        EXPECT_EQ(b.TipoOcorrencia, a.TipoOcorrencia);
        EXPECT_EQ(b.EspecieDocumento, a.EspecieDocumento);
        EXPECT_EQ(b.ValorDocumento, a.ValorDocumento);
        EXPECT_EQ(b.ValorDesconto, a.ValorDesconto);
        EXPECT_EQ(b.ValorAbatimento, a.ValorAbatimento);
        EXPECT_EQ(b.ValorIOF, a.ValorIOF);
        EXPECT_EQ(b.ValorMoraJuros, a.ValorMoraJuros);
        EXPECT_EQ(b.DataCredito, a.DataCredito);
        EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), banco.codigo);
        EXPECT_EQ(b.Cedente.Nome, "EMPRESA EXEMPLO LTDA");
    }
}

// The same object is reused through all the refusals, so the list is cleared between them; a title
// left over would raise its own error first.
TEST_P(Itau, RecusasDaRemessa) {
    TbqCobranca c;
    preencher(c, GetParam());
    const QString nome = FindBankRules(QLatin1String(GetParam()))->GetNomeBanco();
    // The foreign title comes third, after two good ones, and still stops the whole file.
    TbqTitulo outro = tituloA("104");
    c.Titulos().Add(outro);
    EXPECT_EQ(errorOf([&] { remessa(c, GetParam()); }),
              QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(QLatin1String(GetParam()), nome));

    c.Titulos().Clear();
    TbqTitulo t = tituloA(GetParam());
    t.TipoOcorrencia = toRemessaConcederDesconto;
    c.Titulos().Add(t);
    EXPECT_EQ(errorOf([&] { remessa(c, GetParam()); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: SN0001"));

    // A number is never cut to fit: the file stops naming the title and the field.
    c.Titulos().Clear();
    t = tituloA(GetParam());
    // Nine significant digits do not fit the eight positions from 63 to 70. Cutting one would put
    // another title's number in the file.
    t.NossoNumero = "123456789";
    c.Titulos().Add(t);
    const QString erro = errorOf([&] { remessa(c, GetParam()); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Título 1 (nosso número 123456789): o campo NossoNumero (posições 63 a 70 do detalhe)")))
        << erro.toStdString();
    t.NossoNumero = "00012345";  // leading zeros do not count
    // The title in the list is changed in place, so the same remittance that was refused now
    // succeeds. The eight characters fill the field exactly and land at offset 62.
    c.Titulos().Items(0).NossoNumero = t.NossoNumero;
    EXPECT_EQ(remessa(c, GetParam())[1].mid(62, 8), "00012345");
}

// The suffix gives readable names such as banco341. The std::string comes first so that + joins
// text; adding two char pointers would not compile.
INSTANTIATE_TEST_SUITE_P(Bancos, Itau, ::testing::Values("341", "653"),
                         [](const auto& info) { return std::string("banco") + info.param; });

TEST(RetornoItau, ArquivoFeitoAMao) {
    TbqCobranca c;
    c.NomeArquivo = "itau.ret";
    ASSERT_TRUE(FindBankRules("341")->LerRetorno(c, linhasDe(caminho("341_retorno.txt"))));
    // Years have two digits in this layout. This date and the credit date below sit on the two
    // sides of the split: 70 is read as 1970 and 69 as 2069.
    EXPECT_EQ(c.DataArquivo, dia(1, 1, 1970));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 2);  // the line of type 4 is skipped
    const TbqTitulo& a = c.Titulos().Items(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    // The account and its check digit come back as separate values, without leading zeros.
    EXPECT_EQ(a.Cedente.CodigoCedente, "56789");
    EXPECT_EQ(a.Cedente.DigitoCodigoCedente, "0");
    EXPECT_EQ(a.Carteira, "109");
    EXPECT_EQ(a.NossoNumero, "12345678");
    EXPECT_EQ(a.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(a.ValorDocumento, Currency::Parse("1234.56"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::Parse("0.41"));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::Parse("0.07"));
    EXPECT_EQ(a.DataCredito, dia(31, 12, 2069));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiOutro);
    const TbqTitulo& b = c.Titulos().Items(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(b.EspecieDocumento, edOutros);  // blank kind
    EXPECT_EQ(b.ValorOutrosCreditos, Currency::Parse("1"));  // blanks before the digits
    EXPECT_TRUE(b.DataCredito.IsNull());  // no credit yet: zeros are no date
}

// Every refusal but the last leaves c without titles, so the counts show how far the reader got
// before it stopped.
TEST(RetornoItau, RecusasEArquivoSemTitulos) {
    QStringList linhas = linhasDe(caminho("341_retorno.txt"));
    TbqCobranca c;
    c.NomeArquivo = "x.ret";
    const BankRules* itau = FindBankRules("341");
    EXPECT_EQ(errorOf([&] { itau->LerRetorno(c, {}); }), "O retorno está vazio. Não há dados para processar");
    // The file itself is good but belongs to bank 341, so the rules of 653 must refuse it by its
    // header.
    EXPECT_EQ(errorOf([&] { FindBankRules("653")->LerRetorno(c, linhas); }),
              "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter");
    QStringList errado = linhas;
    // Positions 3 to 9 hold the word that tells the kind of file; the replacement has the same
    // length, so the record stays at 400 characters.
    errado[0].replace(2, 7, "REMESSA");
    EXPECT_EQ(errorOf([&] { itau->LerRetorno(c, errado); }), QStringLiteral("x.ret não é um arquivo de retorno de cobrança"));
    // A short line is refused before any field is read from it.
    QStringList curta = linhas;
    curta[2].chop(1);
    EXPECT_EQ(errorOf([&] { itau->LerRetorno(c, curta); }),
              QStringLiteral("Linha 3 tem 399 caracteres; os registros deste arquivo têm 400. O arquivo não foi lido."));
    EXPECT_EQ(c.Titulos().Count(), 0);
    // Letters in an amount: the titles before the bad line stay.
    QStringList letras = linhas;
    // Index 160 is position 161, the ninth character of the amount at 153 to 165, which is where
    // the X shows in the message.
    letras[2].replace(160, 1, u'X');
    EXPECT_EQ(errorOf([&] { itau->LerRetorno(c, letras); }),
              QStringLiteral("Linha 3, campo ValorDocumento (posições 153 a 165 do detalhe): \"00000000X9990\" não é um número."));
    EXPECT_EQ(c.Titulos().Count(), 1);

    // A header and a trailer alone make a valid return with no titles. The count of 0 also shows
    // that reading starts by dropping the title left by the failed read above.
    EXPECT_TRUE(itau->LerRetorno(c, {linhas.first(), linhas.last()}));
    EXPECT_EQ(c.Titulos().Count(), 0);
}

} // namespace
