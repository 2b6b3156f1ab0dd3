/*
 * Works out what the tax pages with a collection barcode must show and store, using edit names and
 * a Row and touching no widget itself. A static table gives the names for the paying bank, the
 * layout rule turns them into read-only flags, and the two exit rules turn typed text into row
 * values plus messages for the form to act on. A line typed in four blocks is reduced to 44 digits
 * and handed to the barcode's exit, so both ways of typing fill the row through the same code.
 */
#include "TaxDocuments.h"

#include "payments/codbar/CollectionCode.h"

namespace praxo::modality {
namespace {

// The number goes between the two parts and counts from 1: "edtLinDig" and
// "SantanderCtaTriComCodigoBarra" give edtLinDig1SantanderCtaTriComCodigoBarra up to edtLinDig4.
QStringList blocksOf(const char* prefix, const char* suffix) {
    QStringList names;
    for (int i = 1; i <= 4; ++i) names << QString::fromLatin1(prefix) + QString::number(i) + QString::fromLatin1(suffix);
    return names;
}

} // namespace

// The tables are function statics, built on the first call, so the returned pointer stays valid
// and the caller must not delete it.
const TaxBarcodePage* TaxBarcodePageOf(int bank, const QString& leiaute) {
    static const TaxBarcodePage santander{"TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
                                          "edtCodBarraSantanderCtaTriComCodigoBarra", blocksOf("edtLinDig", "SantanderCtaTriComCodigoBarra"),
                                          "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra"};
    // The block names are written out because the first starts with a capital E and the other
    // three do not; object names are matched by case, so blocksOf would miss one.
    static const TaxBarcodePage banrisul{"tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul",
                                         "EdtCodBarraBanrisulCtaTriComCodigoBarra",
                                         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
                                          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
                                         "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra", true};
    static const TaxBarcodePage bradesco{"TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
                                         "edtCodBarraBradescoCtaTriComCodigoBarra", blocksOf("edtLinDig", "BradescoCtaTriComCodigoBarra"),
                                         "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra"};
    static const TaxBarcodePage sofisa{"tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa",
                                       "EdtCodBarraSofisaCtaTriComCodigoBarra", blocksOf("EdtLinDig", "SofisaCtaTriComCodigoBarra"),
                                       "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra", true};
    static const TaxBarcodePage sicoob{"TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob",
                                       "EdtCodBarraSicoobCtaTriComCodigoBarra", blocksOf("EdtLinDig", "SicoobCtaTriComCodigoBarra"),
                                       "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra"};
    switch (bank) {
    case 33: return &santander;
    case 41: return &banrisul;
    case 237: return leiaute == QLatin1String("CNAB 240") ? &bradesco : nullptr;
    case 637: return &sofisa;
    case 756: return &sicoob;
    default: return nullptr;
    }
}

void AdjustTaxLayout(const TaxBarcodePage& page, const QString& layout, const Row& row, QDate emission, FormState& state) {
    const bool line = layout == QLatin1String("L");
    state.readOnly[page.barcode] = line;
    for (const QString& b : page.blocks) state.readOnly[b] = !line;
    state.readOnly[page.value] = true;
    // Judged by the code stored in the row, not by the text in the barcode edit, so an accepted
    // code must be written to the row before this runs.
    state.readOnly[page.due] = codbar::CollectionDueDate(Text(row, "CODIGO_BARRA_BOLETO"), emission).isValid();
}

TaxExit LeaveTaxBarcode(int bank, const QString& barcode, QDate emission, Row& row) {
    TaxExit out;
    if (barcode.isEmpty()) return out;
    // Exactly 44 digits: a shorter code or one with letters is refused, not read as zeros.
    codbar::CollectionCode code;
    const codbar::Check check = codbar::DecomposeCollection(barcode, emission, code);
    if (!check) {
        out.error = codbar::MessageOf(codbar::CodeKind::Collection, check, barcode);
        return out;
    }
    out.changed = true;
    out.dueFound = code.due.isValid();
    // Without a date in the code the column is left alone, so a due date typed by hand survives.
    if (out.dueFound) row["DATA_VENCIMENTO_BOLETO"] = code.due;
    for (int i = 0; i < 4; ++i) {
        out.blocks << code.Block(i).toString();
        row[QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)] = out.blocks.last();
    }
    row["CODIGO_BARRA_BOLETO"] = code.Barcode().toString();
    row["LINHA_DIGITAVEL_BOLETO"] = out.blocks.join(QString());
    // Dividing by 100.0 keeps the cents: 12345 becomes 123.45.
    const double value = double(code.cents) / 100.0;
    row["VALOR"] = value;
    if (bank == 33) row["VALOR_DOCUMENTO"] = value;
    return out;
}

TaxExit LeaveTaxBlock(const TaxBarcodePage& page, int bank, bool lineLayout, int index, const QStringList& blocks, QDate emission,
                      Row& row) {
    TaxExit out;
    const QString block = blocks.value(index);
    if (!lineLayout || block.isEmpty()) return out;
    if (block.size() != 12) {
        out.warning = QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        out.focus = page.blocks.value(index);
        return out;
    }
    const QString first = blocks.value(0);
    // Block 1 must be complete first because its third digit is needed to check the closing digit
    // of the other blocks too. When block 1 itself is being left, the length test above has
    // already covered it.
    if (first.size() < 12) {
        out.warning = QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
        out.focus = page.focusBarcodeFirst ? page.barcode : page.blocks.value(index);
        return out;
    }
    if (!codbar::CollectionBlockMatches(block, first.at(2))) {
        out.error = QStringLiteral("Atenção! Dígito Verificardo não confere!");
        out.focus = page.focusBarcodeFirst ? page.blocks.value(0) : page.blocks.value(index);
        return out;
    }
    const QString joined = blocks.join(QString());
    // Each edit takes at most 12 characters, so 48 means all four are full. Until then the exit
    // ends quietly with nothing changed, and blocks 2 to 4 may be typed in any order.
    if (joined.size() != 48) return out;
    QString barcode;
    // The twelfth digit of each block is its check digit and is not part of the barcode: 4 x 11 =
    // 44.
    for (const QString& b : blocks) barcode += b.left(11);
    // The row holds this barcode even if the exit below then refuses it, so the caller must pass a
    // copy and write it back only when changed is set.
    row["CODIGO_BARRA_BOLETO"] = barcode;
    return LeaveTaxBarcode(bank, barcode, emission, row);
}

} // namespace praxo::modality
