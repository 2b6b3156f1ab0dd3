/*
 * Writes, reads and splits bank files in a temporary folder, and converts text to and from
 * Windows-1252, the one-byte form seen in the written files. A writer is built on a path, takes
 * its lines and changes what stands at the path only at Commit, so the tests read that path as raw
 * bytes before and after. Targets and folders that cannot be written must end in an Error whose
 * message holds the path and the reason. One test changes limits of the whole process and puts
 * them back before it checks anything.
 */
#include "platform/BankFile.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace praxo;

namespace {

// A file that cannot be opened gives the text <missing>, so an absent file cannot pass for an
// empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Windows1252, RoundTripsAccentsAndTheSpecialRange) {
    const QString text = QString::fromUtf8("ÇÃÉÕÜ çãéõü €‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    const QByteArray bytes = toWindows1252(text);
    EXPECT_EQ(bytes.left(5), QByteArray("\xC7\xC3\xC9\xD5\xDC"));
    // Every character of the text takes one UTF-16 unit and must become one byte, so the two sizes
    // agree.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromWindows1252(bytes), text);
    // Every byte survives a read and a write, the five undefined ones included.
    QByteArray all;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    // The arrow does not exist in Windows-1252 and becomes one question mark; its neighbours are
    // untouched.
    EXPECT_EQ(toWindows1252(QString::fromUtf8("a→b")), QByteArray("a?b"));
}

TEST(BankFile, LinesEndInCrLfAndTheFileAppearsOnlyWhenComplete) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/REM.TXT";
    {
        // The scope closes the file, so its bytes are on the path before the writer starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier file");
    }
    {
        // This writer goes out of scope without Commit, and its line must vanish with it.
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
    // The escape stops after C3 because O is not a hexadecimal digit. The empty line is two bytes,
    // CR LF, and counts among the three written.
    EXPECT_EQ(readAll(path), QByteArray("JO\xC3O\r\n\r\nFIM\r\n"));
    EXPECT_EQ(ReadBankFile(path), (QStringList{QString::fromUtf8("JOÃO"), "", "FIM"}));
    // The constructor itself throws when the folder is missing; no line has to be written to find
    // out.
    EXPECT_THROW(BankFileWriter(dir.path() + "/no/such/folder/x.txt"), Error);
    EXPECT_THROW(ReadBankFile(dir.path() + "/missing.ret"), Error);
}

// A large file goes out in blocks: every line arrives whole and in order, text and
// ready-made bytes alike, and still nothing is at the path before the commit.
TEST(BankFile, ALargeFileArrivesWholeAndInOrder) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/GRANDE.REM";
    QByteArray expected;
    {
        BankFileWriter writer(path);
        for (int i = 0; i < 3000; ++i) {
            const QByteArray line = QByteArray::number(i).rightJustified(400, '.');
            if (i % 2 == 0)
                writer.WriteBytes(line);
            else
                writer.WriteLine(QString::fromLatin1(line.left(398)) + QString::fromUtf8("çõ"));
            expected += i % 2 == 0 ? line : line.left(398) + "\xE7\xF5";
            expected += "\r\n";
        }
        EXPECT_FALSE(QFile::exists(path));
        writer.Commit();
        EXPECT_EQ(writer.LinesWritten(), 3000);
    }
    EXPECT_EQ(readAll(path), expected);
}

