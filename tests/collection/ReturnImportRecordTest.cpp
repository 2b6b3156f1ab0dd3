// The rows a return import stores, recorded line by line and read through by hand: one file
// whose lines go through every title try (the key, the digits with the account, the bank's
// printed number, the digits for the bank alone), the account tries the Bradesco reader
// reaches (the key, the number, the code at the bank, number and digit together, the
// settlement rule of a pledged account), a title that is not found, an occurrence the bank
// has no instruction for, a line cancelled after a message and a line the database refuses.
// However the import reaches the database, what it stores must stay exactly this.
#include "ReturnDatabaseFixture.h"
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/RegistroImportacao.h"
#include "database/Transaction.h"

using namespace praxo;
using namespace praxo::test;

namespace {

struct Linha {
    QByteArray empresa;     // 17 characters at column 21; its columns 11-16 are the account number
    QByteArray chaveConta;  // 10 at 38
    QByteArray chaveTitulo; // 15 at 48
    QByteArray nosso;       // 11 at 71
    QByteArray ocorrencia;  // 2 at 109
    QByteArray pago;        // 13 at 254
    int numero;             // the line's own number at 395
};

QByteArray detalhe(const Linha& l) {
    return Record({{1, "1"},
                   {21, l.empresa},
                   {38, l.chaveConta},
                   {48, l.chaveTitulo},
                   {71, l.nosso},
                   {109, l.ocorrencia},
                   {111, "140126"},
                   {176, "0000000000250"},
                   {254, l.pago},
                   {296, "150126"},
                   {319, "00"},
                   {395, QByteArray::number(l.numero).rightJustified(6, '0')}});
}

QByteArray arquivo() {
    const QByteArray semEmpresa = "00000000000000000";
    const Linha linhas[] = {
        // title by its key; account by its key
        {semEmpresa, "0000000005", "000000000001001", "00000012345", "06", "0000000150000", 2},
        // title by the digits; account by its number (012345)
        {"00000000000123450", "0000000000", "000000000000000", "00000054321", "02", "0000000000000", 3},
        // title by the bank's printed number; account by the code at the bank
        {"00090123400123456", "0000000000", "000000000000000", "ABC        ", "02", "0000000000000", 4},
        // title by the digits for the bank alone (it has no account); account by number and digit
        {"00000000001234560", "0000000000", "000000000000000", "00000077001", "06", "0000000010000", 5},
        // no title; the pledged account credits account 6
        {semEmpresa, "0000000015", "000000000000000", "00000099999", "06", "0000000005000", 6},
        // the pledged account's settlement rule for the title's portfolio
        {semEmpresa, "0000000015", "000000000001004", "00000023456", "06", "0000000010000", 7},
        // company 2 asks for an abatement instruction it has not set: cancelled
        {semEmpresa, "0000000005", "000000000001007", "00000088888", "06", "0000000010000", 8},
        // refused by the database
        {semEmpresa, "0000000005", "000000000001006", "00000000000", "06", "0000000009000", 9},
        // an occurrence the bank has no instruction for
        {semEmpresa, "0000000005", "000000000001002", "00000054321", "77", "0000000000000", 10},
        // the same title twice in one file, settled again
        {semEmpresa, "0000000005", "000000000001001", "00000012345", "06", "0000000150000", 11},
    };
    QByteArray bytes = Record({{1, "02RETORNO01COBRANCA"}, {27, "00000000000004781234"}, {380, "150126"}, {395, "000001"}});
    bytes += "\r\n";
    for (const Linha& l : linhas)
        bytes += detalhe(l) + "\r\n";
    bytes += Record({{1, "9201237"}, {395, "000012"}}) + "\r\n";
    return bytes;
}

class ReturnImportRecord : public ReturnDatabase {
protected:
    void SetUp() override {
        ReturnDatabase::SetUp();
        if (IsSkipped())
            return;
        db->AdminExec(R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, numero_titulo_banco)
  VALUES (1008, 1, 1, '1008', 1, 1, '2025-12-10', '2026-01-12', 100.00, 1, 237, NULL, '77001');
INSERT INTO praxo_fin.conta_corrente_retorno (id_conta_corrente_retorno, sequencial_conta_corrente, codigo_carteira,
    codigo_tipo_baixa, sequencial_conta_liquidacao, codigo_historico_bancario, criterio_carteira)
  VALUES (1, 15, 1, 2, 8, 10, 'T');
CREATE FUNCTION praxo_fin.recusa_linha_9() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.linha = 9 THEN RAISE EXCEPTION 'linha 9 recusada pelo banco de dados'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa_linha_9 BEFORE INSERT ON praxo_fin.arquivo_retorno
  FOR EACH ROW EXECUTE FUNCTION praxo_fin.recusa_linha_9();
)SQL");
    }

