// Each writer over the fixture gives, byte for byte, the file built by hand from its
// record tables (tests/data/remittance, never written by a test). A mismatch names the
// line, the position and the field of the record table there.
#include "RemessaFixture.h"

#include "collection/remittance/WriterColumns.h"
#include "collection/remittance/WriterRegistry.h"

#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace praxo::remessa {
namespace {

using test::ReadBytes;
using test::RemessaFixture;

// Runs each case's writer over the fixture and compares the result with a stored file. A case
// names the writer, the expected file, the layout index and, if needed, a change to the fixture.
// Two parameterised tests share the table: one gives the writer a form on the whole query, the
// other a form narrowed to the columns it needs, and both must produce the same bytes. When the
// bytes differ, the first differing position is translated into a field of the writer's record
// tables. Both tests install a dialog backend before the run and remove it at the end, as it is
// shared state.
struct GoldenCase {
    const char* exportName;
    const char* golden;
    // The layout chosen on the form. It does not settle the line length for every writer: some
    // follow the LAYOUT_REMESSA column of the rows instead, which is why several cases expect a
    // 400 file with index 2 or a 444 file with index 1.
    int layoutIndex;
    // Empty when the case is written with nullptr, so it has to be tested before it is called.
    std::function<void(RemessaFixture&)> setup;
};

// Test names and failure messages show the golden file.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.golden << " (layout " << c.layoutIndex << ')'; }

// Changes the layout in the rows, not the one chosen on the form. Cases that combine it with index
// 1 show that the column alone is enough for that writer.
void cnab444(RemessaFixture& f) { f.SetAll(QStringLiteral("LAYOUT_REMESSA"), 2.0); }
// Leaves the fixture without addresses, for the cases whose expected file has "sem-endereco" in
// its name.
void semEndereco(RemessaFixture& f) { f.enderecos.clear(); }

// The file name and the layout index together form the test's name, so a pair may appear only
// once. The same file may be listed again with another index, as for bradesco-400.rem with 1 and
// 2, to show that the index makes no difference to that writer.
const GoldenCase kCases[] = {
    {"ex_gera_remessa_cobranca_brasil", "brasil-400.rem", 1, [](RemessaFixture& f) { f.ForBancoDoBrasil(); }},
    {"ex_gera_remessa_cobranca_bradesco", "bradesco-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bradesco", "bradesco-400.rem", 2, nullptr},  // 444 chosen, account layout 1
    {"ex_gera_remessa_cobranca_bradesco", "bradesco-444.rem", 1, cnab444},
    {"ex_gera_remessa_cobranca_sifra_bradesco", "sifra_bradesco-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_athena", "athena-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bradesco_sacador_registro7", "bradesco_sacador_registro7-400-endereco.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bradesco_sacador_registro7", "bradesco_sacador_registro7-400-sem-endereco.rem", 1,
     semEndereco},
    {"ex_gera_remessa_cobranca_bradesco_sacador_registro7", "bradesco_sacador_registro7-444-endereco.rem", 2, cnab444},
    {"ex_gera_remessa_cobranca_qi_quata", "qi_quata-400-endereco.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_uy3", "uy3-400-endereco.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_finaxis", "finaxis-400-endereco.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bradesco_sacador", "bradesco_sacador-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bradesco_sacador", "bradesco_sacador-444.rem", 1, cnab444},
    {"ex_gera_remessa_cobranca_bradesco_factoring", "bradesco_factoring-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sulinvest", "sulinvest-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_vale_cred", "vale_cred-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sifra_opiniao", "sifra_opiniao-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_hsbc", "hsbc-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_citibank", "citibank-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_unibanco", "unibanco-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_banespa", "banespa-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_abc_brasil", "abc_brasil-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_abc_brasilv2", "abc_brasilv2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_pine", "pine-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_voiter", "voiter-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_prosper", "prosper-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_safra", "safra-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_rural", "rural-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_real", "real-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_real", "real-400.rem", 0, nullptr},  // no layout switch
    {"ex_gera_remessa_cobranca_itau", "itau-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_daycoval", "daycoval-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_daycoval_102018", "daycoval_102018-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_daycovalv2", "daycovalv2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_banestes", "banestes-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_banestes", "banestes-400-sacador.rem", 1,
     [](RemessaFixture& f) {
         // Code 24 brings in the drawer records, and the empty type makes the correspondent bank,
         // not the company, identify the file.
         f.SetAll(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), 24.0);
         f.SetAll(QStringLiteral("TIPO_CNPJ_REMESSA"), QString());
     }},
    {"ex_gera_remessa_cobranca_paulista", "paulista-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_fibra", "fibra-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sofisa", "sofisa-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sofisa", "sofisa-400.rem", 2, nullptr},  // 444 chosen, account layout 1
    {"ex_gera_remessa_cobranca_sofisa", "sofisa-444.rem", 1, cnab444},
    {"ex_gera_remessa_cobranca_cruzeirodosul", "cruzeirodosul-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_votorantim", "votorantim-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_itau_jan00", "itau_jan00-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_itau_jan00", "itau_jan00-444.rem", 2, nullptr},
    {"ex_gera_remessa_cobranca_itau_jan00", "itau_jan00-444-empresa-mae.rem", 2,
     [](RemessaFixture& f) {
         // The name has accented letters and is decoded from UTF-8, so this case also covers how
         // they are written to the file.
         f.SetAll(QStringLiteral("NOME_EMPRESA_MAE"), QString::fromUtf8("Holding Água Clara Participações S/A"));
     }},
    {"ex_gera_remessa_cobranca_ubspactual", "ubspactual-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_industrial_brasil", "industrial_brasil-400.rem", 1,
     [](RemessaFixture& f) { f.Set(1, QStringLiteral("IMPRIME_SACADOR_AVALISTA"), 0.0); }},
    {"ex_gera_remessa_cobranca_santander", "santander-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bocombbm", "bocombbm-400-endereco.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bocombbm", "bocombbm-400-endereco.rem", 2, nullptr},  // same file for CNAB 444
    {"ex_gera_remessa_cobranca_bocombbm", "bocombbm-444-endereco.rem", 1, cnab444},
    {"ex_gera_remessa_cobranca_bocombbm", "bocombbm-400-sem-endereco.rem", 1, semEndereco},
    {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", "brasil_cbr641_7pos-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_fidcs_exodus", "fidcs_exodus-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_cnab240", "cnab240-240-bb-dois-titulos.rem", 0,
     [](RemessaFixture& f) {
         // Runs after the fixture is prepared for the writer, so it cuts the prepared titles down
         // to two. The two totals below are given as zero-filled text of 6 and 17 digits.
         f.Keep(2);
         f.SetAll(QStringLiteral("QTDE_COBRANCA_DESCONTADA"), QStringLiteral("000000"));
         f.SetAll(QStringLiteral("VALOR_COBRANCA_DESCONTADA"), QStringLiteral("00000000000000000"));
     }},
    {"ex_gera_remessa_cobranca_sicoob", "sicoob-240.rem", 0, nullptr},
    {"ex_gera_remessa_cobranca_sicoob", "sicoob-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_caixa", "caixa-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_caixav2", "caixav2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sicredi", "sicredi-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sicrediv1", "sicrediv1-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_safrav1", "safrav1-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_safrav2", "safrav2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_safrav3", "safrav3-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sofisav2", "sofisav2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sofisav2", "sofisav2-444.rem", 2, cnab444},
    {"ex_gera_remessa_cobranca_sofisav2_sacador", "sofisav2_sacador-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sofisav2_sacador", "sofisav2_sacador-444.rem", 1, cnab444},
    {"ex_gera_remessa_cobranca_sofisav3_sacador", "sofisav3_sacador-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_sofisav3_sacador", "sofisav3_sacador-444.rem", 2, cnab444},
    {"ex_gera_remessa_cobranca_kobold", "kobold-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_trend_bank", "trend_bank-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_daycovalv1", "daycovalv1-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_fibra_v3", "fibra_v3-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_fibra_v4", "fibra_v4-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_fibra_v5", "fibra_v5-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_zfac", "zfac-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_intercap", "intercap-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_itau_jan00Kimbral", "itau_jan00Kimbral-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_itau_jan00Kimbral", "itau_jan00Kimbral-444.rem", 2, nullptr},
    {"ex_gera_remessa_cobranca_santanderV2_0", "santanderV2_0-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_banconordeste", "banconordeste-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_correspondente_autbank", "correspondente_autbank-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_correspondente_autbank", "correspondente_autbank-400-212.rem", 1,
     [](RemessaFixture& f) { f.codigoBancoRemessa = 212; }},
    {"ex_gera_remessa_cobranca_correspondente_autbank", "correspondente_autbank-400-341.rem", 1,
     [](RemessaFixture& f) { f.codigoBancoRemessa = 341; }},
    {"ex_gera_remessa_cobranca_industrial_brasilv2", "industrial_brasilv2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_industrial_brasilv3", "industrial_brasilv3-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_rendimento", "rendimento-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_rendimento_v2", "rendimento_v2-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_factoring_na", "factoring_na-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_creditpartners", "creditpartners-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_bic", "bic-400.rem", 1, nullptr},
    {"ex_gera_remessa_cobranca_indusval", "indusval-400.rem", 1, nullptr},
};

