// Loaded into praxo-host with LD_PRELOAD by the host tests, it plays the clerk who opened a
// screen and leaves it: once the screen the command opened is up, it answers any question
// over it with Escape and presses the screen's "Sair" (a wizard's "Cancelar"), answering No
// to a question the leaving asks (save the changes?). What it did goes to stderr
// ("driver: ..."), so the test can tell a clean exit from one that never got to Sair.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTick = 100;          // ms
constexpr int kGiveUpTicks = 600;   // a minute without a screen to close

QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

// The button that leaves the window: its "Sair", or a wizard's "Cancelar".
QAbstractButton* sairOf(QWidget& window) {
    QAbstractButton* cancelar = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        if (b->objectName() == QLatin1String("B_Sair") || withoutMnemonic(b->text()) == QLatin1String("Sair"))
            return b;
        if (!cancelar && withoutMnemonic(b->text()) == QLatin1String("Cancelar"))
            cancelar = b;
    }
    return cancelar;
}

void tick() {
    static int ticks = 0;
    static int shownFor = 0;
    static bool pressed = false;
    if (++ticks > kGiveUpTicks) {
        std::fprintf(stderr, "driver: gave up, no screen was closed\n");
        std::_Exit(98);
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (pressed) {
        // A question the leaving asks (save the changes?) is answered No: the clerk only
        // looked. Should the screen stay up, Sair is pressed again.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::fprintf(stderr, "driver: answered No to \"%s\"\n", qPrintable(box->text()));
            QAbstractButton* no = box->button(QMessageBox::No);
            QTimer::singleShot(0, box, [box, no] { no ? no->click() : box->reject(); });
            pressed = false;
            shownFor = 0;
        }
        return;
    }
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && sairOf(*w) &&
            (!modal || modal == w))
            screen = w;
    if (modal && !screen) {
        // A question or a message over the screen: the clerk closes it.
        std::fprintf(stderr, "driver: closed \"%s\"\n", qPrintable(modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (!screen || ++shownFor < 5)  // half a second on screen first, as a person would
        return;
    pressed = true;
    std::fprintf(stderr, "driver: Sair on %s\n", qPrintable(screen->objectName()));
    // Clicked once this tick is over: a question the leaving asks runs a loop of its own, in
    // which the next ticks answer it.
    QTimer::singleShot(0, sairOf(*screen), &QAbstractButton::click);
}

void startDriving() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, &tick);
    timer->start(kTick);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
