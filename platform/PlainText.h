// Text helpers for the paths that write many values a second (COPY batches, array
// parameters, the command's tables, stored copies): whole numbers as digits without a string
// of their own, and whether bytes are plain ASCII, the same in UTF-8 and Windows-1252.
#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>

#include <algorithm>
#include <charconv>
#include <concepts>

namespace praxo {

inline bool IsPlainAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The decimal digits of a whole number, held in place.
class Digits {
public:
    template <std::integral T>
    explicit Digits(T value) : size_(std::to_chars(text_, text_ + sizeof text_, value).ptr - text_) {}

    QByteArrayView Bytes() const { return QByteArrayView(text_, size_); }
    QLatin1StringView Latin1() const { return QLatin1StringView(text_, size_); }

private:
    char text_[24];
    qsizetype size_;
};

} // namespace praxo
