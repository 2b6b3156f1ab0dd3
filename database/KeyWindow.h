// A list's rows read as the user scrolls them, for a statement whose rows carry a key of
// their own. The first rows come at once, in the order asked followed by the key, so that
// the order is the same whenever it is asked. In the key's own order each further chunk is
// the rows of a greater key than the last one read; in any other order, when the view first
// needs more, one statement reads the keys of the other rows in that order (cheap: the
// server leaves out every column but the key), and their rows then come a chunk at a time. Only the
// rows read are worked out, so a column that calls a function per row costs what is shown,
// not what the company has. Every row read stays in the dataset: marks and edits stay.
#pragma once

#include "Params.h"

#include "platform/DatasetWindow.h"

#include <QString>
#include <QStringList>

namespace praxo {

class Session;

class KeyWindow : public DatasetWindow {
public:
    static constexpr int kDefaultChunkRows = 1000;

    // `order` is an ORDER BY list over the statement's result columns, qualified by
    // `lista` or not at all (empty: by the key alone); `keyColumn` a column whose value no
    // two rows share.
    KeyWindow(Session& session, QString sql, Params params, QString keyColumn, QString order = {},
              int chunkRows = kDefaultChunkRows);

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
    void SetKeyOrder(QString keyOrder) { keyOrder_ = std::move(keyOrder); }

    bool Next(Dataset& target) override;
    void First(Dataset&) override {}
    void All(Dataset& target) override;
    int RowsBefore() const override { return 0; }
    int Count() override;
    bool KeepsRows() const override { return true; }
    bool MoreRows() const override { return more_; }

private:
    void loadKeys();
    void appendKeys(Dataset& target, qsizetype count);
    void appendAfterLastKey(Dataset& target, bool every);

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
    QStringList keys_;      // keys of the rows after the first ones, in order
    qsizetype nextKey_ = 0; // the first of them not read yet
    QString keyType_;       // the key's SQL type, for the array the chunks bind
    bool byKey_ = false;    // in the key's own order: each chunk follows the last key read
    QString lastKey_;
};

} // namespace praxo
