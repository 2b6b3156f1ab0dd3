// "praxo-host cobranca" as a user runs it: a remittance written from JSON titles, a return
// read back with its titles and report, and the refusals that must leave no file behind.
#include "HostProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace praxo::test;

namespace {

// A batch of two titles. The second one's bank code is the text BANCO, which a test replaces
// before writing the batch, so that it can agree with the first title's 341, differ from it or be
// unknown. The amounts come once as a JSON number and once as a string, so both forms are read.
const QByteArray kLote = R"({"NumeroArquivo": 7, "DataArquivo": "17/12/2026", "LayoutArquivo": "laCNAB400",
  "Titulos": [
    {"NossoNumero": "12345678", "SeuNumero": "SN0001", "Carteira": "109", "DataVencimento": "15/01/2027",
     "DataDocumento": "01/12/2026", "ValorDocumento": 1234.56,
     "Cedente": {"Nome": "Empresa Exemplo Ltda", "NumeroCPFCGC": "12345678000195", "TipoInscricao": "tiPessoaJuridica",
                 "ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "1234", "NumeroConta": "56789", "DigitoConta": "0"}},
     "Sacado": {"Nome": "José da Silva", "NumeroCPFCGC": "12345678909"}},
    {"NossoNumero": "42", "SeuNumero": "SN0002", "Carteira": "109", "DataVencimento": "28/02/2027",
     "DataDocumento": "02/12/2026", "ValorDocumento": "99.90",
     "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "BANCO"}}}}
  ]})";

// Fixture for runs on files alone: no demo database is created, and a test's inputs and outputs
// live in its own temporary folder.
class HostCobranca : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so no test
        // starts without the program or its folder.
        if (!QFile::exists(QStringLiteral(PRAXO_BIN_DIR "/praxo-host"))) GTEST_SKIP() << "praxo-host is not built";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // The file is closed when f goes out of scope, so the bytes are on disk before the next run
    // reads them. A failed assertion leaves only this helper, not the calling test, though the
    // test is still marked as failed.
    void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    HostRun run(const QStringList& arguments) { return RunHost(arguments, HostEnvironment(QStringLiteral("praxo_none"))); }
    // Googletest builds a new fixture object for each test, so this folder starts empty and is
    // deleted with its files afterwards.
    QTemporaryDir dir;
};

