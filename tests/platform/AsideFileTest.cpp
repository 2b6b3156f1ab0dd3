// The one routine files are written through and the one they are read through, against what
// a hostile user or an unlucky run leaves in the folder.
#include "platform/AsideFile.h"
#include "platform/BankFile.h"
#include "platform/Errors.h"
#include "platform/EscapedText.h"
#include "platform/InputFile.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace praxo;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

QStringList everything(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A link planted where an aside file could be named is never written through; the file is
// created private and replaces the earlier one only when moved.
TEST(AsideFile, NeverFollowsAPlantedLinkAndWritesPrivately) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PG181200.REM");
    writeFile(dir.filePath("alvo"), "alvo\n");
    ASSERT_TRUE(QFile::link(dir.filePath("alvo"), dir.filePath(".PG181200.REM.parte")));
    writeFile(path, "anterior\n");
    ::chmod(QFile::encodeName(path).constData(), 0644);
    ::umask(0022);
    {
        AsideFile file(path);
        EXPECT_TRUE(file.AsidePath().startsWith(dir.filePath(".PG181200.REM.")));
        EXPECT_EQ(modeOf(file.AsidePath()), mode_t(0600));
        file.Write("novo\n");
        EXPECT_EQ(readAll(path), QByteArray("anterior\n"));
        file.MoveIntoPlace();
    }
    EXPECT_EQ(readAll(path), QByteArray("novo\n"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(readAll(dir.filePath("alvo")), QByteArray("alvo\n"));
    EXPECT_EQ(everything(dir.path()), (QStringList{".PG181200.REM.parte", "PG181200.REM", "alvo"}));
}

// A run that fails before the move leaves the earlier file and nothing beside it.
TEST(AsideFile, AFailedRunLeavesTheEarlierFileAndNothingBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cb.rem");
    writeFile(path, "anterior\r\n");
    try {
        BankFileWriter writer(path);
        writer.WriteLine("NOVO");
        throw Error("falha simulada");
    } catch (const Error&) {
    }
    EXPECT_EQ(readAll(path), QByteArray("anterior\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList{"cb.rem"});
}

// A link at the target is refused like a device: replacing it would hide where it pointed,
// writing through it would write elsewhere.
TEST(AsideFile, ALinkAtTheTargetIsRefusedNamingIt) {
    QTemporaryDir dir;
    writeFile(dir.filePath("alvo"), "alvo\n");
    ASSERT_TRUE(QFile::link(dir.filePath("alvo"), dir.filePath("saida.pdf")));
    try {
        WriteFileAside(dir.filePath("saida.pdf"), "x");
        FAIL() << "a link was written through";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(dir.filePath("saida.pdf"))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("um link simbólico"))) << e.what();
    }
    EXPECT_EQ(readAll(dir.filePath("alvo")), QByteArray("alvo\n"));
    EXPECT_EQ(everything(dir.path()), (QStringList{"alvo", "saida.pdf"}));
}

// Reading refuses what is not a regular file before waiting on it, and a file past the bound.
TEST(InputFile, RefusesPipesDevicesFoldersAndOversizedFiles) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fila");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const auto& [path, kind] : {std::pair<QString, const char*>{fifo, "um pipe"},
                                     {QStringLiteral("/dev/zero"), "um dispositivo"},
                                     {dir.path(), "uma pasta"}}) {
        try {
            ReadInputFile(path);  // would block on the pipe, or read the device forever
            FAIL() << path.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(kind))) << e.what();
        }
        EXPECT_THROW(ReadBankFile(path), Error);
        EXPECT_THROW(ReadBankFileLines(path), Error);
        EXPECT_THROW(ForEachBankFileLine(path, [](QByteArrayView) {}), Error);
    }
    writeFile(dir.filePath("grande.ret"), QByteArray(3000, 'x'));
    EXPECT_EQ(ReadInputFile(dir.filePath("grande.ret"), 3000).size(), 3000);
    try {
        ReadInputFile(dir.filePath("grande.ret"), 2999);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("MAX_INPUT_MB")) << e.what();
    }
    OverrideSetting("MAX_INPUT_MB", "1");
    EXPECT_EQ(InputSizeLimit(), 1024 * 1024);
    OverrideSetting("MAX_INPUT_MB", {});
}

