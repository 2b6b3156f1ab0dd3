// The printing component: Qt preview and printer when a person is at the screen, the
// engine's shell service when not.
#include "BoletoFixtures.h"

#include "boleto/engine/layouts/BoletoOperacoes.h"
#include "boleto/engine/layouts/LayoutChoice.h"
#include "boleto/print/QtBoletoOutput.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Shell.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace praxo::boleto;
using namespace praxo::boleto::test;

namespace {

// The dialog backend, the shell backend, the output and TMPDIR are process-wide, so the test swaps
// them, runs one preview and one print, and puts them back. The recording shell keeps the requests
// in call order: the preview must come out as "open", the print as "print".
TEST(QtOutput, SemPessoaNaTelaUsaOShell) {
    QTemporaryDir temp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const auto previousDialogs = praxo::CurrentDialogBackend();
    praxo::SetDialogBackend(std::make_shared<praxo::ScriptedDialogs>());
    auto shell = std::make_shared<praxo::RecordingShell>();
    praxo::SetShellBackend(shell);
    UsarSaidaBoletoQt();

    TbqTitulo t = TituloExemplo("021");
    Visualizar(t);
    Imprimir(t);

    // Restoring comes before the first ASSERT, because a failed ASSERT returns from the test at
    // once and would leave the replaced backends to the tests that follow.
    SetSaidaBoleto(nullptr);
    praxo::SetShellBackend(nullptr);
    praxo::SetDialogBackend(previousDialogs);
    // qgetenv gives an empty array for an unset variable and for an empty one, so both cases end
    // as unset.
    if (oldTmp.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", oldTmp);
    ASSERT_EQ(shell->requests.size(), 2u);
    EXPECT_EQ(shell->requests[0].verb, "open");
    EXPECT_EQ(shell->requests[1].verb, "print");
}

TEST(QtOutput, JanelaDeVisualizacao) {
    TbqTitulo t = TituloExemplo("341");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    const auto relatorio = PrepararRelatorio(t);
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    auto dialog = CriarVisualizacao(printer, *relatorio);
    EXPECT_EQ(dialog->size(), QSize(500, 500));
    EXPECT_EQ(dialog->windowTitle(), relatorio->Titulo);
    auto* widget = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->zoomMode(), QPrintPreviewWidget::FitInView);
    // The dialog is not shown here, so the preview is generated explicitly before its pages are
    // counted.
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 2);

    // The unregistered HSBC layout keeps the platform's preview defaults.
    TbqTitulo hsbc = TituloExemplo("399", 0);
    const auto semRegistro = PrepararRelatorio(hsbc);
    auto padrao = CriarVisualizacao(printer, *semRegistro);
    EXPECT_NE(padrao->size(), QSize(500, 500));
}

TEST(QtOutput, ImpressoraInexistente) {
    TbqTitulo t = TituloExemplo("341");
    auto relatorio = PrepararRelatorio(t);
    // The name travels in the report, not in the QPrinter. An unknown name must raise praxo::Error
    // instead of leaving the job on the printer that QPrinter picked by default.
    relatorio->Impressora = "Impressora que não existe";
    QPrinter printer;
    EXPECT_THROW(PrepararImpressora(printer, *relatorio), praxo::Error);
}

} // namespace
