// "codbar": reads boleto and collection codes as the modality form does: checks them and
// prints what they carry; with --tipo also cuts them by that barcode type's field table
// (database). No library is loaded.
#include "CommandOptions.h"
#include "Commands.h"

#include "HostConnection.h"

#include "database/PgResult.h"
#include "database/Session.h"
#include "payments/codbar/BoletoCode.h"
#include "payments/codbar/CollectionCode.h"
#include "payments/codbar/FieldTable.h"
#include "platform/Clock.h"
#include "platform/Errors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace praxo::host {
namespace {

using namespace praxo::codbar;

const QString kName = QStringLiteral("codbar");

// After parse returns true, codes holds digits as DigitsOfPrintedCode leaves them and referencia
// is a valid date. tipo stays empty unless --tipo-codbar is given, and that alone decides whether
// the database is opened.
struct Options {
    QStringList codes;
    std::optional<qint64> tipo;
    QDate referencia;
    bool json = false;
};

// What one code carries: printed as text, or gathered as one JSON object per code.
QString amount(std::int64_t cents) {
    // Whole-number arithmetic, with the remainder padded to two digits: 150000 gives "1500.00" and
    // 5 gives "0.05". The cents must not be negative.
    return QStringLiteral("%1.%2").arg(cents / 100).arg(int(cents % 100), 2, 10, QLatin1Char('0'));
}

QString date(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("(sem vencimento)"); }

// In text mode each Put prints at once; in JSON mode nothing is printed until runCodbar has added
// the object to its list. The key serves only the JSON, the label only the text.
struct Report {
    bool json = false;
    QJsonObject object;
    void Put(const QString& key, const QString& label, const QJsonValue& value) {
        if (json)
            object[key] = value;
        else
            std::fputs(QStringLiteral("  %1: %2\n").arg(label, value.isString() ? value.toString()
                                                                               : QString::number(value.toDouble()))
                           .toUtf8()
                           .constData(),
                       stdout);
    }
    // A date: ISO in the JSON, "15/01/2026" in the lines for people.
    void PutDate(const QString& key, const QString& label, QDate d) { Put(key, label, json ? JsonDate(d) : QJsonValue(date(d))); }
    // An amount: a plain number in the JSON, "1.500,00" in the lines for people.
    void PutAmount(const QString& key, const QString& label, std::int64_t cents) {
        // The JSON gets a string with a dot and two decimals. AmountForPeople takes whole units,
        // hence the division by 100, and rounds back to cents.
        Put(key, label, json ? QJsonValue(amount(cents)) : QJsonValue(AmountForPeople(double(cents) / 100)));
    }
};

// Arguments returns a reference to the temporary table, which lives until the end of this
// statement, so kOptions is a finished copy of it.
const OptionTable<Options> kOptions = OptionTable<Options>{{
    Argument<Options>(QStringLiteral("CODIGO"),
                      QStringLiteral("44 dígitos (código de barras), 47 (linha digitável de boleto) ou 48 (linha de arrecadação), "
                                     "com ou sem os pontos, espaços e hífens impressos; - lê um código por linha da entrada")),
    Number(QStringLiteral("--tipo-codbar"), QStringLiteral("ID"), &Options::tipo,
           QStringLiteral("separa também os campos do boleto pela tabela desse tipo de código de barras (banco de dados)"), 1)
        .Refusing(QStringLiteral("%1 \"%2\" não é um número de tipo de código de barras"))
        .Renamed(QStringLiteral("--tipo")),
    Value<Options>(QStringLiteral("--referencia"), QStringLiteral("DATA"),
                   QStringLiteral("data perto da qual o fator de vencimento é lido (padrão: hoje)"),
                   [](Options& o, const QString& v, QString&) {
                       // fromString gives an invalid date for text in another form and for days
                       // that do not exist, such as 31/02/2026. Returning false with the problem
                       // left empty makes Parse use the Refusing text below.
                       o.referencia = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
                       return o.referencia.isValid();
                   })
        .Refusing(QStringLiteral("%1 \"%2\" não é uma data DD/MM/AAAA")),
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("uma lista com um objeto por código")),
}}.Arguments([](Options& o, const QString& code, QString&) {
    // Kept as typed, because parse must still see "-" and the length of each piece before the
    // punctuation is stripped.
    o.codes << code;
    return true;
});

