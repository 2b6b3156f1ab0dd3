// Boleto reports written to PDF: A4 portrait pages drawn as vectors at print resolution,
// text kept as text (the typeable line can be searched and copied).
#pragma once

#include "ReportModel.h"

#include "boleto/engine/model/TbqTitulo.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace praxo::boleto {

namespace pdf {
class PdfForms;
class PdfPageDrawer;
} // namespace pdf

// One PDF file holding any number of reports, each starting on a new page. The file is
// written aside and appears under its name only when Concluir succeeds, so a failure
// leaves no half-written file (and an older file of that name untouched).
class BoletoPdfWriter {
public:
    // Raises praxo::Error when the file cannot be created.
    explicit BoletoPdfWriter(const QString& caminho);
    ~BoletoPdfWriter();
    BoletoPdfWriter(const BoletoPdfWriter&) = delete;
    BoletoPdfWriter& operator=(const BoletoPdfWriter&) = delete;

    void Adicionar(const BoletoReport& relatorio);

    // Pages drawn on other threads, each by a drawer of its own sharing this document's
    // fixed parts (Formas), their contents compressed: written in the order given. The
    // document takes the title of the first report whose pages it gets.
    pdf::PdfForms& Formas();
    // A drawer for another thread, with this document's faces (their measurements shared).
    // Raises praxo::Error when the system has no usable font. Once the first one is made,
    // the drawing threads may make theirs at the same time.
    std::unique_ptr<pdf::PdfPageDrawer> NovoDesenhista();
    void AdicionarPaginas(const std::vector<QByteArray>& paginas, const QString& tituloDoRelatorio);
    // After the last page: the glyphs that drawer used go into the document's fonts.
    void UsarGlifosDe(const pdf::PdfPageDrawer& desenhista);
    // While the pages are still drawn: the glyphs a run of pages used (regular, bold), so
    // that the fonts' files can be made ahead. Answers whether any was new.
    bool PreverGlifos(const std::vector<quint16>& regular, const std::vector<quint16>& negrito);
    // Makes the fonts' files for the glyphs foreseen so far; Concluir keeps them when the
    // pages used no other glyph.
    void PrepararFontes();

    // Finishes the document and puts it in place; raises praxo::Error when it cannot.
    void Concluir();
    int Paginas() const { return paginas_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    QString caminho_;
    int paginas_ = 0;
};

// Writes all pages of the report into the file, replacing a file of that name.
void SalvarRelatorioPDF(const BoletoReport& relatorio, const QString& caminho);

// "Tit" + NossoNumero + NumeroDocumento + the digits of the date and time ("dd/mm/yyyy
// hh:nn:ss"; the time left out at exactly midnight) + ".pdf". Characters that would make
// the two texts reach outside the folder (path separators and the like) become "_".
QString MontarNomeArquivoPDF(const TbqTitulo& titulo, const QDateTime& agora);

} // namespace praxo::boleto
