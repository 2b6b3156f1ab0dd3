// The titles of the batches ahead of a reading: over a connection of our own they are fetched
// on a second connection like it, while the first one stores the lines; the answer is the
// one the reading's own connection gives. A handle the host lent, a transaction that changed
// the titles, or a second connection the server refuses keep the fetch on the one connection.
#include "ReturnDatabaseFixture.h"

#include "collection/returns/LeituraRetorno.h"
#include "database/GlobalLibrary.h"

#include <QThread>

#include <algorithm>
#include <functional>

using namespace praxo;
using namespace praxo::test;

namespace {

class TitlesAlongside : public ReturnDatabase {
protected:
    // A session of our own, as praxo-host opens it.
    std::unique_ptr<Session> Own() {
        auto s = std::make_unique<Session>();
        s->AfterConnect = [](Session& x) { SetUpApplicationSession(x, 1); };
        s->Connect(db->Keywords());
        return s;
    }
    void TakeNoMoreConnections() {
        db->AdminExec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT %2").arg(db->Name()).arg(Connections()));
    }
    int Connections() {
        // Logins only: an autovacuum worker that comes by has no user.
        return Value("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                     " AND usesysid IS NOT NULL").toInt();
    }
    // The count once it is `expected`: a closed or refused connection's server process
    // leaves the list a moment after. `between` runs before each new look.
    int ConnectionsSettled(int expected, const std::function<void()>& between = {}) {
        int n = Connections();
        for (int i = 0; i < 100 && n != expected; ++i) {
            QThread::msleep(20);
            if (between)
                between();
            n = Connections();
        }
        return n;
    }

    // What a reading over `s` holds of its second batch, fetched while the first was read.
    struct Fetched {
        QString titles;
        bool alongside = false;
        int connectionsDuring = 0;
    };
    Fetched SecondBatch(Session& s, int expectedDuring) {
        Fetched f;
        LeituraRetorno l(s);
        const std::vector<LeituraRetorno::ChavesLinha> first = {{1001, QStringLiteral("12345")}};
        const std::vector<LeituraRetorno::ChavesLinha> second = {{0, QStringLiteral("54321")},
                                                                 {1003, QString()},
                                                                 {0, QStringLiteral("0023456")},
                                                                 {0, QStringLiteral("99999")},
                                                                 {1005, QStringLiteral("ABC")}};
        l.Antecipa(237, first, {second});
        f.alongside = l.BuscaAoLado();
        for (int i = 0; i < 64; ++i)   // the lines of the first batch: the second's fetch goes
            l.Acompanha();
        f.connectionsDuring = ConnectionsSettled(expectedDuring, [&l] {
            for (int i = 0; i < 16; ++i)
                l.Acompanha();
        });
        l.Antecipa(237, second);
        LeituraRetorno::TitulosDoBanco* b = l.Titulos(237, 0, QString());
        if (!b)
            return f;
        std::vector<qint64> keys;
        for (const auto& [k, t] : b->porChave)
            keys.push_back(k);
        std::sort(keys.begin(), keys.end());
        QStringList parts;
        for (qint64 k : keys) {
            const LeituraRetorno::Titulo& t = b->porChave.at(k);
            QString p = QStringLiteral("%1 banco %2 conta %3").arg(k).arg(t.banco).arg(t.conta.value_or(0));
            if (const DadosTituloRetorno* d = l.Dados(k))
                p += QStringLiteral(" %1 %2 aberto %3 recebimentos %4")
                         .arg(d->nossoNumero)
                         .arg(d->valor, 0, 'f', 2)
                         .arg(d->valorAberto, 0, 'f', 2)
                         .arg(d->qtdRecebimento);
            parts << p;
        }
        QStringList digits = b->porDigitos.keys();
        digits.sort();
        for (const QString& d : digits) {
            QStringList ks;
            for (qint64 k : b->porDigitos.value(d))
                ks << QString::number(k);
            parts << QStringLiteral("digitos %1: %2").arg(d, ks.join(u','));
        }
        std::vector<qint64> asked(b->chavesPedidas.begin(), b->chavesPedidas.end());
        std::sort(asked.begin(), asked.end());
        for (qint64 k : asked)
            parts << QStringLiteral("pedida %1%2").arg(k).arg(b->deOutroBanco.count(k) ? " de outro banco" : "");
        f.titles = parts.join(u'\n');
        return f;
    }
};

TEST_F(TitlesAlongside, TheSecondConnectionAnswersAsTheReadingsOwn) {
    session->Execute("INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber,"
                     " data, valor_bruto) VALUES (1, 1002, '2026-01-05', 300.00)");
    // The answer over the host's lent handle, on its one connection.
    const int alone = Connections();
    const Fetched reference = SecondBatch(*session, alone);
    EXPECT_FALSE(reference.alongside);
    EXPECT_EQ(reference.connectionsDuring, alone);
    ASSERT_TRUE(reference.titles.contains("1002 banco 237 conta 5 54321 500.00 aberto 500.00 recebimentos 1"))
        << reference.titles.toStdString();
    ASSERT_TRUE(reference.titles.contains("digitos 99999: \n")) << reference.titles.toStdString();

    struct Case {
        const char* name;
        std::function<void(Session&)> before;   // in the reading's transaction, before it
        bool alongside;
        QString changed;                        // what the answer shows instead of the reference's
    };
    const Case cases[] = {
        {"a session of our own", [](Session&) {}, true, {}},
        {"a transaction that stored only its return header",
         [this](Session& s) {
             s.StartTransaction();
             s.Execute("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data,"
                       " sequencial_conta_corrente) VALUES (950, 237, 1, LOCALTIMESTAMP(0), 5)");
         },
         true, {}},
        {"a transaction that changed a title first",
         [](Session& s) {
             s.StartTransaction();
             s.Execute("UPDATE praxo_fin.titulo_receber SET valor = 900.00 WHERE sequencial_titulo_receber = 1002");
         },
         false, "1002 banco 237 conta 5 54321 600.00 aberto 600.00 recebimentos 1"},
        {"a transaction that took a receipt back first",
         [](Session& s) {
             s.StartTransaction();
             s.Execute("DELETE FROM praxo_fin.recebimento_titulo WHERE sequencial_recebimento_titulo = 1");
         },
         false, "1002 banco 237 conta 5 54321 800.00 aberto 800.00 recebimentos 0"},
        {"a database that takes no more connections",
         [this](Session&) { TakeNoMoreConnections(); },
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = ConnectionsSettled(alone);
        std::unique_ptr<Session> own = Own();
        c.before(*own);
        const Fetched f = SecondBatch(*own, before + 1 + (c.alongside ? 1 : 0));
        EXPECT_EQ(f.alongside, c.alongside);
        EXPECT_EQ(f.connectionsDuring, before + 1 + (c.alongside ? 1 : 0));
        EXPECT_EQ(ConnectionsSettled(before + 1), before + 1);   // the second one is closed with the reading
        QString expected = reference.titles;
        if (!c.changed.isEmpty())
            expected.replace("1002 banco 237 conta 5 54321 500.00 aberto 500.00 recebimentos 1", c.changed);
        EXPECT_EQ(f.titles, expected);
        if (own->InTransaction())
            own->Rollback();
        own.reset();
        db->AdminExec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(db->Name()));
    }
}

} // namespace

namespace {

class PrintedNumbersAhead : public TitlesAlongside {
protected:
    // What a reading over `s` answers for the printed numbers: the first batch's lines name
    // some of them, the rest are asked one by one.
    QStringList Answers(Session& s, const QStringList& numbers) {
        LeituraRetorno l(s);
        std::vector<LeituraRetorno::ChavesLinha> first;
        for (qsizetype i = 0; i < numbers.size(); i += 2)
            first.push_back({0, numbers[i]});
        const std::vector<LeituraRetorno::ChavesLinha> second = {{1003, QString()}};
        l.Antecipa(237, first, {second});
        QStringList answers;
        for (const QString& n : numbers)
            answers << n + QStringLiteral(" -> ") +
                           (l.Impresso(237, n) ? QString::number(*l.Impresso(237, n)) : QStringLiteral("none"));
        return answers;
    }
};

TEST_F(PrintedNumbersAhead, TheReadingAnswersAsItsTransactionSeesTheTitles) {
    // Each title's number as the bank prints it, worked out from its account and portfolio
    // (none for a title without a number), and two numbers no title prints.
    QStringList numbers;
    for (int i = 1001; i <= 1007; ++i)
        numbers << Value(QStringLiteral("SELECT numero_impresso FROM praxo_fin.vw_numero_impresso"
                                        " WHERE sequencial_titulo_receber = %1")
                             .arg(i))
                       .toString();
    numbers << QStringLiteral("000000123450") << QStringLiteral("XYZ");
    // The answer over the host's lent handle, on its one connection.
    const QStringList reference = Answers(*session, numbers);
    ASSERT_TRUE(reference.contains(QStringLiteral("ABC -> 1005"))) << reference.join('\n').toStdString();
    ASSERT_TRUE(reference.contains(QStringLiteral("XYZ -> 0"))) << reference.join('\n').toStdString();

    const int alone = ConnectionsSettled(Connections());
    struct Case {
        const char* name;
        std::function<void(Session&)> before;   // in the reading's transaction, before it
        std::pair<QString, QString> changed;     // an answer the reading's own view gives instead
    };
    const Case cases[] = {
        {"a session of our own", [](Session&) {}, {}},
        {"a transaction that changed a title's number first",
         [](Session& s) {
             s.StartTransaction();
             s.Execute("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = 'ABD' WHERE sequencial_titulo_receber = 1005");
         },
         {QStringLiteral("ABC -> 1005"), QStringLiteral("ABC -> 0")}},
        {"a transaction that changed a portfolio first",
         [](Session& s) {
             s.StartTransaction();
             s.Execute("UPDATE praxo_fin.carteira SET imprime_boleto = 1 WHERE codigo_carteira = 2");
         },
         {QStringLiteral("ABC -> 1005"), QStringLiteral("ABC -> 0")}},
        {"a transaction that settled the title first",
         [](Session& s) {
             s.StartTransaction();
             s.Execute("UPDATE praxo_fin.titulo_receber SET data_baixa = DATE '2026-01-05' WHERE sequencial_titulo_receber = 1005");
         },
         {QStringLiteral("ABC -> 1005"), QStringLiteral("ABC -> 0")}},
        {"a database that takes no more connections",
         [this](Session&) { TakeNoMoreConnections(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> own = Own();
        c.before(*own);
        QStringList expected = reference;
        if (!c.changed.first.isEmpty())
            expected.replaceInStrings(c.changed.first, c.changed.second);
        EXPECT_EQ(Answers(*own, numbers), expected);
        // Every connection of the reading is closed with it.
        EXPECT_EQ(ConnectionsSettled(alone + 1), alone + 1);
        if (own->InTransaction())
            own->Rollback();
        own.reset();
        db->AdminExec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(db->Name()));
        ConnectionsSettled(alone);
    }
}

} // namespace

namespace {

class BatchesAhead : public TitlesAlongside {
protected:
    using Lote = std::vector<LeituraRetorno::ChavesLinha>;
    // The reads of the title table in the session's transaction so far.
    static int TitleReads(Session& s) {
        return s.SelectOne("SELECT coalesce(sum(seq_scan + coalesce(idx_scan, 0)), 0) FROM pg_stat_xact_user_tables"
                           " WHERE relid = 'praxo_fin.titulo_receber'::regclass")
            .toInt();
    }
    // Reads the batches as the reader hands them over, each announced with the ones after,
    // and tells batch by batch the titles it holds (with what their lines are filled from)
    // and the titles of its lines' printed numbers. `readsAfterFirst`: the title table's
    // reads on the reading's own connection once the first batch was fetched, and at the end.
    QStringList Read(Session& s, const std::vector<Lote>& lotes, std::pair<int, int>* readsAfterFirst = nullptr) {
        QStringList seen;
        LeituraRetorno l(s);
        for (std::size_t i = 0; i < lotes.size(); ++i) {
            l.Antecipa(237, lotes[i], std::vector<Lote>(lotes.begin() + std::ptrdiff_t(i) + 1, lotes.end()));
            if (i == 0 && readsAfterFirst)
                readsAfterFirst->first = TitleReads(s);
            QStringList parts;
            const LeituraRetorno::TitulosDoBanco* b = l.Titulos(237, 0, QString());
            if (!b)
                return {QStringLiteral("lote %1 sem títulos").arg(i + 1)};
            std::vector<qint64> keys;
            for (const auto& [k, t] : b->porChave)
                keys.push_back(k);
            std::sort(keys.begin(), keys.end());
            for (qint64 k : keys) {
                const DadosTituloRetorno* d = l.Dados(k);
                parts << (d ? QStringLiteral("%1 aberto %2 recebimentos %3").arg(k).arg(d->valorAberto, 0, 'f', 2).arg(d->qtdRecebimento)
                            : QString::number(k));
            }
            for (const LeituraRetorno::ChavesLinha& c : lotes[i])
                if (c.chave == 0 && !c.nossoNumero.isEmpty() && b->porImpresso.contains(c.nossoNumero))
                    parts << QStringLiteral("%1 -> %2").arg(c.nossoNumero).arg(b->porImpresso.value(c.nossoNumero));
            seen << QStringLiteral("lote %1: %2").arg(i + 1).arg(parts.join(QStringLiteral("; ")));
            // The lines of the batch: the fetch of the next ones goes alongside meanwhile.
            for (int n = 0; n < 64; ++n)
                l.Acompanha();
        }
        if (readsAfterFirst)
            readsAfterFirst->second = TitleReads(s);
        return seen;
    }
};

TEST_F(BatchesAhead, EachBatchHoldsItsOwnTitlesWithTheirReceiptsOfEveryKind) {
    // Receipts of the title, by invoice and by cheque, several of a title: what is open is
    // the value less all of them, the count is of the title's own receipts. The triggers
    // of the invoice and cheque receipts leave the titles open (none is paid in full).
    session->Execute(
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)"
        " VALUES (1, 1001, '2026-01-05', 200.00), (2, 1001, '2026-01-06', 100.00), (3, 1005, '2026-01-06', 30.00)");
    session->Execute(
        "INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data, valor_bruto)"
        " VALUES (1, 1001, '2026-01-07', 300.00), (2, 1002, '2026-01-07', 100.00)");
    session->Execute(
        "INSERT INTO praxo_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, data, valor_bruto)"
        " VALUES (1, 1001, '2026-01-08', 150.00), (2, 1004, '2026-01-08', 40.00), (3, 1005, '2026-01-08', 20.00)");
    // Lines naming their title by key, by the digits of its number, by the number the bank
    // prints, and naming none; a title of the first batch comes again in the last.
    const std::vector<Lote> lotes = {
        {{1001, QStringLiteral("12345")}, {0, QStringLiteral("54321")}},
        {{0, QStringLiteral("ABC")}, {1003, QString()}, {0, QStringLiteral("99999")}},
        {{0, QStringLiteral("0023456")}, {1001, QString()}},
    };
    const QStringList expected = {
        "lote 1: 1001 aberto 750.00 recebimentos 2; 1002 aberto 700.00 recebimentos 0",
        "lote 2: 1003 aberto 100.00 recebimentos 0; 1005 aberto 50.00 recebimentos 1; ABC -> 1005; 99999 -> 0",
        "lote 3: 1001 aberto 750.00 recebimentos 2; 1004 aberto 60.00 recebimentos 0",
    };
    struct Case {
        const char* name;
        bool own;         // a session of our own, else the host's lent handle
        bool alongside;   // the batches after the first are fetched on a second connection
        std::function<void(Session&)> before;   // in the reading's transaction, before it
        std::pair<QString, QString> changed;     // what the reading's own view shows instead
    };
    const Case cases[] = {
        {"the host's lent handle", false, false, [](Session& s) { s.StartTransaction(); }, {}},
        {"a session of our own", true, true, [](Session& s) { s.StartTransaction(); }, {}},
        {"a transaction that took back a receipt by cheque first", true, false,
         [](Session& s) {
             s.StartTransaction();
             s.Execute("DELETE FROM praxo_fin.recebimento_titulo_cheque WHERE id_recebimento_titulo_cheque = 2");
         },
         {"1004 aberto 60.00", "1004 aberto 100.00"}},
        {"a transaction that took a receipt by invoice first", true, false,
         [](Session& s) {
             s.StartTransaction();
             s.Execute("INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber,"
                       " data, valor_bruto) VALUES (3, 1003, '2026-01-09', 25.00)");
         },
         {"1003 aberto 100.00", "1003 aberto 75.00"}},
        // Changing a receipt's amount touches none of the title's own columns; the title
        // comes again in the last batch.
        {"a transaction that changed a receipt by invoice first", true, false,
         [](Session& s) {
             s.StartTransaction();
             s.Execute("UPDATE praxo_fin.recebimento_fatura SET valor_bruto = 200.00 WHERE sequencial_recebimento_fatura = 1");
         },
         {"1001 aberto 750.00", "1001 aberto 850.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> own = c.own ? Own() : nullptr;
        Session& s = own ? *own : *session;
        c.before(s);
        std::pair<int, int> reads;
        QStringList want = expected;
        if (!c.changed.first.isEmpty())
            want.replaceInStrings(c.changed.first, c.changed.second);
        EXPECT_EQ(Read(s, lotes, &reads).join('\n').toStdString(), want.join('\n').toStdString());
        // Alongside, the reading's own connection reads the titles of the first batch only.
        if (c.alongside)
            EXPECT_EQ(reads.second, reads.first);
        else
            EXPECT_GT(reads.second, reads.first);
        s.Rollback();
    }
}

} // namespace
