// The pages of bills and taxes with a collection barcode ("Contas e Tributos com Código de
// Barras") of Santander, Banrisul, Bradesco CNAB 240, Sofisa and Sicoob: which edits may be
// typed under each layout, and leaving the barcode or a block of its 48-digit line.
#pragma once

#include "PageRules.h"

#include <QDate>

namespace praxo::modality {

struct TaxBarcodePage {
    QString page;          // the sub-page
    QString layout;        // "Código de Barra" 0, "Linha Digitável" 1
    QString barcode;       // CODIGO_BARRA_BOLETO
    QStringList blocks;    // the line's four blocks of twelve
    QString due;           // DATA_VENCIMENTO_BOLETO
    QString value;         // VALOR
    bool focusBarcodeFirst = false;  // Banrisul and Sofisa: a missing block 1 sends the focus to the barcode
};

// nullptr for a paying bank without such a page.
const TaxBarcodePage* TaxBarcodePageOf(int codigoBancoModalidade, const QString& leiautePagfor);

// AjustaLayoutTributo: "B" the barcode may be typed, "L" the blocks; the value never, the
// due date only when the stored barcode carries none.
void AdjustTaxLayout(const TaxBarcodePage& page, const QString& layout, const Row& row, QDate emission, FormState& state);

// What leaving an edit of the page asks of the form.
struct TaxExit {
    QString error;      // error box
    QString warning;    // warning box
    QString focus;      // the edit that takes the focus back (the exit then stops)
    bool changed = false;
    bool dueFound = false;
    QStringList blocks; // the four blocks as the edits show them now
};

// Leaving the barcode edit: an empty one changes nothing; a refused code neither; else the
// blocks, the line, the value (Santander: also VALOR_DOCUMENTO) and a due date found.
TaxExit LeaveTaxBarcode(int codigoBancoModalidade, const QString& barcode, QDate emission, Row& row);

// Leaving block `index` (0-3) of the line, with the texts the four block edits hold; only
// under "Linha Digitável". Four good blocks give the barcode, then the barcode's exit runs.
TaxExit LeaveTaxBlock(const TaxBarcodePage& page, int codigoBancoModalidade, bool lineLayout, int index,
                      const QStringList& blocks, QDate emission, Row& row);

} // namespace praxo::modality