// The field of the writer's tables that holds `position` in a line like this one.
QString fieldAt(const WriterDescription& writer, const QByteArray& line, int position) {
    // A record is recognised by its length and its first character. When the position lies in none
    // of the fields of a matching record, the search goes on with the next one.
    for (const RecordLayout* layout : writer.records) {
        // The line must come without its carriage return, or its length would match no table. The
        // check for an empty field list also protects the call to front below.
        if (layout->length != line.size() || layout->fields.empty())
            continue;
        const FieldSpec& first = layout->fields.front();
        // The record type can be compared only when the first field is a fixed text of one
        // character, because just one character is taken from the line.
        if (first.source.kind != SourceKind::Literal || line.left(1) != QByteArray(first.source.name))
            continue;
        // Start and end both belong to the field and are counted from 1, like the position passed
        // in.
        for (const FieldSpec& f : layout->fields)
            if (position >= f.start && position <= f.end)
                return QStringLiteral("%1, %2-%3 %4")
                    .arg(layout->name)
                    .arg(f.start)
                    .arg(f.end)
                    .arg(QString::fromUtf8(f.source.name));
    }
    // Reached also when the record was found but the position is outside its fields, for example
    // 401 in a line of 400.
    return QStringLiteral("(no record of this length and type)");
}

void compareLines(const WriterDescription& writer, const QByteArray& actual, const QByteArray& expected) {
    // Splitting at the line feed leaves a carriage return at the end of each line, so a difference
    // in line endings is reported as well. A final line feed gives one more, empty, entry.
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    // Equal counts make a[i] valid in the loop below. On failure only this function returns; the
    // caller still goes on to compare the whole file.
    ASSERT_EQ(a.size(), e.size()) << "line count";
    for (qsizetype i = 0; i < e.size(); ++i) {
        if (a[i] == e[i])
            continue;
        qsizetype p = 0;
        // Stops at the first different byte or at the end of the shorter line. p counts from 0 and
        // the message from 1: a difference in byte 150 gives p = 149 and is shown as position 150.
        while (p < a[i].size() && p < e[i].size() && a[i][p] == e[i][p])
            ++p;
        // The field is looked up with the expected line, whose length and type fit the tables even
        // when the written line is too short or too long. Its carriage return is cut off first,
        // since the tables do not count it.
        ADD_FAILURE() << "line " << i + 1 << ", position " << p + 1 << " ("
                      << fieldAt(writer, e[i].chopped(e[i].endsWith('\r') ? 1 : 0), int(p + 1)).toStdString()
                      << "): expected \"" << e[i].mid(p, 20).toStdString() << "\", written \""
                      << a[i].mid(p, 20).toStdString() << '"';
        // One report is enough: a value missing near the top often changes the lines after it too,
        // and repeating that would hide the cause.
        return;
    }
}

