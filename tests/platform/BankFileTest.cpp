#include "platform/BankFile.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Windows1252, RoundTripsAccentsAndTheSpecialRange) {
    const QString text = QString::fromUtf8("ÇÃÉÕÜ çãéõü €‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    const QByteArray bytes = toWindows1252(text);
    EXPECT_EQ(bytes.left(5), QByteArray("\xC7\xC3\xC9\xD5\xDC"));
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromWindows1252(bytes), text);
    // Every byte survives a read and a write, the five undefined ones included.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    EXPECT_EQ(toWindows1252(QString::fromUtf8("a→b")), QByteArray("a?b"));
}

TEST(BankFile, LinesEndInCrLfAndTheFileAppearsOnlyWhenComplete) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/REM.TXT";
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier file");
    }
    {
        BankFileWriter writer(path);
        writer.WriteLine(QString::fromUtf8("JOÃO"));
        EXPECT_EQ(readAll(path), QByteArray("earlier file"));  // nothing committed: the old file stays
    }
    EXPECT_EQ(readAll(path), QByteArray("earlier file"));
    {
        BankFileWriter writer(path);
        writer.WriteLine(QString::fromUtf8("JOÃO"));
        writer.WriteLine("");
        writer.WriteLine("FIM");
        writer.Commit();
        EXPECT_EQ(writer.LinesWritten(), 3);
    }
    EXPECT_EQ(readAll(path), QByteArray("JO\xC3O\r\n\r\nFIM\r\n"));
    EXPECT_EQ(ReadBankFile(path), (QStringList{QString::fromUtf8("JOÃO"), "", "FIM"}));
    EXPECT_THROW(BankFileWriter(dir.path() + "/no/such/folder/x.txt"), Error);
    EXPECT_THROW(ReadBankFile(dir.path() + "/missing.ret"), Error);
}

TEST(BankFile, SplitsEveryLineEndAndKeepsAnUnterminatedLastLine) {
    EXPECT_EQ(SplitBankLines(""), QStringList{});
    EXPECT_EQ(SplitBankLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitBankLines("a\r\n\r\n"), (QStringList{"a", ""}));
}

} // namespace
