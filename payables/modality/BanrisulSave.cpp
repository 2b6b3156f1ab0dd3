/*
 * Checks one payment row and answers with the first refusal that applies, or a null text when none
 * does. Rows of other banks leave at once, and the key checks are reached only by PIX transfers.
 */
#include "BanrisulSave.h"

namespace praxo::modality {

QString BanrisulSaveCaption() { return QStringLiteral(".:: Opção Não Disponível ::."); }

QString BanrisulSaveRefusal(const Row& row) {
    if (Text(row, "CODIGO_BANCO_MODALIDADE") != QLatin1String("41")) return {};
    const bool pix = Text(row, "MODALIDADE_PAGAMENTO") == QLatin1String("45");
    if (Text(row, "CODIGO_COMPENSACAO") == QLatin1String("009") && !pix)
        return QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    if (!pix) return {};
    static const QStringList keyKinds = {"01", "02", "03", "04"};
    const QString kind = Text(row, "TIPO_CHAVE");
    // Kind 05 is accepted here but kept out of keyKinds, so it skips the key check below: 05 with
    // a blank CHAVE_PIX passes, while 03 with a blank one is refused.
    if (kind.isEmpty() || !(keyKinds.contains(kind) || kind == QLatin1String("05")))
        return QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
                              "prenchido! Por favor verifique");
    if (keyKinds.contains(kind) && Text(row, "CHAVE_PIX").trimmed().isEmpty())
        return QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" "
                              "prenchido! Por favor verifique");
    return {};
}

} // namespace praxo::modality
