// The title rules that need no database: interest and fine by method, the editor's control
// states by origin and mode, the list's status blocks, the export's file name, and the
// columns the title statements write.
#include "receivables/InterestAndFine.h"
#include "receivables/TitleControlStates.h"
#include "receivables/TitleCsvExport.h"
#include "receivables/TitleListSql.h"
#include "receivables/TitleStatements.h"

#include <gtest/gtest.h>

#include <optional>

using namespace praxo;

namespace {

// One row of the interest and fine table. mora and multa are percentages of valor, while
// moraDiaria and multaGravada are the figures expected back; an empty optional means that the
// calculation must leave that field alone. The two method names come first here but last in the
// call, so the order matters when a row is added.
struct MoraMultaCase {
    const char* name;
    const char* calculoMora;
    const char* calculoMulta;
    double valor, mora, multa;
    std::optional<double> moraDiaria, multaGravada;
};

TEST(InterestAndFineTest, MethodsAreOppositeForInterestAndFine) {
    // With 1000 and 2 per cent, the amount is 1000 * 2 / 100 = 20. METODO_C keeps the interest as
    // the percentage 2 and turns the fine into 20; another name does the reverse. The row with
    // blanks around the name shows that they are ignored too, and 500 at 10 per cent gives the
    // fine 50.
    const MoraMultaCase cases[] = {
        {"METODO_C stores the interest percentage and the fine amount", "METODO_C", "METODO_C", 1000, 2, 2, 2.0, 20.0},
        {"other methods store the interest amount and the fine percentage", "METODO_B", "METODO_A", 1000, 2, 2, 20.0, 2.0},
        {"an empty method is another method", "", "", 1000, 2, 2, 20.0, 2.0},
        {"the method name is compared in upper case", "metodo_c", " Metodo_C ", 1000, 2, 2, 2.0, 20.0},
        {"the methods are independent", "METODO_C", "", 1000, 2, 2, 2.0, 2.0},
        {"no percentage leaves the field free", "METODO_C", "METODO_C", 1000, 0, 0, std::nullopt, std::nullopt},
        {"a species with only a fine", "", "METODO_C", 500, 0, 10, std::nullopt, 50.0},
    };
    for (const MoraMultaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InterestAndFine r = CalculaMoraMulta(c.valor, c.mora, c.multa, c.calculoMora, c.calculoMulta);
        EXPECT_EQ(r.moraDiaria.has_value(), c.moraDiaria.has_value());
        // Presence is compared on its own first, so a value on one side only is reported there and
        // an empty optional is not dereferenced here.
        if (r.moraDiaria && c.moraDiaria)
            EXPECT_DOUBLE_EQ(*r.moraDiaria, *c.moraDiaria);
        EXPECT_EQ(r.multa.has_value(), c.multaGravada.has_value());
        if (r.multa && c.multaGravada)
            EXPECT_DOUBLE_EQ(*r.multa, *c.multaGravada);
    }
}

// One row of the control-state table: the input and the expected lock of some fields and
// buttons ('E' editable / enabled, 'L' locked / disabled, '-' untouched).
struct ControlCase {
    // The two strings are read by position: each character belongs to the key at the same index in
    // fieldKeys or buttonKeys, so a new key means one more character in every row and a longer
    // loop.
    const char* name;
    TitleControlInput input;
    // numero, valor, cliente, banco, empresa, mora, datas, especie_cobranca
    const char* fields;
    // cliente, agente, empresa, indice
    const char* buttons;
};

TEST(TitleControlStatesTest, FieldsFollowRowStateOriginAndUser) {
    auto in = [](bool inserting, const char* origem, bool allowed = false, bool replicacao = false) {
        TitleControlInput i;
        i.inserting = inserting;
        i.origem = QString::fromLatin1(origem);
        i.usuarioPodeAlterar = allowed;
        i.replicacaoDados = replicacao;
        return i;
    };
    TitleControlInput consulta = in(false, "D");
    consulta.consulta = true;
    TitleControlInput adiantamento = in(true, "D");
    adiantamento.adiantamentoFornecedor = true;
    TitleControlInput faturaSemEspecie = in(false, "F");
    faturaSemEspecie.especieCobrancaParametro = false;
    // Copied from the row without a company species, so the integrated case starts with interest
    // and species locked and shows that integration frees them in spite of that.
    TitleControlInput faturaIntegrada = faturaSemEspecie;
    faturaIntegrada.integrado = true;
    const ControlCase cases[] = {
        {"a new title is editable", in(true, "D"), "EEEEEEEE", "EEEE"},
        {"a new supplier-advance title keeps its client", adiantamento, "EELEEEEE", "LEEE"},
        {"consultation changes nothing", consulta, "--------", "----"},
        {"invoicing locks value, dates and client, frees the bank", in(false, "F"), "LLLEE-L-", "LLEL"},
        {"monthly fees behave as invoicing", in(false, "M"), "LLLEE-L-", "LLEL"},
        {"invoicing without a company species locks interest and species", faturaSemEspecie, "LLLEELLL", "LLEL"},
        {"an integrated invoice frees client, interest and species again", faturaIntegrada, "LLEEEELE", "EEEL"},
        {"a forecast is editable but for its client", in(false, "P"), "EEL-EEEE", "LEEE"},
        {"an allowed user changes a manual title with its client", in(false, "D", true), "EEE-EEEE", "EEEE"},
        {"a user not allowed sees the restricted set", in(false, "D"), "LLL-ELLL", "LLEL"},
        {"replication locks the company outside insertion", in(false, "D", true, true), "EEE-LEEE", "EELE"},
        {"replication leaves a new title's company free", in(true, "D", false, true), "EEEEEEEE", "EEEE"},
    };
    const char* fieldKeys[] = {"numero", "valor", "cliente", "banco", "empresa", "mora", "datas", "especie_cobranca"};
    const char* buttonKeys[] = {"cliente", "agente", "empresa", "indice"};
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleControlStates s = RegrasControles(c.input);
        for (int i = 0; i < 8; ++i) {
            const QString key = QLatin1String(fieldKeys[i]);
            const char want = c.fields[i];
            // A key absent from the map is a third answer, kept apart from a lock. Invoicing
            // leaves mora and especie_cobranca out of the map, so they read '-' and the form keeps
            // the state it had.
            const char got = !s.fields.contains(key) ? '-' : s.fields[key] == FieldLock::Editable ? 'E' : 'L';
            EXPECT_EQ(got, want) << "field " << fieldKeys[i];
        }
        for (int i = 0; i < 4; ++i) {
            const QString key = QLatin1String(buttonKeys[i]);
            const char want = c.buttons[i];
            const char got = !s.buttons.contains(key) ? '-' : s.buttons[key] ? 'E' : 'L';
            EXPECT_EQ(got, want) << "button " << buttonKeys[i];
        }
    }
}

