// The payment files on the database: the host's payment queries over the schema's views, the
// validation log of a run, the day's file numbers and marking one payment as sent, with the
// demo payments (database/schema/demo/600_pagamentos.sql) as fixture.
#include "PaymentFixture.h"
#include "support/TestDatabase.h"

#include "host/HostPaymentForm.h"
#include "payments/files/SessionPaymentStore.h"

#include "database/FileCopy.h"
#include "database/Session.h"
#include "platform/BankFile.h"
#include "platform/Clock.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace praxo::pagamento {
namespace {

// Sends the demo payments through the host's form, the session's store and the real generators,
// then checks both the files written and the rows left in the database. SetUp loads the demo data,
// points the remittance folder at a temporary directory, and replaces the dialog backend and the
// local clock, which outlive a test and are put back in TearDown. send() is the full path from
// payment number to result; other tests call SessionPaymentStore directly for marks, folder locks
// and control numbers. Checks read through the same session that did the sending.
QString demoFile(const char* name) {
    QFile f(QStringLiteral(PRAXO_SCHEMA_DIR "/demo/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The company row goes ahead of the script, so that company 1 is there before the script's rows
// are loaded. If the script cannot be read the result is empty, without the company either.
QString demoSeed() {
    QFile f(QStringLiteral(PRAXO_SCHEMA_DIR "/demo/600_pagamentos.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, numero, cidade, "
                          "uf, cep) VALUES (1, 'PRAXO DEMONSTRAÇÃO LTDA', '47381629000192', 'AVENIDA PAULISTA', '1000', "
                          "'SÃO PAULO', 'SP', '01310100');\n") +
           QString::fromUtf8(f.readAll());
}

class PaymentDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<praxo::test::TestDatabase>();
        db->AdminExec(demoSeed());
        // Runs after the seed because it updates rows the seed brings. Without a WHERE it covers
        // every account, so the files go to the temporary directory whichever account pays.
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1'")
                          .arg(dir.path()));
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        // The current backend has to be read before it is replaced, or TearDown would have nothing
        // to put back.
        previous = CurrentDialogBackend();
        SetDialogBackend(dialogs);
        // File names carry the day and month, so the expected names depend on this date: 18
        // December gives PG1812, followed by a two-digit number for the day.
        SetLocalClock([] { return QDateTime(QDate(2026, 12, 18), QTime(9, 0)); });
    }
    void TearDown() override {
        SetLocalClock({});
        // Null when SetUp ended before saving it; googletest still calls TearDown after a skip or
        // a fatal failure there.
        if (previous)
            SetDialogBackend(previous);
    }

    // Sends one payment through the generator its bank names.
    PaymentResult send(qlonglong pagamento) {
        // Form, dialog and store are new on each call, so only the database and the session carry
        // anything from one send to the next. Prepara comes before NomeGerador, since the
        // generator's name depends on the payment loaded. The services point at the local store,
        // which lives until RunGenerator has returned. A refusal by the checks leaves as an
        // exception, with its text in report.
        host::HostPaymentForm form(session);
        form.Prepara(1, pagamento);
        TF_Enviar_Pagamento_Banco_Senha dialog;
        SessionPaymentStore store(session);
        PaymentServices services;
        services.store = &store;
        services.showReport = [this](const QString& text) { report = text; };
        const GeneratorDescription* generator = FindGenerator(form.NomeGerador());
        if (!generator)
            throw Error(QStringLiteral("sem gerador"));
        return RunGenerator(*generator, form, dialog, services);
    }

    QVariant value(const QString& sql) { return session.SelectValue(sql); }

    // Members are destroyed in reverse order, so the session holding a connection to this database
    // goes before it.
    std::unique_ptr<praxo::test::TestDatabase> db;
    Session session;
    QTemporaryDir dir;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<DialogBackend> previous;
    QString report;
};

// The day's number runs on across the payments, 00, 01, 02, although their accounts and layouts
// differ. The query joins state and name, so EPG181200 is state E with file PG181200.
TEST_F(PaymentDatabase, TheThreeDemoPaymentsAreSentAndMarked) {
    const char* names[] = {"PG181200", "PG181201", "PG181202"};
    const int widths[] = {500, 240, 240};
    for (int i = 0; i < 3; ++i) {
        const PaymentResult r = send(60001 + i);
        ASSERT_TRUE(r.sent) << i;
        EXPECT_EQ(r.name, QLatin1String(names[i]));
        for (const QString& line : ReadBankFile(r.path))
            EXPECT_EQ(line.size(), widths[i]);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(situacao || nome_arquivo, ',' ORDER BY sequencial_pagamento)"
                                   "  FROM praxo_fin.pagamento_eletronico")).toString(),
              QStringLiteral("EPG181200,EPG181201,EPG181202"));
    // Each account's counter once; the account that had sent four files now has five.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(coalesce(sequencial_paga_eletronico, 0)::text, ','"
                                   " ORDER BY sequencial_conta_corrente) FROM praxo_fin.parametro_pagamento_eletronico"))
                  .toString(),
              QStringLiteral("1,5,1"));
    EXPECT_THROW(send(60001), Error);  // no longer pending
}

