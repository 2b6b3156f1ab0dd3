/*
 * Joins PDFs by adding the pages of each source to an empty qpdf document, building the result in
 * memory and only then writing it through an aside file. The name of the source being read is
 * tracked along the way, so that a failure can be reported against that source or against the
 * output.
 */
#include "PdfMerge.h"

// Modern qpdf API only (std::shared_ptr, no PointerHolder).
#define POINTERHOLDER_TRANSITION 4

#include "platform/AsideFile.h"
#include "platform/Errors.h"
#include "platform/HostPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace praxo {

QString UneArquivosPDF(const QStringList& arquivos, const QString& nomeArquivo) {
    const QString output = QDir(TemporaryDir()).filePath(nomeArquivo);
    if (arquivos.isEmpty()) {
        QFile::remove(output);
        return output;
    }

    // Non-empty only while a source is being read; the handler below picks its message by it.
    QString current;
    try {
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper pages(merged);
        // The sources must outlive the write: their pages are copied from them then.
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const QString& arquivo : arquivos) {
            current = arquivo;
            if (!QFileInfo(arquivo).isFile())
                throw Error(QStringLiteral("Arquivo PDF não encontrado: %1").arg(arquivo));
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(QFile::encodeName(arquivo).constData());
            // The false argument appends the page at the end, which keeps the order of the list
            // and of the pages in each file.
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                pages.addPage(page, false);
            sources.push_back(std::move(source));
        }
        // From here on a failure concerns the joined document, not the last source read.
        current.clear();

        AsideFile file(output);
        QPDFWriter writer(merged);
        // The whole document is produced before the aside file receives a byte, so a qpdf failure
        // happens before any output is written.
        writer.setOutputMemory();
        writer.write();
        std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        file.Write(QByteArrayView(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize())));
        file.MoveIntoPlace();
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        const QString reason = QString::fromLocal8Bit(e.what());
        if (!current.isEmpty())
            throw Error(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2").arg(current, reason));
        throw Error(QStringLiteral("Não foi possível unir os arquivos PDF em %1: %2").arg(output, reason));
    }
    return output;
}

bool MesclagemPDFDisponivel() { return true; }

void InstalaPDFSplitMerge(bool /*avisar*/) {}

} // namespace praxo
