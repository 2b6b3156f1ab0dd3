/*
 * Holds the registry of commands and what they share: help texts, messages, old option spellings,
 * and the written forms of amounts, dates and JSON keys. The registry is one map keyed by command
 * name; GeneralHelpText walks it and UsageError looks a command up in it. A refused command line
 * ends in UsageError, which prints the problem, then that command's help, and gives back the exit
 * code. AppendJsonElement and OndeVaoAsLinhas count on the same indented JSON layout, so a change
 * of indentation touches both.
 */
#include "Commands.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"
#include "platform/EscapedText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace praxo::host {

std::map<QString, Command>& CommandRegistry() {
    // Created on the first call, so statics in other source files can use it during their own
    // initialisation, whatever the order. The map also keeps the commands sorted by name for the
    // help.
    static std::map<QString, Command> registry;
    return registry;
}

QString CommandHelpText(const QString& name, const Command& command) {
    // A command registered without its help still shows that it may take arguments.
    const bool described = !command.help.usage.isEmpty() || !command.help.example.isEmpty();
    // A command that gives only an example counts as described, and its empty usage means that it
    // takes no arguments.
    const QString usage = described ? command.help.usage : QStringLiteral("[ARGUMENTOS]");
    QString text = QStringLiteral("Uso: praxo-host [--gui] [--yes] %1%2\n\n%3\n")
                       .arg(name, usage.isEmpty() ? QString() : QLatin1Char(' ') + usage, command.summary);
    text += QStringLiteral("\nOpções:\n");
    // One column for the texts, as wide as the command's longest option.
    qsizetype width = 6;
    // The starting width of 6 is the length of "--help", which is added to each list below.
    for (const auto& option : command.help.options)
        width = std::max(width, option.first.size());
    // A negative field width makes arg pad on the right, which aligns the texts in one column.
    for (const auto& [option, what] : command.help.options)
        text += QStringLiteral("  %1  %2\n").arg(option, -int(width)).arg(what);
    text += QStringLiteral("  %1  %2\n").arg(QStringLiteral("--help"), -int(width)).arg(QStringLiteral("mostra esta ajuda"));
    if (!command.help.example.isEmpty())
        text += QStringLiteral("\nExemplo:\n  %1\n").arg(command.help.example);
    if (!command.help.notes.isEmpty())
        text += QStringLiteral("\n%1\n").arg(command.help.notes);
    if (!command.help.renamed.empty()) {
        QStringList pairs;
        for (const auto& [old, now] : command.help.renamed)
            pairs << QStringLiteral("%1 (use %2)").arg(old, now);
        text += QStringLiteral("\nGrafias antigas, aceitas só nesta versão: %1\n").arg(pairs.join(QStringLiteral(", ")));
    }
    return text;
}

int UsageError(const QString& name, const QString& problem) {
    PrintMessage(name, problem);
    // A name that is not in the registry gets the message alone, without the help.
    const auto it = CommandRegistry().find(name);
    if (it != CommandRegistry().end())
        std::fputs(("\n" + CommandHelpText(name, it->second)).toUtf8().constData(), stderr);
    return ExitUsage;
}

QString GeneralHelpText() {
    QString text = QStringLiteral(
        "Uso: praxo-host [--gui] [--yes] COMANDO [ARGUMENTOS]\n"
        "     praxo-host COMANDO --help\n\n"
        "Opções gerais:\n"
        "  --gui    mostra as caixas e telas do Qt (padrão: sem tela, caixas na saída de erro)\n"
        "  --yes    sem tela: responde Sim às confirmações\n\n"
        "Opções comuns dos comandos: --saida ARQUIVO (o que é gravado), --arquivo ARQUIVO (o que é lido),\n"
        "  --leiaute, --listar (o que falta fazer), --json (o relatório em JSON)\n\n"
        "Configurações: variáveis PRAXO_* ou o arquivo chave=valor indicado por PRAXO_CONFIG:\n"
        "  PRAXO_DB_HOST, PRAXO_DB_PORT, PRAXO_DB_NAME (praxo_dev), PRAXO_DB_USER (praxo_app),\n"
        "  PRAXO_DB_PASSWORD, PRAXO_COMPANY (1), PRAXO_LANGUAGE (1), PRAXO_LIB_DIR,\n"
        "  PRAXO_LOCK_TIMEOUT (10000 ms), PRAXO_STATEMENT_TIMEOUT (600000 ms)\n"
        "  (padrão: o banco local de scripts/db.sh)\n\n"
        "Comandos:\n");
    qsizetype width = 0;
    for (const auto& entry : CommandRegistry())
        width = std::max(width, entry.first.size());
    for (const auto& [name, command] : CommandRegistry())
        text += QStringLiteral("  %1  %2\n").arg(name, -int(width)).arg(command.summary);
    text += QStringLiteral(
        "\nCódigos de saída:\n"
        "  0  concluído\n"
        "  1  recusado ou falhou (a mensagem diz por quê; nada foi gravado)\n"
        "  2  linha de comando errada (segue o uso do comando)\n"
        "  3  configuração (PRAXO_*, PRAXO_CONFIG) ou tela (--gui) indisponível\n"
        "  4  feito em parte: alguns itens foram feitos e outros recusados (boletos; cada recusa é citada)\n");
    return text;
}

