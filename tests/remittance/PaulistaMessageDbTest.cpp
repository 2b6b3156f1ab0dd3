// Banco Paulista's writer reads each title's latest boleto message on the library's own
// connection: the newest row wins, a title without rows has none, and a lost connection
// stops the file instead of leaving the messages out.
#include "WriterHarness.h"

#include "collection/remittance/LibraryConnection.h"
#include "collection/remittance/writers/PaulistaMensagem.h"

#include "database/Session.h"
#include "platform/Errors.h"
#include "support/TestDatabase.h"

#include <QFile>

namespace praxo::remessa {
namespace {

// Title 101 has two rows, and the newer one is later both by date and by key. Title 102 has none,
// and 103 has a row whose texts are NULL. The raw C++ string passes \r\n on as typed, so the E
// prefix is what makes PostgreSQL store a real CR LF.
const char* const kSeed = R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    data_vencimento, valor)
VALUES (101, 1, 1, 'NF1001-1', '2024-04-30', 150), (102, 1, 1, 'NF1002-1', '2024-04-15', 1200.5),
       (103, 1, 1, 'NF1003-2', '2024-05-10', 100);
INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, data_criacao,
    linha_instrucao_1, mensagem_completa)
VALUES (1, 101, '2024-03-10 10:00', 'Antiga', 'Mensagem antiga'),
       (2, 101, '2024-03-15 10:00', 'Nova', E'Mensagem nova\r\nSegunda linha'),
       (3, 103, '2024-03-15 10:00', NULL, NULL);
)SQL";

class PaulistaMessages : public ::testing::Test {
protected:
    // The session gets its connection before its address is registered. The empty source then
    // leaves message reads to that registered connection.
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(QString::fromUtf8(kSeed));
        session.Adopt(db->ConnectAsHost(1));
        SetLibraryConnection(&session);
        paulista::SetFonteMensagens({});
    }
    // The registered pointer refers to a member of this fixture, so it is cleared before the
    // member is destroyed.
    void TearDown() override { SetLibraryConnection(nullptr); }

    // Declared before the session, so it is destroyed after it.
    std::unique_ptr<test::TestDatabase> db;
    Session session;
};

// No row gives nullopt, while a row with NULL text gives an engaged, empty string.
TEST_F(PaulistaMessages, LatestMessageOfEachTitle) {
    EXPECT_EQ(paulista::UltimaMensagemBoleto(101), QStringLiteral("Mensagem nova\r\nSegunda linha"));
    EXPECT_EQ(paulista::UltimaMensagemBoleto(102), std::nullopt);
    EXPECT_EQ(paulista::UltimaMensagemBoleto(103), QString());  // a row with no text: blank lines
}

// The types read as header 0, title 101 with its message line (1, 2), title 102 alone (1), title
// 103 with its line (1, 2), trailer 9. Columns 38 to 387 are five fields of 70: 69 characters and
// a "3".
TEST_F(PaulistaMessages, WriterSendsTheDatabaseMessages) {
    test::WriterHarness h;
    test::RemessaFixture f;
    auto form = f.Form(h.Path(), 1);
    paulista::SetFonteMensagens({});  // the fixture's Form() put its own source in place
    RunWriter(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_paulista")), *form);
    const auto lines = test::RemittanceLines(h.Path());
    ASSERT_EQ(lines.size(), 7u);
    QByteArray types;
    for (const QByteArray& line : lines)
        types += line.left(1);
    EXPECT_EQ(types, "0121129");
    EXPECT_EQ(test::At(lines[2], 38, 107), QByteArray("Mensagem nova").leftJustified(69) + "3");
    EXPECT_EQ(test::At(lines[2], 108, 177), QByteArray("Segunda linha").leftJustified(69) + "3");
    EXPECT_EQ(test::At(lines[5], 38, 387), QByteArray(69, ' ') + "3" + QByteArray(69, ' ') + "3" + QByteArray(69, ' ') +
                                                "3" + QByteArray(69, ' ') + "3" + QByteArray(69, ' ') + "3");
}

// The form's rows are already in memory, so the message lookup is what meets the closed session.
TEST_F(PaulistaMessages, LostConnectionStopsTheFile) {
    test::WriterHarness h;
    test::RemessaFixture f;
    auto form = f.Form(h.Path(), 1);
    paulista::SetFonteMensagens({});
    session.Disconnect();
    EXPECT_THROW(RunWriter(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_paulista")), *form), Error);
    EXPECT_FALSE(QFile::exists(h.Path()));
}

} // namespace
} // namespace praxo::remessa
