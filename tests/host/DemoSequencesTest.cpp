// The demo data set brings its own keys: after it is loaded, every sequence is past the
// highest key of the table it numbers, so that the first row a program inserts (a return's
// lines, a receipt, a bank movement) never collides with a demo row.
#include "HostProcess.h"

#include <gtest/gtest.h>

using namespace praxo::test;

namespace {

TEST(DemoSequences, EverySequenceIsPastTheHighestKeyOfItsTable) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    const QString behind = demo.Value(QStringLiteral(
        "SELECT coalesce(string_agg(k.sequencia || ' (' || k.tabela || '.' || k.coluna || ' chega a ' || m.alto || ')',"
        " ', '), '') FROM praxo.sequencia_chave() k, LATERAL (SELECT (xpath('/row/m/text()', query_to_xml(format("
        "'SELECT max(%I)::bigint AS m FROM %s', k.coluna, k.tabela), false, true, '')))[1]::text::bigint AS alto) m"
        " WHERE m.alto > coalesce(pg_sequence_last_value(k.sequencia), 0)"));
    EXPECT_EQ(behind, QString()) << behind.toStdString();
    // The tables whose keys the processing of a return takes are among those checked.
    const QString mapped = demo.Value(QStringLiteral(
        "SELECT count(*) FROM praxo.sequencia_chave() WHERE sequencia::text IN ('praxo_fin.sq_arquivo_retorno',"
        " 'praxo_fin.sq_movimento_bancario', 'praxo_fin.sq_recebimento_titulo', 'praxo_fin.sq_pagamento_eletronico',"
        " 'praxo_fin.sq_remessa')"));
    EXPECT_EQ(mapped, QStringLiteral("5"));
}

} // namespace
