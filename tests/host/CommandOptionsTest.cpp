// The option table of the host commands: what a command line fills, and what it says of a
// command line it refuses, and the help lines the same table gives.
#include "host/CommandOptions.h"

#include <gtest/gtest.h>

#include <optional>

using namespace praxo::host;

namespace {

// What the option table under test fills. The defaulted comparison lets a case check the whole
// struct, so an option that writes to a wrong field fails its case just as one that writes nothing
// does.
struct Sample {
    bool json = false;
    QString saida;
    bool comoPdf = false;
    // Both --conta (1 or more) and --copias (1 to 9) write here, so a command line with both would
    // show only one of the two values.
    int conta = 0;
    QList<qlonglong> titulos;
    QStringList pagos;
    QStringList arquivos;
    bool a = false, b = false;
    bool operator==(const Sample&) const = default;
};

// Builds the table the tests share. The help test expects the rows in the order they stand here.
// Without texts of its own the table keeps its default messages, which are the ones most rows of
// kCases spell out.
OptionTable<Sample> table(bool arguments, OptionTexts texts = {}) {
    OptionTable<Sample> t{
        {
            Argument<Sample>(QStringLiteral("ARQUIVO"), QStringLiteral("o arquivo lido")),
            Flag(QStringLiteral("--json"), &Sample::json, QStringLiteral("em JSON")),
            Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"), &Sample::saida, QStringLiteral("o que é gravado"))
                .Alias(QStringLiteral("--pdf"),
                       [](Sample& s, const QString& v, QString&) {
                           // The alias has a setter of its own: "--pdf b.pdf" fills saida and also
                           // sets comoPdf, which --saida leaves false. It still counts as the same
                           // option, so giving both spellings is refused as a repeated --saida.
                           s.saida = v;
                           s.comoPdf = true;
                           return true;
                       })
                .Renamed(QStringLiteral("--destino")),
            Number(QStringLiteral("--conta"), QStringLiteral("N"), &Sample::conta, QStringLiteral("a conta"), 1),
            Keys(QStringLiteral("--titulos"), QStringLiteral("K1,K2"), &Sample::titulos, QStringLiteral("os títulos")),
            Value<Sample>(QStringLiteral("--pago"), QStringLiteral("VALOR"), QStringLiteral("um valor pago"),
                          [](Sample& s, const QString& v, QString& problem) {
                              // A setter refuses a value by writing the message and returning
                              // false, and Parse hands that message on unchanged: "--pago 12" ends
                              // as "--pago espera DETALHE=VALOR: 12".
                              if (!v.contains(u'=')) {
                                  problem = QStringLiteral("--pago espera DETALHE=VALOR: %1").arg(v);
                                  return false;
                              }
                              // Appends instead of assigning because the row is repeatable: "1=2"
                              // and then "2=3" leave both values, in the order given.
                              s.pagos << v;
                              return true;
                          })
                .Repeatable()
                .AlsoHelp(QStringLiteral("DETALHE=0"), QStringLiteral("um título não pago")),
            Number(QStringLiteral("--copias"), QStringLiteral("C"), &Sample::conta, QStringLiteral("cópias"), 1, 9)
                .Refusing(QStringLiteral("%1 \"%2\" não é um número de cópias"))
                .WhenMissing(QStringLiteral("a opção %1 precisa de um número de 1 a 9")),
            Flag(QStringLiteral("--a"), &Sample::a, QStringLiteral("um")),
            Flag(QStringLiteral("--b"), &Sample::b, QStringLiteral("outro")),
        },
        std::move(texts)};
    // The rule holds in either order; the case for it gives --b before --a and expects this same
    // text.
    t.Exclusive(QStringLiteral("--a"), QStringLiteral("--b"), QStringLiteral("use --a ou --b, não os dois"));
    // Only with this handler does a word that is no option, such as "-", reach arquivos. Without
    // it "x.txt" is refused as an unknown option. Words like "--nada" and a bare "--" are refused
    // even when arguments are taken.
    if (arguments)
        t.Arguments([](Sample& s, const QString& a, QString&) {
            s.arquivos << a;
            return true;
        });
    return t;
}

// Starts from the defaults and applies the changes, so a case names only the fields its options
// touch and still demands that the others stay as they were.
Sample with(std::function<void(Sample&)> set) {
    Sample s;
    set(s);
    return s;
}

// One command line and its outcome. When filled holds a value, Parse must succeed and problem is
// not read, so it may be null. When filled is empty, Parse must fail and problem must point to a
// text, because it is compared with a std::string.
struct Case {
    const char* what;
    QStringList args;
    bool arguments;                 // the command takes arguments that are not options
    std::optional<Sample> filled;   // what the options hold, or else
    const char* problem;            // the message the command prints
};

class OptionTableCases : public testing::TestWithParam<Case> {};

TEST_P(OptionTableCases, FillsOrSaysWhy) {
    const Case& c = GetParam();
    // The tests are numbered by their place in kCases, so this trace is what names the row in a
    // failure message.
    SCOPED_TRACE(c.what);
    Sample got;
    QString problem;
    const bool ok = table(c.arguments).Parse(c.args, got, problem);
    if (c.filled) {
        EXPECT_TRUE(ok) << problem.toStdString();
        // A mismatch reports only that the comparison was false, not which field differs; the
        // trace above leads back to the row.
        EXPECT_TRUE(got == *c.filled);
    } else {
        // After a refusal only the message is checked. What got holds by then is left open, so
        // callers should not read a rule about half-filled options into these cases.
        EXPECT_FALSE(ok);
        EXPECT_EQ(problem.toStdString(), c.problem);
    }
}

// The accepted lines come first, then the refusals. Some limits to keep: a single dash opens a
// value ("-3" reaches the range check, where 1 is the least), but "--json" after --saida means the
// value is missing. 99999999999 does not fit the int field, whose greatest value is 2147483647. A
// typed "%1%2" must come out as typed, not be taken for markers of the message.
const Case kCases[] = {
    {"nothing given", {}, false, Sample{}, nullptr},
    {"flag and values", {"--json", "--saida", "x.txt", "--conta", "12"}, false,
     with([](Sample& s) { s.json = true; s.saida = "x.txt"; s.conta = 12; }), nullptr},
    {"a number with blanks around it", {"--conta", " 7 "}, false, with([](Sample& s) { s.conta = 7; }), nullptr},
    {"keys", {"--titulos", "7601,7602"}, false, with([](Sample& s) { s.titulos = {7601, 7602}; }), nullptr},
    {"another spelling takes its own way", {"--pdf", "b.pdf"}, false,
     with([](Sample& s) { s.saida = "b.pdf"; s.comoPdf = true; }), nullptr},
    {"a repeatable option keeps every value", {"--pago", "1=2", "--pago", "2=3"}, false,
     with([](Sample& s) { s.pagos = {"1=2", "2=3"}; }), nullptr},
    {"- is a value (the standard input)", {"--saida", "-"}, false, with([](Sample& s) { s.saida = "-"; }), nullptr},
    {"- is an argument", {"-", "--json"}, true, with([](Sample& s) { s.arquivos = {"-"}; s.json = true; }), nullptr},
    {"a negative number is a value, refused by its range", {"--conta", "-3"}, false, std::nullopt,
     "a opção --conta deve ser um número"},

    {"missing value at the end", {"--json", "--conta"}, false, std::nullopt, "a opção --conta precisa de um valor"},
    {"an option is no value", {"--saida", "--json"}, false, std::nullopt, "a opção --saida precisa de um valor"},
    {"the row's own text for a missing value", {"--copias"}, false, std::nullopt,
     "a opção --copias precisa de um número de 1 a 9"},
    {"unknown option", {"--nada"}, false, std::nullopt, "opção desconhecida: --nada"},
    {"unknown option where arguments are taken", {"x", "--nada"}, true, std::nullopt, "opção desconhecida: --nada"},
    {"-- alone is no option", {"--"}, true, std::nullopt, "opção desconhecida: --"},
    {"an argument where none is taken", {"x.txt"}, false, std::nullopt, "opção desconhecida: x.txt"},
    {"an old spelling is not taken by the table", {"--destino", "x"}, false, std::nullopt, "opção desconhecida: --destino"},
    {"letters for a number", {"--conta", "12a"}, false, std::nullopt, "a opção --conta deve ser um número"},
    {"below the least", {"--conta", "0"}, false, std::nullopt, "a opção --conta deve ser um número"},
    {"past the field", {"--conta", "99999999999"}, false, std::nullopt, "a opção --conta deve ser um número"},
    {"past the greatest, in the row's own text", {"--copias", "10"}, false, std::nullopt,
     "--copias \"10\" não é um número de cópias"},
    {"the value quoted as typed", {"--copias", "%1%2"}, false, std::nullopt, "--copias \"%1%2\" não é um número de cópias"},
    {"a key that is no number", {"--titulos", "7601,x"}, false, std::nullopt, "a opção --titulos deve ser um número"},
    {"a key of zero", {"--titulos", "0"}, false, std::nullopt, "a opção --titulos deve ser um número"},
    {"no key at all", {"--titulos", ","}, false, std::nullopt, "a opção --titulos deve ser um número"},
    {"a check's own problem", {"--pago", "12"}, false, std::nullopt, "--pago espera DETALHE=VALOR: 12"},
    {"repeated option", {"--conta", "1", "--conta", "2"}, false, std::nullopt, "a opção --conta foi dada mais de uma vez"},
    {"repeated flag", {"--json", "--json"}, false, std::nullopt, "a opção --json foi dada mais de uma vez"},
    {"an option under two spellings", {"--saida", "a", "--pdf", "b"}, false, std::nullopt,
     "a opção --saida foi dada mais de uma vez"},
    {"a flag given a value", {"--json", "sim"}, false, std::nullopt, "opção desconhecida: sim"},
    {"a flag given a value with =", {"--json=sim"}, true, std::nullopt, "opção desconhecida: --json=sim"},
    {"exclusive options", {"--b", "--a"}, false, std::nullopt, "use --a ou --b, não os dois"},
};

INSTANTIATE_TEST_SUITE_P(Rows, OptionTableCases, testing::ValuesIn(kCases));

// Replaced texts use the same markers as the defaults: %1 is the option, or the unknown word, and
// %2 in notNumber is the value typed. "--conta x" therefore gives "--conta deve ser um número: x".
TEST(OptionTable, KeepsTheCommandsOwnTexts) {
    OptionTexts texts;
    texts.unknown = QStringLiteral("argumento inválido: %1");
    texts.notNumber = QStringLiteral("%1 deve ser um número: %2");
    texts.missingValue = QStringLiteral("%1 sem valor");
    const OptionTable<Sample> t = table(false, texts);
    const std::pair<QStringList, const char*> cases[] = {
        {{"--nada"}, "argumento inválido: --nada"},
        {{"--conta", "x"}, "--conta deve ser um número: x"},
        {{"--saida"}, "--saida sem valor"},
    };
    // One const table parses several command lines, so what it has seen in one call must not count
    // as a repetition in the next.
    for (const auto& [args, text] : cases) {
        Sample s;
        QString problem;
        EXPECT_FALSE(t.Parse(args, s, problem));
        EXPECT_EQ(problem.toStdString(), text);
    }
}

TEST(OptionTable, HelpListsEveryRowAndItsOtherSpellings) {
    // An alias is added to its row's text as "(também --pdf)", and AlsoHelp gives a second line
    // under the same option name. The renamed --destino has no line here.
    const HelpLines expected = {
        {"ARQUIVO", "o arquivo lido"},
        {"--json", "em JSON"},
        {"--saida ARQUIVO", "o que é gravado (também --pdf)"},
        {"--conta N", "a conta"},
        {"--titulos K1,K2", "os títulos"},
        {"--pago VALOR", "um valor pago"},
        {"--pago DETALHE=0", "um título não pago"},
        {"--copias C", "cópias"},
        {"--a", "um"},
        {"--b", "outro"},
    };
    EXPECT_EQ(table(false).Help(), expected);
    // The pair is the old spelling, then the current one. Parse refuses --destino by itself, so a
    // caller that wants to accept or explain it has to use this list.
    EXPECT_EQ(table(false).Renamed(), (HelpLines{{"--destino", "--saida"}}));
    // A help that already names the other spelling does not name it twice.
    const OptionTable<Sample> named{{Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"), &Sample::saida,
                                          QStringLiteral("o arquivo (--pdf ARQUIVO é o mesmo)"))
                                         .Alias(QStringLiteral("--pdf"))}};
    EXPECT_EQ(named.Help(), (HelpLines{{"--saida ARQUIVO", "o arquivo (--pdf ARQUIVO é o mesmo)"}}));
}

