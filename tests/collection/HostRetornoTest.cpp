// praxo-host retorno over the demo registers: the account's reader is found in
// libTolvane_2.so, the lines are stored with their log, and what was found, not found and
// rejected is printed; a refused file leaves nothing behind.
#include "ReaderTestSupport.h"
#include "HostRetornoSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <libpq-fe.h>

using namespace praxo;
using namespace praxo::test;

namespace {

class HostRetorno : public ::testing::Test, protected HostRetornoDatabase {
protected:
    // gtest builds a new fixture object for each test and calls SetUp on it, so each test starts
    // from its own freshly loaded database. That is why the counts below can be absolute numbers.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        LoadDemo({"200_financeiro.sql"});
    }
};

// A real import checked three ways: the JSON it prints, the rows it stores and the log's own
// count. A simulated run for a second bank then has to leave the stored data as it was.
TEST_F(HostRetorno, ImportsWithTheAccountsReaderAndStoresTheLines) {
    QByteArray out, err;
    ASSERT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", FixturePath("bradesco-400-two-titles.ret"),
                   "--json"},
                  &out, &err),
              0)
        << err.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(r["leitor"].toString(), "ex_importa_retorno_cobranca_bradesco");
    // Header, three detail lines and trailer make 5. The details split into 2 titles found and 1
    // not found.
    EXPECT_EQ(r["linhasArquivo"].toInt(), 5);
    EXPECT_EQ(r["titulosEncontrados"].toInt(), 2);
    EXPECT_EQ(r["titulosNaoEncontrados"].toInt(), 1);
    EXPECT_EQ(r["linhasRejeitadas"].toArray().size(), 0);
    const QJsonObject first = r["linhas"].toArray().at(0).toObject();
    EXPECT_EQ(first["sequencialTituloReceber"].toInt(), 1001);
    EXPECT_EQ(first["valorPago"].toDouble(), 1500.0);
    EXPECT_EQ(first["dataCredito"].toString(), "2026-01-15");
    EXPECT_EQ(first["executaMovBancario"].toInt(), 1);
    // The line whose title was not found is stored as well: 2 + 1 = 3 rows, and the log counts the
    // same 3.
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "3");
    EXPECT_EQ(Value("SELECT registros FROM praxo_fin.log_retorno"), "3");

    // The same account number with bank 1 instead of 237 selects another account, and this time
    // the output is the text form, since --json is not given.
    ASSERT_EQ(RunHost({"--conta", "12345", "--banco", "1", "--arquivo", FixturePath("brasil-400-two-titles.ret"),
                   "--simular"},
                  &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.contains("Títulos encontrados: 2")) << out.toStdString();
    EXPECT_TRUE(out.contains("Simulação: nada foi gravado.")) << out.toStdString();
    // Still 1, the return of the first run: the simulated one added none.
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), "1");
}

