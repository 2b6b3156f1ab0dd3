// The database side of the remittance form: which instructions the remittance query sends,
// the formats of its columns, the drawer-address lookup, and a writer run over the form
// bound to the database.
#include "RemessaFixture.h"

#include "collection/remittance/WriterFrame.h"
#include "collection/remittance/writers/CommonRules.h"
#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/host/RemessaQueries.h"

#include "database/PgResult.h"
#include "database/Session.h"
#include "platform/DatasetWindow.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace praxo::remessa {
namespace {

const char* const kSeed = R"SQL(
UPDATE praxo.config_praxo SET calculo_multa = 'METODO_A', calculo_mora = 'METODO_B';
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, numero, bairro, cidade, uf, cep)
VALUES (1, 'Comércio Teste Ltda', '47381629000192', 'Av. Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', '01310100');
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica)
VALUES (237, 'BANCO BRADESCO S.A.', 'ex_gera_remessa_cobranca_bradesco_sacador_registro7');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES (1, 237, '01234', '0');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    identificacao_empresa_cobranca, codigo_empresa_banco, layout_remessa, aceite_cobranca, imprime_sacador_avalista,
    sacador_avalista, cpf_cnpj_avalista, tipo_pessoa_avalista)
VALUES (5, 1, 1, 12345, '6', '00090123400123456', '4781234', 1, 'S', 1, 'Fundo Ação', '11.222.333/0001-81', 'J');
INSERT INTO praxo_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, carteira_impressao, carteira_remessa,
    especie_boleto, dias_protesto, instrucao_1, instrucao_2)
VALUES (1, 2, 1, '09', ' ', 'DM', 5, '06', '00');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, codigo_banco, codigo_carteira, impressao_vencimento_fat)
VALUES (1, 237, 1, 'A');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep,
    endereco_cobranca, numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca, cep_cobranca, fone)
VALUES (1, 'João da Silva', 'F', '123.456.789-09', 'Rua Principal', '1', 'Centro', 'São Paulo', 'SP', '01000000',
        'Rua Cobrança', '10', 'Vila Nova', 'Campinas', 'SP', '13010-000', '(19) 3333-4444'),
       (2, 'Mercado Boa Vista', 'J', '12345678000195', 'Rua Augusta', '1500', 'Consolação', 'São Paulo', 'SP',
        '01304001', NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
    data_desconto, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, numero_titulo_banco)
VALUES (101, 1, 1, '4521/1', 1, '2025-12-10', '2026-01-10', '2026-01-15', 1500.00, 2.5, 0.50, 10, '2026-01-05', 1, 237, 5, '12345'),
       (102, 1, 1, '4522', 2, '2025-12-12', '2026-01-12', '2026-01-12', 800.00, NULL, 0, 0, NULL, 1, 237, 5, '.'),
       (103, 1, 1, '4523', 2, '2025-12-12', '2026-02-12', '2026-02-12', 300.00, 0, 0, 0, NULL, 1, 237, 5, '54321'),
       (104, 1, 1, '4524', 2, '2025-12-12', '2026-02-12', '2026-02-12', 100.00, 0, 0, 0, NULL, 1, 237, 5, '54322');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, campo_modificacao) VALUES
  (1, 'REGISTRO', 1, NULL), (4, 'ABATIMENTO', 1, 'A'), (6, 'ALTERA VENCIMENTO', 1, 'V'), (9, 'PROTESTO', 1, NULL);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, nao_enviar)
VALUES (1, 1, 237, 1, 0), (2, 4, 237, 4, 0), (3, 6, 237, 6, 0), (4, 9, 237, 9, 1);
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
    numero_remessa, data_remessa, data_envio)
VALUES (1, 1, 237, 5, 7, '2026-01-05 09:30:00', NULL), (2, 1, 237, 5, 6, '2026-01-02 10:00:00', '2026-01-02 10:05:00');
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, complemento, sequencial_remessa, situacao_aprovacao)
VALUES (1, 101, 1, '2026-01-05', NULL, 1, 'A'),
       (2, 101, 4, '2026-01-05', '25,50', 1, 'A'),
       (3, 102, 1, '2026-01-05', NULL, 1, 'A'),
       (4, 102, 4, '2026-01-05', '10', 1, 'P'),           -- pending: stays out
       (5, 103, 6, '2026-01-05', '20/03/2026', 1, 'A'),
       (6, 103, 9, '2026-01-05', NULL, 1, 'A'),           -- the bank takes no protest command
       (7, 103, 1, '2026-01-02', NULL, 2, 'A'),
       (8, 103, 1, '2026-01-05', NULL, 1, 'A'),           -- already sent in remittance 2
       (9, 104, 4, '2026-01-05', '10.00', 1, 'A');
INSERT INTO praxo_ven.entidade (id_entidade, nome, cpf_cnpj, endereco, numero, bairro, cep, cidade, uf)
VALUES (1, 'Fundo Ação', '11222333000181', 'Avenida Brigadeiro Faria Lima', '1500', 'Jardim Paulistano', '01452-000',
        'São Paulo', 'SP');
)SQL";

class RemessaQuery : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        db = std::make_unique<test::TestDatabase>();
        db->AdminExec(QString::fromUtf8(kSeed));
        session.Adopt(db->ConnectAsHost(1));
        LigaConsultas(form, session);
    }

    void open(qint64 remessa = 1) {
        form.qryRemessaCNAB400.Close();
        form.qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 237);
        form.qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), remessa);
        form.qryRemessaCNAB400.Open();
    }
    // `count` more titles, numbered from 1001, each with an approved entry instruction of the
    // same number in `remessa`, dated `data`.
    void addTitlesWithEntries(int count, int remessa, const char* data) {
        db->AdminExec(QString::fromUtf8(R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco)
  SELECT 1000 + n, 1, 1, n::text, 2, '2025-12-12', '2026-02-12', 10.00, 1, 237, 5, (500000 + n)::text
    FROM generate_series(1, %1) n;
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, complemento, sequencial_remessa, situacao_aprovacao)
  SELECT 1000 + n, 1000 + n, 1, timestamp '%3', NULL::text, %2, 'A' FROM generate_series(1, %1) n;
)SQL").arg(count).arg(remessa).arg(QLatin1String(data)));
    }
    QString at(int row, const char* column) {
        form.qryRemessaCNAB400.SetRecNo(row);
        return form.qryRemessaCNAB400.FieldByName(QString::fromLatin1(column)).AsString();
    }
    // The plan of `sql` (the remittance query) for remittance 1, one line each, explained with
    // `options`.
    QStringList planLines(const char* options, const QString& sql = SqlRemessaCNAB400()) {
        const PgResult plan =
            session.Run(QStringLiteral("EXPLAIN (%1) ").arg(QLatin1String(options)) + sql,
                        {{QStringLiteral("CODIGO_BANCO"), 237}, {QStringLiteral("SEQUENCIAL_REMESSA"), 1}});
        QStringList lines;
        for (int i = 0; i < plan.Rows(); ++i)
            lines << ResultValue(plan, i, 0).toString();
        return lines;
    }

    // The one value `select` gives, checked against `expected` (nullptr: NULL).
    void expectValue(const QString& select, const char* expected, const char* label) {
        const QVariant value = session.SelectOne(select);
        if (!expected)
            EXPECT_TRUE(value.isNull()) << label << " gave " << value.toString().toStdString();
        else
            EXPECT_EQ(value.toString().toStdString(), expected) << label;
    }

    std::unique_ptr<test::TestDatabase> db;
    Session session;
    TF_ArquivoRemessaDetalhe form;
};

