/*
 * Drives the screens of a Qt widgets program as a clerk would and collects findings about what
 * their windows show and do. SweepScreen calls the function that opens a screen; a modal screen is
 * picked up by a timer while that call still blocks, a modeless one after it returns, and both end
 * in sweepWindow, which reads the texts, presses the controls page by page and closes the window.
 * Controls are pressed through press, which compares the window before and after. Meanwhile a
 * second timer answers the modal dialogs that presses open: it picks a row, sweeps the dialog or
 * closes it. Since a press may destroy its own window, pointers are held in QPointer and tested
 * again after it.
 */
#include "ScreenSweep.h"

#include "platform/ScriptedDialogs.h"
#include "platform/widgets/GuardedApplication.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QBoxLayout>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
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

// A control the sweep pressed (a window: whose keys it typed) is not pressed again.
const char* const kPressed = "praxoSweepPressed";
// Set on a window once F9 was typed in it, so that the later rounds of pressAll, one for each page
// opened, do not search again.
const char* const kSearched = "praxoSweepSearched";
// Dialogs opened from dialogs are swept this deep (the screen's editor is 1, its companion
// dialogs 2); deeper ones are read and closed.
constexpr std::size_t kDialogDepth = 2;

// The largest window checkFit lets pass: 1366 by 768 is accepted, one pixel more either way is
// noted. The finding's text spells the two numbers out, so it has to change with them.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

// What the window shows, as one text: two presses that leave it the same did nothing the
// clerk could see in it. The focus is left out (a click gives it to the button pressed).
QString shownState(QWidget& window) {
    // One part for each widget below the window, hidden ones included, so a control that only
    // appears, disappears or turns grey changes the text as well.
    QStringList parts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Visible and enabled as two digits: a shown button that is disabled goes from "11" to
        // "10".
        QString part = QString::number(int(w->isVisible())) + QString::number(int(w->isEnabled()));
        // The first cast that fits decides what is added. A view gives its model's address, row
        // count (-1 without a model) and current cell, so a value changed inside a row leaves this
        // text as it was; ModelWatch is there for that case.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            part += e->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            part += l->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            part += QStringLiteral("%1/%2").arg(c->currentIndex()).arg(c->count());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            part += QString::number(int(b->isChecked())) + b->text();
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            part += QString::number(t->currentIndex());
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            part += s->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            part += p->toPlainText();
        else if (auto* x = qobject_cast<QTextEdit*>(w))
            part += x->toPlainText();
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            part += QStringLiteral("%1:%2:%3,%4")
                        .arg(quintptr(v->model()), 0, 16)
                        .arg(v->model() ? v->model()->rowCount() : -1)
                        .arg(v->currentIndex().row())
                        .arg(v->currentIndex().column());
        parts << part;
    }
    // The separator keeps the parts apart, so that a text which moves from the end of one widget
    // to the start of the next still makes a difference.
    return parts.join(QChar(0x1f));
}

// The windows shown, menus and tips aside.
std::set<QWidget*> shownWindows() {
    // The pointers serve only to compare one set with another, so it does not matter if a window
    // in an older set has been deleted since.
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            shown.insert(w);
    return shown;
}

// Counts every change of the lists a window shows while it lives.
class ModelWatch {
public:
    // The models are gathered once, here. A model given to a view later is not listened to, but
    // its new address shows in shownState.
    explicit ModelWatch(QWidget& window) {
        // A set, because two views may share a model and would otherwise have each change counted
        // twice.
        std::set<QAbstractItemModel*> models;
        for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>())
            if (v->model())
                models.insert(v->model());
        for (QAbstractItemModel* m : models) {
            // The counter is captured through this, so the watch must stay where it was built; its
            // QObject member already forbids copying it.
            auto bump = [this] { ++changes_; };
            QObject::connect(m, &QAbstractItemModel::dataChanged, &context_, bump);
            QObject::connect(m, &QAbstractItemModel::rowsInserted, &context_, bump);
            QObject::connect(m, &QAbstractItemModel::rowsRemoved, &context_, bump);
            QObject::connect(m, &QAbstractItemModel::modelReset, &context_, bump);
            QObject::connect(m, &QAbstractItemModel::layoutChanged, &context_, bump);
            QObject::connect(m, &QAbstractItemModel::headerDataChanged, &context_, bump);
        }
    }
    int Changes() const { return changes_; }

private:
    // The receiver of every connection above: when the watch is destroyed the connections go with
    // it, and a model that lives longer calls nothing that is gone.
    QObject context_;
    int changes_ = 0;
};

// QObject::receivers is protected; its member pointer, taken through a descendant, is
// QObject's own and may be called on any object.
struct ReceiverPeek : QObject {
    // The signal has to come from the SIGNAL() macro, whose leading code character receivers
    // expects; a bare signature would not be found.
    static int count(const QObject* object, const char* signal) {
        return (object->*(&ReceiverPeek::receivers))(signal);
    }
};

// A handler of the screen's own on a button's click: Qt never connects a button's clicked
// or toggled itself, but a button group does, for every button it holds.
bool screenListens(const QAbstractButton& button) {
    return !button.group() && (ReceiverPeek::count(&button, SIGNAL(clicked(bool))) > 0 ||
                               ReceiverPeek::count(&button, SIGNAL(toggled(bool))) > 0);
}

// The same for a menu item: a menu connects each of its items to itself, so the menus the item
// is in are counted off, as measured on a menu of Qt's own.
bool screenListens(const QAction& action) {
    // Measured once for the process on a throwaway menu, so that the number follows the Qt in use
    // instead of being written here.
    static const int perMenu = [] {
        QMenu menu;
        QAction* item = menu.addAction(QStringLiteral("-"));
        return ReceiverPeek::count(item, SIGNAL(triggered(bool)));
    }();
    // An item in two menus has twice perMenu connections of Qt's own, and only a count above that
    // shows a handler of the screen's. Nothing is taken off for toggled: there one receiver is
    // enough.
    int qtOwn = 0;
    for (QObject* o : action.associatedObjects())
        if (qobject_cast<QMenu*>(o))
            qtOwn += perMenu;
    return ReceiverPeek::count(&action, SIGNAL(triggered(bool))) > qtOwn ||
           ReceiverPeek::count(&action, SIGNAL(toggled(bool))) > 0;
}

