// Reading a return into the database: each posted line is one ARQUIVO_RETORNO row, a line the
// database refuses leaves nothing (and is kept as rejected), the stored lines read back the
// same, and the import log keeps the rejected lines.
#include "ReturnDatabaseFixture.h"
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"
#include "collection/returns/LeituraRetorno.h"
#include "collection/returns/LoteLinhasRetorno.h"
#include "collection/returns/RegistroImportacao.h"
#include "database/Params.h"
#include "database/Transaction.h"

#include <QFile>

using namespace praxo;
using namespace praxo::test;

namespace {

// Imports return files, single lines and hand-built batches into a real database and compares the
// stored rows with the form's dataset, with fixed values or with plain INSERTs. For a file, the
// fixture copies a sample under a new name, points the form at it and calls the reader; Value then
// queries arquivo_retorno. A test creates the return's header first, since the lines take their
// return number from it. The two batch tests go round the reader and pair each row of
// LoteLinhasRetorno with a twin inserted through InsertWithParameters. Refused lines are collected
// in LinhasRejeitadas or in the result of Grava.
class ReturnImport : public ReturnDatabase {
protected:
    // The fixture under a name the bank's prefix and extension accept.
    QString Named(const QString& fixture) {
        QFile f(FixturePath(fixture));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return WriteTempFile(QStringLiteral("CB%1.RET").arg(++files_), f.readAll());
    }
    void Import(const char* exportName, const QString& fixture) {
        form->ArquivoImportado = Named(fixture);
        readers::ImportaRetorno(QString::fromLatin1(exportName), *form);
    }
    // A return line inserted with each value a statement's parameter.
    void InsertWithParameters(const QStringList& colunas, const std::vector<QVariant>& valores) {
        // The two lists run in parallel: valores[i] belongs to colunas[i]. The column's name
        // serves both as parameter name and as marker, so linha gives the marker :linha, and the
        // values stay out of the SQL text.
        Params params;
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i) {
            params.Set(colunas[i], valores[std::size_t(i)]);
            marcas << QLatin1Char(':') + colunas[i];
        }
        session->Execute(QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (%1) VALUES (%2)")
                             .arg(colunas.join(", "), marcas.join(", ")),
                         params);
    }
    // Counts the files written by one test, so that two imports in it get different names, CB1.RET
    // and then CB2.RET. GoogleTest builds a new fixture for each test, so the count starts at 0
    // again.
    int files_ = 0;
};

TEST_F(ReturnImport, EachPostedLineIsStoredAtOnce) {
    CreateReturnHeader();
    Import("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret");
    EXPECT_TRUE(form->LinhasRejeitadas.empty()) << form->LinhasRejeitadas[0].Motivo.toStdString();
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 900").toInt(), 3);
    EXPECT_EQ(Value("SELECT sequencial_titulo_receber || '/' || valor_pago || '/' || data_credito || '/' ||"
                    " executa_mov_bancario || '/' || codigo_empresa FROM praxo_fin.arquivo_retorno WHERE linha = 2")
                  .toString(),
              "1001/1500.00/2026-01-15/1/1");
    EXPECT_EQ(Value("SELECT sequencial_titulo_receber FROM praxo_fin.arquivo_retorno WHERE linha = 3").toInt(), 1002);
    EXPECT_EQ(Value("SELECT obs_importacao FROM praxo_fin.arquivo_retorno WHERE linha = 4").toString(),
              "Chave Tít(0) não encontrado!");

    // Read back: the same values, with the account's and title's columns joined.
    QStringList before;
    // Taken from memory before AbreLinhas replaces the dataset's content with the stored rows. The
    // lists are compared in order, so the reopened lines must also come back in the order they
    // were posted.
    for (form->cdsRetorno.First(); !form->cdsRetorno.Eof(); form->cdsRetorno.Next())
        before << form->cdsRetorno.FieldByName("LINHA").AsString() + "|" +
                      form->cdsRetorno.FieldByName("VALOR_PAGO").AsString() + "|" +
                      form->cdsRetorno.FieldByName("MOTIVO_REJEICAO").AsString() + "|" +
                      form->cdsRetorno.FieldByName("DATA_OPERACAO").AsString();
    form->AbreLinhas();
    QStringList after;
    for (form->cdsRetorno.First(); !form->cdsRetorno.Eof(); form->cdsRetorno.Next())
        after << form->cdsRetorno.FieldByName("LINHA").AsString() + "|" +
                     form->cdsRetorno.FieldByName("VALOR_PAGO").AsString() + "|" +
                     form->cdsRetorno.FieldByName("MOTIVO_REJEICAO").AsString() + "|" +
                     form->cdsRetorno.FieldByName("DATA_OPERACAO").AsString();
    EXPECT_EQ(after, before);
    form->cdsRetorno.First();
    EXPECT_EQ(form->cdsRetorno.FieldByName("NOME").AsString(), "BRADESCO MOVIMENTO");
    EXPECT_EQ(form->cdsRetorno.FieldByName("VALOR_ABERTO").AsFloat(), 1500);

    // A corrected line is written back.
    form->cdsRetorno.Edit();
    form->cdsRetorno.FieldByName("MOTIVO_PROTESTO").SetAsString("CARTÓRIO 2");
    form->cdsRetorno.Post();
    EXPECT_EQ(Value("SELECT motivo_protesto FROM praxo_fin.arquivo_retorno WHERE linha = 2").toString(), "CARTÓRIO 2");

    form->ExcluiLinhas();
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.arquivo_retorno").toInt(), 0);
}

