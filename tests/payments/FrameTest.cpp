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

const QString kBrasil = QStringLiteral("ex_gera_pagamento_eletronico_brasil");

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(PaymentFrame, ACleanRunPlacesTheFileAndMarksThePayment) {
    PaymentFixture f;
    f.AddItem();
    const auto result = f.Run(kBrasil);
    ASSERT_TRUE(result && result->sent);
    const QString path = f.Folder() + QStringLiteral("/PG181200.REM");
    EXPECT_EQ(result->path, path);
    EXPECT_EQ(result->name, QStringLiteral("PG181200"));
    EXPECT_EQ(filesIn(f.Folder()), QStringList{QStringLiteral("PG181200.REM")});
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("E"));
    EXPECT_EQ(f.store.payments[60002].nomeArquivo, QStringLiteral("PG181200"));
    EXPECT_EQ(f.store.counters[60002], 1);  // a null counter becomes 1
    EXPECT_EQ(f.Shown().last(), QStringLiteral("Arquivo %1 gerado !").arg(path));
    EXPECT_EQ(f.form->ArquivoGerado, path);
}

TEST(PaymentFrame, TheDaysNumberFillsTwoDigitsAndIsNeverCut) {
    for (const auto& [numero, nome] : std::vector<std::pair<qint64, QString>>{
             {0, QStringLiteral("PG181200")}, {1, QStringLiteral("PG181201")}, {100, QStringLiteral("PG1812100")}}) {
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
    f.store.settled.insert(60201);
    EXPECT_FALSE(f.Run(kBrasil));
    EXPECT_EQ(f.store.Messages(), (QStringList{QStringLiteral("Título já está liquidado!"),
                                               QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}));
    EXPECT_TRUE(f.report.contains(QStringLiteral("Inconsistências Arquivo Remessa Pag-For")));
    EXPECT_TRUE(f.report.contains(QStringLiteral("Número Pagamento: 60002")));
    EXPECT_TRUE(f.report.contains(QStringLiteral("Título já está liquidado!")));
    EXPECT_EQ(f.Shown(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(PaymentFrame, RowsOfEarlierRunsDoNotRefuseThisOne) {
    PaymentFixture f;
    f.store.log.push_back({99, 60001, QStringLiteral("de outra execução"), 1, 1});
    f.AddItem();
    const auto result = f.Run(kBrasil);
    EXPECT_TRUE(result && result->sent);
}

TEST(PaymentFrame, AMissingFolderCancelsWithItsMessage) {
    PaymentFixture f;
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
    existing.write("anterior");
    existing.close();
    f.dialogs->QueueText(std::nullopt);
    EXPECT_FALSE(f.Run(kBrasil));
    EXPECT_EQ(f.Shown().first(),
              QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(path));
    EXPECT_EQ(ReadBytes(path), QByteArray("anterior"));
    EXPECT_EQ(filesIn(f.Folder()), QStringList{QStringLiteral("PG181200.REM")});
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
    EXPECT_EQ(f.store.counters[60002], 0);
}

TEST(PaymentFrame, AnotherNameUpperCasesOnlyTheName) {
    PaymentFixture f;
    f.AddItem();
    QFile(f.Folder() + QStringLiteral("/PG181200.REM")).open(QIODevice::WriteOnly);
    f.dialogs->QueueText(QStringLiteral("outro.rem"));
    const auto result = f.Run(kBrasil);
    ASSERT_TRUE(result && result->sent);
    EXPECT_EQ(result->path, f.Folder() + QStringLiteral("/OUTRO.REM"));
    EXPECT_EQ(f.store.payments[60002].nomeArquivo, QStringLiteral("outro"));
}

// Fails on the third line written.
class FailingSink : public LineSink {
public:
    explicit FailingSink(const QString& path) : file_(path) {}
    void WriteLine(const QString& line) override {
        if (++lines_ == 3)
            throw Error(QStringLiteral("Erro de gravação simulado"));
        file_.WriteLine(line);
    }
    void Finish() override { file_.Commit(); }

private:
    BankFileWriter file_;
    int lines_ = 0;
};

TEST(PaymentFrame, AWriteErrorLeavesNoFileAndThePaymentUnsent) {
    PaymentFixture f;
    f.AddItem();
    f.openFile = [](const QString& path) { return std::make_unique<FailingSink>(path); };
    EXPECT_THROW(f.Run(kBrasil), Error);
    EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
    EXPECT_EQ(f.store.payments[60002].situacao, QStringLiteral("A"));
}

TEST(PaymentFrame, AFailedMarkingTakesTheFileBack) {
    PaymentFixture f;
    f.AddItem();
    f.store.failMarking = true;
    EXPECT_THROW(f.Run(kBrasil), Error);
    EXPECT_TRUE(filesIn(f.Folder()).isEmpty());
}

TEST(PaymentFrame, TwoRunsOnOnePaymentGiveOneFile) {
    PaymentFixture f;
    f.AddItem();
    ASSERT_TRUE(f.Run(kBrasil)->sent);
    f.remessa = 1;
    EXPECT_THROW(f.Run(kBrasil), Error);
    EXPECT_EQ(filesIn(f.Folder()), QStringList{QStringLiteral("PG181200.REM")});
    EXPECT_EQ(f.store.counters[60002], 1);
}

TEST(PaymentFrame, CountersStartAgainOnEveryRun) {
    PaymentFixture f;
    f.dialog.QuantidadeTitulos = 7;  // left by an earlier run of the host's dialog
    f.dialog.ValorTotalArquivo = 55;
    f.AddItem();
    EXPECT_TRUE(f.Run(kBrasil)->sent);
}

} // namespace
} // namespace praxo::pagamento::test