// The order of steps matters: pieces are joined first, then "-" is replaced by the lines of the
// input, and only then is each code reduced to its digits. On false, problem holds the text for
// UsageError.
bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    // "-" alone reads the codes from the input; a code pasted as printed may come in pieces.
    if (o.codes.size() > 1 && !o.codes.contains(QStringLiteral("-"))) {
        // Joining needs at least one argument under 44 characters, the shortest full code, and a
        // result of a known kind. Two full 44-digit barcodes thus stay two codes, while a 47-digit
        // line typed as five spaced groups becomes one. If the joined digits fit no kind, the
        // arguments stay apart and each is judged on its own.
        const QString joined = DigitsOfPrintedCode(o.codes.join(QString()));
        bool pieces = std::any_of(o.codes.begin(), o.codes.end(), [](const QString& c) { return c.size() < 44; });
        if (pieces && KindOf(joined) != CodeKind::Unknown)
            o.codes = QStringList{joined};
    }
    if (o.codes.isEmpty()) {
        problem = QStringLiteral("informe um ou mais códigos, ou - para lê-los da entrada, um por linha");
        return false;
    }
    // Only a lone "-" reads the input. Blank lines are skipped, so they are not reported as
    // refused codes.
    if (o.codes == QStringList{QStringLiteral("-")}) {
        o.codes.clear();
        QTextStream in(stdin);
        for (QString line; in.readLineInto(&line);)
            if (!line.trimmed().isEmpty()) o.codes << line.trimmed();
    }
    for (QString& code : o.codes)
        code = DigitsOfPrintedCode(code);
    // The date is still invalid when --referencia was not given; today takes its place.
    if (!o.referencia.isValid()) o.referencia = LocalNow().date();
    return true;
}

void print(const QString& text) { std::fputs((text + u'\n').toUtf8().constData(), stdout); }


// The type's field rows of one kind of code, in ORDEM order.
struct TypeRows {
    std::vector<QString> texts;   // owns the names and descriptions the rows point into
    std::vector<FieldRow> rows;
};

// The parameter tipo is the barcode type's id, while the view's own tipo column is matched with
// kind: 0 for the barcode, 1 for the typed line.
TypeRows loadRows(Session& session, qint64 tipo, int kind) {
    const PgResult result = session.Run(
        QStringLiteral("SELECT ordem, nome_campo, descricao, posicao, tamanho FROM praxo_fin.v_config_boleto"
                       " WHERE id_tipo_codbar = :tipo AND tipo = :kind ORDER BY ordem"),
        {{QStringLiteral("tipo"), tipo}, {QStringLiteral("kind"), kind}});
    TypeRows t;
    t.texts.reserve(std::size_t(result.Rows()) * 2);
    for (int r = 0; r < result.Rows(); ++r) {
        // Each row adds two strings, so row r has its name at 2r and its description at 2r + 1:
        // row 3 uses 6 and 7.
        t.texts.push_back(ResultValue(result, r, 1).toString().toUpper());
        t.texts.push_back(ResultValue(result, r, 2).toString());
    }
    // A second pass, so that no row points into texts before all the strings are in place.
    for (int r = 0; r < result.Rows(); ++r)
        t.rows.push_back(FieldRow{ResultValue(result, r, 0).toInt(), t.texts[std::size_t(r) * 2],
                                  t.texts[std::size_t(r) * 2 + 1], ResultValue(result, r, 3).toInt(),
                                  ResultValue(result, r, 4).toInt()});
    return t;
}

// Prints the refusal; false when the code was refused.
bool refuse(const QString& code, const QString& message, Report& report) {
    // A carriage return becomes a space in both outputs. The refusal itself goes to stderr through
    // PrintMessage, so it never mixes with the report on stdout.
    const QString text = QString(message).replace(u'\r', u' ');
    PrintMessage(kName, QStringLiteral("%1: %2").arg(code, text));
    // The object may already hold fields: a boleto that reads well but fails in slice keeps them
    // beside "recusado".
    if (report.json) {
        report.object[QStringLiteral("codigo")] = code;
        report.object[QStringLiteral("recusado")] = text;
    }
    // The constant result lets a caller print the refusal and leave in one return statement.
    return false;
}

