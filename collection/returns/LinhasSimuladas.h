// A simulated import stores its lines in a table of its own session, made like the return
// lines' table (columns, defaults, checks, keys, triggers, and its foreign keys checked by
// triggers, which a temporary table cannot hold) and gone with the transaction: it refuses
// the lines that table refuses, and the line table keeps no rows of a simulation to undo
// (no dead rows, no grown file or indexes).
#pragma once

#include <QString>

namespace praxo {

class Session;

// Makes the table inside the session's open transaction; answers its name for the import.
QString CriaLinhasSimuladas(Session& session);

} // namespace praxo
