// Filters, bookmarks, cached updates and bulk loading of Dataset.
#include "Dataset.h"

#include "Errors.h"

#include <algorithm>

namespace praxo {

// ---- Filtering ----------------------------------------------------------------------------

void Dataset::SetFilter(std::function<bool(const Dataset&)> predicate)
{
    if (Active())
        CheckBrowseMode();
    filter_ = std::move(predicate);
    if (!filtered_)
        return;
    rebuildVisible(0);
    if (Active()) {
        notify(DatasetEvent::Reset, -1);
        First();
    }
}

void Dataset::SetFiltered(bool on)
{
    if (on == filtered_)
        return;
    if (Active())
        CheckBrowseMode();
    filtered_ = on;
    rebuildVisible(0);
    if (Active()) {
        notify(DatasetEvent::Reset, -1);
        First();
    }
}

bool Dataset::rowPassesFilter(const Row& row) const
{
    if (!filtered_ || !filter_)
        return true;
    struct Restore {
        const Row*& probe;
        const Row* saved;
        ~Restore() { probe = saved; }
    } restore{filterProbe_, filterProbe_};
    filterProbe_ = &row;
    return filter_(*this);
}

void Dataset::rebuildVisible(Bookmark keep)
{
    visible_.clear();
    visible_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].deleted && rowPassesFilter(rows_[i]))
            visible_.push_back(i);
    current_ = visible_.empty() ? -1 : 0;
    if (keep != 0) {
        const int found = findVisible(keep);
        if (found >= 0)
            current_ = found;
    }
}

// ---- Bookmarks ----------------------------------------------------------------------------

Dataset::Bookmark Dataset::GetBookmark() const
{
    const Row* row = currentRow();
    return row ? row->id : 0;
}

int Dataset::findVisible(Bookmark bookmark) const
{
    if (bookmark == 0)
        return -1;
    if (const Row* row = currentRow(); row && row->id == bookmark)
        return current_;
    for (std::size_t i = 0; i < visible_.size(); ++i)
        if (rows_[visible_[i]].id == bookmark)
            return int(i);
    return -1;
}

bool Dataset::BookmarkValid(Bookmark bookmark) const { return findVisible(bookmark) >= 0; }

void Dataset::GotoBookmark(Bookmark bookmark)
{
    CheckBrowseMode();
    const int i = findVisible(bookmark);
    if (i < 0)
        throw Error(QStringLiteral("Registro marcado não existe mais em %1").arg(displayName()));
    scrollTo(i);
}

// ---- Cached updates -----------------------------------------------------------------------

void Dataset::SetCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Turning the cache off drops what was never applied.
    if (!on && Active() && UpdatesPending())
        CancelUpdates();
    cachedUpdates_ = on;
}

bool Dataset::UpdatesPending() const
{
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const Row& r) { return r.status != UpdateStatus::Unmodified; });
}

UpdateStatus Dataset::RecordUpdateStatus() const
{
    const Row* row = currentRow();
    return row ? row->status : UpdateStatus::Unmodified;
}

void Dataset::ApplyUpdates(const std::function<void(const PendingUpdate&)>& resolver)
{
    CheckBrowseMode();
    static const std::vector<QVariant> none;
    for (const Row& r : rows_)
        if (r.status == UpdateStatus::Deleted)
            resolver({UpdateStatus::Deleted, &none, r.original.empty() ? &r.values : &r.original});
    for (const Row& r : rows_) {
        if (r.status == UpdateStatus::Inserted)
            resolver({UpdateStatus::Inserted, &r.values, &none});
        else if (r.status == UpdateStatus::Modified)
            resolver({UpdateStatus::Modified, &r.values, &r.original});
    }
}

void Dataset::CommitUpdates()
{
    // Deleted rows leave storage; visible rows keep their positions, so only indexes shift.
    std::vector<std::size_t> remap(rows_.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        remap[i] = rows_[i].deleted ? kept : kept++;
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.deleted; }), rows_.end());
    for (std::size_t& v : visible_)
        v = remap[v];
    for (Row& r : rows_) {
        r.status = UpdateStatus::Unmodified;
        std::vector<QVariant>().swap(r.original);
    }
}

void Dataset::CancelUpdates()
{
    requireActive();
    if (editing())
        Cancel();
    if (!UpdatesPending())
        return;
    const Bookmark keep = GetBookmark();
    std::vector<Row> restored;
    restored.reserve(rows_.size());
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Inserted)
            continue;
        if (!r.original.empty())
            r.values = std::move(r.original);
        std::vector<QVariant>().swap(r.original);
        r.status = UpdateStatus::Unmodified;
        r.deleted = false;
        restored.push_back(std::move(r));
    }
    rows_ = std::move(restored);
    rebuildVisible(keep);
    eof_ = bof_ = visible_.empty();
    notify(DatasetEvent::Reset, -1);
}

// ---- Bulk loading -------------------------------------------------------------------------

void Dataset::BeginLoad()
{
    if (editing())
        discardEdit();
    rows_.clear();
    visible_.clear();
    current_ = -1;
    eof_ = bof_ = true;
}

void Dataset::BeginLoad(std::size_t expectedRows)
{
    BeginLoad();
    rows_.reserve(expectedRows);
}

void Dataset::LoadRow(std::vector<QVariant>&& values)
{
    if (values.size() != fields_.size())
        values.resize(fields_.size());
    Row& row = rows_.emplace_back();
    row.id = nextId_++;
    row.values = std::move(values);
}

void Dataset::EndLoad()
{
    rebuildVisible(0);
    bof_ = true;
    eof_ = visible_.empty();
    if (Active())
        notify(DatasetEvent::Reset, -1);
}

} // namespace praxo