TEST(TitleListSqlTest, StatusBoxesChooseTheirBlocks) {
    struct Case {
        bool aberto, liquidado, vencido;
        QStringList blocks;
    };
    // All eight combinations of the three boxes. Ticking all of them and ticking none both give no
    // block, so neither narrows the search, and adding the overdue box to the open one drops
    // CRITERIO-B.
    const Case cases[] = {
        {true, false, false, {"CRITERIO-A", "CRITERIO-B"}},
        {true, true, false, {"CRITERIO-F"}},
        {true, false, true, {"CRITERIO-A"}},
        {false, true, false, {"CRITERIO-D"}},
        {false, true, true, {"CRITERIO-C"}},
        {false, false, true, {"CRITERIO-A", "CRITERIO-C"}},
        {true, true, true, {}},
        {false, false, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusBlocks(c.aberto, c.liquidado, c.vencido), c.blocks)
            << c.aberto << c.liquidado << c.vencido;
}

TEST(TitleListSqlTest, EverySearchFieldHasItsBlockAndParameter) {
    const QString sql = TitleListSql();
    for (int i = 0; i < TitleSearchFields().size(); ++i) {
        const QString block = QStringLiteral("/*CRITERIO-%1(I)*/").arg(i, 2, 10, QLatin1Char('0'));
        const qsizetype at = sql.indexOf(block);
        // Fatal on purpose: with no marker found, the line cut out below would start at a
        // meaningless place.
        ASSERT_GE(at, 0) << qPrintable(block);
        const QString line = sql.mid(at, sql.indexOf(QLatin1Char('\n'), at) - at);
        EXPECT_TRUE(line.contains(QStringLiteral("=="))) << qPrintable(line);
        EXPECT_TRUE(line.contains(QLatin1Char(':') + QLatin1String(TitleSearchFields()[i].parameter))) << qPrintable(line);
    }
}

TEST(TitleCsvExportTest, CsvSuffixIsAddedOnlyWhenMissing) {
    // Only the last suffix counts and its case is ignored, so .CSV is kept as typed while .csv.txt
    // gains another .csv.
    EXPECT_EQ(NomeArquivoCsv("/tmp/titulos"), "/tmp/titulos.csv");
    EXPECT_EQ(NomeArquivoCsv("/tmp/titulos.csv"), "/tmp/titulos.csv");
    EXPECT_EQ(NomeArquivoCsv("/tmp/titulos.CSV"), "/tmp/titulos.CSV");
    EXPECT_EQ(NomeArquivoCsv("/tmp/titulos.csv.txt"), "/tmp/titulos.csv.txt.csv");
}

TEST(TitleStatementsTest, InsertOnlyColumnsStayOutOfTheUpdate) {
    const QString update = TitleUpdateSql();
    const QString insert = TitleInsertSql();
    for (const TitleColumn& c : TitleStoredColumns()) {
        const QString set = QLatin1String(c.name) + QStringLiteral(" = ");
        // The blank before the name keeps a column from being found at the tail of a longer one.
        // Comparing both sides for equality checks two things at once: insert-only columns are
        // absent from the update and the others are present.
        EXPECT_EQ(update.contains(QLatin1Char(' ') + set), !(c.rules & tcInsertOnly)) << c.name;
        EXPECT_TRUE(insert.contains(QLatin1String(c.name))) << c.name;
    }
    // The manual flag is worked out from the origin when the row is inserted, 1 for 'D' and 0
    // otherwise, and an update must leave it as it was.
    EXPECT_FALSE(update.contains(QStringLiteral("manual")));
    EXPECT_TRUE(insert.contains(QStringLiteral("CASE WHEN :origem = 'D' THEN 1 ELSE 0 END")));
}

} // namespace
