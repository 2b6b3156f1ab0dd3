// Reads the properties of one JSON object into the model, naming the property's path in
// every error, and refuses the keys nothing asked for. A key is taken as the model names it
// or in camelCase ("NossoNumero" or "nossoNumero").
#pragma once

#include "boleto/engine/model/Currency.h"
#include "boleto/engine/model/Enumerations.h"
#include "boleto/engine/model/TDateTime.h"

#include "platform/Errors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace praxo::boleto {

class JsonObjectReader {
public:
    // `path` is the object's own path ("Cedente.ContaBancaria"), empty for the title.
    JsonObjectReader(const nlohmann::json& object, QString path);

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
        const nlohmann::json* value;
        bool read;  // asked for by a reader call
    };
    // The key under either of its spellings (JsonKeys.h).
    Member* find(const char* key);
    // The value under the key, or none when absent or null; marks the key as read.
    const nlohmann::json* take(const char* key);
    QString pathOf(const char* key) const;
    [[noreturn]] void fail(const char* key, const QString& why) const;

    const nlohmann::json& object_;
    QString path_;
    std::vector<Member> members_;
};

template <typename E>
void JsonObjectReader::enumeration(const char* key, E& target) {
    const nlohmann::json* value = take(key);
    if (!value) return;
    if (!value->is_string()) fail(key, QStringLiteral("esperado o nome de um membro da enumeração"));
    const QString name = QString::fromStdString(value->get_ref<const std::string&>());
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
