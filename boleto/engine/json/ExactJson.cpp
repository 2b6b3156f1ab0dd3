/*
 * Builds nlohmann documents from parser events while keeping decimal numbers as their own text.
 * ExactDomBuilder assembles one value, with a stack of pointers to the containers still open.
 * ExactItemBuilder wraps it for streams: it counts depth to see where an item starts and ends,
 * gives each item a fresh builder and hands the result to the callback. ExactDecimalText is the
 * reading side, recognising the tagged binary values the builder leaves for decimals.
 */
#include "ExactJson.h"
#include "StrictJsonScanner.h"

#include "platform/Errors.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace praxo::boleto {
namespace {

// Tags the binary values that hold a number's text, so that ExactDecimalText can tell them from
// other binary values.
constexpr std::uint8_t DecimalSubtype = 0x44;

// Builds the document from the parser's events; numbers with a fraction or an exponent
// become binary values holding their text.
class ExactDomBuilder {
public:
    using json = nlohmann::json;

    explicit ExactDomBuilder(json& root) : root_(root) {}

    bool null() { return put(json(nullptr)); }
    bool boolean(bool value) { return put(json(value)); }
    bool number_integer(json::number_integer_t value) { return put(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return put(json(value)); }
    // The parser's double is ignored, so 10.10 keeps both its decimals. nlohmann's parser also
    // reports an integer too large for 64 bits through this event, so its digits are kept as well.
    bool number_float(json::number_float_t, const json::string_t& text) {
        return put(json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), DecimalSubtype));
    }
    bool string(json::string_t& value) { return put(json(std::move(value))); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }
    // The slot is taken before the container exists in it; from here until the matching end event
    // the pointer on the stack is where its children go.
    bool start_object(std::size_t) {
        stack_.push_back(slot());
        *stack_.back() = json::object();
        return true;
    }
    bool key(json::string_t& name) {
        auto& members = stack_.back()->get_ref<json::object_t&>();
        // The member is created as null and filled by the next event. The name must survive a
        // failed insertion because the message below still uses it.
        const auto [member, added] = members.try_emplace(std::move(name));  // not moved from when already there
        if (!added)
            throw Error(QStringLiteral("JSON inválido: a chave \"%1\" se repete no mesmo objeto")
                            .arg(QString::fromStdString(name)));
        member_ = &member->second;
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack_.push_back(slot());
        *stack_.back() = json::array();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    // Throws rather than returning false, so a syntax error leaves the parser as praxo::Error.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        throw Error(
            QStringLiteral("JSON inválido na posição %1: %2").arg(position).arg(QString::fromUtf8(error.what())));
    }

private:
    // Where the next value goes: the root, the end of the open array or the open object's key.
    json* slot() {
        if (stack_.empty()) return &root_;
        json& top = *stack_.back();
        if (top.is_array()) {
            // Growing the array may move its elements, but none of them is on the stack now: a
            // container that was open inside it has already been popped.
            top.push_back(nullptr);
            return &top.back();
        }
        return member_;
    }
    bool put(json value) {
        *slot() = std::move(value);
        return true;
    }

    json& root_;
    std::vector<json*> stack_;
    // A nested object overwrites this, which does no harm: the outer object's next value is
    // preceded by its own key event.
    json* member_ = nullptr;  // the value of the open object's last key
};

// Builds one item at a time: the elements of a top-level array, or the top-level value.
class ExactItemBuilder {
public:
    using json = nlohmann::json;

    // The callback is kept by reference and must outlive the builder.
    explicit ExactItemBuilder(const ItemJson& item) : item_(item) {}

    bool lista() const { return lista_; }

