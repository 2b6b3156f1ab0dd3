// A simulated import keeps its lines in a table of its own session: every road a line takes
// to the database (the reader's batch, a refused batch written again line by line, a line
// the form posts on its own and its later change) ends in that table, and the return lines'
// table never sees a row.
#include "ReturnDatabaseFixture.h"
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/LinhasSimuladas.h"
#include "database/Transaction.h"

#include <QFile>

#include <libpq-fe.h>

using namespace praxo;
using namespace praxo::test;

namespace {

class ReturnSimulation : public ReturnDatabase {
protected:
    // The lines of the simulation's table: file line, title and amount paid, in file order.
    QString Simulated() {
        return Value(QStringLiteral("SELECT coalesce(string_agg(linha || ':' || coalesce(sequencial_titulo_receber, 0)"
                                    " || ':' || coalesce(valor_pago, 0), ',' ORDER BY linha), '-') FROM %1")
                         .arg(form->TabelaLinhas))
            .toString();
    }
    QString Stored() { return Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno")).toString(); }
    void Import(const char* fixture) {
        QFile f(FixturePath(QString::fromLatin1(fixture)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        form->ArquivoImportado = WriteTempFile(QStringLiteral("CB0101.RET"), f.readAll());
        readers::ImportaRetorno(QStringLiteral("ex_importa_retorno_cobranca_bradesco"), *form);
    }
};

TEST_F(ReturnSimulation, EveryRoadOfALineEndsInTheSimulationsTable) {
    CreateReturnHeader();
    const struct {
        const char* road;
        int refused;  // the file line the database refuses; 0 none
        const char* lines;
    } roads[] = {
        {"the reader's batch", 0, "2:1001:1500.00,3:1002:0.00,4:0:0.00"},
        // The batch is refused whole and written again one line at a time.
        {"a refused batch, line by line", 3, "2:1001:1500.00,4:0:0.00"},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        if (r.refused)
            RefuseReturnLine(r.refused);
        Transaction simulation(*session);
        form->TabelaLinhas = CriaLinhasSimuladas(*session);
        form->cdsRetorno.EmptyDataSet();
        form->LinhasRejeitadas.clear();
        Import("bradesco-400-two-titles.ret");
        form->ConcluiLeitura();
        EXPECT_EQ(Simulated(), QString::fromLatin1(r.lines));
        EXPECT_EQ(int(form->LinhasRejeitadas.size()), r.refused ? 1 : 0);
        EXPECT_EQ(Stored(), "0");
        simulation.Rollback();
        form->TabelaLinhas = QStringLiteral("praxo_fin.arquivo_retorno");
    }
}

// A line of a return that does not exist is refused under the name of the return lines'
// key to their return, by the simulation's table as by the lines' own, and nothing of it
// stays.
TEST_F(ReturnSimulation, ALineOfAReturnThatDoesNotExistIsRefusedByTheKeyOfTheLinesTable) {
    CreateReturnHeader();
    session->Execute(QStringLiteral("DELETE FROM praxo_fin.retorno WHERE sequencial_retorno = 900"));
    for (const bool simulated : {false, true}) {
        SCOPED_TRACE(simulated ? "the simulation's table" : "the return lines' table");
        Transaction run(*session);
        if (simulated)
            form->TabelaLinhas = CriaLinhasSimuladas(*session);
        form->cdsRetorno.EmptyDataSet();
        form->LinhasRejeitadas.clear();
        Import("bradesco-400-two-titles.ret");
        form->ConcluiLeitura();
        QStringList refused;
        for (const LinhaRejeitada& r : form->LinhasRejeitadas)
            refused << QStringLiteral("%1: %2").arg(r.Linha).arg(r.Motivo.contains(QLatin1String(
                                                       "\"arquivo_retorno_sequencial_retorno_fkey\"")) ? "the key" : r.Motivo);
        EXPECT_EQ(refused.join(QLatin1Char(',')), "2: the key,3: the key,4: the key");
        EXPECT_EQ(Simulated(), "-");
        EXPECT_EQ(Stored(), "0");
        run.Rollback();
        form->TabelaLinhas = QStringLiteral("praxo_fin.arquivo_retorno");
    }
}

// The return a simulation's lines refer to stays while the simulation lasts, as the lines'
// own key keeps it: another session removing it waits (here: gives up at once), and once the
// simulation ends it is removed.
TEST_F(ReturnSimulation, AReturnTheSimulationsLinesReferToIsNotRemovedUnderThem) {
    CreateReturnHeader();
    PGconn* outra = db->ConnectAsHost(1);
    ASSERT_EQ(PQstatus(outra), CONNECTION_OK);
    const auto remove = [&] {
        PGresult* r = PQexec(outra, "SET lock_timeout = '50ms';"
                                    " DELETE FROM praxo_fin.retorno WHERE sequencial_retorno = 900");
        const QString estado = PQresultStatus(r) == PGRES_COMMAND_OK
                                   ? QStringLiteral("removed")
                                   : QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        return estado.toStdString();
    };
    {
        Transaction simulation(*session);
        form->TabelaLinhas = CriaLinhasSimuladas(*session);
        Import("bradesco-400-two-titles.ret");
        form->ConcluiLeitura();
        ASSERT_NE(Simulated(), "-");
        EXPECT_EQ(remove(), "55P03") << "lock_not_available";
        simulation.Rollback();
        form->TabelaLinhas = QStringLiteral("praxo_fin.arquivo_retorno");
    }
    EXPECT_EQ(remove(), "removed");
}

TEST_F(ReturnSimulation, ALineTheFormPostsOnItsOwnAndItsChangeReachTheSimulationsTable) {
    CreateReturnHeader();
    Transaction simulation(*session);
    form->TabelaLinhas = CriaLinhasSimuladas(*session);
    // Posted outside a reader's line: the line is written on its own.
    form->cdsRetorno.Append();
    form->cdsRetorno.FieldByName("LINHA").SetAsInteger(7);
    form->cdsRetorno.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsLargeInt(1001);
    form->cdsRetorno.FieldByName("VALOR_PAGO").SetAsFloat(12.5);
    form->cdsRetorno.Post();
    EXPECT_EQ(Simulated(), "7:1001:12.50");
    // Changed afterwards: the change goes to the same table.
    form->cdsRetorno.Edit();
    form->cdsRetorno.FieldByName("VALOR_PAGO").SetAsFloat(13);
    form->cdsRetorno.Post();
    EXPECT_EQ(Simulated(), "7:1001:13.00");
    EXPECT_EQ(Stored(), "0");
    simulation.Rollback();
}

} // namespace
