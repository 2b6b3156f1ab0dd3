#include "ScreenSweep.h"

#include "platform/ScriptedDialogs.h"
#include "platform/widgets/GuardedApplication.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>

namespace praxo::test {

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

// QObject::isSignalConnected is protected; its member pointer, taken through a descendant,
// is QObject's own and may be called on any object.
struct SignalPeek : QObject {
    static bool connected(const QObject* object, const QMetaMethod& signal) {
        return (object->*(&SignalPeek::isSignalConnected))(signal);
    }
};

bool insideQtControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w) ||
            qobject_cast<const QDialogButtonBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QHeaderView*>(w) || qobject_cast<const QComboBox*>(w))
            return true;
    // The corner button of a table selects all.
    return qobject_cast<const QTableView*>(widget->parentWidget()) != nullptr;
}

bool isStateControl(const QAbstractButton* button) {
    return qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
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

QString withoutMnemonic(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

bool isCloseButton(const QAbstractButton* button) {
    const QString text = withoutMnemonic(button->text()).trimmed();
    return button->objectName() == QLatin1String("B_Sair") || text == QLatin1String("Sair") ||
           text == QLatin1String("Fechar");
}

QString controlName(const QObject* control) {
    if (!control->objectName().isEmpty())
        return control->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return QStringLiteral("\"%1\"").arg(withoutMnemonic(button->text()));
    if (auto* action = qobject_cast<const QAction*>(control))
        return QStringLiteral("\"%1\"").arg(withoutMnemonic(action->text()));
    return QString::fromLatin1(control->metaObject()->className());
}

// The edit a "..." button searches for: the nearest edit on its left, on the same line.
QLineEdit* editBeside(const QAbstractButton& button) {
    QWidget* parent = button.parentWidget();
    if (!parent)
        return nullptr;
    QLineEdit* best = nullptr;
    const QRect at = button.geometry();
    for (QLineEdit* edit : parent->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        const QRect e = edit->geometry();
        if (!edit->isVisible() || e.right() > at.left() + 2 || std::abs(e.center().y() - at.center().y()) > at.height())
            continue;
        if (!best || e.right() > best->geometry().right())
            best = edit;
    }
    return best;
}

// A text of a library may live in the library's own memory (a literal); the sweep keeps
// its own copy, read after the libraries are unloaded.
QString own(const QString& text) { return QString(text.constData(), text.size()); }

} // namespace

namespace {
int showing = 0;
} // namespace

bool SweepApplication::notify(QObject* receiver, QEvent* event) {
    const bool show = event->type() == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow();
    showing += show;
    const bool result = GuardedApplication::notify(receiver, event);
    showing -= show;
    return result;
}

bool SweepApplication::ShowingAWindow() { return showing > 0; }

ScreenSweep::ScreenSweep(ScriptedDialogs& dialogs) : dialogs_(dialogs) {
    poller_.setInterval(25);
    QObject::connect(&poller_, &QTimer::timeout, [this] { answerModal(); });
    poller_.start();
    watcher_.setInterval(25);
    QObject::connect(&watcher_, &QTimer::timeout, [this] { watchForScreen(); });
}

ScreenSweep::~ScreenSweep() {
    poller_.stop();
    watcher_.stop();
}

QString ScreenSweep::nameOf(const QWidget* widget) {
    if (!widget)
        return {};
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

void ScreenSweep::note(const QWidget* window, const QString& control, const QString& what, const QString& example) {
    Finding f{own(window ? nameOf(window) : QString()), own(control), own(what)};
    if (!example.isEmpty())
        std::fprintf(stderr, "sweep: %s / %s: %s: %s\n", qPrintable(f.window), qPrintable(f.control), qPrintable(f.what),
                     qPrintable(example));
    if (std::find(findings_.begin(), findings_.end(), f) == findings_.end())
        findings_.push_back(std::move(f));
}

QWidget* ScreenSweep::newScreen(const std::set<QWidget*>& before, const QString& expected) const {
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.count(w) && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
            (expected.isEmpty() || nameOf(w) == expected) && (!modal || modal == w))
            return w;
    return nullptr;
}

void ScreenSweep::SweepScreen(const QString& exportName, const QString& expected, const std::function<int()>& open) {
    pending_ = {own(exportName), own(expected), {}, false};
    for (QWidget* w : QApplication::topLevelWidgets())
        pending_.before.insert(w);
    const int escaped = GuardedApplication::EscapedErrors();
    watcher_.start();
    const int result = open();
    watcher_.stop();
    QCoreApplication::processEvents();
    if (!pending_.found && (result != 0 || GuardedApplication::EscapedErrors() != escaped))
        findings_.push_back({own(exportName), {}, QStringLiteral("the screen did not open")});
    if (pending_.found)
        return;
    // A modeless screen: the window it left shown, whatever its name.
    QPointer<QWidget> screen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!pending_.before.count(w) && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            screen = w;
    if (!screen) {
        findings_.push_back({own(exportName), {}, QStringLiteral("no window shown")});
        return;
    }
    pending_.found = true;
    sweepWindow(*screen, exportName, expected);
}

void ScreenSweep::watchForScreen() {
    if (pending_.found || SweepApplication::ShowingAWindow())
        return;
    QWidget* screen = newScreen(pending_.before, pending_.expected);
    if (!screen)
        return;
    pending_.found = true;
    watcher_.stop();
    const Pending at = pending_;
    sweepWindow(*screen, at.exportName, at.expected);
}

void ScreenSweep::sweepWindow(QWidget& window, const QString& exportName, const QString& expected) {
    if (OnScreenFound)
        OnScreenFound();
    QPointer<QWidget> screen(&window);
    windows_.insert(own(nameOf(screen)));
    if (nameOf(screen) != expected)
        findings_.push_back({own(exportName), own(nameOf(screen)), QStringLiteral("opened another window than the table says")});
    sweeping_ = screen;
    readWindow(*screen);
    if (screen)
        pressAll(*screen);
    if (screen)
        closeScreen(*screen);
    sweeping_ = nullptr;
}

void ScreenSweep::readWindow(QWidget& window) {
    QCoreApplication::processEvents();
    checkControlsAct(window);
    checkTexts(window);
    checkLists(window);
    checkFit(window);
}

void ScreenSweep::checkControlsAct(QWidget& window) {
    static const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
    static const QMetaMethod pressed = QMetaMethod::fromSignal(&QAbstractButton::pressed);
    static const QMetaMethod released = QMetaMethod::fromSignal(&QAbstractButton::released);
    static const QMetaMethod toggled = QMetaMethod::fromSignal(&QAbstractButton::toggled);
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || isStateControl(b) || b->objectName().startsWith(QLatin1String("qt_")) ||
            insideQtControl(b, &window))
            continue;
        bool acts = SignalPeek::connected(b, clicked) || SignalPeek::connected(b, pressed) ||
                    SignalPeek::connected(b, released) || SignalPeek::connected(b, toggled);
        if (auto* tool = qobject_cast<QToolButton*>(b))
            acts = acts || tool->menu() || tool->defaultAction();
        if (auto* push = qobject_cast<QPushButton*>(b))
            acts = acts || push->menu();
        if (!acts)
            note(&window, controlName(b), QStringLiteral("button connected to nothing"));
    }
    static const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    static const QMetaMethod actionToggled = QMetaMethod::fromSignal(&QAction::toggled);
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->isSeparator() || !a->isEnabled() || !a->isVisible() || a->menu() || qobject_cast<QWidgetAction*>(a) ||
            a->text().isEmpty() || a->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* bar = qobject_cast<QToolBar*>(a->parent()); bar && bar->toggleViewAction() == a)
            continue;
        if (qobject_cast<QLineEdit*>(a->parent()))
            continue;
        if (!SignalPeek::connected(a, triggered) && !SignalPeek::connected(a, actionToggled))
            note(&window, controlName(a), QStringLiteral("menu item connected to nothing"));
    }
}

