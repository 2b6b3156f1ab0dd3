/*
 * Shows a report one page at a time in a modal window, from which it can also be printed or saved
 * as PDF. Execute borrows the report and makes one empty image slot per page; showing the window
 * then fits the zoom and paints page 1. Page changes go through GotoPage, which clamps the number
 * and calls repaintPage; there pageImage paints a page at 100 % on first use and the result is
 * scaled by zoom_. zoomItem_ remembers the chosen zoom entry, so that a resize refits only the two
 * fitting ones. Keys and focus changes of NumEdit1 arrive through eventFilter.
 */
#include "TF_Preview.h"

#include "FormErrors.h"
#include "ModalPresenter.h"
#include "PagedReport.h"
#include "TF_Print_Form5.h"
#include "TNumEdit.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

// The order matters: fitZoom and VeveveComboBox1Change go by index, 0 and 1 being the fitting
// entries and 2 a zoom of 1. From index 3 on the text itself is read as a number followed by one
// character, so a new entry there must keep that form.
const QStringList TF_Preview::ZoomItems = {
    QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
    QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
    QStringLiteral("150%")};

namespace {
QToolButton* pageButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    // Without focus of its own, a click here leaves the focus in NumEdit1; otherwise the click
    // would first fire NumEdit1Exit and jump to the number in the edit.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

TF_Preview::TF_Preview(QWidget* parent) : TF_Global_Form5(parent, EnterRule::None) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));

    B_Sair = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = AddToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Salva = AddToolButton(QStringLiteral("B_Salva"), QStringLiteral("Sal&va"), QStringLiteral("Salvar o relatório em PDF"));
    AddSeparator(QStringLiteral("ToolButton7"));

    Panel2 = new QWidget(ToolBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pages = new QHBoxLayout(Panel2);
    pages->setContentsMargins(4, 0, 4, 0);
    SpeedButton3 = pageButton(Panel2, "SpeedButton3", "|<", "Primeira página");
    SpeedButton4 = pageButton(Panel2, "SpeedButton4", "<", "Página anterior");
    SpeedButton5 = pageButton(Panel2, "SpeedButton5", ">", "Próxima página");
    SpeedButton6 = pageButton(Panel2, "SpeedButton6", ">|", "Última página");
    Label2 = label(Panel2, "Label2", QStringLiteral("Paginação"));
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->SetAlignment(Qt::AlignCenter);
    NumEdit1->SetValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(56);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, Label2, NumEdit1, SpeedButton5, SpeedButton6})
        pages->addWidget(w);
    Panel2->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ToolBar1->addWidget(Panel2);

    Panel3 = new QWidget(ToolBar1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 0);
    Label3 = label(Panel3, "Label3", QStringLiteral("Zoom"));
    VeveveComboBox1 = new QComboBox(Panel3);
    VeveveComboBox1->setObjectName(QStringLiteral("VeveveComboBox1"));
    VeveveComboBox1->setToolTip(QStringLiteral("Zoom"));
    VeveveComboBox1->addItems(ZoomItems);
    zoom->addWidget(Label3);
    zoom->addWidget(VeveveComboBox1);
    Panel3->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ToolBar1->addWidget(Panel3);

    ppViewer1 = new QScrollArea(Body);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ppViewer1->setBackgroundRole(QPalette::Dark);
    Page = new QLabel;
    Page->setObjectName(QStringLiteral("Page"));
    Page->setContentsMargins(30, 30, 30, 30);  // the viewer's dead space around the page
    // The scroll area takes ownership of Page, which was created without a parent.
    ppViewer1->setWidget(Page);
    Panel1 = new QWidget(Body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(6, 2, 6, 2);
    Label1 = label(Panel1, "Label1", QString());
    L_Status = label(Panel1, "L_Status", QStringLiteral("..."));
    status->addWidget(Label1);
    status->addWidget(L_Status, 1);
    auto* layout = new QVBoxLayout(Body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    Imprime1 = AddMenuItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Irparapgina1 = AddMenuItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                               QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = AddMenuItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = AddMenuItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence());  // Esc closes through B_Sair

    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ImprimeClick(); }); });
    connect(B_Salva, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_SalvaClick(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    // activated fires only on the user's choice, not on setCurrentIndex, which is why FormShow
    // sets zoomItem_ and zoom_ itself.
    connect(VeveveComboBox1, &QComboBox::activated, this, [this] { VeveveComboBox1Change(); });
    // The menu entry presses the button, so both ways run the same handler.
    connect(Imprime1, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(); });
    connect(Zoom1, &QAction::triggered, this, [this] { VeveveComboBox1->setFocus(); });
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    NumEdit1->installEventFilter(this);
    // The default chooser. The dialog writes the user's choices into the printer it is given,
    // which B_ImprimeClick then prints on; assigning another function replaces the dialog.
    EscolheImpressora = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return RunModal(dialog) == QDialog::Accepted;
    };
    resize(900, 700);
}

