// Loaded into praxo-host with LD_PRELOAD by the host tests, it plays the clerk who opened a
// screen and leaves it: once the screen the command opened is up, it answers any question
// over it with Escape and presses the screen's "Sair". What it did goes to stderr
// ("driver: ..."), so the test can tell a clean exit from one that never got to Sair.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTick = 100;          // ms
constexpr int kGiveUpTicks = 600;   // a minute without a screen to close

QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

QAbstractButton* sairOf(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() &&
            (b->objectName() == QLatin1String("B_Sair") || withoutMnemonic(b->text()) == QLatin1String("Sair")))
            return b;
    return nullptr;
}

void tick() {
    static int ticks = 0;
    static int shownFor = 0;
    static bool pressed = false;
    if (++ticks > kGiveUpTicks) {
        std::fprintf(stderr, "driver: gave up, no screen was closed\n");
        std::_Exit(98);
    }
    if (pressed)
        return;
    QWidget* modal = QApplication::activeModalWidget();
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
    sairOf(*screen)->click();
}

void startDriving() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, &tick);
    timer->start(kTick);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