TEST_F(ReturnImport, ALineWithNothingButItsNumberGetsTheDefaults) {
    CreateReturnHeader();
    form->cdsRetorno.Append();
    form->cdsRetorno.FieldByName("LINHA").SetAsInteger(1);
    form->cdsRetorno.Post();
    // concat_ws skips nulls, so a column left null would shorten the text and fail the comparison;
    // the two coalesce calls keep the place of the columns that may be null. The expected
    // "0.00//null" says that complemento is stored as an empty text, since a null would give
    // "0.00/-/null".
    EXPECT_EQ(Value("SELECT concat_ws('/', codigo_empresa, executa_mov_bancario, executa_ret_instrucao, atualiza_nosso_numero,"
                    " rejeitado, processado, conciliado, valor_pago, valor_bruto, coalesce(complemento, '-'),"
                    " coalesce(data_operacao::text, 'null'), sequencial_retorno)"
                    " FROM praxo_fin.arquivo_retorno")
                  .toString(),
              "1/0/0/0/0/0/S/0.00/0.00//null/900");
}

TEST_F(ReturnImport, ALineTheDatabaseRefusesLeavesNothingAndIsKept) {
    CreateReturnHeader();
    RefuseReturnLine(3);
    for (bool outer : {false, true}) {
        // Each pass starts with no rows in memory or in the table. The rejected list is not
        // cleared here, and the check for one entry in both passes counts on the import starting
        // it afresh.
        form->cdsRetorno.EmptyDataSet();
        session->Execute("DELETE FROM praxo_fin.arquivo_retorno");
        std::unique_ptr<Transaction> t;
        if (outer)
            t = std::make_unique<Transaction>(*session);   // each line then runs in a savepoint
        Import("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret");
        if (t)
            t->Commit();
        ASSERT_EQ(form->LinhasRejeitadas.size(), 1u) << outer;
        EXPECT_EQ(form->LinhasRejeitadas[0].Linha, 3);
        EXPECT_TRUE(form->LinhasRejeitadas[0].Motivo.contains("linha 3 recusada")) << form->LinhasRejeitadas[0].Motivo.toStdString();
        EXPECT_EQ(form->cdsRetorno.RecordCount(), 2) << outer;
        EXPECT_EQ(Value("SELECT string_agg(linha::text, ',' ORDER BY linha) FROM praxo_fin.arquivo_retorno").toString(),
                  "2,4")
            << outer;
    }
    EXPECT_FALSE(session->InTransaction());

    // The log keeps the refused line.
    form->ArquivoImportado = "/retornos/CB0101.RET";
    const qint64 log = GravaLogImportacao(*form);
    // The count is 2, the lines kept, without the refused one. The double slash is the separator
    // followed by the path's own leading slash.
    EXPECT_EQ(Value("SELECT registros || '/' || arquivo || '/' || estrutura FROM praxo_fin.log_retorno").toString(),
              "2//retornos/CB0101.RET/OK");
    EXPECT_EQ(Value("SELECT linha || ': ' || mensagem FROM praxo_fin.log_retorno_erro").toString().left(28),
              "3: linha 3 recusada pelo ban");
    // A new import overwrites the log and its errors.
    form->LinhasRejeitadas.clear();
    // The same key comes back, so the log row is reused; with the rejected list now empty, no
    // error row may remain from the first call.
    EXPECT_EQ(GravaLogImportacao(*form), log);
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.log_retorno").toInt(), 1);
    EXPECT_EQ(Value("SELECT count(*) FROM praxo_fin.log_retorno_erro").toInt(), 0);
}

