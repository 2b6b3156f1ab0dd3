// The title a return line is matched to, recorded line by line from the import that loaded
// every title of the bank: a key of another bank's title, a key no title has, a title of the
// bank's correspondent, two titles with the same digits (the first one with an account wins),
// a settled title, a title whose company has no parameters, a printed number only a settled
// title has, digits no title has. The same lines repeated past the size of a batch of lookups
// must be matched the same way wherever they fall in the file, also when the file spans
// several batches (each batch's titles fetched while the one before is read, each batch of
// lines stored while the next is read) and the database refuses one line of a batch.
#include "ReturnDatabaseFixture.h"
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"

using namespace praxo;
using namespace praxo::test;

namespace {

struct Linha {
    QByteArray chaveTitulo;  // 15 at 48
    QByteArray nosso;        // 11 at 71
};

// What each line tries, in the file's order.
const Linha kLinhas[] = {
    {"000000000002001", "00000004040"},  // key of a title of bank 1: found by the key
    {"000000000009999", "00000054321"},  // a key no title has: the digits find 1002
    {"000000000001001", "00000054321"},  // the key wins over the digits
    {"000000000000000", "00000031313"},  // a title of bank 1 collected through 237 (correspondent)
    {"000000000000000", "00000060606"},  // 2003 has no account: 2004 is the first with one
    {"000000000000000", "00000091919"},  // a settled title, by its digits
    {"000000000000000", "00000081818"},  // a title whose company has no parameters
    {"000000000000000", "DEF        "},  // only a settled title prints DEF: none
    {"000000000000000", "GH-7       "},  // digits of a title with no account, for the bank alone
    {"000000000000000", "ZZZ        "},  // nothing at all
    {"000000000000000", "00000000000"},  // zeros
    {"000000000000000", "ABC        "},  // the printed number, two titles print it: the first
};

QByteArray detalhe(const Linha& l, int numero) {
    return Record({{1, "1"},
                   {21, "00000000000000000"},
                   {38, "0000000005"},
                   {48, l.chaveTitulo},
                   {71, l.nosso},
                   {109, "02"},
                   {111, "140126"},
                   {254, "0000000000000"},
                   {296, "150126"},
                   {319, "00"},
                   {395, QByteArray::number(numero).rightJustified(6, '0')}});
}

QByteArray arquivo(int repeticoes) {
    QByteArray bytes = Record({{1, "02RETORNO01COBRANCA"}, {27, "00000000000004781234"}, {380, "150126"}, {395, "000001"}});
    bytes += "\r\n";
    int numero = 1;
    for (int r = 0; r < repeticoes; ++r)
        for (const Linha& l : kLinhas)
            bytes += detalhe(l, ++numero) + "\r\n";
    bytes += Record({{1, "9201237"}, {395, QByteArray::number(numero + 1).rightJustified(6, '0')}}) + "\r\n";
    return bytes;
}

class ReturnTitleTries : public ReturnDatabase {
protected:
    void SetUp() override {
        ReturnDatabase::SetUp();
        if (IsSkipped())
            return;
        db->AdminExec(R"SQL(
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, banco_correspondente, seq_conta_correspondente, numero_titulo_banco, data_baixa) VALUES
  (2001, 1, 1, '2001', 1, 1, '2025-12-10', '2026-02-10', 40.00, 3, 1, 8, NULL, NULL, '4040', NULL),
  (2002, 1, 1, '2002', 1, 1, '2025-12-10', '2026-02-10', 31.00, 3, 1, 8, 237, 5, '31313', NULL),
  (2003, 1, 1, '2003', 1, 1, '2025-12-10', '2026-02-10', 60.00, 1, 237, NULL, NULL, NULL, '60606', NULL),
  (2004, 1, 1, '2004', 1, 1, '2025-12-10', '2026-02-10', 61.00, 1, 237, 15, NULL, NULL, '0060606', NULL),
  (2005, 1, 1, '2005', 1, 1, '2025-12-10', '2026-02-10', 62.00, 1, 237, 5, NULL, NULL, '60606', NULL),
  (2006, 1, 1, '2006', 1, 1, '2025-12-10', '2026-01-02', 91.00, 1, 237, 5, NULL, NULL, '91919', '2026-01-05'),
  (2007, 9, 9, '2007', 1, 1, '2025-12-10', '2026-02-10', 81.00, 1, 237, 5, NULL, NULL, '81818', NULL),
  (2008, 1, 1, '2008', 1, 1, '2025-12-10', '2026-02-10', 70.00, 2, 237, 5, NULL, NULL, 'DEF', '2026-01-05'),
  (2009, 1, 1, '2009', 1, 1, '2025-12-10', '2026-02-10', 72.00, 2, 237, NULL, NULL, NULL, 'GH-7', NULL),
  (2010, 1, 1, '2010', 1, 1, '2025-12-10', '2026-02-10', 73.00, 2, 237, 5, NULL, NULL, 'ABC', NULL);
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)
  VALUES (1, 2004, '2026-01-05', 11.00), (2, 2004, '2026-01-06', 20.00);
)SQL");
        CreateReturnHeader();
    }

    void Import(int repeticoes) {
        session->Execute("DELETE FROM praxo_fin.arquivo_retorno");
        form->cdsRetorno.EmptyDataSet();
        form->ArquivoImportado = WriteTempFile(QStringLiteral("CB1501%1.RET").arg(++files_), arquivo(repeticoes));
        readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", *form);
    }

    // Per stored line: the title, the account, the company, the title's number, the value open
    // and the title's value, the line's note.
    QStringList Matched() {
        return Value(QStringLiteral(
                         "SELECT string_agg(concat_ws('|', coalesce(sequencial_titulo_receber::text, '-'),"
                         " coalesce(sequencial_conta_corrente::text, '-'), coalesce(codigo_empresa::text, '-'),"
                         " coalesce(numero_titulo, '-'), coalesce(valor_titulo::text, '-'), coalesce(valor_bruto::text, '-'),"
                         " coalesce(carteira_titulo::text, '-'), coalesce(obs_importacao, '-')), E'\\n' ORDER BY linha)"
                         "  FROM praxo_fin.arquivo_retorno"))
            .toString()
            .split(QLatin1Char('\n'));
    }

    int files_ = 0;
};

