#include "Clock.h"

namespace praxo {
namespace {
std::function<QDateTime()>& clockSlot() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime LocalNow() { return clockSlot() ? clockSlot()() : QDateTime::currentDateTime(); }

QDate LocalToday() {
    if (clockSlot()) return clockSlot()().date();
    // Local time is worked out under a process-wide lock (the time zone rules), which threads
    // drawing thousands of boletos a second would queue on: each thread works the date out
    // once per second of the clock and keeps it for that second.
    thread_local qint64 second = -1;
    thread_local QDate date;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        date = QDateTime::fromSecsSinceEpoch(now).date();
        second = now;
    }
    return date;
}

void SetLocalClock(std::function<QDateTime()> clock) { clockSlot() = std::move(clock); }

} // namespace praxo