void ScreenSweep::checkTexts(QWidget& window) {
    static const QRegularExpression columnName(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    // An object name read as a word ("Impressos") may well be the caption; one that reads as
    // an identifier ("SpeedButton1", "tabBanrisulContaCorrente") is not.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z]+([A-Z0-9_][A-Za-z0-9_]*)$"));
    std::set<QString> objectNames;
    for (QObject* o : window.findChildren<QObject*>())
        if (o->objectName().size() >= 3 && !o->objectName().startsWith(QLatin1String("qt_")))
            objectNames.insert(o->objectName());
    objectNames.insert(window.objectName());
    auto check = [&](const QString& shown, const QString& where) {
        const QString text = withoutMnemonic(shown).trimmed();
        if (text.isEmpty())
            return;
        if (objectNames.count(text) && identifier.match(text).hasMatch())
            note(&window, where, QStringLiteral("internal name shown"), text);
        else if (columnName.match(text).hasMatch())
            note(&window, where, QStringLiteral("column names shown"), text);
    };
    check(window.windowTitle(), QStringLiteral("title"));
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        check(label->text(), controlName(label));
        if (!label->buddy() && hasMnemonic(label->text()))
            note(&window, controlName(label), QStringLiteral("literal & in a caption: ") + label->text());
    }
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && !insideQtControl(b, &window))
            check(b->text(), controlName(b));
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (box->isVisible())
            check(box->title(), controlName(box));
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        if (tabs->isVisible())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    check(tabs->tabText(i), controlName(tabs));
    for (QTableView* view : window.findChildren<QTableView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c) && view->horizontalHeader()->sectionSize(c) > 0)
                check(view->model()->headerData(c, Qt::Horizontal).toString(), controlName(view));
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        if (combo->isVisible())
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i), controlName(combo));
}

