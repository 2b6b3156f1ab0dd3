// The system's audit trail (PRAXO.LOG_PRAXO): one row per audited change, written only
// while the configuration's ativa_log_auditoria is 0. Writing it never fails the user's
// action: a database error gives false.
#pragma once

#include <QString>

namespace praxo {

class Session;

// Each text is cut to its first 50 characters; true when the row was written.
bool Registra_Log_PRAXO(Session& session, const QString& form, const QString& action, const QString& observacao);

} // namespace praxo