// Whether a widget is a part of a larger Qt control, such as the edit within a spin box or a tab
// bar's scroll buttons. The walk starts at the parent, so a line edit placed straight on the
// screen is not inside itself, and it ends before the window. Buttons in a QDialogButtonBox count
// as inside too.
bool insideQtControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w) ||
            qobject_cast<const QDialogButtonBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QHeaderView*>(w) || qobject_cast<const QComboBox*>(w))
            return true;
    // The corner button of a table selects all.
    return qobject_cast<const QTableView*>(widget->parentWidget()) != nullptr;
}

// Check boxes and radio buttons hold a choice instead of running a command; pressAll leaves them
// as they are.
bool isStateControl(const QAbstractButton* button) {
    return qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
}

// Tells whether Qt would take an ampersand in the text as a mnemonic. "&Nome" has one; "A && B"
// has none, since a doubled ampersand stands for the character itself. A single one at the very
// end counts as well.
bool hasMnemonic(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                // Steps over the second of the pair; otherwise the next turn would meet it alone
                // and take it for a mnemonic.
                ++i;
                continue;
            }
            return true;
        }
    return false;
}

// The text as the clerk reads it. Doubled ampersands are parked as character 1 while the single
// ones are removed, then come back as one: "P&&D &Nome" becomes "P&D Nome". Removing first would
// lose them all.
QString withoutMnemonic(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// Compares the whole caption, case included, or the object name. pressAll uses it to leave these
// buttons alone, closeScreen and sweepDialog to find the way out.
bool isCloseButton(const QAbstractButton* button) {
    const QString text = withoutMnemonic(button->text()).trimmed();
    return button->objectName() == QLatin1String("B_Sair") || text == QLatin1String("Sair") ||
           text == QLatin1String("Fechar");
}

// A button that ends what a window is for (saves, confirms, cancels) or puts it on another
// row (an editor's Novo): pressed after the window's pages and other buttons, which would
// otherwise be pressed on an empty row or not at all.
bool endsTheWindow(const QAbstractButton* button) {
    // Whole captions, compared with their case, which is why "OK" and "Ok" are both listed.
    // "&Gravar" matches once its mnemonic is gone; a longer caption that merely starts with one of
    // these words does not.
    static const QStringList texts = {QStringLiteral("Cancelar"), QStringLiteral("Cancela"), QStringLiteral("OK"),
                                      QStringLiteral("Ok"), QStringLiteral("Confirmar"), QStringLiteral("Confirma"),
                                      QStringLiteral("Grava"), QStringLiteral("Gravar"), QStringLiteral("Salvar"),
                                      QStringLiteral("Finalizar"), QStringLiteral("Novo")};
    // Object names serve where the caption does not, as with a button that shows only an icon.
    // Either list is enough to hold a button back.
    static const QStringList names = {QStringLiteral("B_OK"), QStringLiteral("B_Grava"), QStringLiteral("B_Cancela"),
                                      QStringLiteral("B_Cancelar"), QStringLiteral("B_Confirma"), QStringLiteral("B_Novo")};
    return texts.contains(withoutMnemonic(button->text()).trimmed()) || names.contains(button->objectName());
}

// Qt's own dialogs (a message, a file, a printer) are answered, not swept.
bool isQtsOwnDialog(const QWidget& dialog) {
    // A Q followed by a capital, as in "QMessageBox". The name comes from the meta-object, so a
    // dialog class without Q_OBJECT goes by its nearest base that has it and may read as "QDialog"
    // here.
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    return className.startsWith(QLatin1Char('Q')) && className.size() > 1 && className.at(1).isUpper();
}

// The name a finding gives to a control: its object name, else its caption in quotes, else its
// class.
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
    // Only direct children of the button's parent are compared, because their geometry is given in
    // the same coordinates as the button's.
    QLineEdit* best = nullptr;
    const QRect at = button.geometry();
    for (QLineEdit* edit : parent->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        const QRect e = edit->geometry();
        // For a button whose left edge is at 200, whose height is 20 and whose centre is at y 50,
        // an edit qualifies if it ends at 202 or before and its centre lies between y 30 and 70.
        // The two pixels allow for a slight overlap.
        if (!edit->isVisible() || e.right() > at.left() + 2 || std::abs(e.center().y() - at.center().y()) > at.height())
            continue;
        // Of the edits that qualify, the one that reaches furthest right is the nearest to the
        // button.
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
// A count, not a flag: showing one window may show another before the first Show event has been
// dealt with.
int showing = 0;
} // namespace

bool SweepApplication::notify(QObject* receiver, QEvent* event) {
    // Worked out before the event is delivered and kept, so that what is added to the count is
    // exactly what is taken off, even if the receiver is gone by then.
    const bool show = event->type() == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow();
    showing += show;
    const bool result = GuardedApplication::notify(receiver, event);
    showing -= show;
    return result;
}

// The timers hold off while this is true: a window that runs an event loop in its own show
// handling would otherwise be read and pressed half built.
bool SweepApplication::ShowingAWindow() { return showing > 0; }

// The poller runs as long as the sweep exists, since a modal dialog may come up during any press.
// The watcher is only set up here; SweepScreen starts it around the call that opens a screen.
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

// A null widget gives an empty name; one without an object name goes by its class.
QString ScreenSweep::nameOf(const QWidget* widget) {
    if (!widget)
        return {};
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// Records a finding once, by window, control and text. The example goes to stderr alone and is not
// part of the comparison, so the same finding on ten rows is printed ten times and kept once.
void ScreenSweep::note(const QWidget* window, const QString& control, const QString& what, const QString& example) {
    Finding f{own(window ? nameOf(window) : QString()), own(control), own(what)};
    if (!example.isEmpty())
        std::fprintf(stderr, "sweep: %s / %s: %s: %s\n", qPrintable(f.window), qPrintable(f.control), qPrintable(f.what),
                     qPrintable(example));
    if (std::find(findings_.begin(), findings_.end(), f) == findings_.end())
        findings_.push_back(std::move(f));
}

// The first window shown now that was not there before and, unless expected is empty, bears that
// name.
QWidget* ScreenSweep::newScreen(const std::set<QWidget*>& before, const QString& expected) const {
    // While a window is modal the others take no input, so nothing but the modal one qualifies.
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.count(w) && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
            (expected.isEmpty() || nameOf(w) == expected) && (!modal || modal == w))
            return w;
    return nullptr;
}

// Opens one screen and sweeps it. open may block until a modal screen is closed, in which case the
// whole sweep has already happened by the time it returns, or it may come back at once and leave a
// modeless window behind.
void ScreenSweep::SweepScreen(const QString& exportName, const QString& expected, const std::function<int()>& open) {
    pending_ = {own(exportName), own(expected), {}, false};
    // Hidden windows are noted too, so one that existed before and is merely shown again is not
    // taken for the new screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        pending_.before.insert(w);
    const int escaped = GuardedApplication::EscapedErrors();
    // The watcher can fire only from an event loop that runs within open, such as the one of a
    // modal screen.
    watcher_.start();
    const int result = open();
    watcher_.stop();
    // Lets a modeless window finish showing before it is looked for.
    QCoreApplication::processEvents();
    // A bad result or an escaped error does not end the method: a window may have been left all
    // the same and is then swept below. Without one, the second finding is added to this.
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
    // Set before the sweep starts. While it is false, answerModal leaves a new modal window of the
    // expected name to the watcher, which no longer runs at this point.
    pending_.found = true;
    sweepWindow(*screen, exportName, expected);
}

// Runs every 25 ms while the screen is being opened, until it finds the window; then the whole
// sweep takes place inside this call, within the screen's own event loop.
void ScreenSweep::watchForScreen() {
    if (pending_.found || SweepApplication::ShowingAWindow())
        return;
    QWidget* screen = newScreen(pending_.before, pending_.expected);
    if (!screen)
        return;
    pending_.found = true;
    // Stopped first, since the presses of the sweep run event loops in which the timer could fire
    // again.
    watcher_.stop();
    // A copy, so that the references handed to sweepWindow do not point into pending_, which the
    // next SweepScreen overwrites.
    const Pending at = pending_;
    sweepWindow(*screen, at.exportName, at.expected);
}

void ScreenSweep::sweepWindow(QWidget& window, const QString& exportName, const QString& expected) {
    // The callback is optional and comes before the first reading or press.
    if (OnScreenFound)
        OnScreenFound();
    QPointer<QWidget> screen(&window);
    windows_.insert(own(nameOf(screen)));
    if (nameOf(screen) != expected)
        findings_.push_back({own(exportName), own(nameOf(screen)), QStringLiteral("opened another window than the table says")});
    // Tells answerModal two things: this window is not a dialog to be closed, though it may be the
    // active modal one, and dialogs opened from now on may be swept. It has to stand before
    // readWindow, which processes events and so lets the timer fire.
    sweeping_ = screen;
    readWindow(*screen);
    if (screen)
        sweepPages(*screen);
    if (screen)
        closeScreen(*screen);
    // From here on a modal window that comes up is read and closed or answered as a search, but
    // not swept.
    sweeping_ = nullptr;
}

// Reads what is visible now and presses nothing. It is called again for each page opened, since
// most checks skip hidden controls. Events are processed first so that pending layouts settle
// before sizes and visibility are read.
void ScreenSweep::readWindow(QWidget& window) {
    QCoreApplication::processEvents();
    checkTexts(window);
    checkLists(window);
    checkFit(window);
    checkCaptionsHaveFields(window);
}

void ScreenSweep::checkTexts(QWidget& window) {
    // Capitals with at least one underscore: "VALOR_TOTAL" matches, "CPF" and "Valor_Total" do
    // not.
    static const QRegularExpression columnName(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    // "Total 0.00": a point before two decimals is never a Brazilian thousands separator.
    static const QRegularExpression englishAmount(QStringLiteral("(^|[^\\d.,])-?\\d+\\.\\d\\d($|[^\\d.,])"));
    // A criterion or a field list read as the statement it is built into.
    static const QRegularExpression statement(QStringLiteral("\\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\\s*(=|<>|>=|<=|>|<|\\bLIKE\\b|\\bIN\\b)"));
    // An object name read as a word ("Impressos") may well be the caption; one that reads as
    // an identifier ("SpeedButton1", "tabBanrisulContaCorrente") is not.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z]+([A-Z0-9_][A-Za-z0-9_]*)$"));
    // Names of all objects in the window, not just of widgets. Those under three letters are left
    // out, as a short caption could equal one by chance, and so are the ones Qt gives its own
    // parts.
    std::set<QString> objectNames;
    for (QObject* o : window.findChildren<QObject*>())
        if (o->objectName().size() >= 3 && !o->objectName().startsWith(QLatin1String("qt_")))
            objectNames.insert(o->objectName());
    objectNames.insert(window.objectName());
    // The shared test for each text shown. The two cases exclude each other, so a text is noted as
    // an internal name or as column names, not as both.
    auto check = [&](const QString& shown, const QString& where) {
        const QString text = withoutMnemonic(shown).trimmed();
        if (text.isEmpty())
            return;
        if (objectNames.count(text) && identifier.match(text).hasMatch())
            note(&window, where, QStringLiteral("internal name shown"), text);
        else if (columnName.match(text).hasMatch() || statement.match(text).hasMatch())
            note(&window, where, QStringLiteral("column names shown"), text);
    };
    check(window.windowTitle(), QStringLiteral("title"));
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Rich text is passed over, since its markup would be read as caption. For automatic
        // format the same guess is made that QLabel makes when it draws.
        if (!label->isVisible() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        check(label->text(), controlName(label));
        // "Total 0.00" matches. "1.234,56" does not, because a third digit follows the point, and
        // neither does "12.05.2024", where another point follows.
        if (englishAmount.match(label->text()).hasMatch())
            note(&window, controlName(label), QStringLiteral("amount shown without its display format"), label->text());
        // A QLabel treats an ampersand as a mnemonic only when it has a buddy; without one "&Nome"
        // is drawn with the ampersand in it.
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
        // Hidden columns and those squeezed to no width are not seen by the clerk, so their
        // headers may hold anything.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c) && view->horizontalHeader()->sectionSize(c) > 0)
                check(view->model()->headerData(c, Qt::Horizontal).toString(), controlName(view));
    }
    // All the entries are checked, not just the current one, as the clerk sees them when the list
    // drops down.
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        if (combo->isVisible())
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i), controlName(combo));
    // The lists that are not tables (a filter's fields, its criteria).
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        // Tables had their headers checked above, and the list that belongs to a combo box had its
        // entries checked with it.
        if (!view->isVisible() || !view->model() || qobject_cast<QTableView*>(view) || insideQtControl(view, &window))
            continue;
        // The first column and at most 60 rows, so that a long list does not hold up each reading.
        for (int r = 0; r < std::min(view->model()->rowCount(), 60); ++r)
            check(view->model()->index(r, 0).data().toString(), controlName(view));
    }
    // Only edits the clerk cannot type in, whose text must come from the program, and only the
    // statement pattern is tried on them.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isReadOnly() && statement.match(edit->text()).hasMatch())
            note(&window, controlName(edit), QStringLiteral("column names shown"), edit->text());
}

