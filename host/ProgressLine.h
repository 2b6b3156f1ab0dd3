// One progress line on stderr for long work (lines done, rate, time left), redrawn in
// place at most ten times a second and only when stderr is a terminal; Finish clears it so
// that the summary that follows stands alone.
#pragma once

#include <QElapsedTimer>
#include <QString>

namespace praxo::host {

class ProgressLine {
public:
    // `unit` names what is counted ("linhas", "títulos").
    ProgressLine(QString label, QString unit);
    ~ProgressLine();

    void Update(qint64 done, qint64 total);
    void Finish();
    bool Active() const { return terminal_; }

    // The text of the line, for a terminal or a test.
    static QString Text(const QString& label, const QString& unit, qint64 done, qint64 total, qint64 elapsedMs);

private:
    QString label_, unit_;
    bool terminal_ = false;
    bool drawn_ = false;
    QElapsedTimer clock_;
    qint64 lastDraw_ = -1;
};

} // namespace praxo::host
