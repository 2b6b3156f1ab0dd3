// A payment return of any length is read a part at a time: the file is looked over whole
// before any row is made, then read forward as the processor asks for each line. Whatever
// part a line falls across, the rows are those of the file read whole; a bad line after
// many good ones refuses the file naming it, with no row made; a form that hands its rows
// on holds none of them; a file that changes while it is read is refused.
#include "ReturnFixture.h"

#include "payments/returns/ReturnProcessors.h"
#include "payments/returns/ReturnRun.h"

#include "platform/Errors.h"
#include "platform/Field.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace praxo::pagamento::test {
namespace {

// A return form that writes down every row as it is posted, and keeps it in Q_Retorno or not.
class Formulario : public TF_Processar_Retorno {
public:
    explicit Formulario(bool guarda) : guarda_(guarda) {}

    bool RowPosted() override {
        maisGuardadas = std::max(maisGuardadas, Q_Retorno.RecordCount());
        QStringList campos;
        for (int i = 0; i < Q_Retorno.FieldCount(); ++i) {
            const Field& f = Q_Retorno.Fields(i);
            campos << f.FieldName() + u'=' + (f.IsNull() ? QStringLiteral("<null>") : f.AsString());
        }
        linhas << campos.join(u'|');
        if (depoisDaPrimeira)
            std::exchange(depoisDaPrimeira, {})();
        return guarda_;
    }

