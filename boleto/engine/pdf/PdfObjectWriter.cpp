/*
 * Builds the file in memory and hands it to the device in blocks. Objects are written through
 * Object or the private stream, which first note the byte offset where the object starts and then
 * flush once the buffer has reached FlushAt. An offset is written_ plus what still waits in the
 * buffer, so it counts from the header the constructor appends. Finish has to come last, because
 * it turns the recorded offsets into the cross-reference table and flushes what remains.
 */
#include "PdfObjectWriter.h"

#include "PdfPageDrawer.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace praxo::boleto::pdf {

namespace {
// Blocks large enough for few calls, small enough that most of the file is written while
// the pages are still drawn.
constexpr qsizetype FlushAt = 1 << 18;
} // namespace

PdfObjectWriter::PdfObjectWriter(QIODevice& device, std::function<void()> flushed)
    : device_(device), flushed_(std::move(flushed)) {
    // A quarter above the threshold, 327680 bytes in all: a flush comes only after the append that
    // crosses FlushAt, so the buffer overshoots it.
    buffer_.reserve(FlushAt + (FlushAt >> 2));
    // The binary comment tells transfer tools the file is not plain text.
    append(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int PdfObjectWriter::Reserve() {
    // -1 marks a number given out but not written yet, and Finish looks for it. Slot 0 is taken
    // from the start, so the first number returned is 1.
    offsets_.push_back(-1);
    return int(offsets_.size()) - 1;
}

void PdfObjectWriter::Object(int number, const QByteArray& body) {
    // Taken before anything is appended, so that it points at the object's own number: with 262144
    // bytes flushed and 100 buffered it is 262244.
    offsets_[std::size_t(number)] = written_ + buffer_.size();
    buffer_ += QByteArray::number(number);
    buffer_ += " 0 obj\n";
    buffer_ += body;
    buffer_ += "\nendobj\n";
    if (buffer_.size() >= FlushAt) flush();
}

void PdfObjectWriter::Stream(int number, const QByteArray& dictionary, const QByteArray& data, int level) {
    if (level > 0)
        stream(number, dictionary, Pack(data, level), true);
    else
        stream(number, dictionary, data, false);
}

void PdfObjectWriter::PackedStream(int number, const QByteArray& dictionary, QByteArrayView packed) {
    stream(number, dictionary, packed, true);
}

void PdfObjectWriter::stream(int number, const QByteArray& dictionary, QByteArrayView bytes, bool packed) {
    offsets_[std::size_t(number)] = written_ + buffer_.size();
    buffer_ += QByteArray::number(number);
    buffer_ += " 0 obj\n<<";
    buffer_ += dictionary;
    if (packed) buffer_ += "/Filter/FlateDecode";
    buffer_ += "/Length ";
    buffer_ += QByteArray::number(bytes.size());
    buffer_ += ">>\nstream\n";
    buffer_ += bytes;
    buffer_ += "\nendstream\nendobj\n";
    if (buffer_.size() >= FlushAt) flush();
}

bool PdfObjectWriter::Finish(int catalog, int info) {
    const qint64 xref = written_ + buffer_.size();
    const std::size_t count = offsets_.size();
    append("xref\n0 " + QByteArray::number(qulonglong(count)) + "\n0000000000 65535 f \n");
    char line[40];
    for (std::size_t i = 1; i < count; ++i) {
        // The format wants entries of exactly 20 bytes: ten digits, a space, five digits, a space,
        // the letter, a space and a newline.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(std::max<qint64>(offsets_[i], 0)));
        buffer_.append(line, 20);
    }
    append("trailer\n<</Size " + QByteArray::number(qulonglong(count)) + "/Root " + QByteArray::number(catalog) +
           " 0 R/Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    flush();
    for (std::size_t i = 1; i < count; ++i)
        if (offsets_[i] < 0) return false;  // an object reserved and never written
    return !failed_;
}

void PdfObjectWriter::append(const QByteArray& bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= FlushAt) flush();
}

void PdfObjectWriter::flush() {
    if (buffer_.isEmpty()) return;
    // A short write only sets the flag; the offsets go on counting, and the caller learns of it
    // from Finish.
    if (device_.write(buffer_) != buffer_.size()) failed_ = true;
    written_ += buffer_.size();
    buffer_.resize(0);  // keeps the block allocated for the next one
    if (flushed_) flushed_();
}

void AppendNumber(QByteArray& out, double value) {
    // Rounding comes first so that -0.0004 ends as negative zero, which the comparison below then
    // replaces with plain 0.
    const double rounded = std::round(value * 1000) / 1000;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 3);
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    // Trailing zeros and a bare point say nothing.
    while (end > text && end[-1] == '0') --end;
    // 12.500 has become 12.5 by now; 3.000 is down to "3." and loses the point here. The point
    // also stops the loop above, so 100.000 keeps its 100.
    if (end > text && end[-1] == '.') --end;
    out.append(text, end - text);
}

QByteArray TextString(const QString& text) {
    QByteArray out("<FEFF");
    for (QChar c : text) {
        // Four digits and the terminator. A character beyond U+FFFF is two QChars and goes out as
        // two groups, its surrogate pair.
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", unsigned(c.unicode()));
        out.append(hex, 4);
    }
    out += '>';
    return out;
}

} // namespace praxo::boleto::pdf
