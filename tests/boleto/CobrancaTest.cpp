// The collection batch: its list of titles, the dispatch of GerarRemessa and LerRetorno by
// the bank code, the layout found from the header's length, and the report.
#include "CobrancaTitulos.h"

#include "boleto/engine/banks/BankRegistry.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace praxo::boleto;
using namespace cobranca_teste;

namespace {

// Adds nothing to its base, so an exact type search and a derived one differ only by the type
// itself.
class TituloDerivado : public TbqTitulo {};

// The list under test is TbqTitulo, TituloDerivado, TbqTitulo. The flag asks for an exact type
// match and the second argument is the index where the search starts, zero by default here.
TEST(TbqTituloList, FindInstanceOfExatoOuDerivado) {
    TbqTituloList lista;
    lista.Add(TbqTitulo());
    lista.Insert(1, std::make_unique<TituloDerivado>());
    lista.Add(TbqTitulo());
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true), 1);
    // Starting at 1, the exact search passes over the derived title there and stops at 2; the same
    // search without the flag stops at 1.
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(true, 1), 2);
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(false, 1), 1);  // a derived title is a TbqTitulo too
    // The start index is included in the search, so starting at 2 leaves the only derived title,
    // at 1, behind.
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true, 2), -1);
    EXPECT_EQ(lista.FindInstanceOf<TbqTitulo>(false, 3), -1);  // past the end
}

// Copies made by Add share blocks of slots; removed and replaced ones are destroyed once and
// their slots reused, whatever mix of copies and handed-over titles the list holds.
TEST(TbqTituloList, CopiasEmBlocosSobrevivemARemocoesESubstituicoes) {
    TbqTituloList lista;
    TbqTitulo modelo;
    // The same modelo is changed and added again each time, so the later checks also prove that
    // Add copies: the title at index i must keep the text of i.
    for (int i = 0; i < 5000; ++i) {  // several blocks, the last ones of huge-page size
        modelo.NossoNumero = QString::number(i);
        lista.Add(modelo);
    }
    // From here the indexes shift. Removing 10 moves 11 and later down by one, and the insertion
    // at 1 moves everything from 1 up by one. So the old 1 ends at 2, while the old 11 goes to 10
    // and back to 11. The count goes 5000, 4999, 4999 after the replacement, 5000 and, with the
    // last Add, 5001.
    lista.Remove(&lista.Items(10));
    lista.SetItems(0, std::make_unique<TituloDerivado>());
    lista.Insert(1, std::make_unique<TituloDerivado>());
    modelo.NossoNumero = QStringLiteral("novo");
    const int novo = lista.Add(modelo);  // takes the slot freed above
    ASSERT_EQ(lista.Count(), 5001);
    EXPECT_EQ(lista.Items(novo).NossoNumero, QStringLiteral("novo"));
    EXPECT_EQ(lista.Items(2).NossoNumero, QStringLiteral("1"));
    EXPECT_EQ(lista.Items(11).NossoNumero, QStringLiteral("11"));
    EXPECT_EQ(lista.Items(4999).NossoNumero, QStringLiteral("4999"));
    // SetItems put a derived title at 0, ahead of the one inserted at 1, so the search stops at
    // the first.
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true), 0);
    // The titles must outlive the move with their contents, and the list that received them must
    // still take new ones after Clear.
    TbqTituloList movida = std::move(lista);
    EXPECT_EQ(movida.Items(4999).NossoNumero, QStringLiteral("4999"));
    movida.Clear();
    EXPECT_EQ(movida.Count(), 0);
    movida.Add(modelo);
    EXPECT_EQ(movida.Items(0).NossoNumero, QStringLiteral("novo"));
}

// Gives each test a batch of its own and a temporary directory that is deleted with the fixture.
// Calls to retorno inside one test share the batch, so what one read leaves behind is visible to
// the next.
class Lote : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString arquivo(const char* nome) const { return dir.filePath(QLatin1String(nome)); }
    // Writes the bytes as a return file, reads it and gives the error message, or an empty string
    // when nothing was thrown. If LerRetorno throws, resultado keeps its former value, so look at
    // it only after an empty message.
    QString retorno(const QByteArray& bytes) {
        cobranca.NomeArquivo = arquivo("retorno.ret");
        gravar(cobranca.NomeArquivo, bytes);
        return errorOf([&] { resultado = cobranca.LerRetorno(); });
    }
    TbqCobranca cobranca;
    bool resultado = true;
};

