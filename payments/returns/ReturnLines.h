// The return's lines as the processors walk them. The file is read once when the reading
// starts, to count its lines and look them over for the layout's checks, then read again
// forward, a block at a time, as the processor asks for each line: memory holds a block and
// the first and last lines, whatever the file's length.
#pragma once

#include "platform/Windows1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace praxo {
class BankFileLineReader;
}

namespace praxo::pagamento {

class ReturnLines {
public:
    ReturnLines();
    ~ReturnLines();
    ReturnLines(const ReturnLines&) = delete;
    ReturnLines& operator=(const ReturnLines&) = delete;

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    // The first and the last line can be asked for at any time, the others in their order.
    QString operator[](qsizetype i) const { return fromWindows1252(Line(i).toByteArray()); }
    QString front() const { return (*this)[0]; }
    // The line in Windows-1252, one byte per character, valid until a later line is asked for.
    QByteArrayView Line(qsizetype i) const;

    // What the first reading saw of every line, for the layout's checks (0-based lines, -1
    // where no line has it).
    struct Seen {
        qsizetype otherWidth = -1;  // the first line not as wide as the first one
        qsizetype otherWidthOf = 0;
        qsizetype control = -1;     // the first line holding a control character
        char controlByte = 0;
        qsizetype badKind = -1;     // the first line whose record type (8) no CNAB 240 record has
        char badKindByte = 0;
        qsizetype collection = -1;  // the first CNAB 240 batch header of a collection (9: "T" or "R")
    };
    const Seen& Looked() const { return seen_; }

private:
    friend class ReturnRun;
    // The first reading; `blockBytes` is how much of the file each read takes.
    void Open(const QString& path, qsizetype blockBytes);
    // Raises when the file no longer holds the lines the first reading counted.
    void CheckUnchanged() const;

    void next() const;
    [[noreturn]] void changed() const;

    QString path_;
    qsizetype block_ = 0;
    qsizetype count_ = 0;
    QByteArray first_;
    QByteArray last_;
    std::size_t hash_ = 0;
    Seen seen_;

    // The second reading, forward as the processor asks.
    mutable std::unique_ptr<BankFileLineReader> reader_;
    mutable qsizetype at_ = -1;  // the line reader_ gave last
    mutable QByteArrayView current_;
    mutable std::size_t readHash_ = 0;
};

} // namespace praxo::pagamento
