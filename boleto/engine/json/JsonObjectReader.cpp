/*
 * Turns the members of one object of a FlatJson tree into typed model fields, and throws an Error
 * with the dotted path for a value that does not fit. Opening a reader stacks its members on a
 * list kept per thread; the typed calls look a member up, mark it read and convert its node, and
 * finish(), run last, refuses what stayed unread. Keys are numbered in a table per thread, whose
 * generation count tells open readers that new numbers exist. A reader must therefore stay on the
 * thread that opened it, and nested readers must close in reverse order.
 */
#include "JsonObjectReader.h"

#include "ExactJson.h"
#include "JsonKeys.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace praxo::boleto {

namespace {

constexpr std::uint16_t NoId = JsonObjectReader::NoKey;

struct Spellings {
    std::string_view documented;
    std::string camel;
    std::uint16_t id;  // the key's number on this thread; NoId past the numbers a reader holds
};

} // namespace

// The keys asked for on this thread. A title asks for the same hundred keys, always as
// literals: their camelCase is worked out once, and each spelling is found by its bytes to
// give a member its key's number.
class JsonKnownKeys {
public:
    static JsonKnownKeys& OfThisThread() {
        thread_local JsonKnownKeys known;
        return known;
    }
    // A slot per address in front of the map: a look-up is then one comparison.
    const Spellings& of(const char* key) {
        // Addresses 0x1004 and 0x2004 both give slot 1: the later one replaces the other, which
        // then costs a map look-up, not a wrong answer.
        Recent& slot = recent_[(reinterpret_cast<std::uintptr_t>(key) >> 2) % RecentSlots];
        if (slot.key == key) return *slot.spellings;
        auto it = byLiteral_.find(key);
        if (it == byLiteral_.end()) {
            // The map is keyed by address and `documented` views the caller's characters, so a key
            // must stay in place, unchanged, for as long as the thread runs.
            it = byLiteral_.emplace(key, Spellings{key, CamelCaseKey(key), NoId}).first;
            Spellings& spellings = it->second;
            // Past 255 keys the id stays NoId and the generation does not move; find() then
            // compares names for that key.
            if (count_ < MaxIds) {
                spellings.id = count_++;
                add(spellings.documented, spellings.id, false);
                if (spellings.camel != spellings.documented) add(spellings.camel, spellings.id, true);
                ++generation_;
            }
        }
        slot = {key, &it->second};
        return it->second;
    }
    // The number of the key spelt `name`, and whether that is its camelCase; NoId for a key
    // never asked for.
    std::uint16_t idOf(std::string_view name, std::uint64_t tag, bool& camel) const {
        // Linear probing needs an empty entry to stop at: 255 keys of two spellings fill at most
        // 510 of the 1024.
        for (std::uint32_t i = hashOf(tag);; i = (i + 1) % Entries) {
            const Entry& e = entries_[i];
            if (e.id == NoId) return NoId;
            // Keys of the same length and first four bytes share a tag, as "NossoNumero" and
            // "NossoCodigo" do, so the name has to be compared too.
            if (e.tag == tag && e.name == name) {
                camel = e.camel;
                return e.id;
            }
        }
    }
    std::uint32_t generation() const { return generation_; }

private:
    struct Recent {
        const char* key = nullptr;
        const Spellings* spellings = nullptr;
    };
    struct Entry {
        std::string_view name;
        std::uint64_t tag = 0;
        std::uint16_t id = NoId;
        bool camel = false;
    };
    static constexpr std::uint16_t MaxIds = 255;  // a reader's slots; two spellings each
    static constexpr std::uint32_t RecentSlots = 1024, Entries = 1024;  // never more than half full
    static std::uint32_t hashOf(std::uint64_t tag) {
        // The shift leaves the top 10 bits of the product, 0 to 1023, which is already the range
        // of the table.
        return std::uint32_t((tag * 0x9E3779B97F4A7C15ull) >> 54) % Entries;
    }
    void add(std::string_view name, std::uint16_t id, bool camel) {
        const std::uint64_t tag = JsonObjectReader::TagOf(name);
        std::uint32_t i = hashOf(tag);
        while (entries_[i].id != NoId) i = (i + 1) % Entries;
        entries_[i] = {name, tag, id, camel};
    }

