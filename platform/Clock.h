// The workstation's clock, replaceable so that tests can put it where they need it.
#pragma once

#include <QDateTime>

#include <functional>

namespace praxo {

QDateTime LocalNow();
// The local date of LocalNow(), cheap enough to ask for every title of a batch drawn on
// several threads at once.
QDate LocalToday();
// An empty function restores the real clock.
void SetLocalClock(std::function<QDateTime()> clock);

} // namespace praxo
