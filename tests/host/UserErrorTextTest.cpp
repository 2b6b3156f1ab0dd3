// A database failure reaches the user as a Portuguese sentence saying what to change, the
// server's or libpq's own English after it in brackets, never alone; a database the
// settings cannot reach is told apart, so the run ends as a settings problem.
#include "host/UserErrorText.h"

#include "database/DatabaseError.h"
#include "platform/OsReason.h"

#include <gtest/gtest.h>

#include <cerrno>

using praxo::DatabaseError;

namespace {

struct Case {
    const char* message;
    const char* state;
    const char* sentence;  // part of the sentence the user reads
    bool unreachable;
};

const Case kCases[] = {
    {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally", "",
     "não há conexão com o banco de dados", true},
    {"no connection to the server", "", "não há conexão com o banco de dados", true},
    {"ERROR:  insert or update on table \"titulo_receber\" violates foreign key constraint \"fk_cliente\"", "",
     "o registro depende de outro que não existe", false},
    {"ERROR:  insert or update on table \"x\" violates foreign key constraint \"fk\"", "23503",
     "o registro depende de outro que não existe", false},
    {"FATAL:  terminating connection due to administrator command", "57P01", "não há conexão com o banco de dados", true},
    {"ERROR:  duplicate key value violates unique constraint \"pk\"", "P0001", "já existe um registro com essa chave",
     false},
    {"FATAL:  database \"nada\" does not exist", "3D000", "o banco de dados não existe", true},
    {"FATAL:  password authentication failed for user \"praxo_app\"", "28P01", "recusou o usuário", true},
};

TEST(UserErrorText, EnglishOfTheServerOrLibpqBecomesASentenceWithItInBrackets) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        const DatabaseError error(QString::fromUtf8(c.message), QString::fromLatin1(c.state));
        const QString text = praxo::host::UserErrorText(error);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Erro no banco de dados: "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.sentence))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(servidor: ") + QString::fromUtf8(c.message).trimmed()))
            << text.toStdString();
        EXPECT_EQ(praxo::host::IsUnreachableDatabase(error), c.unreachable);
    }
    // Our own messages stay as they are.
    const DatabaseError ours(QStringLiteral("Título 8201 não encontrado."));
    EXPECT_EQ(praxo::host::UserErrorText(ours), QStringLiteral("Título 8201 não encontrado."));
    EXPECT_FALSE(praxo::host::IsUnreachableDatabase(ours));
}

TEST(OsReason, TheSystemsReasonIsASentenceWithItsTextInBrackets) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "a pasta ou o arquivo não existe (sistema: "},
        {EACCES, "sem permissão de acesso"},
        {ENOSPC, "o disco está cheio (sistema: "},
        {EOWNERDEAD, "o sistema recusou a operação (sistema: "},
    };
    for (const auto& [code, words] : cases) {
        const QString text = praxo::OsReason(code);
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(u')')) << text.toStdString();
    }
}

} // namespace
