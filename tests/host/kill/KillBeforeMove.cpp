// Loaded into praxo-host with LD_PRELOAD by the host tests only: stops the run, as a kill
// would, the moment before the file PRAXO_TEST_KILL_BEFORE_MOVE names (its name, without
// folder) would be moved into place, or the moment before a COMMIT is sent while an aside
// file of the path PRAXO_TEST_KILL_AT_COMMIT_BESIDE names is there (a run stopped with its
// file complete and nothing of it committed). The shipped programs have no such switch.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <string>
#include <strings.h>

extern "C" __attribute__((visibility("default"))) void praxo_aside_before_move(const char* path) {
    const char* name = std::getenv("PRAXO_TEST_KILL_BEFORE_MOVE");
    if (!name || !*name || !path)
        return;
    const char* slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, name) == 0)
        std::raise(SIGKILL);
}

namespace {

// An aside file of the path: ".NAME.TAG.parte" in its folder.
bool asideFileOf(const char* path) {
    const std::string whole(path);
    const std::size_t slash = whole.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : whole.substr(0, slash);
    const std::string prefix = "." + (slash == std::string::npos ? whole : whole.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - 6, 6, ".parte") == 0)
            found = true;
    }
    ::closedir(dir);
    return found;
}

} // namespace

struct pg_conn;
struct pg_result;
using Oid = unsigned int;
using ExecParams = pg_result* (*)(pg_conn*, const char*, int, const Oid*, const char* const*, const int*, const int*, int);

extern "C" __attribute__((visibility("default"))) pg_result*
PQexecParams(pg_conn* conn, const char* command, int nParams, const Oid* types, const char* const* values,
             const int* lengths, const int* formats, int resultFormat) {
    static const auto real = reinterpret_cast<ExecParams>(::dlsym(RTLD_NEXT, "PQexecParams"));
    const char* beside = std::getenv("PRAXO_TEST_KILL_AT_COMMIT_BESIDE");
    if (beside && *beside && command && ::strcasecmp(command, "COMMIT") == 0 && asideFileOf(beside))
        std::raise(SIGKILL);
    return real(conn, command, nParams, types, values, lengths, formats, resultFormat);
}