TEST_F(RemessaQuery, SendsApprovedInstructionsOnceInTitleOrder) {
    open();
    Dataset& q = form.qryRemessaCNAB400;
    ASSERT_EQ(q.RecordCount(), 5);
    const char* expected[][3] = {
        {"4521/1", "1", "000002"}, {"4521/1", "4", "000003"}, {"4522", "1", "000004"},
        {"4523", "6", "000005"}, {"4524", "4", "000006"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(at(i + 1, "NUMERO_TITULO"), QLatin1String(expected[i][0]));
        EXPECT_EQ(at(i + 1, "CODIGO_INSTRUCAO_COBRANCA"), QLatin1String(expected[i][1]));
        EXPECT_EQ(at(i + 1, "SEQUENCIAL_LINHA"), QLatin1String(expected[i][2]));
        EXPECT_EQ(at(i + 1, "TOTAL_LINHAS"), QStringLiteral("000007"));
        EXPECT_EQ(at(i + 1, "QTD_TITULOS"), QStringLiteral("4"));
    }
    EXPECT_EQ(at(1, "VALOR_TOTAL_TITULOS"), QStringLiteral("4200"));
    EXPECT_EQ(at(1, "QTDE_COBRANCA_DESCONTADA"), QStringLiteral("000015"));
    EXPECT_EQ(at(1, "VALOR_COBRANCA_DESCONTADA"), QStringLiteral("00000000000420000"));
}

TEST_F(RemessaQuery, ColumnsInTheFormatsTheWritersTake) {
    open();
    const std::pair<const char*, const char*> first[] = {
        {"NUMERO_REMESSA", "7"}, {"DATA_REMESSA", "050126"}, {"DATA_REMESSA_240", "05012026"},
        {"NOME_EMPRESA", "Comércio Teste Ltda"}, {"TIPO_INSCRICAO_EMPRESA", "02"},
        {"INSCRICAO_EMPRESA", "47381629000192"}, {"PREFIXO_AGENCIA", "1234"}, {"DIGITO_AGENCIA", "0"},
        {"CONTA_CORRENTE", "12345"}, {"DIGITO_CONTA_CORRENTE", "6"}, {"CODIGO_EMPRESA_BANCO", "4781234"},
        {"ACEITE_COBRANCA", "S"}, {"IMPRIME_SACADOR_AVALISTA", "1"}, {"SACADOR_AVALISTA_PREENCHIDO", "Fundo Ação"},
        {"CPF_CNPJ_AVALISTA", "11222333000181"}, {"TIPO_INSCRICAO_SACADOR", "04"},
        {"SEU_NUMERO", "0000000005000000000000101"}, {"CHAVE", "00000000101"}, {"NOTA_FISCAL", "4521"},
        {"CARTEIRA_IMPRESSAO", "09"}, {"TIPO_COBRANCA", "2"}, {"INSTRUCAO_1", "06"}, {"ESPECIE_BOLETO", "DM"},
        {"IMPRIME_BOLETO", "1"}, {"DIAS_PROTESTO", "5"}, {"NOSSO_NUMERO", "000000123458"},
        {"NOSSO_NUMERO_BRADESCO", "000000123458"}, {"DATA_EMISSAO", "101225"}, {"DATA_VENCIMENTO", "150126"},
        {"DATA_MULTA", "160126"}, {"DATA_DESCONTO", "050126"}, {"VALOR", "0000000150000"},
        {"VALOR_MULTA", "37.5"}, {"PORCENTAGEM_MULTA", "2.5"}, {"PORCENTAGEM_MULTA_CHAR", "0250"},
        {"VALOR_MORA_DIARIA", "0000000000050"}, {"VALOR_DESCONTO", "0000000015000"},
        {"VALOR_ABATIMENTO", "0000000000000"}, {"POSSUE_APENAS_INST_ABATIMENTO", "0"},
        {"RAZAO_SOCIAL_CLIENTE", "João da Silva"}, {"TIPO_INSCRICAO_CLIENTE", "01"},
        {"CPF_CNPJ_CLIENTE", "12345678909"}, {"ENDERECO_CLIENTE", "Rua Cobrança 10"},
        {"BAIRRO_CLIENTE", "Vila Nova"}, {"CIDADE_CLIENTE", "Campinas"}, {"CEP_CLIENTE", "13010000"},
        {"FONE_CLIENTE", "19 33334444"}, {"OBSERVACAO", " "}, {"MOEDA", "9"}, {"LAYOUT_REMESSA", "1"},
    };
    for (const auto& [column, value] : first)
        EXPECT_EQ(at(1, column), QString::fromUtf8(value)) << column;

    EXPECT_EQ(at(2, "VALOR_ABATIMENTO"), QStringLiteral("0000000002550"));  // "25,50" from the complement
    EXPECT_EQ(at(3, "PORCENTAGEM_MULTA_CHAR"), QString());  // a title without a fine
    EXPECT_EQ(at(3, "NOSSO_NUMERO"), QStringLiteral("000000000000"));  // numbered by the bank
    EXPECT_EQ(at(3, "CPF_CNPJ_CLIENTE"), QStringLiteral("12345678000195"));
    EXPECT_EQ(at(3, "ENDERECO_CLIENTE"), QStringLiteral("Rua Augusta 1500"));  // no billing address
    EXPECT_EQ(at(4, "DATA_VENCIMENTO"), QStringLiteral("200326"));           // the due-date change
    EXPECT_EQ(at(4, "DATA_MULTA"), QStringLiteral("210326"));
    EXPECT_EQ(at(5, "POSSUE_APENAS_INST_ABATIMENTO"), QStringLiteral("1"));
    EXPECT_EQ(at(5, "VALOR_ABATIMENTO"), QStringLiteral("0000000001000"));
}

// The query's line numbers and counts are six digits wide, and a longer one keeps every digit:
// cut to six, line 1,000,000 would read "100000" again and the writer would not see it.
TEST_F(RemessaQuery, LineCountersPastSixDigitsKeepEveryDigit) {
    open();
    EXPECT_EQ(at(1, "SEQUENCIAL_LINHA"), QStringLiteral("000002"));
    EXPECT_EQ(at(1, "TOTAL_LINHAS"), QStringLiteral("000007"));
    const PgResult counters = session.Run(QStringLiteral(
        "SELECT pkg_remessa.contador(999999, 6), pkg_remessa.contador(1000000, 6), pkg_remessa.contador(1000001, 6)"),
        {});
    EXPECT_EQ(ResultValue(counters, 0, 0).toString(), QStringLiteral("999999"));
    EXPECT_EQ(ResultValue(counters, 0, 1).toString(), QStringLiteral("1000000"));
    EXPECT_EQ(ResultValue(counters, 0, 2).toString(), QStringLiteral("1000001"));
}

// The formatting functions the remittance query calls on every line, at their edges: the
// numbers past their width, negatives, blanks and a lone '.', every bank's form of the nosso
// número, complements with blanks, commas and text.
TEST_F(RemessaQuery, FormatFunctionsAtTheirEdges) {
    struct Case {
        const char* call;      // in schema pkg_remessa
        const char* expected;  // nullptr: NULL
    };
    const Case cases[] = {
        {"contador(0, 6)", "000000"},
        {"contador(42, 6)", "000042"},
        {"contador(999999, 6)", "999999"},
        {"contador(-5, 6)", "0000-5"},
        {"contador(NULL, 6)", nullptr},
        {"contador(7, NULL)", "7"},
        {"contador(0, 0)", "0"},
        {"contador(7, -2)", "7"},
        {"contador(123, 18)", "000000000000000123"},
        {"contador(123, 19)", "0000000000000000123"},
        {"contador(9223372036854775807, 18)", "9223372036854775807"},
        {"nosso_numero_remessa(341, 341, 0, ' 12-3 ', '109', '109', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "12-3"},
        {"nosso_numero_remessa(341, 341, NULL, '  ', '109', '109', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "0"},
        {"nosso_numero_remessa(341, 341, 1, ' 12-3 ', '109', '109', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "00000123"},
        {"nosso_numero_remessa(341, 341, 1, '123456789012', '109', '109', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "56789012"},
        {"nosso_numero_remessa(1, 1, 1, '4567', '17', '17', NULL, '1234', NULL, NULL, '1234567', NULL, 0)", "00000000000004567"},
        {"nosso_numero_remessa(1, 1, 1, '4567', '17', '17', NULL, '1234', NULL, NULL, '123456', NULL, 0)", "00000004567"},
        {"nosso_numero_remessa(104, 104, 1, '14000000000000123', '14', '14', NULL, '1234', NULL, NULL, NULL, NULL, 1)", "14000000000000123"},
        {"nosso_numero_remessa(104, 104, 1, '00123', '14', '14', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000000000123"},
        {"nosso_numero_remessa(237, 237, 1, '12345', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000123458"},
        {"nosso_numero_remessa(237, 237, 1, '.', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000000000"},
        {"nosso_numero_remessa(653, 237, 1, '12345', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000123458"},
        {"nosso_numero_remessa(246, 237, 1, '12345', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000123457"},
        {"nosso_numero_remessa(246, 341, 1, ' 12345 ', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "12345"},
        {"nosso_numero_remessa(348, 348, 1, '12345', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000123457"},
        {"nosso_numero_remessa(224, 237, 1, '12345', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000123458"},
        {"nosso_numero_remessa(224, 1, 1, ' . ', '09', '06', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "0"},
        {"nosso_numero_remessa(399, 399, 1, '12a34', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "00000001234"},
        {"nosso_numero_remessa(637, 637, 1, '1234', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "00000001234"},
        {"nosso_numero_remessa(320, 320, 1, '1234', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "00000001234"},
        {"nosso_numero_remessa(707, 707, 1, '12345', '09', '06', '19', '1234', NULL, NULL, NULL, NULL, 0)", "000000123456"},
        {"nosso_numero_remessa(409, 409, 1, '1234', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "0000001234"},
        {"nosso_numero_remessa(422, 422, 1, '1234', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "00001234"},
        {"nosso_numero_remessa(453, 453, 1, '123456789', '00', '00', NULL, '1234', NULL, NULL, NULL, '009', 0)", "3456789"},
        {"nosso_numero_remessa(745, 745, 1, '1234', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "000000001234"},
        {"nosso_numero_remessa(33, 33, 1, '1234', '00', '00', NULL, '1234', NULL, NULL, NULL, NULL, 0)", "00001234"},
        {"nosso_numero_remessa(748, 748, 1, '1234', '1', '1', NULL, '0123', '05', '12345', NULL, NULL, 0)", "000001234"},
        {"nosso_numero_remessa(756, 756, 1, ' 00012-3 ', '1', '1', NULL, '0123', NULL, NULL, NULL, NULL, 0)", "00012-3"},
        {"nosso_numero_remessa(NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)", "0"},
        {"valor_complemento(NULL)", "0"},
        {"valor_complemento('25,50')", "25.50"},
        {"valor_complemento(' 1 234,5 ')", "1234.5"},
        {"valor_complemento('- 3')", "-3"},
        {"valor_complemento(E'12\\t,\\n34')", "12.34"},
        {"valor_complemento('1.2.3')", "0"},
        {"valor_complemento('.5')", "0"},
        {"valor_complemento('R$ 10')", "0"},
    };
    for (const Case& c : cases)
        expectValue(QStringLiteral("SELECT (pkg_remessa.%1)::text").arg(QString::fromUtf8(c.call)), c.expected, c.call);
}

// Bradesco's check digit as the remittance query works it out, at the edges of its two
// inputs, every digit it can give, and the same as the plain weighted sum over every
// portfolio and numbers across all eleven positions.
TEST_F(RemessaQuery, BradescoCheckDigitAtItsEdges) {
    struct Case {
        const char* carteira;
        const char* numero;
        const char* expected;
    };
    const Case cases[] = {
        {"00", "00000000000", "000000000000"}, {"99", "00000000000", "000000000000"},
        {"00", "00000000001", "000000000019"}, {"99", "00000000001", "000000000015"},
        {"00", "99999999999", "999999999996"}, {"99", "99999999999", "999999999992"},
        {"09", "00000012345", "000000123458"}, {"19", "10000000000", "100000000006"},
        {"98", "99992148178", "999921481780"}, {"77", "99990156597", "99990156597P"},
        {"18", "99999885498", "999998854983"}, {"51", "99988905211", "999889052114"},
        {"50", "99994650950", "999946509505"}, {"92", "99998634112", "999986341127"},
        {"66", "99997382726", "999973827268"}, {"79", "99998008419", "999980084199"},
        {"30", "99937528930", "999375289301"},
    };
    for (const Case& c : cases)
        expectValue(QStringLiteral("SELECT pkg_remessa.numero_bradesco('%1', '%2')")
                        .arg(QLatin1String(c.carteira), QLatin1String(c.numero)),
                    c.expected, c.numero);
    const QVariant agreement = session.SelectOne(QStringLiteral(R"SQL(
SELECT count(*) FILTER (WHERE pkg_remessa.numero_bradesco(c, n) IS DISTINCT FROM pkg_remessa.numero_titulo_bradesco(c, n))
       || '/' || count(*)
  FROM (SELECT lpad(c::text, 2, '0') AS c, lpad(((k * 7919 + c * 104729) % 100000000000 * 9 + k % 10)::text, 11, '0') AS n
          FROM generate_series(0, 99) c, generate_series(0, 199) k) v
)SQL"));
    EXPECT_EQ(agreement.toString(), QStringLiteral("0/20000"));
}

// The digits of a text, NULL when there are none: a text of digits alone comes back as it is.
TEST_F(RemessaQuery, SoNumeroKeepsDigitsAlone) {
    struct Case {
        const char* argument;  // SQL literal
        const char* expected;  // nullptr: NULL
    };
    const Case cases[] = {
        {"NULL", nullptr},
        {"''", nullptr},
        {"' '", nullptr},
        {"'abc'", nullptr},
        {"'-'", nullptr},
        {"'0'", "0"},
        {"'000123'", "000123"},
        {"'12345678901234567890123'", "12345678901234567890123"},
        {"' 12'", "12"},
        {"'12 '", "12"},
        {"E'12\\n'", "12"},
        {"E'\\n12'", "12"},
        {"'12.345.678/0001-90'", "12345678000190"},
        {"'-5'", "5"},
        {"'1a2'", "12"},
        {"'\u0661\u0662'", nullptr},
        {"U&'\\0661\\06623'", "3"},
        {"'\uFF11'", nullptr},
    };
    for (const Case& c : cases)
        expectValue(QStringLiteral("SELECT praxo.so_numero(%1)").arg(QString::fromUtf8(c.argument)), c.expected,
                    c.argument);
}

// The per-line functions are expressions the planner folds into the remittance query, not
// calls made again for every line.
TEST_F(RemessaQuery, PerLineFunctionsAreFoldedIntoTheQuery) {
    const QString text = planLines("VERBOSE, COSTS OFF").join(u'\n');
    ASSERT_TRUE(text.contains(QStringLiteral("vencimento"))) << "no plan";
    for (const char* function : {"contador", "digitos", "nosso_numero_remessa", "numero_ou_zero", "numero_armazenado",
                                 "valor_complemento", "numero_titulo_itau", "numero_bradesco"})
        EXPECT_FALSE(text.contains(QStringLiteral("pkg_remessa.%1(").arg(QLatin1String(function))))
            << function << " is called per line";
    EXPECT_FALSE(text.contains(QStringLiteral("praxo.so_numero("))) << "so_numero is called per line";
}

// The line count a layout is checked against before the query runs is the query's own
// TOTAL_LINHAS, in every remittance and for a bank the remittance is not of (no line):
// pending instructions, a command the bank does not take and one already sent stay out.
TEST_F(RemessaQuery, LineCountAgreesWithTheQuery) {
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
        "    codigo_instrucao_cobranca, data, complemento, sequencial_remessa, situacao_aprovacao)"
        " VALUES (10, 104, 4, '2026-01-05', '10.00', 2, 'A'), (11, 102, 6, '2026-01-05', '01/02/2026', 2, 'P')"));
    for (const auto& [remessa, banco] : {std::pair{1, 237}, {2, 237}, {1, 341}}) {
        form.qryRemessaCNAB400.Close();
        form.qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), banco);
        form.qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), remessa);
        form.qryRemessaCNAB400.Open();
        Dataset& q = form.qryRemessaCNAB400;
        const qint64 lines = q.IsEmpty() ? 2 : q.FieldByName(QStringLiteral("TOTAL_LINHAS")).AsString().toLongLong();
        EXPECT_EQ(lines, q.RecordCount() + 2) << remessa << " " << banco;
        EXPECT_EQ(RemittanceLineCount(session, banco, remessa), lines) << remessa << " " << banco;
    }
}

// A remittance past a writer's line counter is refused on the count, with the writer's own
// refusal; one its counter numbers goes on.
TEST_F(RemessaQuery, RemittancePastTheLineCounterIsRefusedOnTheCount) {
    const WriterDescription* fiveDigits = nullptr;
    for (const WriterDescription& w : Writers())
        if (UnnumberableLinesMessage(w, 99999).isEmpty() && !UnnumberableLinesMessage(w, 100000).isEmpty())
            fiveDigits = &w;
    ASSERT_NE(fiveDigits, nullptr);
    EXPECT_NO_THROW(RefuseLinesPastCounter(session, fiveDigits->exportName, 237, 1));
    // 99,993 more lines: 7 + 99,993 = 100,000.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
        "    codigo_instrucao_cobranca, data, complemento, sequencial_remessa, situacao_aprovacao)"
        " SELECT 1000 + n, 104, 1, '2026-01-05', n::text, 1, 'A' FROM generate_series(1, 99993) n;"
        " ANALYZE praxo_fin.instrucao_titulo"));
    try {
        RefuseLinesPastCounter(session, fiveDigits->exportName, 237, 1);
        FAIL() << "a remittance of 100,000 lines was let through";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), UnnumberableLinesMessage(*fiveDigits, 100000));
        EXPECT_TRUE(e.message().contains(QStringLiteral("100.000 linhas"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("no máximo 99.999 linhas"))) << e.what();
    }
    EXPECT_NO_THROW(RefuseLinesPastCounter(session, fiveDigits->exportName, 237, 2));
}

// A CNAB 240 lot past its counters is refused on the count of the remittance's rows, before the
// remittance query formats one: an unreadable due date in the remittance, which the query stops
// on, is never reached. The counters' widths are narrowed so that five rows (15 segments P, Q
// and R, 19 lines) overflow them.
TEST_F(RemessaQuery, Cnab240LotPastItsCountersIsRefusedOnTheCount) {
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.instrucao_titulo SET complemento = '31/02/2026' "
                                 "WHERE sequencial_instrucao_receber = 5"));
    struct Case {
        const char* writer;
        int layout;
        LotCounterWidths widths;
        const char* refusal;  // what the refusal names; null when the remittance goes on
        const char* limit;
    };
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_cnab240", 1, {2, 6}, nullptr, nullptr},
        {"ex_gera_remessa_cobranca_cnab240", 1, {1, 6}, "15 segmentos", "no máximo 9 segmentos"},
        {"ex_gera_remessa_cobranca_cnab240", 0, {1, 6}, "15 segmentos", "no máximo 9 segmentos"},
        {"ex_gera_remessa_cobranca_cnab240", 1, {2, 1}, "19 linhas", "no máximo 9 linhas"},
        {"ex_gera_remessa_cobranca_cnab240", 1, {2, 2}, nullptr, nullptr},
        {"ex_gera_remessa_cobranca_sicoob", 0, {1, 6}, "15 segmentos", "no máximo 9 segmentos"},
        // Sicoob's 400-character file is no lot.
        {"ex_gera_remessa_cobranca_sicoob", 1, {1, 1}, nullptr, nullptr},
        {"ex_gera_remessa_cobranca_bradesco", 1, {1, 1}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const QString label = QStringLiteral("%1 layout %2 widths %3/%4")
                                  .arg(QLatin1String(c.writer))
                                  .arg(c.layout)
                                  .arg(c.widths.segmentsOfLot)
                                  .arg(c.widths.linesOfFile);
        try {
            RefuseLinesPastCounter(session, QLatin1String(c.writer), 237, 1, c.layout, c.widths);
            EXPECT_EQ(c.refusal, nullptr) << label.toStdString() << ": let through";
        } catch (const Error& e) {
            ASSERT_NE(c.refusal, nullptr) << label.toStdString() << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.refusal))) << label.toStdString() << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.limit))) << label.toStdString() << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("O arquivo de remessa não foi gerado"))) << e.what();
        }
    }
    // At the real widths the refusal is the one the writer gives as it writes the lot.
    EXPECT_EQ(UnnumberableLotMessage(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_cnab240")), 1, 33334),
              UnnumberableSegmentsMessage(100002));
    EXPECT_TRUE(UnnumberableLotMessage(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_cnab240")), 1, 33333).isEmpty());
}

// A stored number longer than its bank's width goes out as its rightmost digits, where the
// number's own counter runs; the leftmost would name another title.
TEST_F(RemessaQuery, NumberWiderThanItsBankKeepsItsRightmostDigits) {
    const PgResult r = session.Run(QStringLiteral(
        "SELECT pkg_remessa.numero_largura('123456789012', 11), pkg_remessa.numero_largura('12-34', 11),"
        "       pkg_remessa.numero_largura(NULL, 4), pkg_remessa.numero_titulo_brasil('98765432109876543210', 7)"),
        {});
    EXPECT_EQ(ResultValue(r, 0, 0).toString(), QStringLiteral("23456789012"));
    EXPECT_EQ(ResultValue(r, 0, 1).toString(), QStringLiteral("00000001234"));
    EXPECT_EQ(ResultValue(r, 0, 2).toString(), QStringLiteral("0000"));
    EXPECT_EQ(ResultValue(r, 0, 3).toString(), QStringLiteral("65432109876543210"));
}

// The query works out the instruction test, the rebate, the open amount and the bank's
// instruction code set-based; the per-row functions other code calls must keep agreeing
// with it, row by row, over rebates alone and with others, instructions already sent,
// a complement that differs, titles partly paid at the bank or in cash and settled titles, in
// every remittance.
TEST_F(RemessaQuery, SetBasedColumnsAgreeWithThePerRowFunctions) {
    db->AdminExec(QString::fromUtf8(R"SQL(
UPDATE praxo_fin.titulo_receber SET abatimento = 15 WHERE sequencial_titulo_receber = 101;
UPDATE praxo_fin.titulo_receber SET data_baixa = '2026-01-04' WHERE sequencial_titulo_receber = 104;
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)
VALUES (1, 101, '2026-01-03', 200.00), (2, 101, '2026-01-04', 0.55), (3, 104, '2026-01-04', 100.00);
-- A part received in cash is no longer open either.
INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data, valor_bruto)
VALUES (1, 102, '2026-01-03', 30.00);
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente,
    numero_remessa, data_remessa, data_envio)
VALUES (3, 1, 237, 5, 5, '2026-01-01 10:00:00', '2026-01-01 10:05:00');
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, complemento, sequencial_remessa, situacao_aprovacao)
VALUES (10, 101, 4, '2026-01-01', '25,50', 3, 'A'),     -- the same rebate sent before: instruction 2 stays out
       (11, 102, 4, '2026-01-05', '12,00', 1, 'A'),
       (12, 102, 4, '2026-01-01', '11,00', 3, 'A'),     -- another complement: instruction 11 goes
       (13, 104, 4, '2026-01-05', 'dez', 1, 'A');
)SQL"));
    const QString sql = QStringLiteral(R"SQL(
WITH pedida AS (
  SELECT it.sequencial_instrucao_receber AS instrucao, it.sequencial_remessa, it.sequencial_titulo_receber AS titulo,
         r.codigo_banco, it.codigo_instrucao_cobranca,
         row_number() OVER (PARTITION BY it.sequencial_remessa
                            ORDER BY it.sequencial_titulo_receber, it.sequencial_instrucao_receber) AS ordem
    FROM praxo_fin.instrucao_titulo it
    JOIN praxo_fin.remessa r ON r.sequencial_remessa = it.sequencial_remessa
    JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
   WHERE it.situacao_aprovacao = 'A' AND ic.gera_remessa = 1
     AND NOT EXISTS (SELECT 1 FROM praxo_fin.instrucao_banco b
                      WHERE b.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca
                        AND b.codigo_banco = r.codigo_banco AND b.nao_enviar = 1)
     AND praxo_fin.possue_instrucao_remessa(it.sequencial_instrucao_receber, it.sequencial_remessa) = 0
)
SELECT count(*) FILTER (WHERE p.instrucao IS NULL OR v.sequencial_remessa IS NULL
         OR v.sequencial_titulo_receber <> p.titulo
         OR v.codigo_instrucao_cobranca IS DISTINCT FROM
              pkg_instrucao_cobranca.troca_instrucao_cobranca(p.codigo_banco, p.codigo_instrucao_cobranca, 'REM')::numeric
         OR v.valor_aberto IS DISTINCT FROM pkg_remessa.digitos(pkg_titulo_receber.valor_aberto(p.titulo), 2, 13)
         OR v.valor_abatimento IS DISTINCT FROM
              pkg_remessa.digitos(praxo_fin.valor_abatimento_remessa(p.instrucao), 2, 13)
         OR v.possue_apenas_inst_abatimento IS DISTINCT FROM
              praxo_fin.apenas_instrucao_abatimento(p.instrucao)::numeric)
       || '/' || count(*)
  FROM pedida p
  FULL JOIN praxo_fin.vw_remessa_cnab400 v ON v.sequencial_remessa = p.sequencial_remessa AND v.ordem_linha = p.ordem
)SQL");
    // Remittances 1, 2 and 3 have 6, 1 and 2 rows.
    EXPECT_EQ(session.SelectValue(sql).toString(), QStringLiteral("0/9"));
    open();
    EXPECT_EQ(at(1, "VALOR_ABERTO"), QStringLiteral("0000000128445"));   // 1500 - 15 - 200.55
    EXPECT_EQ(at(3, "POSSUE_APENAS_INST_ABATIMENTO"), QStringLiteral("0"));
    EXPECT_EQ(at(3, "VALOR_ABATIMENTO"), QStringLiteral("0000000001200"));
    EXPECT_EQ(at(5, "VALOR_ABATIMENTO"), QStringLiteral("0000000001000"));
    EXPECT_EQ(at(6, "VALOR_ABERTO"), QStringLiteral("0000000000000"));
    EXPECT_EQ(at(6, "POSSUE_APENAS_INST_ABATIMENTO"), QStringLiteral("1"));
    EXPECT_EQ(at(6, "VALOR_ABATIMENTO"), QStringLiteral("0000000000000"));
}

