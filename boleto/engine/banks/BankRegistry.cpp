/*
 * Builds one table of bank rules on first use and answers lookups from it. The constructor walks
 * the hand-written list and files each class by name and, when the name ends in a three-digit
 * code, by number too. Codes of three digits then index an array, while other codes go through the
 * name hash; both give null when nothing is registered.
 */
#include "BankRegistry.h"

#include "BankClasses.h"

#include <QHash>

#include <array>

namespace praxo::boleto {
namespace {

struct Registry {
    // The size must match the list below: a missing entry would leave a null pointer that the
    // constructor's loop dereferences.
    std::array<const BankRules*, 28> ordered{};
    QHash<QString, const BankRules*> byName;
    std::array<const BankRules*, 1000> byCode{};  // the same classes, by numeric code

    Registry() {
        ordered = {&TbqBanco707(), &TbqBanco237(), &TbqBanco001(), &TbqBanco004(), &TbqBanco275(), &TbqBanco356(),
                   &TbqBanco033(), &TbqBanco341(), &TbqBanco453(), &TbqBanco422(), &TbqBanco399(), &TbqBanco479(),
                   &TbqBanco409(), &TbqBanco347(), &TbqBanco653(), &TbqBanco745(), &TbqBanco748(), &TbqBanco756(),
                   &TbqBanco104(), &TbqBanco246(), &TbqBanco212(), &TbqBanco643(), &TbqBanco224(), &TbqBanco021(),
                   &TbqBanco604(), &TbqBanco329(), &TbqBanco457(), &TbqBanco094()};
        for (const BankRules* rules : ordered) {
            const QString name = QString::fromLatin1(rules->ClassName);
            // A second registration under the same name does nothing.
            if (byName.contains(name)) continue;
            byName.insert(name, rules);
            bool numeric = false;
            // Skips the eight characters of "TbqBanco": "TbqBanco341" has 11 characters and gives
            // 341. The length test keeps the index from passing 999.
            const int code = name.mid(8).toInt(&numeric);
            if (numeric && name.size() == 11) byCode[std::size_t(code)] = rules;
        }
    }
};

const Registry& registry() {
    static const Registry instance;
    return instance;
}

bool isThreeDigits(const QString& code) {
    if (code.size() != 3) return false;
    // Accepts ASCII digits only, because the index arithmetic in FindBankRules subtracts '0';
    // "341" becomes 300 + 40 + 1.
    for (QChar c : code)
        if (c.unicode() < '0' || c.unicode() > '9') return false;
    return true;
}

} // namespace

const BankRules* FindBankClass(const QString& className) { return registry().byName.value(className); }

const BankRules* FindBankRules(const QString& codigo3) {
    if (isThreeDigits(codigo3)) {
        const auto* d = codigo3.constData();
        return registry()
            .byCode[std::size_t((d[0].unicode() - '0') * 100 + (d[1].unicode() - '0') * 10 + (d[2].unicode() - '0'))];
    }
    return FindBankClass(QStringLiteral("TbqBanco") + codigo3);
}

std::span<const BankRules* const> RegisteredBankClasses() { return registry().ordered; }

} // namespace praxo::boleto
