// In-memory table with typed fields, a current row, edit states, filters, bookmarks and
// cached updates: the shape every query, host form dataset and the return dataset share.
#pragma once

#include "DatasetColumn.h"
#include "Field.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace praxo {

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus : unsigned char { Unmodified, Modified, Inserted, Deleted };

enum LocateOption : unsigned { loCaseInsensitive = 1u, loPartialKey = 2u };

// What a listener (the Qt model adapter, a grid) is told about.
// RowsAppended: rows were added after the last one (a list reading the next rows of its
// result); `row` is the first of them, the rest follow to RecordCount().
// RowChanged: a cell of `row` was written; -1 while the row is being inserted.
enum class DatasetEvent { Reset, RowInserted, RowRemoved, RowChanged, CurrentChanged, StateChanged, RowsAppended };

// A pending change handed to the resolver of ApplyUpdates.
struct PendingUpdate {
    UpdateStatus status;
    const std::vector<QVariant>* values;    // new values (empty for a deletion's new side)
    const std::vector<QVariant>* original;  // values as fetched (empty for an insertion)
};

class Dataset {
public:
    using Bookmark = quint64;
    using Hook = std::function<void(Dataset&)>;

    explicit Dataset(QString name = {});
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& Name() const { return name_; }

    // Structure. Fields are defined while the dataset is inactive.
    Field& AddField(const QString& name, FieldType type, int size = 0);
    void ClearFields();
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index);
    const Field& Fields(int index) const;
    Field& FieldByName(const QString& name);            // raises when missing
    const Field& FieldByName(const QString& name) const;
    Field* FindField(const QString& name);               // case-insensitive; nullptr when missing
    const Field* FindField(const QString& name) const;
    int FieldIndex(const QString& name) const;            // -1 when missing

    // Lifecycle. CreateDataSet opens an empty in-memory table over the defined fields.
    void CreateDataSet();
    virtual void Open();
    virtual void Close();
    bool Active() const { return state_ != DatasetState::Inactive; }
    DatasetState State() const { return state_; }
    void EmptyDataSet();
    // The first `count` rows shown leave the dataset and give their memory back, as if never
    // loaded; the current row stays current when it is not among them. For a dataset whose
    // rows are handed on as they are done with: browse state, no filter, no pending update.
    void DropFirstRows(int count);

    // Navigation over the visible rows (filter applied, deleted rows hidden).
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return visible_.empty(); }
    int RecordCount() const { return int(visible_.size()); }
    int RecNo() const;                 // 1-based, 0 when empty
    void SetRecNo(int recNo);

    // Finds the first visible row whose fields (names separated by ';') equal the values;
    // moves there and answers true, else stays and answers false.
    bool Locate(const QString& keyFields, const QVariantList& values, unsigned options = 0);
    bool Locate(const QString& keyField, const QVariant& value, unsigned options = 0);

    // Editing.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void AppendRecord(const QVariantList& values);
    void CheckBrowseMode();  // posts a pending edit (cancels one nothing was written to)
    bool Modified() const { return modified_; }  // a field was set since Edit/Insert

    // Filtering: a predicate over the current row; rows that fail it are hidden.
    void SetFilter(std::function<bool(const Dataset&)> predicate);
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    Bookmark GetBookmark() const;
    bool BookmarkValid(Bookmark bookmark) const;
    void GotoBookmark(Bookmark bookmark);  // raises when the row is gone

    // Cached updates: posts and deletions are kept until applied or cancelled.
    void SetCachedUpdates(bool on);
    bool CachedUpdates() const { return cachedUpdates_; }
    bool UpdatesPending() const;
    UpdateStatus RecordUpdateStatus() const;
    // Hands every pending change to the resolver in row order (deletions first); a throw
    // leaves all changes pending. On success the changes stay recorded until CommitUpdates.
    void ApplyUpdates(const std::function<void(const PendingUpdate&)>& resolver);
    void CommitUpdates();   // forget pending changes: the cache now matches the database
    void CancelUpdates();   // undo every pending change

    // Bulk loading used by queries: rows go straight into storage, no events per row.
    void BeginLoad();
    void BeginLoad(std::size_t expectedRows);  // reserves storage when the count is known
    void LoadRow(std::vector<QVariant>&& values);
    // Column-wise loading: a loader appends `count` cells to every column, then registers the
    // rows with LoadRows(count).
    DatasetColumn& LoadColumn(int index);
    // Room for that many more rows, when a caller knows how many it will append.
    void Reserve(std::size_t moreRows);
    void LoadRows(std::size_t count);
    void EndLoad();
    // Loading more rows after those held, the current row and the rows before staying as
    // they are: BeginAppend, the column loads and LoadRows as above, then EndAppend.
    void BeginAppend(std::size_t expectedRows);
    void EndAppend();

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // Events, as the forms hook them.
    Hook BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Hook BeforeInsert, OnNewRecord, AfterInsert;
    Hook BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Hook BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;

    // Listeners (model adapters). Returns an id for RemoveListener.
    int AddListener(std::function<void(DatasetEvent, int row)> listener);
    void RemoveListener(int id);

    // Direct row access for adapters: row is the 0-based visible index.
    QVariant ValueAt(int row, int column) const;
    void SetValueAt(int row, int column, const QVariant& value);  // edits and posts that row

