// praxo-host's commands: each runs one path through the libraries' exports.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace praxo::host {

struct CommandContext {
    QStringList arguments;  // after the command name
};

struct Command {
    QString summary;
    std::function<int(const CommandContext&)> run;
};

// Commands by name; each command file registers itself.
std::map<QString, Command>& CommandRegistry();

struct RegisterCommand {
    RegisterCommand(const QString& name, QString summary, std::function<int(const CommandContext&)> run) {
        CommandRegistry()[name] = Command{std::move(summary), std::move(run)};
    }
};

} // namespace praxo::host
