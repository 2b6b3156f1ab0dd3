// Reading and writing the banks' fixed-width text files: Windows-1252, one record per line,
// every line (the last one too) ended by CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "AsideFile.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QFile;

namespace praxo {

class AsideFile;
class InputFileReader;

// Writes through an aside file (see AsideFile) and moves it into place only on Commit, so
// that a failure never leaves a partial file nor wipes an earlier file at that path.
class BankFileWriter {
public:
    explicit BankFileWriter(const QString& path);
    ~BankFileWriter();  // discards the file unless committed
    BankFileWriter(const BankFileWriter&) = delete;
    BankFileWriter& operator=(const BankFileWriter&) = delete;

    void WriteLine(const QString& line);
    // A line already in Windows-1252 (CR LF is added).
    void WriteBytes(QByteArrayView line);
    // Bytes with no line end after them (a run of blanks after the last line).
    void WriteTrailing(QByteArrayView bytes) { block_.append(bytes); }
    int LinesWritten() const { return lines_; }
    // Writes what is pending; the complete file can then be read at AsidePath before Commit.
    void Flush() { flush(); }
    const QString& AsidePath() const;
    // Writes what is pending and moves the file into place; a write that failed on the way
    // (a full disk) raises here, and nothing replaces the earlier file.
    void Commit();
    const QString& Path() const { return path_; }

private:
    // Lines gather in a block that goes to the file when it is full, not line by line.
    void lineAdded();
    void flush();

    QString path_;
    std::unique_ptr<AsideFile> file_;
    QByteArray block_;
    int lines_ = 0;
};

// Reads a written file back: every line must end in CR LF and be as wide as one of the
// records written (text from the database could otherwise split a record); a run of blanks
// may follow the last line. Raises praxo::Error naming the first line that is not.
// The file is read a block of blockBytes at a time.
void CheckBankFileWidths(const QString& path, const std::vector<qsizetype>& widths, qsizetype blockBytes = 1 << 20);

// Lines of a bank file; CR LF, LF or a lone CR end a line; a final line without an end
// is kept; an empty file gives no lines. Raises praxo::Error when the file cannot be read.
QStringList ReadBankFile(const QString& path);

// A bank file's bytes as read, with the lines ReadBankFile would give as views on them: for a
// check that looks at a few places of every line, without decoding every line.
class BankFileLines {
public:
    qsizetype size() const { return qsizetype(spans_.size()); }
    bool isEmpty() const { return spans_.empty(); }
    // The line in Windows-1252, one byte per character.
    QByteArrayView Line(qsizetype index) const
    {
        const auto& [from, to] = spans_[std::size_t(index)];
        return QByteArrayView(data_ + from, to - from);
    }

private:
    friend BankFileLines ReadBankFileLines(const QString& path);
    // The file mapped into memory where it can be (its pages come from the system's cache,
    // with no copy of a large file), else its bytes as read.
    std::shared_ptr<QFile> mapped_;
    QByteArray bytes_;
    const char* data_ = nullptr;
    std::vector<std::pair<qsizetype, qsizetype>> spans_;
};
BankFileLines ReadBankFileLines(const QString& path);
// Calls line() with every line of the file, split as ReadBankFileLines splits it, reading the
// file a block of blockBytes at a time: a file of any length is never held (or mapped) whole.
void ForEachBankFileLine(const QString& path, const std::function<void(QByteArrayView)>& line,
                         qsizetype blockBytes = 1 << 20);

// The lines of a bank file read forward one at a time, split as ReadBankFileLines splits
// them, the file read a block of blockBytes at a time: memory holds a block and the line
// being read, whatever the file's length.
class BankFileLineReader {
public:
    explicit BankFileLineReader(const QString& path, qsizetype blockBytes = 1 << 20);
    ~BankFileLineReader();
    BankFileLineReader(const BankFileLineReader&) = delete;
    BankFileLineReader& operator=(const BankFileLineReader&) = delete;

    // The next line, in Windows-1252, valid until the next call; false after the last one.
    bool Next(QByteArrayView& line);

private:
    void fill();  // more bytes after those not yet given; at the end of the file, none

    std::unique_ptr<InputFileReader> reader_;
    qsizetype block_;
    QByteArray buffer_;
    qsizetype from_ = 0;     // the first byte not yet given
    qsizetype scanned_ = 0;  // bytes after from_ known to hold no line end
    qsizetype held_ = 0;     // bytes of buffer_ read from the file
    qsizetype cr_ = -1;      // the next CR and LF at or after from_ + scanned_ (held_: none)
    qsizetype lf_ = -1;
    bool atEnd_ = false;
};

QStringList SplitBankLines(const QString& text);

} // namespace praxo
