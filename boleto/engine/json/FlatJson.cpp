/*
 * Fills a FlatJson in two ways: FromDocument walks a finished nlohmann document, and FlatJsonItems
 * follows parser events and hands on one item at a time. Both write nodes in reading order, a
 * container before its children, so a container's end is set only once its last child is in. In
 * FlatJsonItems a value passes through begin, which adds its node, and then done, at once for a
 * scalar or on closing for a container. The stack of open containers decides the rest: when it is
 * empty, the next value starts a new item.
 */
#include "FlatJson.h"
#include "ExactJson.h"
#include "StrictJsonScanner.h"

#include "platform/Errors.h"

#include <memory>
#include <string>

namespace praxo::boleto {

std::uint32_t FlatJson::add(FlatKind kind, std::uint32_t key, std::uint32_t keyLength) {
    const auto index = std::uint32_t(nodes_.size());
    FlatNode& n = nodes_.emplace_back();
    n.kind = kind;
    // Final for a scalar, provisional for a container. {"a":1,"b":[2]} gives four nodes, the
    // object, 1, the array and 2, whose ends become 4, 2, 4 and 4.
    n.end = index + 1;
    n.key = key;
    n.keyLength = keyLength;
    return index;
}

// Gives an offset because the buffer may move as it grows: an offset stays good after later
// appends, a view from keyOf or textOf may not. No terminator is written, so the caller keeps the
// length.
std::uint32_t FlatJson::append(std::string_view bytes) {
    const auto offset = std::uint32_t(text_.size());
    text_.append(bytes);
    return offset;
}

void FlatJson::FromDocument(const nlohmann::json& document, FlatJson& into) {
    using json = nlohmann::json;
    into.clear();
    // The open containers, walked without recursion: no depth is too deep.
    struct Frame {
        const json* value;
        std::uint32_t node;
        std::size_t next = 0;
        json::const_iterator member;
    };
    std::vector<Frame> frames;
    // Adds one value's node and, for a container, pushes a frame so that the loop below visits its
    // children later.
    const auto visit = [&](const json& value, std::string_view key) {
        const std::uint32_t k = into.append(key);
        FlatKind kind = FlatKind::Other;
        QString decimal;
        switch (value.type()) {
        case json::value_t::null: kind = FlatKind::Null; break;
        case json::value_t::boolean: kind = FlatKind::Boolean; break;
        case json::value_t::number_integer: kind = FlatKind::Integer; break;
        case json::value_t::number_unsigned: kind = FlatKind::Unsigned; break;
        case json::value_t::string: kind = FlatKind::String; break;
        case json::value_t::object: kind = FlatKind::Object; break;
        case json::value_t::array: kind = FlatKind::Array; break;
        case json::value_t::binary:
            // A binary value without the decimal tag stays Other.
            if (ExactDecimalText(value, decimal)) kind = FlatKind::Decimal;
            break;
        default: break;
        }
        const std::uint32_t index = into.add(kind, k, std::uint32_t(key.size()));
        FlatNode& n = into.at(index);
        if (kind == FlatKind::Boolean) n.boolean = value.get<bool>();
        if (kind == FlatKind::Integer) n.number = std::uint64_t(value.get<json::number_integer_t>());
        if (kind == FlatKind::Unsigned) n.number = value.get<json::number_unsigned_t>();
        if (kind == FlatKind::String || kind == FlatKind::Decimal) {
            const std::string bytes = kind == FlatKind::String ? value.get_ref<const std::string&>() : decimal.toStdString();
            const std::uint32_t t = into.append(bytes);
            into.at(index).text = t;
            into.at(index).textLength = std::uint32_t(bytes.size());
        }
        if (kind == FlatKind::Object || kind == FlatKind::Array)
            frames.push_back({&value, index, 0, value.cbegin()});
    };
    visit(document, {});
    // Each pass takes one child of the innermost open container, or closes it when none is left,
    // so the nodes come out in the same order as from the parser's events.
    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.value->is_array() && f.next < f.value->size()) {
            visit((*f.value)[f.next++], {});
        } else if (f.value->is_object() && f.member != f.value->cend()) {
            // Advanced before the call, because visit may push a frame, and the vector may then
            // move and leave f dangling.
            const auto member = f.member++;
            visit(member.value(), member.key());
        } else {
            into.at(f.node).end = into.size();
            frames.pop_back();
        }
    }
}

bool FlatJsonItems::boolean(bool value) {
    const std::uint32_t n = begin(FlatKind::Boolean);
    flat_.at(n).boolean = value;
    return done();
}

bool FlatJsonItems::number_integer(json::number_integer_t value) {
    const std::uint32_t n = begin(FlatKind::Integer);
    // Stored as two's complement: -1 becomes 2^64 - 1, and integerOf turns it back.
    flat_.at(n).number = std::uint64_t(value);
    return done();
}

