#include "WindowPolish.h"

#include "GridColumns.h"

#include "platform/widgets/GuardedApplication.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>

namespace praxo {

namespace {

const char* const kPolished = "praxoPolished";

bool takesFocus(const QWidget* w) {
    return w && w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QLabel*>(w);
}

// The first widget a layout item holds, itself or inside its layouts, that `pick` answers
// for (pick may answer a child of the widget it is given).
QWidget* firstHeld(QLayoutItem* item, const std::function<QWidget*(QWidget*)>& pick) {
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget())
        return pick(w);
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* w = firstHeld(layout->itemAt(i), pick))
                return w;
    return nullptr;
}

QWidget* firstFocusable(QLayoutItem* item) {
    return firstHeld(item, [](QWidget* w) -> QWidget* {
        if (takesFocus(w))
            return w;
        for (QWidget* child : w->findChildren<QWidget*>())
            if (takesFocus(child))
                return child;
        return nullptr;
    });
}

QLayout* layoutHolding(QLayout* layout, QWidget* widget) {
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layoutHolding(layout->itemAt(i)->layout(), widget))
            return inner;
    return nullptr;
}

// The control a caption stands for: the field beside it in its layout, else the next
// control its parent created after it.
QWidget* buddyOf(QLabel& label) {
    QWidget* parent = label.parentWidget();
    if (!parent)
        return nullptr;
    if (QLayout* layout = layoutHolding(parent->layout(), &label)) {
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            int row = -1;
            QFormLayout::ItemRole role;
            form->getWidgetPosition(&label, &row, &role);
            if (row >= 0)
                if (QWidget* w = firstFocusable(form->itemAt(row, QFormLayout::FieldRole)))
                    return w;
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(&label), &row, &column, &rowSpan, &columnSpan);
            for (int c = column + columnSpan; c < grid->columnCount(); ++c)
                if (QWidget* w = firstFocusable(grid->itemAtPosition(row, c)))
                    return w;
            if (QWidget* w = firstFocusable(grid->itemAtPosition(row + rowSpan, column)))
                return w;
        } else {
            for (int i = layout->indexOf(&label) + 1; i < layout->count(); ++i)
                if (QWidget* w = firstFocusable(layout->itemAt(i)))
                    return w;
        }
    }
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(&label) + 1; i < siblings.size(); ++i) {
        auto* w = qobject_cast<QWidget*>(siblings.at(i));
        if (w && !w->isWindow() && takesFocus(w))
            return w;
    }
    return nullptr;
}

bool hasMnemonic(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return true;
        }
    return false;
}

QString withoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            out += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            out += text.at(++i);
    }
    return out;
}

// A label Qt shows as rich text, where "&" starts an entity ("&#9632;"), never a mnemonic.
bool showsRichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

void tieCaptions(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() || showsRichText(*label) || !hasMnemonic(label->text()))
            continue;
        if (QWidget* buddy = buddyOf(*label))
            label->setBuddy(buddy);
        else
            label->setText(withoutMnemonic(label->text()));
    }
}

void searchButtonsOutOfTabChain(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text() == QLatin1String("..."))
            button->setFocusPolicy(Qt::NoFocus);
}

// A field that only shows a text (a description beside its code) shows its start, as a
// clerk reads it; setting a text leaves the caret, and the view, at its end.
void readOnlyFromTheStart(QWidget& window) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly() && edit->focusPolicy() != Qt::NoFocus)
            continue;
        edit->setCursorPosition(0);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
            if (!edit->hasFocus())
                edit->setCursorPosition(0);
        });
    }
}

void readableWhenDisabled(QPalette& palette) {
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf2, 0xf2, 0xf2));
}

void readableDisabledFields(QWidget& window) {
    QPalette palette = window.palette();
    readableWhenDisabled(palette);
    window.setPalette(palette);
    // A field given a style sheet (a background colour; a screen's locks set one) takes its
    // colours from the application instead of its window, unless it has a palette of its own.
    for (QWidget* field : window.findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
            qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field) || qobject_cast<QComboBox*>(field)) {
            QPalette own = field->palette();
            readableWhenDisabled(own);
            if (qobject_cast<QComboBox*>(field))  // a list's chosen item is painted as a button's text
                own.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x40, 0x40, 0x40));
            field->setPalette(own);
        }
}