TF_Preview::~TF_Preview() = default;

// The report is borrowed, not copied, and must live until this returns. State is set before
// RunModal because showing the window already paints through FormShow. The new vector holds null
// images, which also drops the pages of an earlier report.
void TF_Preview::Execute(const PagedReport& report) {
    report_ = &report;
    pages_ = QVector<QImage>(report.Paginas());
    page_ = 1;
    setWindowState(windowState() | Qt::WindowMaximized);
    RunModal(*this);
    // From here on repaintPage, printing and saving do nothing with a report; pages_ still has its
    // size, so PageCount keeps answering.
    report_ = nullptr;
}

int TF_Preview::PageCount() const { return pages_.size(); }

void TF_Preview::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    FormShow();
}

// Runs on each show, after the base class has handled the event. zoomItem_ must be set before
// fitZoom, which reads it to choose between page width and whole page.
void TF_Preview::FormShow() {
    executed_ = false;
    VeveveComboBox1->setCurrentIndex(0);  // page width, as the viewer starts
    zoomItem_ = 0;
    zoom_ = fitZoom();
    repaintPage();
}

void TF_Preview::resizeEvent(QResizeEvent* event) {
    TF_Global_Form5::resizeEvent(event);
    // Fixed zooms don't depend on the window size, so only entries 0 and 1 are recomputed. The
    // report_ test also covers resizes outside Execute, such as the one in the constructor.
    if (report_ && zoomItem_ <= 1) {
        zoom_ = fitZoom();
        repaintPage();
    }
}