TEST_F(PaymentDatabase, LogRowsNameTheirPaymentAndRun) {
    // Makes one title of payment 60002 already settled, which the validation must refuse.
    session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_pagar SET data_baixa = DATE '2026-12-10'"
                                   " WHERE sequencial_titulo_pagar = 60201"));
    EXPECT_THROW(send(60002), Abort);
    EXPECT_TRUE(report.contains(QStringLiteral("Título já está liquidado!")));
    EXPECT_TRUE(report.contains(QStringLiteral("5501")));  // the title's number
    // The row is still there after the abort, so the log is not undone with the refused run. It
    // carries the payment, the title and an id of the run.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM praxo_fin.log_remessa_pagfor"
                                   " WHERE sequencial_pagamento = 60002 AND sequencial_titulo_pagar = 60201"
                                   "   AND id_execucao IS NOT NULL")).toInt(),
              1);
    // Another payment is not refused by those rows.
    EXPECT_TRUE(send(60003).sent);
    EXPECT_EQ(value(QStringLiteral("SELECT situacao FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 60002"))
                  .toString(),
              QStringLiteral("A"));
}

TEST_F(PaymentDatabase, TheDaysNumberSkipsNamesWithoutDigits) {
    // Leaves a sent payment whose name ends in AB where a number would be. It must neither break
    // the search for the next number nor count in it: the first send takes 00 and the second 01.
    session.Execute(QStringLiteral("UPDATE praxo_fin.pagamento_eletronico SET nome_arquivo = 'PG0101AB', situacao = 'E'"
                                   " WHERE sequencial_pagamento = 60001"));
    EXPECT_EQ(send(60002).name, QStringLiteral("PG181200"));
    EXPECT_EQ(send(60003).name, QStringLiteral("PG181201"));
}

// The copy stored with the sent mark is the file as sent; taking the mark back drops it.
TEST_F(PaymentDatabase, TheSentFileIsKeptWithItsMarkAndGoesWithIt) {
    const PaymentResult sent = send(60001);
    ASSERT_TRUE(sent.sent);
    // The mark and the copy are stored in the same send, so the file just written compares as
    // equal.
    EXPECT_EQ(CompareWithFileCopy(session, kCopiaPagamento, 60001, sent.path), FileCopyState::Same);
    SessionPaymentStore store(session);
    // Puts back state A and an empty file name. The test leaves the file on disk alone, so NoCopy
    // below speaks of the stored copy only.
    store.UndoSent(60001, 60001, {QStringLiteral("A"), QString()});
    EXPECT_EQ(CompareWithFileCopy(session, kCopiaPagamento, 60001, sent.path), FileCopyState::NoCopy);
}

// While one session names and moves a file in the folder, another waits for it, and is
// refused naming the folder once its lock timeout runs out.
TEST_F(PaymentDatabase, AFolderIsOneRunsFromNamingToMove) {
    Session other;
    other.Adopt(db->ConnectAsHost(1));
    // In milliseconds. Both sessions run in this one thread, so without a timeout the second lock
    // would wait forever for a holder that cannot move on.
    other.Execute(QStringLiteral("SET lock_timeout = 200"));
    SessionPaymentStore store(session);
    SessionPaymentStore otherStore(other);
    {
        // The lock lasts as long as this object, and the inner block is there to end it before the
        // last check.
        const auto held = store.LockFolder(dir.path());
        try {
            // The same folder spelled with a trailing "/." must meet the same lock, so the lock
            // cannot depend on the path's raw text.
            otherStore.LockFolder(dir.path() + QStringLiteral("/."));
            ADD_FAILURE() << "the folder was taken twice";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(dir.path())) << qPrintable(e.message());
        }
        // Also shows that the second session can still take locks after its timeout.
        EXPECT_NE(otherStore.LockFolder(dir.path() + QStringLiteral("/outra")), nullptr) << "another folder is free";
    }
    EXPECT_NE(otherStore.LockFolder(dir.path()), nullptr) << "released with its holder";
}

