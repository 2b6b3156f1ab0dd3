/*
 * Prints a dataset of titles as one job, a page per row, by running the model's item table against
 * each row. BoletoContexto gives the items the current row, the running boleto number and the
 * invoice text, which is fetched when an item first asks for it. The numbers given out are
 * gathered by title and written to the database in one statement after the last page, before the
 * print dialog. The database marks and the print job stand or fall together: the commit comes
 * after the printer has taken the job, and an error on the way drops both.
 */
#include "BoletoPrintout.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QStringList>

#include <map>
#include <set>

namespace praxo::pagamento {

// linha_ refers to the dataset itself, not to a copy of the row, so a context is good only until
// the dataset moves on.
QString BoletoContexto::Texto(const char* campo) const { return linha_.FieldByName(QLatin1String(campo)).AsString(); }

double BoletoContexto::Numero(const char* campo) const { return linha_.FieldByName(QLatin1String(campo)).AsFloat(); }

const QString& BoletoContexto::Faturas() {
    // The optional tells "not read yet" from "read and empty", so a title without invoices is not
    // queried again by its second item.
    if (!faturasLidas_)
        faturasLidas_ = faturas_ ? faturas_() : QString();
    return *faturasLidas_;
}

namespace {

// The invoice numbers kept in the title's observations, when the company is a cooperative.
QString faturasDoTitulo(Session& sessao, qint64 titulo) {
    // A missing, zero or negative code counts as no cooperative, and the observations are then not
    // queried.
    const QVariant cooperativa = BuscaConfig(sessao, QStringLiteral("codigo_cooperativa"));
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0)
        return {};
    Query q(sessao);
    q.SQL = QStringLiteral(
        "SELECT observacao2 FROM praxo_fin.titulo_receber_observacao "
        "WHERE sequencial_titulo_receber = :sequencial_titulo_receber "
        "ORDER BY id_titulo_receber_observacao");
    q.ParamByName(QStringLiteral("sequencial_titulo_receber"), titulo);
    q.Open();
    QString texto;
    // The first row brings the prefix and later rows a slash: 101 and 102 give "Nota Fiscal:
    // 101/102".
    for (q.First(); !q.Eof(); q.Next())
        texto += (texto.isEmpty() ? QStringLiteral("Nota Fiscal: ") : QStringLiteral("/")) +
                 q.FieldByName(QStringLiteral("observacao2")).AsString();
    return texto;
}

// Every title's number and mark in one statement: a run of thousands of boletos makes one
// round trip instead of one per title. A key given twice keeps its last number, as
// one update per row would leave it.
void marcaTitulos(Session& sessao, const std::map<qint64, qint64>& numeros) {
    if (numeros.empty())
        return;
    // The two lists are filled in one pass, so unnest pairs them by position: titles 7 and 9 with
    // numbers 100 and 101 travel as "{7,9}" and "{100,101}". The elements are plain integers and
    // need no quoting.
    QStringList chaves, valores;
    for (const auto& [titulo, numero] : numeros) {
        chaves << QString::number(titulo);
        valores << QString::number(numero);
    }
    Query q(sessao);
    q.SQL = QStringLiteral(
        "update PRAXO_FIN.TITULO_RECEBER t set NUMERO_TITULO_BANCO = m.numero_titulo_banco, SITUACAO = 'I' "
        "from unnest(:sequencial_titulo_receber::bigint[], :numero_titulo_banco::text[]) "
        "as m(sequencial_titulo_receber, numero_titulo_banco) "
        "where t.SEQUENCIAL_TITULO_RECEBER = m.sequencial_titulo_receber "
        "returning t.sequencial_titulo_receber");
    q.ParamByName(QStringLiteral("sequencial_titulo_receber"), QStringLiteral("{%1}").arg(chaves.join(QLatin1Char(','))));
    q.ParamByName(QStringLiteral("numero_titulo_banco"), QStringLiteral("{%1}").arg(valores.join(QLatin1Char(','))));
    // Opened as a query because the update returns the keys it touched.
    q.Open();
    if (q.RecordCount() == int(numeros.size()))
        return;
    // Some title was not found. The returned keys are compared with the requested ones to name the
    // first that is absent, in key order, and the exception makes the caller drop all the marks.
    std::set<qint64> marcados;
    for (q.First(); !q.Eof(); q.Next())
        marcados.insert(q.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsLargeInt());
    for (const auto& [titulo, numero] : numeros)
        if (!marcados.count(titulo))
            throw Error(QStringLiteral("O título %1 não existe: o boleto %2 não foi marcado.").arg(titulo).arg(numero));
}

qint64 chaveDoTitulo(Dataset& titulos) {
    const Field& f = titulos.FieldByName(QStringLiteral("sequencial_titulo_receber"));
    if (f.IsNull())
        throw Error(QStringLiteral("Linha %1 dos boletos sem sequencial_titulo_receber.").arg(titulos.RecNo()));
    return f.AsLargeInt();
}

} // namespace

void ImprimeBoletos(const ModeloBoleto& modelo, Dataset& titulos, TextPrinter& impressora, Session& sessao) {
    if (!titulos.Active())
        titulos.Open();
    titulos.First();
    // The first row alone supplies the starting number: 500 with three rows gives 500, 501 and
    // 502.
    double numero = titulos.IsEmpty() ? 0 : titulos.FieldByName(QStringLiteral("numero_primeiro_boleto")).AsFloat();

    if (modelo.pagina) {
        impressora.FonteTamanhoPadrao = modelo.pagina->fonte;
        impressora.TamanhoQteColunas = modelo.pagina->colunas;
        impressora.TamanhoQteLinhas = modelo.pagina->linhas;
        if (modelo.pagina->lpp)
            impressora.TamanhoQteLPP = *modelo.pagina->lpp;
    }
    impressora.Titulo = QLatin1String(modelo.titulo);
    impressora.Abrir();
    try {
        // Declared inside the try block so that an exception destroys it, uncommitted, before the
        // handler deals with the print job.
        Transaction marcas(sessao);
        std::map<qint64, qint64> numeros;
        while (!titulos.Eof()) {
            const qint64 titulo = chaveDoTitulo(titulos);
            BoletoContexto contexto(titulos, numero, [&] { return faturasDoTitulo(sessao, titulo); });
            for (const ItemBoleto& item : modelo.itens) {
                const std::optional<QString> texto = item.conteudo(contexto);
                if (!texto)
                    continue;
                // A text of 8 characters set to end before column 81 starts at 73.
                const int coluna =
                    item.alinhamento == Alinhamento::DireitaAntes ? item.coluna - int(texto->size()) : item.coluna;
                impressora.ImpF(item.linha, coluna, *texto, item.fontes);
            }
            numeros[titulo] = qint64(numero);
            titulos.Next();
            numero += 1;
            // The page break comes between rows, so no blank page follows the last one.
            if (!titulos.Eof())
                impressora.Novapagina();
        }
        // Marked before the dialog: a title that does not exist raises here, before the user is
        // asked to confirm.
        marcaTitulos(sessao, numeros);
        impressora.Setup();
        const bool confirmado = impressora.Confirmado();
        impressora.Fechar();  // delivers a confirmed job; raises when the printer refuses
        if (confirmado)
            marcas.Commit();
    } catch (...) {
        // The job goes with the marks.
        if (impressora.Aberto())
            impressora.Descartar();
        throw;
    }
}

} // namespace praxo::pagamento
