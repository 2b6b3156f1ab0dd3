// Joining the PDF files of several boletos into one, in the given order. The merge is done
// by the qpdf library linked into the program: nothing is copied or registered at run time.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {

// Merges the files, in list order, into the temporary folder's file nomeArquivo and answers
// its full path. The file is written aside and moved into place only when complete, so a
// failure (raised, naming the file at fault) leaves no half-written file; an older file of
// that name is replaced. With an empty list nothing is merged: the path is answered and an
// older file of that name is removed, so that stale boletos are never opened as new ones.
QString UneArquivosPDF(const QStringList& arquivos, const QString& nomeArquivo);

// True: the merge facility is part of the program.
bool MesclagemPDFDisponivel();

// The outside merge component's install step. The merge needs no component here, so there
// is nothing to copy or register; kept for the callers that run it before merging.
void InstalaPDFSplitMerge(bool avisar);

} // namespace praxo