    bool null() { return value([&](ExactDomBuilder& b) { return b.null(); }); }
    bool boolean(bool v) { return value([&](ExactDomBuilder& b) { return b.boolean(v); }); }
    bool number_integer(json::number_integer_t v) { return value([&](ExactDomBuilder& b) { return b.number_integer(v); }); }
    bool number_unsigned(json::number_unsigned_t v) {
        return value([&](ExactDomBuilder& b) { return b.number_unsigned(v); });
    }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        return value([&](ExactDomBuilder& b) { return b.number_float(v, text); });
    }
    bool string(json::string_t& v) { return value([&](ExactDomBuilder& b) { return b.string(v); }); }
    bool binary(json::binary_t& v) { return value([&](ExactDomBuilder& b) { return b.binary(v); }); }
    bool start_object(std::size_t n) { return open([&](ExactDomBuilder& b) { return b.start_object(n); }); }
    // At depth 0 the bracket belongs to the document and no builder is started. In [{"a":[1]},2]
    // the depth goes to 1 at the first bracket, 2 at the brace and 3 at the inner bracket; back at
    // 1 the object is handed on, then 2 is an item by itself.
    bool start_array(std::size_t n) {
        if (depth_ == 0) {   // the document is a list: its elements are the items
            lista_ = true;
            depth_ = 1;
            return true;
        }
        return open([&](ExactDomBuilder& b) { return b.start_array(n); });
    }
    bool key(json::string_t& name) { return builder_->key(name); }
    bool end_object() { return close([&](ExactDomBuilder& b) { return b.end_object(); }); }
    bool end_array() {
        // Inside the list an item's own array ends at depth 2 or more, so depth 1 can only be the
        // list's closing bracket.
        if (depth_ == 1 && lista_) {
            depth_ = 0;
            return true;
        }
        return close([&](ExactDomBuilder& b) { return b.end_array(); });
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        // Between items builder_ is empty, so a throwaway builder is used to raise the same
        // message.
        ExactDomBuilder nenhum(raiz_);
        return nenhum.parse_error(position, token, error);
    }

private:
    // The depth at which an item starts: 1 inside the top-level list, 0 otherwise.
    int base() const { return lista_ ? 1 : 0; }
    void begin() {
        raiz_ = json();
        builder_.emplace(raiz_);
    }
    void finish() {
        // The builder holds a reference to raiz_, so it goes before the value is moved out.
        builder_.reset();
        item_(std::move(raiz_), lista_);
        // A callback may leave the value unmoved; resetting it here frees the item before the next
        // one is read.
        raiz_ = json();
    }
    template <class F> bool value(F f) {
        if (depth_ == base()) {
            begin();
            f(*builder_);
            finish();
            return true;
        }
        return f(*builder_);
    }
    template <class F> bool open(F f) {
        if (depth_ == base())
            begin();
        ++depth_;
        return f(*builder_);
    }
    // The depth drops first, so that the event closing the item's outermost container brings it
    // back to base() and hands the item on.
    template <class F> bool close(F f) {
        --depth_;
        f(*builder_);
        if (depth_ == base())
            finish();
        return true;
    }

    const ItemJson& item_;
    json raiz_;
    // Optional because a builder is bound to its root by reference and cannot be reassigned;
    // emplace makes a new one for each item.
    std::optional<ExactDomBuilder> builder_;
    int depth_ = 0;
    bool lista_ = false;
};

} // namespace

bool ParseExactJsonItems(std::istream& in, const ItemJson& item) {
    return ReadJsonItems<ExactItemBuilder>(in, item, ItemJson([](nlohmann::json&&, bool) {}));
}

nlohmann::json ParseExactJson(const QByteArray& text) {
    nlohmann::json root;
    ExactDomBuilder builder(root);
    // The result needs no check: the handlers either return true or throw, and then the partly
    // built root is dropped.
    nlohmann::json::sax_parse(text.constData(), text.constData() + text.size(), &builder);
    return root;
}

// On false, `text` is left as it was.
bool ExactDecimalText(const nlohmann::json& value, QString& text) {
    if (!value.is_binary() || !value.get_binary().has_subtype() || value.get_binary().subtype() != DecimalSubtype)
        return false;
    const auto& bytes = value.get_binary();
    text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return true;
}

} // namespace praxo::boleto
