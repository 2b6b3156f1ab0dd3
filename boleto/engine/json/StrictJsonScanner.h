// A JSON reader that hands the parser's events (null, boolean, number_integer,
// number_unsigned, number_float with its text, string, key, start/end of objects and arrays)
// to a handler, over text read in blocks from a stream. It takes exactly the texts the
// library's parser takes and gives the same events, at a fraction of its cost; it names no
// fault: at the first thing it does not take it answers false, and whoever called it asks the
// library's parser for the message.
#pragma once

#include "platform/Errors.h"

#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <istream>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace praxo::boleto {

// The stream read in blocks: a character at a time through the stream costs more than the
// parsing itself.
class BlockReader {
public:
    explicit BlockReader(std::istream& in) : in_(in) {}
    bool atEnd() { return next_ < end_ ? false : refill(); }
    const char& current() const { return *next_; }
    void advance() {
        if (next_ < end_) ++next_;
    }
    // The bytes held from the next one on (none at the end).
    const char* held() const { return next_; }
    std::size_t heldCount() const { return std::size_t(end_ - next_); }
    void skip(std::size_t n) { next_ += n; }
    // The next byte, or -1 at the end.
    int peek() { return next_ < end_ ? static_cast<unsigned char>(*next_) : (refill() ? -1 : static_cast<unsigned char>(*next_)); }

private:
    // The next block; true when there is none.
    [[gnu::noinline]] bool refill() {
        if (!in_) return true;
        in_.read(block_, sizeof block_);
        next_ = block_;
        end_ = block_ + in_.gcount();
        return next_ == end_;
    }

    std::istream& in_;
    char block_[1 << 16];
    const char* next_ = block_;
    const char* end_ = block_;
};

// The reader as the input iterator the parser takes; the default one is the end.
class BlockIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    BlockIterator() = default;
    explicit BlockIterator(BlockReader& reader) : reader_(&reader) {}
    reference operator*() const { return reader_->current(); }
    BlockIterator& operator++() {
        reader_->advance();
        return *this;
    }
    bool operator==(const BlockIterator& other) const { return ended() == other.ended(); }
    bool operator!=(const BlockIterator& other) const { return !(*this == other); }

private:
    bool ended() const { return !reader_ || reader_->atEnd(); }
    BlockReader* reader_ = nullptr;
};


template <class Sax>
class StrictJsonScanner {
public:
    using json = nlohmann::json;

    StrictJsonScanner(BlockReader& in, Sax& sax) : in_(in), sax_(sax) {
        const std::lconv* locale = std::localeconv();
        decimalPoint_ = locale->decimal_point == nullptr ? '.' : *locale->decimal_point;
    }

    // The whole text, one value and nothing after it but blanks; false at the first fault.
    // The open objects and arrays are a list, not calls, so that no depth is too deep.
    bool read() {
        if (in_.peek() == 0xEF) {  // the byte order mark, whole or not at all
            in_.advance();
            if (in_.peek() != 0xBB) return false;
            in_.advance();
            if (in_.peek() != 0xBF) return false;
            in_.advance();
        }
        std::vector<char> open;  // '{' or '[' of each container around the next value
        for (;;) {
            blanks();
            bool closed = false;  // a value was read whole
            const int c = in_.peek();
            if (c == '{' || c == '[') {
                in_.advance();
                const bool object = c == '{';
                object ? sax_.start_object(std::size_t(-1)) : sax_.start_array(std::size_t(-1));
                blanks();
                if (in_.peek() == (object ? '}' : ']')) {
                    in_.advance();
                    object ? sax_.end_object() : sax_.end_array();
                    closed = true;
                } else {
                    open.push_back(char(c));
                    if (object && !member()) return false;
                }
            } else {
                if (!scalar()) return false;
                closed = true;
            }
            while (closed) {
                blanks();
                if (open.empty()) return in_.peek() == -1;
                const int next = in_.peek();
                in_.advance();
                if (next == ',') {
                    if (open.back() == '{') {
                        blanks();
                        if (!member()) return false;
                    }
                    closed = false;
                } else if (next == '}' && open.back() == '{') {
                    open.pop_back();
                    sax_.end_object();
                } else if (next == ']' && open.back() == '[') {
                    open.pop_back();
                    sax_.end_array();
                } else {
                    return false;
                }
            }
        }
    }

private:
    void blanks() {
        for (;;) {
            if (in_.atEnd()) return;
            const char* from = in_.held();
            const char* p = from;
            const char* end = from + in_.heldCount();
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
            in_.skip(std::size_t(p - from));
            if (p < end) return;
        }
    }
    bool literal(const char* word) {
        for (const char* p = word; *p; ++p) {
            if (in_.peek() != static_cast<unsigned char>(*p)) return false;
            in_.advance();
        }
        return true;
    }
    // A member's key and its colon, up to its value.
    bool member() {
        if (in_.peek() != '"' || !string()) return false;
        sax_.key(text_);
        blanks();
        if (in_.peek() != ':') return false;
        in_.advance();
        return true;
    }
    bool scalar() {
        switch (in_.peek()) {
        case '"':
            if (!string()) return false;
            sax_.string(text_);
            return true;
        case 't':
            if (!literal("true")) return false;
            sax_.boolean(true);
            return true;
        case 'f':
            if (!literal("false")) return false;
            sax_.boolean(false);
            return true;
        case 'n':
            if (!literal("null")) return false;
            sax_.null();
            return true;
        default: return number();
        }
    }

