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

// The members of the readers open on this thread, innermost last.
std::vector<JsonObjectReader::Member>& JsonObjectReader::memberStack() {
    thread_local std::vector<Member> stack;
    return stack;
}

std::uint64_t JsonObjectReader::TagOf(std::string_view name) {
    std::uint64_t tag = std::uint64_t(name.size()) << 32;
    for (std::size_t i = 0; i < name.size() && i < 4; ++i) tag |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return tag;
}

JsonObjectReader::JsonObjectReader(const FlatJson& document, std::uint32_t object, QString path)
    : document_(document), path_(std::move(path)) {
    const FlatNode& node = document_.node(object);
    if (node.kind != FlatKind::Object)
        throw Error(path_.isEmpty() ? QStringLiteral("O título deve ser um objeto JSON")
                                    : QStringLiteral("%1: esperado um objeto JSON").arg(path_));
    auto& stack = memberStack();
    first_ = stack.size();
    std::fill(std::begin(buckets_), std::end(buckets_), None);
    for (std::uint32_t c = object + 1; c < node.end; c = document_.node(c).end) {
        const std::string_view name = document_.keyOf(document_.node(c));
        const std::uint64_t tag = TagOf(name);
        std::uint32_t& bucket = buckets_[bucketOf(tag)];
        stack.push_back({name, tag, c, false, bucket});
        bucket = std::uint32_t(stack.size() - 1 - first_);
    }
    count_ = stack.size() - first_;
}

JsonObjectReader::Member* JsonObjectReader::lookUp(std::string_view name, std::uint64_t tag) const {
    Member* members = begin();
    for (std::uint32_t i = buckets_[bucketOf(tag)]; i != None; i = members[i].next)
        if (members[i].tag == tag && members[i].name == name) return &members[i];
    return nullptr;
}

JsonObjectReader::~JsonObjectReader() { memberStack().resize(first_); }

JsonObjectReader::Member* JsonObjectReader::begin() const { return memberStack().data() + first_; }

QString JsonObjectReader::textOf(const FlatNode& value) const {
    const std::string_view text = document_.textOf(value);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString JsonObjectReader::pathOf(const char* key) const {
    return path_.isEmpty() ? QString::fromUtf8(key) : path_ + u'.' + QString::fromUtf8(key);
}

void JsonObjectReader::fail(const char* key, const QString& why) const {
    throw Error(QStringLiteral("%1: %2").arg(pathOf(key), why));
}

namespace {

struct Spellings {
    std::string_view documented;
    std::string camel;
    std::uint64_t documentedTag, camelTag;
};

// A title asks for the same hundred keys, always as literals: their camelCase is worked out
// once per thread, not at every look-up.
const Spellings& spellingsOf(const char* key) {
    // A slot per address in front of the map: a look-up is then one comparison.
    struct Slot {
        const char* key = nullptr;
        const Spellings* spellings = nullptr;
    };
    thread_local std::unordered_map<const char*, Spellings> known;
    thread_local Slot recent[1024];
    Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(key) >> 2) % 1024];
    if (slot.key == key) return *slot.spellings;
    auto it = known.find(key);
    if (it == known.end()) {
        Spellings spellings{key, CamelCaseKey(key), 0, 0};
        spellings.documentedTag = JsonObjectReader::TagOf(spellings.documented);
        spellings.camelTag = JsonObjectReader::TagOf(spellings.camel);
        it = known.emplace(key, std::move(spellings)).first;
    }
    slot = {key, &it->second};
    return it->second;
}

} // namespace

JsonObjectReader::Member* JsonObjectReader::find(const char* key) {
    // The documented spelling, or the camelCase of the commands' output; not both.
    const Spellings& spellings = spellingsOf(key);
    Member* documented = lookUp(spellings.documented, spellings.documentedTag);
    Member* camel = lookUp(spellings.camel, spellings.camelTag);
    if (camel == documented) camel = nullptr;  // a key whose two spellings are one
    if (documented && camel)
        fail(key, QStringLiteral("informada duas vezes (%1 e %2)")
                      .arg(QString::fromUtf8(key), QString::fromStdString(spellings.camel)));
    return documented ? documented : camel;
}

const FlatNode* JsonObjectReader::take(const char* key) {
    Member* member = find(key);
    if (!member) return nullptr;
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
    if (maxLength >= 0 && text.size() > maxLength)
        fail(key, QStringLiteral("no máximo %1 caracteres (\"%2\")").arg(maxLength).arg(text));
    target = text;
}

void JsonObjectReader::integer(const char* key, int& target) {
    const FlatNode* value = take(key);
    if (!value) return;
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
        fail(key, error.message());
    }
}

void JsonObjectReader::amount(const char* key, Currency& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    QString text;
    if (value->kind == FlatKind::Unsigned || value->kind == FlatKind::Integer) {
        char digits[24];
        const auto written = value->kind == FlatKind::Unsigned
                                 ? std::to_chars(digits, digits + sizeof digits, value->number)
                                 : std::to_chars(digits, digits + sizeof digits, document_.integerOf(*value));
        text = QString::fromLatin1(digits, qsizetype(written.ptr - digits));
    } else if (value->kind == FlatKind::String || value->kind == FlatKind::Decimal) {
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
    if (const Member* member = find(key); member && document_.node(member->value).kind == FlatKind::Null)
        fail(key, QStringLiteral("o valor está vazio (null); informe o valor"));
    amount(key, target);
}

void JsonObjectReader::digits(const char* key, QString& target, int maxDigits) {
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
    const auto first = std::uint32_t(value - &document_.node(0)) + 1;
    for (std::uint32_t c = first; c < value->end; c = document_.node(c).end) {
        const FlatNode& line = document_.node(c);
        if (line.kind != FlatKind::String) fail(key, QStringLiteral("esperada uma lista de textos"));
        result << textOf(line);
    }
    target = result;
}

void JsonObjectReader::object(const char* key, const std::function<void(JsonObjectReader&)>& read) {
    const FlatNode* value = take(key);
    if (!value) return;
    JsonObjectReader sub(document_, std::uint32_t(value - &document_.node(0)), pathOf(key));
    read(sub);
    sub.finish();
}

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
    if (first)
        fail(std::string(first->name).c_str(), QStringLiteral("propriedade desconhecida"));
}

} // namespace praxo::boleto
