/*
 * Runs a batch of cheques through the text printer and books their numbers, keeping printout and
 * database in step. ImprimeCheques settles the printer and its dialog first, then opens the
 * transaction, locks the account and makes both refusal checks before the first face. Each row is
 * then printed and updated in the same pass, so the number booked follows the order of printing.
 * The job is closed before the commit, and a file kept aside is moved into place after it.
 */
#include "ChequePrinting.h"

#include "ChequeFace.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Query.h"
#include "database/Transaction.h"
#include "platform/AsideFile.h"
#include "platform/Errors.h"
#include "platform/TextPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

namespace praxo::cheque {

// A null result becomes empty text, in which case the date line of the cheque starts with the
// comma.
QString CidadeEmpresa(Session& session) {
    return session
        .SelectValue(QStringLiteral("SELECT cidade FROM praxo_fis.empresa WHERE codigo_empresa = :empresa"),
                     {{QStringLiteral("empresa"), EmpresaAtual(session)}})
        .toString();
}

namespace {

// Joins the items without quoting them, so callers must pass plain digits or elements already
// quoted.
QString arrayOf(const QStringList& items) { return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}'); }

// Builds the whole run of numbers in advance: 101 with three rows asks for {101,102,103}. The
// movements being printed are left out of the search, so a cheque can be printed again under the
// number it already carries.
void recusaNumerosUsados(Session& session, qint64 conta, const std::vector<ChequeRow>& rows, qint64 inicial) {
    QStringList numeros, movimentos;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        numeros << QString::number(inicial + qint64(i));
        movimentos << QString::number(rows[i].movimento);
    }
    const QVariant usado = session.SelectValue(
        QStringLiteral("SELECT documento FROM praxo_fin.movimento_bancario"
                       " WHERE sequencial_conta_corrente = :conta AND codigo_especie_movimento = 'CHE'"
                       "   AND documento = ANY(:numeros::varchar[])"
                       "   AND NOT (sequencial_movimento_bancario = ANY(:movimentos::bigint[]))"
                       " ORDER BY documento LIMIT 1"),
        {{QStringLiteral("conta"), conta},
         {QStringLiteral("numeros"), arrayOf(numeros)},
         {QStringLiteral("movimentos"), arrayOf(movimentos)}});
    if (!usado.isNull())
        throw Error(QStringLiteral("O cheque número %1 já existe nesta conta. Informe outra numeração.")
                        .arg(usado.toString()));
}

// Under the account's lock: every movement still carries the number it had when the list
// was taken, so that two printings started together never number the same payments.
void recusaNumeradosPorOutra(Session& session, const std::vector<ChequeRow>& rows) {
    QStringList movimentos, documentos;
    for (const ChequeRow& r : rows) {
        movimentos << QString::number(r.movimento);
        QString d = r.documento;
        // Quoting keeps an empty document as an element and the word NULL as text. Backslashes are
        // doubled before the quotes are escaped; in the other order, the backslashes added for the
        // quotes would be doubled too.
        documentos << QLatin1Char('"') + d.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                          QLatin1Char('"');
    }
    Query q(session);
    // unnest pairs the two arrays by position, so both lists must be built in the same order. The
    // left join keeps a movement that no longer exists, which then counts as changed. The stored
    // document is compared by its first ten characters, so a longer text in the list would never
    // match; null and empty count as equal.
    q.SQL = QStringLiteral(
        "SELECT m.sequencial_movimento_bancario, m.documento"
        "  FROM unnest(CAST(:movimentos AS bigint[]), CAST(:documentos AS text[])) AS l(movimento, documento)"
        "  LEFT JOIN praxo_fin.movimento_bancario m ON m.sequencial_movimento_bancario = l.movimento"
        " WHERE m.sequencial_movimento_bancario IS NULL"
        "    OR left(coalesce(m.documento, ''), 10) IS DISTINCT FROM coalesce(l.documento, '')"
        " ORDER BY l.movimento LIMIT 1");
    q.ParamByName(QStringLiteral("movimentos"), arrayOf(movimentos));
    q.ParamByName(QStringLiteral("documentos"), arrayOf(documentos));
    q.Open();
    if (!q.IsEmpty())
        throw Error(QStringLiteral("O cheque do movimento bancário %1 foi numerado (%2) por outra impressão depois que a "
                                   "lista foi aberta: nenhum cheque foi impresso nem numerado. Abra a lista de novo.")
                        .arg(q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsString(),
                             q.FieldByName(QStringLiteral("DOCUMENTO")).AsString()));
}

} // namespace

