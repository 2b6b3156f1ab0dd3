/*
 * Keeps a screen's cheques as rows of a shared work table, told apart by a list number drawn from
 * a sequence. The constructor copies the waiting movements in, the editing methods change those
 * copies, and the reading methods return the ones whose imprime is 1. A row therefore has three
 * states: absent, in the print list, or kept with imprime 0 after printing. Nothing here writes to
 * the bank movements themselves.
 */
#include "ChequeWorkList.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Field.h"

#include <QStringList>
#include <QVariant>

namespace praxo::cheque {

namespace {

const QString kColunas = QStringLiteral(
    "sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal, valor, data, recibo");

// Builds a PostgreSQL array literal, so one text parameter carries all the keys: 12 and 15 give
// "{12,15}". No keys give "{}", which ANY matches with no row.
QString arrayOf(const std::vector<qint64>& keys) {
    QStringList parts;
    for (qint64 k : keys)
        parts << QString::number(k);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

ChequeWorkList::ChequeWorkList(Session& session) : session_(session) {
    // The number must be drawn before the copy, because every later statement filters by it to
    // stay off the rows of other lists.
    id_ = session_.SelectOne(QStringLiteral("SELECT nextval('praxo_fin.sq_work_cheque_lista')")).toLongLong();
    session_.Execute(
        QStringLiteral(
            "INSERT INTO praxo_fin.work_cheque (id_lista, documento, nominal, valor, imprime, recibo,"
            "       sequencial_movimento_bancario, sequencial_conta_corrente, data)"
            " SELECT :lista, m.documento, left(m.nominal, 40), m.valor, 1, m.imprime_recibo,"
            "        m.sequencial_movimento_bancario, m.sequencial_conta_corrente, m.data"
            "   FROM praxo_fin.movimento_bancario m"
            "  WHERE m.codigo_especie_movimento = 'CHE' AND m.documento = '-'"
            "    AND m.sequencial_conta_corrente IS NOT NULL"
            "  ORDER BY m.documento, m.nominal, m.sequencial_movimento_bancario"),
        {{QStringLiteral("lista"), id_}});
}

ChequeWorkList::~ChequeWorkList() {
    if (dropped_)
        return;
    // A destructor that lets an exception out ends the program, so a failed delete is swallowed
    // here. Callers that want to see the error call Drop first.
    try {
        Drop();
    } catch (...) {
        // The connection may already be gone with the host; the rows die with the list number.
    }
}

void ChequeWorkList::Drop() {
    // Set before the delete runs, so a Drop that raises is not tried a second time by the
    // destructor.
    dropped_ = true;
    session_.Execute(QStringLiteral("DELETE FROM praxo_fin.work_cheque WHERE id_lista = :lista"),
                     {{QStringLiteral("lista"), id_}});
}

// Shared reader of Lista and ParaImprimir, whose statements must select the columns of kColunas
// because the fields are fetched by name. Lista has no :quantidade in its text and passes 0 for
// it.
std::vector<ChequeRow> ChequeWorkList::select(const QString& sql, qint64 conta, int quantidade) const {
    Query q(session_);
    q.SQL = sql;
    q.ParamByName(QStringLiteral("lista"), id_);
    q.ParamByName(QStringLiteral("conta"), conta);
    q.ParamByName(QStringLiteral("quantidade"), quantidade);
    q.Open();
    std::vector<ChequeRow> out;
    for (q.First(); !q.Eof(); q.Next()) {
        ChequeRow r;
        // Keys come through a double, which holds whole numbers exactly up to 2^53.
        r.movimento = qint64(q.FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat());
        r.conta = qint64(q.FieldByName(QStringLiteral("sequencial_conta_corrente")).AsFloat());
        r.documento = q.FieldByName(QStringLiteral("documento")).AsString();
        r.nominal = q.FieldByName(QStringLiteral("nominal")).AsString();
        r.valor = q.FieldByName(QStringLiteral("valor")).AsFloat();
        r.data = q.FieldByName(QStringLiteral("data")).AsDateTime().date();
        r.recibo = q.FieldByName(QStringLiteral("recibo")).AsInteger();
        out.push_back(r);
    }
    return out;
}

std::vector<ChequeRow> ChequeWorkList::Lista(qint64 conta) const {
    return select(QStringLiteral("SELECT %1 FROM praxo_fin.work_cheque"
                                 " WHERE id_lista = :lista AND imprime = 1 AND sequencial_conta_corrente = :conta"
                                 " ORDER BY documento, sequencial_movimento_bancario")
                      .arg(kColunas),
                  conta, 0);
}

// Unlike Lista, the payee comes before the movement in the order, so unnumbered cheques, which
// share the document "-", are taken by payee name. PostgreSQL refuses a negative LIMIT, hence the
// greatest.
std::vector<ChequeRow> ChequeWorkList::ParaImprimir(qint64 conta, int quantidade) const {
    return select(QStringLiteral("SELECT %1 FROM praxo_fin.work_cheque"
                                 " WHERE id_lista = :lista AND imprime = 1 AND sequencial_conta_corrente = :conta"
                                 " ORDER BY documento, nominal, sequencial_movimento_bancario"
                                 " LIMIT greatest(:quantidade, 0)")
                      .arg(kColunas),
                  conta, quantidade);
}

double ChequeWorkList::Total(qint64 conta) const {
    // SUM over no rows is null in SQL; the coalesce makes the total of an empty list 0.
    return session_
        .SelectOne(QStringLiteral("SELECT coalesce(SUM(valor), 0) AS valor FROM praxo_fin.work_cheque"
                                  " WHERE id_lista = :lista AND imprime = 1 AND sequencial_conta_corrente = :conta"),
                   {{QStringLiteral("lista"), id_}, {QStringLiteral("conta"), conta}})
        .toDouble();
}

// Looks up the movement's row in this list first and then picks one of three outcomes, so a
// movement does not get a second row. The coalesce turns a stored null into 0, which leaves a null
// result to mean that there is no row.
Adicao ChequeWorkList::Adiciona(qint64 movimento) {
    const Params p{{QStringLiteral("lista"), id_}, {QStringLiteral("movimento"), movimento}};
    const QVariant imprime = session_.SelectValue(
        QStringLiteral("SELECT coalesce(imprime, 0) FROM praxo_fin.work_cheque"
                       " WHERE id_lista = :lista AND sequencial_movimento_bancario = :movimento"),
        p);
    if (!imprime.isNull() && imprime.toInt() == 1)
        return Adicao::JaExiste;
    // The row was taken off by MarcaImpressos. Switching it back on keeps what the list holds,
    // such as a payee changed by ModificaNominal or a number given by Numera, instead of copying
    // the movement again.
    if (!imprime.isNull()) {
        session_.Execute(QStringLiteral("UPDATE praxo_fin.work_cheque SET imprime = 1"
                                        " WHERE id_lista = :lista AND sequencial_movimento_bancario = :movimento"),
                         p);
        return Adicao::Reativado;
    }
    session_.Execute(
        QStringLiteral("INSERT INTO praxo_fin.work_cheque (id_lista, documento, nominal, valor, imprime, recibo,"
                       "       sequencial_movimento_bancario, sequencial_conta_corrente, data)"
                       " SELECT :lista, left(m.documento, 10), left(m.nominal, 40), m.valor, 1, m.imprime_recibo,"
                       "        m.sequencial_movimento_bancario, m.sequencial_conta_corrente, m.data"
                       "   FROM praxo_fin.movimento_bancario m WHERE m.sequencial_movimento_bancario = :movimento"),
        p);
    return Adicao::Incluido;
}

// Changes the payee in the list's copy alone; the text is cut to 40 characters, as in the inserts.
void ChequeWorkList::ModificaNominal(qint64 movimento, const QString& nominal) {
    session_.Execute(QStringLiteral("UPDATE praxo_fin.work_cheque SET nominal = :nominal"
                                    " WHERE id_lista = :lista AND sequencial_movimento_bancario = :movimento"),
                     {{QStringLiteral("lista"), id_},
                      {QStringLiteral("movimento"), movimento},
                      {QStringLiteral("nominal"), nominal.left(40)}});
}

// Removes the row altogether, so a later Adiciona of the same movement copies it afresh and
// answers Incluido, not Reativado.
void ChequeWorkList::Exclui(qint64 movimento) {
    session_.Execute(QStringLiteral("DELETE FROM praxo_fin.work_cheque"
                                    " WHERE id_lista = :lista AND sequencial_movimento_bancario = :movimento"),
                     {{QStringLiteral("lista"), id_}, {QStringLiteral("movimento"), movimento}});
}

// Numbers follow the order of the vector, not that of the table: three movements from 1001 get
// 1001, 1002 and 1003. Since documento leads the sort order of the list, rows read after this call
// may come in another order than before it.
void ChequeWorkList::Numera(const std::vector<qint64>& movimentos, qint64 inicial) {
    qint64 numero = inicial;
    for (qint64 m : movimentos)
        session_.Execute(QStringLiteral("UPDATE praxo_fin.work_cheque SET documento = :documento"
                                        " WHERE id_lista = :lista AND sequencial_movimento_bancario = :movimento"),
                         {{QStringLiteral("lista"), id_},
                          {QStringLiteral("movimento"), m},
                          {QStringLiteral("documento"), QString::number(numero++)}});
}

// The rows stay in the table with imprime 0, which hides them from Lista, ParaImprimir and Total
// but lets Adiciona bring them back.
void ChequeWorkList::MarcaImpressos(const std::vector<qint64>& movimentos) {
    session_.Execute(QStringLiteral("UPDATE praxo_fin.work_cheque SET imprime = 0"
                                    " WHERE id_lista = :lista AND sequencial_movimento_bancario = ANY(:movimentos::bigint[])"),
                     {{QStringLiteral("lista"), id_}, {QStringLiteral("movimentos"), arrayOf(movimentos)}});
}

qint64 ProximoNumeroCheque(Session& session, qint64 conta) {
    // The pattern keeps documents such as "-" away from the cast, which would raise on them.
    // Comparing as numeric matters because as text "999" would rank above "1000".
    const QVariant maior = session.SelectValue(
        QStringLiteral("SELECT max(documento::numeric) FROM praxo_fin.movimento_bancario"
                       " WHERE sequencial_conta_corrente = :conta AND codigo_especie_movimento = 'CHE'"
                       "   AND documento ~ '^[0-9]{1,18}$'"),
        {{QStringLiteral("conta"), conta}});
    return maior.isNull() ? 0 : qint64(maior.toDouble()) + 1;
}

} // namespace praxo::cheque
