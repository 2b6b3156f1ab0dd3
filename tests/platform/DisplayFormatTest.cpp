// What a grid cell or a bound edit shows for a stored value under a display format, and the
// looks a screen gives a dataset's columns: kept across re-openings, check boxes for flags.
#include "platform/DatasetModel.h"
#include "platform/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace praxo;

namespace {

TEST(DisplayFormat, ValuesReadAsABrazilianClerkWritesThem) {
    struct Case {
        QVariant value;
        FieldType type;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {2500.0, FieldType::Float, "", "2.500,00"},
        {333.33, FieldType::Float, "", "333,33"},
        {0.033, FieldType::Float, "", "0,033"},  // a rate keeps its significant decimals
        {-1234567.891, FieldType::Float, "##,###,##0.00", "-1.234.567,89"},
        {0.5, FieldType::Float, ",0.00", "0,50"},
        {12.0, FieldType::Float, PlainNumberFormat, "12"},  // a code is no amount
        {12.25, FieldType::Float, PlainNumberFormat, "12,25"},
        {QDate(2026, 12, 18), FieldType::Date, "dd/mm/yyyy", "18/12/2026"},
        {QDate(2026, 1, 2), FieldType::Date, "", "02/01/2026"},
        {QString("12345678000195"), FieldType::String, DocumentoMask, "12.345.678/0001-95"},
        {QString("12345678909"), FieldType::String, DocumentoMask, "123.456.789-09"},
        {QString("1234"), FieldType::String, DocumentoMask, "1234"},  // no document: shown as stored
        {QString("01310100"), FieldType::String, "99999-999", "01310-100"},
        {true, FieldType::Boolean, "", "Sim"},
        {QVariant(), FieldType::Float, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatForDisplay(c.value, c.type, QString::fromLatin1(c.format)), QString::fromUtf8(c.shown))
            << c.shown;
    EXPECT_EQ(UnformatForStorage("2.500,00", FieldType::Float, ""), "2500.00");
    EXPECT_EQ(UnformatForStorage("2500.5", FieldType::Float, ""), "2500.5");
    EXPECT_EQ(UnformatForStorage("ABC,1", FieldType::String, ""), "ABC,1");
    EXPECT_EQ(UnformatForStorage("15032026", FieldType::Date, ""), "15/03/2026");
    EXPECT_EQ(UnformatForStorage("15/03/2026", FieldType::Date, ""), "15/03/2026");
    EXPECT_EQ(UnformatForStorage("15032026", FieldType::String, ""), "15032026");  // a code stays a code
}

TEST(DisplayFormat, AColumnsLookOutlivesTheFieldsOfEachOpeningAndFlagsAreCheckBoxes) {
    Dataset ds("Q_Lista");
    auto define = [&] {
        ds.Close();
        ds.ClearFields();
        ds.AddField("VALOR", FieldType::Float);
        ds.AddField("SELECIONA", FieldType::String, 1);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("VALOR").SetAsFloat(1234.5);
        ds.FieldByName("SELECIONA").SetAsString("1");
        ds.Post();
    };
    define();
    SetColumnLook(ds, "valor", {"Valor", "##,##0.000", {}});
    SetColumnLook(ds, "SELECIONA", {"Selecionado", {}, "1"});
    define();  // a second opening makes new fields
    DatasetModel model(ds);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1.234,500");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), "1.234,500");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Selecionado");
    EXPECT_FALSE(model.data(model.index(0, 1)).isValid());  // no "1" text beside the box
    EXPECT_EQ(model.data(model.index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.setData(model.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(ds.FieldByName("SELECIONA").AsString(), "0");
}

} // namespace
