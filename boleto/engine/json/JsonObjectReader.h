// Reads the properties of one JSON object into the model, naming the property's path in
// every error, and refuses the keys nothing asked for. A key is taken as the model names it
// or in camelCase ("NossoNumero" or "nossoNumero").
#pragma once

#include "FlatJson.h"

#include "boleto/engine/model/Currency.h"
#include "boleto/engine/model/Enumerations.h"
#include "boleto/engine/model/TDateTime.h"

#include "platform/Errors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace praxo::boleto {

class JsonObjectReader {
public:
    // `path` is the object's own path ("Cedente.ContaBancaria"), empty for the title; the
    // object is the node `object` of `document`.
    JsonObjectReader(const FlatJson& document, std::uint32_t object, QString path);
    ~JsonObjectReader();
    JsonObjectReader(const JsonObjectReader&) = delete;
    JsonObjectReader& operator=(const JsonObjectReader&) = delete;

    void text(const char* key, QString& target, int maxLength = -1);
    void integer(const char* key, int& target);
    void boolean(const char* key, bool& target);
    void date(const char* key, TDateTime& target);
    void amount(const char* key, Currency& target);
    // An amount that, when its key is given, must hold one: a null is refused, not read as 0.
    void givenAmount(const char* key, Currency& target);
    // A code of 1 to `maxDigits` digits, as a text ("341", "1"); a longer one is no code.
    void digits(const char* key, QString& target, int maxDigits);
    void lines(const char* key, QStringList& target);
    void object(const char* key, const std::function<void(JsonObjectReader&)>& read);
    template <typename E>
    void enumeration(const char* key, E& target);
    // Properties the engine computes: refused when given.
    void computed(std::initializer_list<const char*> keys);
    // Refuses every key no reader call consumed.
    void finish() const;

    // The length and first bytes of a key: keys of different tags differ.
    static std::uint64_t TagOf(std::string_view name);

private:
    // The object's keys side by side, so that each look-up is one short pass.
    struct Member {
        std::string_view name;
        std::uint64_t tag;  // TagOf(name)
        std::uint32_t value;  // its node
        bool read;  // asked for by a reader call
        std::uint32_t next;  // the next member of the same bucket, or None
    };
    static constexpr std::uint32_t None = std::uint32_t(-1);
    static constexpr int BucketBits = 6;
    static std::uint32_t bucketOf(std::uint64_t tag) { return std::uint32_t((tag * 0x9E3779B97F4A7C15ull) >> (64 - BucketBits)); }
    Member* lookUp(std::string_view name, std::uint64_t tag) const;
    // The key under either of its spellings (JsonKeys.h).
    Member* find(const char* key);
    // The value under the key, or none when absent or null; marks the key as read.
    const FlatNode* take(const char* key);
    QString pathOf(const char* key) const;
    QString textOf(const FlatNode& value) const;
    [[noreturn]] void fail(const char* key, const QString& why) const;
    static std::vector<Member>& memberStack();
    Member* begin() const;
    Member* end() const { return begin() + count_; }

    const FlatJson& document_;
    QString path_;
    // The members lie on one stack per thread: a reader inside another (a nested object)
    // stacks its own after its parent's and takes them off when it ends.
    std::size_t first_ = 0, count_ = 0;
    // The members by their tag's bucket: a key is found without a pass over them all.
    std::uint32_t buckets_[1u << BucketBits];
};

template <typename E>
void JsonObjectReader::enumeration(const char* key, E& target) {
    const FlatNode* value = take(key);
    if (!value) return;
    if (value->kind != FlatKind::String) fail(key, QStringLiteral("esperado o nome de um membro da enumeração"));
    const QString name = textOf(*value);
    const auto member = EnumFromName<E>(name);
    if (!member) {
        const auto names = EnumMemberNames<E>();
        QStringList all;
        for (const char* n : names) all << QString::fromLatin1(n);
        fail(key, QStringLiteral("\"%1\" não é um membro válido (%2)").arg(name, all.join(QStringLiteral(", "))));
    }
    target = *member;
}

} // namespace praxo::boleto
