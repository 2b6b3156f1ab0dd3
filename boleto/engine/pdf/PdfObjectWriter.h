// A PDF file written front to back: numbered objects, streams compressed with Flate, the
// cross-reference table and trailer at the end. Objects may be reserved first and written
// later, so that a page can name the fonts that are only complete once every page is out.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <functional>
#include <vector>

namespace praxo::boleto::pdf {

class PdfObjectWriter {
public:
    // Writes the header; nothing is flushed to the device until the buffer fills.
    // `flushed`, when given, is called after each block handed to the device.
    explicit PdfObjectWriter(QIODevice& device, std::function<void()> flushed = {});

    // A new object number, written later with Object or Stream.
    int Reserve();
    // Writes `number 0 obj ... endobj` holding the dictionary or value.
    void Object(int number, const QByteArray& body);
    // Writes a stream object; `dictionary` holds the entries besides /Length and /Filter.
    // `level` is the zlib level (0 leaves the data uncompressed).
    void Stream(int number, const QByteArray& dictionary, const QByteArray& data, int level = 1);
    // Writes a stream object whose data is already a zlib stream.
    void PackedStream(int number, const QByteArray& dictionary, QByteArrayView packed);
    // Cross-reference table and trailer; false when the device refused any write.
    bool Finish(int catalog, int info);

private:
    void append(const QByteArray& bytes);
    void stream(int number, const QByteArray& dictionary, QByteArrayView bytes, bool packed);
    void flush();

    QIODevice& device_;
    std::function<void()> flushed_;
    QByteArray buffer_;
    qint64 written_ = 0;  // bytes handed to the device
    std::vector<qint64> offsets_{0};  // by object number; object 0 is the free list's head
    bool failed_ = false;
};

// A PDF number: at most three decimals, no exponent, no trailing zeros.
void AppendNumber(QByteArray& out, double value);
// A text string in UTF-16BE with its byte-order mark, as hex.
QByteArray TextString(const QString& text);

} // namespace praxo::boleto::pdf
