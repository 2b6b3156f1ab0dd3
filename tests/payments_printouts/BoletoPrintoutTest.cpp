// The boleto printouts through their loop on a test database: the recorded job of each
// member (cells and fonts), the numbers and marks of the titles, and the cases that must
// leave the titles as they were.
#include "PrintoutFixture.h"

#include "payments/printouts/BoletoPrintout.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDate>

namespace praxo::pagamento {
namespace {

using test::FillBoletoDataset;
using Row = std::map<QString, QVariant>;

// The literals hold accents in UTF-8, so they are decoded explicitly before being compared with
// the printed text.
QString s(const char* t) { return QString::fromUtf8(t); }

// Every field any member reads, for title 901 and on.
Row row(int titulo, double valor, double primeiro = 1500) {
    // Dates are given as text already in the printed form, amounts as numbers that the printout
    // has to format. MORA_DIARIA (0.33 a day) and MORA (a rate of 0.01) are separate fields read
    // by different members. `primeiro` is the first bank number of the run and is repeated in each
    // row.
    return Row{
        {s("numero_primeiro_boleto"), primeiro},
        {s("sequencial_titulo_receber"), titulo},
        {s("DATA_VENCIMENTO"), s("01/04/2026")},
        {s("DATA_EMISSAO"), s("02/03/2026")},
        {s("NUMERO_TITULO"), QStringLiteral("NF%1").arg(titulo)},
        {s("VALOR"), valor},
        {s("CIDADE"), s("LONDRINA")},
        {s("MORA_DIARIA"), 0.33},
        {s("CNPJ"), s("47.381.629/0001-92")},
        {s("NOME_CGC_CLIENTE"), s("CLIENTE DE TESTE LTDA - 11.222.333/0001-81")},
        {s("ENDERECO"), s("RUA A 10")},
        {s("BAIRRO"), s("CENTRO")},
        {s("CEP"), s("86010-000")},
        {s("CODIGO_CLIENTE_REPRESENTANTE"), s("1/7")},
        {s("VALOR_DESCONTO"), 5.0},
        {s("DATA_DESCONTO"), s("20/03/2026")},
        {s("VALOR_MINIMO_BOLETO"), 50.0},
        {s("TAXA_ADICIONAL"), 2.5},
        {s("observacao_especie"), s("DUPLICATA MERCANTIL")},
        {s("RAZAO_SOCIAL"), s("CLIENTE DE TESTE LTDA")},
        {s("CNPJ_CLIENTE"), s("11.222.333/0001-81")},
        {s("UF"), s("PR")},
        {s("CODIGO_CLIENTE"), s("1")},
        {s("CODIGO_REPRESENTANTE"), s("7")},
        {s("MORA"), 0.01},
    };
}

// Adds the one path these tests share: build the dataset, find the member by its export name and
// run the print loop. The outcome is then read from the recorded job and from the titles in the
// database.
class BoletoPrintoutTest : public test::PrintoutFixture {
protected:
    // Finding the dataset at its end shows that the loop went through the rows, and this holds for
    // a cancelled run too. When the printing throws, that check is not reached and the error
    // passes to the caller.
    void print(const char* exportacao, const std::vector<Row>& rows) {
        Dataset titulos;
        FillBoletoDataset(titulos, rows);
        const ModeloBoleto* modelo = ModeloBoletoPorExportacao(QLatin1String(exportacao));
        ASSERT_NE(modelo, nullptr) << exportacao;
        ImprimeBoletos(*modelo, titulos, impressora, session);
        EXPECT_TRUE(titulos.Eof());
    }
    // One line for all titles, in key order, such as "901:1500:I": title, bank number and mark,
    // with "-" where the mark is null. Comparing it before and after shows at once whether a title
    // changed.
    QString marks() {
        return Scalar(s("SELECT string_agg(sequencial_titulo_receber || ':' || numero_titulo_banco || ':' || "
                        "coalesce(situacao, '-'), ' ' ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber"));
    }
    // Kept as a member so that a test can set it up before printing and look at its settings
    // afterwards.
    TextPrinter impressora;
};

TEST_F(BoletoPrintoutTest, BancoDoBrasilPageAsTheFormReadsIt) {
    InsertTitles(3);
    print("ex_imprime_boletos_nota_saida_banco_do_brasil", {row(901, 1234.5), row(902, 10), row(903, 20)});
    // The titles are numbered from numero_primeiro_boleto in dataset order: 1500, then one more
    // for each page.
    EXPECT_EQ(marks(), s("901:1500:I 902:1501:I 903:1502:I"));
    const TrabalhoTexto& job = LastJob();
    EXPECT_EQ(job.fontePadrao, TamanhoFonte::S12cpp);
    EXPECT_EQ(job.colunas, 82);
    EXPECT_EQ(job.linhas, 24);
    ASSERT_EQ(job.paginas.size(), 3u);
    // The order counts as well as the place: cells are compared by index, in the order in which
    // they were recorded.
    const struct { int linha, coluna; const char* texto; FontesTexto fontes; } expected[] = {
        {2, 67, "01/04/2026", negrito | comp12},
        {5, 2, "02/03/2026", 0},
        {5, 14, "NF901", 0},
        {5, 38, "DM", 0},
        {5, 47, "N", 0},
        {5, 51, "02/03/2026", 0},
        {6, 73, "1.234,50", 0},  // ends in column 80, before its column 81
        {8, 2, "1.500", 0},
        {9, 2, "Permanencia por dia: R$ 0,33", 0},
        {10, 2, "Apos o vencimento pagar somente no Banco do Brasil.", 0},
        {11, 2, "CNPJ cedente : 47.381.629/0001-92", 0},
        {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO", 0},
        {15, 6, "CLIENTE DE TESTE LTDA - 11.222.333/0001-81", 0},
        {16, 6, "RUA A 10 - CENTRO", 0},
        {17, 6, "86010-000 - LONDRINA", 0},
        {17, 78, "1/7", 0},
    };
    const auto& cells = job.paginas[0].celulas;
    // Has to stop the test on a mismatch, because the loop below indexes `expected` by the number
    // of cells.
    ASSERT_EQ(cells.size(), std::size(expected));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].linha, expected[i].linha) << i;
        EXPECT_EQ(cells[i].coluna, expected[i].coluna) << i;
        EXPECT_EQ(cells[i].texto, s(expected[i].texto)) << i;
        EXPECT_EQ(cells[i].fontes, expected[i].fontes) << i;
    }
    EXPECT_EQ(CellAt(2, 8, 2), s("1.501"));
    EXPECT_EQ(CellAt(3, 8, 2), s("1.502"));
    // Amounts are aligned on the right: "10,00" has 5 characters, so it starts at 81 - 5 = 76,
    // where "1.234,50" with 8 starts at 73.
    EXPECT_EQ(CellAt(2, 6, 76), s("10,00"));
}

