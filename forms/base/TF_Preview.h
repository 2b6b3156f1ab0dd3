// The report viewer: a maximised window showing one page of a report at a time, with
// first/previous/next/last page, a page number to go to, a zoom list, print and save to
// PDF. Pages are painted when shown; entering the page number paints them all once, so
// that going anywhere is immediate.
#pragma once

#include "BaseForms.h"

#include <QImage>
#include <QVector>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;

namespace praxo {

class PagedReport;
class TNumEdit;

class TF_Preview : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    static const QStringList ZoomItems;

    QScrollArea* ppViewer1;
    QLabel* Page;  // the current page, painted at the chosen zoom
    QWidget* Panel1;
    QLabel* Label1;
    QLabel* L_Status;
    QToolButton* B_Imprime;
    QToolButton* B_Salva;
    QToolButton* B_Sair;
    QWidget* Panel2;
    QToolButton* SpeedButton3;  // first page
    QToolButton* SpeedButton4;  // previous page
    QToolButton* SpeedButton5;  // next page
    QToolButton* SpeedButton6;  // last page
    TNumEdit* NumEdit1;
    QLabel* Label2;
    QWidget* Panel3;
    QLabel* Label3;
    QComboBox* VeveveComboBox1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    // Lets the user choose the printer (the print dialog); false cancels.
    std::function<bool(QPrinter&)> EscolheImpressora;

    // Attaches the report and shows the window modally.
    void Execute(const PagedReport& report);

    int AbsolutePageNo() const { return page_; }
    const PagedReport* Report() const { return report_; }
    int PageCount() const;
    bool Executed() const { return executed_; }
    double ZoomFactor() const { return zoom_; }
    void GotoPage(int page);

    void FormShow();
    void B_ImprimeClick();
    void B_SalvaClick();
    void SpeedButton3Click() { GotoPage(1); }
    void SpeedButton4Click() { GotoPage(page_ - 1); }
    void SpeedButton5Click() { GotoPage(page_ + 1); }
    void SpeedButton6Click() { GotoPage(PageCount()); }
    void NumEdit1Enter();
    void NumEdit1Exit();
    // Answers whether the key was handled (navigation and scrolling of the page edit).
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void VeveveComboBox1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QImage& pageImage(int page);
    void repaintPage();
    void ppViewer1PageChange();
    void ppViewer1StatusChange(const QString& status);
    double fitZoom() const;
    void scrollBy(Qt::Orientation orientation, int steps);

    const PagedReport* report_ = nullptr;
    QVector<QImage> pages_;  // painted at 100 %, by page index
    int page_ = 1;
    double zoom_ = 1;
    int zoomItem_ = 0;
    bool executed_ = false;
};

} // namespace praxo
