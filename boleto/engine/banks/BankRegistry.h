// The registry of bank-rule classes by name, filled once with the 28 banks and read-only
// afterwards, so lookups need no lock.
#pragma once

#include "BankRules.h"

#include <QString>

#include <span>

namespace praxo::boleto {

// The class registered under that exact name ("TbqBanco341"), or none.
const BankRules* FindBankClass(const QString& className);
// The class of a three-character bank code ("TbqBanco" + code), or none.
const BankRules* FindBankRules(const QString& codigo3);
// Every registered class, in the order of registration.
std::span<const BankRules* const> RegisteredBankClasses();

} // namespace praxo::boleto
