// Reading a supplier's boleto into the instruction row: the boleto page of each paying
// bank, the checks made when its code edit is left, and the cut of the code into the row's
// columns by the barcode type's field table (all columns or none).
#pragma once

#include "PageRules.h"

#include "payments/codbar/FieldTable.h"

#include <vector>

namespace praxo::modality {

// The boleto page of a paying bank.
struct BoletoPage {
    QString codeEdit;          // "edtCodBarBB"
    QString layoutChoice;      // "rgTipoLayoutBB": item 0 "Código de Barra", 1 "Linha Digitável"
    QStringList modalities;    // the kinds that are boleto payments on this page
    QString payeeBankGuard;    // the payee-bank edit that must be filled first (four banks)
    bool writesBarcode = false;  // Santander keeps the barcode in CODIGO_BARRA_BOLETO
    bool substring = false;      // the four banks whose kinds come from the database test
                                 // whether the kind occurs inside their list's text
};

// No page (empty codeEdit) for a bank without a boleto page.
BoletoPage BoletoPageOf(int codigoBancoModalidade, const QString& leiautePagfor);

struct ExitCheck {
    bool ok = true;
    QString message;      // the refusal; the focus goes back to `focus`
    QString focus;
    bool parse = false;   // the line is parsed at once (layout "Linha Digitável")
    QString barcode;      // Santander: the barcode CODIGO_BARRA_BOLETO receives
};

// Leaving a page's code edit. A boleto code is exactly 44 (barcode) or 47 (line) digits with
// every check digit right, the line's general digit included.
ExitCheck CheckCodeOnExit(const BoletoPage& page, const Row& row, int layout, const QString& code,
                          const QString& payeeBankText);

// The barcode-type lookup of any boleto page needs the payee bank first: its warning, or
// empty when the bank is there (the search is then restricted to that bank's types).
QString TypeLookupRefusal(const Row& row);

// The field rows of a type as the database holds them (owning their texts).
struct StoredField {
    int ordem = 0;
    QString nomeCampo, descricao;
    int posicao = 0, tamanho = 0;
};

// The columns whose values are floating-point numbers in the row.
bool IsAmountColumn(const QString& column);

struct ParseOutcome {
    bool changed = false;   // the row's columns were written
    QString message;        // a refusal to show (the row is unchanged)
};

// SetarCodBarraBoleto: cuts `code` by the fields and writes every column they name, or
// none when the code is too short or the amount is not a number.
ParseOutcome ParseIntoRow(const QString& code, const std::vector<StoredField>& fields, Row& row);

// A grid row of the parsed fields: caption, value as the grid shows it, column.
struct GridField {
    QString descricao, valor, nomeCampo;
};
// CarregaCamposBoleto: one row per distinct (description, column), values from the row
// (an amount with thousands and two decimals, "1.234,50"; an empty text a blank).
std::vector<GridField> GridFields(const std::vector<StoredField>& fields, const Row& row);

// SetaValorCampoBoleto: grid values back into the row, amounts read as the grid shows them;
// an amount that does not read raises naming its field, and the row is left as it was.
void CopyGridToRow(const std::vector<GridField>& grid, Row& row);

} // namespace praxo::modality
