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

// The title list reads a title with its title species, its commitment and its local
// company: every demo title has them, so the walk-through's titles show on the screens too.
TEST(DemoTitles, EveryReceivableTitleHasWhatTheTitleListJoins) {
    PRAXO_REQUIRE_DATABASE();
    DemoDatabase demo;
    const QString missing = demo.Value(QStringLiteral(
        "SELECT coalesce(string_agg(t.sequencial_titulo_receber::text, ' ' ORDER BY t.sequencial_titulo_receber), '')"
        "  FROM praxo_fin.titulo_receber t"
        "  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  LEFT JOIN praxo_ger.empenho e ON e.codigo_empenho = t.codigo_empenho"
        "  LEFT JOIN praxo_fis.empresa lo ON lo.codigo_empresa = t.codigo_empresa_local"
        " WHERE et.sequencial_especie_titulo IS NULL OR e.codigo_empenho IS NULL OR lo.codigo_empresa IS NULL"));
    EXPECT_EQ(missing, QString()) << missing.toStdString();
}

} // namespace
