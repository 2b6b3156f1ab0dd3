/*
 * Keeps the windows in one table beside the datasets, which owns them, and uses a dataset's window
 * to count the whole result or find where a shown row is held.
 */
#include "DatasetWindow.h"

#include "Dataset.h"

#include "BesideDataset.h"

namespace praxo {

namespace {

BesideDataset<std::unique_ptr<DatasetWindow>>& windows() {
    static BesideDataset<std::unique_ptr<DatasetWindow>> table;
    return table;
}

} // namespace

void SetDatasetWindow(const Dataset& dataset, std::unique_ptr<DatasetWindow> window) {
    // Freed outside the lock: a window may close its cursor on the way out.
    windows().Set(dataset, std::move(window)).reset();
}

DatasetWindow* FindDatasetWindow(const Dataset& dataset) {
    return windows().Find(dataset, [](const std::unique_ptr<DatasetWindow>& w) { return w.get(); });
}

int WholeRecordCount(const Dataset& dataset) {
    if (DatasetWindow* w = FindDatasetWindow(dataset)) {
        const int count = w->Count();
        // A negative count means every row is already held, so RecordCount is the whole.
        if (count >= 0)
            return count;
    }
    return dataset.RecordCount();
}

const Dataset* ShownRow(const Dataset& dataset, int index, int& row) {
    DatasetWindow* w = SeekingWindow(dataset);
    // With 200 rows before those held, index 205 is held row 5, while index 150 gives -50 and is
    // asked of the window.
    const int held = index - (w ? w->RowsBefore() : 0);
    if (held >= 0 && held < dataset.RecordCount()) {
        row = held;
        return &dataset;
    }
    return w ? w->Shown(index, row) : nullptr;
}

} // namespace praxo
