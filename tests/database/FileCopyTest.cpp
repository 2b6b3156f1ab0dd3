// The stored copy of a sent file, in parts of whole lines: the file it was made from matches
// it whatever its size, and any change, anywhere, is told apart.
#include "database/FileCopy.h"
#include "database/Session.h"
#include "platform/AsideFile.h"

#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace praxo;
using praxo::test::TestDatabase;

namespace {

const FileCopyTable kCopia{"pg_temp.copia_arquivo", "chave"};

class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<TestDatabase>();
        session.Adopt(db->ConnectAsHost(1));
        session.Execute(QStringLiteral("CREATE TEMP TABLE copia_arquivo (chave bigint, parte integer, texto text,"
                                       " PRIMARY KEY (chave, parte))"));
    }
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString path() const { return dir.filePath(QStringLiteral("PG181200.REM")); }

    std::unique_ptr<TestDatabase> db;
    Session session;
    QTemporaryDir dir;
};

// About 2.5 MB of 240-column lines with an accented name: three parts.
QByteArray bigFile() {
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i) {
        QByteArray line = QByteArray::number(i).rightJustified(8, '0') + " JOS\xc9 DA SILVA ";
        bytes += line.leftJustified(240, 'x') + "\r\n";
    }
    return bytes;
}

TEST_F(FileCopyTest, TheFileMatchesItsCopyAndAnyChangeIsTold) {
    const QByteArray original = bigFile();
    write(original);
    EXPECT_EQ(CompareWithFileCopy(session, kCopia, 7, path()), FileCopyState::NoCopy);
    StoreFileCopy(session, kCopia, 7, path());
    EXPECT_GE(session.SelectValue(QStringLiteral("SELECT count(*) FROM copia_arquivo WHERE chave = 7")).toInt(), 3);
    EXPECT_EQ(CompareWithFileCopy(session, kCopia, 7, path()), FileCopyState::Same);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray lastByte = original;
    lastByte[lastByte.size() - 3] = 'y';
    QByteArray accent = original;
    accent[accent.indexOf('\xc9')] = 'E';
    const Case changed[] = {
        {"a character in the last part", lastByte},
        {"an accented letter", accent},
        {"a line short", original.left(original.size() - 242)},
        {"a line more", original + original.right(242)},
        {"empty", QByteArray()},
    };
    for (const Case& c : changed) {
        write(c.bytes);
        EXPECT_EQ(CompareWithFileCopy(session, kCopia, 7, path()), FileCopyState::Differs) << c.name;
    }
    QFile::remove(path());
    EXPECT_EQ(CompareWithFileCopy(session, kCopia, 7, path()), FileCopyState::Missing);

    // Written again from the copy: the same bytes.
    AsideFile again(path());
    ASSERT_TRUE(WriteFileCopy(session, kCopia, 7, again));
    again.MoveIntoPlace();
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    EXPECT_EQ(CompareWithFileCopy(session, kCopia, 7, path()), FileCopyState::Same);
}

// A file whose last line has no line end after it (the blanks a writer leaves after its
// trailer) is written again from its copy byte for byte, and still matches it; the same when
// that last line is the one that fills a part (1024 lines of 1024 characters each, with their
// ends, make exactly one part).
TEST_F(FileCopyTest, AFileEndingWithoutALineEndIsWrittenAgainAsItWas) {
    QByteArray fillsAPart;
    for (int i = 0; i < 1024; ++i)
        fillsAPart += QByteArray::number(i).rightJustified(4, '0') + QByteArray(1018, ' ') + (i < 1023 ? "\r\n" : "");
    const struct {
        const char* name;
        qint64 key;
        QByteArray original;
    } cases[] = {
        {"blanks after the trailer", 8, QByteArray("0HEADER\r\n9TRAILER\r\n") + QByteArray(40, ' ')},
        {"a last line that fills a part", 10, fillsAPart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.original);
        StoreFileCopy(session, kCopia, c.key, path());
        EXPECT_EQ(CompareWithFileCopy(session, kCopia, c.key, path()), FileCopyState::Same);
        write(c.original + "\r\n");
        EXPECT_EQ(CompareWithFileCopy(session, kCopia, c.key, path()), FileCopyState::Differs);
        QFile::remove(path());
        AsideFile again(path());
        ASSERT_TRUE(WriteFileCopy(session, kCopia, c.key, again));
        again.MoveIntoPlace();
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.original);
    }
}

// A pipe put where the sent file was is told apart from its copy at once: nothing waits on
// a writer that never comes.
TEST_F(FileCopyTest, APipeAtThePathDiffersWithoutWaiting) {
    write(QByteArray("0HEADER\r\n9TRAILER\r\n"));
    StoreFileCopy(session, kCopia, 9, path());
    QFile::remove(path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    EXPECT_EQ(CompareWithFileCopy(session, kCopia, 9, path()), FileCopyState::Differs);
}

} // namespace
