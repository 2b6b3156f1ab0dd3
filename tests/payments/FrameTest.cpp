// The frame every generator shares: refusal after the log report, the folder, the file
// name and its number, the prompt for another name, writing aside, the check, and marking
// the payment as sent only after a clean check.
#include "PaymentFixture.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo::pagamento::test {
namespace {

// Most of the tests use this one generator, as what they check does not depend on the layout. The
// payee test below is the one that goes through other banks.
const QString kBrasil = QStringLiteral("ex_gera_pagamento_eletronico_brasil");

QStringList filesIn(const QString& folder) {
    // Hidden files are listed too, so a temporary file left beside the final one makes the
    // comparison fail whatever its attributes are.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(PaymentFrame, ACleanRunPlacesTheFileAndMarksThePayment) {
    PaymentFixture f;
    f.AddItem();
    const auto result = f.Run(kBrasil);
    // A cancelled run gives an empty result. ASSERT ends the test here, before the lines below
    // would dereference it.
    ASSERT_TRUE(result && result->sent);
    const QString path = f.Folder() + QStringLiteral("/PG181200.REM");
    EXPECT_EQ(result->path, path);
    EXPECT_EQ(result->name, QStringLiteral("PG181200"));
    // The whole folder is compared, which also proves that the file written aside is gone.
    EXPECT_EQ(filesIn(f.Folder()), QStringList{QStringLiteral("PG181200.REM")});
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("E"));
    // The payment keeps the bare name, with neither folder nor extension, while result->path and
    // the form hold the full path.
    EXPECT_EQ(f.store.payments[60002].nomeArquivo, QStringLiteral("PG181200"));
    EXPECT_EQ(f.store.counters[60002], 1);  // a null counter becomes 1
    EXPECT_EQ(f.Shown().last(), QStringLiteral("Arquivo %1 gerado !").arg(path));
    EXPECT_EQ(f.form->ArquivoGerado, path);
}

TEST(PaymentFrame, TheDaysNumberFillsTwoDigitsAndIsNeverCut) {
    // The number ends the name: 0 gives "00", 1 gives "01", and 100 keeps its three digits, which
    // makes the name one character longer.
    for (const auto& [numero, nome] : std::vector<std::pair<qint64, QString>>{
             {0, QStringLiteral("PG181200")}, {1, QStringLiteral("PG181201")}, {100, QStringLiteral("PG1812100")}}) {
        // A new fixture per number gives an empty folder and an unsent payment. With a shared one
        // the second turn would be refused, because the payment would already be marked.
        PaymentFixture f;
        f.remessa = numero;
        f.AddItem();
        const auto result = f.Run(kBrasil);
        ASSERT_TRUE(result && result->sent) << numero;
        EXPECT_EQ(result->name, nome);
        EXPECT_TRUE(QFileInfo::exists(f.Folder() + QLatin1Char('/') + nome + QStringLiteral(".REM")));
    }
}

