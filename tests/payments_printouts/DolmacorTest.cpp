// The Dolmacor trade bills: "Dup.txt" against a hand-built golden file, the amount in words
// over three lines, the marks, the loading-list fallback and the printer's refusal.
#include "PrintoutFixture.h"

#include "host/HostPrintoutData.h"
#include "payments/printouts/DuplicataDolmacor.h"

#include "database/ClausulaIn.h"
#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace praxo::pagamento {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A file that cannot be opened yields a marker holding its path, so a comparison fails with the
// missing name in the message instead of matching an empty text.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

// The first line that differs, for a readable failure.
std::string firstDifference(const QByteArray& got, const QByteArray& want) {
    // Splitting at '\n' leaves the '\r' on each line, so a wrong line end shows up as a difference
    // too. Past its end a list gives an empty array from value(i), which lets the loop run to the
    // longer of the two.
    const QList<QByteArray> a = got.split('\n'), b = want.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return "line " + std::to_string(i + 1) + ":\n got  [" + a.value(i).toStdString() + "]\n want [" +
                   b.value(i).toStdString() + "]";
    return "same";
}

class DolmacorTest : public test::PrintoutFixture {
protected:
    void SetUp() override {
        PrintoutFixture::SetUp();
        // A skip in the base SetUp only returns from that function. Without this check the lines
        // below would use db while it is still null.
        if (IsSkipped())
            return;
        OverrideSetting(QStringLiteral("DUPLICATA_FOLDER"), dir.path());
        // Invoices 11 and 12 are on loading list 70, 13 is on none, and list 71 has no invoice.
        // Bills 901, 902 and 903 belong to invoices 11, 12 and 13. Only 902 starts as 'I', so
        // printing it is a reprint.
        db->AdminExec(s(
            "UPDATE praxo_fin.cliente SET endereco = 'RUA A', inscricao_estadual = '9012345678' WHERE codigo_cliente = 1;"
            "INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, cidade, uf, cep) "
            "VALUES (2, 'MERCADO SÃO JOÃO ME', 'F', '12345678901', 'AV. BRASIL 55', ' MARINGÁ ', 'PR', '87013000');"
            "INSERT INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (70, 1), (71, 1);"
            "INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, sequencial_romaneio) "
            "VALUES (11, 1, 123, 70), (12, 1, 4567, 70), (13, 1, 900, NULL);"
            "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
            "numero_titulo, codigo_cliente, data_emissao, data_vencimento, valor, situacao_duplicata) VALUES "
            "(901, 1, 1, '000123-1', 1, DATE '2026-03-02', DATE '2026-04-01', 1234567.8, 'G'),"
            "(902, 1, 1, '004567-2', 2, DATE '2026-03-05', DATE '2026-04-04', 123.45, 'I'),"
            "(903, 1, 1, '000900-1', 1, DATE '2026-03-05', DATE '2026-04-04', 4454454454454.31, 'G');"
            "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, "
            "sequencial_nota_saida) VALUES (1, 901, 11), (2, 902, 12), (3, 903, 13);"));
    }
    // gtest runs this after a skipped or failed SetUp as well, so it must not rely on db being
    // there.
    void TearDown() override {
        OverrideSetting(QStringLiteral("DUPLICATA_FOLDER"), {});
        PrintoutFixture::TearDown();
    }
    // One string holds every bill in key order, so comparing it also catches a mark set on a bill
    // that was not chosen.
    QString marks() {
        return Scalar(s("SELECT string_agg(sequencial_titulo_receber || ':' || situacao_duplicata, ' ' ORDER BY sequencial_titulo_receber) "
                        "FROM praxo_fin.titulo_receber"));
    }
    // The numbers are invoice keys, not bill keys. Clearing first makes each call replace the
    // earlier choice, and an empty list leaves nothing chosen.
    void choose(std::initializer_list<int> notas) {
        LimpaClausulaIn(session, 0);
        for (int n : notas)
            InsereClausulaIn(session, 0, double(n));
    }

    QTemporaryDir dir;
};

