// Every payment-return processor reads each line by its record kind: a file that arrives
// without its trailers keeps its last payment, and a trailer missing or counting what the
// file does not hold is a warning the clerk sees once the file is read. Over the demo
// bank's hand-built return of each processor, with every item open.
#include "ReturnFixture.h"

#include "payments/returns/ReturnProcessors.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace praxo::pagamento::test {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

QStringList demo(const char* nome) { return LinhasDosDados(QStringLiteral("returns/") + QLatin1String(nome)); }

struct Leitura {
    // NUMERO_PAGAMENTO of each row, in file order, then the key of each record without one
    QStringList pagamentos;
    QStringList avisos;
    QStringList caixas;      // the boxes shown
};

Leitura le(const QString& exportacao, const QStringList& linhas) {
    ReturnFixture f;
    TodosAbertos abertos;
    f.form.Edit2.Text = f.Write(linhas);
    ProcessarRetorno(exportacao, f.form, abertos);
    QStringList pagamentos = f.Column("NUMERO_PAGAMENTO");
    for (const auto& semLinha : f.form.Resumo.semLinha)
        pagamentos << semLinha.chave;
    return {pagamentos, f.form.Resumo.avisos, f.Shown()};
}

QString contagemErrada(int linha, int de, const QString& diz, int tem, const char* trailer) {
    return s("Linha %1: o %2 diz \"%3\" (posições %4 a %5) e o arquivo tem %6; os pagamentos presentes foram lidos.")
        .arg(linha)
        .arg(s(trailer), diz)
        .arg(de)
        .arg(de + 5)
        .arg(tem);
}

QString semTrailerDeArquivo(int coluna) {
    return s("O arquivo não termina no trailer de arquivo (registro \"9\" na posição %1): pode ter chegado incompleto; "
             "todos os pagamentos presentes foram lidos.")
        .arg(coluna);
}

struct Processador {
    const char* exportacao;
    const char* arquivo;
    int colunaTipo;       // the record kind's column
    int colunaContagem;   // the file trailer's count of lines
    bool lotes;           // CNAB 240: batch trailers, and the file trailer counts the batches at 18
};

const Processador kProcessadores[] = {
    {"ex_processar_retorno_cnab240", "generico-cnab240.ret", 8, 24, true},
    {"ex_processar_retorno_brasil", "brasil-cnab240.ret", 8, 24, true},
    {"ex_processar_retorno_bradescocnab240", "bradesco-cnab240.ret", 8, 24, true},
    {"ex_processar_retorno_hsbc", "hsbc.ret", 8, 24, true},
    {"ex_processar_retorno_itau", "itau.ret", 8, 24, true},
    {"ex_processar_retorno_real", "real.ret", 8, 24, true},
    {"ex_processar_retorno_santander", "santander.ret", 8, 24, true},
    {"ex_processar_retorno_bradesco", "bradesco-pagfor.ret", 1, 2, false},
    {"ex_processar_retorno_safra", "safra.ret", 1, 2, false},
    {"ex_processar_retorno_unibanco", "unibanco.ret", 1, 495, false},
};