// Checks how tables display numbers: keys and counts must not look like money, and fractions must
// use a decimal comma. At most 40 rows are read, and each check stops at its first hit, so a
// column adds no more than one finding for each.
void ScreenSweep::checkLists(QWidget& window) {
    // A bare number with a point, such as "12.5" or "-3.00". On a key column "1.234" matches too,
    // as a key should show no separator.
    static const QRegularExpression english(QStringLiteral("^-?\\d+\\.\\d+$"));
    // Keys and counts, by the column's name or, without one, by its caption.
    static const QRegularExpression keyName(QStringLiteral("^(SEQUENCIAL|SEQ_|ID_|CHAVE|QTDE_|NUMERO_|CODIGO_)|_ID$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyCaption(QStringLiteral("^(Chave|Sequencial|Seq\\.?|Id|Código|Nº|Número)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (QTableView* view : window.findChildren<QTableView*>()) {
        QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model)
            continue;
        const int rows = std::min(model->rowCount(), 40);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            // The field's name is read from a header role next to Qt's user role. When the model
            // gives one, it alone decides: "SEQ_ITEM" and "CLIENTE_ID" are keys whatever their
            // caption says.
            const QString fieldName = model->headerData(c, Qt::Horizontal, Qt::UserRole + 1).toString();
            const bool key = fieldName.isEmpty() ? keyCaption.match(model->headerData(c, Qt::Horizontal).toString()).hasMatch()
                                                 : keyName.match(fieldName).hasMatch();
            // The key test sits in the loop's condition, so columns that hold no key are passed
            // over without reading a cell.
            for (int r = 0; key && r < rows; ++r) {
                const QString shown = model->data(model->index(r, c), Qt::DisplayRole).toString();
                if (shown.contains(QLatin1Char(',')) || english.match(shown).hasMatch()) {
                    note(&window, controlName(view) + QLatin1Char('.') + model->headerData(c, Qt::Horizontal).toString(),
                         QStringLiteral("key or count shown as money"), shown);
                    break;
                }
            }
            for (int r = 0; r < rows; ++r) {
                const QModelIndex index = model->index(r, c);
                const QVariant value = model->data(index, Qt::EditRole);
                // Goes by the stored value, not by the text: whole-number types, dates and strings
                // are left out even if they contain a point.
                if (value.typeId() != QMetaType::Double)
                    continue;
                const QString shown = model->data(index, Qt::DisplayRole).toString();
                const double number = value.toDouble();
                // The tolerance absorbs rounding in the double, so 12.0 counts as whole and may be
                // shown as "12".
                const bool fraction = std::abs(number - std::round(number)) > 1e-9;
                // For a stored 12.5, "12,5" passes and so does an empty cell, while "12.5" is
                // noted for its point and "13" for hiding the fraction.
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
    // The size without the frame and title bar the desktop adds around it.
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

namespace {

// The controls a layout item holds (a text beside a text is a table of values, not a
// caption and its field): how many, and how many are shown.
void countControls(QLayoutItem* item, int& controls, int& shown) {
    // captionsOf gives null for a caption with nothing beside it; that counts as no controls.
    if (!item)
        return;
    if (QWidget* w = item->widget()) {
        // A container widget counts as one control and is not looked into; only nested layouts are
        // followed. Spacers add nothing.
        if (!qobject_cast<QLabel*>(w)) {
            ++controls;
            shown += w->isVisible();
        }
    } else if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            countControls(layout->itemAt(i), controls, shown);
    }
}

// Each caption a layout holds, with the item beside it that it names: a form row's field,
// the next cell of a grid row, the next item of a line.
std::vector<std::pair<QLabel*, QLayoutItem*>> captionsOf(QLayout& layout) {
    // Pairs come from form, grid and left-to-right line layouts. Vertical and right-to-left boxes
    // give none, since what follows a caption there is not on its right.
    std::vector<std::pair<QLabel*, QLayoutItem*>> pairs;
    if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* caption = form->itemAt(row, QFormLayout::LabelRole))
                if (auto* label = qobject_cast<QLabel*>(caption->widget()))
                    pairs.emplace_back(label, form->itemAt(row, QFormLayout::FieldRole));
    } else if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        for (int i = 0; i < grid->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget())) {
                // The span matters for finding the neighbour: a caption in column 0 that spans two
                // columns names the cell in column 2. An empty cell gives null.
                int row, column, rowSpan, columnSpan;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                pairs.emplace_back(label, grid->itemAtPosition(row, column + columnSpan));
            }
    } else if (auto* line = qobject_cast<QBoxLayout*>(&layout); line && line->direction() == QBoxLayout::LeftToRight) {
        // Stops before the last item, which has nothing to its right.
        for (int i = 0; i + 1 < line->count(); ++i)
            if (auto* label = qobject_cast<QLabel*>(line->itemAt(i)->widget()))
                pairs.emplace_back(label, line->itemAt(i + 1));
    }
    return pairs;
}

} // namespace

