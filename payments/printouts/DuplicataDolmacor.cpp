/*
 * Builds the whole print file in memory, as bytes, before touching the disk or the printer.
 * ImprimeDuplicatasDolmacor selects the bills into the form's Q_DuplicataImpressao and walks it;
 * for each row BlocoDuplicataDolmacor lays a table of lines over the form's current record and its
 * amount in words. The form is the shared state: the table's functions read its query and its
 * LinhaExtenso members, so these must be set for the row before the table is run. Marks, file,
 * printer and commit then follow in that order.
 */
#include "DuplicataDolmacor.h"

#include "PrintoutFormats.h"
#include "PrintoutText.h"
#include "TF_Duplicata.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"
#include "platform/Windows1252.h"
#include "platform/AsideFile.h"

#include <QDir>
#include <QStringList>

#include <vector>

namespace praxo::pagamento {

namespace {

// A run of blanks and the text that follows it.
struct Trecho {
    // Counted from the end of the previous piece, not from the left margin: a longer text pushes
    // the rest of its line to the right.
    int brancos;
    QString (*texto)(TF_Duplicata&);
};
// The table must list its lines in ascending order, without repeats. BlocoDuplicataDolmacor walks
// it with a single iterator, so an entry out of order would never match and would hold back all
// those after it.
struct LinhaBloco {
    int linha;
    std::vector<Trecho> trechos;
};

QString campo(TF_Duplicata& f, const char* nome) {
    return f.Q_DuplicataImpressao.FieldByName(QLatin1String(nome)).AsString();
}
double numero(TF_Duplicata& f, const char* nome) {
    return f.Q_DuplicataImpressao.FieldByName(QLatin1String(nome)).AsFloat();
}

#define TEXTO(expr) [](TF_Duplicata & f) -> QString { return expr; }

// Lines 2-5, 7-9, 11-16, 23-24 and 28-36 are empty.
const std::vector<LinhaBloco>& linhasBloco() {
    static const std::vector<LinhaBloco> linhas{
        {1, {{0, TEXTO(QStringLiteral("\x1b\x0f"))}}},
        {6, {{90, TEXTO(campo(f, "data_emissao"))}}},
        {10,
         {{38, TEXTO(FormataNumero(numero(f, "nota_saida"), QStringLiteral("000000")))},
          {17, TEXTO(FormataNumero(numero(f, "valor"), QStringLiteral("###,###,##0.00")))},
          {17, TEXTO(campo(f, "numero_titulo"))},
          {9, TEXTO(campo(f, "data_vencimento"))}}},
        {17, {{47, TEXTO(campo(f, "razao_social"))}}},
        {18, {{47, TEXTO(campo(f, "endereco"))}}},
        {19, {{47, TEXTO(campo(f, "descricao").trimmed())}, {54, TEXTO(campo(f, "uf"))}}},
        {20, {{47, TEXTO(campo(f, "descricao") + QStringLiteral(" - ") + campo(f, "uf"))}, {43, TEXTO(campo(f, "cep"))}}},
        {21, {{47, TEXTO(campo(f, "endereco"))}}},
        {22, {{47, TEXTO(campo(f, "cgc"))}, {43, TEXTO(campo(f, "inscricao_estadual"))}}},
        {25, {{47, TEXTO(MaiusculasAscii(f.LinhaExtenso1))}}},
        {26, {{47, TEXTO(MaiusculasAscii(f.LinhaExtenso2))}}},
        {27, {{47, TEXTO(MaiusculasAscii(f.LinhaExtenso3))}}},
    };
    return linhas;
}

#undef TEXTO

constexpr int kLinhasBloco = 36;

// The added text begins with "and", so SQLDuplicata must already have a where clause, define the
// alias nf and carry no order by of its own. The leading newline keeps the two parts from running
// together.
void selecionaDuplicatas(TF_Duplicata& form) {
    Query& q = form.Q_DuplicataImpressao;
    q.Close();
    q.SQL = form.SQLDuplicata + QStringLiteral(
                                    "\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM PRAXO.CLAUSULA_IN WHERE "
                                    "CHAVE = 0) \norder by nf.nota_saida");
    q.Open();
}

// Every bill's mark in one statement (one round trip for the whole file); only bills
// still 'G' change.
void marcaDuplicatas(Session& sessao, const QStringList& titulos) {
    if (titulos.isEmpty())
        return;
    // The keys go as one array parameter, such as "{5,9}". A bill in another state is passed over
    // without an error.
    Query q(sessao);
    q.SQL = QStringLiteral(
        "update PRAXO_FIN.TITULO_RECEBER set situacao_duplicata = 'I' "
        "where sequencial_titulo_receber = any(:p_sequencial_titulo_receber::bigint[]) and situacao_duplicata = 'G'");
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"), QStringLiteral("{%1}").arg(titulos.join(QLatin1Char(','))));
    q.ExecSQL();
}

} // namespace

QByteArray BlocoDuplicataDolmacor(TF_Duplicata& form) {
    form.ExtensoDuplicata.SetValor(numero(form, "valor"));
    form.TextoExtenso = form.ExtensoDuplicata.Texto();
    form.LinhaExtenso1 = form.TextoExtenso.mid(0, 90);
    form.LinhaExtenso2 = form.TextoExtenso.mid(90, 90);
    form.LinhaExtenso3 = form.TextoExtenso.mid(180, 90);

    const auto& tabela = linhasBloco();
    QByteArray out;
    auto it = tabela.begin();
    for (int linha = 1; linha <= kLinhasBloco; ++linha) {
        if (it != tabela.end() && it->linha == linha) {
            for (const Trecho& t : it->trechos) {
                out.append(QByteArray(t.brancos, ' '));
                // Encoded as Windows-1252, one byte per character, so that the runs of blanks keep
                // the fields in their columns.
                appendWindows1252(out, t.texto(form));
            }
            ++it;
        }
        // Lines without an entry get their line end too, which keeps the block at its full height.
        out.append("\r\n", 2);
    }
    return out;
}

QByteArray FechamentoDuplicatasDolmacor() { return QByteArray("\x1b\x12\r\n", 4); }

QString ImprimeDuplicatasDolmacor(TF_Duplicata& form, Session& sessao) {
    const QString pasta = Setting(QStringLiteral("DUPLICATA_FOLDER"), QDir::currentPath()).trimmed();
    // A setting of nothing but blanks counts as unset and falls back to the current directory.
    const QString caminho = QDir(pasta.isEmpty() ? QDir::currentPath() : pasta).absoluteFilePath(QStringLiteral("Dup.txt"));
    form.ArquivoDuplicata = caminho;

    selecionaDuplicatas(form);
    if (form.Q_DuplicataImpressao.IsEmpty()) {
        // No invoice chosen: the bills of the loading list in view, when it has goods.
        const QVariant romaneio = form.Q_NotaRomaneio.Active() && !form.Q_NotaRomaneio.IsEmpty()
                                      ? form.Q_NotaRomaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).Value()
                                      : QVariant();
        if (!romaneio.isNull()) {
            form.Q_QuantidadeRomaneio.Close();
            form.Q_QuantidadeRomaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
            form.Q_QuantidadeRomaneio.Open();
            if (form.Q_QuantidadeRomaneio.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0) {
                form.SQLDuplicata = form.Q_DuplicataRomaneio.SQL;
                form.Q_DuplicataImpressao.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
                selecionaDuplicatas(form);
            }
        }
    }

    Transaction marcas(sessao);
    QByteArray conteudo;
    QStringList titulos;
    Query& q = form.Q_DuplicataImpressao;
    for (q.First(); !q.Eof(); q.Next()) {
        const Field& chave = q.FieldByName(QStringLiteral("sequencial_titulo_receber"));
        // Raised while the content is still only in memory, so no file has been written and no
        // bill marked.
        if (chave.IsNull())
            throw Error(QStringLiteral("A duplicata da nota %1 não tem título.").arg(campo(form, "nota_saida")));
        conteudo += BlocoDuplicataDolmacor(form);
        titulos << QString::number(chave.AsLargeInt());
    }
    conteudo += FechamentoDuplicatasDolmacor();
    // The marks go first, so a database error leaves the old file and the printer untouched. The
    // commit waits for the printer: if it refuses, the new file stays on disk but the bills keep
    // their earlier state.
    marcaDuplicatas(sessao, titulos);

    WriteFileAside(caminho, conteudo);
    TextPrinterTargetInForce().EntregarBruto(conteudo, QStringLiteral("Dup.txt"));
    marcas.Commit();
    return caminho;
}

} // namespace praxo::pagamento
