// The rules of the 28 banks, one file each; the registry lists them all by hand so that
// none is lost when the engine is linked as a static library.
#pragma once

#include "BankRules.h"

namespace praxo::boleto {

const BankRules& TbqBanco001();
const BankRules& TbqBanco004();
const BankRules& TbqBanco021();
const BankRules& TbqBanco033();
const BankRules& TbqBanco094();
const BankRules& TbqBanco104();
const BankRules& TbqBanco212();
const BankRules& TbqBanco224();
const BankRules& TbqBanco237();
const BankRules& TbqBanco246();
const BankRules& TbqBanco275();
const BankRules& TbqBanco329();
const BankRules& TbqBanco341();
const BankRules& TbqBanco347();
const BankRules& TbqBanco356();
const BankRules& TbqBanco399();
const BankRules& TbqBanco409();
const BankRules& TbqBanco422();
const BankRules& TbqBanco453();
const BankRules& TbqBanco457();
const BankRules& TbqBanco479();
const BankRules& TbqBanco604();
const BankRules& TbqBanco643();
const BankRules& TbqBanco653();
const BankRules& TbqBanco707();
const BankRules& TbqBanco745();
const BankRules& TbqBanco748();
const BankRules& TbqBanco756();

} // namespace praxo::boleto
