// A list's rows read as the user scrolls them, for a statement whose rows carry a key of
// their own. The first rows come at once, in the order asked followed by the key, so that
// the order is the same whenever it is asked. In the key's own order each further chunk is
// the rows of a greater key than the last one read; in any other order, when the view first
// needs more, one statement reads the keys of the other rows in that order (cheap: the
// server leaves out every column but the key), and their rows then come a chunk at a time. Only the
// rows read are worked out, so a column that calls a function per row costs what is shown,
// not what the company has. Every row read stays in the dataset: marks and edits stay.
//
// A window told to hold a bounded number of rows (SetHoldRows) seeks instead: the grid shows
// the whole result, the dataset holds a stretch of it about the current row, and the rows the
// grid paints elsewhere are read aside. The last rows come in the key's own order by reading
// the key backwards; anywhere else by the list of every key of the result, kept compactly.
#pragma once

#include "KeyList.h"
#include "Params.h"
#include "RowPlace.h"

#include "platform/DatasetWindow.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace praxo {

class Query;
class Session;

class KeyWindow : public DatasetWindow {
public:
    static constexpr int kDefaultChunkRows = 1000;

    // `order` is an ORDER BY list over the statement's result columns, qualified by
    // `lista` or not at all (empty: by the key alone); `keyColumn` a column whose value no
    // two rows share.
    KeyWindow(Session& session, QString sql, Params params, QString keyColumn, QString order = {},
              int chunkRows = kDefaultChunkRows);
    ~KeyWindow() override;

    // Loads the first rows into the inactive target, defining its fields as a plain query
    // does. Attach the window to the target unless they were every row.
    void Start(Dataset& target);
    bool Windowed() const { return more_; }

    // A statement that ends in its own order (after the "/* Clausula ORDER BY */" marker, a
    // list of plain columns, qualified or not, each ASC or DESC) hands that order over for
    // the window to apply: the statement is cut before the ORDER BY and the terms come back
    // unqualified; nothing after the marker, or no order at all, is an empty order. Anything
    // else is left as it is and answers false.
    static bool TakeOrderBy(QString& sql, QString& order);

    // The statements the window runs, for a statement `sql` as TakeOrderBy leaves it: the
    // first `chunkRows` rows in `order` and then by key; and, in the key's own order, the
    // rows of a key greater than the one bound as LastKeyParameter() (of SQL type
    // `keyType`), `chunkRows` of them or, with 0, every one.
    // `keyOrder` puts terms before the key wherever the rows go in the key's order: each a
    // function of the key that never decreases as the key grows (its block, say), so that an
    // index led by them hands the rows over in that order.
    static QString FirstRowsSql(const QString& sql, const QString& keyColumn, const QString& order, int chunkRows,
                                const QString& keyOrder = {});
    static QString AfterKeySql(const QString& sql, const QString& keyColumn, const QString& keyType, int chunkRows,
                               const QString& keyOrder = {});
    static QString LastKeyParameter();
    // The ORDER BY list of every statement over the rows: `order`, then the key's own
    // order, so that no two rows tie and each statement sees the rows in the same places.
    static QString OrderThenKey(const QString& order, const QString& keyColumn, const QString& keyOrder = {});
    void SetKeyOrder(QString keyOrder) { keyOrder_ = std::move(keyOrder); }
    // The last `chunkRows` rows in the key's own order, read backwards by the key and put
    // back in order.
    static QString LastRowsSql(const QString& sql, const QString& keyColumn, int chunkRows,
                               const QString& keyOrder = {});

