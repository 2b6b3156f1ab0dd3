// A deliverable loaded with dlopen, its exports bound by name, as the host ERP does.
#pragma once

#include <QString>

namespace praxo::host {

class LoadedLibrary {
public:
    // Loads <dir>/lib<name>.so; raises praxo::Error with dlerror's text on failure.
    LoadedLibrary(const QString& dir, const QString& name);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    const QString& Name() const { return name_; }
    // Null when the library does not export the name.
    void* Find(const QString& symbol) const;
    // Null unless the name is a C identifier that this library itself defines: dlsym on a
    // library's handle also finds the symbols of everything it links (libc, Qt).
    void* FindOwn(const QString& symbol) const;
    // Raises when the library does not export the name.
    template <typename Fn>
    Fn Bind(const QString& symbol) const {
        return reinterpret_cast<Fn>(require(symbol));
    }
    void Unload();

private:
    void* require(const QString& symbol) const;
    QString name_;
    void* handle_ = nullptr;
};

} // namespace praxo::host