    QStringList linhas;             // every row posted, each field's text
    int maisGuardadas = 0;          // the most rows Q_Retorno held when one was posted
    std::function<void()> depoisDaPrimeira;

private:
    bool guarda_;
};

struct Leitura {
    QStringList linhas;
    QStringList resumo;  // counts, records without a row, warnings, kind and button
    bool operator==(const Leitura&) const = default;
};

Leitura le(const QString& exportacao, const QString& path, qsizetype bloco, bool guarda = true) {
    TodosAbertos abertos;
    Formulario form(guarda);
    form.Edit2.Text = path;
    ProcessarRetorno(exportacao, form, abertos, bloco);
    QStringList resumo{QString::number(form.Resumo.linhas), QString::number(form.Resumo.tratados),
                       QString::number(form.Resumo.ignorados), QString::number(form.TipoRetorno),
                       form.Label8.Caption, form.b_processa.Enabled ? QStringLiteral("liberado") : QStringLiteral("não")};
    for (const auto& s : form.Resumo.semLinha)
        resumo << QStringLiteral("%1 %2 %3").arg(s.linha).arg(s.chave, s.motivo);
    resumo << form.Resumo.avisos;
    return {form.linhas, resumo};
}

QByteArray bytesDosDados(const char* nome) {
    QFile f(QStringLiteral(PRAXO_PAYMENTS_DATA "/returns/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString s(const char* text) { return QString::fromUtf8(text); }

// Banco do Brasil's demo return with its first payment again and again: header, batch
// header, the payments, the batch trailer, the file trailer.
QStringList brasilCom(int pagamentos) {
    const QStringList demo = LinhasDosDados(QStringLiteral("returns/brasil-cnab240.ret"));
    if (demo.size() < 5)
        return {};
    QStringList linhas{demo[0], demo[1]};
    for (int i = 0; i < pagamentos; ++i)
        linhas << demo[2];
    return linhas << demo[3] << demo.last();
}

constexpr struct {
    const char* arquivo;
    const char* exportacao;
} kDemos[] = {
    {"bradesco-cnab240.ret", "ex_processar_retorno_bradescocnab240"},
    {"bradesco-pagfor.ret", "ex_processar_retorno_bradesco"},
    {"brasil-cnab240.ret", "ex_processar_retorno_brasil"},
    {"generico-cnab240.ret", "ex_processar_retorno_cnab240"},
    {"hsbc.ret", "ex_processar_retorno_hsbc"},
    {"itau.ret", "ex_processar_retorno_itau"},
    {"real.ret", "ex_processar_retorno_real"},
    {"safra.ret", "ex_processar_retorno_safra"},
    {"santander.ret", "ex_processar_retorno_santander"},
    {"unibanco.ret", "ex_processar_retorno_unibanco"},
};

TEST(ReturnReading, EveryProcessorReadsTheSameRowsWhateverPartALineFallsAcross) {
    ReturnFixture f;
    const QString path = f.dir.filePath(QStringLiteral("partes.ret"));
    qsizetype rows = 0;
    for (const auto& demo : kDemos) {
        const QByteArray inteiro = bytesDosDados(demo.arquivo);
        ASSERT_TRUE(inteiro.endsWith("\r\n")) << demo.arquivo;
        grava(path, inteiro);
        const Leitura whole = le(QLatin1String(demo.exportacao), path, qsizetype(1) << 20);
        rows += whole.linhas.size();
        QByteArray lf = inteiro;
        lf.replace("\r\n", "\n");
        // The same lines without the last line end, ended by LF alone, by CR alone.
        const QByteArray variantes[] = {inteiro, inteiro.chopped(2), lf, QByteArray(lf).replace('\n', '\r')};
        for (const QByteArray& bytes : variantes)
            for (const qsizetype bloco : {qsizetype(1), qsizetype(2), qsizetype(239), qsizetype(241), qsizetype(1000)}) {
                grava(path, bytes);
                EXPECT_EQ(le(QLatin1String(demo.exportacao), path, bloco), whole)
                    << demo.arquivo << " bloco " << bloco << " fim " << bytes.right(3).toHex().toStdString();
            }
    }
    EXPECT_GT(rows, 20);
}

TEST(ReturnReading, ABadLineAfterManyGoodOnesRefusesTheFileNamingItBeforeAnyRow) {
    const QStringList bom = brasilCom(3000);
    ASSERT_EQ(bom.size(), 3004);
    const int ultimoDetalhe = 3002;  // 1-based
    const auto com = [&](std::initializer_list<std::pair<int, std::function<void(QString&)>>> mudancas) {
        QStringList linhas = bom;
        for (const auto& [linha, muda] : mudancas)
            muda(linhas[linha - 1]);
        return linhas;
    };
    const auto controle = [](QString& l) { l[60] = QChar(0x01); };
    const auto curta = [](QString& l) { l.chop(1); };
    const auto tipo = [](QString& l) { l[7] = u'X'; };
    const auto cobranca = [](QString& l) {
        l[7] = u'1';
        l[8] = u'T';
    };
    const QString largura = s("a linha tem 239 posições, e não 240");
    const QString caractere = s("há um caractere de controle (\\x01)");
    const struct {
        const char* caso;
        QStringList linhas;
        int linha;
        QString porque;
    } casos[] = {
        {"controle no último detalhe", com({{ultimoDetalhe, controle}}), ultimoDetalhe, caractere},
        {"linha curta no último detalhe", com({{ultimoDetalhe, curta}}), ultimoDetalhe, largura},
        {"o trailer de arquivo curto", com({{3004, curta}}), 3004, largura},
        {"controle antes de uma linha curta", com({{10, controle}, {2900, curta}}), 10, caractere},
        {"linha curta antes de um controle", com({{10, curta}, {2900, controle}}), 10, largura},
        {"linha curta com um controle", com({{2900, curta}, {2900, controle}}), 2900, largura},
        {"um header curto e um controle adiante", com({{1, curta}, {2, controle}}), 1, largura},
        {"tipo de registro que não existe", com({{ultimoDetalhe, tipo}}), ultimoDetalhe,
         s("o tipo de registro (posição 8) \"X\" não existe no leiaute")},
        {"lote de cobrança", com({{2999, cobranca}}), 2999,
         s("o lote é de cobrança (retorno de títulos a receber), não de pagamentos")},
        {"lote de cobrança antes de um tipo errado", com({{20, cobranca}, {2999, tipo}}), 20,
         s("o lote é de cobrança (retorno de títulos a receber), não de pagamentos")},
        {"tipo errado antes de um lote de cobrança", com({{20, tipo}, {2999, cobranca}}), 20,
         s("o tipo de registro (posição 8) \"X\" não existe no leiaute")},
    };
    for (const auto& c : casos) {
        ReturnFixture f;
        const QString path = f.Write(c.linhas);
        for (const qsizetype bloco : {qsizetype(1000), qsizetype(1) << 20}) {
            TodosAbertos abertos;
            Formulario form(true);
            form.Edit2.Text = path;
            try {
                ProcessarRetorno(QStringLiteral("ex_processar_retorno_brasil"), form, abertos, bloco);
                ADD_FAILURE() << c.caso << ": the file was read";
            } catch (const Error& e) {
                EXPECT_EQ(e.message().toStdString(),
                          s("O arquivo %1 não é um retorno de pagamento no leiaute CNAB 240: %2 (linha %3). "
                            "Nada foi importado.")
                              .arg(path, c.porque)
                              .arg(c.linha)
                              .toStdString())
                    << c.caso;
            }
            EXPECT_TRUE(form.linhas.isEmpty()) << c.caso;
            EXPECT_FALSE(form.b_processa.Enabled) << c.caso;
        }
    }
}

TEST(ReturnReading, AFormThatHandsItsRowsOnHoldsNoneOfThem) {
    ReturnFixture f;
    const QString path = f.Write(brasilCom(1500));
    const QString exportacao = QStringLiteral("ex_processar_retorno_brasil");

    TodosAbertos abertos;
    Formulario guarda(true), passaAdiante(false);
    guarda.Edit2.Text = passaAdiante.Edit2.Text = path;
    ProcessarRetorno(exportacao, guarda, abertos);
    ProcessarRetorno(exportacao, passaAdiante, abertos);
    EXPECT_EQ(guarda.Q_Retorno.RecordCount(), 1500);
    EXPECT_EQ(guarda.maisGuardadas, 1500);
    EXPECT_EQ(passaAdiante.Q_Retorno.RecordCount(), 0);
    // The rows handed on leave together: never more than a batch of them is held.
    EXPECT_LE(passaAdiante.maisGuardadas, ReturnRun::kHandedOnRows);
    EXPECT_EQ(passaAdiante.linhas, guarda.linhas);
    EXPECT_EQ(le(exportacao, path, 1 << 20, false), le(exportacao, path, 1 << 20, true));

    // A payment that cannot be read, past the rows handed on so far: none of them stays.
    QStringList linhas = brasilCom(1500);
    linhas[1000].replace(20, 3, QStringLiteral("0X1"));
    Formulario falha(false);
    falha.Edit2.Text = f.Write(linhas);
    EXPECT_THROW(ProcessarRetorno(exportacao, falha, abertos), Error);
    EXPECT_EQ(falha.linhas.size(), 998);
    EXPECT_EQ(falha.Q_Retorno.RecordCount(), 0);
}

TEST(ReturnReading, AFileThatChangesWhileItIsReadIsRefused) {
    const QStringList linhas = brasilCom(50);
    ASSERT_EQ(linhas.size(), 54);
    const QString pagamento = linhas[2];
    const struct {
        const char* caso;
        std::function<void(QFile&)> muda;
    } casos[] = {
        {"crescido", [](QFile& file) { file.write("\r\n"); }},
        {"cortado", [](QFile& file) { file.resize(file.size() / 2); }},
        {"uma linha a mais",
         [&](QFile& file) { file.write(pagamento.toLatin1() + "\r\n"); }},
        // As long as before, the same lines: only what the lines hold tells.
        {"o trailer trocado",
         [](QFile& file) {
             ASSERT_TRUE(file.seek(file.size() - 2 - 240 + 99));
             file.write("X");
         }},
    };
    for (const auto& c : casos) {
        ReturnFixture f;
        const QString path = f.Write(linhas);
        TodosAbertos abertos;
        Formulario form(false);
        form.Edit2.Text = path;
        form.depoisDaPrimeira = [&] {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(file.size()));
            c.muda(file);
        };
        try {
            ProcessarRetorno(QStringLiteral("ex_processar_retorno_brasil"), form, abertos, 1000);
            ADD_FAILURE() << c.caso << ": the file was read";
        } catch (const Error& e) {
            EXPECT_EQ(e.message().toStdString(),
                      s("O arquivo de retorno %1 mudou enquanto era lido: leia-o de novo.").arg(path).toStdString())
                << c.caso;
        }
        EXPECT_FALSE(form.b_processa.Enabled) << c.caso;
    }
}

} // namespace
} // namespace praxo::pagamento::test
