// The readers by export name: the exports are thin and ask here for their description.
#pragma once

#include "ReaderDescription.h"

#include <QStringView>

#include <vector>

namespace praxo::readers {

// Null when no reader has that export name (compared exactly).
const ReaderDescription* FindReader(QStringView exportName);
const std::vector<ReaderDescription>& AllReaders();

// Runs the reader of that export over the form; ErroCarregandoDll when there is none.
void ImportaRetorno(QStringView exportName, TF_ArquivoRetornoDetalhe& form);

} // namespace praxo::readers
