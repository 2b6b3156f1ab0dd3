// Opening or printing a file: one service, so that the tests record what would have been
// opened and a desktop hands it to xdg-open or lp.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace praxo {

class ShellBackend {
public:
    virtual ~ShellBackend() = default;
    // Both answer whether the request was handed over.
    virtual bool Open(const QString& path) = 0;
    virtual bool Print(const QString& path) = 0;
};

// xdg-open and lp (the printer name comes from the PRINTER setting when present).
class DesktopShell : public ShellBackend {
public:
    bool Open(const QString& path) override;
    bool Print(const QString& path) override;
};

class RecordingShell : public ShellBackend {
public:
    struct Request { QString verb; QString path; };
    bool Open(const QString& path) override { requests.push_back({QStringLiteral("open"), path}); return true; }
    bool Print(const QString& path) override { requests.push_back({QStringLiteral("print"), path}); return true; }
    std::vector<Request> requests;
};

ShellBackend& Shell();
void SetShellBackend(std::shared_ptr<ShellBackend> backend);

} // namespace praxo