    // The digits as the library's parser gives them: an integer that fits as such, anything
    // else (a fraction, an exponent, too many digits) as its text with the locale's point.
    bool number() {
        text_.clear();
        bool negative = false;
        if (in_.peek() == '-') {
            negative = true;
            text_ += '-';
            in_.advance();
        }
        int c = in_.peek();
        if (c < '0' || c > '9') return false;
        std::uint64_t magnitude = 0;
        bool fits = true;
        if (c == '0') {
            text_ += '0';
            in_.advance();
        } else {
            for (; c >= '0' && c <= '9'; c = in_.peek()) {
                const auto digit = std::uint64_t(c - '0');
                if (magnitude > (UINT64_MAX - digit) / 10) fits = false;
                magnitude = magnitude * 10 + digit;
                text_ += char(c);
                in_.advance();
            }
        }
        bool integral = true;
        c = in_.peek();
        if (c == '.') {
            integral = false;
            text_ += decimalPoint_;
            in_.advance();
            if (!digits()) return false;
            c = in_.peek();
        }
        bool exponent = false;
        if (c == 'e' || c == 'E') {
            integral = false;
            exponent = true;
            text_ += char(c);
            in_.advance();
            c = in_.peek();
            if (c == '+' || c == '-') {
                text_ += char(c);
                in_.advance();
            }
            if (!digits()) return false;
        }
        if (integral && fits) {
            if (!negative) {
                sax_.number_unsigned(json::number_unsigned_t(magnitude));
                return true;
            }
            if (magnitude <= std::uint64_t(INT64_MAX) + 1) {
                sax_.number_integer(magnitude == std::uint64_t(INT64_MAX) + 1 ? INT64_MIN : -std::int64_t(magnitude));
                return true;
            }
        }
        // Without an exponent, fewer digits than a double's largest value has are always
        // finite: the handlers keep the text, so the conversion is needed only to refuse.
        if (!exponent && text_.size() < 300) {
            sax_.number_float(0.0, text_);
            return true;
        }
        char* end = nullptr;
        const double number = std::strtod(text_.c_str(), &end);
        if (end != text_.c_str() + text_.size() || !std::isfinite(number)) return false;
        sax_.number_float(number, text_);
        return true;
    }
    bool digits() {
        int c = in_.peek();
        if (c < '0' || c > '9') return false;
        for (; c >= '0' && c <= '9'; c = in_.peek()) {
            text_ += char(c);
            in_.advance();
        }
        return true;
    }