// The fixture as the case sets it up.
RemessaFixture fixtureFor(const GoldenCase& c) {
    RemessaFixture fixture;
    // The writer's own values come first, so that the case's setup below can overwrite them.
    fixture.ForWriter(QString::fromLatin1(c.exportName));
    if (c.setup)
        c.setup(fixture);
    return fixture;
}

// The file written at path is, byte for byte, the case's golden file.
void expectGoldenFile(const WriterDescription& writer, const GoldenCase& c, const QString& path) {
    // The directory is a macro joined to "/" as adjacent string literals, so the build has to
    // define it as a quoted string.
    const QByteArray expected = ReadBytes(QStringLiteral(PRAXO_REMITTANCE_DATA "/") + QLatin1String(c.golden));
    // Without this check a missing expected file would read as empty and be reported as a wrong
    // line count.
    ASSERT_FALSE(expected.isEmpty()) << c.golden << " is missing";
    const QByteArray actual = ReadBytes(path);
    // This call only adds a readable place to the failure. The comparison after it decides, over
    // all bytes including the line endings.
    if (actual != expected)
        compareLines(writer, actual, expected);
    EXPECT_EQ(actual, expected);
}

// Has no members of its own; it ties the case type to the suite name so that both TEST_P tests
// below run on the same list.
class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, FileEqualsTheHandBuiltOne) {
    const GoldenCase& c = GetParam();
    // The backend is in place before the form is built and the writer runs, so a message from
    // either goes to the scripted dialogs and cannot wait for a user.
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    // The directory and the file in it are deleted when the test ends, so no run finds the output
    // of another.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.rem"));
    auto form = fixtureFor(c).Form(path, c.layoutIndex);
    const WriterDescription* writer = FindWriter(QString::fromLatin1(c.exportName));
    ASSERT_NE(writer, nullptr);
    RunWriter(*writer, *form);
    expectGoldenFile(*writer, c, path);
    SetDialogBackend(nullptr);
}

