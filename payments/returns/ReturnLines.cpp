/*
 * Reads a return file twice, holding only the two end lines and the block being read. Open counts
 * the lines, looks them over and chains a hash through them; Line then walks the file again,
 * chaining a second hash as it goes. CheckUnchanged closes the walk by comparing the two, so rows
 * built from a file that changed in between end in an error.
 */
#include "ReturnLines.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QHashFunctions>

#include <cstring>

namespace praxo::pagamento {
namespace {

// The cast matters where char is signed: an accented letter's byte would be negative and pass for
// a control character.
bool isControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

// Every line's bytes in turn: the second reading must come to the same value as the first.
std::size_t hashed(std::size_t seed, QByteArrayView line) { return qHashBits(line.data(), std::size_t(line.size()), seed); }

} // namespace

// Defined here because the header only declares BankFileLineReader, and unique_ptr needs the whole
// type to destroy it.
ReturnLines::ReturnLines() = default;
ReturnLines::~ReturnLines() = default;

void ReturnLines::Open(const QString& path, qsizetype blockBytes, LineWatch* watch) {
    path_ = path;
    block_ = blockBytes;
    reader_.reset();
    at_ = -1;
    count_ = 0;
    hash_ = 0;
    seen_ = {};
    first_.clear();
    last_.clear();
    BankFileLineReader reader(path, blockBytes);
    QByteArrayView line;
    while (reader.Next(line)) {
        const qsizetype i = count_++;
        hash_ = hashed(hash_, line);
        if (i == 0)
            first_ = line.toByteArray();
        else if (seen_.otherWidth < 0 && line.size() != first_.size()) {
            seen_.otherWidth = i;
            seen_.otherWidthOf = line.size();
        }
        if (seen_.control < 0)
            for (const char c : line)
                if (isControl(c)) {
                    seen_.control = i;
                    seen_.controlByte = c;
                    break;
                }
        if (watch)
            watch->See(i, line);
        // The last line is kept as the reading goes: no line is held but this one.
        last_.resize(line.size());
        std::memcpy(last_.data(), line.data(), std::size_t(line.size()));
    }
}

QByteArrayView ReturnLines::Line(qsizetype i) const {
    // The two end lines come from their copies and do not move the second reading, so a trailer
    // can be checked before the lines in between are walked.
    if (i == 0)
        return first_;
    if (i == count_ - 1)
        return last_;
    if (i < 0 || i >= count_)
        throw Error(QStringLiteral("O retorno %1 não tem a linha %2.").arg(path_).arg(i + 1));
    // Lines the processor skips are still read one by one, because the hash must take in each of
    // them.
    while (at_ < i)
        next();
    if (at_ != i)
        throw Error(QStringLiteral("A linha %1 do retorno %2 foi pedida depois da linha %3.")
                        .arg(i + 1)
                        .arg(path_)
                        .arg(at_ + 1));
    return current_;
}

void ReturnLines::next() const {
    if (!reader_) {
        reader_ = std::make_unique<BankFileLineReader>(path_, block_);
        at_ = -1;
        readHash_ = 0;
    }
    // A file now shorter than the one counted is caught here, before the processor gets a wrong
    // line.
    if (at_ + 1 >= count_ || !reader_->Next(current_))
        changed();
    ++at_;
    readHash_ = hashed(readHash_, current_);
}

// Reads whatever the processor left unread, the last line included, before comparing. Needs at
// least one counted line, as next() is what opens the reader; Start refuses an empty file.
void ReturnLines::CheckUnchanged() const {
    while (at_ + 1 < count_)
        next();
    QByteArrayView more;
    // A further line means the file grew; a different hash means the same number of lines with
    // other contents.
    if (reader_->Next(more) || readHash_ != hash_)
        changed();
}

void ReturnLines::changed() const {
    throw Error(QStringLiteral("O arquivo de retorno %1 mudou enquanto era lido: leia-o de novo.").arg(path_));
}

} // namespace praxo::pagamento
