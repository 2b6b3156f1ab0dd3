#include "KeyWindow.h"

#include "ArrayLiteral.h"
#include "NamedParameters.h"
#include "PgResult.h"
#include "Session.h"

#include "platform/Dataset.h"

#include <QRegularExpression>

#include <libpq-fe.h>

namespace praxo {

namespace {

const QString kKeysParameter = QStringLiteral("praxo_chaves_lista");

// The array type the chunks bind the keys as: the key's own, so that the server compares
// it with the column's index; any other type is compared as text.
QString arrayTypeOf(Oid type) {
    switch (type) {
    case 20: return QStringLiteral("bigint");
    case 21: return QStringLiteral("smallint");
    case 23: return QStringLiteral("integer");
    case 1700: return QStringLiteral("numeric");
    case 1043: return QStringLiteral("varchar");
    case 1042: return QStringLiteral("bpchar");
    default: return QStringLiteral("text");
    }
}

// The key's own order: the terms that follow it, then the key.
QString keyTerms(const QString& keyOrder, const QString& keyColumn) {
    const QString key = QStringLiteral("lista.") + keyColumn;
    return keyOrder.trimmed().isEmpty() ? key : keyOrder + QStringLiteral(", ") + key;
}

PgResult run(Session& session, const QString& sql, const Params& params) {
    const TranslatedSql translated = TranslateNamedParameters(sql);
    return session.Run(sql, translated, params.Only(translated.names));
}

} // namespace

bool KeyWindow::TakeOrderBy(QString& sql, QString& order) {
    static const QString marker = QStringLiteral("/* Clausula ORDER BY */");
    const qsizetype at = sql.lastIndexOf(marker);
    if (at < 0) {
        order.clear();
        return !sql.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive);
    }
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QString rest = sql.mid(at + marker.size()).remove(comments);
    if (rest.trimmed().isEmpty()) {
        order.clear();
        return true;
    }
    static const QRegularExpression orderBy(QStringLiteral(R"(^\s*ORDER\s+BY\s+(.+?)\s*;?\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = orderBy.match(rest);
    if (!m.hasMatch())
        return false;
    static const QRegularExpression term(
        QStringLiteral(R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*\.)?("?[A-Za-z_][A-Za-z0-9_]*"?)(\s+(?:ASC|DESC))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList terms;
    for (const QString& part : m.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch t = term.match(part);
        if (!t.hasMatch())
            return false;
        terms << t.captured(1) + t.captured(2);
    }
    sql = sql.left(at + marker.size());
    order = terms.join(QStringLiteral(", "));
    return true;
}

KeyWindow::KeyWindow(Session& session, QString sql, Params params, QString keyColumn, QString order, int chunkRows)
    : session_(&session), sql_(std::move(sql)), params_(std::move(params)), key_(std::move(keyColumn).toLower()),
      order_(std::move(order)), chunkRows_(chunkRows > 0 ? chunkRows : 1) {}

QString KeyWindow::FirstRowsSql(const QString& sql, const QString& keyColumn, const QString& order, int chunkRows,
                                const QString& keyOrder) {
    QString text = QStringLiteral("SELECT * FROM (\n%1\n) lista ORDER BY ").arg(sql);
    if (!order.trimmed().isEmpty())
        text += order + QStringLiteral(", ");
    return text + keyTerms(keyOrder, keyColumn.toLower()) + QStringLiteral("\nLIMIT %1").arg(chunkRows);
}

QString KeyWindow::AfterKeySql(const QString& sql, const QString& keyColumn, const QString& keyType, int chunkRows,
                               const QString& keyOrder) {
    return QStringLiteral("SELECT * FROM (\n%1\n) lista WHERE lista.%2 > CAST(:%3 AS %4)\nORDER BY %5%6")
        .arg(sql, keyColumn.toLower(), kKeysParameter, keyType, keyTerms(keyOrder, keyColumn.toLower()),
             chunkRows > 0 ? QStringLiteral("\nLIMIT %1").arg(chunkRows) : QString());
}

QString KeyWindow::LastKeyParameter() { return kKeysParameter; }

void KeyWindow::Start(Dataset& target) {
    PgResult first = run(*session_, FirstRowsSql(sql_, key_, order_, chunkRows_, keyOrder_), params_);
    LoadResult(target, first);
    firstRows_ = first.Rows();
    more_ = firstRows_ == chunkRows_;
    keysRead_ = false;
    keys_.clear();
    nextKey_ = 0;
    const int column = PQfnumber(first.get(), key_.toUtf8().constData());
    keyType_ = column < 0 ? QStringLiteral("text") : arrayTypeOf(PQftype(first.get(), column));
    // In the key's own order the rows after the last one read are simply those of a greater
    // key: each chunk starts where the one before ended, and no key list is needed.
    byKey_ = order_.trimmed().isEmpty() && column >= 0 && keyType_ != QLatin1String("text");
    if (firstRows_ > 0 && column >= 0)
        lastKey_ = QString::fromUtf8(PQgetvalue(first.get(), firstRows_ - 1, column));
}

void KeyWindow::appendAfterLastKey(Dataset& target, bool every) {
    const QString sql = AfterKeySql(sql_, key_, keyType_, every ? 0 : chunkRows_, keyOrder_);
    Params params = params_;
    params.Set(kKeysParameter, lastKey_);
    PgResult rows = run(*session_, sql, params);
    more_ = !every && rows.Rows() == chunkRows_;
    if (rows.Rows() > 0)
        lastKey_ = QString::fromUtf8(PQgetvalue(rows.get(), rows.Rows() - 1, PQfnumber(rows.get(), key_.toUtf8().constData())));
    AppendResult(target, rows);
}

void KeyWindow::loadKeys() {
    if (keysRead_)
        return;
    // The same order as the first rows, so that the keys continue where they ended.
    const QString sql = QStringLiteral("SELECT lista.%1 FROM (\n%2\n) lista ORDER BY %3%4\nOFFSET %5")
                            .arg(key_, sql_, order_.trimmed().isEmpty() ? QString() : order_ + QStringLiteral(", "),
                                 keyTerms(keyOrder_, key_))
                            .arg(firstRows_);
    PgResult keys = run(*session_, sql, params_);
    keys_.clear();
    keys_.reserve(keys.Rows());
    for (int row = 0; row < keys.Rows(); ++row)
        keys_.push_back(QString::fromUtf8(PQgetvalue(keys.get(), row, 0)));
    keyType_ = arrayTypeOf(PQftype(keys.get(), 0));
    keysRead_ = true;
    nextKey_ = 0;
    more_ = !keys_.isEmpty();
}

void KeyWindow::appendKeys(Dataset& target, qsizetype count) {
    const QStringList chunk = keys_.mid(nextKey_, count);
    nextKey_ += chunk.size();
    more_ = nextKey_ < keys_.size();
    if (chunk.isEmpty())
        return;
    const QString array = QStringLiteral("CAST(:%1 AS %2[])").arg(kKeysParameter, keyType_);
    const QString column = keyType_ == QLatin1String("text") ? QStringLiteral("CAST(lista.%1 AS text)").arg(key_)
                                                              : QStringLiteral("lista.") + key_;
    // The rows are found by their keys first (the key's index), then put in the keys' order;
    // a row whose key is gone (settled, deleted since) is simply not there.
    const QString sql = QStringLiteral("WITH linhas_lista AS MATERIALIZED (\n"
                                       "SELECT * FROM (\n%1\n) lista WHERE %2 = ANY(%3))\n"
                                       "SELECT lista.* FROM linhas_lista lista\n"
                                       "  JOIN unnest(%3) WITH ORDINALITY AS chaves_lista (chave, ordem) ON %2 = chaves_lista.chave\n"
                                       "ORDER BY chaves_lista.ordem")
                            .arg(sql_, column, array);
    Params params = params_;
    params.Set(kKeysParameter, ArrayLiteral(chunk));
    AppendResult(target, run(*session_, sql, params));
}

bool KeyWindow::Next(Dataset& target) {
    if (!more_)
        return false;
    const int before = target.RecordCount();
    try {
        if (byKey_) {
            appendAfterLastKey(target, false);
            return target.RecordCount() > before;
        }
        loadKeys();
        // Chunks whose rows all went away are passed over.
        while (more_ && target.RecordCount() == before)
            appendKeys(target, chunkRows_);
    } catch (...) {
        // A failure stops the reading: the rows held stay, and nobody asks again.
        more_ = false;
        throw;
    }
    return target.RecordCount() > before;
}

void KeyWindow::All(Dataset& target) {
    if (!more_)
        return;
    try {
        if (byKey_) {
            appendAfterLastKey(target, true);
            return;
        }
        loadKeys();
        // In chunks a few times the usual: one statement naming every key would have the
        // server compare each row with all of them.
        while (more_)
            appendKeys(target, qsizetype(chunkRows_) * 5);
    } catch (...) {
        more_ = false;
        throw;
    }
}

int KeyWindow::Count() {
    if (!more_)
        return -1;
    if (keysRead_ && !byKey_)
        return firstRows_ + int(keys_.size());
    PgResult counted = run(*session_, QStringLiteral("SELECT count(*) FROM (\n%1\n) contagem").arg(sql_), params_);
    return QString::fromUtf8(PQgetvalue(counted.get(), 0, 0)).toInt();
}

} // namespace praxo
