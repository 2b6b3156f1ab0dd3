// The payment returns on the database: the look-ups of the processors on the session (open
// items only, transfers, tracking codes, a failing statement), and the round trip of the
// demo payments: each generator's file, answered by a test bank that echoes the references
// with "00", the paid date and value, comes back through the bank's processor as one row per
// item with its title, modality and amount.
#include "PaymentFixture.h"
#include "ReturnFixture.h"
#include "support/TestDatabase.h"

#include "host/HostPaymentForm.h"
#include "payments/files/PaymentRun.h"
#include "payments/files/SessionPaymentStore.h"
#include "payments/returns/ReturnCodes.h"
#include "payments/returns/ReturnProcessors.h"
#include "payments/returns/SessionReturnLookups.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/BankFile.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>

namespace praxo::pagamento {
namespace {

// The literals hold accents ("DEMONSTRAÇÃO", "Inclusão"), so they are decoded as UTF-8 explicitly.
QString s(const char* text) { return QString::fromUtf8(text); }

// Gives an empty string when the file can't be opened, so an unreadable script adds no SQL in
// SetUp and shows up later as unmet expectations.
QString file(const char* path) {
    QFile f(QString::fromUtf8(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ReturnDatabase : public ::testing::Test {
protected:
    // The order matters: the company and demo rows are loaded first, the UPDATE then changes the
    // parameter rows that exist by that point, and the session is connected last.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<praxo::test::TestDatabase>();
        db->AdminExec(s("INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, numero, cidade, "
                        "uf, cep) VALUES (1, 'PRAXO DEMONSTRAÇÃO LTDA', '47381629000192', 'AVENIDA PAULISTA', '1000', "
                        "'SÃO PAULO', 'SP', '01310100');\n") +
                      file(PRAXO_SCHEMA_DIR "/demo/600_pagamentos.sql") + file(PRAXO_SCHEMA_DIR "/demo/640_retornos_pagamento.sql"));
        // Without a WHERE clause this redirects every parameter row, so whichever bank a payment
        // belongs to, its file is meant for the fixture's own directory.
        db->AdminExec(s("UPDATE praxo_fin.parametro_pagamento_eletronico SET diretorio_arquivo_remessa = '%1'").arg(f.dir.path()));
        session.Adopt(db->ConnectAsHost(1));
    }

    SessionReturnLookups lookups() { return SessionReturnLookups(session, f.form.Q_LocalizaPagamento); }

    // Sends one demo payment through the generator its bank names; the file's path.
    QString send(qlonglong pagamento) {
        // This payment form is local to the call and separate from f.form, which receives the
        // returns. Prepara must come before NomeGerador, whose answer depends on the payment
        // loaded.
        host::HostPaymentForm form(session);
        form.Prepara(1, pagamento);
        TF_Enviar_Pagamento_Banco_Senha dialog;
        SessionPaymentStore store(session);
        PaymentServices services;
        services.store = &store;
        // A report counts as a test failure and its text goes into the output, which tells why a
        // demo payment was not sent cleanly.
        services.showReport = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        const PaymentResult r = RunGenerator(*FindGenerator(form.NomeGerador()), form, dialog, services);
        // EXPECT rather than ASSERT: GoogleTest's fatal assertions return without a value and
        // don't compile in a function that returns QString.
        EXPECT_TRUE(r.sent);
        return r.path;
    }

    // The processor's name comes from the bank's row, so the round trip also exercises the
    // configuration held in the database.
    QString processor(int banco) {
        return session.SelectValue(s("SELECT retorno_pagamento_eletronico FROM praxo_fin.banco WHERE codigo_banco = :b"),
                                   {{s("b"), banco}}).toString();
    }

    // Members are destroyed in reverse order, so the session goes before the database it is
    // connected to. Keep db declared first. It is a pointer because it is created in SetUp, after
    // the database requirement has been checked.
    std::unique_ptr<praxo::test::TestDatabase> db;
    Session session;
    test::ReturnFixture f;
};

// The test bank: a CNAB 240 payment file answered with "00", each payment's date and value.
QStringList answerCnab240(const QStringList& lines) {
    QStringList out;
    // Taken by value: each line is edited as a copy and the caller's list stays as it was.
    for (QString l : lines) {
        // Offsets here count from 0, so l[13] is column 14 of the layout. A line of 13 characters
        // or fewer gets a null QChar, which is not in "AJON", and passes through unanswered.
        const QChar segmento = l.size() > 13 ? l[13] : QChar();
        if (l.mid(7, 1) == QLatin1String("3") && QStringLiteral("AJON").contains(segmento)) {
            if (segmento == u'A') {
                // Eight characters replace eight, and below fifteen replace fifteen, so the line
                // keeps its width and later fields stay in their columns. For example, 21122026 at
                // columns 94-101 is copied to 155-162.
                l.replace(154, 8, l.mid(93, 8));    // the date paid: the date asked
                l.replace(162, 15, l.mid(119, 15)); // the value paid: the value asked
            }
            // Written for all four segments, while the date and value above are filled in for A
            // alone. The padding to ten characters overwrites the whole field, columns 231-240.
            l.replace(230, 10, QStringLiteral("00        "));
        }
        // Lines that are not answered, such as headers and trailers, are kept too, in their
        // original order.
        out << l;
    }
    return out;
}

// PAGFOR: a return (106 "1") confirming payments (68 "2"); every detail paid ("BW").
QStringList answerPagfor(const QStringList& lines) {
    QStringList out = lines;
    // Needs at least one line, the header. Offset 105 is column 106, and 67 below is column 68.
    out[0].replace(105, 1, QStringLiteral("1"));
    out[0].replace(67, 1, QStringLiteral("2"));
    // Skips the first and last lines, the header and trailer: with four lines, i takes 1 and 2.
    for (int i = 1; i + 1 < out.size(); ++i)
        out[i].replace(278, 10, QStringLiteral("BW        "));
    return out;
}

TEST_F(ReturnDatabase, EachDemoPaymentComesBackThroughItsBanksProcessor) {
    // A fixed clock keeps the generated files independent of the day the test runs; the payment
    // date expected below, 21/12/2026, is three days later.
    SetLocalClock([] { return QDateTime(QDate(2026, 12, 18), QTime(9, 0)); });
    const std::pair<qlonglong, int> payments[] = {{60001, 237}, {60002, 1}, {60003, 41}};
    for (const auto& [pagamento, banco] : payments) {
        SCOPED_TRACE(pagamento);
        const QString path = send(pagamento);
        const QStringList lines = ReadBankFile(path);
        const QStringList answer = banco == 237 ? answerPagfor(lines) : answerCnab240(lines);
        auto l = lookups();
        // The processor finds the file through the path in Edit2, so this must be set before the
        // call.
        f.form.Edit2.Text = f.Write(answer, QStringLiteral("retorno-%1.ret").arg(pagamento));
        ProcessarRetorno(processor(banco), f.form, l);

        // Every item of the payment, with its title, modality and amount.
        Query q(session);
        // PAGFOR echoes the title's own number; the CNAB 240 rows carry the title's key.
        q.SQL = s("SELECT i.sequencial_item_pagamento, i.id_titulo_pagar_modalidade, m.valor,"
                  "       CASE WHEN :pagfor = 1 THEN t.numero_titulo ELSE i.sequencial_titulo_pagar::text END AS titulo"
                  "  FROM praxo_fin.item_pagamento_eletronico i"
                  "  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = i.sequencial_titulo_pagar"
                  "  JOIN praxo_fin.titulo_pagar_modalidade m ON m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade"
                  " WHERE i.sequencial_pagamento = :p ORDER BY 1");
        q.ParamByName(s("p"), pagamento);
        q.ParamByName(s("pagfor"), banco == 237 ? 1 : 0);
        q.Open();
        // Keyed by item number, so the order of the rows on the form doesn't matter. The value
        // holds title, modality and amount.
        std::map<QString, std::tuple<QString, QString, double>> expected;
        for (q.First(); !q.Eof(); q.Next())
            expected[q.FieldByName(s("SEQUENCIAL_ITEM_PAGAMENTO")).AsString()] = {
                q.FieldByName(s("TITULO")).AsString(), q.FieldByName(s("ID_TITULO_PAGAR_MODALIDADE")).AsString(),
                q.FieldByName(s("VALOR")).AsFloat()};
        std::map<QString, std::tuple<QString, QString, double>> got;
        for (int r = 0; r < f.Rows(); ++r) {
            EXPECT_EQ(f.At(r, "SITUACAO"), s("OK")) << r;
            EXPECT_EQ(f.At(r, "TIPO"), s("D")) << r;
            EXPECT_EQ(f.At(r, "DATA_PAGAMENTO"), s("21/12/2026")) << r;
            got[f.At(r, "NUMERO_PAGAMENTO")] = {f.At(r, "NUMERO_TITULO"), f.At(r, "ID_TITULO_PAGAR_MODALIDADE"),
                                                f.Number(r, "VALOR_PAGAMENTO")};
        }
        // Comparing whole maps catches missing and unexpected items alike. As f.form serves all
        // three payments, it also requires that rows of the previous reading are gone. Amounts are
        // compared exactly, without tolerance.
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(f.form.Resumo.semLinha.empty());
        EXPECT_TRUE(f.form.b_processa.Enabled);
    }
    // The clock is set outside the fixture and would outlast this test. A failed EXPECT doesn't
    // leave the function, so this line is still reached.
    SetLocalClock({});
}

TEST_F(ReturnDatabase, LookUpsFindOnlyOpenItems) {
    auto l = lookups();
    // Shows that the item is found while open; otherwise the failed look-ups after the UPDATE
    // would prove nothing.
    const auto item = l.Item(TextoBusca::Prg8027, 62001);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->titulo, 60201);
    EXPECT_EQ(item->modalidade, 60201);
    session.Execute(s("UPDATE praxo_fin.item_pagamento_eletronico SET retorno = 'O' WHERE sequencial_item_pagamento = 62001"));
    // The same rule is checked for each search text: 62001, now with a return recorded, is not
    // found, while the untouched 62002 still is.
    for (TextoBusca t : {TextoBusca::Prg8027, TextoBusca::Prg7327, TextoBusca::Prg7328, TextoBusca::Prg7967,
                         TextoBusca::Prg7973, TextoBusca::Santander}) {
        EXPECT_FALSE(l.Item(t, 62001));
        EXPECT_TRUE(l.Item(t, 62002));
    }

    // Two transfers of the same payment, alike except for amount until the next statement records
    // a return on 64002.
    session.Execute(s("INSERT INTO praxo_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,"
                      " sequencial_conta_destino, valor) VALUES (64001, 60003, 60001, 250.00), (64002, 60003, 60001, 10.00)"));
    session.Execute(s("UPDATE praxo_fin.item_pagamento_transferencia SET retorno = 'O' WHERE id_item_pagamento_transf = 64002"));
    EXPECT_TRUE(l.Transferencia(TextoBusca::Prg7328, 64001));
    EXPECT_FALSE(l.Transferencia(TextoBusca::Prg7327, 64002));

    // Two modalities share one tracking code, so the look-up has two open candidates and either
    // item is accepted below.
    session.Execute(s("UPDATE praxo_fin.titulo_pagar_modalidade SET codigo_rastreamento = 'RASTRO9' WHERE"
                      " id_titulo_pagar_modalidade IN (60101, 60102)"));
    const auto r = l.Rastreamento(s("RASTRO9"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->item == 61001 || r->item == 61002);
    // Both items must be closed: with one left open, the code would still lead to it.
    session.Execute(s("UPDATE praxo_fin.item_pagamento_eletronico SET retorno = 'O' WHERE sequencial_item_pagamento IN (61001, 61002)"));
    EXPECT_FALSE(l.Rastreamento(s("RASTRO9")));
}

TEST_F(ReturnDatabase, ADroppedTableEndsTheReadingWithTheDatabasesMessage) {
    // Linha takes columns counted from 1, unlike the offsets used above: {8, "0"} is the character
    // that mid(7, 1) reads.
    const QString header = test::Linha(240, {{1, s("041")}, {8, s("0")}});
    // An already answered detail: the date at columns 94 and 155 and the value at 120 and 163 are
    // equal, as answerCnab240 would leave them.
    auto a = [](const char* ref) {
        return test::Linha(240, {{1, s("041")}, {8, s("3")}, {14, s("A")}, {21, s("041")}, {30, s("1")}, {44, s("X")},
                                 {74, s(ref)}, {94, s("21122026")}, {120, s("000000000001000")}, {155, s("21122026")},
                                 {163, s("000000000001000")},
                                 {231, s("00")}});
    };
    auto l = lookups();
    f.form.Edit2.Text = f.Write({header, a("D63001"), a("D63002")});
    ProcessarRetorno(s("ex_processar_retorno_cnab240"), f.form, l);
    // The first reading must succeed, so that the empty form checked at the end is the failed
    // reading's doing.
    EXPECT_EQ(f.Rows(), 2);
    // Renaming is enough to make the look-up's statement fail, as it still asks for the old name.
    db->AdminExec(s("ALTER TABLE praxo_fin.item_pagamento_eletronico RENAME TO item_pagamento_eletronico_x"));
    try {
        ProcessarRetorno(s("ex_processar_retorno_cnab240"), f.form, l);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("item_pagamento_eletronico"))) << e.message().toStdString();
    }
    // The two rows of the earlier reading are gone and the button is disabled, so a failed reading
    // leaves nothing that could be processed by mistake.
    EXPECT_EQ(f.Rows(), 0);
    EXPECT_FALSE(f.form.b_processa.Enabled);
}

TEST_F(ReturnDatabase, EveryBankOfTheDemoNamesARegisteredProcessor) {
    Query q(session);
    q.SQL = s("SELECT codigo_banco, retorno_pagamento_eletronico FROM praxo_fin.banco"
              " WHERE retorno_pagamento_eletronico IS NOT NULL");
    q.Open();
    int banks = 0;
    for (q.First(); !q.Eof(); q.Next(), ++banks)
        EXPECT_NE(FindReturnProcessor(q.FieldByName(s("RETORNO_PAGAMENTO_ELETRONICO")).AsString()), nullptr)
            << q.FieldByName(s("CODIGO_BANCO")).AsInteger();
    // Guards against a query that returns no rows, with which the loop would pass without checking
    // anything. Giving another demo bank a processor means raising this number.
    EXPECT_EQ(banks, 9);
    EXPECT_EQ(session.SelectValue(s("SELECT descricao FROM praxo_fin.ocorrencia_retorno"
                                    " WHERE codigo_banco = 341 AND digito_bancario = 'BD'")).toString(),
              s("Inclusão efetuada com sucesso: pagamento agendado"));
}


// Itaú's codes are described once, in the database: every code its processor judges by has
// the description the form shows beside it, and every code described there is judged by the
// processor's table (no code of one without the other).
TEST_F(ReturnDatabase, ItausCodesAreThoseItsDescriptionsName) {
    Query q(session);
    q.SQL = s("SELECT digito_bancario, descricao FROM praxo_fin.ocorrencia_retorno WHERE codigo_banco = 341");
    q.Open();
    std::map<QString, QString> demo;
    for (q.First(); !q.Eof(); q.Next())
        demo[q.FieldByName(s("DIGITO_BANCARIO")).AsString()] = q.FieldByName(s("DESCRICAO")).AsString();
    // Two sets, so order and repetition play no part and a code missing on either side fails the
    // comparison.
    std::set<QString> descritos, julgados;
    for (const auto& [codigo, descricao] : demo)
        descritos.insert(codigo);
    for (const ReturnCodeEntry& e : ItauReturnCodes().codes)
        julgados.insert(QString::fromLatin1(e.code));
    EXPECT_EQ(descritos, julgados);
    EXPECT_EQ(demo[s("AE")], s("Data de pagamento alterada: pagamento agendado para a nova data"));
}

} // namespace
} // namespace praxo::pagamento
