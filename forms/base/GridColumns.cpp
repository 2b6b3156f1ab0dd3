#include "GridColumns.h"

#include "DataControls.h"

#include "platform/Dataset.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace praxo {

namespace {

constexpr int kMaxColumn = 360;  // a long text is read in its tooltip, not across the screen
// The rows a column is fitted to: those on the screen, and at least these many of a list
// not laid out yet. Every row read would cost a cell's text each: seconds for a list's
// first thousand rows before the window paints.
constexpr int kFewestRows = 20;

void fitNow(QTableView& view) {
    QAbstractItemModel* model = view.model();
    QHeaderView* header = view.horizontalHeader();
    if (!model || !header)
        return;
    const QFontMetrics metrics(view.font());
    const QFontMetrics titleMetrics(header->font());
    const int rowHeight = std::max(1, view.verticalHeader()->defaultSectionSize());
    const int shown = std::max(kFewestRows, view.viewport()->height() / rowHeight + 1);
    const int first = std::max(0, view.rowAt(0));
    const int last = std::min(model->rowCount(), first + shown);
    int description = -1, widest = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c))
            continue;
        int width = titleMetrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 24;
        int longest = 0;
        for (int r = first; r < last; ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = model->data(index).toString();
            const int textWidth = metrics.horizontalAdvance(text) + 12;
            width = std::max(width, textWidth);
            const QVariant align = model->data(index, Qt::TextAlignmentRole);
            const int flags = align.metaType() == QMetaType::fromType<Qt::Alignment>() ? int(align.value<Qt::Alignment>())
                                                                                       : align.toInt();
            const bool leftText = !(flags & Qt::AlignRight);
            if (leftText && !model->data(index, Qt::CheckStateRole).isValid())
                longest = std::max(longest, textWidth);
        }
        if (model->data(model->index(first, c), Qt::CheckStateRole).isValid())
            width = std::max(titleMetrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 24, 40);
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        header->resizeSection(c, std::min(width, kMaxColumn));
        if (longest > widest) {
            widest = longest;
            description = c;
        }
    }
    // The text column with the longest texts is the list's description: it gets the room
    // the others leave.
    header->setStretchLastSection(false);
    if (description >= 0)
        header->setSectionResizeMode(description, QHeaderView::Stretch);
}

} // namespace

void FitColumnsToContent(QTableView& view) {
    if (view.property("praxoFitsColumns").toBool())
        return;
    view.setProperty("praxoFitsColumns", true);
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideRight);
    auto refit = [&view] {
        // After the view has taken the new rows in.
        QTimer::singleShot(0, &view, [&view] { fitNow(view); });
    };
    if (QAbstractItemModel* model = view.model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, &view, refit);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &view, refit);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &view, refit);
    }
    fitNow(view);
}

} // namespace praxo