bool FlatJsonItems::number_unsigned(json::number_unsigned_t value) {
    const std::uint32_t n = begin(FlatKind::Unsigned);
    flat_.at(n).number = value;
    return done();
}

bool FlatJsonItems::number_float(json::number_float_t, const json::string_t& text) { return withText(FlatKind::Decimal, text); }

bool FlatJsonItems::string(json::string_t& value) { return withText(FlatKind::String, value); }

bool FlatJsonItems::withText(FlatKind kind, std::string_view bytes) {
    const std::uint32_t n = begin(kind);
    const std::uint32_t t = flat_.append(bytes);
    flat_.at(n).text = t;
    flat_.at(n).textLength = std::uint32_t(bytes.size());
    return done();
}

// Runs before the member's node is added, so the nodes after the object's own are its earlier
// members. The name is kept in key_ until begin uses it for the value that follows.
bool FlatJsonItems::key(json::string_t& name) {
    Open& object = open_.back();
    // A short object is searched where it lies; a long one keeps its keys aside, so that a
    // hostile object of many keys is not read in quadratic time.
    constexpr std::uint32_t Short = 16;
    bool repeated = false;
    if (object.members < Short) {
        // Jumping to each member's end skips its whole subtree, so keys of nested objects are not
        // compared. Those ends are final, since the earlier members are already closed.
        for (std::uint32_t c = object.node + 1; c < flat_.size(); c = flat_.node(c).end)
            if (flat_.keyOf(flat_.node(c)) == name) repeated = true;
    } else {
        // Built once, when the seventeenth key arrives: the sixteen keys before it are collected
        // from their nodes, and later keys are only inserted.
        if (!object.keys) {
            object.keys = std::make_unique<std::unordered_set<std::string>>();
            for (std::uint32_t c = object.node + 1; c < flat_.size(); c = flat_.node(c).end)
                object.keys->emplace(flat_.keyOf(flat_.node(c)));
        }
        repeated = !object.keys->insert(name).second;
    }
    if (repeated)
        throw Error(QStringLiteral("JSON inválido: a chave \"%1\" se repete no mesmo objeto").arg(QString::fromStdString(name)));
    ++object.members;
    key_ = flat_.append(name);
    keyLength_ = std::uint32_t(name.size());
    return true;
}

bool FlatJsonItems::start_array(std::size_t) {
    // Only the document's first bracket is taken this way. In [[1]] the second one finds lista_
    // already set and opens an array that is itself an item.
    if (open_.empty() && !lista_) {  // the document is a list: its elements are the items
        lista_ = listaAberta_ = true;
        return true;
    }
    return open(FlatKind::Array);
}

bool FlatJsonItems::end_array() {
    // An item's own array would still be on the stack, so an empty stack means the document's list
    // is ending.
    if (open_.empty()) {
        listaAberta_ = false;
        return true;
    }
    return close();
}

bool FlatJsonItems::parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    throw Error(QStringLiteral("JSON inválido na posição %1: %2").arg(position).arg(QString::fromUtf8(error.what())));
}

std::uint32_t FlatJsonItems::begin(FlatKind kind) {
    std::uint32_t key = 0, keyLength = 0;
    if (open_.empty()) {
        // The previous item is cleared only when the next one starts, so the callback receives it
        // whole, and whatever it swapped in is emptied here with its room kept.
        flat_.clear();
    } else if (flat_.node(open_.back().node).kind == FlatKind::Object) {
        // Only a member of an object takes the pending key; an array element would otherwise
        // inherit the last key read.
        key = key_;
        keyLength = keyLength_;
    }
    return flat_.add(kind, key, keyLength);
}

bool FlatJsonItems::scalar(FlatKind kind) {
    begin(kind);
    return done();
}

bool FlatJsonItems::open(FlatKind kind) {
    const std::uint32_t n = begin(kind);
    open_.push_back({n, 0, nullptr});
    return true;
}

// A scalar read whole: at the item's level it is the item.
bool FlatJsonItems::done() {
    if (open_.empty()) item_(flat_, lista_);
    return true;
}

bool FlatJsonItems::close() {
    const std::uint32_t n = open_.back().node;
    // Popped before done, which takes an empty stack as the sign that the item is complete.
    open_.pop_back();
    // Everything added since this node lies inside it, so the current size is one past its last
    // descendant.
    flat_.at(n).end = flat_.size();
    return done();
}

bool ReadFlatJsonItems(std::istream& in, const FlatJsonItems::Item& item) {
    return ReadJsonItems<FlatJsonItems>(in, item, FlatJsonItems::Item([](FlatJson&, bool) {}));
}

} // namespace praxo::boleto
