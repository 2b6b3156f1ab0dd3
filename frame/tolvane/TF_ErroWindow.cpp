/*
 * Builds the error window around a handler's message and fits its size to that text. The
 * constructor copies the message into a read-only memo, wires the button and the context menu, and
 * measures last. The handler is kept by reference and asked again when the technical text is
 * copied, so it must outlive the window.
 */
#include "TF_ErroWindow.h"

#include "TF_Erro.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

TF_ErroWindow::TF_ErroWindow(const TF_Erro& handler, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), handler_(handler) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral(".:: Erro ::."));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    setWindowIcon(icon);
    setStyleSheet(QStringLiteral("QDialog { background: white; border: 1px solid #1f3a93; }"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("color: navy;"));
    Memo1->setPlainText(handler_.MemoText());
    // Replaces the text editor's own copy/select menu: a right click now only emits
    // customContextMenuRequested, which opens PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copy = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    copy->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    QAction* close = PopupMenu1->addAction(QStringLiteral("Fechar"));
    close->setObjectName(QStringLiteral("Fechar1"));
    close->setShortcut(QKeySequence(Qt::Key_Return));
    addAction(close);  // Enter closes from anywhere in the window
    connect(copy, &QAction::triggered, this, &TF_ErroWindow::Copiarinformaestcnicas1Click);
    connect(close, &QAction::triggered, this, &TF_ErroWindow::SpeedButton1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ErroWindow::SpeedButton1Click);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(icon.pixmap(32, 32));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(Memo1, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    // Comes last because it measures with the memo's font and the button's size hint.
    sizeToText();
}

// Wide enough for the longest line up to two thirds of the screen, tall enough for the
// wrapped text (a long message scrolls instead of leaving the screen).
void TF_ErroWindow::sizeToText() {
    // The fixed rectangle stands in where Qt reports no primary screen.
    const QRect screen = (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(0, 0, 1024, 768));
    const QFontMetrics metrics(Memo1->font());
    // The floor of 360 also keeps the upper limit of the qBound below above its lower limit of 320
    // on a narrow screen.
    const int maxWidth = qMax(360, screen.width() * 2 / 3);
    // On a screen 1920 wide the limit is 1280: text measuring 500 gives 524, a short word gives
    // 320, and a long paragraph wraps at 1280 and stays within it.
    const int textWidth = qBound(320, metrics.boundingRect(QRect(0, 0, maxWidth, 10000), Qt::TextWordWrap,
                                                           handler_.MemoText()).width() + 24, maxWidth);
    // Takes the 24 of margin off again, so that the height is measured at the width left for the
    // text.
    const int textHeight = metrics.boundingRect(QRect(0, 0, textWidth - 24, 10000), Qt::TextWordWrap,
                                                handler_.MemoText()).height() + 16;
    // On a screen 1080 high the text part stops at 720 - 120 = 600; with a button 30 high the
    // window is then at most 600 + 32 + 30 + 40 = 702.
    const int height = qMin(textHeight, screen.height() * 2 / 3 - 120) + 32 + SpeedButton1->sizeHint().height() + 40;
    resize(textWidth + 24, qMax(height, 160));
}

// Shared by the button and the "Fechar" action; accept() ends the exec() that TF_Erro waits in.
void TF_ErroWindow::SpeedButton1Click() { accept(); }

void TF_ErroWindow::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(handler_.TechnicalInformation());
}

} // namespace praxo
