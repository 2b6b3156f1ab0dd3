// The import's check that a file is a return of the layout its reader reads, made before
// anything of the file is imported: the first line is the layout's return header, every
// line has the layout's width, and a bank named in the header is one the reader's own files
// carry (the return account's bank for a reader of any bank). Blank lines at the very end
// are let through.
#pragma once

#include "ReaderDescription.h"

#include <QString>
#include <QStringView>

#include <memory>

namespace praxo::readers {

class ReturnFile;

// Raises praxo::Error naming the file and its first bad line. A reader that does not read
// the layout item passes: the reader says so its own way.
void VerificaLayoutRetorno(const ReaderDescription& reader, int layoutItem, int accountBank, const QString& path,
                           const ReturnFile& file);
// The same for the reader of that export name over the file at path; an unknown name passes
// (the import refuses it itself). Answers the copy of the file it checked, for the reading to
// read those very lines (see TF_ArquivoRetornoDetalhe::Verificado); null when nothing was read.
std::shared_ptr<const ReturnFile> VerificaLayoutRetorno(QStringView exportName, int layoutItem, int accountBank,
                                                        const QString& path);

} // namespace praxo::readers