// The bank's number, the file's dates, codes and tax numbers are worked out inline and once
// per remittance; they must keep agreeing with the functions, row by row, for every bank the
// number function knows, the company or the bank printing the boleto, titles of the bank and
// of another one, numbers empty, dotted, long, with letters, and every check-digit remainder.
TEST_F(RemessaQuery, InlineNumbersAndCodesAgreeWithTheFunctions) {
    db->AdminExec(QString::fromUtf8(R"SQL(
UPDATE praxo_fin.carteira SET carteira_remessa = '112', variacao = '19';
UPDATE praxo_fin.conta_corrente SET codigo_cedente = ' 4711 ', digito_cedente = '3', posto_agencia = '02';
UPDATE praxo_fin.agencia SET cnpj = '60.746.948/0001-12';
INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (238, 'BANCO 238');
UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '123456789012345' WHERE sequencial_titulo_receber = 103;
UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = 'AB-77', banco_correspondente = 238
 WHERE sequencial_titulo_receber = 104;
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
    numero_titulo_banco)
  SELECT 200 + n, 1, 1, 'N' || n, 2, '2025-12-12', '2026-02-12', 10.00, 1, 237, 5,
         CASE n WHEN 1 THEN '' WHEN 2 THEN NULL ELSE (n * 7919)::text END
    FROM generate_series(1, 24) n;
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, sequencial_remessa, situacao_aprovacao)
  SELECT 200 + n, 200 + n, 1, '2026-01-05', 1, 'A' FROM generate_series(1, 24) n;
INSERT INTO praxo_fin.banco (codigo_banco, nome)
  SELECT b, 'BANCO ' || b FROM unnest(ARRAY[1, 104, 633, 229, 94, 329, 457, 653, 246, 224, 348, 707, 399, 341, 748])
    AS b ON CONFLICT (codigo_banco) DO NOTHING;
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao)
  SELECT 100 + row_number() OVER (), i, b, i
    FROM unnest(ARRAY[1, 104, 633, 229, 94, 329, 457, 653, 246, 224, 348, 707, 399, 341, 748]) AS b,
         unnest(ARRAY[1, 4, 6]) AS i;
)SQL"));
    const QString mismatches = QStringLiteral(R"SQL(
SELECT count(*) FILTER (WHERE
            v.nosso_numero IS DISTINCT FROM pkg_remessa.nosso_numero_remessa(r.codigo_banco, t.codigo_banco,
              ca.imprime_boleto, t.numero_titulo_banco,
              coalesce(nullif(btrim(coalesce(ca.carteira_remessa, '')), ''), ca.carteira_impressao), ca.carteira_impressao,
              ca.variacao, ag.codigo_agencia, cc.posto_agencia, cc.codigo_cedente, cc.codigo_empresa_banco,
              cc.identificacao_empresa_cobranca, cc.utiliza_cobrebemx)
         OR v.nosso_numero_bradesco IS DISTINCT FROM
              CASE WHEN t.codigo_banco IN (237, 457) OR t.banco_correspondente = 238
                   THEN pkg_remessa.numero_titulo_bradesco(ca.carteira_impressao, pkg_remessa.numero_armazenado(
                          CASE WHEN btrim(coalesce(t.numero_titulo_banco, '')) = '.' THEN '' ELSE t.numero_titulo_banco END))
                   ELSE '' END
         OR v.data_remessa IS DISTINCT FROM btrim(pkg_remessa.formata_data_remessa(t.codigo_banco, r.data_remessa))
         OR v.codigo_cedente_formatado IS DISTINCT FROM
              pkg_remessa.formata_codigo_cedente(t.codigo_banco, cc.codigo_cedente, cc.digito_cedente)
         OR v.inscricao_empresa IS DISTINCT FROM praxo.so_numero(e.cnpj)
         OR v.inscricao_agencia IS DISTINCT FROM praxo.so_numero(ag.cnpj)
         OR v.cpf_cnpj_avalista IS DISTINCT FROM praxo.so_numero(coalesce(nullif(btrim(cc.cpf_cnpj_avalista), ''), e.cnpj))
         OR v.tipo_inscricao_empresa IS DISTINCT FROM
              CASE WHEN length(coalesce(praxo.so_numero(e.cnpj), '')) = 11 THEN '01' ELSE '02' END
         OR v.prefixo_agencia IS DISTINCT FROM
              CASE WHEN praxo.texto_para_numero(ag.codigo_agencia) IS NOT NULL
                   THEN praxo.texto_para_numero(ag.codigo_agencia)::text ELSE btrim(ag.codigo_agencia) END)
       || '/' || count(*) || '/' || count(DISTINCT right(v.nosso_numero_bradesco, 1)) FILTER (WHERE v.nosso_numero_bradesco <> '')
  FROM praxo_fin.vw_remessa_cnab400 v
  JOIN praxo_fin.remessa r ON r.sequencial_remessa = v.sequencial_remessa
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = v.sequencial_titulo_receber
  JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente
  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
  LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = cc.codigo_empresa
  LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
  LEFT JOIN praxo_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira
 WHERE v.sequencial_remessa = 1
)SQL");
    const int banks[] = {237, 633, 229, 94, 329, 457, 653, 246, 224, 348, 707, 1, 104, 399, 341, 748};
    for (int imprime : {1, 0})
        for (int tituloBanco : {237, 341})
            for (int bank : banks) {
                db->AdminExec(QStringLiteral("UPDATE praxo_fin.remessa SET codigo_banco = %1 WHERE sequencial_remessa = 1;"
                                             "UPDATE praxo_fin.carteira SET imprime_boleto = %2;"
                                             "UPDATE praxo_fin.titulo_receber SET codigo_banco = %3"
                                             " WHERE sequencial_titulo_receber IN (103, 203, 204, 205)")
                                  .arg(bank).arg(imprime).arg(tituloBanco));
                const QStringList result = session.SelectValue(mismatches).toString().split(u'/');
                ASSERT_EQ(result.size(), 3);
                EXPECT_EQ(result[0], QStringLiteral("0")) << "bank " << bank << " imprime " << imprime;
                EXPECT_EQ(result[1], QStringLiteral("29")) << "bank " << bank;
                // Every digit and P: the table of remainders is all exercised.
                if (bank == 237 && imprime == 1 && tituloBanco == 237)
                    EXPECT_EQ(result[2], QStringLiteral("11"));
            }
}