bool slice(Session& session, qint64 tipo, const QString& code, int kind, Report& report) {
    // t has to live to the end of the function: the rows point into its texts, and the column
    // names are still read after the slicing.
    const TypeRows t = loadRows(session, tipo, kind);
    SliceResult result;
    SliceByTable(code, t.rows.data(), int(t.rows.size()), result);
    // A type with no rows for this kind of code is not a refusal: the result is true, the exit
    // code is unaffected, and the JSON object has no "campos".
    if (result.fault == SliceFault::NoRows) {
        if (!report.json)
            print(QStringLiteral("tipo %1: nenhum campo para %2").arg(tipo).arg(kind == 0 ? QStringLiteral("o código de barras")
                                                                                        : QStringLiteral("a linha digitável")));
        return true;
    }
    if (result.fault != SliceFault::None) return refuse(code, SliceMessage(result, code), report);
    if (!report.json) print(QStringLiteral("campos do tipo %1:").arg(tipo));
    QJsonArray campos;
    for (int i = 0; i < result.columnCount; ++i) {
        const SlicedColumn& c = result.columns[std::size_t(i)];
        QString value;
        // FormatAmount writes into the local buffer and returns the length that fromLatin1 then
        // reads.
        if (c.IsAmount()) {
            char text[24];
            value = QString::fromLatin1(text, FormatAmount(c.amount, text));
        } else {
            // Write puts the characters straight into the string's own storage, so the string must
            // have its full length first.
            value.resize(c.Length());
            c.Write(value.data());
        }
        if (report.json)
            campos.append(QJsonObject{{QStringLiteral("campo"), c.nomeCampo.toString()},
                                      {QStringLiteral("descricao"), c.descricao.toString()},
                                      {QStringLiteral("valor"), value}});
        else
            print(QStringLiteral("  %1 (%2): %3").arg(c.nomeCampo.toString(), c.descricao.toString(), value));
    }
    if (report.json) report.object[QStringLiteral("campos")] = campos;
    return true;
}

// Whichever form was typed, the other is built from it and the fields are read from the barcode
// alone, so a barcode and its line give the same report.
bool readBoleto(const QString& code, CodeKind kind, QDate referencia, Report& report) {
    const Check check = kind == CodeKind::Boleto ? CheckBoletoBarcode(code) : CheckBoletoLine(code);
    if (!check) return refuse(code, MessageOf(kind, check, code), report);
    // Filled only after the check has passed. The copies below set no limit of their own, so the
    // code's length must match its kind: 44 for Boleto, 47 for BoletoLine.
    QChar barcode[44];
    QChar line[47];
    if (kind == CodeKind::Boleto) {
        std::copy(code.begin(), code.end(), barcode);
        BarcodeToLine(code, line);
    } else {
        std::copy(code.begin(), code.end(), line);
        LineToBarcode(code, barcode);
    }
    const BoletoFields f = DecomposeBoleto(QStringView(barcode, 44));
    if (!report.json) print(QStringLiteral("boleto"));
    if (report.json) report.object[QStringLiteral("tipo")] = QStringLiteral("boleto");
    // Padded and kept as text, so bank 1 is "001" in the JSON as well; the factor below is treated
    // the same way with four digits.
    report.Put(QStringLiteral("banco"), QStringLiteral("banco"), QStringLiteral("%1").arg(f.bank, 3, 10, QLatin1Char('0')));
    report.PutAmount(QStringLiteral("valor"), QStringLiteral("valor"), f.cents);
    report.Put(QStringLiteral("fatorVencimento"), QStringLiteral("fator de vencimento"),
               QStringLiteral("%1").arg(f.factor, 4, 10, QLatin1Char('0')));
    // The factor alone does not settle the date; referencia decides which reading is taken. An
    // invalid result becomes null in the JSON and "(sem vencimento)" in the text.
    report.PutDate(QStringLiteral("vencimento"), QStringLiteral("vencimento"), DateFromFactor(f.factor, referencia));
    report.Put(QStringLiteral("campoLivre"), QStringLiteral("campo livre"), f.freeField.toString());
    report.Put(QStringLiteral("codigoBarras"), QStringLiteral("código de barras"), QStringView(barcode, 44).toString());
    report.Put(QStringLiteral("linhaDigitavel"), QStringLiteral("linha digitável"), QStringView(line, 47).toString());
    return true;
}

