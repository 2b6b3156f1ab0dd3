/*
 * Checks a boleto code entered on a bank's page, cuts it into the columns of the payment row and
 * carries those columns to a grid and back. BoletoPageOf gives the edits and rules of a page, and
 * CheckCodeOnExit applies them when the field is left and tells whether to parse at once.
 * ParseIntoRow then fills the row, GridFields lists it for display and CopyGridToRow takes the
 * edited values back. Column names are upper-cased on the way in, so both directions reach the
 * same row entries.
 */
#include "BoletoReading.h"

#include "payments/codbar/BoletoCode.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <set>

namespace praxo::modality {

using namespace praxo::codbar;

// The modality list names the payments whose code is checked as a boleto. Bank 237 has two pages,
// picked by the layout. An unknown bank gives a page with no code edit, which CheckCodeOnExit
// takes as nothing to check.
BoletoPage BoletoPageOf(int bank, const QString& leiaute) {
    const QStringList b3031 = {"30", "31"};
    switch (bank) {
    case 1: return {"edtCodBarBB", "rgTipoLayoutBB", b3031, {}, false};
    case 33: return {"edtCodBarSantander", "rgTipoLayoutSantander", {"11", "30", "31"}, {}, true};
    case 41: return {"edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", b3031, "edtBanrisulBancoFornecedorTT", false, true};
    case 237:
        if (leiaute == QLatin1String("CNAB 240"))
            return {"edtCodBarBradesco", "rgTipoLayoutBradesco", {"19", "30", "31"}, {}, false};
        return {"ed_Codigo_Barra", "rg_Linha_Barra", {"31"}, {}, false};
    case 341: return {"edtCodBarItau", "rgTipoLayoutItau", {"13", "19", "28", "30", "31"}, {}, false};
    case 356: return {"edtCodBarReal", "rgTipoLayoutReal", b3031, {}, false};
    case 399: return {"edtCodBarHSBC", "rgTipoLayoutHSBC", {"31"}, {}, false};
    case 409: return {"edtCodBarUnb", "rgTipoLayoutUnb", b3031, {}, false};
    case 422: return {"edtSafraCodBarraTT", "rgpSafraTipoLayout", {"CAB", "COB"}, "edtSafraBancoFornecedorTT", false, true};
    case 637: return {"edtSofisaCodBarraTT", "rgpSofisaTipoLayout", b3031, "edtSofisaBancoFornecedorTT", false, true};
    case 745: return {"edtCodBarCtb", "rgTipoLayoutCtb", {"081"}, {}, false};
    case 756: return {"EdtCodBarraSicoob", "RdGTipoLayoutSicoob", b3031, "DBEdtCodBancoFornSicoob", false, true};
    default: return {};
    }
}

ExitCheck CheckCodeOnExit(const BoletoPage& page, const Row& row, int layout, const QString& code,
                          const QString& payeeBankText) {
    ExitCheck result;
    if (page.codeEdit.isEmpty()) return result;
    // The payee bank is demanded only once a code is present, so an empty field can be left
    // without it.
    if (!page.payeeBankGuard.isEmpty() && payeeBankText.trimmed().isEmpty() && !code.trimmed().isEmpty())
        return {false, QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"), page.payeeBankGuard, false, {}};
    const QString modality = Text(row, "MODALIDADE_PAGAMENTO");
    // With substring set, the modality is searched in the joined text, such as "30, 31", where
    // part of an entry is enough; otherwise it must equal an entry. An empty modality is ruled out
    // first because any text contains the empty one.
    const bool boleto = !modality.isEmpty() && (page.substring ? page.modalities.join(QStringLiteral(", ")).contains(modality)
                                                               : page.modalities.contains(modality));
    const bool line = layout == 1;
    if (boleto && !code.isEmpty()) {
        const CodeKind kind = line ? CodeKind::BoletoLine : CodeKind::Boleto;
        const Check check = line ? CheckBoletoLine(code) : CheckBoletoBarcode(code);
        if (!check) return {false, MessageOf(kind, check, code), page.codeEdit, false, {}};
        if (page.writesBarcode) {
            if (line) {
                // Reached only after the line passed its check. The barcode has a fixed 44
                // characters, so the length is passed explicitly and no terminator is needed.
                QChar barcode[44];
                LineToBarcode(code, barcode);
                result.barcode = QString(barcode, 44);
            } else {
                result.barcode = code;
            }
        }
    }
    // Set whatever the modality, so a line that was not checked as a boleto is parsed too.
    result.parse = line;  // leaving a line parses it, a barcode waits for Enter
    return result;
}

QString TypeLookupRefusal(const Row& row) {
    return IsEmpty(row, "CODIGO_BANCO_FORNECEDOR") ? QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!")
                                                   : QString();
}

bool IsAmountColumn(const QString& column) { return column.compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) == 0; }

ParseOutcome ParseIntoRow(const QString& code, const std::vector<StoredField>& fields, Row& row) {
    if (code.isEmpty() || code == QLatin1String("!") || fields.empty()) return {};
    std::vector<FieldRow> rows;
    rows.reserve(fields.size());
    // Declared outside the loops so that the upper-cased texts outlive rows and sliced, which may
    // refer to them instead of holding copies.
    std::vector<QString> names;  // upper case, as the row's columns are named
    names.reserve(fields.size());
    for (const StoredField& f : fields) names.push_back(f.nomeCampo.toUpper());
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.push_back(FieldRow{fields[i].ordem, names[i], fields[i].descricao, fields[i].posicao, fields[i].tamanho});
    SliceResult sliced;
    SliceByTable(code, rows.data(), int(rows.size()), sliced);
    // Having no matching rows is no error and gives the same blank outcome as an empty code. Other
    // faults carry a message, and both exits come before the first write, so the row is unchanged.
    if (sliced.fault == SliceFault::NoRows) return {};
    if (sliced.fault != SliceFault::None) return {false, SliceMessage(sliced, code)};
    for (int i = 0; i < sliced.columnCount; ++i) {
        const SlicedColumn& c = sliced.columns[std::size_t(i)];
        const QString column = c.nomeCampo.toString();
        if (c.IsAmount()) {
            row[column] = c.amount;
        } else {
            // The text is sized without being initialised, so Write has to fill all Length()
            // characters.
            QString text(c.Length(), Qt::Uninitialized);
            c.Write(text.data());
            row[column] = text;
        }
    }
    return {true, {}};
}

std::vector<GridField> GridFields(const std::vector<StoredField>& fields, const Row& row) {
    std::vector<GridField> grid;
    std::set<std::pair<QString, QString>> seen;
    for (const StoredField& f : fields) {
        const QString column = f.nomeCampo.toUpper();
        // A repeated pair of description and column is listed once. The same column under another
        // description keeps its own line, and when copied back the later line wins.
        if (!seen.insert({f.descricao, column}).second) continue;
        QString value;
        if (IsAmountColumn(column)) {
            // An amount as every money field shows it ("1.234,50"); it reads back the same way.
            value = FormatForDisplay(IsEmpty(row, column) ? 0.0 : row.value(column).toDouble(), FieldType::Float,
                                     QLatin1String(AmountMask));
        } else {
            // An empty value is shown as a single space, and CopyGridToRow writes that space to
            // the row if the cell is left alone.
            value = IsEmpty(row, column) ? QStringLiteral(" ") : row.value(column).toString();
        }
        grid.push_back({f.descricao, value, column});
    }
    return grid;
}

void CopyGridToRow(const std::vector<GridField>& grid, Row& row) {
    // Values gather in a copy that replaces the row only after the last cell is read, so an error
    // in the third cell also discards the first two.
    Row copied = row;
    for (const GridField& g : grid) {
        if (g.nomeCampo.isEmpty()) continue;
        if (IsAmountColumn(g.nomeCampo)) {
            // Read as the grid shows it; a text that is no amount stops the copy, row untouched.
            if (g.valor.trimmed().isEmpty()) {
                // A cleared amount is stored as null, which keeps it apart from a typed zero.
                copied[g.nomeCampo] = QVariant();
                continue;
            }
            // Turns the shown text back into a number, so "1.234,50" is stored as 1234.5.
            const std::optional<double> v = ReadShownAmount(g.valor);
            if (!v)
                throw Error(QStringLiteral("O campo \"%1\" não tem um valor válido: \"%2\".").arg(g.descricao, g.valor.trimmed()));
            copied[g.nomeCampo] = *v;
        } else {
            copied[g.nomeCampo] = g.valor;
        }
    }
    row = std::move(copied);
}

} // namespace praxo::modality
