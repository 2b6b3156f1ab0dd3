// Filled examples of contracts and the comparison of two contracts, value by value and
// flag by flag: the round trip of `soap --exemplo`, the tests and the benchmark use them.
#pragma once

#include "Contract.h"

#include <memory>

namespace praxo::services {

// A contract with every property assigned (through its setter when it has one): arrays
// hold two items, nested contracts are filled down to `depth` levels (deeper ones are
// left unassigned, so recursive types end).
std::unique_ptr<Contract> FilledContract(const TypeInfo& cls, int depth = 3);
// One value of a type, as FilledContract puts in a property; `seed` varies the values.
Value SampleValue(const TypeRef& type, const ModuleTypes& module, int seed, int depth);

// The first difference between two contracts ("Path: what differs"), empty when equal in
// values and specified flags.
QString CompareContracts(const Contract& a, const Contract& b);

} // namespace praxo::services
