// The remittance form's four methods and the rule words of the record tables.
#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/RecordWords.h"

#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace praxo::remessa {
namespace {

struct FormataCase {
    const char* valor;
    char tipo;
    int tamanho;
    bool cortar;
    const char* esperado;
};

TEST(FormataCampo, VectorsOfTheForm) {
    const FormataCase cases[] = {
        {"  12 ", 'N', 5, true, "00012"},
        {"ABC", 'A', 5, true, "ABC  "},
        {"", 'N', 4, true, "0000"},
        {"", 'A', 3, true, "   "},
        {"1234567", 'N', 4, true, "1234"},       // the leftmost characters stay
        {"1234567", 'N', 4, false, "1234567"},
        {"-12", 'N', 6, true, "000-12"},         // text: the sign is a character like any other
        {"  abc  ", 'X', 5, false, "abc"},       // another type only trims
        {"  abcdefg  ", 'X', 5, true, "abcde"},
        {"\t\r\nabc\x01", 'A', 4, true, "abc "}, // control characters are trimmed as blanks
        {"abc", 'A', 0, true, ""},
        {"abc", 'A', -1, true, ""},
        {"abc", 'a', 5, false, "abc"},           // the type letter is case-sensitive
    };
    TF_ArquivoRemessaDetalhe form;
    for (const FormataCase& c : cases)
        EXPECT_EQ(form.FormataCampo(QString::fromLatin1(c.valor), QChar::fromLatin1(c.tipo), c.tamanho, c.cortar),
                  QString::fromLatin1(c.esperado))
            << '"' << c.valor << "\" " << c.tipo << ' ' << c.tamanho << ' ' << c.cortar;
}

TEST(FormataCampo, PaddingMethodsNeverTrimNorCut) {
    TF_ArquivoRemessaDetalhe form;
    EXPECT_EQ(form.CompletaZerosEsquerda(QStringLiteral(" 12"), 5), QStringLiteral("00 12"));
    EXPECT_EQ(form.CompletaZerosEsquerda(QStringLiteral("123456"), 4), QStringLiteral("123456"));
    EXPECT_EQ(form.CompletaBrancosDireita(QString(), 3), QStringLiteral("   "));
    EXPECT_EQ(form.CompletaBrancosDireita(QStringLiteral("abcd"), 2), QStringLiteral("abcd"));
    EXPECT_EQ(form.CompletaBrancosDireita(QStringLiteral(" a"), 3), QStringLiteral(" a "));
}

TEST(RuleWords, AppliedInTheOrderWritten) {
    // format N, cut to 4 of '1234567' gives '1234', and the cut is reported.
    Applied a = ApplyRules(QStringLiteral("1234567"), {formatN(), cut()}, 4);
    EXPECT_EQ(a.text, QStringLiteral("1234"));
    EXPECT_TRUE(a.cutSomething);
    EXPECT_EQ(ApplyRules(QStringLiteral("  abc  "), {formatA(), cut()}, 5).text, QStringLiteral("abc  "));
    EXPECT_EQ(ApplyRules(QString(), {formatN()}, 3).text, QStringLiteral("000"));
    EXPECT_EQ(ApplyRules(QStringLiteral(" 12"), {padZeros()}, 5).text, QStringLiteral("00 12"));
    EXPECT_EQ(ApplyRules(QStringLiteral("abcd"), {padBlanks()}, 2).text, QStringLiteral("abcd"));
    EXPECT_EQ(ApplyRules(QStringLiteral("(11) 3333-4444"), {digits(), padZeros()}, 12).text, QStringLiteral("001133334444"));
    // A width given with a word replaces the field's length.
    EXPECT_EQ(ApplyRules(QStringLiteral("9"), {formatN(4), cut(4)}, 17).text, QStringLiteral("0009"));

    // upper changes a to z only; normalise keeps the case of the letter it folds.
    EXPECT_EQ(ApplyRules(QString::fromUtf8("João"), {upper(), normalise()}, 4).text, QStringLiteral("JOaO"));
    EXPECT_EQ(ApplyRules(QString::fromUtf8("Comércio"), {upper(), normalise()}, 8).text, QStringLiteral("COMeRCIO"));
    EXPECT_EQ(ApplyRules(QString::fromUtf8("São João"), {normalise()}, 8).text, QStringLiteral("Sao Joao"));
    // Normalising after padding turns a leading quote into a blank inside the field;
    // before a format A the blank is trimmed away.
    EXPECT_EQ(ApplyRules(QStringLiteral("\"ABC"), {formatA(), cut(), normalise()}, 5).text, QStringLiteral(" ABC "));
    EXPECT_EQ(ApplyRules(QStringLiteral("\"ABC"), {normalise(), formatA(), cut()}, 5).text, QStringLiteral("ABC  "));
}

TEST(RuleWords, NumberTextIsShortestAndLocaleFree) {
    // A machine set to a comma locale must not change the files. The locale must really be
    // there (scripts/setup.sh installs it): a missing one would make this test pass blind.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "locale pt_BR.UTF-8 missing: run scripts/setup.sh";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const QLocale previousQt;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(NumberText(150), QStringLiteral("150"));
    EXPECT_EQ(NumberText(0), QStringLiteral("0"));
    EXPECT_EQ(NumberText(1500 + 500), QStringLiteral("2000"));
    EXPECT_EQ(NumberText(150.5), QStringLiteral("150.5"));
    EXPECT_EQ(NumberText(-12), QStringLiteral("-12"));
    EXPECT_EQ(NumberText(9999999999999.0), QStringLiteral("9999999999999"));
    EXPECT_EQ(NumberText(0.1 + 0.2), QStringLiteral("0.3"));
    QLocale::setDefault(previousQt);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(RecordFormatter, BytesAreTheLineInWindows1252) {
    Dataset query(QStringLiteral("qryTeste"));
    query.AddField(QStringLiteral("NOME"), FieldType::String, 60);
    query.AddField(QStringLiteral("VALOR"), FieldType::Float);
    query.CreateDataSet();
    query.AppendRecord({QString::fromUtf8("Ação d'Água €ő"), 12.5});
    const RecordLayout layout{QStringLiteral("registro de teste"), 40, true, {
        {1, 1, Lit("1")},
        {2, 15, Col("NOME"), {upper(), formatA(), cut(), normalise()}},  // folded
        {16, 29, Col("NOME"), {formatA(), cut()}},                        // as it is
        {30, 34, Col("VALOR"), {formatN()}},
        {35, 38, Value("nome"), {formatA()}},
        {39, 40, LineNumber(), {formatN()}},
    }};
    Row row(query, query.Name());
    RecordFormatter formatter(row);
    const ComposedValues values{{QStringLiteral("nome"), QStringLiteral("ç")}};
    const QString text = formatter.Format(layout, values, QStringLiteral("7"));
    EXPECT_EQ(text, QString::fromUtf8("1AcaO D AGUA \u20AC\u0151Ação d'Água \u20AC\u0151012.5ç   07"));
    // One byte per character: the euro has its byte, a character without one becomes '?'.
    EXPECT_EQ(formatter.FormatBytes(layout, values, QStringLiteral("7")).toByteArray(),
              QByteArray("1AcaO D AGUA \x80?A\xE7\xE3o d'\xC1gua \x80?012.5\xE7   07"));
    EXPECT_EQ(formatter.FormatBytes(layout, values, QStringLiteral("7")).toByteArray(), toWindows1252(text));
}

// A stored text with control characters ("ACME\r\n1INJECTED" typed into a customer's name)
// never splits a record: each goes out as a blank, in the text and the byte line, from a
// stored ASCII cell, a UTF-8 cell and a composed value alike.
TEST(RecordFormatter, ControlCharactersInTextsBecomeBlanks) {
    Dataset query(QStringLiteral("qryTeste"));
    query.AddField(QStringLiteral("NOME"), FieldType::String, 60);
    query.AddField(QStringLiteral("CIDADE"), FieldType::String, 60);
    query.CreateDataSet();
    query.AppendRecord({QStringLiteral("ACME\r\n1INJ"), QString::fromUtf8("SÃO\tPAULO\x1b")});
    const RecordLayout layout{QStringLiteral("registro de teste"), 40, true, {
        {1, 1, Lit("1")},
        {2, 15, Col("NOME"), {formatA(), cut()}},
        {16, 27, Col("CIDADE"), {formatA(), cut()}},
        {28, 40, Value("obs"), {formatA(), cut()}},
    }};
    Row row(query, query.Name());
    RecordFormatter formatter(row);
    const ComposedValues values{{QStringLiteral("obs"), QStringLiteral("A\0B\x7f")}};
    const QString text = formatter.Format(layout, values, QString());
    EXPECT_EQ(text, QString::fromUtf8("1ACME  1INJ    SÃO PAULO   A B          "));
    const QByteArray bytes = formatter.FormatBytes(layout, values, QString()).toByteArray();
    EXPECT_EQ(bytes, toWindows1252(text));
    EXPECT_EQ(bytes.size(), 40);
}

// The bytes read a stored value straight from the dataset (plain ASCII, UTF-8 text, whole
// numbers) where the QString line reads the row's text: both must give the same line, and a
// value that does not fit must stop both with the same message.
struct StoredCase {
    const char* what;
    FieldType type;
    QVariant value;        // stored through the dataset (null: a null cell)
    const char* utf8;      // when set, stored as these bytes as they are instead
    int width;
    Rules rules;
    bool misfit = false;   // the value does not fit: both stop with an error
};

TEST(RecordFormatter, StoredValuesGiveTheLineOfTheRowsText) {
    const Rules folded{upper(), formatA(), cut(), normalise()};
    const Rules number{formatN(), cut()};
    const StoredCase cases[] = {
        {"ascii cut", FieldType::String, QStringLiteral("abcdefgh"), nullptr, 5, {upper(), formatA(), cut()}},
        {"ascii padded as it is", FieldType::String, QStringLiteral("abc"), nullptr, 6, {padBlanks()}},
        {"ascii zeros in front", FieldType::String, QStringLiteral("12"), nullptr, 6, {padZeros()}},
        {"ascii exact, no rules", FieldType::String, QStringLiteral("ABCD"), nullptr, 4, {}},
        {"quotes folded", FieldType::String, QStringLiteral("\"O'Brien\" & Cia"), nullptr, 16, folded},
        {"quote trimmed before format A", FieldType::String, QStringLiteral("'x"), nullptr, 4,
         {normalise(), formatA(), cut()}},
        {"control characters trimmed", FieldType::String, QStringLiteral("\t12\r\n"), nullptr, 5, number},
        {"digits only", FieldType::String, QStringLiteral("(11) 3333-4444"), nullptr, 12, {digits(), padZeros()}},
        {"accented folded", FieldType::String, QString::fromUtf8("Ação d'Água Ltda"), nullptr, 20, folded},
        {"accented cut as it is", FieldType::String, QString::fromUtf8("Açaí ÇÃO"), nullptr, 6, {formatA(), cut()}},
        {"outside the code page", FieldType::String, QString::fromUtf8("€ő Š œ"), nullptr, 8, {formatA(), cut()}},
        {"outside the code page folded", FieldType::String, QString::fromUtf8("€ő Š œ"), nullptr, 8, folded},
        {"beyond the BMP", FieldType::String, QString::fromUtf8("a\U0001F600bc"), nullptr, 6, {formatA(), cut()}},
        {"beyond the BMP, one position", FieldType::String, QString::fromUtf8("a\U0001F600bc"), nullptr, 4, {}},
        {"beyond the BMP, padded", FieldType::String, QString::fromUtf8("\U0001F600\U0001F680"), nullptr, 4,
         {padBlanks()}},
        {"byte-order mark", FieldType::String, QString(), "\xEF\xBB\xBF" "abc", 6, {formatA(), cut()}},
        {"malformed bytes", FieldType::String, QString(), "ab\xC3(\xFF" "c", 8, {formatA(), cut()}},
        {"null text", FieldType::String, QVariant(), nullptr, 4, number},
        {"empty text", FieldType::String, QStringLiteral(""), nullptr, 3, {formatA()}},
        {"whole double", FieldType::Float, 12.0, nullptr, 5, number},
        {"negative whole double", FieldType::Float, -3.0, nullptr, 5, number},
        {"double with a fraction", FieldType::Float, 12.5, nullptr, 6, number},
        {"large double", FieldType::Float, 123456789012345.0, nullptr, 15, number},
        {"double written with an exponent", FieldType::Float, 1e15, nullptr, 6, {formatA(), cut()}},
        {"null double", FieldType::Float, QVariant(), nullptr, 3, number},
        {"integer", FieldType::Integer, 42, nullptr, 5, number},
        {"negative large integer", FieldType::LargeInt, qlonglong(-9000000000LL), nullptr, 12, number},
        // Misfits: the messages must be the same on both paths.
        {"number that loses digits", FieldType::String, QStringLiteral(" 1234567 "), nullptr, 4, number, true},
        {"double that loses digits", FieldType::Float, 123456.0, nullptr, 4, number, true},
        {"text too short", FieldType::String, QStringLiteral("ab"), nullptr, 4, {}, true},
        {"text too long", FieldType::String, QStringLiteral("abcdef"), nullptr, 4, {padBlanks()}, true},
        {"accented too short", FieldType::String, QString::fromUtf8("çã"), nullptr, 4, {normalise()}, true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dataset query(QStringLiteral("qryTeste"));
        query.AddField(QStringLiteral("NUMERO_TITULO"), FieldType::String, 20);
        query.AddField(QStringLiteral("CAMPO"), c.type, 60);
        query.CreateDataSet();
        if (c.utf8) {
            query.Append();
            query.FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(QStringLiteral("T-1"));
            query.FieldByName(QStringLiteral("CAMPO")).SetAsUtf8(QByteArrayView(c.utf8));
            query.Post();
        } else {
            query.AppendRecord({QStringLiteral("T-1"), c.value});
        }
        const RecordLayout layout{QStringLiteral("registro de teste"), c.width + 1, true, {
            {1, 1, Lit("1")},
            {2, c.width + 1, Col("CAMPO"), c.rules},
        }};
        Row row(query, query.Name());
        RecordFormatter formatter(row);
        const ComposedValues values;
        QString text, textError;
        QByteArray bytes;
        QString bytesError;
        try {
            text = formatter.Format(layout, values, QString());
        } catch (const Error& e) {
            textError = e.message();
        }
        try {
            bytes = formatter.FormatBytes(layout, values, QString()).toByteArray();
        } catch (const Error& e) {
            bytesError = e.message();
        }
        EXPECT_EQ(!textError.isEmpty(), c.misfit) << textError.toStdString();
        EXPECT_EQ(bytesError, textError);
        EXPECT_EQ(bytes, textError.isEmpty() ? toWindows1252(text) : QByteArray());
        if (textError.isEmpty())
            EXPECT_EQ(bytes.size(), c.width + 1);
    }
}

// A character beyond the Basic Multilingual Plane takes one position, as "?", in the text line
// and in the bytes, from a stored cell and from a composed value.
TEST(RecordFormatter, CharacterBeyondTheBmpTakesOnePosition) {
    Dataset query(QStringLiteral("qryTeste"));
    query.AddField(QStringLiteral("NOME"), FieldType::String, 60);
    query.CreateDataSet();
    query.AppendRecord({QString::fromUtf8("Z\U0001F600\u00E9")});
    const RecordLayout layout{QStringLiteral("registro de teste"), 9, true, {
        {1, 3, Col("NOME")},
        {4, 9, Value("obs"), {formatA(), cut()}},
    }};
    Row row(query, query.Name());
    RecordFormatter formatter(row);
    const ComposedValues values{{QStringLiteral("obs"), QString::fromUtf8("\U0001F680ab\U0001F680cdef")}};
    EXPECT_EQ(formatter.Format(layout, values, QString()), QString::fromUtf8("Z?\u00E9?ab?cd"));
    EXPECT_EQ(formatter.FormatBytes(layout, values, QString()).toByteArray(), QByteArray("Z?\xE9?ab?cd"));
}

TEST(RecordFormatter, BytesOfStoredTextsByHand) {
    // The rules on bytes and on characters agree with what the file must hold.
    Dataset query(QStringLiteral("qryTeste"));
    query.AddField(QStringLiteral("NOME"), FieldType::String, 60);
    query.AddField(QStringLiteral("QUANTIDADE"), FieldType::Float);
    query.CreateDataSet();
    query.AppendRecord({QString::fromUtf8("d'Ávila \"ME\""), 7.0});
    const RecordLayout layout{QStringLiteral("registro de teste"), 24, false, {
        {1, 14, Col("NOME"), {upper(), formatA(), cut(), normalise()}},
        {15, 20, Col("NOME"), {formatA(), cut()}},
        {21, 24, Col("QUANTIDADE"), {formatN(), cut()}},
    }};
    Row row(query, query.Name());
    RecordFormatter formatter(row);
    EXPECT_EQ(formatter.FormatBytes(layout, ComposedValues(), QString()).toByteArray(),
              QByteArray("D AVILA  ME   d'\xC1vil0007"));
}

TEST(ExibeMensagem, CaptionsButtonsAndAnswers) {
    auto dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    TF_ArquivoRemessaDetalhe form;

    EXPECT_EQ(form.ExibeMensagem(QStringLiteral("aviso"), 0), 1);
    EXPECT_EQ(form.ExibeMensagem(QStringLiteral("erro"), 1), 1);
    dialogs->QueueButton(mbNo);
    EXPECT_EQ(form.ExibeMensagem(QStringLiteral("confirma?"), 2), 7);
    dialogs->QueueButton(mbYes);
    EXPECT_EQ(form.ExibeMensagem(QStringLiteral("confirma?"), 2), 6);
    EXPECT_EQ(form.ExibeMensagem(QStringLiteral("info"), 3), 1);
    EXPECT_EQ(form.ExibeMensagem(QStringLiteral("nada"), 5), 0);

    const auto& shown = dialogs->Shown();
    ASSERT_EQ(shown.size(), 5u);  // kind 5 shows nothing
    EXPECT_EQ(shown[0].caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(shown[1].caption, QStringLiteral(".:: Erro ::."));
    EXPECT_EQ(shown[2].caption, QStringLiteral(".:: Confirmação ::."));
    EXPECT_EQ(shown[4].caption, QStringLiteral(".:: Informação ::."));
    EXPECT_EQ(shown[1].text, QStringLiteral("erro"));
    SetDialogBackend(nullptr);
}

TEST(RemessaForm, LayoutChoiceStartsAtCnab400Disabled) {
    TF_ArquivoRemessaDetalhe form;
    EXPECT_EQ(form.rgLayout.ItemIndex, 1);
    EXPECT_FALSE(form.rgLayout.Enabled);
    EXPECT_EQ(form.rgLayout.Items,
              QStringList({"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"}));
}

} // namespace
} // namespace praxo::remessa
