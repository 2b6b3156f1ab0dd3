// The barcode reader's packets: the bytes a serial reader sends, cut at each CR LF into
// codes without the CR LF, however the bytes arrive (a code split across reads, several
// codes in one burst). A run of 256 characters without CR LF is no code: it is dropped up
// to its CR LF, so a reader on the wrong speed cannot fill an edit with noise.
#pragma once

#include <QByteArrayView>

namespace praxo::codbar {

class PacketSplitter {
public:
    static constexpr int MaxPacket = 256;

    // onPacket(QByteArrayView) gets each packet, trimmed of blanks and control characters.
    template <typename OnPacket>
    void Feed(QByteArrayView bytes, OnPacket&& onPacket) {
        for (char c : bytes) {
            if (sawCr_ && c == '\n') {
                sawCr_ = false;
                if (!overflow_) onPacket(trimmed());
                length_ = 0;
                overflow_ = false;
                continue;
            }
            if (sawCr_) push('\r');
            sawCr_ = c == '\r';
            if (!sawCr_) push(c);
        }
    }

    // Forgets a partial packet (the port was closed or reopened).
    void Reset() noexcept { length_ = 0, sawCr_ = false, overflow_ = false; }

private:
    void push(char c) noexcept {
        if (overflow_) return;
        buffer_[length_++] = c;
        overflow_ = length_ == MaxPacket;
    }
    QByteArrayView trimmed() const noexcept {
        int first = 0, last = length_;
        while (first < last && static_cast<unsigned char>(buffer_[first]) <= ' ') ++first;
        while (last > first && static_cast<unsigned char>(buffer_[last - 1]) <= ' ') --last;
        return QByteArrayView(buffer_ + first, last - first);
    }

    char buffer_[MaxPacket];
    int length_ = 0;
    bool sawCr_ = false;
    bool overflow_ = false;
};

} // namespace praxo::codbar
