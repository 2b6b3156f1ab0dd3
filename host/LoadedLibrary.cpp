/*
 * Owns one dlopen handle and looks up symbols in it with three degrees of strictness. Find returns
 * whatever dlsym reaches, dependencies included; FindOwn accepts only what the library itself
 * defines; require turns a missing symbol into an Error.
 */
#include "LoadedLibrary.h"

#include "platform/Errors.h"

#include <QRegularExpression>

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace praxo::host {

LoadedLibrary::LoadedLibrary(const QString& dir, const QString& name) : name_(name) {
    const QString path = dir + QStringLiteral("/lib") + name + QStringLiteral(".so");
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps these symbols from resolving those of libraries loaded later.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw Error(QStringLiteral("Não foi possível carregar %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
}

LoadedLibrary::~LoadedLibrary() { Unload(); }

void LoadedLibrary::Unload() {
    if (handle_)
        dlclose(handle_);
    // Lets the destructor follow an explicit Unload without closing twice.
    handle_ = nullptr;
}

void* LoadedLibrary::Find(const QString& symbol) const {
    return handle_ ? dlsym(handle_, symbol.toLatin1().constData()) : nullptr;
}

void* LoadedLibrary::FindOwn(const QString& symbol) const {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    if (!handle_ || !identifier.match(symbol).hasMatch())
        return nullptr;
    void* address = dlsym(handle_, symbol.toLatin1().constData());
    if (!address)
        return nullptr;
    link_map* own = nullptr;
    Dl_info where{};
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 || !own || dladdr(address, &where) == 0 || !where.dli_fname)
        return nullptr;
    // dladdr names the object holding the address; a libc function reached through a dependency
    // has another path and gives null.
    return std::strcmp(where.dli_fname, own->l_name) == 0 ? address : nullptr;
}

void* LoadedLibrary::require(const QString& symbol) const {
    void* address = Find(symbol);
    if (!address)
        throw Error(QStringLiteral("A biblioteca %1 não exporta \"%2\".").arg(name_, symbol));
    return address;
}

} // namespace praxo::host
