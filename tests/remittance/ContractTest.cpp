// What every remittance writer keeps, run over all of them: line widths, CR LF after every
// line, line numbers 1..n with the trailer carrying n, the query left on its first row, the
// two layout refusals with their messages, and no file written (nor an earlier one lost)
// when a run is refused or fails.
#include "RemessaFixture.h"

#include "collection/remittance/WriterRegistry.h"

#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace praxo::remessa {
namespace {

using test::ReadBytes;
using test::RemessaFixture;
using test::RemittanceLines;
using test::TakeOffKimbralBlanks;

} // namespace

// Test names and failure messages show the writer's export.
void PrintTo(const WriterDescription* writer, std::ostream* os) { *os << writer->exportName.toStdString(); }

namespace {

// A CNAB 240 file of one lot: every line 240 characters, the record types in order, the
// segments numbered 1.. in the lot, the lot and file trailers counting their records.
void expectSoundCnab240(const std::vector<QByteArray>& lines, std::size_t rows) {
    ASSERT_EQ(lines.size(), 3 * rows + 4);
    QByteArray types;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 240) << "line " << i + 1;
        types += lines[i].mid(7, 1);
        EXPECT_EQ(lines[i].left(3), lines.front().left(3)) << "bank of line " << i + 1;
    }
    EXPECT_EQ(types, "01" + QByteArray(int(3 * rows), '3') + "59");
    for (std::size_t i = 2; i < lines.size() - 2; ++i) {
        EXPECT_EQ(lines[i].mid(8, 5), QByteArray::number(qulonglong(i - 1)).rightJustified(5, '0')) << "line " << i + 1;
        EXPECT_EQ(lines[i].mid(13, 1), QByteArray(1, "PQR"[(i - 2) % 3])) << "line " << i + 1;
    }
    EXPECT_EQ(lines[lines.size() - 2].mid(17, 6), QByteArray::number(qulonglong(3 * rows + 2)).rightJustified(6, '0'));
    EXPECT_EQ(lines.back().mid(23, 6), QByteArray::number(qulonglong(lines.size())).rightJustified(6, '0'));
}

class WriterContract : public ::testing::TestWithParam<const WriterDescription*> {
protected:
    void SetUp() override {
        dialogs = std::make_shared<ScriptedDialogs>();
        SetDialogBackend(dialogs);
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("remessa.rem"));
        fixture.ForWriter(GetParam()->exportName);
    }
    void TearDown() override { SetDialogBackend(nullptr); }

    const WriterDescription& writer() const { return *GetParam(); }
    // The dataset the writer walks: the remittance query, or the older writers' own.
    Dataset& walked(TF_ArquivoRemessaDetalhe& form) const {
        return writer().dataset ? writer().dataset(form) : form.qryRemessaCNAB400;
    }
    // Writers whose trailer carries totals or zeros instead of blanks.
    bool trailerCarriesValues() const {
        for (const char* name : {"ex_gera_remessa_cobranca_banespa", "ex_gera_remessa_cobranca_safra",
                                 "ex_gera_remessa_cobranca_unibanco", "ex_gera_remessa_cobranca_real",
                                 "ex_gera_remessa_cobranca_santander", "ex_gera_remessa_cobranca_sicredi",
                                 "ex_gera_remessa_cobranca_sicrediv1", "ex_gera_remessa_cobranca_safrav1",
                                 "ex_gera_remessa_cobranca_safrav2", "ex_gera_remessa_cobranca_safrav3",
                                 "ex_gera_remessa_cobranca_santanderV2_0"})
            if (writer().exportName == QLatin1String(name))
                return true;
        return false;
    }
    // The factoring layouts that number a detail in five digits, at 396-400.
    bool fiveDigitDetailNumbers() const {
        for (const char* name : {"ex_gera_remessa_cobranca_kobold", "ex_gera_remessa_cobranca_zfac",
                                 "ex_gera_remessa_cobranca_trend_bank"})
            if (writer().exportName == QLatin1String(name))
                return true;
        return false;
    }
    // The generic CNAB 240 writer writes CNAB 240 under the layout choice the suite runs with.
    bool cnab240() const { return writer().exportName == QLatin1String("ex_gera_remessa_cobranca_cnab240"); }
    // Banco Real writes a message record "8" after every detail.
    std::size_t recordsPerTitle() const {
        return writer().exportName == QLatin1String("ex_gera_remessa_cobranca_real") ? 2 : 1;
    }

    std::shared_ptr<ScriptedDialogs> dialogs;
    QTemporaryDir dir;
    QString path;
    RemessaFixture fixture;
};