// Needs report_ set and a page from 1 to pages_.size(); page 3 lives in pages_[2]. A null image
// marks a page not yet painted, so each page is painted at most once per Execute. The reference is
// good only until pages_ is replaced.
const QImage& TF_Preview::pageImage(int page) {
    QImage& image = pages_[page - 1];
    if (image.isNull()) {
        const int margin = PagedReport::Margem();
        image = QImage(report_->TamanhoPagina(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the paper must be filled before the report paints
        // on it.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Moves the origin, so that the report's own (0, 0) falls one margin in from the paper's
        // corner.
        p.translate(margin, margin);
        report_->PintaPagina(p, page);
    }
    return image;
}

// Scales the stored 100 % image rather than painting the report again, so changing the zoom costs
// no report painting. With no report or no pages it clears the view and says so in the status.
void TF_Preview::repaintPage() {
    if (!report_ || pages_.isEmpty()) {
        Page->clear();
        ppViewer1StatusChange(QStringLiteral("Nenhuma página"));
        return;
    }
    const QImage& image = pageImage(page_);
    const QSize size = (QSizeF(image.size()) * zoom_).toSize();
    Page->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The scroll area doesn't resize its widget here, so Page must take the size of the new pixmap
    // itself; the scroll ranges follow from that size.
    Page->adjustSize();
    ppViewer1PageChange();
}

// Out-of-range numbers are clamped: in a report of 5 pages, 12 goes to page 5 and 0 to page 1.
// That is why the previous and next buttons can pass page_ - 1 and page_ + 1 unchecked. The empty
// case returns first, since the upper bound would be below the lower one.
void TF_Preview::GotoPage(int page) {
    if (pages_.isEmpty())
        return;
    page_ = qBound(1, page, int(pages_.size()));
    repaintPage();
}

void TF_Preview::ppViewer1PageChange() {
    NumEdit1->SetValue(page_);
    ppViewer1StatusChange(QStringLiteral("Página %1 de %2").arg(page_).arg(pages_.size()));
}

void TF_Preview::ppViewer1StatusChange(const QString& status) { L_Status->setText(status); }

// The 60 pixels are Page's margins of 30 on both sides. A 740 x 1040 page in a 1000 x 600 view
// gives 1000 / 800 = 1.25 for the width and 600 / 1100, about 0.55, for the height; entry 0 takes
// 1.25 and entry 1 the smaller, 0.55.
double TF_Preview::fitZoom() const {
    if (!report_)
        return 1;
    const QSize page = report_->TamanhoPagina() + QSize(60, 60);
    const QSize view = ppViewer1->viewport()->size();
    const double width = double(view.width()) / page.width();
    return zoomItem_ == 0 ? width : qMin(width, double(view.height()) / page.height());
}

void TF_Preview::VeveveComboBox1Change() {
    zoomItem_ = VeveveComboBox1->currentIndex();
    if (zoomItem_ <= 1) {
        zoom_ = fitZoom();
    } else if (zoomItem_ == 2) {
        zoom_ = 1;
    } else {
        // "75%" loses its last character and becomes 75 / 100 = 0.75.
        QString percent = VeveveComboBox1->currentText();
        percent.chop(1);
        zoom_ = percent.toDouble() / 100;
    }
    repaintPage();
    // Gives the keys back to the page edit, where they scroll and turn pages. If the edit didn't
    // have the focus, this also triggers NumEdit1Enter.
    NumEdit1->setFocus();
}

// Fills every slot that is still null; pages already seen cost nothing. executed_ stops later
// entries from walking the pages again, until FormShow resets it.
void TF_Preview::NumEdit1Enter() {
    if (executed_ || !report_)
        return;
    for (int page = 1; page <= pages_.size(); ++page)
        pageImage(page);
    executed_ = true;
}

void TF_Preview::NumEdit1Exit() { GotoPage(int(NumEdit1->Value())); }

void TF_Preview::scrollBy(Qt::Orientation orientation, int steps) {
    QScrollBar* bar = orientation == Qt::Vertical ? ppViewer1->verticalScrollBar() : ppViewer1->horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

// True means the key is consumed and never reaches the edit, so arrows, Home and End move the page
// and not the caret. Digits and other keys fall to the default and are typed normally.
bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    // The keypad flag is masked out so that Ctrl with the keypad's Home or End counts too; Ctrl
    // together with Shift or Alt does not.
    const bool ctrl = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        if (vertical->value() == vertical->minimum() && page_ > 1) {
            GotoPage(page_ - 1);
            // Set after GotoPage, because the range belongs to the page now shown. Paging up from
            // the top of page 3 thus lands at the bottom of page 2, and reading continues without
            // a gap.
            vertical->setValue(vertical->maximum());
        } else {
            scrollBy(Qt::Vertical, -10);
        }
        return true;
    case Qt::Key_PageDown:
        if (vertical->value() == vertical->maximum() && page_ < pages_.size()) {
            GotoPage(page_ + 1);
            vertical->setValue(vertical->minimum());
        } else {
            scrollBy(Qt::Vertical, 10);
        }
        return true;
    case Qt::Key_End:
        if (ctrl)
            GotoPage(pages_.size());
        else
            vertical->setValue(vertical->maximum());
        return true;
    case Qt::Key_Home:
        if (ctrl)
            GotoPage(1);
        else
            vertical->setValue(vertical->minimum());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        scrollBy(Qt::Horizontal, key == Qt::Key_Left ? -1 : 1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        scrollBy(Qt::Vertical, key == Qt::Key_Up ? -1 : 1);
        return true;
    default:
        return false;
    }
}

// Focus events are acted on and still passed on to the edit; only a handled key press is stopped
// here.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1) {
        if (event->type() == QEvent::FocusIn)
            NumEdit1Enter();
        else if (event->type() == QEvent::FocusOut)
            NumEdit1Exit();
        else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (NumEdit1KeyDown(key->key(), key->modifiers()))
                return true;
        }
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

void TF_Preview::B_ImprimeClick() {
    if (!report_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_->Titulo());
    if (EscolheImpressora && EscolheImpressora(printer))
        report_->Imprime(printer);
}

void TF_Preview::B_SalvaClick() {
    if (!report_)
        return;
    const std::optional<QString> file =
        Dialogs().ChooseFile(QStringLiteral("Salvar"), QString(), QStringLiteral("*.pdf"), true);
    if (!file || file->trimmed().isEmpty())
        return;
    // Never shown: it is created only for exportar_pdf, with its overwrite question and success
    // message. The suffix is added first, so that the question concerns the name really written.
    TF_Print_Form5 exporter(this);
    exporter.exportar_pdf(*report_, ComExtensao(*file, QStringLiteral(".pdf")));
}

} // namespace praxo
