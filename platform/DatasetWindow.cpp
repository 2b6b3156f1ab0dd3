#include "DatasetWindow.h"

#include "Dataset.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace praxo {

namespace {

// Few datasets are windowed: a table beside them keeps the dataset itself as it is, and
// the count lets every other dataset skip the lookup.
std::mutex windowsLock;
std::unordered_map<const Dataset*, std::unique_ptr<DatasetWindow>>& windows() {
    static std::unordered_map<const Dataset*, std::unique_ptr<DatasetWindow>> table;
    return table;
}
std::atomic<int> windowCount{0};

} // namespace

void SetDatasetWindow(const Dataset& dataset, std::unique_ptr<DatasetWindow> window) {
    std::unique_ptr<DatasetWindow> old;
    {
        std::lock_guard guard(windowsLock);
        auto& table = windows();
        auto it = table.find(&dataset);
        if (it != table.end()) {
            old = std::move(it->second);
            if (window) {
                it->second = std::move(window);
            } else {
                table.erase(it);
            }
        } else if (window) {
            table.emplace(&dataset, std::move(window));
        }
        windowCount = int(table.size());
    }
    // Freed outside the lock: a window may close its cursor on the way out.
    old.reset();
}

DatasetWindow* FindDatasetWindow(const Dataset& dataset) {
    if (windowCount.load(std::memory_order_relaxed) == 0)
        return nullptr;
    std::lock_guard guard(windowsLock);
    auto it = windows().find(&dataset);
    return it == windows().end() ? nullptr : it->second.get();
}

int WholeRecordCount(const Dataset& dataset) {
    if (DatasetWindow* w = FindDatasetWindow(dataset)) {
        const int count = w->Count();
        if (count >= 0)
            return count;
    }
    return dataset.RecordCount();
}

const Dataset* ShownRow(const Dataset& dataset, int index, int& row) {
    DatasetWindow* w = SeekingWindow(dataset);
    const int held = index - (w ? w->RowsBefore() : 0);
    if (held >= 0 && held < dataset.RecordCount()) {
        row = held;
        return &dataset;
    }
    return w ? w->Shown(index, row) : nullptr;
}

} // namespace praxo