    std::unordered_map<const char*, Spellings> byLiteral_;  // its nodes never move
    Recent recent_[RecentSlots];
    Entry entries_[Entries];
    std::uint16_t count_ = 0;
    std::uint32_t generation_ = 0;
};

// The members of the readers open on this thread, innermost last.
std::vector<JsonObjectReader::Member>& JsonObjectReader::memberStack() {
    thread_local std::vector<Member> stack;
    return stack;
}

// The length goes above the low 32 bits and the first four bytes below, first byte lowest: "CEP"
// gives 0x300504543.
std::uint64_t JsonObjectReader::TagOf(std::string_view name) {
    std::uint64_t tag = std::uint64_t(name.size()) << 32;
    for (std::size_t i = 0; i < name.size() && i < 4; ++i) tag |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return tag;
}

JsonObjectReader::JsonObjectReader(const FlatJson& document, std::uint32_t object, QString path)
    : document_(document), path_(std::move(path)) {
    open(object);
}

JsonObjectReader::JsonObjectReader(const JsonObjectReader& parent, const char* key, std::uint32_t object)
    : document_(parent.document_), parent_(&parent), key_(key) {
    open(object);
}

// Climbs through the parents, so they must outlive the nested reader: "ContaBancaria" under
// "Cedente" under a title with an empty path gives "Cedente.ContaBancaria".
QString JsonObjectReader::path() const { return parent_ ? parent_->pathOf(key_) : path_; }

void JsonObjectReader::open(std::uint32_t object) {
    const FlatNode& node = document_.node(object);
    // Checked before anything is stacked: a constructor that throws runs no destructor, so members
    // pushed earlier would stay on the thread's stack.
    if (node.kind != FlatKind::Object) {
        const QString own = path();
        throw Error(own.isEmpty() ? QStringLiteral("O título deve ser um objeto JSON")
                                  : QStringLiteral("%1: esperado um objeto JSON").arg(own));
    }
    stack_ = &memberStack();
    known_ = &JsonKnownKeys::OfThisThread();
    auto& stack = *stack_;
    first_ = stack.size();
    // A node's `end` is the index just past its subtree, so the step goes from sibling to sibling:
    // a member at 6 holding an array that ends at 9 is followed by the member at 9.
    for (std::uint32_t c = object + 1; c < node.end; c = document_.node(c).end) {
        const std::string_view name = document_.keyOf(document_.node(c));
        stack.push_back({name, TagOf(name), c, false, NoKey});
    }
    count_ = stack.size() - first_;
    // In a larger object the two index arrays stay unset, so find() has to repeat this test before
    // it reads them. Below the limit a place plus one is at most 254 and fits a byte.
    if (count_ < MaxIndexed) {
        std::fill(std::begin(documented_), std::end(documented_), std::uint8_t(0));
        std::fill(std::begin(camel_), std::end(camel_), std::uint8_t(0));
        resolve();
    }
}

JsonObjectReader::~JsonObjectReader() {
    // Cuts the stack back to where this reader began, also when an exception unwinds; a reader
    // opened later must already be gone.
    if (stack_) stack_->resize(first_);
}

// Worked out anew on each call, because a nested reader's pushes may reallocate the vector. A
// Member pointer must not be kept across the opening of another reader.
JsonObjectReader::Member* JsonObjectReader::begin() const { return stack_->data() + first_; }