// The host's remittance statement run over 100,000 titles, all sent once before, with
// receipts, for a remittance of 1,000 of them: no table of instructions, titles or receipts
// is read once per row.
TEST_F(RemessaQuery, PlanReachesTitlesThroughTheirKeys) {
    addTitlesWithEntries(100000, 2, "2026-01-02");
    db->AdminExec(QString::fromUtf8(R"SQL(
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, complemento, sequencial_remessa, situacao_aprovacao)
  SELECT 200000 + n, 1000 + 100 * n, 1, '2026-01-05', 'x', 1, 'A' FROM generate_series(1, 1000) n;
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)
  SELECT n, 1000 + n, '2026-01-04', 1.00 FROM generate_series(1, 5000) n;
ANALYZE;
)SQL"));
    const QStringList lines = planLines("ANALYZE, TIMING OFF, COSTS OFF");
    const QString text = lines.join(u'\n');
    ASSERT_TRUE(text.contains(QStringLiteral("titulo_receber"))) << text.toStdString();
    // A table read whole once may be the planner's best choice; read again for every row, never.
    static const QRegularExpression scan(
        QStringLiteral("Seq Scan on (titulo_receber|instrucao_titulo|recebimento_titulo)\\b.*loops=(\\d+)"));
    for (const QString& line : lines)
        if (const QRegularExpressionMatch m = scan.match(line); m.hasMatch())
            EXPECT_EQ(m.captured(2), QStringLiteral("1")) << text.toStdString();
}