protected:
    // Subclasses fetch here (BeginLoad/LoadRow/EndLoad): Open calls it after BeforeOpen, so a
    // BeforeOpen hook can still set parameters. Close calls CloseCursor before discarding rows.
    virtual void OpenCursor() {}
    virtual void CloseCursor() {}

private:
    friend class Field;
    // A row's bookkeeping; its values live in columns_ at the row's storage index.
    struct Row {
        Bookmark id = 0;
        // As fetched, kept while a modification is pending (none otherwise).
        std::unique_ptr<std::vector<QVariant>> original;
        UpdateStatus status = UpdateStatus::Unmodified;
        bool deleted = false;
    };
    static constexpr std::size_t kNoRow = std::size_t(-1);

    QString displayName() const;
    bool editing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    QVariant fieldValue(int index) const;
    QVariant fieldOldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);
    // Bookkeeping of a write to the row being edited.
    void cellWritten()
    {
        modified_ = true;
        // The row being inserted is in no visible position yet: its controls hear of it
        // with row -1, which grids pass over.
        if (state_ == DatasetState::Edit)
            notify(DatasetEvent::RowChanged, current_);
        else if (state_ == DatasetState::Insert)
            notify(DatasetEvent::RowChanged, -1);
    }
    // The row being edited: opened blank or as a copy of a stored row, closed by dropping it.
    void openScratch(std::size_t copyOf);
    void dropScratch();
    void requireActive() const;
    void fire(const Hook& hook);
    void rebuildVisible(Bookmark keep);  // keep: row to stay on when still visible
    bool rowPassesFilter(std::size_t storage) const;
    int findVisible(Bookmark bookmark) const;
    void moveTo(int visibleIndex);
    void scrollTo(int visibleIndex);
    void dropVisible(int visibleIndex);
    void discardEdit();
    void notify(DatasetEvent event, int row) const;
    void setState(DatasetState state);
    void beginInsert(bool atEnd);
    void checkRequired() const;
    void postEdit();
    void postInsert();
    Row* currentRow();
    const Row* currentRow() const;
    std::size_t currentStorage() const;  // kNoRow when there is no current row
    // The stored cell a field reads now: false when it reads the edit buffer instead.
    [[gnu::visibility("hidden")]] bool storedCell(int index, std::size_t& storage) const;
    std::vector<QVariant> rowValues(std::size_t storage) const;
    void writeRow(std::size_t storage, const std::vector<QVariant>& values);
    void eraseRow(std::size_t storage);
    void keepRows(const std::vector<bool>& keep);

    QString name_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Each name asked for, as it was asked, with the field it found (-1: none); rows are read
    // field by field by name, the same few names on every row.
    mutable QHash<QString, int> fieldIndexByName_;
    std::vector<Row> rows_;             // storage in display order; deleted rows stay while cached
    std::vector<DatasetColumn> columns_;  // one per field, rows_.size() cells each
    std::vector<std::size_t> visible_;  // indexes into rows_, in display order
    std::size_t appendFrom_ = 0;        // first storage row of a BeginAppend
    int current_ = -1;                  // index into visible_
    bool eof_ = true;
    bool bof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    // While editing or inserting, the row being edited is one more cell at the end of every
    // column (written in place, typed); kNoRow otherwise.
    std::size_t scratch_ = kNoRow;
    int insertAt_ = -1;                 // visible position of a pending insertion
    bool modified_ = false;
    Bookmark nextId_ = 1;
    bool filtered_ = false;
    std::function<bool(const Dataset&)> filter_;
    mutable std::size_t filterProbe_ = kNoRow;  // storage row the filter predicate reads
    bool cachedUpdates_ = false;
    int controlsDisabled_ = 0;
    std::vector<std::pair<int, std::function<void(DatasetEvent, int)>>> listeners_;
    int nextListener_ = 1;
};

} // namespace praxo