TEST(PaymentFrame, LoggedProblemsShowTheReportAndCancelWithNothingWritten) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral(" ")}});
    // One item with two faults: its title, 60201, is already settled and its modality is blank.
    // Both must be logged in one run, so the checks may not stop at the first fault.
    f.store.settled.insert(60201);
    EXPECT_FALSE(f.Run(kBrasil));
    EXPECT_EQ(f.store.Messages(), (QStringList{QStringLiteral("Título já está liquidado!"),
                                               QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}));
    EXPECT_TRUE(f.report.contains(QStringLiteral("Inconsistências Arquivo Remessa Pag-For")));
    EXPECT_TRUE(f.report.contains(QStringLiteral("Número Pagamento: 60002")));
    EXPECT_TRUE(f.report.contains(QStringLiteral("Título já está liquidado!")));
    // The user sees just the cancel message. The faults themselves go to the report, not to one
    // box per problem.
    EXPECT_EQ(f.Shown(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(PaymentFrame, RowsOfEarlierRunsDoNotRefuseThisOne) {
    PaymentFixture f;
    // This row belongs to payment 60001, while the run is for 60002. The decision to refuse must
    // therefore look at the run's own rows and not at whether the log is empty.
    f.store.log.push_back({99, 60001, QStringLiteral("de outra execução"), 1, 1});
    f.AddItem();
    const auto result = f.Run(kBrasil);
    EXPECT_TRUE(result && result->sent);
}

TEST(PaymentFrame, AMissingFolderCancelsWithItsMessage) {
    PaymentFixture f;
    // Blanks count as no folder. A test for an empty value alone would let this through and try to
    // write to a folder named with spaces.
    f.parametro[QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")] = QStringLiteral("  ");
    f.AddItem();
    EXPECT_FALSE(f.Run(kBrasil));
    EXPECT_EQ(f.Shown(), QStringList{QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!")});
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(PaymentFrame, CancellingTheNamePromptTouchesNothing) {
    PaymentFixture f;
    f.AddItem();
    const QString path = f.Folder() + QStringLiteral("/PG181200.REM");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Known content under the very name the run will choose, so that an overwrite would show in
    // the bytes read back below.
    existing.write("anterior");
    existing.close();
    // An empty answer stands for the user cancelling the prompt.
    f.dialogs->QueueText(std::nullopt);
    EXPECT_FALSE(f.Run(kBrasil));
    EXPECT_EQ(f.Shown().first(),
              QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(path));
    EXPECT_EQ(ReadBytes(path), QByteArray("anterior"));
    EXPECT_EQ(filesIn(f.Folder()), QStringList{QStringLiteral("PG181200.REM")});
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
    // The counter advances with a sent file, so a cancelled run must not use up a number.
    EXPECT_EQ(f.store.counters[60002], 0);
}

TEST(PaymentFrame, AnotherNameUpperCasesOnlyTheName) {
    PaymentFixture f;
    f.AddItem();
    // The unnamed QFile creates an empty file and closes it at the end of the statement, so the
    // name is taken but no handle stays open during the run.
    QFile(f.Folder() + QStringLiteral("/PG181200.REM")).open(QIODevice::WriteOnly);
    f.dialogs->QueueText(QStringLiteral("outro.rem"));
    const auto result = f.Run(kBrasil);
    ASSERT_TRUE(result && result->sent);
    // "outro.rem" becomes "OUTRO.REM" on disk with the folder left in its own case, as a changed
    // folder would be another one on a case-sensitive system. The payment stores the name as
    // typed, without its extension.
    EXPECT_EQ(result->path, f.Folder() + QStringLiteral("/OUTRO.REM"));
    EXPECT_EQ(f.store.payments[60002].nomeArquivo, QStringLiteral("outro"));
}

// Fails on the third line written.
class FailingSink : public LineSink {
public:
    // It wraps the real writer, so two lines truly go through it before the failure and there is
    // something to clean up.
    explicit FailingSink(const QString& path) : file_(path) {}
    void WriteLine(const QString& line) override {
        if (++lines_ == 3)
            throw Error(QStringLiteral("Erro de gravação simulado"));
        file_.WriteLine(line);
    }
    // The commit happens here alone. When WriteLine throws, the frame must not go on to call
    // Finish, or a file of two lines would take the final name.
    void Finish() override { file_.Commit(); }

private:
    BankFileWriter file_;
    int lines_ = 0;
};

TEST(PaymentFrame, AWriteErrorLeavesNoFileAndThePaymentUnsent) {
    PaymentFixture f;
    f.AddItem();
    f.openFile = [](const QString& path) { return std::make_unique<FailingSink>(path); };
    // A write error leaves Run as an exception, unlike a refusal or a cancelled prompt, which give
    // an empty result.
    EXPECT_THROW(f.Run(kBrasil), Error);
    EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(PaymentFrame, AFailedMarkingTakesTheFileBack) {
    PaymentFixture f;
    f.AddItem();
    // The store refuses to mark the payment. The file must then go as well: a file without its
    // mark could be sent to the bank while the payment still looks unsent and could be generated
    // again.
    f.store.failMarking = true;
    EXPECT_THROW(f.Run(kBrasil), Error);
    EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
}

TEST(PaymentFrame, TwoRunsOnOnePaymentGiveOneFile) {
    PaymentFixture f;
    f.AddItem();
    ASSERT_TRUE(f.Run(kBrasil)->sent);
    // Another number gives the second run a free name, PG181201. The refusal therefore comes from
    // the payment already being sent and not from a name that is taken.
    f.remessa = 1;
    EXPECT_THROW(f.Run(kBrasil), Error);
    EXPECT_EQ(filesIn(f.Folder()), QStringList{QStringLiteral("PG181200.REM")});
    EXPECT_EQ(f.store.counters[60002], 1);
}

TEST(PaymentFrame, CountersStartAgainOnEveryRun) {
    PaymentFixture f;
    // If these leftovers were added to, the run would end with 7 titles and 55.00 too many, and
    // the check of counts and totals would keep the payment from being marked as sent.
    f.dialog.QuantidadeTitulos = 7;  // left by an earlier run of the host's dialog
    f.dialog.ValorTotalArquivo = 55;
    f.AddItem();
    EXPECT_TRUE(f.Run(kBrasil)->sent);
}

// A credit that would go out with a blank account or payee is refused naming its title, at
// every bank whose own checks let it pass; boletos and taxes need no payee account, and the
// layouts that write the supplier for a blank payee are not refused for it.
TEST(PaymentFrame, ACreditWithoutThePayeesAccountOrNameIsRefused) {
    const QString itau = QStringLiteral("ex_gera_pagamento_eletronico_itau");
    const QString conta = QStringLiteral("Dados bancários do favorecido não preenchidos (%1)!");
    struct Caso {
        QString gerador;
        double banco;
        // Cells laid over the default item, so a row lists just what differs from a complete
        // credit.
        Cells mudancas;
        QStringList mensagens;  // empty: the file is written
    };
    // The missing parts are joined in one message: with bank "000" and no branch it reads "banco,
    // agência", so zeros count as blank. Modality 16 lacks both bank and account and still passes,
    // being a tax. In the last row the layout's own account message stands alone, with no second
    // one from the shared check.
    const std::vector<Caso> casos{
        {itau, 341, {{QStringLiteral("CONTA_CORRENTE"), QString()}}, {conta.arg(QStringLiteral("conta corrente"))}},
        {itau, 341, {{QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("000")}, {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QString()}},
         {conta.arg(QStringLiteral("banco, agência"))}},
        {itau, 341, {{QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QString()}, {QStringLiteral("CNPJ_FAVORECIDO"), QString()}},
         {QStringLiteral("Favorecido sem nome e CPF/CNPJ na modalidade de pagamento!")}},
        {itau, 341,
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16")}, {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
          {QStringLiteral("CONTA_CORRENTE"), QString()}, {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QString()}},
         {}},
        {QStringLiteral("ex_gera_pagamento_eletronico_bradesco"), 237,
         {{QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QString()}, {QStringLiteral("CNPJ_FAVORECIDO"), QString()},
          {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("237")}},
         {}},
        // PAGFOR writes its own "237" as the payee's bank of kinds 01 and 05: the item's is not asked for.
        {QStringLiteral("ex_gera_pagamento_eletronico_bradesco"), 237, {{QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QString()}}, {}},
        {QStringLiteral("ex_gera_pagamento_eletronico_bradesco"), 237,
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("05")}, {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QString()}},
         {}},
        // What the layout writes decides, not the payment's bank: PAGFOR sent from another bank row.
        {QStringLiteral("ex_gera_pagamento_eletronico_bradesco"), 238, {{QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QString()}}, {}},
        {QStringLiteral("ex_gera_pagamento_eletronico_bradesco"), 237,
         {{QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QString()}, {QStringLiteral("CONTA_CORRENTE"), QString()}},
         {QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagens.join(QLatin1Char(' ')).toStdString() + " " + c.gerador.toStdString());
        PaymentFixture f;
        // Bank 238 needs its own branch: it runs the 500-column generator from a bank row that is
        // not 237, to show that the layout decides which cells are required.
        if (c.banco == 237)
            f.ForBradesco();
        else if (c.gerador == QLatin1String("ex_gera_pagamento_eletronico_bradesco"))
            f.ForBank(c.banco, QStringLiteral("BANCO BRADESCO"), QStringLiteral("CNAB 500"));
        else
            f.ForBank(c.banco, QStringLiteral("BANCO ITAU"), QStringLiteral("CNAB 240"));
        f.AddItem(c.mudancas);
        const auto result = f.Run(c.gerador);
        if (c.mensagens.isEmpty()) {
            EXPECT_TRUE(result && result->sent) << qPrintable(f.store.Messages().join(QLatin1Char('|')) + f.Shown().join('|'));
            continue;
        }
        EXPECT_FALSE(result);
        // The exact list matters: a fault found both by the bank's own checks and by the shared
        // one must be logged once.
        EXPECT_EQ(f.store.Messages(), c.mensagens);
        EXPECT_TRUE(f.report.contains(QStringLiteral("60201"))) << qPrintable(f.report);  // the title's key
        EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
        EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
    }
}

// A windowed run previews the inconsistencies instead of writing them out as text.
TEST(PaymentFrame, TheReportGoesToThePreviewWhenOneIsGiven) {
    PaymentFixture f;
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral(" ")}});
    // f.Run is bypassed here to pass other services to RunGenerator, so the fixture's build step
    // has to be called by hand before f.form is used.
    f.build();
    PaymentServices services;
    services.store = &f.store;
    std::vector<LogRow> previstas;
    LogReportHeader cabecalho;
    bool texto = false;
    services.showReport = [&](const QString&) { texto = true; };
    // Header and rows arrive by reference, so they are copied out for the checks made after the
    // run.
    services.previewReport = [&](const LogReportHeader& h, const std::vector<LogRow>& rows) {
        cabecalho = h;
        previstas = rows;
    };
    // RunGenerator throws Abort on a refusal. f.Run gives an empty result for the same blank
    // modality, so this is the one test here that sees the exception itself.
    EXPECT_THROW(RunGenerator(*FindGenerator(kBrasil), *f.form, f.dialog, services), Abort);
    EXPECT_FALSE(texto);
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(previstas.size(), 1u);
    EXPECT_EQ(previstas[0].observacao, QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    EXPECT_EQ(cabecalho.numeroPagamento, QStringLiteral("60002"));
    EXPECT_EQ(f.Shown(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
}

} // namespace
} // namespace praxo::pagamento::test