// Recorded from the import that loaded every title of the bank (and read through by hand:
// 2004 is open by 61.00 less two receipts of 31.00; 2007's company has no parameters, so its
// line keeps only the account; 2008 prints DEF but is settled; 2009 has no account, so no
// printed number either, and its digits answer for the bank alone; 1005 and 2010 both print
// ABC).
const QStringList kMatched = {
    "2001|5|1|2001|40.00|0.00|1|-",
    "1002|5|1|1002|800.00|0.00|1|-",
    "1001|5|1|1001|1500.00|0.00|1|-",
    "2002|5|1|2002|31.00|0.00|1|-",
    "2004|5|1|2004|30.00|0.00|1|-",
    "2006|5|1|2006|0.00|0.00|1|-",
    "2007|5|1|-|-|0.00|0|Chave Tít(2007) Chave Conta Corrente(5) não encontrados!",
    "0|5|1||-|0.00|0|Chave Tít(0) não encontrado!",
    "2009|5|1|2009|72.00|0.00|2|-",
    "0|5|1||-|0.00|0|Chave Tít(0) não encontrado!",
    "0|5|1||-|0.00|0|Chave Tít(0) não encontrado!",
    "1005|5|1|1005|100.00|0.00|2|-",
};

TEST_F(ReturnTitleTries, EachLineFindsTheRecordedTitle) {
    Import(1);
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    EXPECT_EQ(Matched().join('\n').toStdString(), kMatched.join('\n').toStdString());
}

TEST_F(ReturnTitleTries, ALongFileMatchesEveryRepetitionTheSameWay) {
    const int repeticoes = 300;   // 3,600 lines: several batches of lookups
    Import(repeticoes);
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    const QStringList matched = Matched();
    ASSERT_EQ(matched.size(), qsizetype(std::size(kLinhas)) * repeticoes);
    for (int r = 0; r < repeticoes; ++r)
        ASSERT_EQ(matched.mid(r * qsizetype(std::size(kLinhas)), qsizetype(std::size(kLinhas))).join('\n').toStdString(),
                  kMatched.join('\n').toStdString())
            << "repetition " << r;
}

TEST_F(ReturnTitleTries, AFileOfSeveralBatchesMatchesAndStoresEveryLineButTheRefusedOne) {
    // 12,000 lines: three batches of lookups and of stored lines. The database refuses one
    // line of the second batch, which is then stored line by line.
    const int repeticoes = 1000;
    const int recusada = 7003;   // the file's line: detail 7,001, the sixth of its repetition
    RefuseReturnLine(recusada);
    Import(repeticoes);
    ASSERT_EQ(form->LinhasRejeitadas.size(), 1u);
    EXPECT_EQ(form->LinhasRejeitadas[0].Linha, recusada);
    EXPECT_TRUE(form->LinhasRejeitadas[0].Motivo.contains(QStringLiteral("recusada pelo banco")))
        << form->LinhasRejeitadas[0].Motivo.toStdString();
    const int linhas = int(std::size(kLinhas)) * repeticoes;
    EXPECT_EQ(form->cdsRetorno.RecordCount(), linhas - 1);
    EXPECT_FALSE(form->cdsRetorno.Locate(QStringLiteral("LINHA"), recusada));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE linha = %1").arg(recusada)).toInt(), 0);

    const QStringList matched = Matched();
    ASSERT_EQ(matched.size(), linhas - 1);
    for (int i = 0, j = 0; i < linhas; ++i) {
        if (i + 2 == recusada)
            continue;
        ASSERT_EQ(matched[j++].toStdString(), kMatched[i % qsizetype(std::size(kLinhas))].toStdString()) << "line " << i + 2;
    }
}

} // namespace
