// CNAB 400 records for the tests that write a bank file of their own.
#pragma once

#include <QByteArray>

#include <initializer_list>
#include <utility>

namespace praxo::test {

// A 400-character record with these values at these 1-based positions, ended by CR LF.
QByteArray RegistroCnab400(std::initializer_list<std::pair<int, QByteArray>> campos);

// The demo's remittance to Bradesco of titles 1001 (1.500,00) and 1002 (800,00) of account 5,
// as it was sent.
QByteArray RemessaDemoTitulos1001e1002();

} // namespace praxo::test
