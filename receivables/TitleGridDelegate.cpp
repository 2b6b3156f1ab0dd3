/*
 * Applies the title grid's row rules to a Dataset held by reference: it works out a text colour
 * and a button test for a row, and turns input on two kinds of cell into callbacks. Both rules
 * fetch the row through shownRow; a null result, or an index past the record count, falls back to
 * black text or no button. Painting and input handling share TemBotao, so a cell takes button
 * clicks under the same test that draws the button. The dataset must outlive the delegate.
 */
#include "TitleGridDelegate.h"

#include "TF_Titulo_Receber_Novo.h"

#include "platform/Dataset.h"
#include "platform/DatasetWindow.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace praxo {

TitleGridDelegate::TitleGridDelegate(Dataset& titulos, QObject* parent) : QStyledItemDelegate(parent), titulos_(titulos) {}

namespace {

// The grid's row `row` as the list holds it or its window read it for showing; nullptr when
// there is none (a failed read shows the row uncoloured).
const Dataset* shownRow(const Dataset& titulos, int row, int& at) {
    try {
        // Callers must pair `at` with the returned dataset, because `row` is only the grid's own
        // numbering.
        return row < 0 ? nullptr : ShownRow(titulos, row, at);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

QColor TitleGridDelegate::CorDaLinha(int row) const {
    const int baixa = titulos_.FieldIndex(QStringLiteral("DATA_BAIXA"));
    const int vencimento = titulos_.FieldIndex(QStringLiteral("DATA_VENCIMENTO"));
    int at = 0;
    const Dataset* linhas = baixa < 0 || vencimento < 0 ? nullptr : shownRow(titulos_, row, at);
    if (!linhas || at >= linhas->RecordCount())
        return Qt::black;
    if (!linhas->ValueAt(at, baixa).isNull())
        return Qt::black;
    const QDate venc = linhas->ValueAt(at, vencimento).toDate();
    // The comparison is strict: if today is 10 March, a due date of 9 March gives red and 10 March
    // still gives blue. A null due date converts to an invalid date and also gives blue.
    return venc.isValid() && venc < TF_Titulo_Receber_Novo::Hoje() ? Qt::red : Qt::blue;
}

bool TitleGridDelegate::TemBotao(const QModelIndex& index) const {
    const int gerado = titulos_.FieldIndex(QStringLiteral("GERADO"));
    const int quantidade = titulos_.FieldIndex(QStringLiteral("QTDE_INCONSISTENCIAS"));
    // Compares a model column with a dataset field index, so the two must share one numbering.
    // Testing it before shownRow spares the other cells a row read.
    if (gerado < 0 || quantidade < 0 || index.column() != gerado)
        return false;
    int at = 0;
    const Dataset* linhas = shownRow(titulos_, index.row(), at);
    if (!linhas || at >= linhas->RecordCount())
        return false;
    return linhas->ValueAt(at, gerado).toString() == QStringLiteral("Não") && linhas->ValueAt(at, quantidade).toInt() > 0;
}

void TitleGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!TemBotao(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = index.data(Qt::DisplayRole).toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Drawn straight through the style, so the colours set in initStyleOption do not reach this
    // cell.
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool TitleGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (OnMarca && index.column() == titulos_.FieldIndex(QStringLiteral("check"))) {
        const bool clique = event->type() == QEvent::MouseButtonRelease &&
                            static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton &&
                            option.rect.contains(static_cast<const QMouseEvent*>(event)->position().toPoint());
        const bool espaco = event->type() == QEvent::KeyPress && (static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space ||
                                                                   static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Select);
        if (clique || espaco) {
            OnMarca(index.row());
            // Returning true ends the handling here, so the base class does not toggle the check
            // state as well.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && TemBotao(index) && OnBotaoInconsistencia) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
            OnBotaoInconsistencia(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void TitleGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Must follow the base call, which fills the option from the model and could replace this
    // colour.
    option->palette.setColor(QPalette::Text, CorDaLinha(index.row()));
    option->palette.setColor(QPalette::Highlight, QColor(0, 0, 128));  // navy
    option->palette.setColor(QPalette::HighlightedText, Qt::white);
}

} // namespace praxo
