// A dataset that holds only a window of a longer result (rows read from a server cursor a
// chunk at a time). Whoever fills the dataset attaches the window to it; the dataset then
// asks it for the following rows when Next goes past the last row held, for the first rows
// when First finds them gone, and for every row before anything that needs them all at
// once (Last, going back before the window, SetRecNo, Locate, filters, editing, row access
// by index). RecNo counts from the result's first row. RecordCount answers the rows held:
// WholeRecordCount answers the rows of the whole result.
//
// A window may instead keep every row it has read and add the following ones after them (a
// list the user scrolls, whose grid asks for more): the rows held are then always the
// result's first rows, so editing and row access by index need nothing more, and only what
// needs the end of the result (Last, Locate, SetRecNo, filters) reads it all.
//
// A window may also seek: hold any stretch of the result in place of the rows held, so that
// a grid over the dataset shows the whole result while few rows are held at once. The
// dataset then goes to any row (Last, SetRecNo, going back) by seeking instead of reading
// every row, the grid reads the rows it paints through ShownRow, and only what needs every
// row at once (Locate, filters) reads them all.
#pragma once

#include <memory>

namespace praxo {

class Dataset;

class DatasetWindow {
public:
    virtual ~DatasetWindow() = default;
    // Puts the rows that follow those held in their place; false, rows untouched, at the end.
    virtual bool Next(Dataset& dataset) = 0;
    // Brings the first rows back when others are held.
    virtual void First(Dataset& dataset) = 0;
    // Loads every row of the result, the current row staying the same row; afterwards the
    // dataset is an ordinary one and the window does nothing more.
    virtual void All(Dataset& dataset) = 0;
    // Rows of the result before those held.
    virtual int RowsBefore() const = 0;
    // Rows of the whole result; -1 once every row is held.
    virtual int Count() = 0;
    // Whether Next adds rows after those held instead of putting others in their place.
    virtual bool KeepsRows() const { return false; }
    // Whether rows of the result are still to be read; for a window that seeks, whether the
    // rows held are the result's first ones and the others are not counted yet.
    virtual bool MoreRows() const { return false; }

    // Whether Seek and Shown can be asked.
    virtual bool Seeks() const { return false; }
    // Holds the result's row `index` (from 0) and rows about it in place of those held; the
    // dataset then puts its current row where it wants it.
    virtual void Seek(Dataset&, int) {}
    // The result's row `index` for showing it, when the dataset does not hold it: the rows
    // the window read aside for the grid, `row` set to its place there; nullptr past the end.
    virtual const Dataset* Shown(int, int&) { return nullptr; }
    // True while Seek replaces the rows held: the result is the same result.
    virtual bool Moving() const { return false; }
};

// Attaches the window (nullptr detaches and frees it). Closing or destroying the dataset
// detaches it.
void SetDatasetWindow(const Dataset& dataset, std::unique_ptr<DatasetWindow> window);
DatasetWindow* FindDatasetWindow(const Dataset& dataset);
int WholeRecordCount(const Dataset& dataset);

// What the dataset asks of its window, when it has one.
inline void LoadWholeResult(Dataset& dataset) {
    if (DatasetWindow* w = FindDatasetWindow(dataset))
        w->All(dataset);
}
// What editing and access by index ask: the rows held stay the same rows at the same
// places. A window that keeps its rows already holds them so.
// A window that seeks keeps them so until something moves to a row it does not hold.
inline void HoldRowsInPlace(Dataset& dataset) {
    if (DatasetWindow* w = FindDatasetWindow(dataset); w && !w->KeepsRows() && !w->Seeks())
        w->All(dataset);
}
inline int RowsBeforeWindow(const Dataset& dataset) {
    const DatasetWindow* w = FindDatasetWindow(dataset);
    return w ? w->RowsBefore() : 0;
}
inline DatasetWindow* SeekingWindow(const Dataset& dataset) {
    DatasetWindow* w = FindDatasetWindow(dataset);
    return w && w->Seeks() ? w : nullptr;
}
// The result's row `index` (from 0) as a grid shows it: the dataset to read it from (the
// one given, or the rows its window read aside) and `row`, its place there; nullptr when
// there is no such row. Without a window that seeks, the dataset's own row `index`.
const Dataset* ShownRow(const Dataset& dataset, int index, int& row);

} // namespace praxo
