// Rules of the occurrences of a payable title: a date complement is stored as its eight
// digits, the user's rights to record and delete, and title-changing occurrences deleted
// newest first.
#pragma once

#include <QString>

namespace praxo {

class Session;

// "05/03/2024" -> "05032024": the digits of a complement typed in the date mask.
QString ComplementoData(const QString& digitado);

// Refuses (message box and silent stop) the deletion of an occurrence the user may not
// delete, that a logistics occurrence or the fixed-day due-date rule created, or that is a
// title-changing occurrence older than the newest one of its title.
void VerificaExclusaoOcorrencia(Session& session, double idHistorico);

} // namespace praxo
