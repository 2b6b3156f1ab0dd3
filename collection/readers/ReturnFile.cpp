#include "ReturnFile.h"

#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/OsReason.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace praxo::readers {

namespace {

QString nulMessage(const QString& path, qsizetype line) {
    return QStringLiteral("O arquivo de retorno \"%1\" não é um arquivo texto de banco: há um caractere nulo "
                          "na linha %2. Verifique se ele foi gravado em outra codificação (UTF-16).")
        .arg(path)
        .arg(line);
}

qsizetype pageRounded(qsizetype bytes) {
    const qsizetype page = qsizetype(::sysconf(_SC_PAGESIZE));
    return std::max<qsizetype>(page, (bytes + page - 1) / page * page);
}

} // namespace

ReturnFile::~ReturnFile() { unmap(); }

ReturnFile::ReturnFile(ReturnFile&& other) noexcept { *this = std::move(other); }

ReturnFile& ReturnFile::operator=(ReturnFile&& other) noexcept {
    if (this == &other)
        return *this;
    unmap();
    // A moved QByteArray keeps its buffer, so the views into it stay valid.
    bytes_ = std::move(other.bytes_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    map_ = std::exchange(other.map_, nullptr);
    block_ = other.block_;
    lines_ = std::move(other.lines_);
    held_ = other.held_;
    heldCount_ = std::exchange(other.heldCount_, 0);
    return *this;
}

void ReturnFile::unmap() {
    if (map_)
        ::munmap(map_, std::size_t(size_));
    map_ = nullptr;
}

ReturnFile ReturnFile::Load(const QString& path, qsizetype blockBytes) {
    qint64 size = 0;
    // A copy of our own is mapped: a file cut short by another program while it is read
    // would stop the process under a mapping of the file itself.
    const int fd = CopyInputFile(path, size);
    ReturnFile f;
    f.block_ = pageRounded(blockBytes);
    if (size > 0) {
        void* map = ::mmap(nullptr, std::size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
        const int code = errno;
        ::close(fd);
        if (map == MAP_FAILED)
            throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(path, OsReason(code)));
        ::madvise(map, std::size_t(size), MADV_SEQUENTIAL);
        f.map_ = map;
        f.data_ = static_cast<const char*>(map);
        f.size_ = qsizetype(size);
    } else {
        ::close(fd);
    }
    // A NUL byte is never part of a bank's text file: the file is in another encoding
    // (UTF-16) or is no text at all, and none of its columns can be trusted.
    if (const qsizetype nul = f.cut(true); nul > 0)
        throw Error(nulMessage(path, nul));
    return f;
}

ReturnFile ReturnFile::FromBytes(QByteArray bytes) {
    ReturnFile f;
    f.bytes_ = std::move(bytes);
    f.data_ = f.bytes_.constData();
    f.size_ = f.bytes_.size();
    f.cut(false);
    return f;
}

qsizetype ReturnFile::cut(bool refuseNul) {
    const char* data = data_;
    const qsizetype size = size_;
    lines_.reserve(std::size_t(size / 400 + 1));
    qsizetype start = 0;
    qsizetype newlines = 0;   // LFs before, for the place of a NUL
    qsizetype i = 0;
    // A mapped file is cut block by block, each block given back once passed; a CR LF across
    // the edge is one end, read on into the next block.
    for (qsizetype from = 0; from < size; from += block_) {
        const qsizetype to = std::min(size, from + block_);
        for (; i < to; ++i) {
            const char c = data[i];
            if (c > '\r')
                continue;
            if (c == '\0' && refuseNul)
                return newlines + 1;
            if (c != '\r' && c != '\n')
                continue;
            int end = 1;
            if (c == '\n')
                ++newlines;
            else if (i + 1 < size && data[i + 1] == '\n') {
                end = 2;
                ++newlines;
            }
            lines_.push_back(std::uint64_t(start) << 2 | std::uint64_t(end));
            i += end - 1;
            start = i + 1;
        }
        if (map_)
            ::madvise(const_cast<char*>(data) + from, std::size_t(to - from), MADV_DONTNEED);
    }
    if (start < size)
        lines_.push_back(std::uint64_t(start) << 2);
    return 0;
}

QByteArrayView ReturnFile::Line(int index) const {
    const std::size_t i = std::size_t(index);
    const std::uint64_t v = lines_[i];
    const qsizetype start = qsizetype(v >> 2);
    const qsizetype next = i + 1 < lines_.size() ? qsizetype(lines_[i + 1] >> 2) : size_;
    const qsizetype end = next - qsizetype(v & 3);
    if (map_ && end > start)
        hold(start, end);
    return QByteArrayView(data_ + start, end - start);
}

void ReturnFile::hold(qsizetype from, qsizetype to) const {
    for (qsizetype b = from / block_; b <= (to - 1) / block_; ++b) {
        if (heldCount_ > 0 && held_[0] == b)
            continue;
        // The block moves to the front; the one used least recently goes when all are taken.
        int at = 0;
        while (at < heldCount_ && held_[std::size_t(at)] != b)
            ++at;
        if (at == heldCount_) {
            if (heldCount_ == kBlocksHeld) {
                const qsizetype gone = held_[std::size_t(--at)] * block_;
                ::madvise(const_cast<char*>(data_) + gone, std::size_t(std::min(block_, size_ - gone)), MADV_DONTNEED);
            } else {
                ++heldCount_;
            }
        }
        for (; at > 0; --at)
            held_[std::size_t(at)] = held_[std::size_t(at - 1)];
        held_[0] = b;
    }
}

} // namespace praxo::readers