// Two refusals in turn: first the empty list, then a bank without a class. Neither may leave a
// file behind.
TEST_F(Lote, RemessaRecusadaSemTitulosOuSemBanco) {
    cobranca.NomeArquivo = arquivo("remessa.txt");
    EXPECT_EQ(errorOf([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // A code of two digits after a blank is the bank 041, which has no class.
    TbqTitulo t = tituloA("341");
    t.Cedente.ContaBancaria.Banco.SetCodigo(" 41");
    cobranca.Titulos().Add(t);
    EXPECT_EQ(errorOf([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 041 não está disponível"));
    // A new batch reports its movement as Retorno, so this value was set by GerarRemessa itself,
    // and it stays although the call was refused.
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

// Bank 237 is registered but its GerarRemessa returns false. That is not an error: the caller gets
// false, and no file may be created.
TEST_F(Lote, BancoQueNaoGeraNaoGravaArquivo) {
    cobranca.NomeArquivo = arquivo("remessa.txt");
    cobranca.TipoMovimento = tmRemessaTeste;
    cobranca.Titulos().Add(tituloA("237"));
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    // A test movement chosen by the caller must not be turned into tmRemessa.
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);
}

TEST_F(Lote, RemessaGravadaEmWindows1252ComCRLF) {
    preencher(cobranca, "341");
    cobranca.NomeArquivo = arquivo("remessa.txt");
    ASSERT_TRUE(cobranca.GerarRemessa());
    QFile f(cobranca.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Header, two titles and trailer make four lines, the last one also ended by CRLF.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    // Each line is 400 bytes plus CRLF, 1608 in all. The size holds only if every character takes
    // one byte; an accented letter written as two would exceed it.
    EXPECT_EQ(bytes.size(), 4 * 402);
}

// The first two titles belong to bank 341 and the third to 104, so the refusal comes when part of
// the batch is already acceptable. The file on disk must still hold its old line, which means it
// can't be opened for writing before all titles are accepted.
TEST_F(Lote, RecusaNoMeioGuardaOArquivoAnterior) {
    cobranca.NomeArquivo = arquivo("remessa.txt");
    gravar(cobranca.NomeArquivo, "anterior\r\n");
    preencher(cobranca, "341");
    cobranca.Titulos().Add(tituloA("104"));
    EXPECT_EQ(errorOf([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A."));
    EXPECT_EQ(linhasDe(cobranca.NomeArquivo), QStringList{"anterior"});
}

TEST_F(Lote, RetornoAusenteOuCurto) {
    cobranca.NomeArquivo = arquivo("nao-existe.ret");
    EXPECT_EQ(errorOf([&] { cobranca.LerRetorno(); }),
              QStringLiteral("O arquivo %1 não foi localizado").arg(cobranca.NomeArquivo));
    cobranca.Titulos().Add(tituloA("341"));
    // Two lines are too few for a return: the answer is false with no error message. The header of
    // x would be refused if it were examined, so the number of lines has to be tested first. The
    // title added before is dropped all the same.
    EXPECT_EQ(retorno(QByteArray(400, 'x') + "\r\n" + QByteArray(400, 'x') + "\r\n"), QString());
    EXPECT_FALSE(resultado);
    EXPECT_EQ(cobranca.Titulos().Count(), 0);
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);  // untouched
}

TEST_F(Lote, LayoutPeloTamanhoDoHeader) {
    // Starts with the line end of the header it is appended to and adds two blank lines, giving
    // the three lines that get a file past the length test.
    const QByteArray corpo = "\r\n" + QByteArray(400, ' ') + "\r\n" + QByteArray(400, ' ') + "\r\n";
    // The mark takes 19 characters and the blanks 381, which makes exactly 400; the length of this
    // line is what selects the layout.
    QByteArray h400 = "02RETORNO01COBRANCA" + QByteArray(381, ' ');
    // The bank code of a 400-column header sits at columns 77 to 79, offset 76.
    h400.replace(76, 3, "999");
    EXPECT_EQ(retorno(h400 + corpo),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);

    // With 01 in place of 02 the header no longer marks a return, and this message comes instead
    // of the one about bank 999.
    h400.replace(0, 2, "01");
    EXPECT_EQ(retorno(h400 + corpo),
              cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));

    QByteArray h240(240, ' ');
    // In the 240-column header the bank code comes first, at columns 1 to 3. The 1 put at column
    // 143 does not mark a return, so the file is refused.
    h240.replace(0, 3, "104");
    h240[142] = '1';
    EXPECT_EQ(retorno(h240 + "\r\n" + h240 + "\r\n" + h240),
              cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    // The layout is recorded from the length before the header's contents are checked, so it stays
    // set after the refusal.
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);

    // 444 columns fit neither layout: the message names both and the layout becomes laOutro.
    EXPECT_EQ(retorno(QByteArray(444, '1') + corpo),
              cobranca.NomeArquivo +
                  QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
}

TEST_F(Lote, RetornoDoBancoDoHeaderComOuSemMarcaDeOrdem) {
    QFile f(caminho("341_retorno.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ansi = f.readAll();
    EXPECT_EQ(retorno(ansi), QString());
    EXPECT_TRUE(resultado);
    EXPECT_EQ(cobranca.Titulos().Count(), 2);
    EXPECT_EQ(cobranca.NumeroArquivo, 42);

    // The same file in UTF-8 behind its mark, and with an empty line at the end.
    const QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromLatin1(ansi).toUtf8() + "\r\n";
    EXPECT_EQ(retorno(utf8), QString());
    // Still two and not four: each read replaces the titles of the one before.
    EXPECT_EQ(cobranca.Titulos().Count(), 2);
    EXPECT_EQ(cobranca.Titulos().Items(0).Sacado.Nome.trimmed(), "JOSE DA SILVA");
}

// A NUL inside a line (a damaged or binary file) refuses the file naming where it is, in
// the header or in a title's line, before anything is read.
TEST_F(Lote, RetornoComCaractereNuloERecusado) {
    QFile f(caminho("341_retorno.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ansi = f.readAll();
    // Offset of the first byte of the second line. Columns in the message count from 1, so column
    // 63 of that line is segunda + 62, and column 30 of the first line is offset 29.
    const qsizetype segunda = ansi.indexOf('\n') + 1;
    for (const auto& [linha, coluna, posicao] : {std::tuple{1, 30, qsizetype(29)}, std::tuple{2, 63, segunda + 62}}) {
        // A fresh copy each time, so that only one NUL is present and the message can only point
        // at it.
        QByteArray bytes = ansi;
        bytes[posicao] = '\0';
        const QString erro = retorno(bytes);
        EXPECT_EQ(erro, QStringLiteral("%1: a linha %2 tem um caractere nulo (NUL) na coluna %3; um retorno é texto, "
                                       "e nada foi lido")
                            .arg(cobranca.NomeArquivo)
                            .arg(linha)
                            .arg(coluna));
        EXPECT_EQ(cobranca.Titulos().Count(), 0);
    }
    // In UTF-8 the column counts characters, not bytes: an "É" before the NUL is one.
    QString texto = QString::fromLatin1(ansi);
    // Latin-1 gives one character per byte, so offsets found in ansi also hold in texto. The É at
    // column 50 takes two bytes in UTF-8, so counting bytes would put the NUL at 64 or later
    // instead of 63.
    texto[segunda + 49] = QChar(0xC9);
    texto[segunda + 62] = QChar(0);
    EXPECT_EQ(retorno("\xEF\xBB\xBF" + texto.toUtf8()),
              QStringLiteral("%1: a linha 2 tem um caractere nulo (NUL) na coluna 63; um retorno é texto, e nada foi lido")
                  .arg(cobranca.NomeArquivo));
}

TEST(Relatorio, DescontoComDataETitulosNaOrdem) {
    TbqCobranca c;
    c.NomeArquivo = "ret.txt";
    c.NumeroArquivo = 3;
    c.DataArquivo = dia(17, 12, 2026);
    TbqTitulo t = tituloB("341");
    // Replaces the 5 of tituloB; the date of the discount is kept, and it is what makes the report
    // show a limit date and a value per day instead of a plain discount.
    t.ValorDesconto = Currency::Parse("10");
    c.Titulos().Add(t);
    const QStringList r = c.Relatorio();
    ASSERT_GE(r.size(), 9);
    EXPECT_EQ(r[0], QString(80, u'='));
    EXPECT_EQ(r[2], "Nome do arquivo  : ret.txt");
    EXPECT_EQ(r[3], QStringLiteral("Número do arquivo: 3"));
    EXPECT_EQ(r[4], "Data do arquivo  : 17/12/2026");
    EXPECT_EQ(r[5], "Layout do arquivo: CNAB400");
    EXPECT_EQ(r[6], "Tipo de movimento: Retorno");
    // The batch fills the first nine lines, 0 to 8. Each title then opens with an empty line, so
    // its first text is at 10.
    EXPECT_EQ(r[9], QString());
    EXPECT_EQ(r[10], QStringLiteral("Tipo ocorrência  : Protestar o título"));
    EXPECT_TRUE(r.contains(QStringLiteral("Desconto até     : 20/02/2027")));
    EXPECT_TRUE(r.contains("Vr. desconto/dia : 10,00"));
    EXPECT_FALSE(r.filter("Valor desconto").size());
    EXPECT_TRUE(r.contains(QStringLiteral("Valor abatimento : 1,50")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Nome / CNPJ     : Comércio Ação Ltda / 11.222.333/0001-81")));
    // The two blanks after 2000 come from the empty Complemento, whose separator remains. The
    // eight digits of the CEP are printed as 20040-002.
    EXPECT_TRUE(r.contains(QStringLiteral(" Endereço        : Av. Brasil 2000  - Jardim América - Rio de Janeiro - RJ - 20040-002")))
        << r.filter(QStringLiteral("Endereço")).join(u'\n').toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 56789-0")))
        << r.join(u'\n').toStdString();
    // The title has no DigitoCodigoCedente, and the dash is printed even so.
    EXPECT_TRUE(r.contains(QStringLiteral(" Código cedente  : 654321-")));
    EXPECT_EQ(r.last(), QString(80, u'-'));
    // Each read builds the report again from the current data.
    c.Titulos().Clear();
    EXPECT_EQ(c.Relatorio().size(), 9);
}

// The credit is computed from the parts of the title: document value less collection cost, plus
// interest, less other expenses. The amounts are parsed with a decimal point and printed with a
// comma and thousands separators.
TEST(Relatorio, CreditoLiquidoQuandoHaDataDeCredito) {
    TbqCobranca c;
    TbqTitulo t = tituloA("341");
    t.TipoOcorrencia = toRetornoLiquidado;
    t.DataCredito = dia(16, 1, 2027);
    t.ValorDespesaCobranca = Currency::Parse("2.50");
    t.ValorOutrasDespesas = Currency::Parse("1");
    c.Titulos().Add(t);
    const QStringList r = c.Relatorio();
    EXPECT_TRUE(r.contains(QStringLiteral("Tipo ocorrência  : O título foi liquidado")));
    EXPECT_TRUE(r.contains(QStringLiteral("Data crédito     : 16/01/2027")));
    // 1234.56 - 2.50 + 0.41 - 1.00
    EXPECT_TRUE(r.contains(QStringLiteral("Valor do crédito : 1.231,47")));
    EXPECT_TRUE(r.contains(QStringLiteral("Juros a partir de: 16/01/2027")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Nome / CPF      : José da Silva / 123.456.789-09")));
    EXPECT_TRUE(r.contains(QStringLiteral("<INSTRUÇÕES>     :")));
}

} // namespace
