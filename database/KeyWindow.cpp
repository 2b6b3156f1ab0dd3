/*
 * Wraps a list's statement as a subquery named `lista` and reads its rows in stretches, always in
 * an order that ends with the key. Start loads the first rows and decides how to go on: after the
 * last key read, or through a list of keys whose rows are then fetched. Without a bound, Next and
 * All append to the dataset until more_ turns false. With one, before_ and held_ say which stretch
 * of the result the dataset holds, and Next, Seek and ReadAgain move it while Shown reads other
 * rows into a dataset of its own. The functions at the end read a bounded list again after an
 * edit.
 */
#include "KeyWindow.h"

#include "ArrayLiteral.h"
#include "NamedParameters.h"
#include "PgResult.h"
#include "Query.h"
#include "RowPlace.h"
#include "Session.h"

#include "platform/Dataset.h"
#include "platform/RowMarks.h"

#include <QRegularExpression>

#include <algorithm>

#include <libpq-fe.h>

namespace praxo {

namespace {

// Carries a single key in some statements and an array of keys in others. It is set on a copy of
// params_, and the list's own statement must not use the name for anything else.
const QString kKeysParameter = QStringLiteral("praxo_chaves_lista");

// The array type the chunks bind the keys as: the key's own, so that the server compares
// it with the column's index; any other type is compared as text.
QString arrayTypeOf(Oid type) {
    // The cases are PostgreSQL's fixed OIDs for built-in types. The default matters beyond the
    // cast: a "text" answer makes Start give up byKey_ and makes boundKey cast the column.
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
    // Only the parameters the statement names are handed over, so params_ may hold more than one
    // statement uses.
    return session.Run(sql, translated, params.Only(translated.names));
}

QString keyOf(const PgResult& rows, int row, const QString& keyColumn) {
    return QString::fromUtf8(PQgetvalue(rows.get(), row, PQfnumber(rows.get(), keyColumn.toUtf8().constData())));
}

// Marks the window as moving the dataset's rows while it loads them.
struct MovingRows {
    explicit MovingRows(bool& flag) : flag_(flag) { flag_ = true; }
    // Cleared in the destructor, so that a load that throws does not leave the window marked as
    // moving.
    ~MovingRows() { flag_ = false; }
    bool& flag_;
};

} // namespace

bool KeyWindow::TakeOrderBy(QString& sql, QString& order) {
    static const QString marker = QStringLiteral("/* Clausula ORDER BY */");
    // The last marker counts, since a subquery may carry one of its own.
    const qsizetype at = sql.lastIndexOf(marker);
    if (at < 0) {
        order.clear();
        // Without the marker, an ORDER BY anywhere in the text, even inside a subquery, is enough
        // to refuse the statement.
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
    // "p.nome DESC, codigo" comes back as "nome DESC, codigo": the qualifier goes because outside
    // the subquery the alias p no longer exists. A function call, a column number or NULLS LAST
    // fails the pattern and refuses the whole order.
    for (const QString& part : m.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch t = term.match(part);
        if (!t.hasMatch())
            return false;
        terms << t.captured(1) + t.captured(2);
    }
    // The statement is cut only once every term has matched, so a refusal leaves it whole.
    sql = sql.left(at + marker.size());
    order = terms.join(QStringLiteral(", "));
    return true;
}

// The session is kept as a pointer and must outlive the window. A chunk is at least one row: with
// 0, an empty read would count as a full chunk and more_ would stay true.
KeyWindow::KeyWindow(Session& session, QString sql, Params params, QString keyColumn, QString order, int chunkRows)
    : session_(&session), sql_(std::move(sql)), params_(std::move(params)), key_(std::move(keyColumn).toLower()),
      order_(std::move(order)), chunkRows_(chunkRows > 0 ? chunkRows : 1) {}

KeyWindow::~KeyWindow() = default;

QString KeyWindow::OrderThenKey(const QString& order, const QString& keyColumn, const QString& keyOrder) {
    const QString key = keyTerms(keyOrder, keyColumn);
    return order.trimmed().isEmpty() ? key : order + QStringLiteral(", ") + key;
}

QString KeyWindow::FirstRowsSql(const QString& sql, const QString& keyColumn, const QString& order, int chunkRows,
                                const QString& keyOrder) {
    // The line breaks around the statement keep a closing "--" comment in it from swallowing the
    // bracket. All values are filled in one pass, so a "%1" inside the statement is left alone.
    return QStringLiteral("SELECT * FROM (\n%1\n) lista ORDER BY %2\nLIMIT %3")
        .arg(sql, OrderThenKey(order, keyColumn.toLower(), keyOrder), QString::number(chunkRows));
}

QString KeyWindow::AfterKeySql(const QString& sql, const QString& keyColumn, const QString& keyType, int chunkRows,
                               const QString& keyOrder) {
    // The strict comparison works because no two rows share a key: the next chunk neither repeats
    // the last row nor skips one.
    return QStringLiteral("SELECT * FROM (\n%1\n) lista WHERE lista.%2 > CAST(:%3 AS %4)\nORDER BY %5%6")
        .arg(sql, keyColumn.toLower(), kKeysParameter, keyType, keyTerms(keyOrder, keyColumn.toLower()),
             chunkRows > 0 ? QStringLiteral("\nLIMIT %1").arg(chunkRows) : QString());
}

QString KeyWindow::LastKeyParameter() { return kKeysParameter; }

QString KeyWindow::LastRowsSql(const QString& sql, const QString& keyColumn, int chunkRows, const QString& keyOrder) {
    const QString terms = keyTerms(keyOrder, keyColumn.toLower());
    // With keys 1 to 10 and three rows asked, the inner query takes 10, 9, 8 and the outer one
    // puts them back as 8, 9, 10.
    return QStringLiteral("SELECT * FROM (\nSELECT * FROM (\n%1\n) lista ORDER BY %2\nLIMIT %3\n) lista ORDER BY %4")
        .arg(sql, ReversedOrder(terms))
        .arg(chunkRows)
        .arg(terms);
}

void KeyWindow::Start(Dataset& target) {
    PgResult first = run(*session_, FirstRowsSql(sql_, key_, order_, chunkRows_, keyOrder_), params_);
    LoadResult(target, first);
    firstRows_ = first.Rows();
    // A full chunk only suggests more rows. A result of exactly chunkRows_ rows also sets more_,
    // and the next read then finds nothing.
    more_ = firstRows_ == chunkRows_;
    keysRead_ = false;
    keys_.Clear();
    keysFrom_ = 0;
    nextKey_ = 0;
    // Kept for RowsAddedAmongHeld and HeldRows, which compare the dataset's present size with what
    // was read.
    target_ = &target;
    before_ = 0;
    held_ = firstRows_;
    // A short first chunk is the whole result, so its size is the total; otherwise -1 makes
    // whole() count on first need.
    total_ = more_ ? -1 : firstRows_;
    every_ = false;
    shown_.reset();
    shownBefore_ = 0;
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
    // Asked for every row, the statement has no LIMIT, so nothing can be left after it.
    more_ = !every && rows.Rows() == chunkRows_;
    if (rows.Rows() > 0)
        lastKey_ = QString::fromUtf8(PQgetvalue(rows.get(), rows.Rows() - 1, PQfnumber(rows.get(), key_.toUtf8().constData())));
    AppendResult(target, rows);
}

void KeyWindow::loadKeys(int from) {
    // Once the keys are read, `from` no longer matters; Start and ReadAgain clear the flag to have
    // them read anew.
    if (keysRead_)
        return;
    // The same order as the first rows, so that the keys continue where they ended.
    const QString sql = QStringLiteral("SELECT lista.%1 FROM (\n%2\n) lista ORDER BY %3%4")
                            .arg(key_, sql_, OrderThenKey(order_, key_, keyOrder_),
                                 from > 0 ? QStringLiteral("\nOFFSET %1").arg(from) : QString());
    PgResult keys = run(*session_, sql, params_);
    keys_.Read(keys, 0);
    // Key i of the list stands for row keysFrom_ + i of the result. Read from 1000 on with 2500
    // keys found, the total below is 3500.
    keysFrom_ = from;
    keyType_ = arrayTypeOf(PQftype(keys.get(), 0));
    keysRead_ = true;
    nextKey_ = 0;
    more_ = !keys_.IsEmpty();
    total_ = keysFrom_ + int(keys_.Size());
}

void KeyWindow::appendKeys(Dataset& target, qsizetype count) {
    const QStringList chunk = keys_.Mid(nextKey_, count);
    // Moves on by the keys taken, not by the rows that come back, so keys whose rows are gone are
    // not asked for again.
    nextKey_ += chunk.size();
    more_ = nextKey_ < keys_.Size();
    if (chunk.isEmpty())
        return;
    AppendResult(target, rowsOfKeys(chunk));
}

PgResult KeyWindow::rowsOfKeys(const QStringList& chunk) {
    // The whole chunk is bound as one array and numbered by WITH ORDINALITY, which gives the order
    // back: for keys 7, 3, 9 with row 3 deleted, the rows come as 7, 9. MATERIALIZED keeps the
    // planner from merging the key filter into the join.
    const QString array = QStringLiteral("CAST(:%1 AS %2[])").arg(kKeysParameter, keyType_);
    const QString column = boundKey();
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
    return run(*session_, sql, params);
}

bool KeyWindow::Next(Dataset& target) {
    if (holdRows_ > 0) {
        if (every_)
            return false;
        // The first row after the stretch held, counted from the start of the whole result.
        const int at = before_ + held_;
        if (at >= whole())
            return false;
        PgResult rows = rowsAt(at, chunkRows_);
        if (rows.Rows() == 0)
            return false;
        // The next rows join those held while the bound allows, else take their place.
        if (target.RecordCount() + rows.Rows() > holdRows_) {
            // With a bound of 3000 and 2500 rows in the dataset, 1000 more would make 3500, so
            // they replace the others and before_ becomes `at`.
            put(target, rows, at);
        } else {
            // Here before_ stays, and the stretch only grows at its end.
            keepLastKey(rows);
            held_ += rows.Rows();
            AppendResult(target, rows);
        }
        return true;
    }
    if (!more_)
        return false;
    const int before = target.RecordCount();
    try {
        if (byKey_) {
            appendAfterLastKey(target, false);
            return target.RecordCount() > before;
        }
        loadKeys(firstRows_);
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
    if (holdRows_ > 0) {
        if (every_)
            return;
        const int at = target.RecNo();
        // Worked out before the state is cleared: when the stretch already covers the whole
        // result, the dataset is kept and no statement reads it again.
        const bool held = before_ == 0 && held_ >= whole();
        every_ = true;
        more_ = false;
        keys_.Clear();
        shown_.reset();
        if (held)
            return;
        // The dataset now starts at the result's first row. It must be 0 before SetRecNo below, so
        // that the old row number is taken from the start of the result.
        before_ = 0;
        PgResult rows = run(*session_,
                            QStringLiteral("SELECT * FROM (\n%1\n) lista ORDER BY %2").arg(sql_, OrderThenKey(order_, key_, keyOrder_)),
                            params_);
        held_ = rows.Rows();
        LoadResult(target, rows);
        if (at > 0)
            target.SetRecNo(at);
        return;
    }
    if (!more_)
        return;
    try {
        if (byKey_) {
            appendAfterLastKey(target, true);
            return;
        }
        loadKeys(firstRows_);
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
    if (holdRows_ > 0) {
        // Answers -1 once nothing is left to read, here and in the unbounded case below.
        if (every_)
            return -1;
        // Rows the clerk added or deleted among those held count too.
        return whole() + RowsAddedAmongHeld();
    }
    if (!more_)
        return -1;
    // The key list already gives the figure, which spares a count on the server.
    if (keysRead_ && !byKey_)
        return keysFrom_ + int(keys_.Size());
    PgResult counted = run(*session_, QStringLiteral("SELECT count(*) FROM (\n%1\n) contagem").arg(sql_), params_);
    return QString::fromUtf8(PQgetvalue(counted.get(), 0, 0)).toInt();
}

int KeyWindow::whole() {
    // Counted once and remembered; rowsAt lowers the figure when it finds rows gone, and ReadAgain
    // resets it to -1.
    if (total_ < 0) {
        PgResult counted = run(*session_, QStringLiteral("SELECT count(*) FROM (\n%1\n) contagem").arg(sql_), params_);
        total_ = QString::fromUtf8(PQgetvalue(counted.get(), 0, 0)).toInt();
    }
    return total_;
}

// A net figure: with 1000 rows read and 1001 in the dataset the answer is 1, after one deletion it
// is -1.
int KeyWindow::RowsAddedAmongHeld() const { return target_ ? target_->RecordCount() - held_ : 0; }

int KeyWindow::HeldRows() const {
    return (target_ ? target_->RecordCount() : 0) + (shown_ ? shown_->RecordCount() : 0);
}

// Tries the cheap ways first: the top of the result, the rows just after those held, then its
// tail. Only a jump elsewhere, or an order other than the key's, needs the list of all keys.
PgResult KeyWindow::rowsAt(int first, int count) {
    if (first <= 0)
        return run(*session_, FirstRowsSql(sql_, key_, order_, count, keyOrder_), params_);
    if (!keysRead_ && byKey_) {
        // Right after the rows held: those of a greater key than the last one.
        if (first == before_ + held_ && held_ > 0) {
            Params params = params_;
            params.Set(kKeysParameter, lastKey_);
            return run(*session_, AfterKeySql(sql_, key_, keyType_, count, keyOrder_), params);
        }
        // With 10000 rows, a stretch of 1000 from 9000 reaches the end, so the key is read
        // backwards for the last 1000.
        if (first + count >= whole())
            return run(*session_, LastRowsSql(sql_, key_, whole() - first, keyOrder_), params_);
    }
    // From 0 here, unlike the unbounded reading, because a jump may go to a place before the rows
    // held.
    loadKeys(0);
    const QStringList keys = keys_.Mid(first - keysFrom_, count);
    // LIMIT 0 gives no rows but the right columns, so the caller can load the result like any
    // other.
    if (keys.isEmpty())
        return run(*session_, FirstRowsSql(sql_, key_, order_, 0, keyOrder_), params_);
    PgResult rows = rowsOfKeys(keys);
    if (rows.Rows() < keys.size()) {
        // Rows gone since their keys were read (settled, deleted) leave the result.
        QStringList found;
        for (int row = 0; row < rows.Rows(); ++row)
            found << keyOf(rows, row, key_);
        // Keys and total shrink together, so later positions are counted without the missing rows.
        total_ -= int(keys_.KeepOnly(first - keysFrom_, keys.size(), found));
    }
    return rows;
}

void KeyWindow::keepLastKey(const PgResult& rows) {
    // An empty read keeps the previous key, which still marks where reading goes on.
    if (rows.Rows() > 0 && PQfnumber(rows.get(), key_.toUtf8().constData()) >= 0)
        lastKey_ = keyOf(rows, rows.Rows() - 1, key_);
}

void KeyWindow::put(Dataset& target, const PgResult& rows, int first) {
    keepLastKey(rows);
    // The new place is set before the load, so RowsBefore already answers for the new rows while
    // the dataset changes.
    before_ = first;
    held_ = rows.Rows();
    const MovingRows moving(moving_);
    LoadResult(target, rows);
}

void KeyWindow::First(Dataset& target) {
    if (Seeks() && before_ > 0)
        Seek(target, 0);
}

void KeyWindow::Seek(Dataset& target, int index) {
    if (!Seeks())
        return;
    const int rows = whole();
    if (rows <= 0)
        return;
    const int span = chunkRows_;
    // Centres the stretch on the row but keeps it full at both ends: with 10000 rows and a span of
    // 1000, index 5200 starts at 4700, index 100 at 0 and index 9900 at 9000 instead of 9400.
    const int first = std::clamp(std::clamp(index, 0, rows - 1) - span / 2, 0, std::max(0, rows - span));
    put(target, rowsAt(first, span), first);
}

void KeyWindow::ReadAgain(Dataset& target, const QString& key, const QString& orKey) {
    if (!Seeks())
        return;
    // The rows held no longer match the stretch of the result they stood for: the keys
    // read before and the count leave out what was saved and keep what was deleted.
    keysRead_ = false;
    keys_.Clear();
    keysFrom_ = 0;
    total_ = -1;
    shown_.reset();
    const RowPlaceSql place = rowPlace();
    if (!place.Comparable()) {
        // An order of expressions: the row is found among every key of the result.
        loadKeys(0);
        qsizetype at = keys_.IndexOf(key);
        if (at < 0 && !orKey.isEmpty())
            at = keys_.IndexOf(orKey);
        // With neither key found, the place held is used, pulled back to the last row if the
        // result has become shorter.
        const int index = at >= 0 ? int(at) : std::min(before_, std::max(whole() - 1, 0));
        Seek(target, index);
        target.SetRecNo(index + 1);
        return;
    }
    for (const QString& picked : {key, orKey}) {
        if (picked.isEmpty())
            continue;
        Params params = params_;
        params.Set(kKeysParameter, picked);
        const PgResult about = run(*session_, place.AboutSql(chunkRows_), params);
        // No rows means the result does not hold this key, so orKey gets its turn.
        if (about.Rows() == 0)
            continue;
        // The row's place is the count of the rows before it; only the keys about it come.
        const int index = QByteArray(PQgetvalue(about.get(), 0, 2)).toInt();
        total_ = QByteArray(PQgetvalue(about.get(), 0, 3)).toInt();
        const int first = std::clamp(index - chunkRows_ / 2, 0, std::max(0, total_ - chunkRows_));
        QStringList keys;
        for (int row = 0; row < about.Rows(); ++row) {
            // The statement numbers rows from 1, while first and index count from 0. Keys outside
            // the stretch are left out, so that the rows loaded start at `first` and number at
            // most chunkRows_.
            const int at = QByteArray(PQgetvalue(about.get(), row, 1)).toInt() - 1;
            if (at >= first && at < first + chunkRows_)
                keys << QString::fromUtf8(PQgetvalue(about.get(), row, 0));
        }
        put(target, rowsOfKeys(keys), first);
        target.SetRecNo(index + 1);
        return;
    }
    const int index = std::min(before_, std::max(whole() - 1, 0));
    Seek(target, index);
    target.SetRecNo(index + 1);
}

QString KeyWindow::boundKey() const {
    // An unlisted type is bound as text, so the column must be cast to match. A listed one stays
    // bare, which lets the server use the column's index.
    return keyType_ == QLatin1String("text") ? QStringLiteral("CAST(lista.%1 AS text)").arg(key_) : QStringLiteral("lista.") + key_;
}

RowPlaceSql KeyWindow::rowPlace() const {
    return {sql_, order_, key_, QStringLiteral("%1 = CAST(:%2 AS %3)").arg(boundKey(), kKeysParameter, keyType_)};
}

const Dataset* KeyWindow::Shown(int index, int& row) {
    if (!Seeks())
        return nullptr;
    // Read only when the row lies outside the rows set aside, so painting neighbouring rows costs
    // one statement. A later call may reload the same dataset, so the answer must be used before
    // asking again.
    if (!shown_ || index < shownBefore_ || index >= shownBefore_ + shown_->RecordCount()) {
        const int rows = whole();
        if (index < 0 || index >= rows)
            return nullptr;
        const int span = shownRows();
        const int first = std::clamp(index - span / 2, 0, std::max(0, rows - span));
        PgResult read = rowsAt(first, span);
        if (!shown_)
            shown_ = std::make_unique<Dataset>(QStringLiteral("linhas_mostradas"));
        // Loaded apart from the target and without touching before_, held_ or lastKey_, so
        // painting does not move the stretch or the current row.
        LoadResult(*shown_, read);
        shownBefore_ = first;
        // Fewer rows than asked may come back when some were deleted, and then this index has no
        // row to show.
        if (index - first >= shown_->RecordCount())
            return nullptr;
    }
    row = index - shownBefore_;
    return shown_.get();
}

namespace {
// The window of a list holding a stretch of a long search, done with its editing.
KeyWindow* windowToReadAgain(Query& list) {
    auto* window = dynamic_cast<KeyWindow*>(SeekingWindow(list));
    // Reading again replaces the dataset's rows, so it waits until no edit is open and no update
    // is pending.
    if (!window || !list.Active() || list.State() != DatasetState::Browse || list.UpdatesPending())
        return nullptr;
    return window;
}
} // namespace

void ReadAgainAfterChange(Query& list, const QString& orKey) {
    KeyWindow* window = windowToReadAgain(list);
    // A row changed in place leaves the difference at 0 and is left to ReadAgainAfterEdit.
    if (window && window->RowsAddedAmongHeld() != 0)
        window->ReadAgain(list, CurrentKey(list), orKey);
}

void ReadAgainAfterEdit(Query& list) {
    KeyWindow* window = windowToReadAgain(list);
    if (window && !window->OrderedByKey())
        window->ReadAgain(list, CurrentKey(list));
}

QString CurrentKey(const Query& list) {
    if (!list.Active() || list.IsEmpty())
        return {};
    return RowMarks::KeyText(list.FieldByName(list.KeyColumn).Value());
}

} // namespace praxo
