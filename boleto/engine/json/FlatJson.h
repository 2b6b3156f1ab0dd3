// One JSON value held as a flat list of nodes over one buffer of text, both kept from one
// item to the next: reading a title allocates nothing once the first few are read. A node's
// subtree is the nodes after it up to its `end`; an object's members carry their key.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace praxo::boleto {

// `Other` is a value no JSON text gives (a binary one from a document built in code).
enum class FlatKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Decimal, String, Object, Array, Other };

struct FlatNode {
    FlatKind kind = FlatKind::Null;
    bool boolean = false;
    std::uint32_t end = 0;  // one past the last node of the subtree
    std::uint32_t key = 0, keyLength = 0;    // a member's key, in the text
    std::uint32_t text = 0, textLength = 0;  // a string's bytes, a decimal's digits
    std::uint64_t number = 0;                // an Unsigned, or an Integer as two's complement
};

class FlatJson {
public:
    const FlatNode& node(std::uint32_t index) const { return nodes_[index]; }
    std::uint32_t size() const { return std::uint32_t(nodes_.size()); }
    std::string_view keyOf(const FlatNode& n) const { return {text_.data() + n.key, n.keyLength}; }
    std::string_view textOf(const FlatNode& n) const { return {text_.data() + n.text, n.textLength}; }
    std::int64_t integerOf(const FlatNode& n) const { return std::int64_t(n.number); }

    void clear() {
        nodes_.clear();
        text_.clear();
    }
    // A node whose key is `key` (empty outside an object); its subtree ends at the next node.
    std::uint32_t add(FlatKind kind, std::uint32_t key, std::uint32_t keyLength);
    FlatNode& at(std::uint32_t index) { return nodes_[index]; }
    // Bytes appended to the text: their offset.
    std::uint32_t append(std::string_view bytes);

    // A document built in code (or parsed whole), its members in the order it keeps them.
    static void FromDocument(const nlohmann::json& document, FlatJson& into);

private:
    std::vector<FlatNode> nodes_;
    std::string text_;
};

// The parser's events (as nlohmann's sax_parse and the quick scanner give them) turned into
// one FlatJson per item: each element of a top-level array, or the top-level value itself.
// A key repeated in one object is refused as the document builder refuses it.
class FlatJsonItems {
public:
    using json = nlohmann::json;
    // The item may be taken (swapped for another FlatJson, whose room is then reused).
    using Item = std::function<void(FlatJson& item, bool daLista)>;

    explicit FlatJsonItems(const Item& item) : item_(item) {}
    bool lista() const { return lista_; }

    bool null() { return scalar(FlatKind::Null); }
    bool boolean(bool value);
    bool number_integer(json::number_integer_t value);
    bool number_unsigned(json::number_unsigned_t value);
    bool number_float(json::number_float_t, const json::string_t& text);
    bool string(json::string_t& value);
    bool binary(json::binary_t&) { return scalar(FlatKind::Other); }
    bool start_object(std::size_t) { return open(FlatKind::Object); }
    bool key(json::string_t& name);
    bool end_object() { return close(); }
    bool start_array(std::size_t);
    bool end_array();
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error);

private:
    struct Open {
        std::uint32_t node;
        std::uint32_t members;
        std::unique_ptr<std::unordered_set<std::string>> keys;  // only for a long object
    };
    std::uint32_t begin(FlatKind kind);
    bool scalar(FlatKind kind);
    bool withText(FlatKind kind, std::string_view bytes);
    bool open(FlatKind kind);
    bool close();
    bool done();

    const Item& item_;
    FlatJson flat_;
    std::vector<Open> open_;  // the open objects and arrays of the item
    std::uint32_t key_ = 0, keyLength_ = 0;
    bool lista_ = false;        // the document is a list: its elements are the items
    bool listaAberta_ = false;  // and its closing bracket is still to come
};

// Reads the stream as ParseExactJsonItems does and hands on each item as a FlatJson; raises
// as it does, with the same messages. True when the document is an array.
bool ReadFlatJsonItems(std::istream& in, const FlatJsonItems::Item& item);

} // namespace praxo::boleto
