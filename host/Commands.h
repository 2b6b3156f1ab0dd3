// praxo-host's commands: each runs one path through the libraries' exports.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QJsonObject;

namespace praxo::host {

// The exit codes of every command (listed by "praxo-host help").
enum ExitCode : int {
    ExitOk = 0,          // done
    ExitFailed = 1,      // refused or failed; the message says why and nothing was kept
    ExitUsage = 2,       // the command line is wrong; the command's usage follows the message
    ExitEnvironment = 3, // settings (PRAXO_*, PRAXO_CONFIG) or the display are not usable
    ExitPartial = 4,     // some items were done and others refused; each refusal is named
};

struct CommandContext {
    QStringList arguments;  // after the command name
};

// What "praxo-host COMMAND --help" prints.
struct CommandHelp {
    QString usage;                                  // the arguments after the command name
    std::vector<std::pair<QString, QString>> options;  // option, what it does
    QString example;                                // one full command line
    QString notes;                                  // exit codes or remarks of the command
    // Old spelling -> the option that replaced it: still taken for one release, with a note.
    std::vector<std::pair<QString, QString>> renamed;
};

struct Command {
    QString summary;
    std::function<int(const CommandContext&)> run;
    CommandHelp help;
};

// Commands by name; each command file registers itself.
std::map<QString, Command>& CommandRegistry();

struct RegisterCommand {
    RegisterCommand(const QString& name, QString summary, std::function<int(const CommandContext&)> run,
                    CommandHelp help = {}) {
        CommandRegistry()[name] = Command{std::move(summary), std::move(run), std::move(help)};
    }
};

// The command's help text (usage, options, example).
QString CommandHelpText(const QString& name, const Command& command);
// Prints "praxo-host NAME: PROBLEM" and the command's help on stderr; answers ExitUsage.
int UsageError(const QString& name, const QString& problem);
// The general help: options, settings, commands, exit codes.
QString GeneralHelpText();
// The arguments with every old spelling of the command's options replaced by its new one,
// a note on stderr for each.
QStringList RenameOldSpellings(const QString& name, const Command& command, QStringList arguments);

// A user-facing message on stderr: "praxo-host[ NAME]: message".
void PrintMessage(const QString& name, const QString& message);

// An amount as tables for people show it, as a Brazilian clerk reads it and the screens
// show it: "1.500,00". --json keeps plain numbers.
QString AmountForPeople(double amount);
// The same text held in place, for the tables that write a row at a time.
class AmountText {
public:
    explicit AmountText(double amount);
    QByteArrayView Bytes() const { return QByteArrayView(text_ + start_, sizeof text_ - start_); }

private:
    char text_[40];
    qsizetype start_ = sizeof text_;
};
// A column's name as a key of a command's JSON, in the one style of every command's keys:
// SEQUENCIAL_TITULO_RECEBER is "sequencialTituloReceber".
QString JsonKey(const QString& column);
// A date as every command's JSON gives it: "2026-01-15"; null when there is none (or day
// zero, 30/12/1899, which the date fields hold for none).
QJsonValue JsonDate(const QDate& date);
// A date and time in the same form: "2026-01-15T10:30:00".
QJsonValue JsonDateTime(const QDateTime& when);
// Appends the object's indented JSON as an element of an array held by a key of the
// document's top object: each of its lines indented as the document's own elements are.
void AppendJsonElement(QByteArray& out, const QJsonObject& element);
// Where the lines go in an indented document whose top object holds an empty array
// "linhas": the offset just after the line that opens it. Raises naming `documento` ("do
// retorno") when the document has no such array.
qsizetype OndeVaoAsLinhas(const QByteArray& json, const QString& documento);
// The lines of a bank file just written, for a success line: counted a block at a time, no
// line decoded.
qlonglong CountBankFileLines(const QString& path);
// A bank as a success line names it: "237 (BANCO BRADESCO S.A.)".
QString BankForPeople(int code, const QString& name);

} // namespace praxo::host