bool readCollection(const QString& code, CodeKind kind, Report& report) {
    CollectionCode c;
    // Unlike the boleto path, one call both checks the code and fills c, so c is read only once
    // the check has passed. The date passed is an invalid one: --referencia plays no part here.
    const Check check = kind == CodeKind::Collection ? DecomposeCollection(code, QDate(), c)
                                                     : DecomposeCollectionLine(code, QDate(), c);
    if (!check) return refuse(code, MessageOf(kind, check, code), report);
    if (!report.json) print(QStringLiteral("arrecadação"));
    if (report.json) report.object[QStringLiteral("tipo")] = QStringLiteral("arrecadação");
    report.Put(QStringLiteral("segmento"), QStringLiteral("segmento"), QString(c.segment));
    report.Put(QStringLiteral("identificadorValor"), QStringLiteral("identificador de valor"),
               QStringLiteral("%1 (módulo %2)").arg(c.valueId).arg(c.modulus));
    report.PutAmount(QStringLiteral("valor"), QStringLiteral("valor"), c.cents);
    report.PutDate(QStringLiteral("vencimento"), QStringLiteral("vencimento"), c.due);
    report.Put(QStringLiteral("blocos"), QStringLiteral("blocos"),
               QStringLiteral("%1 %2 %3 %4").arg(c.Block(0).toString(), c.Block(1).toString(), c.Block(2).toString(),
                                                 c.Block(3).toString()));
    report.Put(QStringLiteral("codigoBarras"), QStringLiteral("código de barras"), c.Barcode().toString());
    return true;
}

// Goes on after a refused code, so one bad code does not hide the reports of the others. A wrong
// command line or an unknown type ends the run before any code is read.
int runCodbar(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem)) return UsageError(kName, problem);

    // Both stay empty without a type. The session is declared second and so destroyed first, while
    // the connection whose handle it adopted still exists.
    std::optional<HostConnection> connection;
    std::optional<Session> session;
    if (o.tipo) {
        connection.emplace(HostSettings::Load());
        session.emplace(QStringLiteral("Data_Base"));
        session->Adopt(connection->Handle());
        // Without this check an unknown type would look like a type that has no fields, which
        // slice accepts.
        if (session->SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = :t"),
                                 {{QStringLiteral("t"), *o.tipo}})
                .toInt() == 0) {
            PrintMessage(kName, QStringLiteral("o tipo de código de barras %1 não existe").arg(*o.tipo));
            return ExitFailed;
        }
    }
    bool allGood = true;
    QJsonArray all;
    for (qsizetype i = 0; i < o.codes.size(); ++i) {
        const QString& code = o.codes[i];
        if (i > 0 && !o.json) print(QString());
        Report report{o.json, {}};
        const CodeKind kind = KindOf(code);
        bool good = false;
        switch (kind) {
        // No check can run on a code of no known kind, so a length fault is made by hand to get
        // the text from the same MessageOf.
        case CodeKind::Unknown: good = refuse(code, MessageOf(kind, {Fault::Length, 0}, code), report); break;
        case CodeKind::Boleto:
        case CodeKind::BoletoLine: good = readBoleto(code, kind, o.referencia, report); break;
        case CodeKind::Collection:
        case CodeKind::CollectionLine: good = readCollection(code, kind, report); break;
        }
        // The session is filled whenever tipo is, so the dereference holds. Collection codes pass
        // by without slicing or a message.
        if (good && o.tipo && (kind == CodeKind::Boleto || kind == CodeKind::BoletoLine))
            good = slice(*session, *o.tipo, code, kind == CodeKind::Boleto ? 0 : 1, report);
        allGood = allGood && good;
        // Refused codes are added too: the list has one object per code, in the order given.
        if (o.json) all.append(report.object);
    }
    if (o.json) std::fputs(QJsonDocument(all).toJson(QJsonDocument::Indented).constData(), stdout);
    return allGood ? ExitOk : ExitFailed;
}

// Must stay below kName and kOptions: statics of one source file are initialised in the order they
// stand, and this one reads both while it is being built.
const RegisterCommand registration(
    kName, QStringLiteral("lê códigos de barras e linhas digitáveis de boletos e de contas e tributos"), runCodbar,
    CommandHelp{
        QStringLiteral("CODIGO... | - [--tipo-codbar ID] [--referencia DD/MM/AAAA] [--json]"),
        kOptions.Help(),
        QStringLiteral("praxo-host codbar 34191234546789012345767890123457810000000010000 --tipo-codbar 6501"),
        QStringLiteral("Saída 1 quando algum código é recusado; a mensagem diz qual e por quê."),
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