void ScreenSweep::checkLists(QWidget& window) {
    static const QRegularExpression english(QStringLiteral("^-?\\d+\\.\\d+$"));
    for (QTableView* view : window.findChildren<QTableView*>()) {
        QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model)
            continue;
        const int rows = std::min(model->rowCount(), 40);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            for (int r = 0; r < rows; ++r) {
                const QModelIndex index = model->index(r, c);
                const QVariant value = model->data(index, Qt::EditRole);
                if (value.typeId() != QMetaType::Double)
                    continue;
                const QString shown = model->data(index, Qt::DisplayRole).toString();
                const double number = value.toDouble();
                const bool fraction = std::abs(number - std::round(number)) > 1e-9;
                if (english.match(shown).hasMatch() || (fraction && !shown.isEmpty() && !shown.contains(QLatin1Char(',')))) {
                    note(&window, controlName(view) + QLatin1Char('.') + model->headerData(c, Qt::Horizontal).toString(),
                         QStringLiteral("amount shown without its display format"));
                    break;
                }
            }
        }
    }
}

void ScreenSweep::checkFit(QWidget& window) {
    const QSize size = window.size();
    if (size.width() > kScreenWidth || size.height() > kScreenHeight)
        note(&window, {}, QStringLiteral("larger than 1366x768 without scrolling"),
             QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    // A tool bar too narrow for its buttons shows its extension arrow and hides the rest.
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        if (bar->isVisible())
            if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")); more && more->isVisible())
                note(&window, controlName(bar), QStringLiteral("tool buttons hidden behind the tool bar's arrow"));
}

void ScreenSweep::press(QWidget& window, QWidget& control, const std::function<void()>& how) {
    const int escaped = GuardedApplication::EscapedErrors();
    const std::size_t shown = dialogs_.Shown().size();
    const QString name = controlName(&control);
    answered_.clear();
    how();
    QCoreApplication::processEvents();
    if (GuardedApplication::EscapedErrors() != escaped)
        note(&window, name, QStringLiteral("an error escaped its handler"));
    for (std::size_t i = shown; i < dialogs_.Shown().size(); ++i)
        if (dialogs_.Shown()[i].kind == QLatin1String("error"))
            note(&window, name, QStringLiteral("error window: ") + dialogs_.Shown()[i].text.section(QLatin1Char('\n'), 0, 0).left(100));
}

void ScreenSweep::pressAll(QWidget& window) {
    QPointer<QWidget> alive(&window);
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && !isStateControl(b) && !isCloseButton(b) && !insideQtControl(b, &window) &&
            !b->objectName().startsWith(QLatin1String("qt_")))
            buttons.emplace_back(b);
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!alive || !alive->isVisible())
            return;
        if (!b || !b->isVisible() || !b->isEnabled() || isCloseButton(b))
            continue;
        const bool search = b->text() == QLatin1String("...");
        searchCaller_ = b.data();
        searchChose_ = false;
        QPointer<QLineEdit> edit = search ? editBeside(*b) : nullptr;
        press(window, *b, [&] { QTest::mouseClick(b.data(), Qt::LeftButton); });
        if (!alive)
            return;
        if (search && searchChose_ && edit && edit->text().trimmed().isEmpty())
            note(&window, controlName(b.data()), QStringLiteral("search chose a row and the field stayed empty"));
        searchCaller_ = nullptr;
    }
    // F3 in every edit a search may serve.
    std::vector<QPointer<QLineEdit>> edits;
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !insideQtControl(e, &window))
            edits.emplace_back(e);
    for (const QPointer<QLineEdit>& e : edits) {
        if (!alive || !alive->isVisible())
            return;
        if (!e || !e->isVisible() || !e->isEnabled())
            continue;
        searchCaller_ = e.data();
        searchChose_ = false;
        press(window, *e, [&] {
            e->setFocus();
            QTest::keyClick(e.data(), Qt::Key_F3);
        });
        if (!alive)
            return;
        if (searchChose_ && e && e->text().trimmed().isEmpty())
            note(&window, controlName(e.data()), QStringLiteral("F3 search chose a row and the field stayed empty"));
        searchCaller_ = nullptr;
    }
    // The keys the lists and editors answer.
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_F9}) {
        if (!alive || !alive->isVisible())
            return;
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == alive
                              ? QApplication::focusWidget()
                              : alive.data();
        press(window, *target, [&] { QTest::keyClick(target, key); });
    }
}