QString JsonObjectReader::textOf(const FlatNode& value) const {
    const std::string_view text = document_.textOf(value);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString JsonObjectReader::pathOf(const char* key) const {
    const QString own = path();
    return own.isEmpty() ? QString::fromUtf8(key) : own + u'.' + QString::fromUtf8(key);
}

void JsonObjectReader::fail(const char* key, const QString& why) const {
    throw Error(QStringLiteral("%1: %2").arg(pathOf(key), why));
}

// Numbers once given do not change, so a later run looks up only the members still without one. If
// a name occurs twice, the later member takes the slot and the earlier stays unread for finish()
// to refuse.
void JsonObjectReader::resolve() {
    const JsonKnownKeys& known = *known_;
    generation_ = known.generation();
    Member* members = begin();
    for (std::uint32_t i = 0; i < count_; ++i) {
        Member& m = members[i];
        if (m.id != NoKey) continue;
        bool camel = false;
        const std::uint16_t id = known.idOf(m.name, m.tag, camel);
        if (id == NoId) continue;
        m.id = id;
        (camel ? camel_ : documented_)[id] = std::uint8_t(i + 1);
    }
}

JsonObjectReader::Member* JsonObjectReader::find(const char* key) {
    // The documented spelling, or the camelCase of the commands' output; not both.
    JsonKnownKeys& known = *known_;
    // Must come before the generation test below: asking for a new key may number it, and this
    // reader's members have then to be matched again.
    const Spellings& spellings = known.of(key);
    Member* documented = nullptr;
    Member* camel = nullptr;
    if (spellings.id != NoId && count_ < MaxIndexed) {
        if (generation_ != known.generation()) resolve();
        Member* members = begin();
        if (const std::uint8_t d = documented_[spellings.id]) documented = &members[d - 1];
        if (const std::uint8_t c = camel_[spellings.id]) camel = &members[c - 1];
    } else {
        // Taken for a key without a number or an object of 255 members or more. When both
        // spellings are equal only `documented` is set, so the key does not clash with itself.
        for (Member* member = begin(); member != end(); ++member) {
            if (member->name == spellings.documented)
                documented = member;
            else if (member->name == spellings.camel)
                camel = member;
        }
    }
    if (documented && camel)
        fail(key, QStringLiteral("informada duas vezes (%1 e %2)")
                      .arg(QString::fromUtf8(key), QString::fromStdString(spellings.camel)));
    return documented ? documented : camel;
}

const FlatNode* JsonObjectReader::take(const char* key) {
    Member* member = find(key);
    if (!member) return nullptr;
    // Marked before the null test, so that a null counts as read and finish() accepts it, while
    // the caller's target keeps its value.
    member->read = true;
    const FlatNode& value = document_.node(member->value);
    if (value.kind == FlatKind::Null) return nullptr;
    return &value;
}

void JsonObjectReader::text(const char* key, QString& target, int maxLength) {
    const FlatNode* value = take(key);
    if (!value) return;
    if (value->kind != FlatKind::String) fail(key, QStringLiteral("esperado um texto entre aspas"));
    const QString text = textOf(*value);
    // The length is in UTF-16 units, as QString counts; a negative limit means none. The target is
    // assigned only after the checks.
    if (maxLength >= 0 && text.size() > maxLength)
        fail(key, QStringLiteral("no máximo %1 caracteres (\"%2\")").arg(maxLength).arg(text));
    target = text;
}

void JsonObjectReader::integer(const char* key, int& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    // Compared as unsigned 64-bit before narrowing, so 2147483648 is refused, not wrapped. A
    // Decimal or a quoted number falls through to the failure too.
    if (value->kind == FlatKind::Unsigned && value->number <= std::uint64_t(std::numeric_limits<int>::max())) {
        target = int(value->number);
        return;
    }
    if (value->kind == FlatKind::Integer) {
        const auto n = document_.integerOf(*value);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            target = int(n);
            return;
        }
    }
    fail(key, QStringLiteral("esperado um número inteiro"));
}

void JsonObjectReader::boolean(const char* key, bool& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    if (value->kind != FlatKind::Boolean) fail(key, QStringLiteral("esperado true ou false"));
    target = value->boolean;
}