TEST_F(HostRetorno, ALongFilesTableIsTheLinesItStoredWithTheRefusedOneLeftOut) {
    // Lines enough for several batches, the database refusing one in the middle of the second:
    // the table and the JSON, both written as the lines are stored and let go, show the same
    // lines row for row, and the log counts the same lines.
    QFile fixture(FixturePath("bradesco-400-two-titles.ret"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // The fixture's lines end in CR LF. Splitting on '\n' leaves the '\r' on each record, so
    // adding '\n' back below restores the full line ending.
    const QList<QByteArray> records = fixture.readAll().split('\n');
    const int detalhes = 12000, recusada = 7001;
    QByteArray bytes = records[0] + '\n';
    for (int i = 0; i < detalhes; ++i) {
        QByteArray line = records[1 + i % 3];
        // Offset 394 is column 395, the six-digit sequence number. Detail 0 gets "000002" and
        // detail 11999 gets "012001". Replacing six characters with six keeps the record's length.
        line.replace(394, 6, QByteArray::number(i + 2).rightJustified(6, '0'));
        bytes += line + '\n';
    }
    bytes += records[4] + '\n';
    const QString path = WriteTempFile("bradesco-400-longo.ret", bytes);
    db->RefuseInsert(QStringLiteral("praxo_fin.arquivo_retorno"), QStringLiteral("linha"), recusada,
                     QStringLiteral("linha %1 recusada pelo banco de dados").arg(recusada));

    QByteArray tabela, json, err;
    const QStringList conta{"--conta", "12345", "--banco", "237", "--arquivo", path};
    // The simulated run comes first and keeps nothing, so the row counts at the end belong to the
    // second run alone. It meets the refused insert all the same: its JSON has 11999 lines, not
    // 12000.
    ASSERT_EQ(RunHost(conta + QStringList{"--simular", "--json"}, &json, &err), 0) << err.toStdString();
    ASSERT_EQ(RunHost(conta, &tabela, &err), 0) << err.toStdString();
    const QJsonDocument documento = QJsonDocument::fromJson(json);
    // Lines enough to go through the scratch file, put back as the document writes them.
    ASSERT_GT(json.size(), 4 << 20);
    // A plain comparison inside EXPECT_TRUE reports just true or false; EXPECT_EQ would print both
    // texts, each over 4 MiB, on a mismatch.
    EXPECT_TRUE(documento.toJson(QJsonDocument::Indented) == json);
    const QJsonObject r = documento.object();
    const QJsonArray linhas = r["linhas"].toArray();
    // An assertion that stops the test, because this size bounds the loop that indexes the printed
    // rows.
    ASSERT_EQ(linhas.size(), detalhes - 1);
    EXPECT_EQ(r["linhasImportadas"].toInt(), detalhes - 1);

    const QList<QByteArray> saida = tabela.split('\n');
    // The title line, a blank, the heading, then the rows.
    ASSERT_GT(saida.size(), detalhes + 3);
    for (int i = 0; i < linhas.size(); ++i) {
        // simplified() folds the padding between columns into single spaces, so the first two
        // pieces are the line number and the title's key. Later columns can be blank or hold
        // spaces themselves, and splitting this way would not keep their places.
        const QList<QByteArray> colunas = saida[3 + i].simplified().split(' ');
        const QJsonObject linha = linhas[i].toObject();
        ASSERT_EQ(colunas[0].toInt(), linha["linha"].toInt()) << "row " << i;
        ASSERT_EQ(colunas[1].toLongLong(), linha["sequencialTituloReceber"].toInteger()) << "row " << i;
    }
    // Rows start at index 3, so with 11999 of them the blank line that closes the table is at
    // index 12002. A row too many would fall here.
    EXPECT_TRUE(saida[3 + linhas.size()].isEmpty());
    // For 12000 details the file has 12002 lines, counting header and trailer, and 11999 are
    // imported. The titles found come from the JSON run, which ties the two outputs together.
    EXPECT_TRUE(tabela.contains(QStringLiteral("Linhas do arquivo: %1\nLinhas importadas: %2\nTítulos encontrados: %3\n")
                                    .arg(detalhes + 2)
                                    .arg(detalhes - 1)
                                    .arg(r["titulosEncontrados"].toInt())
                                    .toUtf8()))
        << tabela.right(400).toStdString();
    EXPECT_TRUE(tabela.contains(QStringLiteral("Linhas rejeitadas: 1\n  linha %1: ").arg(recusada).toUtf8()));
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno"), QString::number(detalhes - 1));
    EXPECT_EQ(Value("SELECT registros FROM praxo_fin.log_retorno"), QString::number(detalhes - 1));
    // 7001 is the value of recusada written out in the SQL; change both together.
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE linha = 7001"), "0");
}

TEST_F(HostRetorno, TheJsonOfAFewLinesOrNoneIsTheDocumentItDescribes) {
    // The lines are written into the document as they come: with none, and with a few that
    // never leave memory, the text is still the document's own indented form.
    QFile fixture(FixturePath("bradesco-400-two-titles.ret"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = fixture.readAll().split('\n');
    // The first case is just the header and the trailer. The second joins all the records again
    // with '\n', which gives back the fixture's own bytes, and linhas is the number of details
    // expected from each.
    const struct {
        const char* nome;
        QByteArray bytes;
        int linhas;
    } cases[] = {
        {"bradesco-400-sem-detalhes.ret", records[0] + '\n' + records[4] + '\n', 0},
        {"bradesco-400-two-titles.ret", records.join('\n'), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        QByteArray out, err;
        ASSERT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", WriteTempFile(c.nome, c.bytes), "--simular",
                           "--json"},
                          &out, &err),
                  0)
            << err.toStdString();
        const QJsonDocument documento = QJsonDocument::fromJson(out);
        // Parsing the output and writing it again must give the same text, so key order,
        // indentation and the final line break are all checked, not just that the JSON is valid.
        EXPECT_EQ(documento.toJson(QJsonDocument::Indented).toStdString(), out.toStdString());
        EXPECT_EQ(documento.object()["linhas"].toArray().size(), c.linhas);
        EXPECT_EQ(documento.object()["linhasImportadas"].toInt(), c.linhas);
    }
}

// Three refusals in a row on one database: a file name the bank does not use, an account number
// that is ambiguous without its bank, and a missing option. One count at the end covers them all.
TEST_F(HostRetorno, RefusalsLeaveNothingBehind) {
    QByteArray out, err;
    // The bytes are those of the fixture that imports without error above; only the name differs,
    // so the refusal can come from nothing but the name.
    const QString txt = WriteTempFile("retorno.txt", [] {
        QFile f(FixturePath("bradesco-400-two-titles.ret"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    EXPECT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", txt}, &out, &err), 1);
    EXPECT_TRUE(err.contains("Nome do arquivo fora do padrão para o Banco Bradesco.")) << err.toStdString();
    // Without --banco the number 12345 fits several demo accounts, and the command refuses instead
    // of choosing one.
    EXPECT_EQ(RunHost({"--conta", "12345", "--arquivo", txt}, &out, &err), 1);
    EXPECT_TRUE(err.contains("mais de uma conta")) << err.toStdString();
    // A missing option exits with 2, while a return that is refused exits with 1.
    EXPECT_EQ(RunHost({"--conta", "12345"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("informe --arquivo")) << err.toStdString();
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), "0");
}

TEST_F(HostRetorno, AccountsReadElsewhereNeverReachAReader) {
    const struct {
        const char* change;
        const char* error;
    } cases[] = {
        {"UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'PM', utiliza_cobrebemx = 1",
         "recebe seus retornos pelo serviço de boletos (tipo de remessa PM): envie o arquivo com praxo-host plugboleto "
         "retorno --conta 12345"},
        {"UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'SM', utiliza_cobrebemx = 1",
         "lê seus retornos pelo componente de boletos CobreBemX, que não está disponível neste sistema"},
    };
    // The updates have no WHERE clause, so each sets all the accounts, and the second case
    // overwrites what the first one set. The cases can share one database because a refused run
    // stores nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        db->AdminExec(QString::fromUtf8(c.change));
        QByteArray out, err;
        // These are the arguments of the successful import in the first test, so the account's
        // settings are what causes the exit code 1.
        EXPECT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", FixturePath("bradesco-400-two-titles.ret")},
                          &out, &err),
                  1);
        EXPECT_TRUE(err.contains(QByteArray(c.error))) << err.toStdString();
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), "0");
    }
}

TEST_F(HostRetorno, AFileThatIsNotAReturnOfTheReadersLayoutIsRefusedBeforeAnythingIsKept) {
    QFile good(FixturePath("bradesco-400-two-titles.ret"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray curta = good.readAll();
    // indexOf finds the CR that ends the header; + 2 steps over CR LF to the detail's first column
    // and + 120 to its column 121. Removing 280 of the 400 characters leaves 120, with the line
    // ending still in place.
    curta.replace(curta.indexOf("\r\n1") + 2 + 120, 280, "");   // the first detail line cut to 120 columns
    QFile other(FixturePath("brasil-400-two-titles.ret"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // All three are written under the same name, CB0101.RET, so the contents alone decide the
    // outcome. They fail on the header, on the header's bank and on the length of a detail line.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"random bytes", QByteArray(3000, '#'), "não é um retorno CNAB 400: a linha 1 não é o registro header de retorno"},
        {"another bank's file", other.readAll(), "é um retorno do banco 1 (linha 1, colunas 77 a 79), e a conta do retorno é do banco 237"},
        {"a short line", curta, "a linha 2 tem 120 caracteres, e as linhas do layout têm 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = WriteTempFile("CB0101.RET", c.bytes);
        QByteArray out, err;
        EXPECT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", file}, &out, &err), 1);
        // The message has to name the file as well as the reason.
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.error).toUtf8()) && err.contains("CB0101.RET")) << err.toStdString();
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), "0");
        EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "0");
    }
}

