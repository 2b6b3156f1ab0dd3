// What a title does with its boleto: preview, print, write to PDF, or draw as an image.
// Every call chooses the layout afresh, creates and fills its own report and frees it at
// the end, also when a step raises (the error then goes on to the caller).
#pragma once

#include "ReportModel.h"

#include "boleto/engine/model/TbqTitulo.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace praxo::boleto {

// Shows the boleto through the output service; returns when the preview is closed.
void Visualizar(TbqTitulo& titulo);
// Prints the boleto on the report's printer through the output service.
void Imprimir(TbqTitulo& titulo);

// Writes the boleto to a new PDF in the temporary folder and returns its full path.
// `operacao` beginning with "I" prints it afterwards, with "V" previews it; any other
// value does neither. `origemGeracao` "A" keeps the report's printer; any other value first
// selects the system's first printer whose name holds "PDF". `mensagemInstrucao` receives
// the instruction lines of the payer's receipt; it is left untouched when filling fails.
QString GerarPDF(TbqTitulo& titulo, const QString& operacao, const QString& origemGeracao,
                 QStringList& mensagemInstrucao);

// Makes the first printer whose upper-cased name contains "PDF" the report's printer; with
// none the report keeps its printer.
void SelecionarImpressoraPDF(BoletoReport& relatorio);

// Page 1 of the general layout, at 96 pixels to the inch, as a monochrome image.
QImage ImagemBoleto(TbqTitulo& titulo);
// The compensation-form stretch of ImagemBoleto: (35, 720)-(762, H) stretched to W x (H - 719).
QImage ImagemFichaCompensacao(TbqTitulo& titulo);

} // namespace praxo::boleto
