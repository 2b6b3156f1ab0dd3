// The return-reader frame: runs one reader description over the return form's file.
//
//   1. file-name check (a refused name: warning, then a silent abort);
//   2. the file's lines counted for the progress bar;
//   3. the layout check (item 0: the reader's CNAB240 warning; an item it does not read:
//      nothing);
//   4. per line: progress step, header capture, record-type test, then one row of
//      cdsRetorno filled from the field table, the title and account lookups, the credit
//      date, the reasons, BuscaDadosTitulo, the two flags, and the post.
//
// A detail line whose handling fails is cancelled and the reading goes on, as the banks'
// files must not stop on one bad line; its line number and the reason are kept in the
// form's LinhasRejeitadas so that no payment goes unseen.
#pragma once

#include "ReaderDescription.h"

namespace praxo::readers {

class ReturnFile;

// The whole frame over the form's ArquivoImportado.
void RunReader(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form);
// Steps 2 to 4 over the form's ArquivoImportado: the copy its layout check read
// (TF_ArquivoRetornoDetalhe::Verificado) when it is of that file, else a copy made now.
void ReadImportedFile(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form);
// Steps 2 to 4 over lines already in memory (the benchmark and the fuzz target start here).
void ReadLines(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file);

// The frame's detail loop (step 4) over lines already counted and accepted: what ReadLines
// runs for a reader without a reading of its own, and what such a reading may run itself.
void ReadDetailLines(const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file);

// The messages of the frame.
QString FileNameMessage(const ReaderDescription& reader);
QString LayoutMessage(const ReaderDescription& reader);

} // namespace praxo::readers
