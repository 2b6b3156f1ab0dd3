// One function per writer unit, each answering its writer's description; the registry
// lists them in kUnits.
#pragma once

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa {

// Declared ahead of the table because the table takes the addresses of these functions. Each one
// needs a definition in the same namespace under the exact same name, or the program does not
// link.
WriterDescription GeraRemessaCobrancaBrasilWriter();
WriterDescription GeraRemessaCobrancaBradescoWriter();
WriterDescription GeraRemessaCobrancaSifraBradescoWriter();
WriterDescription GeraRemessaCobrancaAthenaWriter();
WriterDescription GeraRemessaCobrancaBradescoSacadorRegistro7Writer();
WriterDescription GeraRemessaCobrancaQIQuataWriter();
WriterDescription GeraRemessaCobrancaUY3Writer();
WriterDescription GeraRemessaCobrancaFinaxisWriter();
WriterDescription GeraRemessaCobrancaBradescoSacadorWriter();
WriterDescription GeraRemessaCobrancaBradescoFactoringWriter();
WriterDescription GeraRemessaCobrancaSulInvestWriter();
WriterDescription GeraRemessaCobrancaValeCredWriter();
WriterDescription GeraRemessaCobrancaSifraOpiniaoWriter();

// Holds function addresses, so nothing is built until an entry is called, and each call returns a
// description by value. Being inline, the table is one object for all the sources that include it.
// Declaring a writer does not list it: a new one needs its line above and its entry here.
inline constexpr WriterDescription (*kUnits[])() = {
    GeraRemessaCobrancaBrasilWriter,
    GeraRemessaCobrancaBradescoWriter,
    GeraRemessaCobrancaSifraBradescoWriter,
    GeraRemessaCobrancaAthenaWriter,
    GeraRemessaCobrancaBradescoSacadorRegistro7Writer,
    GeraRemessaCobrancaQIQuataWriter,
    GeraRemessaCobrancaUY3Writer,
    GeraRemessaCobrancaFinaxisWriter,
    GeraRemessaCobrancaBradescoSacadorWriter,
    GeraRemessaCobrancaBradescoFactoringWriter,
    GeraRemessaCobrancaSulInvestWriter,
    GeraRemessaCobrancaValeCredWriter,
    GeraRemessaCobrancaSifraOpiniaoWriter,
};

} // namespace praxo::remessa
