// "session": loads both libraries, binds them to the database and shows what each sees.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRuntime.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <utility>
#include <vector>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("session");

// The libraries report "key=value" lines; the user reads them under these names.
struct Key {
    const char* reported;
    const char* shown;
    const char* json;
};
// A reported key that is not listed here is dropped from both the text and the JSON. The order of
// the rows does not matter, since the output text follows the order of the report.
constexpr Key kKeys[] = {
    {"user", "usuário", "usuario"},
    {"company", "empresa", "empresa"},
    {"language", "idioma", "idioma"},
    {"server_time", "hora do servidor", "horaServidor"},
};

// Splits each line at its first "=" only, so "user=a=b" gives the key "user" and the value "a=b".
// The pointers returned lead into kKeys, which lasts as long as the program, and the values are
// strings of their own, so the result does not depend on `report` staying alive.
std::vector<std::pair<const Key*, QString>> readReport(const QString& report) {
    std::vector<std::pair<const Key*, QString>> values;
    for (const QString& line : report.split(u'\n', Qt::SkipEmptyParts)) {
        const QString key = line.section(u'=', 0, 0);
        for (const Key& k : kKeys)
            if (key == QLatin1String(k.reported))
                values.emplace_back(&k, line.section(u'=', 1));
    }
    return values;
}

struct Options {
    bool json = false;
};

const OptionTable<Options> kOptions{{
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("as sessões em JSON")),
}};

int runSession(const CommandContext& context) {
    Options o;
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    const bool json = o.json;
    HostRuntime runtime(HostSettings::Load());
    struct Library {
        const char* name;
        const char* json;
        LoadedLibrary* library;
    };
    const Library libraries[] = {{"Tolvane", "tolvane", &runtime.Tolvane()}, {"Tolvane_2", "tolvane2", &runtime.Tolvane2()}};
    QJsonObject out;
    QString text;
    for (const auto& [name, jsonName, library] : libraries) {
        QJsonObject session;
        // The line break goes before every library but the first, which leaves one blank line
        // between the blocks.
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QLatin1String(name) + u'\n';
        for (const auto& [key, value] : readReport(HostRuntime::SessionReport(*library))) {
            // The server's clock as every command's JSON gives a date and time (ISO).
            const QDateTime quando = QDateTime::fromString(value, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            // A value that does not parse as a date and time, such as the user's name, goes into
            // the JSON as it came. The text output shows the reported value unchanged in either
            // case.
            session[QString::fromLatin1(key->json)] = quando.isValid() ? JsonDateTime(quando) : QJsonValue(value);
            text += QStringLiteral("  %1: %2\n").arg(QString::fromUtf8(key->shown), value);
        }
        out[QString::fromLatin1(jsonName)] = session;
    }
    // Printed only after both libraries have reported, so an exception from either one leaves no
    // partial output.
    if (json)
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
    else
        std::fputs(text.toUtf8().constData(), stdout);
    return ExitOk;
}

// Has to stay below kName and kOptions: objects in one source file are initialised from top to
// bottom, and this one reads both while it is being built.
const RegisterCommand registration(
    kName,
    QStringLiteral("carrega as duas bibliotecas, mostra usuário, empresa, idioma e hora do servidor das sessões, descarrega"),
    runSession,
    CommandHelp{QStringLiteral("[--json]"),
                kOptions.Help(),
                QStringLiteral("praxo-host session"),
                {}});

} // namespace
} // namespace praxo::host
