// The generated database the collection benchmarks share (PRAXO_BENCH_DB, default
// praxo_bench, created from the schema without demo data): one Bradesco account of company 1
// and 100,000 open titles numbered 1 to 100,000 (bank's numbers 100001 on), plus one title
// of company 2. fill() empties the tables it uses and fills them again.
#pragma once

#include "BenchConnection.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Runs one command string and waits for it to finish. A failure ends the program with status 1, so
// code after a call can rely on the command having succeeded.
void exec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    // A null result, as libpq gives when out of memory, also counts as a fatal error here. The
    // message is therefore taken from the connection, not from the result.
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
        std::exit(1);
    }
    PQclear(r);
}

PGconn* connect() {
    // This has to come before benchConnection, which reads PRAXO_DB_NAME itself. A PRAXO_DB_NAME
    // already set wins over PRAXO_BENCH_DB, and fill() then empties the tables of that database.
    // The variable stays set for the rest of the process.
    if (!std::getenv("PRAXO_DB_NAME"))
        setenv("PRAXO_DB_NAME", std::getenv("PRAXO_BENCH_DB") ? std::getenv("PRAXO_BENCH_DB") : "praxo_bench", 1);
    // The role is passed explicitly, so benchConnection does not consult PRAXO_DB_USER.
    const char* su = std::getenv("PRAXO_DB_SUPERUSER");
    return benchConnection(su ? su : "postgres");
}

void fill(PGconn* c) {
    // Keeps the notices that TRUNCATE ... CASCADE gives for each further table off stderr; the
    // setting lasts as long as the session.
    exec(c, "SET client_min_messages = warning");
    // CASCADE also empties tables outside this list that refer to a listed one by foreign key. The
    // statement commits on its own, so a failure in the inserts below leaves the tables empty.
    exec(c, "TRUNCATE praxo_fin.arquivo_retorno, praxo_fin.retorno, praxo_fin.recebimento_titulo,"
            " praxo_fin.titulo_receber, praxo_fin.instrucao_banco, praxo_fin.instrucao_cobranca,"
            " praxo_fin.conta_corrente_retorno, praxo_fin.conta_corrente, praxo_fin.agencia, praxo_fin.especie_cobranca,"
            " praxo_fin.carteira, praxo_fin.parametros, praxo_fin.historico_bancario, praxo_fin.tipo_baixa,"
            " praxo_fin.cliente, praxo_fin.banco CASCADE");
    // Sent as one string, the inserts and ANALYZE form a single transaction, and the first error
    // undoes them all. Title n = 1 gets bank number 100001 and n = 100000 gets 200000; company 2's
    // title, key 200001 and bank number 300001, lies outside both ranges though it shares account
    // 5. ANALYZE gives the planner statistics for the new rows before anything is timed.
    exec(c, R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno)
  VALUES (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco', 'CB', 'RET');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES (1, 237, '01234', '0', 'CENTRO');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, cobranca_caucionada, valida_prefixo_ext_retorno)
  VALUES (5, 1, 1, 12345, '6', 'BRADESCO MOVIMENTO', 'S', '0009-01234-0012345-6', '4781234', 0, 1);
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao, carteira_remessa)
  VALUES (1, 'EMPRESA EMITE', 0, 1, '09', '009');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco, codigo_carteira) VALUES (1, 'BRADESCO 09', 237, 1);
INSERT INTO praxo_fin.historico_bancario VALUES (10, 'RECEBIMENTO DE TITULO', 'CR');
INSERT INTO praxo_fin.tipo_baixa VALUES (1, 'PAGAMENTO', NULL);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_historico, codigo_tipo_baixa, rec_acrescimo1, rec_desconto1,
    tipo_desconto_cobranca, tipo_acrescimo_cobranca) VALUES (1, 10, 1, 3101, 4101, 'D', 'A'), (2, 10, 1, 3101, 4101, 'I', 'A');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES
  (20, 'ENTRADA CONFIRMADA', 0), (22, 'LIQUIDACAO', 0);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, liquida_titulo)
  VALUES (2, 20, 237, 2, 0), (4, 22, 237, 6, 1);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, numero_titulo_banco)
  SELECT n, 1, 1, n::text, 1, 1, date '2025-12-10', date '2026-01-10', 1000.00, 1, 237, 5, (100000 + n)::text
    FROM generate_series(1, 100000) n
  UNION ALL
  SELECT 200001, 2, 2, '200001', 1, 1, date '2025-12-10', date '2026-01-10', 1000.00, 1, 237, 5, '300001';
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
  VALUES (1, 237, 1, LOCALTIMESTAMP(0), 5);
ANALYZE;
)SQL");
}

} // namespace