    void Import() {
        form->ArquivoImportado = WriteTempFile(QStringLiteral("CB1501%1.RET").arg(++files_), arquivo());
        readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", *form);
    }

    // Every stored column but the generated key, one line per row.
    QStringList StoredRows() {
        const QVariant v = Value(QStringLiteral(
            "SELECT string_agg(row(linha, sequencial_retorno, codigo_empresa, codigo_empresa_banco,"
            " identificacao_empresa, seu_numero, nosso_numero, nosso_numero_correspondente, numero_titulo,"
            " sequencial_titulo_receber, sequencial_conta_corrente, sequencial_conta_original, numero_conta_corrente,"
            " digito_conta_corrente, numero_agencia, digito_agencia, carteira_banco, carteira_titulo, tipo_cobranca1,"
            " tipo_cobranca2, codigo_ocorrencia, descricao_ocorrencia, motivo_rejeicao, motivo_protesto, data_movimento,"
            " data_credito, data_operacao, data_vencimento, vencido, valor_pago, valor_despesa, valor_encargos,"
            " valor_acrescimo, valor_desconto, valor_bruto, valor_titulo, conta_acrescimo1, conta_desconto1,"
            " codigo_tipo_baixa, codigo_historico, codigo_especie_movimento, atualiza_nosso_numero,"
            " executa_ret_instrucao, executa_mov_bancario, rejeitado, processado, situacao, seleciona, excluido,"
            " conciliado, complemento, obs_importacao, identificador_titulo_banco)::text, E'\\n' ORDER BY linha)"
            "  FROM praxo_fin.arquivo_retorno"));
        return v.toString().split(QLatin1Char('\n'));
    }

    int files_ = 0;
};

// Recorded from the import that read every line with its own statements, and read through
// by hand against the fixture: each row is (LINHA, SEQUENCIAL_RETORNO, ... IDENTIFICADOR_TITULO_BANCO)
// in the order of StoredRows. Line 6 has no title, so only its account's columns are filled;
// line 7 is credited to account 8 by the pledged account's rule, with its settlement type 2;
// line 10 stops at the unknown occurrence, before the account and agency columns.
const QStringList kStoredRows = {
    "(2,900,1,,,0000000005000000000001001,00000012345,,1001,1001,5,5,12345,6,01234,0,,1,,,6,LIQUIDACAO,,,"
    "2026-01-14,2026-01-15,2026-01-14,2026-01-10,1,1500.00,2.50,0.00,0.00,0.00,1500.00,1500.00,3101,4101,"
    "1,10,CR,0,1,1,0,0,,0,0,S,\"\",,)",
    "(3,900,1,,,0000000000000000000000000,00000054321,,1002,1002,5,5,12345,6,01234,0,,1,,,2,\"ENTRADA CONF"
    "IRMADA\",\"Ocorrência aceita\",,2026-01-14,2026-01-15,2026-01-14,2026-01-10,1,0.00,2.50,0.00,0.00,0.00,"
    "0.00,800.00,3101,4101,1,10,CR,0,1,0,0,0,,0,0,S,\"\",,)",
    "(4,900,1,,,0000000000000000000000000,ABC,,1005,1005,5,5,12345,6,01234,0,,2,,,2,\"ENTRADA CONFIRMADA\","
    "\"Ocorrência aceita\",,2026-01-14,2026-01-15,2026-01-14,2026-02-10,0,0.00,2.50,0.00,0.00,0.00,0.00,100"
    ".00,3101,4101,1,10,CR,0,1,0,0,0,,0,0,S,\"\",,)",
    "(5,900,1,,,0000000000000000000000000,00000077001,,1008,1008,5,5,12345,6,01234,0,,1,,,6,LIQUIDACAO,,,"
    "2026-01-14,2026-01-15,2026-01-14,2026-01-12,1,100.00,2.50,0.00,0.00,0.00,100.00,100.00,3101,4101,1,1"
    "0,CR,0,1,1,0,0,,0,0,S,\"\",,)",
    "(6,900,1,,,0000000015000000000000000,00000099999,,\"\",0,6,15,99999,9,01234,0,,0,,,6,LIQUIDACAO,,,2026"
    "-01-14,2026-01-14,2026-01-14,1899-12-30,1,50.00,2.50,0.00,0.00,0.00,0.00,,,,,0,,1,1,1,0,0,,0,0,S,\"\","
    "\"Chave Tít(0) não encontrado!\",)",
    "(7,900,1,,,0000000015000000000001004,00000023456,,1004,1004,8,15,12345,6,0123,4,,1,,,6,LIQUIDACAO,,,"
    "2026-01-14,2026-01-14,2026-01-14,2026-02-10,0,100.00,2.50,0.00,0.00,0.00,100.00,100.00,3101,4101,2,1"
    "0,CR,0,1,1,0,0,,0,0,S,\"\",,)",
    "(10,900,1,,,0000000005000000000001002,00000054321,,,1002,5,5,,,,,,1,,,77,\"\",,,2026-01-14,2026-01-15,"
    "2026-01-14,2026-01-10,1,0.00,2.50,0.00,0.00,0.00,0.00,,,,,,,0,1,0,0,0,,0,0,S,\"\",\"Chave Tít(1002) - C"
    "ódigo Instrução (77) Não Cadastrado para esse Banco. Por favor Verifique no cadasro de Instrução Cob"
    "rança, Grade Instrução Banco !\",)",
    "(11,900,1,,,0000000005000000000001001,00000012345,,1001,1001,5,5,12345,6,01234,0,,1,,,6,LIQUIDACAO,,"
    ",2026-01-14,2026-01-15,2026-01-14,2026-01-10,1,1500.00,2.50,0.00,0.00,0.00,1500.00,1500.00,3101,4101"
    ",1,10,CR,0,1,1,0,0,,0,0,S,\"\",,)",
};