// Banco Real's dataset carries the title's daily interest in its amount and in its message,
// whether the title keeps it as an amount or as a percentage of its value (METODO_C).
TEST_F(RemessaQuery, BancoRealCarriesTheTitlesDailyInterest) {
    struct Case {
        const char* method;
        const char* mora;
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {"METODO_B", "0.60", "000000000060", "JUROS POR UM DIA: *  R$ 0.60"},
        {"METODO_C", "0.60", "000000001110", "JUROS POR UM DIA: *  R$ 11.10"},
        {"METODO_B", "0", "000000000000", " "},
    };
    for (const Case& c : cases) {
        db->AdminExec(QStringLiteral("UPDATE praxo.config_praxo SET calculo_mora = '%1';"
                                     "UPDATE praxo_fin.titulo_receber SET valor = 1850.00, mora_diaria = %2"
                                     " WHERE sequencial_titulo_receber = 101;")
                          .arg(QLatin1String(c.method), QLatin1String(c.mora)));
        const PgResult r = session.Run(QStringLiteral("SELECT mora_diaria, mensagem1 FROM praxo_fin.vw_arquivo_real"
                                                      " WHERE sequencial_remessa = 1 AND sequencial_titulo_receber = 'S101'"),
                                       {});
        ASSERT_GT(r.Rows(), 0) << c.method << " " << c.mora;
        for (int row = 0; row < r.Rows(); ++row) {
            EXPECT_EQ(ResultValue(r, row, 0).toString(), QLatin1String(c.amount)) << c.method << " " << c.mora;
            EXPECT_EQ(ResultValue(r, row, 1).toString(), QLatin1String(c.message)) << c.method << " " << c.mora;
        }
    }
}

TEST_F(RemessaQuery, UnreadableDueDateStopsTheQueryNamingTheTitle) {
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.instrucao_titulo SET complemento = '31/02/2026' "
                                 "WHERE sequencial_instrucao_receber = 5"));
    try {
        open();
        FAIL() << "an impossible date was accepted";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("4523"))) << e.what();
    }
}

// A remittance of 5,000 more titles, opened as the host opens it for a writer (its columns),
// runs in parallel (nothing it calls keeps it to one process, and the instructions are picked
// by the workers; parallel workers made free here so that the planner uses them on a
// remittance this small): the lines are numbered nowhere and the workers format and order
// them, nothing being left above the Gather Merge. A due-date change reads its complement
// there as it always has: the date in each form the clerk types, a day or month of zero as
// the first, and an impossible date stopping the query naming the title rather than failing
// on the parallel run itself.
TEST_F(RemessaQuery, RemittanceStatementRunsInParallelWithTheSameDueDates) {
    addTitlesWithEntries(5000, 1, "2026-01-05");
    db->AdminExec(QStringLiteral("ANALYZE"));
    const Params params{{QStringLiteral("CODIGO_BANCO"), 237}, {QStringLiteral("SEQUENCIAL_REMESSA"), 1}};
    for (const char* setting : {"parallel_setup_cost", "min_parallel_table_scan_size", "min_parallel_index_scan_size"})
        session.Execute(QStringLiteral("SET %1 = 0").arg(QLatin1String(setting)));
    const QStringList columns =
        ColumnsForWriter(*FindWriter(QStringLiteral("ex_gera_remessa_cobranca_bradesco")), form.qryRemessaCNAB400.EveryColumn());
    ASSERT_TRUE(columns.contains(QStringLiteral("SEQUENCIAL_LINHA")));
    const QString linhas = SqlRemessaCNAB400(columns);
    const QStringList lines = planLines("COSTS OFF", linhas);
    // Above the Gather Merge, only the scan that hands on its rows.
    qsizetype merge = 0;
    while (merge < lines.size() && !lines[merge].contains(QStringLiteral("Gather Merge")))
        ++merge;
    ASSERT_LT(merge, lines.size()) << lines.join(u'\n').toStdString();
    for (qsizetype i = 0; i < merge; ++i)
        EXPECT_TRUE(lines[i].trimmed().startsWith(QStringLiteral("Subquery Scan"))) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("WindowAgg"))) << lines.join(u'\n').toStdString();
    // The instructions and their already-sent test are read under the Gather, not one process
    // ahead of it.
    static const QRegularExpression gather(QStringLiteral("^(\\s*)(->  )?Gather"));
    bool testedInParallel = false;
    for (int i = 0; i < lines.size() && !testedInParallel; ++i) {
        const QRegularExpressionMatch m = gather.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const qsizetype depth = m.capturedLength(1);
        for (int j = i + 1; j < lines.size(); ++j) {
            const qsizetype indent = lines[j].indexOf(QRegularExpression(QStringLiteral("\\S")));
            if (indent <= depth)
                break;
            if (lines[j].contains(QStringLiteral("Anti Join")))
                testedInParallel = true;
        }
    }
    EXPECT_TRUE(testedInParallel) << lines.join(u'\n').toStdString();

    struct Case {
        const char* complemento;
        const char* vencimento;  // DDMMYY; null when the query stops naming the title
    };
    const Case cases[] = {
        {"20/03/2026", "200326"}, {" 1/4/26 ", "010426"},  {"2026-05-31", "310526"}, {"29/02/2024", "290224"},
        {"0/3/2026", "010326"},   {"15/0/2026", "150126"}, {"29/02/2026", nullptr},  {"31/04/2026", nullptr},
        {"32/01/2026", nullptr},  {"2026-02-30", nullptr}, {"2026-00-10", nullptr},  {"15/13/26", nullptr},
        {"amanhã", nullptr},      {"", nullptr},
    };
    for (const Case& c : cases) {
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.instrucao_titulo SET complemento = '%1'"
                                     " WHERE sequencial_instrucao_receber = 5")
                          .arg(QString::fromUtf8(c.complemento)));
        try {
            const QString sql = QStringLiteral("SELECT data_vencimento FROM (%1) q WHERE codigo_instrucao_cobranca = 6")
                                    .arg(linhas);
            const PgResult rows = session.Run(sql, params);
            ASSERT_NE(c.vencimento, nullptr) << c.complemento << " was read as a date";
            ASSERT_GE(rows.Rows(), 1) << c.complemento;
            for (int i = 0; i < rows.Rows(); ++i)
                EXPECT_EQ(ResultValue(rows, i, 0).toString(), QLatin1String(c.vencimento)) << c.complemento;
        } catch (const std::exception& e) {
            EXPECT_EQ(c.vencimento, nullptr) << c.complemento << ": " << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Título 4523"))) << e.what();
        }
    }
}