    // Holds at most `rows` rows in the dataset (0, the default: every row read stays). Set
    // before Start.
    void SetHoldRows(int rows) { holdRows_ = rows > 0 ? std::max(rows, chunkRows_) : 0; }
    // Rows held now: the dataset's and those read aside for showing.
    int HeldRows() const;
    // Rows the clerk added (more than 0) or deleted (less) among those held since they
    // were read.
    int RowsAddedAmongHeld() const;
    // True when the rows go in the key's own order alone: a row changed keeps its place.
    bool OrderedByKey() const { return order_.trimmed().isEmpty(); }
    // After rows were saved or deleted among those held: the result is counted again, the
    // rows about the row of `key` are held in place of the others and that row is made
    // current; a `key` the result does not hold gives way to `orKey`, and with neither
    // the place held is kept. The row's place is counted, not looked up among the keys.
    void ReadAgain(Dataset& target, const QString& key, const QString& orKey = {});

    bool Next(Dataset& target) override;
    void First(Dataset& target) override;
    void All(Dataset& target) override;
    int RowsBefore() const override { return before_; }
    int Count() override;
    bool KeepsRows() const override { return holdRows_ == 0; }
    // Bounded, until something needs the whole result: the rows held are its first ones and
    // how many it has is not counted yet.
    bool MoreRows() const override { return holdRows_ > 0 ? !every_ && more_ && total_ < 0 : more_; }
    bool Seeks() const override { return holdRows_ > 0 && !every_; }
    void Seek(Dataset& target, int index) override;
    const Dataset* Shown(int index, int& row) override;
    bool Moving() const override { return moving_; }

private:
    void loadKeys(int from);
    void appendKeys(Dataset& target, qsizetype count);
    void appendAfterLastKey(Dataset& target, bool every);
    PgResult rowsOfKeys(const QStringList& keys);
    // The result's rows from `first` on, `count` of them at most.
    PgResult rowsAt(int first, int count);
    void put(Dataset& target, const PgResult& rows, int first);
    void keepLastKey(const PgResult& rows);
    int whole();
    int shownRows() const { return std::max(chunkRows_, 64); }
    // The key as the keys bound to the statements are compared with it: as text unless the
    // key is of a type of its own.
    QString boundKey() const;
    RowPlaceSql rowPlace() const;

    Session* session_;
    QString sql_;
    Params params_;
    QString key_;
    QString order_;
    QString keyOrder_;
    int chunkRows_;
    int firstRows_ = 0;
    bool more_ = false;
    bool keysRead_ = false;
    KeyList keys_;          // keys of the result's rows from keysFrom_ on, in order
    int keysFrom_ = 0;
    qsizetype nextKey_ = 0; // the first of them not read yet (every row read stays)
    QString keyType_;       // the key's SQL type, for the array the chunks bind
    bool byKey_ = false;    // in the key's own order: each chunk follows the last key read
    QString lastKey_;       // of the last row held

    // Bounded: the rows held are the result's from before_ on, held_ of them as read.
    int holdRows_ = 0;
    Dataset* target_ = nullptr;
    int before_ = 0;
    int held_ = 0;
    int total_ = -1;        // rows of the whole result, once asked
    bool every_ = false;    // every row was asked for: the dataset is an ordinary one
    bool moving_ = false;
    std::unique_ptr<Dataset> shown_;  // rows read aside for the grid
    int shownBefore_ = 0;
};

// After a list's editor saved or deleted a row while the list holds a stretch of a long
// search: a saved row stands after those held and a deleted one leaves a gap, so the rows
// the grid reads aside would stand one place off. The search is read again about the
// current row, by the list's KeyColumn; when the search does not hold that row (a new one
// it does not match), about the row of `orKey`, the one current before the change. A list
// holding every row read, one still editing, or one whose rows are those it read is left
// as it is.
void ReadAgainAfterChange(Query& list, const QString& orKey = {});
// After a list's editor changed the current row in place: a changed value of the list's
// order moves the row among the others, so a list in an order of its columns is read again
// about it, as above. A list in its key's order keeps its rows where they are.
void ReadAgainAfterEdit(Query& list);
// The key of the list's current row as the window compares it; empty on an empty list.
QString CurrentKey(const Query& list);

} // namespace praxo
