// Reading and writing the banks' fixed-width text files: Windows-1252, one record per line,
// every line (the last one too) ended by CR LF.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

namespace praxo {

// Writes aside and moves the file into place only on Commit, so that a failure never
// leaves a partial file nor wipes an earlier file at that path.
class BankFileWriter {
public:
    explicit BankFileWriter(const QString& path);
    ~BankFileWriter();  // discards the file unless committed
    BankFileWriter(const BankFileWriter&) = delete;
    BankFileWriter& operator=(const BankFileWriter&) = delete;

    void WriteLine(const QString& line);
    int LinesWritten() const { return lines_; }
    void Commit();
    const QString& Path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QSaveFile> file_;
    int lines_ = 0;
};

// Lines of a bank file; CR LF, LF or a lone CR end a line; a final line without an end
// is kept; an empty file gives no lines. Raises praxo::Error when the file cannot be read.
QStringList ReadBankFile(const QString& path);
QStringList SplitBankLines(const QString& text);

} // namespace praxo
