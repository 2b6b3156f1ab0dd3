// The printed numbers in a reading's batch fetch: a line found by its key or its digits never
// reads the printed-number table; a line that only its printed number names is answered from
// the batch, as is one that names no title at all.
#include "ReturnDatabaseFixture.h"

#include <utility>
#include <vector>

using namespace praxo;
using namespace praxo::test;

namespace {

class BatchPrintedNumbers : public ReturnDatabase {
protected:
    // The reads of the printed-number table in this transaction.
    int PrintedNumberReads() {
        return Value("SELECT coalesce(seq_scan, 0) + coalesce(idx_scan, 0) FROM pg_stat_xact_user_tables"
                     " WHERE relid = 'praxo_fin.numero_impresso_titulo'::regclass")
            .toInt();
    }
};

TEST_F(BatchPrintedNumbers, OnlyTheLinesTheirKeysDoNotFindAskForTheirPrintedNumber) {
    // Each line's keys as announced and as looked up, and the title found.
    struct Line {
        LeituraRetorno::ChavesLinha chaves;
        double found;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        bool readsPrinted;
    };
    const Case cases[] = {
        // The key wins over digits that name another title; a key that names no title leaves
        // the line to its digits.
        {"every line found by its key or its digits",
         {{{1001, "12345"}, 1001}, {{0, "54321"}, 1002}, {{0, "0023456"}, 1004}, {{1003, ""}, 1003},
          {{1002, "99999"}, 1002}, {{1005, "54321"}, 1005}, {{4242, "12345"}, 1001}},
         false},
        {"a line only its printed number names, beside lines found by their keys",
         {{{1001, "12345"}, 1001}, {{0, "ABC"}, 1005}, {{0, "54321"}, 1002}},
         true},
        {"a line that names no title", {{{0, "XYZ"}, 0}, {{4242, "99"}, 0}}, true},
    };
    CreateReturnHeader();
    form->ProgressaoImportacao.SetMax(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session->StartTransaction();
        std::vector<LeituraRetorno::ChavesLinha> announced;
        for (const Line& l : c.lines)
            announced.push_back(l.chaves);
        form->AntecipaTitulos(237, announced);
        const int afterBatch = PrintedNumberReads();
        EXPECT_EQ(afterBatch > 0, c.readsPrinted);
        for (const Line& l : c.lines) {
            form->IniciaLinha();
            EXPECT_EQ(form->LocalizaSequencialTitulo(237, double(l.chaves.chave), l.chaves.nossoNumero, 0), l.found)
                << l.chaves.nossoNumero.toStdString();
            form->ConcluiLinha();
        }
        // Every answer came from the batch.
        EXPECT_EQ(PrintedNumberReads(), afterBatch);
        session->Rollback();
    }
}

} // namespace