// A written bank file is read back: a line split by a control character or of another width
// refuses the file, naming the line.
TEST(BankFileWidths, EveryLineMustBeARecordEndedByCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.rem");
    const QByteArray record(10, 'A');
    const struct {
        QByteArray bytes;
        const char* problem;  // empty: accepted
    } cases[] = {
        {record + "\r\n" + record + "\r\n", ""},
        {record + "\r\n" + record + "\r\n   ", ""},  // the blanks one writer leaves after the trailer
        {record + "\r\n" + "ACME\r\n1INJ\r\n", "linha 2 tem 4 posições"},
        {record + "\n" + record + "\r\n", "linha 1 termina sem CR"},
        {"AAAA\rAAAAA\r\n", "linha 1 tem um CR no meio"},
        {record + "\r\n" + record, "linha 2 não termina em CR LF"},
    };
    // Read in blocks smaller than a line too: a line split between two blocks is one line.
    for (const qsizetype block : {qsizetype(1), qsizetype(3), qsizetype(7), qsizetype(1) << 20})
        for (const auto& c : cases) {
            writeFile(path, c.bytes);
            if (!*c.problem) {
                EXPECT_NO_THROW(CheckBankFileWidths(path, {10}, block)) << c.bytes.toStdString();
                continue;
            }
            try {
                CheckBankFileWidths(path, {10}, block);
                FAIL() << c.bytes.toStdString();
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.problem))) << block << " " << e.what();
            }
        }
}

// Read a block at a time, handed on or pulled, a file gives the lines it gives read whole,
// whatever block a line end (a CR LF above all) falls across.
TEST(BankFileLines, ReadInBlocksGivesTheSameLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.ret");
    const QByteArray cases[] = {
        "", "A", "A\r\n", "A\r", "A\n", "\r\n\r\n", "\r", "\n\r", "AB\rCD\nEF\r\nGH", "ABC\r\r\nD\r\n\r",
        QByteArray(2500, 'x') + "\r\n" + QByteArray(3, 'y') + "\r" + "\n\n" + QByteArray(700, 'z'),
    };
    for (const qsizetype block : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(64),
                                  qsizetype(1) << 20})
        for (const QByteArray& bytes : cases) {
            writeFile(path, bytes);
            const BankFileLines whole = ReadBankFileLines(path);
            QList<QByteArray> expected;
            for (qsizetype i = 0; i < whole.size(); ++i)
                expected << whole.Line(i).toByteArray();
            QList<QByteArray> read;
            ForEachBankFileLine(path, [&](QByteArrayView line) { read << line.toByteArray(); }, block);
            EXPECT_EQ(read, expected) << block << " " << bytes.left(40).toStdString();
            // Pulled one line at a time, the same.
            QList<QByteArray> pulled;
            BankFileLineReader reader(path, block);
            for (QByteArrayView line; reader.Next(line);)
                pulled << line.toByteArray();
            EXPECT_EQ(pulled, expected) << block << " " << bytes.left(40).toStdString();
        }
}

TEST(EscapedText, ControlBytesFromInputAreShownNotSent) {
    EXPECT_EQ(EscapedText(u"linha 1\nlinha 2\tfim"), QStringLiteral("linha 1\nlinha 2\tfim"));
    EXPECT_EQ(EscapedText(QString::fromUtf8("ACME\x1b[2J\x07 S/A")), QStringLiteral("ACME\\e[2J\\x07 S/A"));
    EXPECT_EQ(EscapedText(QString(QChar(0)) + "x"), QStringLiteral("\\x00x"));
    EXPECT_EQ(EscapedText(u"Concluído!\rForam 3\r\n"), QString::fromUtf8("Concluído!\nForam 3\n"));
}

