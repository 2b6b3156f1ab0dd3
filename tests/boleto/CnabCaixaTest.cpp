// Bank 104's files in both layouts against the files built by hand from the bank's tables,
// the edge cases of the 240 layout, and the 240 return's handling of stray segments.
#include "CobrancaTitulos.h"

#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/cnab/CaixaCnab.h"
#include "records/RecordReader.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;
using namespace cobranca_teste;
using praxo::records::DateOrder;
using praxo::records::RecordReader;

namespace {

// The title builders don't set the carteira these files need, so it is overwritten on each title
// after preencher has added them; calling this before preencher's work would loop over nothing.
void preencherCaixa(TbqCobranca& c, TLayoutArquivo layout) {
    preencher(c, "104");
    c.LayoutArquivo = layout;
    for (int i = 0; i < c.Titulos().Count(); ++i) c.Titulos().Items(i).Carteira = "1";
}

// EXPECT_TRUE records a false result and carries on, so a caller may get an empty list back and
// should assert the size before it indexes. A refused title arrives as an exception that passes
// straight through to errorOf in the calling test.
QStringList remessa(TbqCobranca& c) {
    QStringList linhas;
    EXPECT_TRUE(FindBankRules("104")->GerarRemessa(c, linhas));
    return linhas;
}

// The size is asserted first because the loop indexes both lists by the same i. ASSERT_EQ leaves
// only this helper, not the test that called it, so the next layout is still compared after a
// mismatch. An empty diferenca means the two lines agree.
void compararComArquivo(const QStringList& linhas, const char* arquivo) {
    const QStringList esperadas = linhasDe(caminho(arquivo));
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (int i = 0; i < linhas.size(); ++i) EXPECT_EQ(diferenca(linhas[i], esperadas[i]), "") << arquivo << " linha " << i + 1;
}

// Each layout gets its own TbqCobranca, so the titles of the first run are not appended to or
// carried into the second.
TEST(RemessaCaixa, ArquivosFeitosAMao) {
    TbqCobranca c240, c400;
    preencherCaixa(c240, laCNAB240);
    compararComArquivo(remessa(c240), "104_remessa_240.txt");
    preencherCaixa(c400, laCNAB400);
    compararComArquivo(remessa(c400), "104_remessa_400.txt");
}

// A 240 file holds two headers, two segments per title and two trailers, hence 2n + 4 lines. The
// batch trailer counts the batch only, from its header to itself, which leaves out the two file
// records. With n = 3 that is 10 lines, 8 in the batch trailer and 10 in the file trailer.
TEST(RemessaCaixa, ContagensDoLayout240) {
    for (int n : {1, 3}) {
        TbqCobranca c;
        c.LayoutArquivo = laCNAB240;
        for (int i = 0; i < n; ++i) c.Titulos().Add(tituloB("104"));
        const QStringList linhas = remessa(c);
        ASSERT_EQ(linhas.size(), 2 * n + 4);
        EXPECT_EQ(linhas[linhas.size() - 2].mid(17, 6).toInt(), 2 * n + 2);
        EXPECT_EQ(linhas.last().mid(23, 6).toInt(), 2 * n + 4);
        // Segments are numbered inside the batch from 1, without its header. With n = 3 the last P
        // is at index 6 and carries number 5, its companion segment being number 6.
        EXPECT_EQ(linhas[2 + 2 * (n - 1)].mid(8, 5).toInt(), 2 * n - 1);  // the last P
    }
}

// Each case changes one thing in a fresh tituloA and compares one slice of its segment P, so a
// failure points to a single rule of the layout.
TEST(RemessaCaixa, CamposDoSegmentoP) {
    struct Caso {
        const char* nome;
        std::function<void(TbqTitulo&)> ajuste;
        // The start is a 1-based position, as in the bank's tables; the loop takes 1 off it for
        // mid.
        int de, tamanho;
        QString esperado;
    };
    // The interest slice is a one-digit code, an eight-digit date and a fifteen-digit amount in
    // cents, so 0.41 without a date gives "1", 21 zeros and "41". Protest and write-off hold a
    // code followed by the days counted from the due date, 15 January 2027: the 20th gives "1" and
    // "05", and 14 February gives "1" and "030". A protest date with no days after the due date
    // turns into code 3 with "00".
    const Caso casos[] = {
        {"sem juros", [](TbqTitulo& t) { t.ValorMoraJuros = {}; }, 118, 24, QStringLiteral("4") + QString(23, u'0')},
        {"juros sem data", [](TbqTitulo& t) { t.DataMoraJuros = {}; }, 118, 24,
         QStringLiteral("1") + QString(21, u'0') + QStringLiteral("41")},
        {"protesto no vencimento", [](TbqTitulo&) {}, 221, 3, QStringLiteral("300")},
        {"protesto 5 dias depois", [](TbqTitulo& t) { t.DataProtesto = dia(20, 1, 2027); }, 221, 3,
         QStringLiteral("105")},
        {"baixa 30 dias depois", [](TbqTitulo& t) { t.DataBaixa = dia(14, 2, 2027); }, 224, 4, QStringLiteral("1030")},
        {"banco reemite", [](TbqTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 61, 2, QStringLiteral("41")},
        {"espécie sem código", [](TbqTitulo& t) { t.EspecieDocumento = edWarrant; }, 107, 2, QStringLiteral("99")},
        {"dispensar juros", [](TbqTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 16, 2,
         QStringLiteral("31")},
    };
    for (const Caso& caso : casos) {
        TbqCobranca c;
        c.LayoutArquivo = laCNAB240;
        // The title is changed as a local copy and added afterwards, so the case's adjustment is
        // in place before the file is generated.
        TbqTitulo t = tituloA("104");
        caso.ajuste(t);
        c.Titulos().Add(t);
        // Index 2 is the first segment P, after the file header and the batch header.
        EXPECT_EQ(remessa(c)[2].mid(caso.de - 1, caso.tamanho), caso.esperado) << caso.nome;
    }
}

// The 400 detail carries the title's daily interest, discount with its date and abatement;
// a title without them writes zeros there.
TEST(RemessaCaixa, JurosDescontoEAbatimentoNoLayout400) {
    // The slice under test is five fields side by side, 13 + 6 + 13 + 13 + 13 = 58 characters.
    // Checking them as one string also catches a field that has moved by a position.
    struct Caso {
        const char* nome;
        std::function<void(TbqTitulo&)> ajuste;
        QString esperado;  // positions 161-218
    };
    // This fills the slot between the discount and the abatement, which stays at zeros even though
    // the first case gives its title a ValorIOF of 0.10.
    const QString zeros13(13, u'0');
    const Caso casos[] = {
        {"com todos",
         [](TbqTitulo& t) {
             // Amounts are written in cents and padded with zeros on the left: 0.41 becomes
             // 0000000000041, 5 becomes 0000000000500 and 1.50 becomes 0000000000150. The discount
             // date uses a two-digit year, so 20 February 2027 is 200227.
             t.ValorMoraJuros = Currency::Parse("0.41");
             t.DataDesconto = dia(20, 2, 2027);
             t.ValorDesconto = Currency::Parse("5");
             t.ValorIOF = Currency::Parse("0.10");
             t.ValorAbatimento = Currency::Parse("1.50");
         },
         QStringLiteral("0000000000041") + QStringLiteral("200227") + QStringLiteral("0000000000500") + zeros13 +
             QStringLiteral("0000000000150")},
        {"sem nenhum",
         [](TbqTitulo& t) {
             // The fields are emptied explicitly because tituloA may come with values of its own.
             // An empty date must give six zeros, not blanks, for the whole slice to be 58 zeros.
             t.ValorMoraJuros = {};
             t.DataDesconto = {};
             t.ValorDesconto = {};
             t.ValorAbatimento = {};
         },
         QString(58, u'0')},
    };
    for (const Caso& caso : casos) {
        TbqCobranca c;
        c.LayoutArquivo = laCNAB400;
        TbqTitulo t = tituloA("104");
        // The carteira is set by hand here because this test builds its title directly and does
        // not go through preencherCaixa.
        t.Carteira = "1";
        caso.ajuste(t);
        c.Titulos().Add(t);
        // The 400 layout has a single header, so the first detail is at index 1, not at index 2 as
        // in the 240 layout. Offset 160 is position 161.
        EXPECT_EQ(remessa(c)[1].mid(160, 58), caso.esperado) << caso.nome;
    }
}

// Two kinds of refusal are told apart here: a layout the bank does not support gives false, while
// a bad title or an empty list throws with a message for the user.
TEST(RemessaCaixa, MovimentoDeTesteERecusas) {
    TbqCobranca c;
    preencherCaixa(c, laCNAB240);
    c.TipoMovimento = tmRemessaTeste;
    // The test mark is in the file header at positions 192 to 211, padded with blanks to its 20
    // characters.
    EXPECT_EQ(remessa(c)[0].mid(191, 20), QStringLiteral("REMESSA-TESTE       "));

    // The list starts with a line in it to show that an unsupported layout leaves the caller's
    // list as it was, neither cleared nor appended to.
    QStringList linhas{"intocada"};
    c.LayoutArquivo = laOutro;
    EXPECT_FALSE(FindBankRules("104")->GerarRemessa(c, linhas));
    EXPECT_EQ(linhas, QStringList{"intocada"});

    c.LayoutArquivo = laCNAB240;
    // The title of bank 341 joins the two good ones and stays in the list for the 400 check below.
    // One foreign title is enough to refuse the whole file, and each layout has its own wording:
    // only the 240 message names the title.
    c.Titulos().Add(tituloA("341"));
    EXPECT_EQ(errorOf([&] { remessa(c); }),
              QStringLiteral("O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)"));
    c.LayoutArquivo = laCNAB400;
    EXPECT_EQ(errorOf([&] { remessa(c); }), QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));

    // A new object is needed because c still holds the foreign title, whose refusal would hide the
    // one for the occurrence.
    TbqCobranca d;
    d.LayoutArquivo = laCNAB240;
    TbqTitulo t = tituloA("104");
    t.TipoOcorrencia = toRemessaAlterarNumeroControle;
    d.Titulos().Add(t);
    EXPECT_EQ(errorOf([&] { remessa(d); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: SN0001"));
    // With no titles left the generator throws instead of writing a file made only of headers and
    // trailers.
    d.Titulos().Clear();
    EXPECT_EQ(errorOf([&] { remessa(d); }), QStringLiteral("Não há títulos para gerar remessa"));
}

// The first half reads segment P with the table it is defined by, and the second half sends titles
// through the return generator and LerRetorno. Since both directions share tables, a wrong
// position in a table would cancel itself out here; the files made by hand are what pins the
// positions.
TEST(RemessaCaixa, RoundTripPelasMesmasTabelas) {
    TbqCobranca c;
    preencherCaixa(c, laCNAB240);
    const QStringList linhas = remessa(c);
    RecordReader p(cnab::caixa::SegmentoP());
    for (int i = 0; i < 2; ++i) {
        const TbqTitulo& t = c.Titulos().Items(i);
        p.Read(linhas[2 + 2 * i], 3 + 2 * i);
        // Numbers are compared as integers because the field is padded with zeros, which the
        // title's own text need not have.
        EXPECT_EQ(p.Integer("NossoNumero"), t.NossoNumero.toLongLong());
        EXPECT_EQ(p.Integer("ValorDocumento"), t.ValorDocumento.RoundedCents());
        EXPECT_EQ(p.Integer("ValorIOF"), t.ValorIOF.RoundedCents());
        EXPECT_EQ(p.Date("DataVencimento", DateOrder::DayMonthYear4), t.DataVencimento.Date());
        EXPECT_EQ(p.Date("DataDocumento", DateOrder::DayMonthYear4), t.DataDocumento.Date());
    }
    // The bank's return of these titles, in each layout, read back by LerRetorno.
    for (TLayoutArquivo layout : {laCNAB240, laCNAB400}) {
        TbqCobranca enviado;
        preencherCaixa(enviado, layout);
        // Only the first title is given a return occurrence and a credit date. The second keeps
        // what preencher set, so its occurrence is not compared, while its credit date is still
        // expected to come back unchanged.
        enviado.Titulos().Items(0).TipoOcorrencia = toRetornoLiquidado;
        enviado.Titulos().Items(0).DataCredito = dia(16, 1, 2027);
        QStringList retorno;
        cnab::GerarRetornoCaixa(enviado, retorno);
        TbqCobranca lido;
        ASSERT_TRUE(FindBankRules("104")->LerRetorno(lido, retorno));
        // Nobody tells lido which layout to expect: LerRetorno finds it from the lines and records
        // it.
        EXPECT_EQ(lido.LayoutArquivo, layout);
        EXPECT_EQ(lido.NumeroArquivo, 7);
        ASSERT_EQ(lido.Titulos().Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TbqTitulo& a = enviado.Titulos().Items(i);
            const TbqTitulo& b = lido.Titulos().Items(i);
            EXPECT_EQ(b.NossoNumero.toLongLong(), a.NossoNumero.toLongLong());
            EXPECT_EQ(b.ValorDocumento, a.ValorDocumento);
            EXPECT_EQ(b.ValorDesconto, a.ValorDesconto);
            EXPECT_EQ(b.ValorAbatimento, a.ValorAbatimento);
            EXPECT_EQ(b.ValorMoraJuros, a.ValorMoraJuros);
            EXPECT_EQ(b.DataCredito, a.DataCredito);
            // The due date is compared for the 240 layout only; for the 400 layout this test says
            // nothing about it.
            if (layout == laCNAB240) {
                EXPECT_EQ(b.DataVencimento, a.DataVencimento);
            }
        }
        EXPECT_EQ(lido.Titulos().Items(0).TipoOcorrencia, toRetornoLiquidado);
    }
}

// Caixa's own numbering gives 17 digits: in segment P they fill 41-57, in the 400 detail
// 57-73, and the bank's return gives them back; up to eleven (ten in the 400 detail) stay
// where they always were. Eighteen do not fit and stop the file naming the title.
TEST(RemessaCaixa, NossoNumeroDe17DigitosNosDoisLayouts) {
    const QString dezessete = QStringLiteral("14000000000012345");
    for (TLayoutArquivo layout : {laCNAB240, laCNAB400}) {
        TbqCobranca c;
        preencherCaixa(c, layout);
        c.Titulos().Items(0).NossoNumero = dezessete;
        const QStringList linhas = remessa(c);
        if (layout == laCNAB240) {
            ASSERT_EQ(linhas.size(), 8);
            // The slice covers positions 38 to 57: three blanks and then the 17 digits.
            EXPECT_EQ(linhas[2].mid(37, 20), QStringLiteral("   ") + dezessete);
            // A short number is padded to eleven digits and set against the right end of the same
            // slice, at 47 to 57, after nine blanks.
            EXPECT_EQ(linhas[4].mid(37, 20), QStringLiteral("         00000000042"));   // the second title
        } else {
            ASSERT_EQ(linhas.size(), 4);
            // The 17 digits begin at 57, before the place of the short number at 63 to 72, so the
            // neighbours are checked too: SeuNumero must stay whole up to 56 and positions 74 to
            // 76 must stay blank.
            EXPECT_EQ(linhas[1].mid(37, 19), QStringLiteral("SN0001             "));
            EXPECT_EQ(linhas[1].mid(56, 17), dezessete);
            EXPECT_EQ(linhas[1].mid(73, 3), QStringLiteral("   "));
            EXPECT_EQ(linhas[2].mid(62, 10), QStringLiteral("0000000042"));
        }
        // Placing the number in a different field must not change the width of any record, the
        // headers and trailers included.
        for (const QString& l : linhas) EXPECT_EQ(l.size(), layout == laCNAB240 ? 240 : 400);

        // The same titles are reused for the return, so the first one needs an occurrence that
        // belongs to a return.
        c.Titulos().Items(0).TipoOcorrencia = toRetornoLiquidado;
        QStringList retorno;
        cnab::GerarRetornoCaixa(c, retorno);
        TbqCobranca lido;
        ASSERT_TRUE(FindBankRules("104")->LerRetorno(lido, retorno));
        ASSERT_EQ(lido.Titulos().Count(), 2);
        // The long number is compared as text, since all 17 digits must come back with nothing
        // added; the short one below is compared as an integer because its padding is not
        // significant.
        EXPECT_EQ(lido.Titulos().Items(0).NossoNumero, dezessete) << int(layout);
        EXPECT_EQ(lido.Titulos().Items(0).SeuNumero.trimmed(), QStringLiteral("SN0001")) << int(layout);
        EXPECT_EQ(lido.Titulos().Items(1).NossoNumero.toLongLong(), 42) << int(layout);

        // A fresh object with an 18-digit number is used for the refusal. The second call to
        // remessa runs only when the expectation fails, to print the message that came instead.
        TbqCobranca longo;
        preencherCaixa(longo, layout);
        longo.Titulos().Items(0).NossoNumero = QStringLiteral("140000000000123456");
        EXPECT_TRUE(errorOf([&] { remessa(longo); }).contains(QStringLiteral("17 posições")))
            << errorOf([&] { remessa(longo); }).toStdString();
    }
}

// The file was written by hand, so these values check the reader's positions without relying on
// the generator.
TEST(RetornoCaixa, Layout240FeitoAMao) {
    TbqCobranca c;
    ASSERT_TRUE(FindBankRules("104")->LerRetorno(c, linhasDe(caminho("104_retorno_240.txt"))));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 7);
    EXPECT_EQ(c.DataArquivo, dia(17, 12, 2026));
    ASSERT_EQ(c.Titulos().Count(), 2);
    const TbqTitulo& a = c.Titulos().Items(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    // The number and SeuNumero are kept as they stand in the file, with leading zeros and trailing
    // blanks. A caller that matches them against its own records has to trim or convert them, as
    // the round trips do.
    EXPECT_EQ(a.NossoNumero, "0012345678");
    EXPECT_EQ(a.SeuNumero, "SN0001     ");
    EXPECT_EQ(a.Cedente.CodigoCedente, "0000000000654321");
    EXPECT_EQ(a.Cedente.Nome, "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Sacado.Nome, "JOSE DA SILVA");
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(a.ValorOutrasDespesas, Currency::Parse("1"));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::Parse("0.07"));
    EXPECT_EQ(a.DataCredito, dia(16, 1, 2027));
    // The second T has no U: it keeps nothing of the first title.
    const TbqTitulo& b = c.Titulos().Items(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    // The reason field also keeps its full ten characters, blanks included.
    EXPECT_EQ(b.MotivoRejeicaoComando, "A1        ");
    EXPECT_TRUE(b.ValorMoraJuros.IsZero());
    EXPECT_TRUE(b.DataCredito.IsNull());
    // A T without its U is an accepted case and gives no warning.
    EXPECT_TRUE(c.Avisos.isEmpty());
}

TEST(RetornoCaixa, Layout240SegmentosForaDeLugar) {
    // The lines by index are the file header, the batch header, the T and U of the first title,
    // the T of the second, the batch trailer and the file trailer.
    const QStringList arquivo = linhasDe(caminho("104_retorno_240.txt"));
    TbqCobranca c;
    // A U with no T before it, a segment of another kind, a T with letters in its amount
    // followed by its U: each is skipped with its line number, the good title is read.
    QStringList linhas{arquivo[0], arquivo[1], arquivo[3]};
    QString outro = arquivo[2];
    // Index 13 is position 14, which holds the segment letter.
    outro[13] = u'Y';
    QString ruim = arquivo[2];
    // Index 90 is position 91, inside the amount at 82 to 96, so the line keeps its length and
    // only the number is spoiled.
    ruim.replace(90, 1, u'X');
    linhas << outro << ruim << arquivo[3] << arquivo[2] << arquivo[3] << arquivo[5] << arquivo[6];
    ASSERT_TRUE(FindBankRules("104")->LerRetorno(c, linhas));
    ASSERT_EQ(c.Titulos().Count(), 1);
    EXPECT_EQ(c.Titulos().Items(0).ValorMoraJuros, Currency::Parse("0.41"));
    ASSERT_EQ(c.Avisos.size(), 6);
    EXPECT_EQ(c.Avisos[0], QStringLiteral("Linha 3: segmento U sem segmento T antes dele; ignorado."));
    EXPECT_EQ(c.Avisos[1], QStringLiteral("Linha 4: registro que não é segmento T nem U; ignorado."));
    EXPECT_TRUE(c.Avisos[2].startsWith(QStringLiteral("Linha 5, campo ValorDocumento (posições 82 a 96 do segmento T)")));
    EXPECT_EQ(c.Avisos[3], QStringLiteral("Linha 6: segmento U de um segmento T que não foi lido; ignorado."));
    // The trailers were written for the file before its lines were moved about.
    EXPECT_EQ(c.Avisos[4], QStringLiteral("Linha 9: o trailer de lote diz \"000005\" (posições 18 a 23) e o arquivo "
                                          "tem 8; os títulos presentes foram lidos."));
    EXPECT_EQ(c.Avisos[5], QStringLiteral("Linha 10: o trailer de arquivo diz \"000007\" (posições 24 a 29) e o arquivo "
                                          "tem 10; os títulos presentes foram lidos."));
}

// A file cut short, or with trailers that do not count its lines: every segment there is is
// read, its last title too, and the trailers' faults are warnings.
TEST(RetornoCaixa, Layout240TrailersAusentesOuErrados) {
    const QStringList arquivo = linhasDe(caminho("104_retorno_240.txt"));
    ASSERT_EQ(arquivo.size(), 7);
    QStringList contaErrada = arquivo;
    // The true count is 5: the batch header, three segments and the batch trailer itself. Offset
    // 17 is position 18.
    contaErrada[5].replace(17, 6, QStringLiteral("000004"));
    QStringList semNumero = arquivo;
    semNumero[6].replace(23, 6, QStringLiteral("00000X"));
    // Each case lists all the warnings it expects, in order. The whole file expects none, which
    // guards against warnings on good files.
    const struct {
        const char* caso;
        QStringList linhas;
        QStringList avisos;
    } casos[] = {
        {"whole", arquivo, {}},
        {"no trailers", arquivo.mid(0, 5),
         {QStringLiteral("O arquivo não tem o trailer de lote (registro 5): pode ter chegado incompleto; todos os "
                         "segmentos presentes foram lidos."),
          QStringLiteral("O arquivo não termina no trailer de arquivo (registro 9): pode ter chegado incompleto; todos "
                         "os segmentos presentes foram lidos.")}},
        {"no file trailer", arquivo.mid(0, 6),
         {QStringLiteral("O arquivo não termina no trailer de arquivo (registro 9): pode ter chegado incompleto; todos "
                         "os segmentos presentes foram lidos.")}},
        {"a batch count that is wrong", contaErrada,
         {QStringLiteral("Linha 6: o trailer de lote diz \"000004\" (posições 18 a 23) e o arquivo tem 5; os títulos "
                         "presentes foram lidos.")}},
        {"a file count that is no number", semNumero,
         {QStringLiteral("Linha 7: o trailer de arquivo diz \"00000X\" (posições 24 a 29) e o arquivo tem 7; os "
                         "títulos presentes foram lidos.")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TbqCobranca c;
        ASSERT_TRUE(FindBankRules("104")->LerRetorno(c, caso.linhas));
        ASSERT_EQ(c.Titulos().Count(), 2);
        // The second title is the last segment in the file. With the trailers cut off no later
        // record follows it, so the reader must also keep a pending title when the lines simply
        // end.
        EXPECT_EQ(c.Titulos().Items(1).TipoOcorrencia, toRetornoRegistroConfirmado);
        EXPECT_EQ(c.Avisos, caso.avisos);
    }
}

// Unlike a faulty segment or trailer, a wrong header or record length refuses the whole file, and
// each message says which check failed.
TEST(RetornoCaixa, RecusasDoLayout240) {
    const QStringList arquivo = linhasDe(caminho("104_retorno_240.txt"));
    TbqCobranca c;
    c.NomeArquivo = "cx.ret";
    const BankRules* caixa = FindBankRules("104");
    // The helper spoils one copy of the good file per call, so every refusal has a single cause.
    // Mind the mixed bases: linha is a 0-based index, posicao is 1-based as in the bank's tables.
    const auto com = [&](int linha, int posicao, const QString& texto) {
        QStringList l = arquivo;
        l[linha].replace(posicao - 1, texto.size(), texto);
        return errorOf([&] { caixa->LerRetorno(c, l); });
    };
    EXPECT_EQ(com(0, 143, "1"), QStringLiteral("cx.ret não é um arquivo de retorno de cobrança com layout CNAB240"));
    EXPECT_EQ(com(0, 1, "237"), QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
    EXPECT_EQ(com(0, 8, "1"),
              QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    EXPECT_EQ(com(1, 9, "R01"), QStringLiteral("Este não é um lote de retorno de cobrança"));
    QStringList longa = arquivo;
    longa[4].append(u' ');
    EXPECT_EQ(errorOf([&] { caixa->LerRetorno(c, longa); }),
              QStringLiteral("Linha 5 tem 241 caracteres; os registros deste arquivo têm 240. O arquivo não foi lido."));
    // The layout is picked by record length, so lines of 300 characters match neither 240 nor 400
    // and are refused before any bank or header check.
    EXPECT_EQ(errorOf([&] { caixa->LerRetorno(c, {QString(300, u'1'), QString(300, u'1'), QString(300, u'1')}); }),
              QStringLiteral("Tamanho de registro inválido: 300"));
    // After the refusals c does not claim either of the supported layouts.
    EXPECT_EQ(c.LayoutArquivo, laOutro);
}

// The header checks at the end of this test each work on a changed copy of the same hand-made
// file.
TEST(RetornoCaixa, Layout400FeitoAMao) {
    TbqCobranca c;
    c.NomeArquivo = "cx.ret";
    const QStringList linhas = linhasDe(caminho("104_retorno_400.txt"));
    ASSERT_TRUE(FindBankRules("104")->LerRetorno(c, linhas));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos().Count(), 2);
    const TbqTitulo& a = c.Titulos().Items(0);
    // The occurrence is at 109-110 ("21", liquidação); 80-82 holds the reason.
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.MotivoRejeicaoComando, "000");
    // Account and carteira keep the zeros they have in the file.
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, "00000056789");
    EXPECT_EQ(a.Carteira, "01");
    EXPECT_EQ(a.ValorDocumento, Currency::Parse("1234.56"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::Parse("0.41"));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::Parse("0.07"));
    EXPECT_EQ(a.DataCredito, dia(16, 1, 2027));
    const TbqTitulo& b = c.Titulos().Items(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.MotivoRejeicaoComando, "009");
    EXPECT_EQ(b.ValorIOF, Currency::Parse("0.10"));
    EXPECT_EQ(b.ValorAbatimento, Currency::Parse("1.50"));
    EXPECT_EQ(b.ValorDesconto, Currency::Parse("5"));
    // The refused title has no credit, and its date must stay null instead of taking the first
    // title's date.
    EXPECT_TRUE(b.DataCredito.IsNull());

    QStringList errado = linhas;
    // The first two characters mark the record as a header and the file as a return; "01" makes it
    // look like a remittance.
    errado[0].replace(0, 2, "01");
    EXPECT_EQ(errorOf([&] { FindBankRules("104")->LerRetorno(c, errado); }),
              QStringLiteral("cx.ret não é um arquivo de retorno de cobrança com layout CNAB400"));
    // The copy is taken anew so that the earlier change does not trigger its own refusal first.
    // The bank's code is at positions 77 to 79.
    errado = linhas;
    errado[0].replace(76, 3, "341");
    EXPECT_EQ(errorOf([&] { FindBankRules("104")->LerRetorno(c, errado); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
}

} // namespace