// The statement a writer's columns open orders its lines itself, by title and instruction,
// rather than trusting the order of the subquery it reads; those keys are carried out for the
// order alone, the writer reading its own columns and no others, and none of them worked out
// over every line.
TEST_F(RemessaQuery, WritersStatementOrdersItsOwnLinesAndGivesOnlyTheirColumns) {
    const Params params{{QStringLiteral("CODIGO_BANCO"), 237}, {QStringLiteral("SEQUENCIAL_REMESSA"), 1}};
    const QStringList every = form.qryRemessaCNAB400.EveryColumn();
    int withoutKeys = 0;
    for (const WriterDescription& writer : Writers()) {
        const QStringList columns = ColumnsForWriter(writer, every);
        if (columns.isEmpty())
            continue;
        SCOPED_TRACE(writer.exportName.toStdString());
        const QString sql = SqlRemessaCNAB400(columns);
        QStringList expected;
        for (const QString& column : columns)
            if (column.toLower() != QLatin1String("sequencial_linha") && !expected.contains(column.toLower()))
                expected << column.toLower();
        if (!expected.contains(QLatin1String("sequencial_titulo_receber")))
            ++withoutKeys;
        const PgResult result = session.Run(sql, params);
        QStringList given;
        for (int i = 0; i < result.Columns(); ++i)
            given << QString::fromUtf8(PQfname(result.get(), i));
        expected.prepend(QStringLiteral("total_linhas"));
        expected.removeDuplicates();
        EXPECT_EQ(given, expected);
        // Every total it reads comes from the one read of the totals: no window over the lines.
        const QString plan = planLines("COSTS OFF", sql).join(u'\n');
        EXPECT_FALSE(plan.contains(QStringLiteral("WindowAgg"))) << plan.toStdString();

        QString literal = sql;
        literal.replace(QStringLiteral(":SEQUENCIAL_REMESSA"), QStringLiteral("1"))
            .replace(QStringLiteral(":CODIGO_BANCO"), QStringLiteral("237"));
        session.Execute(QStringLiteral("CREATE OR REPLACE TEMP VIEW linhas_da_remessa AS ") + literal);
        const QString definition =
            session.SelectOne(QStringLiteral("SELECT pg_get_viewdef('linhas_da_remessa'::regclass)")).toString();
        session.Execute(QStringLiteral("DROP VIEW linhas_da_remessa"));
        const QString outer = definition.mid(definition.lastIndexOf(QStringLiteral(") l")));
        EXPECT_TRUE(outer.contains(QStringLiteral("ORDER BY l.sequencial_titulo_receber, l.sequencial_instrucao_receber")))
            << definition.toStdString();
    }
    EXPECT_GT(withoutKeys, 0) << "every writer reads the keys; none shows them carried out";
}

// The statement of a writer's columns builds the row of the remittance's totals in the view's
// own column order: a total added to the view, or moved, would hand a writer another total's
// value under its name.
TEST_F(RemessaQuery, TotalsAreTheTotalsViewsColumnsInItsOrder) {
    const PgResult result = session.Run(QStringLiteral(
        "SELECT attname FROM pg_catalog.pg_attribute"
        " WHERE attrelid = 'praxo_fin.vw_remessa_totais'::regclass AND attnum > 0 AND NOT attisdropped"
        " ORDER BY attnum"), {});
    QStringList view;
    for (int i = 0; i < result.Rows(); ++i)
        view << ResultValue(result, i, 0).toString();
    ASSERT_FALSE(view.isEmpty());
    EXPECT_EQ(view.takeFirst().toStdString(), "sequencial_remessa");
    EXPECT_EQ(RemittanceTotals().join(u' ').toStdString(), view.join(u' ').toStdString());
}

// The totals of the Bradesco writer's statement are its line count alone: worked out without
// reading a title, its portfolio or its kind of collection.
TEST_F(RemessaQuery, BradescoWritersTotalsReadNoTitle) {
    const WriterDescription* bradesco = FindWriter(QStringLiteral("ex_gera_remessa_cobranca_bradesco"));
    ASSERT_NE(bradesco, nullptr);
    const QStringList columns = ColumnsForWriter(*bradesco, form.qryRemessaCNAB400.EveryColumn());
    ASSERT_FALSE(columns.isEmpty());
    for (const QString& total : RemittanceTotals())
        if (total != QLatin1String("total_linhas"))
            ASSERT_FALSE(columns.contains(total.toUpper())) << total.toStdString();
    const QStringList lines = planLines("COSTS OFF", SqlRemessaCNAB400(columns));
    const QString text = lines.join(u'\n');
    // The totals are the statement's one sub-plan: the lines below its heading, indented deeper.
    QStringList totals;
    qsizetype depth = -1;
    for (const QString& line : lines) {
        const qsizetype indent = line.indexOf(QRegularExpression(QStringLiteral("\\S")));
        if (depth >= 0 && indent <= depth)
            break;
        if (depth >= 0)
            totals << line;
        else if (line.contains(QRegularExpression(QStringLiteral("^\\s*(InitPlan|SubPlan)\\b"))))
            depth = indent;
    }
    const QString part = totals.join(u'\n');
    ASSERT_TRUE(part.contains(QStringLiteral("instrucao_titulo"))) << text.toStdString();
    for (const char* table : {"titulo_receber", "especie_cobranca", "carteira"})
        EXPECT_FALSE(part.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(table)))))
            << table << "\n" << text.toStdString();
}