TEST(ReturnTrailers, AFileCutShortKeepsItsLastPaymentAndAWrongCountIsAWarning) {
    for (const Processador& p : kProcessadores) {
        SCOPED_TRACE(p.exportacao);
        const QString exportacao = s(p.exportacao);
        const QStringList arquivo = demo(p.arquivo);
        ASSERT_GE(arquivo.size(), 3);
        const int n = int(arquivo.size());

        const Leitura inteiro = le(exportacao, arquivo);
        ASSERT_FALSE(inteiro.pagamentos.isEmpty());
        EXPECT_EQ(inteiro.avisos, QStringList());
        EXPECT_EQ(inteiro.caixas, QStringList());

        // Without its file trailer: the last payment stays, and the clerk is told.
        const Leitura semTrailer = le(exportacao, arquivo.mid(0, n - 1));
        EXPECT_EQ(semTrailer.pagamentos, inteiro.pagamentos);
        EXPECT_EQ(semTrailer.avisos, QStringList{semTrailerDeArquivo(p.colunaTipo)});
        EXPECT_EQ(semTrailer.caixas, semTrailer.avisos);

        // A file trailer counting one line more than there are, or no number.
        const int de = p.colunaContagem;
        for (const QString& diz : {QString::number(n + 1).rightJustified(6, u'0'), s("00000X")}) {
            QStringList errado = arquivo;
            errado[n - 1].replace(de - 1, 6, diz);
            const Leitura l = le(exportacao, errado);
            EXPECT_EQ(l.pagamentos, inteiro.pagamentos);
            EXPECT_EQ(l.avisos, QStringList{contagemErrada(n, de, diz, n, "trailer de arquivo")});
        }
        if (!p.lotes)
            continue;

        // Without both trailers: the last batch is named by its header's line too.
        int ultimoLote = n - 1;
        while (ultimoLote > 0 && arquivo[ultimoLote][7] != u'1')
            --ultimoLote;
        const Leitura semLote = le(exportacao, arquivo.mid(0, n - 2));
        EXPECT_EQ(semLote.pagamentos, inteiro.pagamentos);
        EXPECT_EQ(semLote.avisos,
                  (QStringList{s("O lote da linha %1 não tem trailer de lote (registro \"5\" na posição 8): o arquivo "
                                 "pode ter chegado incompleto; todos os pagamentos presentes foram lidos.")
                                   .arg(ultimoLote + 1),
                               semTrailerDeArquivo(8)}));

        // A batch trailer and a batch count that are not the file's.
        QStringList lotes = arquivo;
        lotes[n - 2].replace(17, 6, s("000099"));
        lotes[n - 1].replace(17, 6, s("000099"));
        const int registros = n - 1 - ultimoLote;
        QStringList batchHeaders = arquivo.filter(QRegularExpression(s("^.{7}1")));
        const Leitura l = le(exportacao, lotes);
        EXPECT_EQ(l.pagamentos, inteiro.pagamentos);
        EXPECT_EQ(l.avisos, (QStringList{contagemErrada(n - 1, 18, s("000099"), registros, "trailer de lote"),
                                         contagemErrada(n, 18, s("000099"), int(batchHeaders.size()),
                                                        "trailer de arquivo")}));
    }
}

// The trailer is known by its kind, wherever it stands: a trailer before the last line does not
// make the last line one, and the last detail is read.
TEST(ReturnTrailers, ATrailerBeforeTheLastLineIsNoEndOfTheFile) {
    QStringList arquivo = demo("bradesco-pagfor.ret");
    ASSERT_EQ(arquivo.size(), 5);
    const Leitura inteiro = le(s("ex_processar_retorno_bradesco"), arquivo);
    arquivo.move(4, 3);  // the trailer before the last detail
    const Leitura l = le(s("ex_processar_retorno_bradesco"), arquivo);
    EXPECT_EQ(l.pagamentos, inteiro.pagamentos);
    EXPECT_EQ(l.avisos, QStringList{semTrailerDeArquivo(1)});
}

// Many warnings make one box the clerk can read: the first twenty and the count of the rest,
// every one of them kept in the summary.
TEST(ReturnTrailers, ManyWarningsShowTheFirstAndCountTheRest) {
    QStringList arquivo = demo("generico-cnab240.ret");
    ASSERT_GE(arquivo.size(), 3);
    const Leitura inteiro = le(s("ex_processar_retorno_cnab240"), arquivo);
    for (int i = 0; i < 24; ++i)
        arquivo.insert(1, arquivo[1]);  // batch headers with nothing after them
    const Leitura l = le(s("ex_processar_retorno_cnab240"), arquivo);
    EXPECT_EQ(l.pagamentos, inteiro.pagamentos);
    ASSERT_EQ(l.avisos.size(), 26);  // 24 batches without trailer, the file trailer's two counts
    ASSERT_EQ(l.caixas.size(), 1);
    EXPECT_EQ(l.caixas.at(0), (l.avisos.mid(0, 20) << s("... e mais 6 aviso(s).")).join(u'\n'));
}

} // namespace
} // namespace praxo::pagamento::test
