// A return file cut into lines: CR LF, LF or a lone CR end a line, a last line without an end
// is kept, an empty file has no lines.
//
// A file on disk is copied into a temporary file of our own and mapped, not read into
// memory (another program cutting the file short cannot reach a copy under the mapping):
// only the place of each line is kept (8 bytes a line),
// and the blocks of the file the reader has gone past are given back to the system, so that
// a file of any length takes about the same memory. A line asked for again (the header after
// the trailer, the lines ahead of the reader) is read back from the file where it is: a view
// of a line stays valid for the life of the ReturnFile.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace praxo::readers {

class ReturnFile {
public:
    // The bytes of the file kept in memory at most, in blocks of this size.
    static constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
    static constexpr int kBlocksHeld = 16;

    // Raises praxo::Error naming the file when it cannot be read. blockBytes: the size of the
    // blocks given back behind the reader (rounded up to the system's page).
    static ReturnFile Load(const QString& path, qsizetype blockBytes = kBlockBytes);
    static ReturnFile FromBytes(QByteArray bytes);

    ReturnFile() = default;
    ~ReturnFile();
    // The lines point into the bytes: a move keeps the buffer or the mapping, a copy is not offered.
    ReturnFile(ReturnFile&& other) noexcept;
    ReturnFile& operator=(ReturnFile&& other) noexcept;
    ReturnFile(const ReturnFile&) = delete;
    ReturnFile& operator=(const ReturnFile&) = delete;

    int LineCount() const { return int(lines_.size()); }
    QByteArrayView Line(int index) const;

private:
    // Finds the lines of data_; answers the line of the first NUL byte when refused (0: none).
    qsizetype cut(bool refuseNul);
    void hold(qsizetype from, qsizetype to) const;   // the blocks under [from, to) are in use
    void unmap();

    QByteArray bytes_;                 // a file given as bytes
    const char* data_ = nullptr;       // bytes_ or the mapping
    qsizetype size_ = 0;
    void* map_ = nullptr;              // the mapped file, when it came from disk
    qsizetype block_ = kBlockBytes;
    // Each line's first byte, shifted left by two, with the length of its end (0, 1 or 2).
    std::vector<std::uint64_t> lines_;
    // The blocks of a mapped file in use, the most recently used first; -1: none.
    mutable std::array<qsizetype, kBlocksHeld> held_{};
    mutable int heldCount_ = 0;
};

} // namespace praxo::readers