TEST_F(BoletoPrintoutTest, BradescoAddsTheFeeLineOnlyBelowTheMinimum) {
    InsertTitles(2);
    // 50.00 equals VALOR_MINIMO_BOLETO and 49.99 is one cent below it, so the pair fixes the
    // comparison as strictly less than.
    Row igual = row(901, 50);
    Row abaixo = row(902, 49.99);
    print("ex_imprime_boletos_nota_saida_bradesco", {igual, abaixo});
    EXPECT_EQ(CellAt(1, 13, 1), s("<no cell>"));
    EXPECT_EQ(CellAt(2, 13, 1), s("Taxa Adicional: 2,50"));
    // Five characters ending before column 78, so the amount starts at 73.
    EXPECT_EQ(CellAt(1, 6, 78 - 5), s("50,00"));
    EXPECT_EQ(CellAt(1, 10, 1), s("1.500"));
    EXPECT_EQ(CellAt(1, 8, 1), s("R$ 5,00"));
    EXPECT_EQ(CellAt(1, 17, 75), s("1/7"));
    EXPECT_EQ(LastJob().paginas[0].celulas.front().fontes, negrito | comp12);
}

TEST_F(BoletoPrintoutTest, InvoiceBlockFollowsTheCooperativeCode) {
    InsertTitles(1);
    // 3 observations whose invoice numbers make a block of more than 166 characters.
    const QString longa(80, QLatin1Char('9'));
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.titulo_receber_observacao (sequencial_titulo_receber, "
                                 "observacao2) VALUES (901, '%1'), (901, '%1'), (901, '123')")
                      .arg(longa));
    // 13 + 80 + 1 + 80 + 4 = 178 characters. The two printed lines take 55 and 111, together 166,
    // so the last 12 are cut.
    const QString bloco = s("Nota Fiscal: ") + longa + s("/") + longa + s("/123");
    struct Case {
        const char* exportacao;
        int linha1;
        int coluna;
    };
    // Both members print the same block and differ in the line where it starts.
    for (const Case c : {Case{"ex_imprime_boletos_nota_saida_credinosp", 15, 1},
                         Case{"ex_imprime_boletos_nota_saida_real", 12, 1}}) {
        SCOPED_TRACE(c.exportacao);
        // Set again on each pass, because the second half of the loop body puts the code back to
        // 0.
        db->AdminExec(s("UPDATE praxo.config_praxo SET codigo_cooperativa = 5"));
        print(c.exportacao, {row(901, 100)});
        EXPECT_EQ(CellAt(1, c.linha1, 1), bloco.left(55));
        EXPECT_EQ(CellAt(1, c.linha1 + 1, 1), bloco.mid(55, 111));
        EXPECT_EQ(CellAt(1, c.linha1 + 1, 1).size(), 111);
        EXPECT_EQ(LastJob().paginas[0].celulas.size(), c.linha1 == 15 ? 12u : 13u);

        // Without the code no block is printed, and the observations are not even read.
        db->AdminExec(s("UPDATE praxo.config_praxo SET codigo_cooperativa = 0;"
                        "ALTER TABLE praxo_fin.titulo_receber_observacao RENAME TO titulo_receber_observacao_x"));
        // With the table renamed, a query on the observations would fail, so a run that ends
        // normally proves that none was made.
        print(c.exportacao, {row(901, 100)});
        EXPECT_EQ(CellAt(1, c.linha1, 1), s("<no cell>"));
        EXPECT_EQ(CellAt(1, c.linha1 + 1, 1), s("<no cell>"));
        // The name is put back for the next member, which has to read the observations again.
        db->AdminExec(s("ALTER TABLE praxo_fin.titulo_receber_observacao_x RENAME TO titulo_receber_observacao"));
    }
    // Job 0 belongs to credinosp, the first member in the loop, printed with the block.
    const TrabalhoTexto& credinosp = printer->trabalhos[0];
    EXPECT_EQ(credinosp.linhas, 32);
    EXPECT_EQ(credinosp.lpp, LinhasPorPolegada::Oito);
    // The title was printed four times and still has 1500: each run numbers from the dataset's
    // first number and does not go on from the last one used.
    EXPECT_EQ(Scalar(s("SELECT numero_titulo_banco FROM praxo_fin.titulo_receber")), s("1500"));
}

