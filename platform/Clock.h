// The workstation's clock, replaceable so that tests can put it where they need it.
#pragma once

#include <QDateTime>

#include <functional>

namespace praxo {

QDateTime LocalNow();
// An empty function restores the real clock.
void SetLocalClock(std::function<QDateTime()> clock);

} // namespace praxo