// Looks for captions left standing after their field was hidden, in two ways: through the buddy
// and through the layout. A caption found by both is kept once, since note drops the repeat.
void ScreenSweep::checkCaptionsHaveFields(QWidget& window) {
    // A hidden or blank label is no caption, so it cannot be missing its field.
    auto shows = [](const QLabel* label) { return label->isVisible() && !withoutMnemonic(label->text()).trimmed().isEmpty(); };
    auto tell = [&](const QLabel* label) {
        note(&window, controlName(label), QStringLiteral("caption shown without its field"), withoutMnemonic(label->text()));
    };
    for (QLabel* label : window.findChildren<QLabel*>())
        if (shows(label) && label->buddy() && !label->buddy()->isVisible())
            tell(label);
    // Every layout of the window is asked for its captions, rather than each caption for its layout.
    for (QLayout* layout : window.findChildren<QLayout*>())
        for (const auto& [label, field] : captionsOf(*layout)) {
            // Noted only if there are controls and none is shown. An edit and its button both
            // hidden give 2 and 0 and are noted; with the button still visible it is 2 and 1, and
            // the caption stays valid.
            int controls = 0, shown = 0;
            countControls(field, controls, shown);
            if (shows(label) && controls > 0 && shown == 0)
                tell(label);
        }
}