TEST_F(RemessaQuery, DrawerAddressLookup) {
    TFormQuery& q = form.Q_BradescoRegistro7;
    q.ParamByName(QStringLiteral("CNPJ"), QStringLiteral("11222333000181")).Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ENDERECO")).AsString(),
              QStringLiteral("Avenida Brigadeiro Faria Lima, 1500, Jardim P"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CEP")).AsString(), QStringLiteral("01452000"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CIDADE")).AsString(), QString::fromUtf8("São Paulo           "));
    EXPECT_EQ(q.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("SP"));
    q.Close();
    q.ParamByName(QStringLiteral("CNPJ"), QStringLiteral("99999999000199")).Open();
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(RemessaQuery, WriterOverTheDatabaseForm) {
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    QTemporaryDir dir;
    open();
    form.rgLayout.ItemIndex = 1;
    form.NomeArquivoRemessa = dir.filePath(QStringLiteral("cb.rem"));
    GeraRemessaCobranca(QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador_registro7"), form);
    const auto lines = test::RemittanceLines(form.NomeArquivoRemessa);
    ASSERT_EQ(lines.size(), 12u);  // header, 5 details each with its record 7, trailer
    EXPECT_EQ(lines[1].mid(20, 17), "00090123400123456");
    EXPECT_EQ(lines[1].mid(234, 40), "JOaO DA SILVA                           ");
    EXPECT_EQ(lines[2].mid(0, 1), "7");
    EXPECT_EQ(lines[2].mid(1, 45), "Avenida Brigadeiro Faria Lima, 1500, Jardim P");
    EXPECT_EQ(lines[2].mid(54, 20), QString::fromUtf8("São Paulo           ").toLatin1());  // not normalised
    EXPECT_EQ(lines[11].mid(394, 6), "000012");
    EXPECT_EQ(form.qryRemessaCNAB400.RecNo(), 1);
    SetDialogBackend(nullptr);
}

// Caixa's remittance over the database: the nosso número reaches the writer whole, and
// the writer sends a 17-digit number at 57-73 or refuses the title whose number does not fit.
TEST_F(RemessaQuery, CaixaNossoNumeroOfSeventeenDigitsGoesWhole) {
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica)
VALUES (104, 'CAIXA ECONOMICA FEDERAL', 'ex_gera_remessa_cobranca_caixav2');
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, nao_enviar)
VALUES (11, 1, 104, 1, 0), (12, 4, 104, 4, 0), (13, 6, 104, 6, 0);
UPDATE praxo_fin.remessa SET codigo_banco = 104 WHERE sequencial_remessa = 1;
UPDATE praxo_fin.especie_cobranca SET cobranca_registrada = 1;
)SQL"));
    auto openCaixa = [&](const char* numero) {
        db->AdminExec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '%1'"
                                     " WHERE sequencial_titulo_receber = 101")
                          .arg(QString::fromLatin1(numero)));
        form.qryRemessaCNAB400.Close();
        form.qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), 104);
        form.qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), 1);
        form.qryRemessaCNAB400.Open();
    };
    const std::pair<const char*, const char*> numeros[] = {
        {"12345", "000000000012345"},                      // a short number keeps its 15 digits
        {"14000000000000101", "14000000000000101"},
        {"24000000000000101", "24000000000000101"},
        {"0014000000000000101", "14000000000000101"},      // zeros before it are no digits of it
        {"000000000000000000012345", "000000000012345"},
    };
    for (const auto& [numero, esperado] : numeros) {
        openCaixa(numero);
        EXPECT_EQ(at(1, "NOSSO_NUMERO"), QString::fromLatin1(esperado)) << numero;
    }
    // The number the return is matched by is the one the file carries.
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT praxo_fin.numero_impresso(104, '14000000000000101', 1, '14', '14',"
                                                 " NULL, '1234', '4781234', 0, NULL, NULL, NULL, 12345)"))
                  .toString(),
              QStringLiteral("14000000000000101"));

    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    QTemporaryDir dir;
    // The writer's file for title 101 numbered so, in the layout chosen.
    auto write = [&](const char* writer, int layout, const char* numero, const char* file) {
        form.rgLayout.ItemIndex = layout;
        form.NomeArquivoRemessa = dir.filePath(QString::fromLatin1(file));
        openCaixa(numero);
        GeraRemessaCobranca(QString::fromLatin1(writer), form);
        return test::RemittanceLines(form.NomeArquivoRemessa);
    };
    const auto lines = write("ex_gera_remessa_cobranca_caixav2", 1, "14000000000000101", "cb.rem");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].mid(56, 17), "14000000000000101");

    // The FEBRABAN CNAB 240 writer carries the same number in segment P's title identification.
    const auto cnab240 = write("ex_gera_remessa_cobranca_cnab240", 0, "14000000000000101", "cb240.rem");
    ASSERT_GE(cnab240.size(), 3u);
    EXPECT_EQ(cnab240[2].mid(13, 1), "P");
    EXPECT_EQ(cnab240[2].mid(37, 20), "14000000000000101   ");

    // Registered collection goes in portfolio 14: a number of portfolio 24 cannot be sent there.
    try {
        write("ex_gera_remessa_cobranca_caixav2", 1, "24000000000000101", "cb2.rem");
        ADD_FAILURE() << "a number of another portfolio was sent";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("4521/1"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("24000000000000101"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(form.NomeArquivoRemessa));
    SetDialogBackend(nullptr);
}

// The remittance query read through a cursor two rows at a time: windows of 2, 2 and 1.
class StreamedRemessaQuery : public RemessaQuery {
protected:
    void SetUp() override {
        RemessaQuery::SetUp();
        if (IsSkipped())
            return;
        LigaConsultas(form, session, 2);
    }
    // Every row from the current one on, as "title/instruction@recno".
    QStringList walk() {
        QStringList rows;
        Dataset& q = form.qryRemessaCNAB400;
        for (; !q.Eof(); q.Next())
            rows << row();
        return rows;
    }
    QString row() {
        Dataset& q = form.qryRemessaCNAB400;
        return q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() + u'/' +
               q.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).AsString() + u'@' +
               QString::number(q.RecNo());
    }
    int openCursors() {
        return session.SelectOne(QStringLiteral("SELECT count(*) FROM pg_cursors WHERE name LIKE 'praxo_janela%'")).toInt();
    }
    // Opened as the host opens it for the writer: on its columns, two rows at a time.
    void openOnColumnsOf(const WriterDescription& writer, qint64 remessa = 1) {
        TFormQuery& q = form.qryRemessaCNAB400;
        LigaConsultas(form, session, 2);
        q.Close();
        q.ParamByName(QStringLiteral("CODIGO_BANCO"), 237);
        q.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), remessa);
        NarrowToWriter(q, writer);
        q.Open();
    }
    // The writer's file in `dir` under `name`, as bytes (empty when it cannot be read).
    QByteArray write(const WriterDescription& writer, const QTemporaryDir& dir, const QString& name) {
        form.NomeArquivoRemessa = dir.filePath(name);
        RunWriter(writer, form);
        QFile file(form.NomeArquivoRemessa);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    const QStringList all{"4521/1/1@1", "4521/1/4@2", "4522/1@3", "4523/6@4", "4524/4@5"};
};

// Forward walks, and going back to the first row for the trailer then walking again, see
// the same rows as the whole result; the count comes without reading every row.
TEST_F(StreamedRemessaQuery, WalksLikeTheWholeResult) {
    open();
    Dataset& q = form.qryRemessaCNAB400;
    EXPECT_EQ(WholeRecordCount(q), 5);
    EXPECT_FALSE(q.IsEmpty());
    EXPECT_EQ(walk(), all);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(row(), "4524/4@5");
    q.Next();  // past the end: stays
    EXPECT_EQ(row(), "4524/4@5");
    q.First();
    EXPECT_EQ(row(), "4521/1/1@1");
    EXPECT_EQ(q.FieldByName(QStringLiteral("TOTAL_LINHAS")).AsString(), QStringLiteral("000007"));
    EXPECT_EQ(walk(), all);  // the cursor starts again past the first window
    q.First();
    EXPECT_EQ(q.MoveBy(3), 3);  // across a window edge
    EXPECT_EQ(row(), "4523/6@4");
    EXPECT_EQ(q.MoveBy(5), 1);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(WholeRecordCount(q), 5);
}

// Going back before the rows held, jumping, searching, counting and filtering read the
// whole result and leave the dataset where a whole result would.
TEST_F(StreamedRemessaQuery, GoingBackReadsTheWholeResult) {
    struct Case {
        const char* name;
        std::function<void(Dataset&)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"Prior", [](Dataset& q) { q.Prior(); }, "4523/6@4"},
        {"MoveBy back", [](Dataset& q) { q.MoveBy(-4); }, "4521/1/1@1"},
        {"Last", [](Dataset& q) { q.Last(); }, "4524/4@5"},
        {"SetRecNo", [](Dataset& q) { q.SetRecNo(2); }, "4521/1/4@2"},
        {"Locate", [](Dataset& q) { ASSERT_TRUE(q.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("4522"))); },
         "4522/1@3"},
        {"filter", [](Dataset& q) {
             q.SetFilter([](const Dataset& d) { return d.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() != "4521/1"; });
             q.SetFiltered(true);
         }, "4522/1@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        Dataset& q = form.qryRemessaCNAB400;
        q.SetFiltered(false);
        q.MoveBy(4);  // on the last window
        ASSERT_EQ(row(), "4524/4@5");
        c.act(q);
        EXPECT_EQ(row(), QString::fromLatin1(c.expected));
        EXPECT_EQ(WholeRecordCount(q), q.Filtered() ? 3 : 5);
        q.SetFiltered(false);
        q.First();
        EXPECT_EQ(walk(), all);
    }
}

// The cursor is closed with the query, inside a transaction and outside one, and a query
// closed after its transaction ended does not spoil the next.
TEST_F(StreamedRemessaQuery, ClosesItsCursor) {
    open();
    EXPECT_EQ(openCursors(), 1);  // outside a transaction the cursor holds its rows
    form.qryRemessaCNAB400.Close();
    EXPECT_EQ(openCursors(), 0);

    session.StartTransaction();
    open();
    form.qryRemessaCNAB400.Next();
    form.qryRemessaCNAB400.Next();
    EXPECT_EQ(row(), "4522/1@3");
    session.Commit();
    session.StartTransaction();
    form.qryRemessaCNAB400.Close();
    EXPECT_EQ(session.SelectValue(QStringLiteral("SELECT 1")).toInt(), 1);
    session.Commit();
    EXPECT_EQ(openCursors(), 0);
}

// Another statement on the connection while the next window is asked for ahead, through this
// session or another one over the same connection (the host shares its own), gets its own
// answer, and the walk goes on with the same rows.
TEST_F(StreamedRemessaQuery, StatementsBetweenWindowsGetTheirOwnAnswers) {
    Session other;
    other.Adopt(session.Handle());
    session.StartTransaction();
    open();
    Dataset& q = form.qryRemessaCNAB400;
    QStringList rows;
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        rows << row();
        ++n;
        Session& s = n % 2 ? session : other;
        EXPECT_EQ(s.SelectOne(QStringLiteral("SELECT CAST(:n AS integer) * 10"), {{QStringLiteral("n"), n}}).toInt(),
                  n * 10);
    }
    EXPECT_EQ(rows, all);
    EXPECT_TRUE(session.InTransaction());
    session.Commit();
    EXPECT_FALSE(session.InTransaction());
    EXPECT_EQ(openCursors(), 0);
}