void JsonObjectReader::date(const char* key, TDateTime& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    if (value->kind != FlatKind::String) fail(key, QStringLiteral("esperada uma data \"dd/mm/aaaa\" entre aspas"));
    try {
        target = TDateTime::Parse(textOf(*value));
    } catch (const Error& error) {
        // Thrown again through fail() so that the parser's message carries the property's path.
        fail(key, error.message());
    }
}

void JsonObjectReader::amount(const char* key, Currency& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    QString text;
    if (value->kind == FlatKind::Unsigned || value->kind == FlatKind::Integer) {
        // The longest 64-bit integer takes 20 characters, sign included, so to_chars has room. It
        // writes no terminator, hence the length taken from `written.ptr`.
        char digits[24];
        const auto written = value->kind == FlatKind::Unsigned
                                 ? std::to_chars(digits, digits + sizeof digits, value->number)
                                 : std::to_chars(digits, digits + sizeof digits, document_.integerOf(*value));
        text = QString::fromLatin1(digits, qsizetype(written.ptr - digits));
    } else if (value->kind == FlatKind::String || value->kind == FlatKind::Decimal) {
        // A Decimal is parsed from its text, with no double in between to round it.
        text = textOf(*value);
    } else {
        fail(key, QStringLiteral("esperado um valor decimal"));
    }
    try {
        target = Currency::Parse(text);
    } catch (const Error& error) {
        fail(key, error.message());
    }
}

void JsonObjectReader::givenAmount(const char* key, Currency& target) {
    // Looks at the node before amount() does, since take() answers the same for null as for an
    // absent key. An absent key still leaves the target alone.
    if (const Member* member = find(key); member && document_.node(member->value).kind == FlatKind::Null)
        fail(key, QStringLiteral("o valor está vazio (null); informe o valor"));
    amount(key, target);
}

void JsonObjectReader::digits(const char* key, QString& target, int maxDigits) {
    // Starts from the target's present value, so with an absent or null key that value is checked
    // as well. An empty text passes; only ASCII '0' to '9' count as digits.
    QString text = target;
    this->text(key, text);
    const bool code = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!text.isEmpty() && (!code || text.size() > maxDigits))
        fail(key, QStringLiteral("esperado um código de até %1 dígitos (\"%2\")").arg(maxDigits).arg(text));
    target = text;
}

void JsonObjectReader::lines(const char* key, QStringList& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    if (value->kind != FlatKind::Array) fail(key, QStringLiteral("esperada uma lista de textos"));
    QStringList result;
    // The distance from node 0 is the array's own index, which relies on the nodes lying side by
    // side; for an array at 7 the first item is at 8.
    const auto first = std::uint32_t(value - &document_.node(0)) + 1;
    for (std::uint32_t c = first; c < value->end; c = document_.node(c).end) {
        const FlatNode& line = document_.node(c);
        if (line.kind != FlatKind::String) fail(key, QStringLiteral("esperada uma lista de textos"));
        result << textOf(line);
    }
    target = result;
}

// With an absent or null key `read` is not called. Otherwise the nested object is finished here,
// so the callback need not do it.
void JsonObjectReader::object(const char* key, const std::function<void(JsonObjectReader&)>& read) {
    const FlatNode* value = take(key);
    if (!value) return;
    JsonObjectReader sub(*this, key, std::uint32_t(value - &document_.node(0)));
    read(sub);
    sub.finish();
}

// Uses find() and not take(), so even a null under one of these keys is refused.
void JsonObjectReader::computed(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (find(key))
            fail(key, QStringLiteral("propriedade calculada pelo boleto, não pode ser informada"));
}

void JsonObjectReader::finish() const {
    // The first unread key in the order of the keys' bytes, as a sorted object gives it.
    const Member* first = nullptr;
    for (const Member* member = begin(); member != end(); ++member)
        if (!member->read && (!first || member->name < first->name))
            first = member;
    // The name is a view with no terminator of its own; the temporary string supplies one and
    // lives until fail() has built its message.
    if (first)
        fail(std::string(first->name).c_str(), QStringLiteral("propriedade desconhecida"));
}

} // namespace praxo::boleto