// Presses everything in a window, page by page, and keeps the buttons that save, cancel or move to
// a new row for the end, when all pages have been visited.
void ScreenSweep::sweepPages(QWidget& window) {
    QPointer<QWidget> alive(&window);
    // Remembered because sweeps nest: a press in here may open a dialog that sweepDialog passes to
    // this method again, and the outer sweep must find its own setting afterwards.
    const bool held = holdClosers_;
    holdClosers_ = true;
    struct Release {
        ScreenSweep* sweep;
        QPointer<QWidget> window;
        bool held;
        // Runs on every way out, the early returns included. If the window is still shown, the
        // held buttons are pressed now; after that the outer setting comes back, whether or not
        // they were.
        ~Release() {
            sweep->holdClosers_ = false;
            if (window && window->isVisible())
                sweep->pressAll(*window);
            sweep->holdClosers_ = held;
        }
    } release{this, alive, held};
    // Covers the page already open and whatever lies outside the tabs. Later rounds press only
    // what has become visible since, because pressed controls carry their mark.
    pressAll(window);
    // Each page once; a page opened may show tab widgets of its own, which come next.
    std::set<std::pair<const QTabWidget*, int>> opened;
    // Goes round until a full pass opens no new page, so tabs inside a page, or pages enabled by a
    // press, get their turn.
    for (bool more = true; more && alive && alive->isVisible();) {
        more = false;
        for (const QPointer<QTabWidget>& tabs : [&] {
                 std::vector<QPointer<QTabWidget>> all;
                 for (QTabWidget* t : alive->findChildren<QTabWidget*>())
                     if (t->isVisible())
                         all.emplace_back(t);
                 return all;
             }()) {
            // The count is read anew each turn, since a press may add or remove pages.
            for (int i = 0; tabs && i < tabs->count(); ++i) {
                if (!alive || !alive->isVisible() || !tabs || !tabs->isVisible())
                    break;
                // A hidden or disabled page is not recorded, so a later round can still open it if
                // something enables it in the meantime.
                if (opened.count({tabs.data(), i}) || !tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                    continue;
                // Recorded before the click: a page the screen refuses to open would otherwise be
                // tried again in every round, without end.
                opened.insert({tabs.data(), i});
                more = true;
                if (tabs->currentIndex() != i) {
                    QTabBar* bar = tabs->tabBar();
                    // Clicks the tab itself instead of setting the index, so the tab bar handles
                    // it just as it does a clerk's click.
                    press(window, *bar, [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center()); });
                    if (!alive || !tabs)
                        return;
                    if (tabs->currentIndex() != i)
                        continue;  // the screen keeps the clerk on the page (a lock, an unsaved row)
                }
                readWindow(*alive);
                pressAll(*alive);
            }
        }
    }
}