TEST(BankFile, SplitsEveryLineEndAndKeepsAnUnterminatedLastLine) {
    EXPECT_EQ(SplitBankLines(""), QStringList{});
    EXPECT_EQ(SplitBankLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    // A line end closes a line and does not open another, so two ends give a and one empty line,
    // not a third.
    EXPECT_EQ(SplitBankLines("a\r\n\r\n"), (QStringList{"a", ""}));
}

// A target that exists and is not a regular file is never replaced: writing aside and
// renaming over it would turn a device, a pipe or a socket into a plain file.
struct SpecialTarget {
    const char* name;
    // An empty path means the target could not be made; the test stops there instead of trying to
    // write to it.
    QString (*make)(const QString& dir);  // the path, created
    const char* kind;                     // how the message names it
    // The type stat reports after following links, which is why the link to a device expects
    // S_IFCHR.
    mode_t type;
};

QString makeFifo(const QString& dir) {
    const QString path = dir + "/fifo";
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString makeFolder(const QString& dir) {
    const QString path = dir + "/pasta";
    return QDir().mkdir(path) ? path : QString();
}

// Binding creates the socket's entry in the folder, and the entry outlives the descriptor, so
// closing at once is enough. If socket fails, bind gets -1, fails too, and the path comes back
// empty.
QString makeSocket(const QString& dir) {
    const QString path = dir + "/sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the array is copied; the address starts zeroed, so the path stays
    // terminated.
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound ? path : QString();
}

// Ignores the folder, as this target belongs to the system and is there already.
QString deviceNull(const QString&) { return QStringLiteral("/dev/null"); }

QString linkToDevice(const QString& dir) {
    const QString path = dir + "/link";
    return QFile::link(QStringLiteral("/dev/null"), path) ? path : QString();
}

class BankFileTarget : public ::testing::TestWithParam<SpecialTarget> {};

TEST_P(BankFileTarget, IsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString path = GetParam().make(dir.path());
    ASSERT_FALSE(path.isEmpty());
    // The refusal may come from the constructor, the write or the commit; FAIL is reached only if
    // none of them throws.
    try {
        BankFileWriter writer(path);
        writer.WriteLine("X");
        writer.Commit();
        FAIL() << "a special file was accepted as target";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
        EXPECT_TRUE(e.message().contains(GetParam().kind)) << e.what();
    }
    struct stat info {};
    // A target replaced by a plain file would show here as S_IFREG, whether it was the device
    // itself or the link to it.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, GetParam().type);
    // Nothing was written aside and left behind.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// The last argument names each case after its name field, which must hold only letters, digits or
// underscores to be a valid test name.
INSTANTIATE_TEST_SUITE_P(Special, BankFileTarget,
                         ::testing::Values(SpecialTarget{"Device", deviceNull, "um dispositivo", S_IFCHR},
                                           SpecialTarget{"LinkToDevice", linkToDevice, "um link simbólico", S_IFCHR},
                                           SpecialTarget{"Pipe", makeFifo, "um pipe", S_IFIFO},
                                           SpecialTarget{"Folder", makeFolder, "uma pasta", S_IFDIR},
                                           SpecialTarget{"Socket", makeSocket, "um socket", S_IFSOCK}),
                         [](const auto& info) { return std::string(info.param.name); });

// Failures carry the operating system's reason and the path, never "Unknown error".
TEST(BankFile, FailuresNameTheSystemsReason) {
    QTemporaryDir dir;
    const QString blocker = dir.path() + "/arquivo";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    try {
        BankFileWriter writer(blocker + "/x.rem");  // a file where a folder should be
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(blocker + "/x.rem")) << e.what();
        EXPECT_FALSE(e.message().contains("Unknown error")) << e.what();
        // Compared with strerror's own text, not a fixed phrase, so the check holds in whatever
        // language the system answers.
        EXPECT_TRUE(e.message().contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << e.what();
    }

    // A file-size limit stands in for a full disk: the write fails at the commit.
    const QString path = dir.path() + "/grande.rem";
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard one stays, so the old value can be restored without
    // privileges.
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept outside the try so that the checks run after the limit and the handler are restored, as
    // the limit holds for every file the process writes.
    QString message;
    try {
        BankFileWriter writer(path);
        // A hundred lines of 402 bytes make 40,200 bytes, well past the limit of 1024.
        for (int i = 0; i < 100; ++i)
            writer.WriteLine(QString(400, u'X'));
        writer.Commit();
    } catch (const Error& e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
