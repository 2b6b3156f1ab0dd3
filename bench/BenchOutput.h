// What a benchmark checks of its output once its runs are over: a written file is there and
// holds the lines it should, shown as a counter beside the timing. A benchmark whose output
// is wrong is marked as failed rather than reported with a figure. And the median its
// figures are given as.
#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

// The middle of the runs once sorted; for an even count the mean of the two middle ones
// (scripts/bench-base.sh takes the same rule); 0 without runs.
inline double median(std::vector<double> runs) {
    if (runs.empty())
        return 0;
    const std::size_t half = runs.size() / 2;
    std::nth_element(runs.begin(), runs.begin() + std::ptrdiff_t(half), runs.end());
    const double upper = runs[half];
    if (runs.size() % 2)
        return upper;
    return (*std::max_element(runs.begin(), runs.begin() + std::ptrdiff_t(half)) + upper) / 2;
}

// The file's lines (CR LF or LF ended); -1 when there is no file to read.
inline qint64 CountFileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    char buffer[1 << 16];
    for (qint64 n = f.read(buffer, sizeof buffer); n > 0; n = f.read(buffer, sizeof buffer))
        for (qint64 i = 0; i < n; ++i)
            lines += buffer[i] == '\n';
    return lines;
}

// True when the file holds at least `minimum` lines (exactly `minimum` when `exact`).
inline bool CheckWrittenFile(benchmark::State& state, const QString& path, qint64 minimum, bool exact = false) {
    const qint64 lines = CountFileLines(path);
    state.counters["linhas_do_arquivo"] = double(lines);
    if (lines < 0) {
        state.SkipWithError("no file was written");
        return false;
    }
    if (exact ? lines != minimum : lines < minimum) {
        state.SkipWithError("the file written does not have the lines it should");
        return false;
    }
    return true;
}