// The account is set to read its returns with another bank's reader: the bank's own file is
// refused before anything is kept, never read as the other bank's and settled.
TEST_F(HostRetorno, AReaderOfAnotherBankRefusesTheAccountsFile) {
    // The condition is on the account number alone, so each account numbered 12345 gets the Itaú
    // reader, the one of bank 237 among them.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.conta_corrente SET retorno_cobranca_eletronica ="
                                 " 'ex_importa_retorno_cobranca_itau_jan00' WHERE numero_conta = 12345"));
    QFile bradesco(FixturePath("bradesco-400-two-titles.ret"));
    ASSERT_TRUE(bradesco.open(QIODevice::ReadOnly));
    const QString file = WriteTempFile("CB0101.RET", bradesco.readAll());
    QByteArray out, err;
    // File and account agree on bank 237 here, so the check of the file against the account
    // passes. It is the reader's own bank, 341, that differs, and the message names the reader
    // instead of the account.
    EXPECT_EQ(RunHost({"--conta", "12345", "--banco", "237", "--arquivo", file}, &out, &err), 1) << out.toStdString();
    EXPECT_TRUE(err.contains("é um retorno do banco 237 (linha 1, colunas 77 a 79), e o leitor "
                             "ex_importa_retorno_cobranca_itau_jan00 lê retornos do banco 341"))
        << err.toStdString();
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.retorno"), "0");
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno"), "0");
}

} // namespace
