// A return line's values in COPY's text format: the text written straight from a field is the
// text of the value a statement would bind, for every kind of cell and the values that take
// the general path; and the text reads back into the values it stands for.
#include "collection/returns/TextoCopia.h"

#include "database/Params.h"
#include "platform/Dataset.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>

using namespace praxo;

namespace {

TEST(ReturnCopyText, AFieldWritesTheTextOfTheValueItBinds) {
    Dataset d(QStringLiteral("linhas"));
    d.AddField(QStringLiteral("TEXTO"), FieldType::String, 30);
    d.AddField(QStringLiteral("MEMO"), FieldType::Memo);
    d.AddField(QStringLiteral("INTEIRO"), FieldType::Integer);
    d.AddField(QStringLiteral("CHAVE"), FieldType::LargeInt);
    d.AddField(QStringLiteral("VALOR"), FieldType::Float);
    d.AddField(QStringLiteral("DATA"), FieldType::Date);
    d.CreateDataSet();
    struct Caso {
        const char* campo;
        std::function<void(Field&)> poe;
        QByteArray copia;   // the line's text for the value
    };
    const Caso casos[] = {
        {"TEXTO", [](Field& f) { f.SetAsString(QStringLiteral("abc")); }, "abc"},
        {"TEXTO", [](Field& f) { f.SetAsString(QStringLiteral("tab\tb\\c\nd\re")); }, "tab\\tb\\\\c\\nd\\re"},
        {"TEXTO", [](Field& f) { f.SetAsString(QStringLiteral("\\N")); }, "\\\\N"},
        {"TEXTO", [](Field& f) { f.SetAsString(QStringLiteral("Liquidação")); }, "Liquida\xc3\xa7\xc3\xa3o"},
        // Bytes that are no UTF-8 are written as the text the field reads.
        {"TEXTO", [](Field& f) { f.SetAsUtf8(QByteArrayView("a\xe7", 2)); }, "a\xef\xbf\xbd"},
        {"TEXTO", [](Field& f) { f.SetAsString(QString()); }, ""},
        {"TEXTO", [](Field& f) { f.SetAsString(QStringLiteral("")); }, ""},
        {"TEXTO", [](Field& f) { f.Clear(); }, "\\N"},
        {"MEMO", [](Field& f) { f.SetAsString(QStringLiteral("01 - Entrada\tConfirmada")); }, "01 - Entrada\\tConfirmada"},
        {"INTEIRO", [](Field& f) { f.SetAsInteger(-6); }, "-6"},
        {"INTEIRO", [](Field& f) { f.SetValue(QStringLiteral("12")); }, "12"},
        {"CHAVE", [](Field& f) { f.SetAsLargeInt(10900001); }, "10900001"},
        {"CHAVE", [](Field& f) { f.SetAsFloat(970000000.0); }, "970000000"},
        {"VALOR", [](Field& f) { f.SetAsFloat(1234.56); }, "1234.56"},
        {"VALOR", [](Field& f) { f.SetAsFloat(0.1 + 0.2); }, "0.30000000000000004"},
        {"VALOR", [](Field& f) { f.SetAsFloat(1e13 - 0.01); }, "9999999999999.99"},
        {"VALOR", [](Field& f) { f.SetAsFloat(-0.0); }, "-0"},
        {"VALOR", [](Field& f) { f.SetAsInteger(7); }, "7"},
        {"VALOR", [](Field& f) { f.Clear(); }, "\\N"},
        {"DATA", [](Field& f) { f.SetAsDate(QDate(2026, 1, 15)); }, "2026-01-15"},
        {"DATA", [](Field& f) { f.SetAsDate(QDate(1899, 12, 30)); }, "1899-12-30"},
        {"DATA", [](Field& f) { f.SetAsDate(QDate(999, 12, 31)); }, "0999-12-31"},
        // A year of five digits has no ISO text: the date column refuses the empty text.
        {"DATA", [](Field& f) { f.SetAsDate(QDate(12000, 1, 2)); }, ""},
    };
    for (const Caso& c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        for (bool gravada : {false, true}) {
            // In the row being edited, and in the row once posted.
            d.Append();
            Field& f = d.FieldByName(campo);
            c.poe(f);
            if (gravada)
                d.Post();
            QByteArray doCampo, doValor;
            PoeCampoCopia(doCampo, f);
            PoeValorCopia(doValor, ValorParaGravar(f));
            EXPECT_EQ(doCampo, c.copia) << c.campo << " " << c.copia.toStdString() << " " << gravada;
            EXPECT_EQ(doValor, c.copia) << c.campo << " " << c.copia.toStdString() << " " << gravada;
            // Read back, the text binds what the field's value binds.
            const std::vector<QVariant> lidos = ValoresDaCopia(doCampo);
            ASSERT_EQ(lidos.size(), 1u);
            const QVariant valor = ValorParaGravar(f);
            EXPECT_EQ(lidos[0].isValid(), valor.isValid()) << c.copia.toStdString();
            if (valor.isValid() && valor.typeId() != QMetaType::Double)
                EXPECT_EQ(EncodeParam(lidos[0]).bytes, EncodeParam(valor).bytes) << c.copia.toStdString();
            if (!gravada)
                d.Cancel();
        }
    }
}

TEST(ReturnCopyText, ALineReadsBackValueByValue) {
    const std::vector<QVariant> lidos = ValoresDaCopia("1\t\\N\t\ta\\tb\\\\c\\nd\\re\t\\\\N\t2026-01-15");
    ASSERT_EQ(lidos.size(), 6u);
    EXPECT_EQ(lidos[0], QVariant(QStringLiteral("1")));
    EXPECT_FALSE(lidos[1].isValid());
    EXPECT_EQ(lidos[2], QVariant(QStringLiteral("")));
    EXPECT_EQ(lidos[3], QVariant(QStringLiteral("a\tb\\c\nd\re")));
    EXPECT_EQ(lidos[4], QVariant(QStringLiteral("\\N")));
    EXPECT_EQ(lidos[5], QVariant(QStringLiteral("2026-01-15")));
    EXPECT_EQ(ValoresDaCopia("").size(), 1u);
}

} // namespace