void ScreenSweep::closeScreen(QWidget& window) {
    QPointer<QWidget> alive(&window);
    QAbstractButton* sair = nullptr;
    QAbstractButton* cancela = nullptr;  // a wizard's way out, which asks first
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        if (isCloseButton(b))
            sair = b;
        else if (withoutMnemonic(b->text()).trimmed() == QLatin1String("Cancelar"))
            cancela = b;
    }
    if (sair) {
        const std::size_t asked = dialogs_.Shown().size();
        press(window, *sair, [&] { QTest::mouseClick(sair, Qt::LeftButton); });
        QCoreApplication::processEvents();
        // A screen that asks before it lets go (what leaving throws away) is answered "Sim"
        // the second time, as the clerk who means to leave would.
        if (alive && alive->isVisible() && dialogs_.Shown().size() > asked) {
            dialogs_.SetDefaultConfirmation(true);
            press(*alive, *sair, [&] { QTest::mouseClick(sair, Qt::LeftButton); });
            dialogs_.SetDefaultConfirmation(false);
        }
    } else if (cancela) {
        dialogs_.SetDefaultConfirmation(true);
        press(window, *cancela, [&] { QTest::mouseClick(cancela, Qt::LeftButton); });
        dialogs_.SetDefaultConfirmation(false);
    } else {
        press(window, window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    }
    QCoreApplication::processEvents();
    if (alive && alive->isVisible()) {
        note(alive, sair ? controlName(sair) : QStringLiteral("Escape"), QStringLiteral("did not close the screen"));
        alive->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ScreenSweep::answerModal() {
    static std::map<const QWidget*, int> attempts;
    QWidget* modal = QApplication::activeModalWidget();
    if (answering_ || !modal || modal == sweeping_ || !modal->isVisible() || SweepApplication::ShowingAWindow())
        return;
    // A modal screen about to be swept is the watcher's.
    if (!pending_.found && nameOf(modal) == pending_.expected && !pending_.before.count(modal))
        return;
    ++answering_;
    if (!answered_.count(modal)) {
        answered_.insert(modal);
        attempts[modal] = 0;
        windows_.insert(own(nameOf(modal)));
        readWindow(*modal);
        if (QString::fromLatin1(modal->metaObject()->className()).contains(QLatin1String("Pesquisa")) ||
            modal->property("praxoStatement").isValid()) {
            answerSearch(*modal);
            --answering_;
            return;
        }
    }
    const int tries = attempts[modal]++;
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && tries == 0)
        dialog->reject();
    else if (tries <= 1)
        modal->close();
    else
        modal->hide();  // a dialog that refuses to close still ends its modal loop hidden
    --answering_;
}

void ScreenSweep::answerSearch(QWidget& dialog) {
    const QString statement = dialog.property("praxoStatement").toString();
    if (!statement.contains(QLatin1String("select"), Qt::CaseInsensitive))
        note(&dialog, searchCaller_ ? controlName(searchCaller_) : QString(),
             QStringLiteral("search opened without its caller's statement"));
    QTableView* grid = dialog.findChild<QTableView*>();
    auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("B_OK"));
    if (grid && grid->model() && grid->model()->rowCount() > 0 && ok && ok->isEnabled()) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::mouseClick(ok, Qt::LeftButton);
        searchChose_ = true;
        return;
    }
    if (auto* d = qobject_cast<QDialog*>(&dialog))
        d->reject();
    else
        dialog.hide();
}

} // namespace praxo::test
