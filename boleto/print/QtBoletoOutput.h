// The boleto output of the screens: the Qt print-preview dialog and QPrinter. Without a
// person at the screen (headless dialogs) it hands over to the engine's shell service, so
// nothing ever waits on a window nobody sees.
#pragma once

#include "boleto/engine/layouts/BoletoOutput.h"

#include <QPrinter>

#include <memory>

class QPrintPreviewDialog;

namespace praxo::boleto {

class QtBoletoOutput : public BoletoOutputBackend {
public:
    void Visualizar(const BoletoReport& relatorio) override;
    void Imprimir(const BoletoReport& relatorio) override;
    QStringList Impressoras() override;
};

// Installs QtBoletoOutput as the boleto output service.
void UsarSaidaBoletoQt();

// Sets the printer up for a boleto: A4 portrait, full page (the report keeps its own
// margins), one copy, no duplex, the report's caption as the job name and its printer
// when it names one. Raises praxo::Error when the printer cannot be used.
void PrepararImpressora(QPrinter& printer, const BoletoReport& relatorio);
// Draws every page of the report on the printer (also a PDF-format QPrinter).
void ImprimirRelatorio(QPrinter& printer, const BoletoReport& relatorio);
// The preview window of the report on that printer, not yet shown: 500 x 500 and zoomed
// to the page when the layout asks for it.
std::unique_ptr<QPrintPreviewDialog> CriarVisualizacao(QPrinter& printer, const BoletoReport& relatorio);

} // namespace praxo::boleto