TEST_P(WriterContract, WritesNumberedCrLfLinesOfTheirRecordLengths) {
    for (int layoutRemessa : {1, 2}) {
        fixture.SetAll(QStringLiteral("LAYOUT_REMESSA"), double(layoutRemessa));
        auto form = fixture.Form(path, 1);
        walked(*form).Next();  // the writer starts from the first row itself
        RunWriter(writer(), *form);
        EXPECT_TRUE(dialogs->Shown().empty());
        TakeOffKimbralBlanks(writer().exportName, path);

        const std::vector<QByteArray> lines = RemittanceLines(path);
        ASSERT_GE(lines.size(), 5u);
        if (cnab240()) {
            expectSoundCnab240(lines, fixture.titles.size());
            EXPECT_EQ(walked(*form).RecNo(), 1) << "the query goes back to its first row";
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            const bool detail = i > 0 && i + 1 < lines.size();
            if (line.size() == 444)
                EXPECT_TRUE(detail && layoutRemessa == 2) << "line " << i + 1 << " of 444 characters";
            else
                EXPECT_EQ(line.size(), 400) << "line " << i + 1;
            if (detail && fiveDigitDetailNumbers())
                EXPECT_EQ(line.mid(395, 5), QByteArray::number(qulonglong(i + 1)).rightJustified(5, '0'))
                    << "line number of line " << i + 1;
            else
                EXPECT_EQ(line.mid(394, 6), QByteArray::number(qulonglong(i + 1)).rightJustified(6, '0'))
                    << "line number of line " << i + 1;
        }
        EXPECT_EQ(lines.front().left(1), "0");
        EXPECT_EQ(lines.back().left(1), "9");
        if (writer().lineNumbers == LineNumbers::Query) {  // the query's numbers fit one record per row
            EXPECT_EQ(lines.size(), fixture.titles.size() * recordsPerTitle() + 2);
        }
        if (!trailerCarriesValues()) {
            EXPECT_EQ(lines.back().mid(1, 393), QByteArray(393, ' '));
        }
        EXPECT_EQ(walked(*form).RecNo(), 1) << "the query goes back to its first row";
    }
}

TEST_P(WriterContract, RefusesLayoutsItDoesNotWriteAndKeepsTheEarlierFile) {
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier remittance\r\n");
    }
    for (int index : {0, 1, 2, 3, -1}) {
        const bool accepted = std::find(writer().layouts.begin(), writer().layouts.end(), index) != writer().layouts.end();
        if (accepted)
            continue;
        dialogs->ClearShown();
        auto form = fixture.Form(path, index);
        EXPECT_THROW(RunWriter(writer(), *form), Abort) << "index " << index;
        ASSERT_EQ(dialogs->Shown().size(), 1u) << "index " << index;
        EXPECT_EQ(dialogs->Shown()[0].caption, QStringLiteral(".:: Erro ::."));
        EXPECT_EQ(dialogs->Shown()[0].text, RefusalMessage(writer(), index));
        EXPECT_EQ(ReadBytes(path), "earlier remittance\r\n") << "index " << index;
        EXPECT_EQ(form->qryRemessaCNAB400.RecNo(), 1);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no file left aside";
}

TEST_P(WriterContract, OverlongAmountStopsTheFileNamingTitleFieldAndValue) {
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    // 14 digits in 13 positions (16 in CNAB 240's 15)
    const QString tooLong = cnab240() ? QStringLiteral("1234567890123456") : QStringLiteral("12345678901234");
    fixture.Set(1, QStringLiteral("VALOR"), tooLong);
    fixture.Set(1, QStringLiteral("VALOR_ABERTO"), QStringLiteral("12345678901234"));  // Kobold's amount
    fixture.Set(1, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("0"));
    auto form = fixture.Form(path, 1);
    try {
        RunWriter(writer(), *form);
        FAIL() << "an amount longer than its field was written";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NF1002-1"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("VALOR"))) << e.what();
        EXPECT_TRUE(e.message().contains(tooLong)) << e.what();
    }
    EXPECT_EQ(ReadBytes(path), "earlier\r\n");
    EXPECT_EQ(walked(*form).RecNo(), 1);
}

