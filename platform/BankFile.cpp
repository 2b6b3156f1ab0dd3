#include "BankFile.h"

#include "AsideFile.h"
#include "Errors.h"
#include "InputFile.h"
#include "Windows1252.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace praxo {

namespace {

constexpr qsizetype kBlock = 256 * 1024;

} // namespace

BankFileWriter::BankFileWriter(const QString& path) : path_(path), file_(std::make_unique<AsideFile>(path)) {
    block_.reserve(kBlock + 1024);
}

BankFileWriter::~BankFileWriter() = default;

const QString& BankFileWriter::AsidePath() const { return file_->AsidePath(); }

void BankFileWriter::WriteLine(const QString& line) {
    appendWindows1252(block_, line);
    lineAdded();
}

void BankFileWriter::WriteBytes(QByteArrayView line) {
    block_.append(line);
    lineAdded();
}

void BankFileWriter::lineAdded() {
    block_.append("\r\n", 2);
    ++lines_;
    if (block_.size() >= kBlock)
        flush();
}

void BankFileWriter::flush() {
    if (block_.isEmpty())
        return;
    file_->Write(block_);
    block_.resize(0);
}

void BankFileWriter::Commit() {
    flush();
    file_->MoveIntoPlace();
}

void CheckBankFileWidths(const QString& path, const std::vector<qsizetype>& widths, qsizetype blockBytes) {
    QStringList expected;
    for (qsizetype w : widths)
        expected << QString::number(w);
    const auto refuse = [&](qsizetype line, const QString& why) {
        throw Error(QStringLiteral("O arquivo de remessa não foi gerado: a linha %1 %2 (os registros têm %3 posições).")
                        .arg(line)
                        .arg(why, expected.join(QStringLiteral(" ou "))));
    };
    // Read a block at a time: a remittance of a million titles is never held whole.
    qsizetype line = 1;
    ReadInputFileInBlocks(
        path,
        [&](QByteArrayView bytes, bool atEnd) -> qsizetype {
            const char* data = bytes.data();
            const qsizetype size = bytes.size();
            qsizetype start = 0;
            while (start < size) {
                const char* end = static_cast<const char*>(std::memchr(data + start, '\n', std::size_t(size - start)));
                if (!end) {
                    if (!atEnd)
                        break;  // the line goes on in the next block
                    // What follows the last line end may only be the blanks a writer leaves there.
                    for (qsizetype i = start; i < size; ++i)
                        if (data[i] != ' ')
                            refuse(line, QStringLiteral("não termina em CR LF"));
                    return size;
                }
                const qsizetype stop = end - data;
                if (stop == start || data[stop - 1] != '\r')
                    refuse(line, QStringLiteral("termina sem CR antes do LF"));
                const qsizetype width = stop - 1 - start;
                if (std::memchr(data + start, '\r', std::size_t(width)))
                    refuse(line, QStringLiteral("tem um CR no meio"));
                if (std::find(widths.begin(), widths.end(), width) == widths.end())
                    refuse(line, QStringLiteral("tem %1 posições").arg(width));
                start = stop + 1;
                ++line;
            }
            return start;
        },
        blockBytes);
}

QStringList SplitBankLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

namespace {

// Calls add(from, to) for every line of the bytes: CR LF, LF or a lone CR end a line; a final
// line without an end is kept.
template <typename Add>
void splitLines(const char* data, qsizetype n, Add&& add) {
    // The next CR and the next LF are found with memchr (lines are hundreds of bytes long),
    // each searched again only once the reading has passed it.
    const char* const end = data + n;
    const char* p = data;
    const char* cr = n > 0 ? static_cast<const char*>(std::memchr(p, '\r', std::size_t(n))) : nullptr;
    const char* lf = n > 0 ? static_cast<const char*>(std::memchr(p, '\n', std::size_t(n))) : nullptr;
    while (p < end) {
        if (cr && cr < p)
            cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(end - p)));
        if (lf && lf < p)
            lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        const char* e = !cr ? lf : !lf ? cr : std::min(cr, lf);
        if (!e)
            break;
        add(p - data, e - data);
        p = e + 1;
        if (*e == '\r' && p < end && *p == '\n')
            ++p;
    }
    if (p < end)
        add(p - data, n);
}

