// Loaded into praxo-host with LD_PRELOAD by the host tests only: stops the run the moment
// before the file PRAXO_TEST_KILL_BEFORE_MOVE names (its name, without folder) would be moved
// into place, as a kill would. The shipped programs have no such switch.
#include <csignal>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) void praxo_aside_before_move(const char* path) {
    const char* name = std::getenv("PRAXO_TEST_KILL_BEFORE_MOVE");
    if (!name || !*name || !path)
        return;
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, name) == 0)
        std::raise(SIGKILL);
}
