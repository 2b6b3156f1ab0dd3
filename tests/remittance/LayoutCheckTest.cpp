// The record tables: the check that proves them, shown to catch broken tables whose fault
// is not in the first field, and every registered writer's tables passing it.
#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/RecordWords.h"

#include <gtest/gtest.h>

namespace praxo::remessa {
namespace {

RecordLayout sound() {
    return {QStringLiteral("teste"), 400, false, {
        {1, 1, Lit("0")},
        {2, 9, Col("A"), {formatA(), cut()}},
        {10, 20, Value("v"), {formatN(), cut()}},
        {21, 394, Blanks()},
        {395, 400, LineNumber(), {formatN(), cut()}},
    }};
}

TEST(LayoutCheck, SoundTablePasses) {
    EXPECT_TRUE(CheckLayout(sound()).isEmpty()) << CheckLayout(sound()).join(u'\n').toStdString();
}

TEST(LayoutCheck, BrokenTablesAreCaught) {
    struct Broken {
        const char* fault;
        RecordLayout layout;
        const char* expected;  // part of the problem text
    };
    std::vector<Broken> cases;
    {
        RecordLayout l = sound();
        l.fields[2].start = 11;  // gap at 10
        cases.push_back({"gap in the middle", l, "sem campo"});
    }
    {
        RecordLayout l = sound();
        l.fields[3].start = 20;  // overlaps 10-20
        cases.push_back({"overlap", l, "sobrepõe"});
    }
    {
        RecordLayout l = sound();
        l.fields[4].end = 399;
        cases.push_back({"ends short of the length", l, "termina em 399"});
    }
    {
        RecordLayout l = sound();
        l.fields[3] = {21, 394, Lit("X")};  // a literal that does not fill its field
        cases.push_back({"short literal", l, "literal"});
    }
    {
        RecordLayout l = sound();
        l.length = 401;
        l.fields[4].end = 401;
        cases.push_back({"length not 240/400/444", l, "401"});
    }
    {
        RecordLayout l = sound();
        l.fields[2].source = Col("");
        cases.push_back({"column without a name", l, "sem nome"});
    }
    {
        RecordLayout l = sound();
        l.fields[2].source = Choice("x", nullptr);
        cases.push_back({"choice without a function", l, "função"});
    }
    for (const Broken& b : cases) {
        const QStringList problems = CheckLayout(b.layout);
        ASSERT_FALSE(problems.isEmpty()) << b.fault;
        EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(b.expected)))
            << b.fault << ": " << problems.join(u'\n').toStdString();
    }
}

TEST(LayoutCheck, OverlayReplacesByPositionAndExtends) {
    RecordLayout changed = Overlay(sound(), {{10, 14, Zeros()}, {15, 20, Blanks()}});
    EXPECT_TRUE(CheckLayout(changed).isEmpty());
    EXPECT_EQ(changed.fields.size(), 6u);
    EXPECT_EQ(changed.fields[2].source.kind, SourceKind::Zeros);

    // A change that covers only part of a base field leaves a gap the check names.
    RecordLayout partial = Overlay(sound(), {{10, 14, Zeros()}});
    EXPECT_FALSE(CheckLayout(partial).isEmpty());

    RecordLayout longer = Extend(sound(), 444, {{401, 444, Col("CHAVE"), {padZeros()}}});
    EXPECT_TRUE(CheckLayout(longer).isEmpty());
}

TEST(LayoutCheck, EveryWriterTableIsSound) {
    ASSERT_EQ(Writers().size(), 74u);
    for (const WriterDescription& writer : Writers()) {
        EXPECT_TRUE(CheckWriter(writer).isEmpty()) << CheckWriter(writer).join(u'\n').toStdString();
        EXPECT_TRUE(writer.exportName.startsWith(QLatin1String("ex_gera_remessa_cobranca_")));
        EXPECT_EQ(FindWriter(writer.exportName), &writer);
    }
    EXPECT_EQ(FindWriter(QStringLiteral("ex_gera_remessa_cobranca_BRADESCO")), nullptr);  // exact names
}

} // namespace
} // namespace praxo::remessa
