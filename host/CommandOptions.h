// A command's options declared once, as a table: each row names the option, the kind of
// value it takes, where the value goes and what the help says of it. The same table parses
// the command line and gives the "Opções:" lines of "praxo-host COMMAND --help", so the
// help never lists an option the parser refuses, nor the parser takes one the help hides.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace praxo::host {

using HelpLines = std::vector<std::pair<QString, QString>>;  // option, what it does

// What a command prints for a command line its table refuses: %1 is the option (or the
// argument), %2 the value refused. A command keeps the texts its users already know.
struct OptionTexts {
    QString missingValue = QStringLiteral("a opção %1 precisa de um valor");
    QString unknown = QStringLiteral("opção desconhecida: %1");
    QString notNumber = QStringLiteral("a opção %1 deve ser um número");
    QString repeated = QStringLiteral("a opção %1 foi dada mais de uma vez");

    OptionTexts& Unknown(QString text) { unknown = std::move(text); return *this; }
    OptionTexts& NotNumber(QString text) { notNumber = std::move(text); return *this; }
    OptionTexts& MissingValue(QString text) { missingValue = std::move(text); return *this; }
};
// The commands that call what they do not take "argumento inválido".
inline OptionTexts InvalidArgumentTexts() { return OptionTexts().Unknown(QStringLiteral("argumento inválido: %1")); }

// The text with %1 and %2 filled; a value that itself holds "%1" is shown as typed.
QString OptionText(const QString& text, const QString& option, const QString& value = {});
// A whole number as typed (blanks around it allowed), within [minimum, maximum].
bool WholeNumber(const QString& text, qint64 minimum, qint64 maximum, qint64& number);
// Keys separated by commas, each a whole number above zero; at least one.
bool KeyList(const QString& text, QList<qlonglong>& keys);

// One row of a command's table. A row whose name is not an option ("remessa ARQUIVO.json")
// only describes an argument in the help.
template <typename O>
struct Option {
    QString name;            // "--conta"
    QString value;           // the value's name in the help ("NUMERO"); empty for a flag
    QString help;
    // Takes the value (empty for a flag) into the command's options; false refuses it, with
    // the problem set or else the row's `refused` text (else the table's notNumber).
    std::function<bool(O&, const QString&, QString&)> take;
    QString refused;
    QString missingValue;    // the row's own text for a missing value
    // Other spellings of the same option, named in its help; each may take the value its
    // own way (--pdf: the same file, as a PDF whatever its name).
    std::vector<std::pair<QString, std::function<bool(O&, const QString&, QString&)>>> aliases;
    QString oldName;         // the old spelling, still taken for one release with a note
    bool repeatable = false; // taken more than once (each value kept)
    HelpLines moreHelp;      // further help lines: other forms of the same value

    Option& Refusing(QString text) { refused = std::move(text); return *this; }
    Option& WhenMissing(QString text) { missingValue = std::move(text); return *this; }
    Option& Alias(QString other, std::function<bool(O&, const QString&, QString&)> own = {}) {
        aliases.emplace_back(std::move(other), std::move(own));
        return *this;
    }
    Option& Renamed(QString old) { oldName = std::move(old); return *this; }
    Option& Repeatable() { repeatable = true; return *this; }
    Option& AlsoHelp(QString form, QString what) { moreHelp.emplace_back(std::move(form), std::move(what)); return *this; }
    bool IsOption() const { return name.startsWith(QLatin1String("--")); }
    // How the row takes the argument's value, or null when the argument is not this option.
    const std::function<bool(O&, const QString&, QString&)>* Taking(const QString& argument) const {
        if (argument == name) return &take;
        for (const auto& [alias, own] : aliases)
            if (argument == alias) return own ? &own : &take;
        return nullptr;
    }
};

// A flag: present or not.
template <typename O>
Option<O> Flag(QString name, bool O::*into, QString help) {
    return {std::move(name), {}, std::move(help), [into](O& o, const QString&, QString&) { return (o.*into = true); }};
}
// A flag that does more than set a bool.
template <typename O>
Option<O> Flag(QString name, std::function<void(O&)> set, QString help) {
    return {std::move(name), {}, std::move(help), [set = std::move(set)](O& o, const QString&, QString&) {
                set(o);
                return true;
            }};
}
// Keeps the value as typed.
template <typename O>
std::function<bool(O&, const QString&, QString&)> Store(QString O::*into) {
    return [into](O& o, const QString& v, QString&) {
        o.*into = v;
        return true;
    };
}
// A text taken as typed.
template <typename O>
Option<O> Text(QString name, QString value, QString O::*into, QString help) {
    return {std::move(name), std::move(value), std::move(help), Store(into)};
}
// The number a field holds: an optional field (not given until the option is) holds its
// value's; a field kept as a double holds any whole number a qint64 does.
template <typename F>
struct NumberField {
    using Type = F;
};
template <typename N>
struct NumberField<std::optional<N>> {
    using Type = N;
};
template <typename F>
using NumberOf = typename NumberField<F>::Type;
template <typename F>
using NumberLimits = std::numeric_limits<std::conditional_t<std::is_floating_point_v<NumberOf<F>>, qint64, NumberOf<F>>>;