TEST_F(BoletoPrintoutTest, OrbessaKeepsTheHostSetUpAndPrintsTheInterest) {
    InsertTitles(2);
    // Values set by the caller before printing; this member has to use them and not put in a page
    // setup of its own, as the Banco do Brasil one does.
    impressora.FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    impressora.TamanhoQteColunas = 80;
    impressora.TamanhoQteLinhas = 30;
    impressora.TamanhoQteLPP = LinhasPorPolegada::Oito;
    print("ex_impressao_boleto_orbessa", {row(901, 250, 77), row(902, 1234.5, 77)});
    // The interest is worked out from the rate: 250 x 0.01 = 2.50.
    EXPECT_EQ(CellAt(1, 9, 36), s("R$ 2,50"));
    // "1.234,50" has 8 characters and ends before column 72, so it starts at 64.
    EXPECT_EQ(CellAt(2, 7, 72 - 8), s("1.234,50"));
    EXPECT_EQ(CellAt(1, 6, 30), s("DUPL."));
    EXPECT_EQ(marks(), s("901:77:I 902:78:I"));
    EXPECT_EQ(LastJob().fontePadrao, TamanhoFonte::S10cpp);
    EXPECT_EQ(LastJob().linhas, 30);
    // The setting is checked on the printer object too: a run must not leave the caller's setup
    // changed.
    EXPECT_EQ(impressora.TamanhoQteLPP, LinhasPorPolegada::Oito);
    for (const CelulaTexto& c : LastJob().paginas[0].celulas)
        EXPECT_EQ(c.fontes, 0u) << c.texto.toStdString();
}

