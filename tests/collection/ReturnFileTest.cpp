// A return file read from disk through its window of blocks: lines across a block's edge,
// ends split by the edge, a file many blocks long read to its trailer and back to its header,
// a NUL byte found in a later block, with the same lines as the file held whole, and a file
// cut short or written over by another program while it is read.
#include "ReaderTestSupport.h"

#include "collection/readers/ReturnFile.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

using namespace praxo::readers;

namespace {

const qsizetype kPage = qsizetype(::sysconf(_SC_PAGESIZE));

class ReturnFileWindow : public ::testing::Test {
protected:
    // A new name each time: a file still mapped is never written over.
    QString Write(const QByteArray& bytes) {
        static int files = 0;
        return praxo::test::WriteTempFile(QStringLiteral("janela%1.ret").arg(++files), bytes);
    }
    // The file read with the smallest block, line by line, against the lines expected and
    // against the same bytes held whole.
    void Expect(const QByteArray& bytes, const std::vector<QByteArray>& lines) {
        const ReturnFile file = ReturnFile::Load(Write(bytes), 1);
        const ReturnFile whole = ReturnFile::FromBytes(bytes);
        ASSERT_EQ(file.LineCount(), int(lines.size()));
        ASSERT_EQ(whole.LineCount(), int(lines.size()));
        for (int i = 0; i < file.LineCount(); ++i) {
            EXPECT_EQ(file.Line(i), QByteArrayView(lines[std::size_t(i)])) << "line " << i + 1;
            EXPECT_EQ(whole.Line(i), QByteArrayView(lines[std::size_t(i)])) << "line " << i + 1;
        }
    }
};

// `count` bytes of filler, then what ends the line.
QByteArray filled(qsizetype count, char c = 'x') { return QByteArray(count, c); }

TEST_F(ReturnFileWindow, LineEndsAtAndAcrossABlockEdge) {
    const QByteArray a = filled(kPage - 1);
    const QByteArray b = filled(kPage - 2, 'y');
    const QByteArray span = filled(kPage + 10, 'z');
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<QByteArray> lines;
    } cases[] = {
        {"CR LF split by the edge", a + "\r\nB", {a, "B"}},
        {"lone CR the block's last byte", a + "\rB\n", {a, "B"}},
        {"LF the block's last byte", a + "\nB", {a, "B"}},
        {"CR LF the block's last two bytes", b + "\r\n\r\n", {b, ""}},
        {"a line across the edge", "H\n" + span + "\r\nT", {"H", span, "T"}},
        {"a last line without an end across the edge", "H\r\n" + span, {"H", span}},
        {"a lone CR then an empty line at the edge", a + "\r\r\nT", {a, "", "T"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Expect(c.bytes, c.lines);
    }
}

TEST_F(ReturnFileWindow, ALongFileIsReadToItsTrailerAndBackToItsHeader) {
    // Far more blocks than are ever held: the header's view, taken first, still reads right
    // after the trailer, and so does every line read again out of order.
    std::vector<QByteArray> lines;
    QByteArray bytes;
    const int count = int(kPage / 400 * (ReturnFile::kBlocksHeld * 3));
    for (int i = 0; i < count; ++i) {
        QByteArray line = QByteArray::number(i).rightJustified(8, '0') + filled(392, char('a' + i % 26));
        if (i == 0)
            line = "02RETORNO" + filled(391);
        if (i == count - 1)
            line = "9" + filled(399);
        bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        lines.push_back(line);
    }
    ReturnFile file = ReturnFile::Load(Write(bytes), 1);
    ASSERT_EQ(file.LineCount(), count);
    const QByteArrayView header = file.Line(0);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(file.Line(i), QByteArrayView(lines[std::size_t(i)])) << "line " << i + 1;
    EXPECT_EQ(header, QByteArrayView(lines.front()));
    for (int i = count - 1; i >= 0; i -= 7)
        ASSERT_EQ(file.Line(i), QByteArrayView(lines[std::size_t(i)])) << "line " << i + 1;
    // A file moved keeps its lines where they are.
    ReturnFile moved = std::move(file);
    EXPECT_EQ(moved.Line(count - 1), QByteArrayView(lines.back()));
    EXPECT_EQ(header, QByteArrayView(lines.front()));
}

TEST_F(ReturnFileWindow, ANulByteInALaterBlockNamesItsLine) {
    QByteArray bytes;
    for (int i = 0; i < 30; ++i)
        bytes += filled(399) + "\r\n";
    bytes += "1ab";
    bytes += '\0';
    bytes += "c\r\n";
    try {
        ReturnFile::Load(Write(bytes), 1);
        FAIL() << "no error";
    } catch (const praxo::Error& e) {
        EXPECT_TRUE(e.message().contains("caractere nulo na linha 31")) << e.message().toStdString();
    }
}

// The bank's software may write the file again while the clerk imports it: what was read
// when the import began is what the reader goes on seeing, and nothing stops the process.
TEST_F(ReturnFileWindow, AFileCutShortWhileItIsReadKeepsTheLinesItHadWhenOpened) {
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes += QByteArray::number(i).rightJustified(400, '0') + "\r\n";
    const QString path = Write(bytes);
    const ReturnFile file = ReturnFile::Load(path, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
    f.write("9");
    f.close();
    ASSERT_EQ(file.LineCount(), 40);
    for (int i = 39; i >= 0; --i)
        EXPECT_EQ(file.Line(i), QByteArrayView(QByteArray::number(i).rightJustified(400, '0'))) << "line " << i + 1;
}

} // namespace