TEST_F(ReturnImport, ABatchStoresEachValueAsAStatementsParametersDo) {
    CreateReturnHeader();
    // Texts with the characters COPY reads specially, amounts, keys kept as doubles, dates
    // of every width of year, nulls: the batch's row and a row inserted with the same values
    // as parameters read back the same.
    const QStringList colunas = ColunasGravadasRetorno();
    struct Valor {
        const char* coluna;
        QVariant valor;
    };
    // As a double, 0.1 + 0.2 is 0.30000000000000004. The text \N standing alone is COPY's default
    // mark for null and must stay a text here. 1e13 - 0.01 needs fifteen significant digits to
    // keep its cents, and -0.0 must read back the same by both ways.
    const std::vector<std::vector<Valor>> casos = {
        {{"obs_importacao", QStringLiteral("tab\there\\back\nline\rret")}, {"valor_pago", 1234.56},
         {"data_credito", QDate(2026, 1, 15)}, {"sequencial_titulo_receber", qlonglong(10900001)}},
        {{"obs_importacao", QStringLiteral("Chave Tít(0) não encontrado!")}, {"valor_pago", 0.1 + 0.2},
         {"conta_acrescimo1", 970000000.0}, {"data_credito", QDate(999, 12, 31)}, {"codigo_ocorrencia", 6}},
        {{"motivo_rejeicao", QStringLiteral("\\N")}, {"valor_pago", 1e13 - 0.01}, {"data_vencimento", QDate(1899, 12, 30)},
         {"conta_desconto1", -0.0}, {"codigo_especie_movimento", QString()}},
    };
    LoteLinhasRetorno lote(colunas);
    qint64 id = 1000;
    for (const auto& caso : casos) {
        // Keys go in pairs: the even one is added to the batch, the odd one after it is inserted
        // at once with the same values. The three cases take 1000/1001, 1002/1003 and 1004/1005,
        // and id ends at 1006.
        for (qint64 destino : {id, id + 1}) {
            // Columns the case does not name keep a default QVariant, which holds no value, and so
            // go in as null both ways.
            std::vector<QVariant> valores(std::size_t(colunas.size()));
            // The position is looked up by name because valores must follow the order of colunas.
            // Each name used here has to be in that list, since a result of -1 would become a huge
            // index.
            valores[std::size_t(colunas.indexOf("id_arquivo_retorno"))] = qlonglong(destino);
            valores[std::size_t(colunas.indexOf("sequencial_retorno"))] = qlonglong(900);
            valores[std::size_t(colunas.indexOf("linha"))] = int(destino);
            for (const Valor& v : caso)
                valores[std::size_t(colunas.indexOf(QLatin1String(v.coluna)))] = v.valor;
            if (destino == id) {
                lote.Adiciona(destino, int(destino), std::move(valores));
                continue;
            }
            InsertWithParameters(colunas, valores);
        }
        id += 2;
    }
    EXPECT_TRUE(lote.Grava(*session).empty());
    EXPECT_EQ(lote.Pendentes(), 0u);
    // The key and the line number differ within a pair by construction, so both are taken out
    // before the rows are compared; each remaining column has to match as text.
    for (qint64 linha = 1000; linha < id; linha += 2)
        EXPECT_EQ(Value(QStringLiteral("SELECT (to_jsonb(a) - 'id_arquivo_retorno' - 'linha')::text"
                                       "  FROM praxo_fin.arquivo_retorno a WHERE linha = %1").arg(linha))
                      .toString()
                      .toStdString(),
                  Value(QStringLiteral("SELECT (to_jsonb(a) - 'id_arquivo_retorno' - 'linha')::text"
                                       "  FROM praxo_fin.arquivo_retorno a WHERE linha = %1").arg(linha + 1))
                      .toString()
                      .toStdString())
            << linha;
    // Twins could agree and both be wrong, so one text and one amount are also compared with fixed
    // values.
    EXPECT_EQ(Value("SELECT obs_importacao FROM praxo_fin.arquivo_retorno WHERE linha = 1000").toString(),
              "tab\there\\back\nline\rret");
    EXPECT_EQ(Value("SELECT valor_pago::text FROM praxo_fin.arquivo_retorno WHERE linha = 1002").toString(), "0.30");
}

