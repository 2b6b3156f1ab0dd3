// Text-printer jobs rendered as a PDF for looking at: each text at its line and column in a
// fixed-pitch font of its width, one PDF page per printed page. Every delivery rewrites the
// file with all the pages delivered so far, so a run of several jobs ends as one document.
#pragma once

#include "platform/TextPrinter.h"

namespace praxo {

class PdfTextPrinterTarget : public TextPrinterTarget {
public:
    // Raises when the path is taken by anything but a regular file, before any job.
    explicit PdfTextPrinterTarget(QString caminho);

    void Entregar(const TrabalhoTexto& trabalho) override;
    // The file's text lines, control codes left out; a form feed starts a page.
    void EntregarBruto(const QByteArray& conteudo, const QString& nome) override;

    const QString& Caminho() const { return caminho_; }
    void Reter() override;
    void Colocar() override { arquivo_.Colocar(); }
    void Descartar() override;
    QString Retido() const override { return arquivo_.Provisorio(); }

private:
    void escreve();

    QString caminho_;
    std::vector<TrabalhoTexto> paginas_;  // one job per page, so each keeps its own set-up
    std::size_t antes_ = 0;               // pages given before Reter
    HeldFile arquivo_;
};

// The printed text of a raw printer file as a job: lines of text without the ESC/P codes.
TrabalhoTexto TrabalhoDeConteudoBruto(const QByteArray& conteudo, const QString& nome);

} // namespace praxo