TEST_F(ReturnImportRecord, StoresTheRecordedRowsAndRejections) {
    CreateReturnHeader();
    // Yes to every question; the cancelled line's message is an alert.
    for (bool outer : {true, false}) {
        session->Execute("DELETE FROM praxo_fin.arquivo_retorno");
        form->cdsRetorno.EmptyDataSet();
        std::unique_ptr<Transaction> t;
        if (outer)
            t = std::make_unique<Transaction>(*session);
        Import();
        if (t)
            t->Commit();
        EXPECT_EQ(StoredRows().join('\n').toStdString(), kStoredRows.join('\n').toStdString())
            << "outer transaction: " << outer;

        ASSERT_EQ(form->LinhasRejeitadas.size(), 2u);
        EXPECT_EQ(form->LinhasRejeitadas[0].Linha, 8);
        EXPECT_TRUE(form->LinhasRejeitadas[0].Motivo.startsWith(
            "Linha cancelada após a mensagem: Nos parametros financeiros foi informado"))
            << form->LinhasRejeitadas[0].Motivo.toStdString();
        EXPECT_EQ(form->LinhasRejeitadas[1].Linha, 9);
        EXPECT_EQ(form->LinhasRejeitadas[1].Motivo, "linha 9 recusada pelo banco de dados");

        // The dataset holds the stored lines, in the file's order, with distinct rising keys.
        ASSERT_EQ(form->cdsRetorno.RecordCount(), kStoredRows.size());
        QStringList linhas;
        qint64 anterior = 0;
        for (form->cdsRetorno.First(); !form->cdsRetorno.Eof(); form->cdsRetorno.Next()) {
            linhas << form->cdsRetorno.FieldByName("LINHA").AsString();
            const qint64 id = form->cdsRetorno.FieldByName("ID_ARQUIVO_RETORNO").AsLargeInt();
            EXPECT_GT(id, anterior);
            anterior = id;
        }
        EXPECT_EQ(linhas.join(','), "2,3,4,5,6,7,10,11");
        EXPECT_EQ(Value("SELECT count(DISTINCT id_arquivo_retorno) FROM praxo_fin.arquivo_retorno").toInt(), 8);
        // The dataset's keys are the stored ones.
        form->cdsRetorno.First();
        EXPECT_EQ(Value(QStringLiteral("SELECT linha FROM praxo_fin.arquivo_retorno WHERE id_arquivo_retorno = %1")
                            .arg(form->cdsRetorno.FieldByName("ID_ARQUIVO_RETORNO").AsLargeInt()))
                      .toInt(),
                  2);
    }
    EXPECT_FALSE(session->InTransaction());

    // The log keeps both rejected lines.
    GravaLogImportacao(*form);
    EXPECT_EQ(Value("SELECT registros || ':' || string_agg(e.linha::text, ',' ORDER BY e.linha)"
                    "  FROM praxo_fin.log_retorno l JOIN praxo_fin.log_retorno_erro e USING (id_log_retorno)"
                    " GROUP BY registros")
                  .toString(),
              "8:8,9");
}

} // namespace