// The same writer over the query streamed and read whole writes the same file.
TEST_F(StreamedRemessaQuery, WriterWritesTheSameFile) {
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    QTemporaryDir dir;
    QByteArray files[2];
    for (int chunkRows : {2, 1000}) {
        LigaConsultas(form, session, chunkRows);
        open();
        form.rgLayout.ItemIndex = 1;
        form.NomeArquivoRemessa = dir.filePath(QStringLiteral("cb%1.rem").arg(chunkRows));
        GeraRemessaCobranca(QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador_registro7"), form);
        QFile f(form.NomeArquivoRemessa);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        files[chunkRows == 2 ? 0 : 1] = f.readAll();
        EXPECT_EQ(form.qryRemessaCNAB400.RecNo(), 1);
    }
    EXPECT_FALSE(files[0].isEmpty());
    EXPECT_EQ(files[0], files[1]);
    SetDialogBackend(nullptr);
}

// A writer of the test's own: a line per row with the title, and the title's payer only on
// the fourth row, a column neither its record table names nor the first rows read.
const RecordLayout& linhaDoTeste() {
    using namespace rules;
    static const RecordLayout layout{QStringLiteral("detalhe"), 240, true, {
        {1, 20, Col("NUMERO_TITULO"), FA},
        {21, 240, Value("pagador"), FA},
    }};
    return layout;
}

void escreveLinhasDoTeste(WriterRun& run) {
    for (Dataset& q = run.Query(); !q.Eof(); q.Next()) {
        run.Values.insert(QStringLiteral("pagador"),
                          q.RecNo() == 4 ? run.Current().Text("RAZAO_SOCIAL_CLIENTE") : QString());
        run.Write(linhaDoTeste());
    }
}

// Past the rows read at first the writer starts again on the columns it reads, so the
// server formats fewer; a column it asks for only further on makes it start again on every
// column. Either way the file is the one written over the query read whole.
TEST_F(StreamedRemessaQuery, WriterStartingAgainOnFewerColumnsWritesTheSameFile) {
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    const WriterDescription teste{QStringLiteral("ex_teste"), {}, {}, {}, {}, {1}, LineNumbers::Counter,
                                  {&linhaDoTeste()}, escreveLinhasDoTeste};
    struct Case {
        const char* name;
        const WriterDescription* writer;
        bool narrowed;  // left narrowed at the end
    };
    const Case cases[] = {
        {"bradesco", FindWriter(QStringLiteral("ex_gera_remessa_cobranca_bradesco")), true},
        {"bradesco registro 7", FindWriter(QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador_registro7")), true},
        {"a column read further on", &teste, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.writer, nullptr);
        QByteArray files[2];
        for (int chunkRows : {2, 1000}) {
            LigaConsultas(form, session, chunkRows);
            open();
            const int every = form.qryRemessaCNAB400.FieldCount();
            form.rgLayout.ItemIndex = 1;
            form.NomeArquivoRemessa = dir.filePath(QStringLiteral("%1-%2.rem").arg(c.name).arg(chunkRows));
            RunWriter(*c.writer, form);
            QFile f(form.NomeArquivoRemessa);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            files[chunkRows == 2 ? 0 : 1] = f.readAll();
            EXPECT_EQ(form.qryRemessaCNAB400.RecNo(), 1);
            const bool narrowed = form.qryRemessaCNAB400.FieldCount() < every;
            EXPECT_EQ(narrowed, chunkRows == 2 && c.narrowed);
        }
        EXPECT_FALSE(files[0].isEmpty());
        EXPECT_EQ(files[0], files[1]);
    }
    // A query left narrowed by one writer is read whole again for the next.
    LigaConsultas(form, session, 2);
    open();
    form.NomeArquivoRemessa = dir.filePath(QStringLiteral("primeiro.rem"));
    RunWriter(*cases[0].writer, form);
    ASSERT_FALSE(form.qryRemessaCNAB400.Columns.isEmpty());
    form.NomeArquivoRemessa = dir.filePath(QStringLiteral("segundo.rem"));
    RunWriter(teste, form);
    QFile segundo(form.NomeArquivoRemessa), inteiro(dir.filePath(QStringLiteral("a column read further on-1000.rem")));
    ASSERT_TRUE(segundo.open(QIODevice::ReadOnly) && inteiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(segundo.readAll(), inteiro.readAll());
    SetDialogBackend(nullptr);
}

// Opened as the host opens it, on the columns the writer needs, the query is narrowed from
// its first statement and the writer writes the file it writes over every column; a writer
// that reads a column its list misses starts again, and its file is still the same.
TEST_F(StreamedRemessaQuery, WriterOpenedOnItsColumnsWritesTheSameFile) {
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    const WriterDescription* registro7 = FindWriter(QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador_registro7"));
    ASSERT_NE(registro7, nullptr);
    // The test's writer under a listed name: the payer it reads on the fourth row is not
    // among that writer's columns.
    const WriterDescription teste{QStringLiteral("ex_gera_remessa_cobranca_bradesco"), {}, {}, {}, {}, {1},
                                  LineNumbers::Counter, {&linhaDoTeste()}, escreveLinhasDoTeste};
    struct Case {
        const char* name;
        const WriterDescription* writer;
        bool narrowedAtTheEnd;
    };
    const Case cases[] = {{"bradesco registro 7", registro7, true}, {"a column its list misses", &teste, false}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormQuery& q = form.qryRemessaCNAB400;
        LigaConsultas(form, session, 1000);
        open();
        form.rgLayout.ItemIndex = 1;
        const QByteArray inteiro = write(*c.writer, dir, QStringLiteral("%1-inteiro.rem").arg(c.name));
        ASSERT_FALSE(inteiro.isEmpty());

        openOnColumnsOf(*c.writer);
        ASSERT_FALSE(q.Columns.isEmpty());
        EXPECT_LT(q.FieldCount(), q.EveryColumn().size());
        EXPECT_EQ(q.FindField(QStringLiteral("FONE_CLIENTE")), nullptr);
        const QByteArray bytes = write(*c.writer, dir, QStringLiteral("%1-colunas.rem").arg(c.name));
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, inteiro);
        EXPECT_EQ(!q.Columns.isEmpty(), c.narrowedAtTheEnd);
        EXPECT_EQ(q.RecNo(), 1);
    }
    SetDialogBackend(nullptr);
}

// The writers that take the remittance's totals and line counter from the query write, over
// the query opened on their columns (the totals read once, the counter from each row's place),
// the file they write over every column: the line numbers, counts and amounts alike, those of
// the remittance asked for (remittance 2, of one line, beside remittance 1's five).
TEST_F(StreamedRemessaQuery, TotalsAndLineNumbersOfTheColumnsReadWriteTheSameFile) {
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
    // Titles of every kind of portfolio, so that each count and amount of the totals is one of
    // its own: 101 discounted, 102 simple, 103 pledged (in both remittances), 104 secured.
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, carteira_impressao, carteira_remessa,
    especie_boleto, dias_protesto, instrucao_1, instrucao_2)
VALUES (2, 0, 1, '09', ' ', 'DM', 5, '06', '00'), (3, 4, 1, '09', ' ', 'DM', 5, '06', '00'),
       (4, 1, 1, '09', ' ', 'DM', 5, '06', '00');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, codigo_banco, codigo_carteira, impressao_vencimento_fat)
VALUES (2, 237, 2, 'A'), (3, 237, 3, 'A'), (4, 237, 4, 'A');
UPDATE praxo_fin.titulo_receber SET id_especie_cobranca = sequencial_titulo_receber - 100
 WHERE sequencial_titulo_receber IN (102, 103, 104);
)SQL"));
    struct Case {
        const char* writer;
        int layout;
        qint64 remessa;
        const char* reads;  // what the writer takes from the query's totals
    };
    const Case cases[] = {
        {"ex_gera_remessa_cobranca_bradesco_sacador", 1, 1, "SEQUENCIAL_LINHA TOTAL_LINHAS"},
        {"ex_gera_remessa_cobranca_cnab240", 0, 1, "QTDE_COBRANCA_SIMPLES VALOR_COBRANCA_VINCULADA QTDE_COBRANCA_DESCONTADA"},
        {"ex_gera_remessa_cobranca_bradesco_sacador", 1, 2, "SEQUENCIAL_LINHA TOTAL_LINHAS"},
        {"ex_gera_remessa_cobranca_cnab240", 0, 2, "QTDE_COBRANCA_CAUCIONADA VALOR_COBRANCA_DESCONTADA"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writer << " remittance " << c.remessa);
        const WriterDescription* writer = FindWriter(QString::fromLatin1(c.writer));
        ASSERT_NE(writer, nullptr);
        TFormQuery& q = form.qryRemessaCNAB400;
        form.rgLayout.ItemIndex = c.layout;
        LigaConsultas(form, session, 1000);
        open(c.remessa);
        const QString name = QStringLiteral("%1-%2").arg(QLatin1String(c.writer)).arg(c.remessa);
        const QByteArray inteiro = write(*writer, dir, name + QStringLiteral("-inteiro.rem"));
        ASSERT_FALSE(inteiro.isEmpty());

        openOnColumnsOf(*writer, c.remessa);
        for (const QString& column : QString::fromLatin1(c.reads).split(u' '))
            ASSERT_TRUE(q.Columns.contains(column)) << column.toStdString();
        const QByteArray bytes = write(*writer, dir, name + QStringLiteral("-colunas.rem"));
        EXPECT_FALSE(q.Columns.isEmpty());  // written from the columns it was opened on
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, inteiro);
    }
    SetDialogBackend(nullptr);
}

} // namespace
} // namespace praxo::remessa
