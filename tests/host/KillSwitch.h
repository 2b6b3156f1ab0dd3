// The environment of runs the kill switch of the host suite's test module stops, as a kill
// would: just before the named file (its name only) would be moved into place; or just before
// a COMMIT is sent while an aside file of the path is there.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace praxo::test {

inline QProcessEnvironment KilledBeforeMove(QProcessEnvironment env, const QString& name) {
    env.insert("LD_PRELOAD", PRAXO_HOST_KILL);
    env.insert("PRAXO_TEST_KILL_BEFORE_MOVE", name);
    return env;
}

inline QProcessEnvironment KilledAtCommitBeside(QProcessEnvironment env, const QString& path) {
    env.insert("LD_PRELOAD", PRAXO_HOST_KILL);
    env.insert("PRAXO_TEST_KILL_AT_COMMIT_BESIDE", path);
    return env;
}

} // namespace praxo::test
