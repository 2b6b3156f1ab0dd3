#include "Clock.h"

namespace praxo {
namespace {
std::function<QDateTime()>& clockSlot() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime LocalNow() { return clockSlot() ? clockSlot()() : QDateTime::currentDateTime(); }

void SetLocalClock(std::function<QDateTime()> clock) { clockSlot() = std::move(clock); }

} // namespace praxo
