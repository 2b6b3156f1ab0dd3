// The stored copy of a written remittance file: kept in parts of whole lines, read back as the
// file's text, a file sent again replacing the earlier copy.
#include "collection/remittance/host/RemessaCopia.h"

#include "database/Session.h"
#include "platform/Windows1252.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace praxo::remessa {
namespace {

class RemessaCopia : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES (1, 237, '01234', '0');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito)
  VALUES (5, 1, 1, 12345, '6');
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
  VALUES (1, 1, 237, 5, 1);
)SQL");
        session = std::make_unique<Session>();
        session->Adopt(db->ConnectAsHost(1));
    }

    QString Write(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("cb%1.rem").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString Copy() { return session->SelectValue(QStringLiteral("SELECT praxo_fin.arquivo_remessa(1)")).toString(); }
    int Parts() {
        return session->SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.remessa_arquivo_parte")).toInt();
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Session> session;
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(RemessaCopia, AFileOfSeveralPartsReadsBackAsWritten) {
    // 8,000 lines of 400 bytes, accented: about three parts.
    QByteArray bytes;
    for (int i = 0; i < 8000; ++i)
        bytes += QByteArray(1, '1') + QByteArray::number(i).rightJustified(8, '0') + QByteArray(389, ' ') +
                 QByteArray("\xC7\xC3O") + "\r\n";   // "ÇÃO" in Windows-1252
    GuardaCopiaRemessa(*session, 1, Write(bytes));
    EXPECT_GE(Parts(), 3);
    EXPECT_EQ(Copy(), fromWindows1252(bytes));

    // Sent again: the new file replaces the whole copy; a service's copy is dropped.
    session->Execute(QStringLiteral("UPDATE praxo_fin.remessa SET arquivo = 'do serviço' WHERE sequencial_remessa = 1"));
    GuardaCopiaRemessa(*session, 1, Write("01REMESSA\r\n9\r\n"));
    EXPECT_EQ(Parts(), 1);
    EXPECT_EQ(Copy(), QStringLiteral("01REMESSA\r\n9\r\n"));
}

} // namespace
} // namespace praxo::remessa