// The host opens the remittance query on the columns the writer needs before its first
// row: each writer whose columns are known writes the same file from those alone, without
// starting again (the query stays narrowed).
TEST_P(Golden, FileFromTheColumnsTheWriterNeeds) {
    const GoldenCase& c = GetParam();
    const WriterDescription* writer = FindWriter(QString::fromLatin1(c.exportName));
    ASSERT_NE(writer, nullptr);
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.rem"));
    // This form's query is opened on the columns listed for the writer, while the test above uses
    // Form; the rest of the setup is the same.
    auto form = fixtureFor(c).FormForWriter(path, c.layoutIndex, QString::fromLatin1(c.exportName));
    // A reference and not a copy, because the last check on the query needs the state the writer
    // left behind.
    TFormQuery& query = form->qryRemessaCNAB400;
    // An empty list means that the columns are not known, in which case the query has to stay open
    // on all of them.
    const bool known = !ColumnsForWriter(*writer, query.EveryColumn()).isEmpty();
    // The columns count as known exactly when the writer has no dataset of its own and the columns
    // its code reads are listed.
    EXPECT_EQ(known, !writer->dataset && ColumnsReadByCode(writer->exportName)) << c.exportName;
    // Shows that the narrowing took place before the run. Otherwise the file could be right merely
    // because every column was there.
    EXPECT_EQ(query.FieldCount() < query.EveryColumn().size(), known);
    RunWriter(*writer, *form);
    // Read after the run: a column list that is still filled means the query stayed narrowed. A
    // column that the code reads but the list lacks would make it start again on all columns; the
    // file would still be right, so only this check would show it.
    EXPECT_EQ(query.Columns.isEmpty(), !known) << "started again on every column";
    expectGoldenFile(*writer, c, path);
    SetDialogBackend(nullptr);
}

// Every writer over the remittance query has the columns its code reads listed, so that
// praxo-host opens the query on its columns alone; the older writers over a dataset of
// their own are not.
TEST(WriterColumns, ListedForEveryWriterOverTheRemittanceQuery) {
    // Goes through the registry and not the case table, so a new writer is covered before it has
    // an expected file. The equality works both ways: it also fails when a writer with its own
    // dataset is listed.
    for (const WriterDescription& writer : Writers())
        EXPECT_EQ(ColumnsReadByCode(writer.exportName) != nullptr, writer.dataset == nullptr)
            << writer.exportName.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Remessa, Golden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique. "bradesco-400.rem" with index
                             // 2 becomes bradesco_400_rem_2, which can be used in a test filter.
                             std::string name =
                                 std::string(info.param.golden) + "_" + std::to_string(info.param.layoutIndex);
                             // The cast in the loop is needed because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace praxo::remessa