    int hex4() {
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = in_.peek();
            in_.advance();
            if (c >= '0' && c <= '9') code = code * 16 + (c - '0');
            else if (c >= 'a' && c <= 'f') code = code * 16 + (c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code = code * 16 + (c - 'A' + 10);
            else return -1;
        }
        return code;
    }
    void appendUtf8(std::uint32_t code) {
        if (code < 0x80) {
            text_ += char(code);
        } else if (code < 0x800) {
            text_ += char(0xC0 | (code >> 6));
            text_ += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text_ += char(0xE0 | (code >> 12));
            text_ += char(0x80 | ((code >> 6) & 0x3F));
            text_ += char(0x80 | (code & 0x3F));
        } else {
            text_ += char(0xF0 | (code >> 18));
            text_ += char(0x80 | ((code >> 12) & 0x3F));
            text_ += char(0x80 | ((code >> 6) & 0x3F));
            text_ += char(0x80 | (code & 0x3F));
        }
    }
    bool escape() {
        const int c = in_.peek();
        in_.advance();
        switch (c) {
        case '"': text_ += '"'; return true;
        case '\\': text_ += '\\'; return true;
        case '/': text_ += '/'; return true;
        case 'b': text_ += '\b'; return true;
        case 'f': text_ += '\f'; return true;
        case 'n': text_ += '\n'; return true;
        case 'r': text_ += '\r'; return true;
        case 't': text_ += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        const int code = hex4();
        if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code < 0xD800 || code > 0xDBFF) {
            appendUtf8(std::uint32_t(code));
            return true;
        }
        if (!literal("\\u")) return false;
        const int low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) return false;
        appendUtf8(0x10000u + ((std::uint32_t(code) - 0xD800u) << 10) + (std::uint32_t(low) - 0xDC00u));
        return true;
    }
    // A continuation byte within [low, high].
    bool follows(int low, int high) {
        const int c = in_.peek();
        if (c < low || c > high) return false;
        text_ += char(c);
        in_.advance();
        return true;
    }
    // The bytes up to the next quote, escape or control character, at once, with the whole
    // UTF-8 sequences among them; a sequence cut by the end of the block, or not valid, is
    // left to the byte-by-byte reading.
    void plainRun() {
        if (in_.atEnd()) return;
        const auto* from = reinterpret_cast<const unsigned char*>(in_.held());
        const auto* end = from + in_.heldCount();
        const auto* p = from;
        while (p < end) {
#if defined(__SSE2__)
            // Sixteen bytes at a time while none is a quote, a backslash, a control character
            // or the start of a UTF-8 sequence (the last two below 0x20 as signed bytes).
            while (end - p >= 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i special = _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                    _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
                const int mask = _mm_movemask_epi8(special);
                if (mask != 0) {
                    p += __builtin_ctz(unsigned(mask));
                    break;
                }
                p += 16;
            }
            if (p == end) break;
#endif
            const unsigned char c = *p;
            if (c < 0x80) {
                if (c == '"' || c == '\\' || c < 0x20) break;
                ++p;
                continue;
            }
            const std::size_t n = utf8Sequence(p, std::size_t(end - p));
            if (n == 0) break;
            p += n;
        }
        text_.append(reinterpret_cast<const char*>(from), std::size_t(p - from));
        in_.skip(std::size_t(p - from));
    }
    // The length of the valid UTF-8 sequence at `p` when it lies whole within `left` bytes,
    // or 0; the same ranges the byte-by-byte reading takes.
    static std::size_t utf8Sequence(const unsigned char* p, std::size_t left) {
        const unsigned char c = p[0];
        const auto in = [&](std::size_t i, unsigned char low, unsigned char high) {
            return i < left && p[i] >= low && p[i] <= high;
        };
        if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }
    bool string() {
        in_.advance();  // the opening quote
        text_.clear();
        for (;;) {
            plainRun();
            const int c = in_.peek();
            if (c < 0x20) return false;  // the end of the text, or a control character
            in_.advance();
            if (c == '"') return true;
            if (c == '\\') {
                if (!escape()) return false;
                continue;
            }
            text_ += char(c);
            if (c < 0x80) continue;
            bool valid;
            if (c >= 0xC2 && c <= 0xDF) valid = follows(0x80, 0xBF);
            else if (c == 0xE0) valid = follows(0xA0, 0xBF) && follows(0x80, 0xBF);
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) valid = follows(0x80, 0xBF) && follows(0x80, 0xBF);
            else if (c == 0xED) valid = follows(0x80, 0x9F) && follows(0x80, 0xBF);
            else if (c == 0xF0) valid = follows(0x90, 0xBF) && follows(0x80, 0xBF) && follows(0x80, 0xBF);
            else if (c >= 0xF1 && c <= 0xF3) valid = follows(0x80, 0xBF) && follows(0x80, 0xBF) && follows(0x80, 0xBF);
            else if (c == 0xF4) valid = follows(0x80, 0x8F) && follows(0x80, 0xBF) && follows(0x80, 0xBF);
            else valid = false;
            if (!valid) return false;
        }
    }

    BlockReader& in_;
    Sax& sax_;
    std::string text_;  // the last string, key or number read
    char decimalPoint_ = '.';
};

// The items of a stream through a `Builder` made from `item`: a stream that can be read again
// from its start goes through the quick scanner, and at a fault the library's parser reads it
// again, with a builder made from `none`, to refuse it in its own words; a stream read once
// goes through the parser. True when the document is an array.
template <class Builder, class Item>
bool ReadJsonItems(std::istream& in, const Item& item, const Item& none) {
    const auto withLibrary = [&](const Item& each) {
        Builder builder(each);
        auto reader = std::make_unique<BlockReader>(in);
        nlohmann::json::sax_parse(BlockIterator(*reader), BlockIterator(), &builder);
        return builder.lista();
    };
    const std::streampos start = in.tellg();
    if (start == std::streampos(-1))
        return withLibrary(item);
    {
        Builder builder(item);
        auto reader = std::make_unique<BlockReader>(in);
        if (StrictJsonScanner<Builder>(*reader, builder).read())
            return builder.lista();
    }
    in.clear();
    in.seekg(start);
    withLibrary(none);
    throw Error(QStringLiteral("JSON inválido"));  // the scanner refused what the parser takes
}

} // namespace praxo::boleto