// A click into a date, or the window opening on it, puts the caret in a full section, where
// typed digits are refused: the section the caret is in is selected instead, so that the
// date typed replaces it and runs on. Only the first digit typed after reaching the date
// selects; the next ones go on from where it left. Eight digits typed in a row are a whole
// date (ddmmyyyy) wherever the caret stood when they began.
class SectionOnClick : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QDateTimeEdit*>(watched);
        if (!edit)
            edit = qobject_cast<QDateTimeEdit*>(watched->parent());
        if (!edit)
            return false;
        QLineEdit* text = edit->findChild<QLineEdit*>();
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            digits_.clear();
            QTimer::singleShot(0, edit, [edit, text] {
                if (edit->hasFocus() && text && !text->hasSelectedText())
                    edit->setSelectedSection(edit->currentSection());
            });
            break;
        case QEvent::FocusIn:
            fresh_ = true;
            digits_.clear();
            break;
        case QEvent::KeyPress:
            if (edit->isReadOnly())  // a date the screen keeps locked takes no typed date
                break;
            if (wholeDate(*edit, static_cast<QKeyEvent*>(event)->text()))
                return true;
            if (watched == edit) {
                const QString typed = static_cast<QKeyEvent*>(event)->text();
                if (fresh_ && typed.size() == 1 && typed.at(0).isDigit() && text && !text->hasSelectedText())
                    edit->setSelectedSection(edit->currentSection());
                fresh_ = false;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Keeps the digits typed in a row (separators pass); true when the eighth made a date,
    // which then replaces the whole date.
    bool wholeDate(QDateTimeEdit& edit, const QString& typed) {
        if (typed.size() != 1 || !(typed.at(0).isDigit() || typed.at(0) == QLatin1Char('/'))) {
            digits_.clear();
            return false;
        }
        if (typed.at(0) == QLatin1Char('/'))
            return false;
        digits_ += typed;
        if (digits_.size() < 8)
            return false;
        const QDate date = QDate::fromString(digits_, QStringLiteral("ddMMyyyy"));
        digits_.clear();
        if (!date.isValid() || (edit.minimumDate().isValid() && date < edit.minimumDate()) ||
            (edit.maximumDate().isValid() && date > edit.maximumDate()))
            return false;
        edit.setDate(date);
        // The caret ends on the last section, where the typing did: Tab then leaves the date
        // as the clerk expects, instead of stepping back into its month.
        edit.setCurrentSectionIndex(edit.sectionCount() - 1);
        return true;
    }

    bool fresh_ = false;
    QString digits_;
};

// A date reads dd/mm/yyyy whatever the process's default language (a screen, a library or
// a test may change it at any time): a format that names the month in words is replaced.
bool numericDateFormat(const QString& format) {
    return format.contains(QLatin1String("yyyy")) && !format.contains(QLatin1String("MMM")) &&
           !format.contains(QLatin1String("ddd"));
}

void typedDates(QWidget& window) {
    for (QDateEdit* edit : window.findChildren<QDateEdit*>()) {
        if (!numericDateFormat(edit->displayFormat()))
            edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        edit->setCurrentSectionIndex(0);
        auto* filter = new SectionOnClick(edit);  // goes with the edit (and its library)
        edit->installEventFilter(filter);
        if (QLineEdit* text = edit->findChild<QLineEdit*>(); text && text->parent() == edit)
            text->installEventFilter(filter);
    }
}

// The wheel scrolls the fields under the mouse; over a tab bar it would change the page
// the clerk is typing on, so there it does nothing.
class NoWheelPages : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

void tabBarsIgnoreTheWheel(QWidget& window) {
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        bar->installEventFilter(new NoWheelPages(bar));  // goes with the bar (and its library)
}

void fitLists(QWidget& window) {
    for (QTableView* view : window.findChildren<QTableView*>())
        FitColumnsToContent(*view);
}

bool isButtonRow(QLayoutItem* item) {
    if (QWidget* w = item->widget())
        return qobject_cast<QDialogButtonBox*>(w) || qobject_cast<QAbstractButton*>(w);
    QLayout* layout = item->layout();
    if (!layout)
        return false;
    bool anyButton = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* inner = layout->itemAt(i);
        if (inner->spacerItem())
            continue;
        if (!inner->widget() || !qobject_cast<QAbstractButton*>(inner->widget()))
            return false;
        anyButton = true;
    }
    return anyButton;
}

// Moves the window's fields into a scroll area; the tool bar above them and the button
// rows below them stay where they are. The scroll area takes the place of what it holds
// among the window's children: a search by name (findChild) walks the children in their
// order, and a window's own fields must be found before those of the dialogs it owns (the
// payable editor's "DBEdit2" before its cost-line dialog's).
void scrollFields(QWidget& window) {
    auto* main = qobject_cast<QBoxLayout*>(window.layout());
    if (!main || main->direction() != QBoxLayout::TopToBottom || window.findChild<QScrollArea*>(QStringLiteral("ScrollCampos")))
        return;
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QStringLiteral("ScrollCampos"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (QWidget* body = window.findChild<QWidget*>(QStringLiteral("Body"), Qt::FindDirectChildrenOnly);
        body && main->indexOf(body) >= 0) {
        scroll->stackUnder(body);
        main->replaceWidget(body, scroll);
        scroll->setWidget(body);
        body->show();  // a widget given a new parent is hidden until shown again
        scroll->show();
        main->activate();  // placed now: until the layout runs it lies over the tool bar
        return;
    }
    int first = 0, last = main->count();
    while (first < last && isButtonRow(main->itemAt(first)))
        ++first;
    while (last > first && (isButtonRow(main->itemAt(last - 1)) || main->itemAt(last - 1)->spacerItem()))
        --last;
    if (first >= last) {
        delete scroll;
        return;
    }
    for (int i = first; i < last; ++i)
        if (QWidget* w = firstHeld(main->itemAt(i), [](QWidget* held) { return held; })) {
            scroll->stackUnder(w);
            break;
        }
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("ScrollCamposConteudo"));
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(main->contentsMargins());
    for (int i = first; i < last; ++i) {
        const int stretch = main->stretch(first);
        QLayoutItem* item = main->takeAt(first);
        if (QWidget* w = item->widget()) {
            innerLayout->addWidget(w, stretch);
            delete item;
        } else if (QLayout* l = item->layout()) {
            innerLayout->addLayout(l);
        } else {
            innerLayout->addItem(item);
        }
    }
    scroll->setWidget(inner);
    inner->show();
    main->insertWidget(first, scroll, 1);
    scroll->show();
    // Placed now, not when the event loop gets to the layout: until then the new scroll area
    // lies at the window's corner, over the tool bar, and takes the clicks meant for its buttons.
    main->activate();
}