// The move that claims a name never replaces what is there: it answers false and keeps the
// aside file for another try; on a free name it lands and leaves nothing beside.
TEST(AsideFile, AMoveIntoAFreePlaceNeverReplaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PG181200.REM");
    writeFile(path, "de outro pagamento\n");
    {
        AsideFile file(path);
        file.Write("novo\n");
        EXPECT_FALSE(file.MoveIntoFreePlace());
        EXPECT_FALSE(file.Moved());
        EXPECT_EQ(readAll(path), QByteArray("de outro pagamento\n"));
        EXPECT_EQ(readAll(file.AsidePath()), QByteArray("novo\n"));
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_TRUE(file.MoveIntoFreePlace());
    }
    EXPECT_EQ(readAll(path), QByteArray("novo\n"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(everything(dir.path()), QStringList{"PG181200.REM"});
}

// A long file handed to the disk block by block as it is written, through the device and
// directly, is whole and private once in place, and only there.
TEST(AsideFile, BlocksHandedToTheDiskEarlyLeaveTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lote.pdf");
    const QByteArray bloco(300 * 1024, 'x');
    {
        AsideFile file(path);
        file.Device().write(bloco);
        file.StartWriteback();
        file.Write("meio\n");
        file.StartWriteback();
        file.Device().write("fim\n");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(readAll(file.AsidePath()).size(), bloco.size() + 5);
        file.MoveIntoPlace();
    }
    EXPECT_EQ(readAll(path), bloco + "meio\nfim\n");
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(everything(dir.path()), QStringList{"lote.pdf"});
}

// The aside files an interrupted run left are found by the names the routine makes, of one
// file or of the whole folder, and nothing else is taken for one.
TEST(AsideFile, AsideFilesLeftByAnInterruptedRunAreFound) {
    QTemporaryDir dir;
    QString left;
    {
        AsideFile file(dir.filePath("cb.rem"));
        left = file.AsidePath();
        file.Keep();
    }
    AsideFile other(dir.filePath("PG181200.REM"));
    for (const char* name : {".cb.rem.parte", ".cb.rem.ABCDEFGH.parte", "cb.rem.abcdefgh.parte", ".cb.rem.abc.parte"})
        writeFile(dir.filePath(name), "x");
    EXPECT_EQ(AsideFilesLeftIn(dir.path(), "cb.rem"), QStringList{left});
    EXPECT_EQ(AsideFilesLeftIn(dir.path()).size(), 2);
    EXPECT_TRUE(AsideFilesLeftIn(dir.path()).contains(other.AsidePath()));
}

// A writer that writes aside into the caller's aside file leaves, when stopped, an aside file
// of the aside file: it is one of the same target's.
TEST(AsideFile, TheAsideFileOfAnAsideFileIsItsTargets) {
    QTemporaryDir dir;
    const QString nested = dir.filePath("..cb.rem.abcdefgh.parte.ijklmnop.parte");
    writeFile(nested, "x");
    writeFile(dir.filePath("..outro.rem.abcdefgh.parte.ijklmnop.parte"), "x");
    EXPECT_EQ(AsideFilesLeftIn(dir.path(), "cb.rem"), QStringList{nested});
    EXPECT_EQ(AsideTargetName(".cb.rem.abcdefgh.parte"), QStringLiteral("cb.rem"));
    EXPECT_EQ(AsideTargetName("..cb.rem.abcdefgh.parte.ijklmnop.parte"), QStringLiteral("cb.rem"));
    EXPECT_EQ(AsideTargetName("cb.rem"), QString());
}

// A name the file system takes may be too long for its aside file: the refusal says so, with
// the longest name that can be written, and leaves nothing.
TEST(AsideFile, ANameTooLongForItsAsideFileIsRefusedWithTheLimit) {
    QTemporaryDir dir;
    const QString longest = QString(LongestNameWrittenAside(1), u'a');
    const QString path = dir.filePath(longest + "b");
    try {
        AsideFile file(path);
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("até %1 bytes").arg(longest.size()))) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    AsideFile fits(dir.filePath(longest));
    fits.Write("x");
    fits.MoveIntoPlace();
    EXPECT_TRUE(QFile::exists(dir.filePath(longest)));
}

// A printout held by its run stays aside, complete, until the run places it; dropped, it
// leaves the earlier file as it was and nothing beside it.
TEST(AsideFile, AHeldPrintoutIsPlacedOrDroppedWhole) {
    for (const bool colocar : {true, false}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("cheques.txt");
        writeFile(path, "anterior\n");
        TextFileTextPrinterTarget alvo(path);
        alvo.Reter();
        alvo.EntregarBruto("cheque 121\n", "Cheque.txt");
        EXPECT_EQ(readAll(path), QByteArray("anterior\n")) << colocar;
        EXPECT_EQ(everything(dir.path()).size(), 2) << "the printout waits beside the path";
        if (colocar)
            alvo.Colocar();
        else
            alvo.Descartar();
        EXPECT_EQ(readAll(path), colocar ? QByteArray("cheque 121\n") : QByteArray("anterior\n"));
        EXPECT_EQ(everything(dir.path()), QStringList{"cheques.txt"});
        // Not held any more: the next job goes straight into place.
        alvo.EntregarBruto("cheque 122\n", "Cheque.txt");
        EXPECT_EQ(readAll(path), colocar ? QByteArray("cheque 121\ncheque 122\n") : QByteArray("cheque 122\n"));
    }
}

} // namespace