// Carries out one action on a window and returns whether it had any effect: a dialog, a message,
// an error, a change in a list, in the windows shown or in the window's own state. It also notes
// escaped errors and error messages under the control's name. The control serves only for that
// name, which named replaces when the action is a menu item.
bool ScreenSweep::press(QWidget& window, QWidget& control, const std::function<void()>& how, const QString& named) {
    const int escaped = GuardedApplication::EscapedErrors();
    const std::size_t shown = dialogs_.Shown().size();
    const QString name = named.isEmpty() ? controlName(&control) : named;
    static const bool trace = qEnvironmentVariableIsSet("PRAXO_SWEEP_TRACE");
    if (trace)
        std::fprintf(stderr, "sweep: press %s / %s\n", qPrintable(nameOf(&window)), qPrintable(name));
    QPointer<QWidget> alive(&window);
    const QString before = shownState(window);
    const std::set<QWidget*> windowsBefore = shownWindows();
    ModelWatch lists(window);
    // Emptied so that anything in it afterwards is a modal dialog this press brought up.
    // sweepDialog keeps a copy for the press around it.
    answered_.clear();
    how();
    QCoreApplication::processEvents();
    // The order counts: whether the window still exists is tested before the parts that read it,
    // and the full comparison of its state comes last.
    const bool acted = !answered_.empty() || dialogs_.Shown().size() > shown ||
                       GuardedApplication::EscapedErrors() != escaped || lists.Changes() > 0 || !alive ||
                       !alive->isVisible() || shownWindows() != windowsBefore || shownState(*alive) != before;
    if (GuardedApplication::EscapedErrors() != escaped)
        note(&window, name, QStringLiteral("an error escaped its handler"));
    // A message belongs to the innermost press that showed it, not to the presses around it.
    for (std::size_t i = std::max(shown, attributed_); i < dialogs_.Shown().size(); ++i)
        if (dialogs_.Shown()[i].kind == QLatin1String("error"))
            note(&window, name, QStringLiteral("error window: ") + dialogs_.Shown()[i].text.section(QLatin1Char('\n'), 0, 0).left(100),
                 dialogs_.Shown()[i].text.simplified());
    if (trace)
        for (std::size_t i = shown; i < dialogs_.Shown().size(); ++i)
            std::fprintf(stderr, "sweep:   shown %s: %s | %s\n", qPrintable(dialogs_.Shown()[i].kind),
                         qPrintable(dialogs_.Shown()[i].text.simplified()), qPrintable(dialogs_.Shown()[i].detail.simplified()));
    // Marks the messages already assigned. If an outer press began with 3 messages and one inside
    // it raised the number to 5, the outer one starts looking at 5 and does not claim the two
    // again.
    attributed_ = std::max(attributed_, dialogs_.Shown().size());
    return acted;
}

// Presses what is visible and not yet pressed, in a fixed order: F9, the buttons, the menu items,
// F3 in the edits, Insert. It is meant to be called repeatedly on the same window; the marks left
// on controls make each call take up only what is new. After each press the window may be gone or
// hidden, and then the rest is dropped.
void ScreenSweep::pressAll(QWidget& window) {
    QPointer<QWidget> alive(&window);
    // A list searches first (F9), so that its Altera has a row to open.
    if (!window.property(kSearched).toBool()) {
        window.setProperty(kSearched, true);
        // A real key goes to the widget that has the focus, so it is sent there if the focus lies
        // in this window, and to the window itself if not.
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                              ? QApplication::focusWidget()
                              : &window;
        press(window, *target, [&] { QTest::keyClick(target, Qt::Key_F9); });
        if (!alive || !alive->isVisible())
            return;
    }
    // Collected before the first press, since a press may create or delete buttons while the loop
    // runs; a deleted one turns null in the list.
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && !isStateControl(b) && !isCloseButton(b) && !insideQtControl(b, &window) &&
            !b->objectName().startsWith(QLatin1String("qt_")) && !b->property(kPressed).toBool() &&
            !(holdClosers_ && endsTheWindow(b)))
            buttons.emplace_back(b);
    // An editor is swept (with its companion dialogs) the first time it opens: on a row
    // that exists, before a new row opens it empty.
    std::stable_partition(buttons.begin(), buttons.end(), [](const QPointer<QAbstractButton>& b) {
        return b->objectName() == QLatin1String("B_Altera") || withoutMnemonic(b->text()).trimmed() == QLatin1String("Altera");
    });
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!alive || !alive->isVisible())
            return;
        // Tested again because earlier presses may have hidden or disabled the button or changed
        // its caption. A disabled one gets no mark, so a later call can still press it.
        if (!b || !b->isVisible() || !b->isEnabled() || isCloseButton(b))
            continue;
        b->setProperty(kPressed, true);
        const bool search = b->text() == QLatin1String("...");
        // answerSearch runs from a timer inside the press below and names this control in its
        // finding; through searchChose_ it reports back that it took a row.
        searchCaller_ = b.data();
        searchChose_ = false;
        // The edit, the name and the listeners are all looked up before the press, as the button
        // may no longer exist after it.
        QPointer<QLineEdit> edit = search ? editBeside(*b) : nullptr;
        const QString name = controlName(b.data());
        const bool listens = screenListens(*b);
        const bool acted = press(window, *b, [&] { QTest::mouseClick(b.data(), Qt::LeftButton); });
        if (!alive)
            return;
        // Both have to be missing. A button with a handler that had nothing to do here is not
        // noted, nor is one that visibly acted without a handler counted.
        if (!acted && !listens)
            note(&window, name, QStringLiteral("button connected to nothing"));
        // The search took a row, so the edit beside the button should have received something from
        // it. Without an edit to its left there is nothing to compare.
        if (search && searchChose_ && edit && edit->text().trimmed().isEmpty())
            note(&window, controlName(b.data()), QStringLiteral("search chose a row and the field stayed empty"));
        searchCaller_ = nullptr;
    }
    pressMenuItems(window);
    if (!alive || !alive->isVisible())
        return;
    // F3 in every edit a search may serve.
    std::vector<QPointer<QLineEdit>> edits;
    // Read-only and disabled edits are passed over and stay unmarked, so they are tried in a later
    // call if they open up.
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !insideQtControl(e, &window) && !e->property(kPressed).toBool())
            edits.emplace_back(e);
    for (const QPointer<QLineEdit>& e : edits) {
        if (!alive || !alive->isVisible())
            return;
        if (!e || !e->isVisible() || !e->isEnabled())
            continue;
        e->setProperty(kPressed, true);
        searchCaller_ = e.data();
        searchChose_ = false;
        press(window, *e, [&] {
            // The focus goes to the edit first, as it would be for a clerk, so a handler that asks
            // for the focused widget finds this one.
            e->setFocus();
            QTest::keyClick(e.data(), Qt::Key_F3);
        });
        if (!alive)
            return;
        if (searchChose_ && e && e->text().trimmed().isEmpty())
            note(&window, controlName(e.data()), QStringLiteral("F3 search chose a row and the field stayed empty"));
        searchCaller_ = nullptr;
    }
    // The keys the lists and editors answer, once a window.
    if (!alive || alive->property(kPressed).toBool())
        return;
    // The window's own mark uses the same property as the buttons. A window that closed during the
    // presses above has already returned and does not get here.
    alive->setProperty(kPressed, true);
    for (Qt::Key key : {Qt::Key_Insert}) {
        if (!alive || !alive->isVisible())
            return;
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == alive
                              ? QApplication::focusWidget()
                              : alive.data();
        press(window, *target, [&] { QTest::keyClick(target, key); });
    }
}

