// A statement's rows read through a server cursor a chunk at a time into a dataset that
// holds one chunk (its window) at a time, so that memory stays the same whatever the number
// of rows. The dataset walks forward as usual; going back to the first row finds the first
// chunk kept aside; anything else that needs rows no longer held reads them all again.
#pragma once

#include "Params.h"
#include "PgResult.h"

#include "platform/DatasetWindow.h"

#include <QString>


namespace praxo {

class Dataset;
class Session;

class CursorWindow : public DatasetWindow {
public:
    static constexpr int kDefaultChunkRows = 1000;

    CursorWindow(Session& session, QString sql, Params params, int chunkRows = kDefaultChunkRows);
    ~CursorWindow() override;
    CursorWindow(const CursorWindow&) = delete;
    CursorWindow& operator=(const CursorWindow&) = delete;

    // A column every row carries with the number of rows of the whole result, less
    // CountColumnExtra, when the statement has one; otherwise counting runs it again.
    QString CountColumn;
    int CountColumnExtra = 0;
    // Asks for the next chunk as soon as one arrives, so that the server works on it while
    // the caller reads the rows held: for a caller that walks every row forward.
    bool FetchAhead = false;
    // A column of the rows' numbers, by their place in the whole result, added after the
    // statement's own columns (none while its name is empty).
    RowNumberColumn Numbers;

    // Declares the cursor and loads the first chunk into the inactive target, defining its
    // fields the way a plain query does. Attach the window to the target unless the first
    // chunk already held every row.
    void Start(Dataset& target);
    bool Windowed() const { return windowed_; }

    bool Next(Dataset& target) override;
    void First(Dataset& target) override;
    void All(Dataset& target) override;
    int RowsBefore() const override { return rowsBefore_; }
    // Counted once by running the statement again when no count column tells it.
    int Count() override;
    // Closes the cursor when it is still open (nothing is sent on a failed transaction).
    void Close() noexcept;

private:
    void declare();
    PgResult fetch(int rows);
    QString fetchStatement(int rows) const;
    void sendAhead();
    void takeAhead();
    void dropAhead() noexcept;
    void load(Dataset& target, const PgResult& rows, int before);

    Session* session_;
    QString sql_;
    Params params_;
    int chunkRows_;
    QString name_;
    bool open_ = false;
    bool windowed_ = true;
    PgResult firstChunk_;
    bool aheadSent_ = false;   // the next chunk is asked for, its result not yet taken
    bool aheadHeld_ = false;   // the next chunk has arrived into ahead_
    PgResult ahead_;
    int rowsBefore_ = 0;  // rows of the result before those held
    int held_ = 0;
    int cursorAt_ = 0;    // rows the cursor has gone past
    int total_ = -1;      // rows of the whole result, once the cursor has reached its end
    int counted_ = -1;    // the same, counted beforehand
};

} // namespace praxo