QStringList RenameOldSpellings(const QString& name, const Command& command, QStringList arguments) {
    // Must run before the table parses the arguments: Option::Taking knows the name and the
    // aliases, not the old spelling. Only a whole argument matches, so "--tipo" becomes
    // "--tipo-codbar" while "--tipo=1" is left as it is.
    for (QString& argument : arguments)
        for (const auto& [old, now] : command.help.renamed)
            if (argument == old) {
                PrintMessage(name, QStringLiteral("a opção %1 passou a se chamar %2; a grafia antiga deixa de valer na "
                                                  "próxima versão").arg(old, now));
                argument = now;
            }
    return arguments;
}

void PrintMessage(const QString& name, const QString& message) {
    const QString prefix = name.isEmpty() ? QStringLiteral("praxo-host") : QStringLiteral("praxo-host ") + name;
    // A message may quote the input: its control bytes are shown, never sent to the terminal.
    std::fprintf(stderr, "%s: %s\n", prefix.toUtf8().constData(), EscapedText(message).toUtf8().constData());
}

AmountText::AmountText(double amount) {
    // Cents as a whole number, the thousands grouped with dots, written from the right.
    const qint64 cents = qRound64(amount * 100);
    quint64 whole = quint64(cents < 0 ? -cents : cents);
    // Fills the buffer backwards: start_ moves down before each write and ends on the first
    // character of the text.
    const auto put = [this](char c) { text_[--start_] = c; };
    put(char('0' + whole % 10));
    put(char('0' + whole / 10 % 10));
    put(',');
    whole /= 100;
    // The exit test comes after the digit, so zero still gives "0,00". For 1500 the digits 0, 0
    // and 5 are written, then a dot at n = 3, then 1, which reads "1.500,00". The dot waits for a
    // further digit, so 500 gets none in front.
    for (int n = 0;; ++n) {
        if (n > 0 && n % 3 == 0)
            put('.');
        put(char('0' + whole % 10));
        whole /= 10;
        if (whole == 0)
            break;
    }
    if (cents < 0)
        put('-');
}

QString AmountForPeople(double amount) { return QString::fromLatin1(AmountText(amount).Bytes()); }

QJsonValue JsonDate(const QDate& date) {
    // Dates up to and including this day count as no date and become null, just like invalid ones.
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return QJsonValue(QJsonValue::Null);
    return date.toString(Qt::ISODate);
}

QJsonValue JsonDateTime(const QDateTime& when) {
    if (!when.isValid())
        return QJsonValue(QJsonValue::Null);
    // The clock's reading, as the date fields hold it: no offset, whatever the value carries.
    return when.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString JsonKey(const QString& column) {
    QString key;
    bool upper = false;
    for (const QChar c : column) {
        if (c == u'_') {
            // An underscore is dropped and raises the next letter, except at the start:
            // "ID_TIPO_CODBAR" gives "idTipoCodbar" and "_ID" gives "id". Several in a row act as
            // one.
            upper = !key.isEmpty();
            continue;
        }
        key += upper ? c.toUpper() : c.toLower();
        upper = false;
    }
    return key;
}

void AppendJsonElement(QByteArray& out, const QJsonObject& element) {
    constexpr qsizetype kRecuo = 8;  // two levels in: the array's key, then its elements
    // Line breaks inside JSON strings are escaped, so each '\n' in this text is a break of the
    // layout and can be indented without changing a value.
    const QByteArray texto = QJsonDocument(element).toJson(QJsonDocument::Indented);
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf('\n', inicio);
        if (fim < 0)
            fim = texto.size();
        // The break goes before each line but the first, so the element ends without one and the
        // caller can put a comma or a line break after it.
        if (inicio > 0)
            out += '\n';
        out.append(kRecuo, ' ');
        out.append(QByteArrayView(texto).sliced(inicio, fim - inicio));
        inicio = fim + 1;
    }
}

qsizetype OndeVaoAsLinhas(const QByteArray& json, const QString& documento) {
    // Matches the exact text of the indented layout, key and opening bracket on one line, and
    // takes the first match. The result is the offset just after that line break, where the first
    // element goes; compact JSON would end in the error.
    static const QByteArray abreLinhas = QByteArrayLiteral("    \"linhas\": [\n");
    const qsizetype abre = json.indexOf(abreLinhas);
    if (abre < 0)
        throw Error(QStringLiteral("O JSON %1 não tem a lista de linhas.").arg(documento));
    return abre + abreLinhas.size();
}

qlonglong CountBankFileLines(const QString& path) {
    qlonglong lines = 0;
    // Counts what ForEachBankFileLine hands over, so the total agrees with other code that reads
    // the file through it.
    ForEachBankFileLine(path, [&lines](QByteArrayView) { ++lines; });
    return lines;
}

QString BankForPeople(int code, const QString& name) {
    // A blank name leaves the code alone, "341", instead of empty brackets after it.
    return name.trimmed().isEmpty() ? QString::number(code) : QStringLiteral("%1 (%2)").arg(code).arg(name.trimmed());
}

} // namespace praxo::host
