/*
 * Gives the reader tests a repeatable world: input files, a form filled in memory, a fixed clock
 * and dialogs that are recorded. SetUp installs the clock and the dialog backend and then builds
 * the form; Read points that form at a file and runs a reader on it; At and Messages then tell
 * what the reader left in cdsRetorno and which dialogs it showed. Both look at the state of the
 * current test, so they are of use only after Read.
 */
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace praxo::test {

QString FixturePath(const QString& name) { return QStringLiteral(PRAXO_TEST_DATA_DIR "/") + name; }

QString WriteTempFile(const QString& name, const QByteArray& bytes) {
    // Static, so every call shares one folder, removed when the process ends. Writing the same
    // name again replaces the earlier file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QByteArray Record(std::initializer_list<std::pair<int, QByteArray>> fields, int width) {
    QByteArray line(width, ' ');
    // Columns count from 1, hence the shift by one. Where fields overlap, the later one wins.
    for (const auto& [start, text] : fields)
        line.replace(start - 1, text.size(), text);
    // A text running past the end lengthens the line: 5 characters at column 399 make it 403 long,
    // and the cut brings it back to 400.
    return line.left(width);
}

std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> FixtureForm() {
    auto form = std::make_unique<TF_ArquivoRetornoDetalheMemoria>();
    form->Cabecalho().AppendRecord({qlonglong(900), 237, QStringLiteral("BRADESCO"), 1, qlonglong(5), qlonglong(12345)});

    ContaMemoria c5;
    c5.chave = 5;
    c5.codigoBanco = 237;
    c5.numeroConta = 12345;
    c5.digito = QStringLiteral("6");
    c5.codigoAgencia = QStringLiteral("01234");
    c5.digitoAgencia = QStringLiteral("0");
    c5.identificacaoEmpresa = QStringLiteral("00090123400123456");
    form->AdicionaConta(c5);
    // The copy keeps bank, digit and agency of account 5; the company code is cleared so that it
    // belongs to one account only.
    ContaMemoria c15 = c5;
    c15.chave = 15;
    c15.numeroConta = 54321;
    c15.identificacaoEmpresa.clear();
    c15.cobrancaCaucionada = 1;
    form->AdicionaConta(c15);
    // Same number and digit as account 5 but another bank, so the number alone does not single out
    // an account.
    ContaMemoria c8;
    c8.chave = 8;
    c8.codigoBanco = 1;
    c8.numeroConta = 12345;
    c8.digito = QStringLiteral("6");
    c8.codigoAgencia = QStringLiteral("0123");
    c8.digitoAgencia = QStringLiteral("4");
    form->AdicionaConta(c8);
    ContaMemoria c7;
    c7.chave = 7;
    c7.codigoBanco = 638;
    c7.numeroConta = 777;
    form->AdicionaConta(c7);

    // Fills in what the titles share. Key 1001 gives the number "NF1001/1", and the due date lies
    // ten days before the clock set in SetUp.
    auto titulo = [&](qint64 chave, int banco, qint64 conta, const char* nosso, double aberto) {
        TituloMemoria t;
        t.chave = chave;
        t.codigoEmpresa = 1;
        t.numeroTitulo = QStringLiteral("NF%1/1").arg(chave);
        t.nossoNumero = QString::fromLatin1(nosso);
        t.codigoBanco = banco;
        t.conta = conta;
        t.valorAberto = aberto;
        t.dataVencimento = QDate(2026, 1, 10);
        t.carteira = 9;
        form->AdicionaTitulo(t);
    };
    titulo(1001, 237, 5, "12345", 1500.00);
    titulo(1002, 237, 5, "54321", 800.00);
    titulo(3001, 1, 8, "12345670000000011", 250.00);
    titulo(2001, 638, 7, "777001", 123.45);

    for (int banco : {237, 1, 638}) {
        form->AdicionaInstrucao(banco, 2, {20, QStringLiteral("ENTRADA CONFIRMADA"), 0});
        form->AdicionaInstrucao(banco, 3, {21, QStringLiteral("ENTRADA REJEITADA"), 0});
        form->AdicionaInstrucao(banco, 6, {22, QStringLiteral("LIQUIDAÇÃO"), 1});
    }
    return form;
}

void ReaderTest::SetUp() {
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    form = FixtureForm();
}

void ReaderTest::TearDown() {
    // The form goes first, while the scripted dialogs and the fixed clock are still in place.
    form.reset();
    SetDialogBackend(nullptr);
    SetLocalClock({});
}

void ReaderTest::Read(const char* exportName, const QString& file, int layout) {
    // A path starting with a slash, such as one from WriteTempFile, is used as it stands; other
    // names are looked up among the fixtures.
    form->ArquivoImportado = file.startsWith(QLatin1Char('/')) ? file : FixturePath(file);
    form->rgLayout.ItemIndex = layout;
    readers::ImportaRetorno(QString::fromLatin1(exportName), *form);
}

QString ReaderTest::At(int row, const char* field) {
    // Record numbers start at 1, rows at 0. The call also moves the dataset's current record.
    form->cdsRetorno.SetRecNo(row + 1);
    return form->cdsRetorno.FieldByName(QLatin1String(field)).AsString();
}

QStringList ReaderTest::Messages() const {
    QStringList texts;
    for (const ShownDialog& d : dialogs->Shown())
        texts << d.caption + QStringLiteral(" | ") + d.text;
    return texts;
}

} // namespace praxo::test
