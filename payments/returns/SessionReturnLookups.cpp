/*
 * Runs the searches that tie a line of a bank return to a payment item, a transfer or a tracked
 * title. Two helpers choose the SQL by TextoBusca, and the methods bind one value and open the
 * statement on the shared session. An item already returned with 'O' counts as not found in all of
 * them.
 */
#include "SessionReturnLookups.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Field.h"

namespace praxo::pagamento {
namespace {

// PostgreSQL has no ROWNUM: the statements select the constant 1 under that name, so their
// columns stay those the processors read.

QString itemSql(TextoBusca texto) {
    // In SQL a null compared with <> is neither true nor false, so without the null test an item
    // that has no return yet would be left out.
    const QString open = QStringLiteral("   and (retorno <> 'O' or retorno is null) ");
    const QString where = QStringLiteral(" where sequencial_item_pagamento = :sequencial \n");
    const QString cols = QStringLiteral(" 1 rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade"
                                        " from praxo_fin.item_pagamento_eletronico \n");
    switch (texto) {
    case TextoBusca::Prg8027: return QStringLiteral("Select /*PRG #8027*/") + cols + where + open;
    case TextoBusca::Prg7328: return QStringLiteral("Select /*PRG# 7328*/") + cols + where + open;
    case TextoBusca::Prg7327: return QStringLiteral("Select /*PRG# 7327*/") + cols + where + open;
    case TextoBusca::Prg7967: return QStringLiteral("Select /*PRG #7967*/") + cols + where + open;
    case TextoBusca::Prg7973: return QStringLiteral("Select /*PRG #7973*/") + cols + where + open;
    case TextoBusca::Santander:
        return QStringLiteral("select 1 rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade \n"
                              " from praxo_fin.item_pagamento_eletronico                          \n"
                              "where sequencial_item_pagamento = :sequencial                      \n"
                              "   and (retorno <> 'O' or retorno is null)                       ");
    }
    return {};
}

// Every text but Prg7328 takes the 7327 statement. The extra column of 7328 changes nothing for
// Transferencia, which asks only whether a row exists.
QString transferSql(TextoBusca texto) {
    const QString first = texto == TextoBusca::Prg7328
                              ? QStringLiteral("Select /*PRG# 7328*/ 1 rownum, id_item_pagamento_transf  from praxo_fin.item_pagamento_transferencia \n")
                              : QStringLiteral("Select /*PRG# 7327*/ 1 rownum from praxo_fin.item_pagamento_transferencia \n");
    return first + QStringLiteral(" where id_item_pagamento_transf = :sequencial \n"
                                  "   and (retorno <> 'O' or retorno is null) ");
}

} // namespace

// Keeps a pointer to the session without owning it, so the session must outlive this object.
SessionReturnLookups::SessionReturnLookups(Session& session, QString localizaPagamento)
    : session_(&session), localizaPagamento_(std::move(localizaPagamento)) {}

// Only the first row is read. No row gives nullopt, whether the item is unknown or was already
// returned.
std::optional<ItemEncontrado> SessionReturnLookups::Item(TextoBusca texto, qint64 sequencial) {
    Query q(*session_);
    q.SQL = itemSql(texto);
    q.ParamByName(QStringLiteral("sequencial"), sequencial);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return ItemEncontrado{q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt(),
                          q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt()};
}

bool SessionReturnLookups::Transferencia(TextoBusca texto, qint64 sequencial) {
    Query q(*session_);
    q.SQL = transferSql(texto);
    q.ParamByName(QStringLiteral("sequencial"), sequencial);
    q.Open();
    return !q.IsEmpty();
}

// Works in two steps: the code gives modality rows, and each is tried until one has an open item.
// If modality 10 has only a returned item and modality 11 has open item 500, the result is 11 and
// 500.
std::optional<ItemRastreado> SessionReturnLookups::Rastreamento(const QString& codigo) {
    Query m(*session_);
    m.SQL = QStringLiteral("Select /*PRG# 7327*/ 1 rownum, id_titulo_pagar_modalidade from praxo_fin.titulo_pagar_modalidade \n"
                           " where codigo_rastreamento = :codigo_rastreamento ");
    m.ParamByName(QStringLiteral("codigo_rastreamento"), codigo);
    m.Open();
    // A code of several rows, or of a row whose item was already returned, is tried row by
    // row: only an open item counts.
    for (m.First(); !m.Eof(); m.Next()) {
        const qint64 modalidade = m.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsLargeInt();
        Query i(*session_);
        // The condition is appended as text, so the form's statement must end in its where clause
        // and call the item table i.
        i.SQL = localizaPagamento_ + QStringLiteral("\n   and (i.retorno <> 'O' or i.retorno is null)");
        i.ParamByName(QStringLiteral("id_titulo_pagar_modalidade"), modalidade);
        i.Open();
        if (!i.IsEmpty())
            return ItemRastreado{modalidade, i.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsLargeInt()};
    }
    return std::nullopt;
}

} // namespace praxo::pagamento
