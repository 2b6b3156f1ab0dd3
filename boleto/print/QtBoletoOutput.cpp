/*
 * Shows and prints boleto reports through Qt's printing classes. Preview and direct printing end
 * in the same drawing routine, so both give the same page. Without an interactive user both are
 * passed on to ShellBoletoOutput, and no Qt dialog opens. UsarSaidaBoletoQt installs this output
 * for the program.
 */
#include "QtBoletoOutput.h"

#include "boleto/engine/layouts/ReportRenderer.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>

namespace praxo::boleto {

void PrepararImpressora(QPrinter& printer, const BoletoReport& relatorio) {
    // Qt quietly turns an unknown printer name into PDF output: refuse it instead.
    if (!relatorio.Impressora.isEmpty()) {
        if (QPrinterInfo::printerInfo(relatorio.Impressora).isNull())
            throw Error(QStringLiteral("A impressora %1 não está disponível.").arg(relatorio.Impressora));
        printer.setPrinterName(relatorio.Impressora);
    } else if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinterNames().isEmpty()) {
        throw Error(QStringLiteral("Nenhuma impressora disponível para imprimir o boleto."));
    }
    // Tested after the name is set, since the answer concerns the printer now selected.
    if (!printer.isValid()) throw Error(QStringLiteral("A impressora %1 não está disponível.").arg(printer.printerName()));
    // The page is A4 upright without margins, one copy and one side, whatever the printer's own
    // defaults are.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(relatorio.Titulo);
}

void ImprimirRelatorio(QPrinter& printer, const BoletoReport& relatorio) {
    QPainter painter;
    // Fails when the printer cannot start the job; drawing afterwards would produce nothing.
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível imprimir o boleto na impressora %1.").arg(printer.printerName()));
    DesenharRelatorio(painter, printer, relatorio, false);
    painter.end();
}

// The dialog keeps a pointer to the printer and a reference to the report, so the caller must keep
// both alive until the dialog is gone.
std::unique_ptr<QPrintPreviewDialog> CriarVisualizacao(QPrinter& printer, const BoletoReport& relatorio) {
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer);
    dialog->setWindowTitle(relatorio.Titulo);
    // Qt asks for the pages whenever it rebuilds the preview and again when the user prints, so
    // the drawing must be repeatable.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&relatorio](QPrinter* target) { ImprimirRelatorio(*target, relatorio); });
    if (relatorio.PreviewAjustado) {
        dialog->resize(500, 500);
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>()) widget->setZoomMode(QPrintPreviewWidget::FitInView);
    }
    return dialog;
}

void QtBoletoOutput::Visualizar(const BoletoReport& relatorio) {
    if (!Dialogs().Interactive()) {
        ShellBoletoOutput().Visualizar(relatorio);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // A workstation without printers still previews: the preview lays the page out itself.
    if (!relatorio.Impressora.isEmpty()) printer.setPrinterName(relatorio.Impressora);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(relatorio.Titulo);
    // The temporary dialog is destroyed at the end of this statement, before the printer it points
    // to.
    CriarVisualizacao(printer, relatorio)->exec();
}

void QtBoletoOutput::Imprimir(const BoletoReport& relatorio) {
    if (!Dialogs().Interactive()) {
        ShellBoletoOutput().Imprimir(relatorio);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Unlike the preview, printing needs a usable printer, so the checks run before anything is
    // drawn.
    PrepararImpressora(printer, relatorio);
    ImprimirRelatorio(printer, relatorio);
}

QStringList QtBoletoOutput::Impressoras() { return QPrinterInfo::availablePrinterNames(); }

void UsarSaidaBoletoQt() { SetSaidaBoleto(std::make_shared<QtBoletoOutput>()); }

} // namespace praxo::boleto