// Chooses the actions of a window in two ways: first those with a shortcut, by typing it, then
// those of context menus, by clicking them. An action reached both ways is chosen once, as the
// first choice marks it.
void ScreenSweep::pressMenuItems(QWidget& window) {
    QPointer<QWidget> alive(&window);
    // Whether an action may be chosen now: it is usable, has a caption, opens no submenu, does not
    // close the screen and has not been chosen before. It is asked again right before each choice,
    // since earlier ones may change the answer.
    auto offered = [&](const QAction* a) {
        const QString text = withoutMnemonic(a->text()).trimmed();
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled() || a->menu() || qobject_cast<const QWidgetAction*>(a) ||
            text.isEmpty() || a->property(kPressed).toBool() || text == QLatin1String("Sair") || text == QLatin1String("Fechar") ||
            a->objectName().startsWith(QLatin1String("qt_")))
            return false;
        if (holdClosers_) {
            // endsTheWindow judges buttons, so a temporary one that is never shown carries the
            // action's caption and name to it.
            QPushButton mirror(a->text());
            mirror.setObjectName(a->objectName());
            if (endsTheWindow(&mirror))
                return false;
        }
        return true;
    };
    // Marks the action, carries it out through press under the action's name and notes it if
    // nothing happened and nothing listens. Name and listeners are read first, because the action
    // may be deleted on the way.
    auto judge = [&](QAction* a, QWidget& where, const std::function<void()>& how) {
        a->setProperty(kPressed, true);
        const QString name = controlName(a);
        const bool listens = screenListens(*a);
        const bool acted = press(window, where, how, name);
        if (alive && !acted && !listens)
            note(&window, name, QStringLiteral("menu item connected to nothing"));
    };
    // The items the window answers by their keys: typed where the focus is, as the clerk types
    // them (an item of a field's own menu, in that field).
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, whose actions count as well.
    widgets << &window;
    // Each action with the widget that must have the focus for its shortcut to work, or null if
    // the focus may be elsewhere in the window. An action added to two widgets is listed twice;
    // the second entry falls away at the test below once the first has been chosen.
    std::vector<std::pair<QPointer<QAction>, QPointer<QWidget>>> keyed;
    for (QWidget* w : widgets)
        if (!qobject_cast<QMenu*>(w) && w->isVisible())
            for (QAction* a : w->actions())
                if (!a->shortcut().isEmpty() && offered(a))
                    keyed.emplace_back(a, a->shortcutContext() == Qt::WidgetShortcut ? w : nullptr);
    for (auto& [a, owner] : keyed) {
        if (!alive || !alive->isVisible())
            return;
        if (!a || !offered(a))
            continue;
        QWidget* target = owner ? owner.data()
                                : (QApplication::focusWidget() && QApplication::focusWidget()->window() == alive
                                       ? QApplication::focusWidget()
                                       : alive.data());
        if (!target || !target->isVisible())
            continue;
        // Copied before the press, which may delete the action or change its shortcut.
        const QKeySequence keys = a->shortcut();
        judge(a, *target, [&] {
            target->setFocus();
            QTest::keySequence(target, keys);
        });
    }
    // The pop-up menus the right button opens, each item chosen in its menu.
    std::vector<QPointer<QWidget>> owners;
    for (QWidget* w : widgets)
        if (w && w->isVisible() && w->contextMenuPolicy() == Qt::CustomContextMenu && !insideQtControl(w, &window))
            owners.emplace_back(w);
    // Sends the event a right click in the middle of the widget would cause and returns the menu
    // that came up, or null if none did.
    auto popUp = [](QWidget* owner) -> QMenu* {
        const QPoint at = owner->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, owner->mapToGlobal(at));
        QCoreApplication::sendEvent(owner, &event);
        QCoreApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    for (const QPointer<QWidget>& owner : owners) {
        if (!alive || !alive->isVisible())
            return;
        if (!owner || !owner->isVisible())
            continue;
        // The first opening only collects the items. Choosing one closes the menu, so it is opened
        // anew for each of them below.
        std::vector<QPointer<QAction>> items;
        if (QMenu* menu = popUp(owner)) {
            for (QAction* a : menu->actions())
                if (offered(a))
                    items.emplace_back(a);
            menu->hide();
        }
        for (const QPointer<QAction>& a : items) {
            if (!alive || !alive->isVisible() || !owner)
                return;
            if (!a || !offered(a))
                continue;
            judge(a, *owner, [&] {
                QMenu* menu = owner ? popUp(owner) : nullptr;
                // A screen may fill its menu differently each time, so the item is clicked only if
                // this opening still contains it.
                if (menu && a && menu->actions().contains(a.data())) {
                    const QPoint at = menu->actionGeometry(a).center();
                    // Moving there first makes the item the menu's current one before the click
                    // arrives.
                    QTest::mouseMove(menu, at);
                    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                }
                // A menu still open, because the item was not in it or did not close it, would
                // take the input meant for the next press.
                if (QWidget* still = QApplication::activePopupWidget())
                    still->close();
            });
        }
    }
}