// A number kept in an optional field is given only when the option is, within the range of
// the value the field holds; one kept as a double takes any whole number.
TEST(OptionTable, NumbersFillOptionalAndDoubleFields) {
    struct Numbers {
        std::optional<int> leiaute;
        std::optional<qint64> tipo;
        // Starts at 1 rather than 0, so that a field left alone can be told from one that was
        // reset.
        double primeiro = 1;
    };
    // Only --tipo has a least value. That is why 0 is accepted for --leiaute and refused for
    // --tipo, and why --inicial may be negative.
    const OptionTable<Numbers> t{{
        Number(QStringLiteral("--leiaute"), QStringLiteral("N"), &Numbers::leiaute, QStringLiteral("o leiaute")),
        Number(QStringLiteral("--tipo"), QStringLiteral("ID"), &Numbers::tipo, QStringLiteral("o tipo"), 1),
        Number(QStringLiteral("--inicial"), QStringLiteral("N"), &Numbers::primeiro, QStringLiteral("o primeiro")),
    }};
    Numbers none;
    QString problem;
    ASSERT_TRUE(t.Parse({}, none, problem));
    EXPECT_FALSE(none.leiaute.has_value());
    EXPECT_FALSE(none.tipo.has_value());
    EXPECT_EQ(none.primeiro, 1);

    Numbers given;
    // Both large numbers are past 32 bits: 9000000000 needs the qint64 inside the optional, and
    // -4000000000 fits the double exactly.
    ASSERT_TRUE(t.Parse({"--leiaute", "0", "--tipo", "9000000000", "--inicial", "-4000000000"}, given, problem))
        << problem.toStdString();
    EXPECT_EQ(given.leiaute, 0);
    EXPECT_EQ(given.tipo, 9000000000LL);
    EXPECT_EQ(given.primeiro, -4000000000.0);

    // Each line breaks a different rule: 3000000000 is more than the optional's int can hold, 0 is
    // below the least of --tipo, and "1,5" is not a whole number even though its field is a
    // double.
    for (const QStringList& refused : {QStringList{"--leiaute", "3000000000"}, QStringList{"--tipo", "0"},
                                       QStringList{"--inicial", "1,5"}}) {
        Numbers n;
        problem.clear();
        EXPECT_FALSE(t.Parse(refused, n, problem)) << refused.join(' ').toStdString();
        EXPECT_EQ(problem, QStringLiteral("a opção %1 deve ser um número").arg(refused.first()));
    }
}

} // namespace