TEST_P(WriterContract, MissingColumnFailsWithoutAFile) {
    // Cruzeiro do Sul sends the title's key where the others send its number.
    // INTERCAP sends SEU_NUMERO there.
    const QString column = writer().exportName == QLatin1String("ex_gera_remessa_cobranca_cruzeirodosul")
                               ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER")
                           : writer().exportName == QLatin1String("ex_gera_remessa_cobranca_intercap")
                               ? QStringLiteral("SEU_NUMERO")
                               : QStringLiteral("NUMERO_TITULO");
    fixture.Remove(column);
    auto form = fixture.Form(path, 1);
    try {
        RunWriter(writer(), *form);
        FAIL() << "a query without " << column.toStdString() << " was accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(column)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(WriterContract, TitleWithoutFineCountsAsZero) {
    fixture.SetAll(QStringLiteral("PORCENTAGEM_MULTA_CHAR"), QString());
    fixture.SetAll(QStringLiteral("PORCENTAGEM_MULTA"), QVariant());
    auto form = fixture.Form(path, 1);
    ASSERT_NO_THROW(RunWriter(writer(), *form));
    TakeOffKimbralBlanks(writer().exportName, path);
    EXPECT_GE(RemittanceLines(path).size(), 5u);
}

TEST_P(WriterContract, AFileItsCountersCannotNumberIsRefusedBeforeALineIsWritten) {
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    if (cnab240()) {
        // The lot numbers its segments P, Q and R in five positions as it writes them, not
        // from the query's count: 33,334 titles would need segment 100,002.
        fixture.titles.resize(33334, fixture.titles.front());
        fixture.Keep(33334);
        auto form = fixture.Form(path, 1);
        EXPECT_THROW(RunWriter(writer(), *form), Abort);
        ASSERT_EQ(dialogs->Shown().size(), 1u);
        EXPECT_TRUE(dialogs->Shown()[0].text.contains(QStringLiteral("100.002 segmentos"))) << dialogs->Shown()[0].text.toStdString();
        EXPECT_TRUE(dialogs->Shown()[0].text.contains(QStringLiteral("no máximo 99.999 segmentos")))
            << dialogs->Shown()[0].text.toStdString();
        EXPECT_EQ(ReadBytes(path), "earlier\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no file left aside";
        EXPECT_EQ(walked(*form).RecNo(), 1);
        return;
    }
    // 999,999 titles and the header and trailer: the seven digits the query counts them in,
    // which six positions would cut to "100000" and repeat.
    fixture.SetAll(QStringLiteral("TOTAL_LINHAS"), QStringLiteral("1000001"));
    auto form = fixture.Form(path, 1);
    EXPECT_THROW(RunWriter(writer(), *form), Abort);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    const QString limit = fiveDigitDetailNumbers() ? QStringLiteral("99.999") : QStringLiteral("999.999");
    EXPECT_TRUE(dialogs->Shown()[0].text.contains(QStringLiteral("1.000.001 linhas"))) << dialogs->Shown()[0].text.toStdString();
    EXPECT_TRUE(dialogs->Shown()[0].text.contains(QStringLiteral("no máximo ") + limit + QStringLiteral(" linhas")))
        << dialogs->Shown()[0].text.toStdString();
    EXPECT_EQ(ReadBytes(path), "earlier\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no file left aside";
    EXPECT_EQ(walked(*form).RecNo(), 1);
}

std::vector<const WriterDescription*> allWriters() {
    std::vector<const WriterDescription*> out;
    for (const WriterDescription& writer : Writers())
        out.push_back(&writer);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Remessa, WriterContract, ::testing::ValuesIn(allWriters()),
                         [](const ::testing::TestParamInfo<const WriterDescription*>& info) {
                             return info.param->exportName.mid(25).toStdString();
                         });

} // namespace
} // namespace praxo::remessa