QByteArray readAll(const QString& path) { return ReadInputFile(path); }

} // namespace

QStringList ReadBankFile(const QString& path) {
    // Split on the bytes and decode line by line: line breaks are the same in both encodings,
    // and the whole file never has to exist a second time as one text.
    const QByteArray bytes = readAll(path);
    const char* data = bytes.constData();
    QStringList lines;
    splitLines(data, bytes.size(), [&](qsizetype from, qsizetype to) {
        lines.append(fromWindows1252(QByteArray::fromRawData(data + from, to - from)));
    });
    return lines;
}

void ForEachBankFileLine(const QString& path, const std::function<void(QByteArrayView)>& line, qsizetype blockBytes) {
    // The one block-wise splitting of lines: the reader's.
    BankFileLineReader reader(path, blockBytes);
    QByteArrayView next;
    while (reader.Next(next))
        line(next);
}

BankFileLines ReadBankFileLines(const QString& path) {
    BankFileLines lines;
    qsizetype size = 0;
    CheckInputFile(path);
    auto file = std::make_shared<QFile>(path);
    if (file->open(QIODevice::ReadOnly) && file->size() > 0) {
        size = file->size();
        if (uchar* map = file->map(0, size)) {
            lines.mapped_ = std::move(file);
            lines.data_ = reinterpret_cast<const char*>(map);
        }
    }
    if (!lines.data_) {
        lines.bytes_ = readAll(path);
        lines.data_ = lines.bytes_.constData();
        size = lines.bytes_.size();
    }
    // Bank files have lines of one width: the first one tells about how many there are.
    if (const void* end = std::memchr(lines.data_, '\n', std::size_t(std::min<qsizetype>(size, 4096))))
        lines.spans_.reserve(std::size_t(size / (static_cast<const char*>(end) - lines.data_ + 1) + 16));
    splitLines(lines.data_, size, [&](qsizetype from, qsizetype to) { lines.spans_.emplace_back(from, to); });
    return lines;
}

BankFileLineReader::BankFileLineReader(const QString& path, qsizetype blockBytes)
    : reader_(std::make_unique<InputFileReader>(path)), block_(std::max<qsizetype>(blockBytes, 1)) {}

BankFileLineReader::~BankFileLineReader() = default;

void BankFileLineReader::fill() {
    // What is not given yet moves to the front; the buffer grows only for a line longer than it.
    const qsizetype kept = held_ - from_;
    if (from_ > 0 && kept > 0)
        std::memmove(buffer_.data(), buffer_.constData() + from_, std::size_t(kept));
    from_ = 0;
    held_ = kept;
    if (buffer_.size() < held_ + block_)
        buffer_.resize(held_ + block_);
    const qsizetype n = reader_->Read(buffer_.data() + held_, block_);
    held_ += n;
    atEnd_ = n == 0;
    cr_ = lf_ = -1;  // the bytes moved: search again
}

bool BankFileLineReader::Next(QByteArrayView& line) {
    while (true) {
        const char* data = buffer_.constData();
        const qsizetype start = from_ + scanned_;
        // The next CR and the next LF, each searched again only once the reading has passed it
        // (held_: none in what is held).
        const auto next = [&](char c, qsizetype& at) {
            if (at >= start)
                return;
            const void* found = std::memchr(data + start, c, std::size_t(held_ - start));
            at = found ? static_cast<const char*>(found) - data : held_;
        };
        next('\r', cr_);
        next('\n', lf_);
        const qsizetype e = std::min(cr_, lf_);
        // A CR as the last byte held may be the first half of a CR LF: the next byte tells.
        if (e < held_ && !(data[e] == '\r' && e + 1 == held_ && !atEnd_)) {
            line = QByteArrayView(data + from_, e - from_);
            from_ = e + 1;
            if (data[e] == '\r' && from_ < held_ && data[from_] == '\n')
                ++from_;
            scanned_ = 0;
            return true;
        }
        scanned_ = e - from_;
        if (!atEnd_) {
            fill();
            continue;
        }
        if (from_ == held_)
            return false;
        // The last line, without an end of its own.
        line = QByteArrayView(data + from_, held_ - from_);
        from_ = held_;
        scanned_ = 0;
        return true;
    }
}

} // namespace praxo