TEST_F(ReturnImport, ARefusedBatchStoresEachOtherLineFromItsTextAsItsParametersWould) {
    CreateReturnHeader();
    RefuseReturnLine(1002);
    // The batch is refused whole for its line 1002; the others go again one by one, read
    // back from the batch's text, and read back as their twins inserted with parameters.
    const QStringList colunas = ColunasGravadasRetorno();
    const std::vector<std::pair<const char*, QVariant>> casos = {
        {"obs_importacao", QStringLiteral("tab\there\\back\nline\rret \\N")},
        {"motivo_rejeicao", QStringLiteral("Liquidação Normal")},
        {"valor_pago", 0.1 + 0.2},
        {"data_credito", QDate(999, 12, 31)},
        {"complemento", QString()},
        {"sequencial_titulo_receber", qlonglong(10900001)},
    };
    LoteLinhasRetorno lote(colunas);
    for (int linha = 1000; linha < 1000 + int(casos.size()); ++linha)
        for (int destino : {linha, linha + 100}) {
            std::vector<QVariant> valores(std::size_t(colunas.size()));
            valores[std::size_t(colunas.indexOf("id_arquivo_retorno"))] = qlonglong(destino);
            valores[std::size_t(colunas.indexOf("sequencial_retorno"))] = qlonglong(900);
            valores[std::size_t(colunas.indexOf("linha"))] = destino;
            const auto& [coluna, valor] = casos[std::size_t(linha - 1000)];
            valores[std::size_t(colunas.indexOf(QLatin1String(coluna)))] = valor;
            if (destino == linha) {
                lote.Adiciona(destino, destino, valores);
                continue;
            }
            InsertWithParameters(colunas, valores);
        }
    // The refusal comes back as a result and not as an exception, with the line number given to
    // Adiciona as its second argument and the database's message.
    const std::vector<LoteLinhasRetorno::Recusa> recusas = lote.Grava(*session);
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0].linhaArquivo, 1002);
    EXPECT_EQ(recusas[0].motivo, "linha 1002 recusada pelo banco de dados");
    for (int linha = 1000; linha < 1000 + int(casos.size()); ++linha) {
        if (linha == 1002)
            continue;
        auto linhaGravada = [this](int l) {
            return Value(QStringLiteral("SELECT (to_jsonb(a) - 'id_arquivo_retorno' - 'linha')::text"
                                        "  FROM praxo_fin.arquivo_retorno a WHERE linha = %1").arg(l))
                .toString()
                .toStdString();
        };
        EXPECT_EQ(linhaGravada(linha), linhaGravada(linha + 100)) << linha;
        // Two missing rows would both read as an empty text and compare equal, so this check shows
        // that the row is there.
        EXPECT_FALSE(linhaGravada(linha).empty()) << linha;
    }
    // Here \N ends a longer text, so it must come back as two ordinary characters.
    EXPECT_EQ(Value("SELECT obs_importacao FROM praxo_fin.arquivo_retorno WHERE linha = 1000").toString(),
              "tab\there\\back\nline\rret \\N");
}

TEST_F(ReturnImport, TheBankOfBrazilReaderAgainstTheDatabase) {
    CreateReturnHeader(901, 1, 8, 12345);
    session->Execute("INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                     " numero_titulo, data_vencimento, valor, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,"
                     " numero_titulo_banco) VALUES (3001, 1, 1, '3001', '2026-01-25', 250.00, 3, 1, 8, '12345670000000011')");
    QFile f(FixturePath("brasil-400-two-titles.ret"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Import is not used here because Named would give the copy a CB name, while this reader is
    // given an IEDI one.
    form->ArquivoImportado = WriteTempFile("IEDI0101.RET", f.readAll());
    readers::ImportaRetorno(u"ex_importa_retorno_cobranca_brasil", *form);
    // The Exodus fund's detail "1" is not this layout's: reported, never passed over in silence.
    ASSERT_EQ(form->LinhasRejeitadas.size(), 1u);
    EXPECT_EQ(form->LinhasRejeitadas[0].Linha, 4);
    EXPECT_TRUE(form->LinhasRejeitadas[0].Motivo.contains(QStringLiteral("tipo \"1\"")));
    // coalesce is needed because a null joined with || makes the whole entry null, and string_agg
    // leaves nulls out, so a line without a rejection reason would vanish from the text. The
    // second entry has title 0 and executa_mov_bancario 0, yet the line is stored.
    EXPECT_EQ(Value("SELECT string_agg(sequencial_titulo_receber || ':' || executa_mov_bancario || ':' ||"
                    " coalesce(motivo_rejeicao, ''), ' | ' ORDER BY linha) FROM praxo_fin.arquivo_retorno")
                  .toString(),
              "3001:1:Liquidação Normal | 0:0:Por Alteração de Código do Cedente");
    EXPECT_EQ(Value("SELECT vencido FROM praxo_fin.arquivo_retorno WHERE linha = 2").toInt(), 0);
}

} // namespace
