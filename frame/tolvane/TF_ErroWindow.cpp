#include "TF_ErroWindow.h"

#include "TF_Erro.h"

#include <QAction>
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
    setStyleSheet(QStringLiteral("QDialog { background: white; border: 1px solid #1f3a93; }"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("color: navy;"));
    Memo1->setPlainText(handler_.MemoText());
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copy = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    copy->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    QAction* close = PopupMenu1->addAction(QStringLiteral("Fechar"));
    close->setObjectName(QStringLiteral("Fechar1"));
    close->setShortcut(QKeySequence(Qt::Key_Return));
    connect(copy, &QAction::triggered, this, &TF_ErroWindow::Copiarinformaestcnicas1Click);
    connect(close, &QAction::triggered, this, &TF_ErroWindow::SpeedButton1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ErroWindow::SpeedButton1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    resize(480, 220);
}

void TF_ErroWindow::SpeedButton1Click() { accept(); }

void TF_ErroWindow::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(handler_.TechnicalInformation());
}

} // namespace praxo
