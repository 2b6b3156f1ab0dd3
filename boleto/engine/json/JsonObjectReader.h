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

class JsonKnownKeys;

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
    static constexpr std::uint16_t NoKey = 0xFFFF;

private:
    // The object's keys side by side; each is numbered as the keys asked for on this thread
    // are, so that a look-up is one slot, not a pass.
    struct Member {
        std::string_view name;
        std::uint64_t tag;  // TagOf(name)
        std::uint32_t value;  // its node
        bool read;  // asked for by a reader call
        std::uint16_t id;  // its key's number, NoKey while no reader asked for it
    };
    static constexpr std::size_t MaxIndexed = 255;  // an object of more members is searched by a pass

    // A nested object: its path is worked out only for a message.
    JsonObjectReader(const JsonObjectReader& parent, const char* key, std::uint32_t object);
    void open(std::uint32_t object);
    // Numbers the members by the keys known now.
    void resolve();
    // The key under either of its spellings (JsonKeys.h).
    Member* find(const char* key);
    // The value under the key, or none when absent or null; marks the key as read.
    const FlatNode* take(const char* key);
    QString path() const;
    QString pathOf(const char* key) const;
    QString textOf(const FlatNode& value) const;
    [[noreturn]] void fail(const char* key, const QString& why) const;
    static std::vector<Member>& memberStack();
    Member* begin() const;
    Member* end() const { return begin() + count_; }

    const FlatJson& document_;
    QString path_;
    const JsonObjectReader* parent_ = nullptr;
    const char* key_ = nullptr;  // under the parent
    // The members lie on one stack per thread: a reader inside another (a nested object)
    // stacks its own after its parent's and takes them off when it ends.
    std::vector<Member>* stack_ = nullptr;
    JsonKnownKeys* known_ = nullptr;  // this thread's
    std::size_t first_ = 0, count_ = 0;
    std::uint32_t generation_ = 0;  // of the keys known when the members were numbered
    // A member's place plus one by its key's number, 0 for none.
    std::uint8_t documented_[256], camel_[256];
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
