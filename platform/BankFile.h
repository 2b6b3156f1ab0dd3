// Reading and writing the banks' fixed-width text files: Windows-1252, one record per line,
// every line (the last one too) ended by CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QFile;
class QFileDevice;
class QSaveFile;

namespace praxo {

// A file written aside and moved into place replaces whatever is at its path. Raises
// praxo::Error when the path exists and is not a regular file (a device, a pipe, a folder,
// a socket), which must never be replaced.
void CheckOutputTarget(const QString& path);
// The operating system's reason for the last failure on the file (never "Unknown error").
QString FileErrorReason(const QFileDevice& file, int savedErrno);

// Writes aside and moves the file into place only on Commit, so that a failure never
// leaves a partial file nor wipes an earlier file at that path.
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
    // Writes what is pending and moves the file into place; a write that failed on the way
    // (a full disk) raises here, and nothing replaces the earlier file.
    void Commit();
    const QString& Path() const { return path_; }

private:
    // Lines gather in a block that goes to the file when it is full, not line by line.
    void lineAdded();
    void flush();

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    QByteArray block_;
    int lines_ = 0;
};

// Keeps what is at a path before a file is moved into place there, so that the move can be
// undone when the step that should follow it (a commit) fails: Undo puts the earlier file
// back, or removes the new one when there was none; Keep forgets the earlier file.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();  // Undo unless kept
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Keep();
    void Undo();

private:
    QString path_;
    QString saved_;  // a second link to the earlier file; empty when there was none
    bool done_ = false;
};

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
QStringList SplitBankLines(const QString& text);

} // namespace praxo