TEST_F(PaymentDatabase, MarkingRefusesAPaymentAlreadySent) {
    SessionPaymentStore store(session);
    store.MarkSent(60001, 60001, QStringLiteral("PG181200"));
    // A second mark must change nothing: the queries below find the first name still in place and
    // the account's counter at 1, not 2.
    EXPECT_THROW(store.MarkSent(60001, 60001, QStringLiteral("PG181201")), Error);
    EXPECT_EQ(value(QStringLiteral("SELECT nome_arquivo FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 60001"))
                  .toString(),
              QStringLiteral("PG181200"));
    EXPECT_EQ(value(QStringLiteral("SELECT sequencial_paga_eletronico FROM praxo_fin.parametro_pagamento_eletronico"
                                   " WHERE sequencial_conta_corrente = 60001")).toInt(),
              1);
}

// The control number in exact numeric on the database: the same table the in-memory store
// answers (UnibancoTest), and operands that are not numbers refused with their text.
TEST_F(PaymentDatabase, UnibancoControlNumberOnTheDatabase) {
    struct Case {
        const char* dados;
        const char* valor;
        const char* tipo;
        const char* expected;
    };
    // The expected number is (dados + valor) × tipo, filled with zeros to 18 digits or cut to its
    // first 18. Row one: 040901230000000000 + 15000, times 5, is 204506150000075000. Row two: the
    // sum 987654321098888886 times 9 is 8888888889889999974, 19 digits, so the last 4 is dropped.
    // A tipo of 0 gives all zeros. Such products are beyond the 53 bits a double holds exactly.
    const Case cases[] = {
        {"040901230000000000", "0000000015000", "5", "204506150000075000"},
        {"987654321098765430", "0000000123456", "9", "888888888988999997"},
        {"000000000000000000", "0000000015000", "5", "000000000000075000"},
        {"040901230000000000", "0000000015000", "0", "000000000000000000"},
        {"999999999999999999", "9999999999999", "9", "900008999999999998"},
    };
    SessionPaymentStore store(session);
    test::MemoryStore memory;
    // Both stores are held to the same table, so tests that use the in-memory one rely on the same
    // arithmetic.
    for (const Case& c : cases) {
        const QString dados = QLatin1String(c.dados), valor = QLatin1String(c.valor), tipo = QLatin1String(c.tipo);
        EXPECT_EQ(store.ControlePagamentoUnibanco(dados, valor, tipo), QLatin1String(c.expected)) << c.dados;
        EXPECT_EQ(memory.ControlePagamentoUnibanco(dados, valor, tipo), QLatin1String(c.expected)) << c.dados;
    }
    try {
        store.ControlePagamentoUnibanco(QStringLiteral("0409ABCD0000000000"), QStringLiteral("1"), QStringLiteral("5"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("0409ABCD0000000000"))) << e.message().toStdString();
    }
}

// The demo payment at Unibanco (database/schema/demo/625_pagamento_unibanco.sql): one detail
// per modality, the control numbers from the database; the log rows of other runs stay.
TEST_F(PaymentDatabase, TheUnibancoDemoPaymentIsSent) {
    db->AdminExec(demoFile("625_pagamento_unibanco.sql"));
    // Repeats the update from SetUp, which ran before this script and could not reach rows the
    // script adds.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1'")
                      .arg(dir.path()));
    // A row from another payment, without a run id. The count at the end checks that sending 6251
    // does not clear it.
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor,"
                                   " observacao, sequencial_pagamento) VALUES (60201, 6001, 'de outro envio', 60002)"));
    const PaymentResult r = send(6251);
    ASSERT_TRUE(r.sent) << report.toStdString();
    const QStringList lines = ReadBankFile(r.path);
    ASSERT_EQ(lines.size(), 11);
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 320);
    // mid() counts from 0, so the control number is at positions 263 to 280 of the line. The
    // values match rows of the control number table above.
    EXPECT_EQ(lines[4].mid(262, 18), QStringLiteral("204506150000075000"));  // 04: 409, 0123, 150.00, DOC
    EXPECT_EQ(lines[6].mid(262, 18), QStringLiteral("888888888988999997"));  // 06: the first 18 of 19 digits
    EXPECT_EQ(lines[7].mid(262, 18), QStringLiteral("000000000000075000"));  // 07: GPS 150.00
    // Record kind 9 and a six-digit count of 9, which equals the eleven lines less the first and
    // the last.
    EXPECT_EQ(lines[10].left(7), QStringLiteral("9000009"));
    EXPECT_EQ(value(QStringLiteral("SELECT situacao FROM praxo_fin.pagamento_eletronico WHERE sequencial_pagamento = 6251"))
                  .toString(),
              QStringLiteral("E"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM praxo_fin.log_remessa_pagfor WHERE observacao = 'de outro envio'"))
                  .toInt(),
              1);
}

} // namespace
} // namespace praxo::pagamento
