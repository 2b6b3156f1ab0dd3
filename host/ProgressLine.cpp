/*
 * Turns counts and elapsed time into Brazilian-formatted text and repaints it over one terminal
 * row. Update decides whether to draw, Text does the wording from its arguments alone, and Finish,
 * which the destructor also runs, erases what was drawn.
 */
#include "ProgressLine.h"

#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace praxo::host {
namespace {

QString number(qint64 n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// Minutes never roll into hours: 3725 seconds gives 62:05.
QString duration(qint64 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

ProgressLine::ProgressLine(QString label, QString unit)
    : label_(std::move(label)), unit_(std::move(unit)), terminal_(::isatty(STDERR_FILENO) == 1) {
    clock_.start();
}

ProgressLine::~ProgressLine() { Finish(); }

QString ProgressLine::Text(const QString& label, const QString& unit, qint64 done, qint64 total, qint64 elapsedMs) {
    QString text = QStringLiteral("%1: %2").arg(label, number(done));
    if (total > 0)
        text += QStringLiteral("/%1").arg(number(total));
    text += QLatin1Char(' ') + unit;
    if (elapsedMs > 0 && done > 0) {
        const double rate = double(done) * 1000.0 / double(elapsedMs);
        text += QStringLiteral(", %1/s").arg(number(qint64(rate)));
        // For 300 of 1000 after 2000 ms, the rate is 150/s and 700 / 150 + 0.5 truncates to 5,
        // shown as 0:05.
        if (total > done && rate > 0)
            text += QStringLiteral(", faltam %1").arg(duration(qint64(double(total - done) / rate + 0.5)));
    }
    return text;
}

void ProgressLine::Update(qint64 done, qint64 total) {
    if (!terminal_)
        return;
    const qint64 now = clock_.elapsed();
    // Reaching the total bypasses the 100 ms wait, so the final count is drawn.
    if (lastDraw_ >= 0 && now - lastDraw_ < 100 && done < total)
        return;
    lastDraw_ = now;
    drawn_ = true;
    std::fprintf(stderr, "\r\033[K%s", Text(label_, unit_, done, total, now).toUtf8().constData());
    std::fflush(stderr);
}

void ProgressLine::Finish() {
    // Writes nothing if no line is showing, so repeated calls are harmless.
    if (drawn_)
        std::fputs("\r\033[K", stderr);
    drawn_ = false;
}

} // namespace praxo::host