bool ImprimeCheques(Session& session, const LayoutCheque& layout, qint64 conta, const std::vector<ChequeRow>& rows,
                    qint64 inicial, TextPrinter& impressora) {
    // Nothing to print ends here, before the printer is opened.
    if (rows.empty())
        return false;
    ValidaLayout(layout);
    const QString cidade = CidadeEmpresa(session);
    impressora.TamanhoQteLPP = layout.oitavos ? LinhasPorPolegada::Oito : LinhasPorPolegada::Seis;
    // The page is as wide as the cheques lying side by side: three of 80 columns need 240.
    impressora.TamanhoQteColunas = layout.largura * layout.quantidadeCheques;
    impressora.TamanhoQteLinhas = layout.quantidadeLinhas;
    impressora.FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    impressora.AcentosTransliterados = true;
    impressora.Titulo = QStringLiteral("Cheques");
    impressora.Abrir();
    // The dialog is answered before the transaction begins, so the account is not locked while the
    // user decides.
    if (!impressora.Setup()) {
        impressora.Descartar();
        return false;
    }
    // A file the job goes to is kept aside until the numbers are committed, then moved into
    // place: a run stopped between the two leaves the numbers booked and the complete printout
    // aside, where the next run names it; never a printout of numbers the database lacks.
    TextPrinterTarget& alvo = TextPrinterTargetInForce();
    alvo.Reter();
    try {
        Transaction t(session);
        // The row lock lasts until the transaction ends. A second run on the same account waits
        // here, which is why both checks must come after this statement.
        session.Execute(QStringLiteral("SELECT 1 FROM praxo_fin.conta_corrente"
                                       " WHERE sequencial_conta_corrente = :conta FOR UPDATE"),
                        {{QStringLiteral("conta"), conta}});
        recusaNumeradosPorOutra(session, rows);
        recusaNumerosUsados(session, conta, rows, inicial);
        qint64 numero = inicial;
        int lugar = 0;
        // Turning the page is put off until another cheque needs it. With three per form and six
        // cheques, the third sets this flag, the fourth turns the page, and the sixth sets it
        // again with no row left, so no blank form follows.
        bool formularioCheio = false;
        for (const ChequeRow& r : rows) {
            // Read for each movement because the setting belongs to the movement's own company. A
            // null value counts as not set.
            const QVariant flag = session.SelectValue(
                QStringLiteral("SELECT p.imprimir_valor_extenso FROM praxo_fin.movimento_bancario m"
                               "  JOIN praxo_fin.parametros p ON p.codigo_empresa = m.codigo_empresa"
                               " WHERE m.sequencial_movimento_bancario = :movimento"),
                {{QStringLiteral("movimento"), r.movimento}});
            if (formularioCheio) {
                impressora.Novapagina();
                formularioCheio = false;
            }
            ImprimeFace(impressora, layout, {r.valor, r.nominal, r.data, !flag.isNull() && flag.toInt() != 0}, lugar,
                        cidade);
            if (++lugar == layout.quantidadeCheques) {
                lugar = 0;
                formularioCheio = true;
            }
            // The lock covers the account and not the movement rows, so the update's row count is
            // checked; a movement that has vanished stops the run and undoes the numbers given so
            // far.
            const qint64 atualizados = session.Execute(
                QStringLiteral("UPDATE praxo_fin.movimento_bancario SET documento = :documento, nominal = :nominal"
                               " WHERE sequencial_movimento_bancario = :movimento"),
                {{QStringLiteral("documento"), QString::number(numero)},
                 {QStringLiteral("nominal"), r.nominal},
                 {QStringLiteral("movimento"), r.movimento}});
            if (atualizados != 1)
                throw Error(QStringLiteral("O movimento bancário %1 (cheque %2) não existe mais.")
                                .arg(r.movimento)
                                .arg(numero));
            ++numero;
        }
        impressora.Fechar();
        // The printout kept aside is recorded with its numbers: a run stopped before this
        // commit leaves an aside file no row names, of cheques never numbered.
        const QString retido = alvo.Retido();
        // Without a file kept aside there is nothing to record, and the run goes straight to the
        // commit.
        if (!retido.isEmpty()) {
            const QFileInfo aparte(retido);
            session.Execute(QStringLiteral("INSERT INTO praxo_fin.impressao_cheque_arquivo"
                                           " (arquivo_provisorio, arquivo, sequencial_conta_corrente)"
                                           " VALUES (:provisorio, :arquivo, :conta)"),
                            {{QStringLiteral("provisorio"), aparte.absoluteFilePath()},
                             {QStringLiteral("arquivo"), aparte.absoluteDir().filePath(AsideTargetName(aparte.fileName()))},
                             {QStringLiteral("conta"), conta}});
        }
        t.Commit();
    } catch (...) {
        // The transaction object belongs to the try block and is already destroyed when this
        // handler runs; what remains is to drop the print job and the file kept aside.
        impressora.Descartar();
        alvo.Descartar();
        throw;
    }
    // Stands outside the try block so that an error here does not reach the handler, which would
    // discard the printout of numbers already committed.
    alvo.Colocar();
    return true;
}

} // namespace praxo::cheque
