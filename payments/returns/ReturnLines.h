// The return's lines as the processors walk them. The file is read once when the reading
// starts, to count its lines and look them over (their widths and bytes, and whatever the
// layout's own watch looks for), then read again forward, a block at a time, as the
// processor asks for each line: memory holds a block and the first and last lines, whatever
// the file's length. Nothing here knows a layout.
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

// What a layout looks for in every line while the first reading counts them: its checks
// then need no second pass over the file.
class LineWatch {
public:
    virtual ~LineWatch() = default;
    // `index` is 0-based; the line's bytes are valid for the call only.
    virtual void See(qsizetype index, QByteArrayView line) = 0;
};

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

    // What the first reading saw of every line, for the checks every layout makes (0-based
    // lines, -1 where no line has it).
    struct Seen {
        qsizetype otherWidth = -1;  // the first line not as wide as the first one
        qsizetype otherWidthOf = 0;
        qsizetype control = -1;     // the first line holding a control character
        char controlByte = 0;
    };
    const Seen& Looked() const { return seen_; }

private:
    friend class ReturnRun;
    // The first reading; `blockBytes` is how much of the file each read takes; `watch`, when
    // given, sees every line.
    void Open(const QString& path, qsizetype blockBytes, LineWatch* watch);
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