// Leaves a screen by the first way it offers: its close button, a "Cancelar" button, or the Escape
// key. If none of them works, that is noted and the window is closed from here, so that the next
// screen starts without it.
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
        // Remembered to tell a screen that asked a question and stayed open from one that did
        // nothing at all; only the first gets a second press.
        const std::size_t asked = dialogs_.Shown().size();
        press(window, *sair, [&] { QTest::mouseClick(sair, Qt::LeftButton); });
        QCoreApplication::processEvents();
        // A screen that asks before it lets go (what leaving throws away) is answered "Sim"
        // the second time, as the clerk who means to leave would.
        if (alive && alive->isVisible() && dialogs_.Shown().size() > asked) {
            // Confirmation is switched on for this one press and off again right after, since
            // later questions, such as one before a deletion, would otherwise be confirmed too.
            dialogs_.SetDefaultConfirmation(true);
            press(*alive, *sair, [&] { QTest::mouseClick(sair, Qt::LeftButton); });
            dialogs_.SetDefaultConfirmation(false);
        }
    } else if (cancela) {
        // Here the confirmation is on from the first press, as there is no second one.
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
    // processEvents alone may leave objects passed to deleteLater alive at this point; sending
    // their events here destroys them before the next screen opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Called every 25 ms by the poller or by a dialog's own timer, and deals with the modal window in
// front. One met for the first time is read, then answered as a search or swept; one still there
// at a later call is closed by ever firmer means.
void ScreenSweep::answerModal() {
    // How often closing was tried, by the window's address. An address can be used again by a
    // later dialog, so the count starts over when a window is first met.
    static std::map<const QWidget*, int> attempts;
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing is done while another call is at work, whose event processing can let a timer fire,
    // nor for the screen under sweep, nor for a window still being shown.
    if (answering_ || !modal || modal == sweeping_ || !modal->isVisible() || SweepApplication::ShowingAWindow())
        return;
    // Dialogs being swept stay open until sweepDialog has finished with them.
    if (std::any_of(busy_.begin(), busy_.end(), [&](const QPointer<QWidget>& w) { return w == modal; }))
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
            // Answered once. If the search stays open after that, the next call finds it among the
            // answered and closes it.
            answerSearch(*modal);
            --answering_;
            return;
        }
        // An editor, or a dialog an editor's button opened: swept as a screen is, once a kind.
        if (sweeping_ && busy_.size() < kDialogDepth && !sweptDialogs_.count(nameOf(modal)) &&
            !qobject_cast<QMenu*>(modal) && modal->findChildren<QAbstractButton*>().size() > 1 &&
            !isQtsOwnDialog(*modal) && nameOf(modal) != QLatin1String("F_Preview")) {  // its Imprime: the system's printer
            // Noted before the sweep, so that a dialog of the same name opened from within it is
            // closed and not swept in turn.
            sweptDialogs_.insert(own(nameOf(modal)));
            // Lowered before the sweep, not after: the dialogs that open during it are answered by
            // further calls of this method, which would return at once otherwise.
            --answering_;
            sweepDialog(*modal);
            return;
        }
    }
    // A QDialog is rejected at try 0, closed at try 1 and hidden from try 2 on; another kind of
    // window is closed twice and then hidden.
    const int tries = attempts[modal]++;
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && tries == 0)
        dialog->reject();
    else if (tries <= 1)
        modal->close();
    else
        modal->hide();  // a dialog that refuses to close still ends its modal loop hidden
    --answering_;
}

// Sweeps a dialog while the press that opened it is still waiting for it, then closes it so that
// this press can go on.
void ScreenSweep::sweepDialog(QWidget& dialog) {
    QPointer<QWidget> alive(&dialog);
    // Keeps answerModal from closing the dialog and measures the depth at once. With a limit of 2,
    // an editor finds the list empty and is swept, a dialog opened from it finds one entry and is
    // swept too, and the next finds two and is closed.
    busy_.emplace_back(&dialog);
    // The timer that called here does not fire again inside the loops this dialog's presses
    // open: a timer of its own answers them.
    QTimer inner;
    inner.setInterval(25);
    QObject::connect(&inner, &QTimer::timeout, [this] { answerModal(); });
    inner.start();
    // The presses inside empty this set. Put back after the pages are done, it holds this dialog
    // again, so answerModal does not take it for one it has never met.
    const std::set<const QWidget*> answered = answered_;
    sweepPages(dialog);
    answered_ = answered;
    inner.stop();
    busy_.pop_back();
    if (!alive || !alive->isVisible())
        return;
    // Closed as the clerk closes it (asked "Sim" to leave what it holds), or made to.
    QAbstractButton* sair = nullptr;
    for (QAbstractButton* b : alive->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && isCloseButton(b))
            sair = b;
    if (sair) {
        // On for the closing press alone, as in closeScreen.
        dialogs_.SetDefaultConfirmation(true);
        press(*alive, *sair, [&] { QTest::mouseClick(sair, Qt::LeftButton); });
        dialogs_.SetDefaultConfirmation(false);
    }
    if (alive && alive->isVisible()) {
        // A dialog may refuse to be rejected; hiding it still ends its modal loop, without which
        // the press that opened it would never return.
        if (auto* d = qobject_cast<QDialog*>(alive.data()))
            d->reject();
        if (alive && alive->isVisible())
            alive->hide();
    }
}

// Answers a search dialog by taking its first row, or leaves it without a choice if there is none
// to take.
void ScreenSweep::answerSearch(QWidget& dialog) {
    const QString statement = dialog.property("praxoStatement").toString();
    // A missing property reads as an empty text and is noted as well. The finding names the
    // control pressed last, if one is known.
    if (!statement.contains(QLatin1String("select"), Qt::CaseInsensitive))
        note(&dialog, searchCaller_ ? controlName(searchCaller_) : QString(),
             QStringLiteral("search opened without its caller's statement"));
    QTableView* grid = dialog.findChild<QTableView*>();
    auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("B_OK"));
    if (grid && grid->model() && grid->model()->rowCount() > 0 && ok && ok->isEnabled()) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Clicked directly and not through press, which would empty answered_ while the press that
        // opened the search still needs it.
        QTest::mouseClick(ok, Qt::LeftButton);
        // Tells pressAll that a row was chosen and the field it serves should now hold something.
        searchChose_ = true;
        return;
    }
    // With no row or no usable OK button the dialog is dismissed and searchChose_ stays false, so
    // an empty field is not held against the search.
    if (auto* d = qobject_cast<QDialog*>(&dialog))
        d->reject();
    else
        dialog.hide();
}

} // namespace praxo::test