// A tool bar narrower than its buttons hides the last ones (Sair among them) behind its
// extension arrow: the window opens wide enough to show them all, as far as the screen allows.
void toolButtonsInSight(QWidget& window) {
    int wanted = window.width();
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        if (bar->window() == &window && bar->orientation() == Qt::Horizontal && !bar->isHidden())
            wanted = std::max(wanted, window.width() + bar->sizeHint().width() - bar->width());
    if (wanted > window.width())
        window.resize(std::min(wanted, MaxWindowSize.width()), window.height());
}

// A tab bar narrower than its tabs scrolls them, and once a tab at its end is hidden (a
// screen's lock hides one) it takes the rest for in sight: it shows the tabs only up to the
// current one and its arrows stay off. So no bar scrolls: the window opens wide enough for
// its tabs as far as the screen allows, and tabs that still do not fit are shortened, each
// with its whole caption as its hint.
void tabsInSight(QWidget& window) {
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        if (pages->window() != &window)
            continue;
        QTabBar* bar = pages->tabBar();
        int wanted = 0;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabToolTip(i).isEmpty())
                pages->setTabToolTip(i, withoutMnemonic(pages->tabText(i)));
            if (pages->isTabVisible(i))
                wanted += bar->fontMetrics().horizontalAdvance(withoutMnemonic(pages->tabText(i))) + 24;
        }
        pages->setUsesScrollButtons(false);
        pages->setElideMode(Qt::ElideRight);
        // The tabs' room beside the window's frame and margins.
        const int extra = window.width() - std::max(pages->width(), 1) + 16;
        if (pages->isVisibleTo(&window) && wanted + extra > window.width())
            window.resize(std::min(wanted + extra, MaxWindowSize.width()), window.height());
    }
}

void fitScreen(QWidget& window) {
    const QSize wanted = window.sizeHint().expandedTo(window.size());
    const QSize minimum = window.minimumSizeHint();
    if (wanted.height() <= MaxWindowSize.height() && wanted.width() <= MaxWindowSize.width() &&
        minimum.height() <= MaxWindowSize.height() && minimum.width() <= MaxWindowSize.width())
        return;
    scrollFields(window);
    window.setMinimumSize(window.minimumSize().boundedTo(MaxWindowSize));
    window.resize(window.size().boundedTo(MaxWindowSize).expandedTo(QSize(320, 200)));
}

// A window shown again (an editor kept for the next record) opens on its first fields, not
// where the last visit left its scrolled fields.
void fieldsFromTheTop(QWidget& window) {
    if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("ScrollCampos"))) {
        scroll->verticalScrollBar()->setValue(0);
        scroll->horizontalScrollBar()->setValue(0);
    }
}

class Polisher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                PolishWindow(*widget);
                fieldsFromTheTop(*widget);
            }
        }
        return false;
    }
};

} // namespace

void EnsureWindowPolish() {
    // Not a child of the application: a library unloaded before the application is torn
    // down takes its watcher with it (an event filter that is destroyed is dropped).
    static std::unique_ptr<Polisher> polisher;
    if (polisher || !qApp)
        return;
    InstallPortugueseTranslations();  // under a host that did not, Qt's own texts too
    polisher = std::make_unique<Polisher>();
    qApp->installEventFilter(polisher.get());
}

void PolishWindow(QWidget& window) {
    const Qt::WindowType type = window.windowType();
    if (window.property(kPolished).toBool() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
        qobject_cast<QMenu*>(&window))
        return;
    window.setProperty(kPolished, true);
    tieCaptions(window);
    searchButtonsOutOfTabChain(window);
    readableDisabledFields(window);
    readOnlyFromTheStart(window);
    typedDates(window);
    tabBarsIgnoreTheWheel(window);
    fitLists(window);
    toolButtonsInSight(window);
    tabsInSight(window);
    fitScreen(window);
}

} // namespace praxo