TEST_F(HostCobranca, RemessaDeTitulosEmJson) {
    QByteArray lote = kLote;
    // Both titles now belong to bank 341, which the batch needs to be accepted.
    lote.replace(R"({"Codigo": "BANCO"})", R"({"Codigo": "341"})");
    write(path("lote.json"), lote);
    const HostRun r = run({"cobranca", "remessa", path("lote.json"), "--saida", path("remessa.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = FileBytes(path("remessa.txt"));
    // Four records of 400 characters plus a two-character line end: header, two titles and
    // trailer, 1608 bytes in all.
    EXPECT_EQ(bytes.size(), 4 * 402);
    EXPECT_TRUE(bytes.startsWith("01REMESSA01COBRANCA"));
    // Skipping 402 bytes passes the header; offset 62 counts from zero, so this reads positions
    // 63-70 of the first title's record.
    EXPECT_EQ(bytes.mid(402 + 62, 8), "12345678");
}

TEST_F(HostCobranca, RecusaDeixaOArquivoAnterior) {
    QByteArray lote = kLote;
    // The first title stays with bank 341, so one title of another bank must refuse the whole
    // batch.
    lote.replace(R"({"Codigo": "BANCO"})", R"({"Codigo": "104"})");
    write(path("lote.json"), lote);
    // The output file exists beforehand with known content, so a refusal that had already emptied
    // or rewritten it would show in the comparison below.
    write(path("remessa.txt"), "anterior\r\n");
    const HostRun r = run({"cobranca", "remessa", path("lote.json"), "--saida", path("remessa.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Titulo não pertence ao banco 341"))) << r.err.toStdString();
    EXPECT_EQ(FileBytes(path("remessa.txt")), "anterior\r\n");

    // A command line without its output file, or a batch with an unknown key, ends with 2; a batch
    // refused for its content and a return file that isn't there end with 1.
    const HostRun semSaida = run({"cobranca", "remessa", path("lote.json")});
    EXPECT_EQ(semSaida.exitCode, 2);
    EXPECT_TRUE(semSaida.err.contains("--saida")) << semSaida.err.toStdString();
    write(path("ruim.json"), R"({"Titulos": [], "Outra": 1})");
    const HostRun ruim = run({"cobranca", "remessa", path("ruim.json"), "--saida", path("x.txt")});
    EXPECT_EQ(ruim.exitCode, 2);
    EXPECT_TRUE(ruim.err.contains("chave desconhecida: Outra")) << ruim.err.toStdString();
    const HostRun ausente = run({"cobranca", "retorno", path("nao-existe.ret")});
    EXPECT_EQ(ausente.exitCode, 1);
    EXPECT_TRUE(ausente.err.contains(QStringLiteral("não foi localizado"))) << ausente.err.toStdString();
}

TEST_F(HostCobranca, RetornoComTitulosERelatorio) {
    const QString arquivo = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/cobranca/104_retorno_240.txt");
    const HostRun texto = run({"cobranca", "retorno", arquivo});
    ASSERT_EQ(texto.exitCode, 0) << texto.err.toStdString();
    EXPECT_TRUE(texto.out.contains("Layout do arquivo: CNAB240"));
    EXPECT_TRUE(texto.out.contains(QStringLiteral("Tipo ocorrência  : O título foi liquidado")));

    const HostRun json = run({"cobranca", "retorno", arquivo, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject saida = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // toInt gives 0 for a JSON string, so this also requires the file number to be printed as a
    // number.
    EXPECT_EQ(saida["numeroArquivo"].toInt(), 7);
    const QJsonArray titulos = saida["titulos"].toArray();
    ASSERT_EQ(titulos.size(), 2);
    // toString gives an empty text for a JSON number, so the nosso número and the amount must be
    // printed as strings. That is how the leading zeros of 0012345678 survive.
    EXPECT_EQ(titulos[0].toObject()["nossoNumero"].toString(), "0012345678");
    EXPECT_EQ(titulos[0].toObject()["valorDocumento"].toString(), "1234.56");
    EXPECT_EQ(titulos[1].toObject()["tipoOcorrencia"].toString(), "toRetornoRegistroConfirmado");
    EXPECT_FALSE(saida["relatorio"].toArray().isEmpty());
}

// Caixa's CNAB 400: the return's occurrence at 109-110 ("21") is a settlement, and a title's
// interest, discount and abatement reach the remittance.
TEST_F(HostCobranca, Caixa400LiquidacaoEValoresDoTitulo) {
    const QString arquivo = QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/cobranca/104_retorno_400.txt");
    const HostRun texto = run({"cobranca", "retorno", arquivo});
    ASSERT_EQ(texto.exitCode, 0) << texto.err.toStdString();
    EXPECT_TRUE(texto.out.contains("Layout do arquivo: CNAB400")) << texto.out.toStdString();
    EXPECT_TRUE(texto.out.contains(QStringLiteral("Tipo ocorrência  : O título foi liquidado"))) << texto.out.toStdString();
    const HostRun json = run({"cobranca", "retorno", arquivo, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray titulos = QJsonDocument::fromJson(json.out.toUtf8()).object()["titulos"].toArray();
    ASSERT_EQ(titulos.size(), 2);
    // The two titles cover both outcomes, a settlement with reason "000" and a refused
    // registration with reason "009"; the reasons are strings and keep their zeros.
    EXPECT_EQ(titulos[0].toObject()["tipoOcorrencia"].toString(), "toRetornoLiquidado");
    EXPECT_EQ(titulos[0].toObject()["motivoRejeicaoComando"].toString(), "000");
    EXPECT_EQ(titulos[1].toObject()["tipoOcorrencia"].toString(), "toRetornoRegistroRecusado");
    EXPECT_EQ(titulos[1].toObject()["motivoRejeicaoComando"].toString(), "009");

    QByteArray lote = kLote;
    // The first title has to change bank as well, since a batch with two banks is refused. Each
    // replace acts on all its matches, so the wallet below changes in both titles.
    lote.replace(R"({"Codigo": "341"})", R"({"Codigo": "104"})");
    lote.replace(R"({"Codigo": "BANCO"})", R"({"Codigo": "104"})");
    lote.replace(R"("Carteira": "109")", R"("Carteira": "1")");
    // Only the first title matches, because the second writes its amount as the string "99.90".
    // The second therefore goes out without interest, discount or abatement.
    lote.replace(R"("ValorDocumento": 1234.56,)",
                 R"("ValorDocumento": 1234.56, "ValorMoraJuros": "0.41", "DataDesconto": "10/01/2027",
                    "ValorDesconto": "12.00", "ValorAbatimento": "3.25",)");
    write(path("lote.json"), lote);
    const HostRun r = run({"cobranca", "remessa", path("lote.json"), "--saida", path("remessa.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = FileBytes(path("remessa.txt"));
    ASSERT_EQ(bytes.size(), 4 * 402);
    // The records start at 402 and 804; taking 400 bytes leaves out the line end.
    const QByteArray primeiro = bytes.mid(402, 400), segundo = bytes.mid(2 * 402, 400);
    // Amounts are 13 digits in cents, padded with zeros: 0.41 becomes 41, 12.00 becomes 1200 and
    // 3.25 becomes 325. The discount date between them is day, month and two-digit year, so
    // 10/01/2027 becomes 100127.
    EXPECT_EQ(primeiro.mid(160, 13), "0000000000041");
    EXPECT_EQ(primeiro.mid(173, 6), "100127");
    EXPECT_EQ(primeiro.mid(179, 13), "0000000001200");
    EXPECT_EQ(primeiro.mid(205, 13), "0000000000325");
    // The 58 characters from offset 160 to 217 span the interest, discount date, discount and
    // abatement checked above, so the values of the first title must not leak into the second.
    EXPECT_EQ(segundo.mid(160, 58), QByteArray(58, '0'));
}

// Every key of a document, with where it is, that is not camelCase.
void notCamelCase(const QJsonValue& value, const QString& where, QStringList& found) {
    // The expression is built once and kept across the recursion. It wants a small first letter
    // and then only letters or digits: "numeroCPFCGC" passes, while "NossoNumero" or a key with an
    // underscore is reported.
    static const QRegularExpression camel(QStringLiteral("^[a-z][A-Za-z0-9]*$"));
    // An array adds "[]" to the path, so a bad key inside a title is reported like
    // ".titulos[].NossoNumero".
    if (value.isArray())
        for (const QJsonValue& item : value.toArray()) notCamelCase(item, where + QStringLiteral("[]"), found);
    // The recursion ends here for plain values, and also for arrays, whose items were visited
    // above.
    if (!value.isObject()) return;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!camel.match(it.key()).hasMatch()) found << where + u'.' + it.key();
        // The value is searched even when its own key was reported, so one run lists the bad keys
        // at all depths.
        notCamelCase(it.value(), where + u'.' + it.key(), found);
    }
}

// The JSON the engine's commands print parses and has the one key style of every command.
TEST_F(HostCobranca, JsonOutputParsesWithCamelCaseKeys) {
    QByteArray lote = kLote;
    lote.replace(R"({"Codigo": "BANCO"})", R"({"Codigo": "999"})");  // one title answered with its error
    write(path("lote.json"), lote);
    // "boleto" is given the titles without the batch around them: the bare array here, and a
    // single title object in um.json.
    const QByteArray titulos = QJsonDocument(QJsonDocument::fromJson(lote).object()["Titulos"].toArray()).toJson();
    write(path("titulos.json"), titulos);
    write(path("um.json"), QJsonDocument(QJsonDocument::fromJson(titulos).array()[0].toObject()).toJson());
    struct Run {
        QStringList args;
        QByteArray input;
        std::vector<const char*> keys;  // keys the answer must hold
    };
    // The same titles go in as a file, through standard input with "-", and with a PDF as output;
    // a single title and a return complete the set. The expected keys include their quotes, so a
    // longer key that merely contains the name doesn't match.
    const Run runs[] = {
        {{"cobranca", "retorno", QStringLiteral(PRAXO_SOURCE_DIR "/tests/data/cobranca/104_retorno_240.txt"), "--json"}, {},
         {"\"titulos\"", "\"nossoNumero\"", "\"numeroCPFCGC\"", "\"relatorio\""}},
        {{"boleto", path("titulos.json")}, {}, {"\"linhaDigitavel\"", "\"erro\""}},
        {{"boleto", path("um.json")}, {}, {"\"linhaDigitavel\"", "\"digitoNossoNumero\""}},
        {{"boleto", "-"}, titulos, {"\"linhaDigitavel\"", "\"erro\""}},
        {{"boleto", path("titulos.json"), "--saida", path("b.pdf")}, {}, {"\"linhaDigitavel\"", "\"erro\""}},
    };
    for (const Run& r0 : runs) {
        SCOPED_TRACE(r0.args.join(u' ').toStdString());
        // RunHost is called directly because the fixture's run() has no parameter for standard
        // input.
        const HostRun r = RunHost(r0.args, HostEnvironment(QStringLiteral("praxo_none")), r0.input);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString() << r.err.toStdString();
        QStringList found;
        // The answer may be an array or an object at the top. Asking an array document for its
        // object would give an empty one, and no key would be looked at.
        notCamelCase(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), {}, found);
        EXPECT_TRUE(found.isEmpty()) << found.join(u' ').toStdString();
        for (const char* k : r0.keys) EXPECT_TRUE(r.out.contains(QLatin1String(k))) << k << "\n" << r.out.toStdString();
    }
}

// The title JSON keeps its documented keys and takes their camelCase as well, as a command
// prints them: the same titles give the same boletos and the same remittance.
TEST_F(HostCobranca, CamelCaseInputGivesWhatTheDocumentedKeysGive) {
    QByteArray lote = kLote;
    lote.replace(R"({"Codigo": "BANCO"})", R"({"Codigo": "341"})");
    // Every key in camelCase, the batch's as well ("NumeroCPFCGC" -> "numeroCPFCGC").
    QByteArray camel = lote;
    // The colon after the closing quote is what marks a key, so values that start with a capital,
    // such as "SN0001", stay as they are.
    static const QRegularExpression key(QStringLiteral("\"([A-Z])([A-Za-z0-9]*)\":"));
    QString text = QString::fromUtf8(camel);
    // Each turn changes one key and searches again from the start. It ends because a changed key
    // begins with a small letter and no longer matches.
    for (auto match = key.match(text); match.hasMatch(); match = key.match(text))
        text.replace(match.capturedStart(), match.capturedLength(),
                     u'"' + match.captured(1).toLower() + match.captured(2) + QStringLiteral("\":"));
    camel = text.toUtf8();
    // Without this check, a conversion that changed nothing would compare the documented keys with
    // themselves.
    ASSERT_FALSE(camel.contains("\"Titulos\"")) << camel.constData();
    write(path("lote.json"), lote);
    write(path("camel.json"), camel);
    const HostRun pascalRun = run({"cobranca", "remessa", path("lote.json"), "--saida", path("pascal.txt")});
    const HostRun camelRun = run({"cobranca", "remessa", path("camel.json"), "--saida", path("camel.txt")});
    ASSERT_EQ(pascalRun.exitCode, 0) << pascalRun.err.toStdString();
    ASSERT_EQ(camelRun.exitCode, 0) << camelRun.err.toStdString();
    EXPECT_EQ(FileBytes(path("camel.txt")), FileBytes(path("pascal.txt")));

    // The array is taken out under its own spelling in each batch, "Titulos" or "titulos"; the
    // wrong one would yield an empty array.
    write(path("t-pascal.json"), QJsonDocument(QJsonDocument::fromJson(lote).object()["Titulos"].toArray()).toJson());
    write(path("t-camel.json"), QJsonDocument(QJsonDocument::fromJson(camel).object()["titulos"].toArray()).toJson());
    const HostRun a = run({"boleto", path("t-pascal.json")}), b = run({"boleto", path("t-camel.json")});
    EXPECT_EQ(a.exitCode, 0) << a.out.toStdString() << a.err.toStdString();
    EXPECT_EQ(b.exitCode, a.exitCode) << b.err.toStdString();
    EXPECT_EQ(b.out, a.out);
    // Two equal outputs prove little if both hold nothing but errors, so a typeable line has to be
    // present.
    EXPECT_TRUE(a.out.contains("\"linhaDigitavel\"")) << a.out.toStdString();

    // One key under both spellings is one key given twice.
    write(path("duas.json"), R"({"NossoNumero": "12345678", "nossoNumero": "12345678"})");
    // The refusal is expected on standard output, as part of the command's answer, and must name
    // both spellings found.
    const HostRun duas = run({"boleto", path("duas.json")});
    EXPECT_EQ(duas.exitCode, 1);
    EXPECT_TRUE(duas.out.contains("NossoNumero: informada duas vezes (NossoNumero e nossoNumero)")) << duas.out.toStdString();
}

} // namespace
