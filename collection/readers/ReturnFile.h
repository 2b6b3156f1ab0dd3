// A return file held in memory as bytes and cut into lines: CR LF, LF or a lone CR end a
// line, a last line without an end is kept, an empty file has no lines.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace praxo::readers {

class ReturnFile {
public:
    // Raises praxo::Error naming the file when it cannot be read.
    static ReturnFile Load(const QString& path);
    static ReturnFile FromBytes(QByteArray bytes);

    ReturnFile() = default;
    // The lines point into the bytes: a move keeps the buffer, a copy is not offered.
    ReturnFile(ReturnFile&&) = default;
    ReturnFile& operator=(ReturnFile&&) = default;
    ReturnFile(const ReturnFile&) = delete;
    ReturnFile& operator=(const ReturnFile&) = delete;

    int LineCount() const { return int(lines_.size()); }
    QByteArrayView Line(int index) const { return lines_[std::size_t(index)]; }

private:
    QByteArray bytes_;
    std::vector<QByteArrayView> lines_;
};

} // namespace praxo::readers