TEST_F(DolmacorTest, TwoBillsMatchTheGoldenFile) {
    host::HostTradeBillForm form(session);
    choose({12, 11});
    const QString path = ImprimeDuplicatasDolmacor(form, session);
    EXPECT_EQ(path, QDir(dir.path()).filePath(s("Dup.txt")));
    const QByteArray golden = readFile(s(PRAXO_PRINTOUTS_DATA "/dolmacor-two-bills.txt"));
    const QByteArray written = readFile(path);
    EXPECT_EQ(written, golden) << firstDifference(written, golden);
    // Each bill takes 36 lines and one closing line ends the file: 2 * 36 + 1 = 73.
    EXPECT_EQ(written.count("\r\n"), 73);
    ASSERT_EQ(printer->brutos.size(), 1u);
    EXPECT_EQ(printer->brutos[0].conteudo, written) << "the printer gets the file unchanged";
    // The bill already printed is written again, its mark left alone.
    EXPECT_EQ(marks(), s("901:I 902:I 903:G"));
    EXPECT_TRUE(form.Q_DuplicataImpressao.Eof());
}

TEST_F(DolmacorTest, WordsSpreadOverThreeLinesOfNinety) {
    host::HostTradeBillForm form(session);
    choose({13});
    ImprimeDuplicatasDolmacor(form, session);
    // Bill 903, for 4454454454454.31, gives 200 characters in words, cut as 90 + 90 + 20.
    ASSERT_EQ(form.TextoExtenso.size(), 200);
    EXPECT_EQ(form.LinhaExtenso1.size(), 90);
    EXPECT_EQ(form.LinhaExtenso2.size(), 90);
    EXPECT_EQ(form.LinhaExtenso3.size(), 20);
    const QList<QByteArray> lines = readFile(form.ArquivoDuplicata).split('\n');
    // Index 26 is the 27th line. The last 20 characters stand there in upper case after 47 blanks,
    // and the '\r' remains because the split took only the '\n'.
    EXPECT_EQ(lines[26], QByteArray(47, ' ') + form.LinhaExtenso3.toUpper().toLatin1() + "\r");
}

TEST_F(DolmacorTest, NothingChosenFallsBackToTheLoadingList) {
    struct Case {
        qlonglong romaneio;
        const char* marks;
        int linhas;
    };
    // The order of the cases matters because they share one database: list 70 comes last since it
    // marks 901, and the cases before it expect 901 still at 'G'. Without a bill only the closing
    // line is written.
    for (const Case c : {Case{71, "901:G 902:I 903:G", 1}, Case{0, "901:G 902:I 903:G", 1},
                         Case{70, "901:I 902:I 903:G", 73}}) {
        SCOPED_TRACE(c.romaneio);
        host::HostTradeBillForm form(session);
        form.MostraRomaneio(c.romaneio);
        choose({});
        printer->brutos.clear();
        ImprimeDuplicatasDolmacor(form, session);
        const QByteArray written = readFile(form.ArquivoDuplicata);
        EXPECT_EQ(written.count("\r\n"), c.linhas);
        EXPECT_TRUE(written.endsWith("\x1b\x12\r\n"));
        ASSERT_EQ(printer->brutos.size(), 1u) << "sent even with no bill";
        EXPECT_EQ(marks(), s(c.marks));
    }
}

TEST_F(DolmacorTest, RefusingPrinterKeepsNoMark) {
    host::HostTradeBillForm form(session);
    choose({11});
    printer->recusa = s("A impressora de texto /dev/lp0 recusou a impressão: sem papel.");
    EXPECT_THROW(ImprimeDuplicatasDolmacor(form, session), Error);
    // Bill 901 was chosen and still has 'G': the mark must not survive a failed delivery.
    EXPECT_EQ(marks(), s("901:G 902:I 903:G"));
}

TEST_F(DolmacorTest, TwoSessionsPrintOnlyTheirOwnChoice) {
    // Another session fills key list 0 with every invoice at the same time.
    Session other;
    other.Adopt(db->ConnectAsHost(1));
    LimpaClausulaIn(other, 0);
    for (int n : {11, 12, 13})
        InsereClausulaIn(other, 0, double(n));
    host::HostTradeBillForm form(session);
    choose({11});
    ImprimeDuplicatasDolmacor(form, session);
    // One bill gives 36 + 1 = 37 lines. The count rules out 902, whose mark is 'I' in any case,
    // and the 'G' of 903 below rules out the third.
    EXPECT_EQ(readFile(form.ArquivoDuplicata).count("\r\n"), 37);
    EXPECT_EQ(marks(), s("901:I 902:I 903:G"));
}

} // namespace
} // namespace praxo::pagamento