TEST_F(BoletoPrintoutTest, NothingPrintedLeavesEveryTitleAsItWas) {
    InsertTitles(2);
    const QString before = marks();

    print("ex_imprime_boletos_nota_saida_banco_do_brasil", {});
    EXPECT_TRUE(printer->trabalhos.empty()) << "an empty dataset prints no page";
    EXPECT_EQ(dialogs->Shown().size(), 1u) << "the dialog is still shown";

    // The answer No cancels the run after the dialog is shown, so there is neither a job nor a
    // mark.
    dialogs->QueueButton(mbNo);
    print("ex_imprime_boletos_nota_saida_banco_do_brasil", {row(901, 1), row(902, 2)});
    EXPECT_TRUE(printer->trabalhos.empty());
    EXPECT_EQ(marks(), before) << "cancelled";

    // Makes the test printer refuse the job, so the error comes from the printing itself. The
    // titles must not stay marked for paper that never came out.
    printer->recusa = s("A impressora de texto /dev/lp0 recusou a impressão: sem papel.");
    EXPECT_THROW(print("ex_imprime_boletos_nota_saida_real", {row(901, 1), row(902, 2)}), Error);
    EXPECT_EQ(marks(), before) << "refused";
    // Without this the next run could throw because of the printer and hide whether the missing
    // title is noticed.
    printer->recusa.clear();

    // A title that is not in the database stops the run before anything is kept.
    EXPECT_THROW(print("ex_imprime_boletos_nota_saida_banco_do_brasil", {row(901, 1), row(999, 2)}), Error);
    EXPECT_EQ(marks(), before) << "missing title";
    // The printer has to be closed even after an error, or it would still be open for the next
    // run.
    EXPECT_FALSE(impressora.Aberto());
}

TEST_F(BoletoPrintoutTest, MarksJoinTheCallersTransaction) {
    InsertTitles(1);
    // The caller has already opened a transaction, so the printout must not commit on its own.
    session.StartTransaction();
    print("ex_imprime_boletos_nota_saida_bradesco", {row(901, 100)});
    // The mark is visible before any commit, so it is read inside the same transaction. The
    // rollback below then has to take it away.
    EXPECT_EQ(Scalar(s("SELECT situacao FROM praxo_fin.titulo_receber")), s("I"));
    session.Rollback();
    EXPECT_EQ(Scalar(s("SELECT situacao FROM praxo_fin.titulo_receber")), s("<null>"));
}

TEST_F(BoletoPrintoutTest, AMissingFieldNamesItself) {
    InsertTitles(1);
    Row r = row(901, 100);
    // One field is removed from an otherwise complete row, so the error can be about nothing else.
    r.erase(s("CNPJ_CLIENTE"));
    // Caught by hand and not with EXPECT_THROW, because the message is examined: it has to name
    // the field that is missing.
    try {
        print("ex_imprime_boletos_nota_saida_credinosp", {r});
        ADD_FAILURE() << "printed without CNPJ_CLIENTE";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(s("CNPJ_CLIENTE"))) << e.what();
    }
    // The failure came while the page was being built, so the title must still be unmarked.
    EXPECT_EQ(Scalar(s("SELECT situacao FROM praxo_fin.titulo_receber")), s("<null>"));
}

} // namespace
} // namespace praxo::pagamento
