#include "JsonObjectReader.h"

#include "ExactJson.h"
#include "JsonKeys.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace praxo::boleto {

using nlohmann::json;

std::uint64_t JsonObjectReader::TagOf(std::string_view name) {
    std::uint64_t tag = std::uint64_t(name.size()) << 32;
    for (std::size_t i = 0; i < name.size() && i < 4; ++i) tag |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return tag;
}

JsonObjectReader::JsonObjectReader(const json& object, QString path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object())
        throw Error(path_.isEmpty() ? QStringLiteral("O título deve ser um objeto JSON")
                                    : QStringLiteral("%1: esperado um objeto JSON").arg(path_));
    const auto& members = object_.get_ref<const json::object_t&>();
    members_.reserve(members.size());
    for (const auto& [name, value] : members) members_.push_back({name, TagOf(name), &value, false});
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
    thread_local std::unordered_map<const char*, Spellings> known;
    auto it = known.find(key);
    if (it == known.end()) {
        Spellings spellings{key, CamelCaseKey(key), 0, 0};
        spellings.documentedTag = JsonObjectReader::TagOf(spellings.documented);
        spellings.camelTag = JsonObjectReader::TagOf(spellings.camel);
        it = known.emplace(key, std::move(spellings)).first;
    }
    return it->second;
}

} // namespace

JsonObjectReader::Member* JsonObjectReader::find(const char* key) {
    // The documented spelling, or the camelCase of the commands' output; not both. An object
    // holds a handful of keys: a pass over them, the lengths first, beats two searches.
    const Spellings& spellings = spellingsOf(key);
    Member* documented = nullptr;
    Member* camel = nullptr;
    for (Member& member : members_) {
        if (member.tag == spellings.documentedTag && member.name == spellings.documented)
            documented = &member;
        else if (member.tag == spellings.camelTag && member.name == spellings.camel)
            camel = &member;
    }
    if (documented && camel)
        fail(key, QStringLiteral("informada duas vezes (%1 e %2)")
                      .arg(QString::fromUtf8(key), QString::fromStdString(spellings.camel)));
    return documented ? documented : camel;
}

const json* JsonObjectReader::take(const char* key) {
    Member* member = find(key);
    if (!member) return nullptr;
    member->read = true;
    if (member->value->is_null()) return nullptr;
    return member->value;
}

void JsonObjectReader::text(const char* key, QString& target, int maxLength) {
    const json* value = take(key);
    if (!value) return;
    if (!value->is_string()) fail(key, QStringLiteral("esperado um texto entre aspas"));
    const QString text = QString::fromStdString(value->get_ref<const std::string&>());
    if (maxLength >= 0 && text.size() > maxLength)
        fail(key, QStringLiteral("no máximo %1 caracteres (\"%2\")").arg(maxLength).arg(text));
    target = text;
}

void JsonObjectReader::integer(const char* key, int& target) {
    const json* value = take(key);
    if (!value) return;
    if (value->is_number_unsigned() && value->get<json::number_unsigned_t>() <= std::numeric_limits<int>::max()) {
        target = int(value->get<json::number_unsigned_t>());
        return;
    }
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const auto n = value->get<json::number_integer_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            target = int(n);
            return;
        }
    }
    fail(key, QStringLiteral("esperado um número inteiro"));
}

void JsonObjectReader::boolean(const char* key, bool& target) {
    const json* value = take(key);
    if (!value) return;
    if (!value->is_boolean()) fail(key, QStringLiteral("esperado true ou false"));
    target = value->get<bool>();
}

void JsonObjectReader::date(const char* key, TDateTime& target) {
    const json* value = take(key);
    if (!value) return;
    if (!value->is_string()) fail(key, QStringLiteral("esperada uma data \"dd/mm/aaaa\" entre aspas"));
    try {
        target = TDateTime::Parse(QString::fromStdString(value->get_ref<const std::string&>()));
    } catch (const Error& error) {
        fail(key, error.message());
    }
}

void JsonObjectReader::amount(const char* key, Currency& target) {
    const json* value = take(key);
    if (!value) return;
    QString text;
    if (value->is_number_integer())
        text = QString::fromStdString(value->dump());
    else if (value->is_string())
        text = QString::fromStdString(value->get_ref<const std::string&>());
    else if (!ExactDecimalText(*value, text))
        fail(key, QStringLiteral("esperado um valor decimal"));
    try {
        target = Currency::Parse(text);
    } catch (const Error& error) {
        fail(key, error.message());
    }
}

void JsonObjectReader::givenAmount(const char* key, Currency& target) {
    if (const Member* member = find(key); member && member->value->is_null())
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
    const json* value = take(key);
    if (!value) return;
    if (!value->is_array()) fail(key, QStringLiteral("esperada uma lista de textos"));
    QStringList result;
    for (const json& line : *value) {
        if (!line.is_string()) fail(key, QStringLiteral("esperada uma lista de textos"));
        result << QString::fromStdString(line.get_ref<const std::string&>());
    }
    target = result;
}

void JsonObjectReader::object(const char* key, const std::function<void(JsonObjectReader&)>& read) {
    const json* value = take(key);
    if (!value) return;
    JsonObjectReader sub(*value, pathOf(key));
    read(sub);
    sub.finish();
}

void JsonObjectReader::computed(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (find(key))
            fail(key, QStringLiteral("propriedade calculada pelo boleto, não pode ser informada"));
}

void JsonObjectReader::finish() const {
    for (const Member& member : members_)
        if (!member.read)
            fail(std::string(member.name).c_str(), QStringLiteral("propriedade desconhecida"));
}

} // namespace praxo::boleto