// A whole number within [minimum, maximum] (by default any that fits the field).
template <typename O, typename F>
Option<O> Number(QString name, QString value, F O::*into, QString help, qint64 minimum = NumberLimits<F>::min(),
                 qint64 maximum = NumberLimits<F>::max()) {
    return {std::move(name), std::move(value), std::move(help), [into, minimum, maximum](O& o, const QString& v, QString&) {
                qint64 number = 0;
                if (!WholeNumber(v, minimum, maximum, number)) return false;
                o.*into = NumberOf<F>(number);
                return true;
            }};
}
// Keys separated by commas ("7601,7602").
template <typename O>
Option<O> Keys(QString name, QString value, QList<qlonglong> O::*into, QString help) {
    return {std::move(name), std::move(value), std::move(help),
            [into](O& o, const QString& v, QString&) { return KeyList(v, o.*into); }};
}
// Any other kind of value: the check and its own messages are the command's.
template <typename O>
Option<O> Value(QString name, QString value, QString help, std::function<bool(O&, const QString&, QString&)> take) {
    return {std::move(name), std::move(value), std::move(help), std::move(take)};
}
// A line of the help about an argument that is not an option.
template <typename O>
Option<O> Argument(QString form, QString help) {
    return {std::move(form), {}, std::move(help), {}};
}

template <typename O>
class OptionTable {
public:
    OptionTable(std::vector<Option<O>> rows, OptionTexts texts = {}) : rows_(std::move(rows)), texts_(std::move(texts)) {}

    // What an argument that is not an option does; without it, such an argument is refused
    // with the unknown text.
    OptionTable& Arguments(std::function<bool(O&, const QString&, QString&)> take) {
        arguments_ = std::move(take);
        return *this;
    }
    // Two options that cannot be given together.
    OptionTable& Exclusive(QString one, QString other, QString text) {
        exclusive_.push_back({std::move(one), std::move(other), std::move(text)});
        return *this;
    }

    // Fills the options from the arguments; false with the problem the command prints.
    // An option's value is the next argument, unless that one starts with "--" as options
    // do ("--saida --json" names no file; "-" is a value); "--" alone is no option.
    bool Parse(const QStringList& args, O& into, QString& problem) const {
        std::set<QString> given;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            const Option<O>* row = nullptr;
            const std::function<bool(O&, const QString&, QString&)>* take = nullptr;
            for (const Option<O>& candidate : rows_)
                if (candidate.IsOption() && (take = candidate.Taking(a))) {
                    row = &candidate;
                    break;
                }
            if (!row) {
                if (a.startsWith(QLatin1String("--")) || !arguments_) return fail(problem, texts_.unknown, a);
                if (!arguments_(into, a, problem)) return false;
                continue;
            }
            // An option and its other spellings are one option.
            if (!given.insert(row->name).second && !row->repeatable) return fail(problem, texts_.repeated, row->name);
            QString value;
            if (!row->value.isEmpty()) {
                if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                    return fail(problem, row->missingValue.isEmpty() ? texts_.missingValue : row->missingValue, a);
                value = args[++i];
            }
            if (!(*take)(into, value, problem)) {
                if (problem.isEmpty())
                    problem = OptionText(row->refused.isEmpty() ? texts_.notNumber : row->refused, a, value);
                return false;
            }
        }
        for (const Rule& rule : exclusive_)
            if (given.count(rule.one) && given.count(rule.other)) return fail(problem, rule.text, {});
        return true;
    }

    // The "Opções:" lines, in the table's order.
    HelpLines Help() const {
        HelpLines lines;
        for (const Option<O>& row : rows_) {
            QString what = row.help;
            // The other spellings are named, unless the help already says what they do.
            QStringList others;
            for (const auto& [alias, own] : row.aliases)
                if (!what.contains(alias)) others << alias;
            if (!others.isEmpty()) what += QStringLiteral(" (também %1)").arg(others.join(QStringLiteral(", ")));
            lines.emplace_back(row.value.isEmpty() ? row.name : row.name + u' ' + row.value, what);
            for (const auto& [form, more] : row.moreHelp) lines.emplace_back(row.name + u' ' + form, more);
        }
        return lines;
    }
    // Old spelling -> the option that replaced it.
    HelpLines Renamed() const {
        HelpLines renamed;
        for (const Option<O>& row : rows_)
            if (!row.oldName.isEmpty()) renamed.emplace_back(row.oldName, row.name);
        return renamed;
    }

private:
    struct Rule {
        QString one, other, text;
    };
    static bool fail(QString& problem, const QString& text, const QString& option) {
        problem = OptionText(text, option);
        return false;
    }

    std::vector<Option<O>> rows_;
    OptionTexts texts_;
    std::function<bool(O&, const QString&, QString&)> arguments_;
    std::vector<Rule> exclusive_;
};

// Several tables shown as one help (a command with subcommands).
HelpLines JoinHelp(std::initializer_list<HelpLines> parts);

} // namespace praxo::host
