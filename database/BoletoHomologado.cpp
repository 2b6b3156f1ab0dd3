/*
 * Looks for one homologation row by collection kind and account key, and optionally warns when
 * there is none. The conta text only appears in the warning; the search goes by
 * sequencialContaCorrente.
 */
#include "BoletoHomologado.h"

#include "Session.h"
#include "platform/Dialogs.h"

#include <cmath>

namespace praxo {
namespace {

// The number as the picture "00000" writes it: rounded, at least five digits.
QString fiveDigits(double value) {
    // The sign is set aside so that the zeros pad the digits alone: 7 gives 00007, -3 gives
    // -00003, and 123456 keeps its six digits.
    const qint64 n = qint64(std::llround(value));
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(5, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

bool BoletoHomologado(Session& session, const QString& conta, bool avisar, double idEspecieCobranca,
                      double sequencialContaCorrente) {
    // The statement selects a constant, so a valid value means just that a row exists.
    const bool found =
        session
            .SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.homologacao_boleto "
                                        "WHERE id_especie_cobranca = :id_especie_cobranca "
                                        "AND sequencial_conta_corrente = :sequencial_conta_corrente LIMIT 1"),
                         {{QStringLiteral("id_especie_cobranca"), idEspecieCobranca},
                          {QStringLiteral("sequencial_conta_corrente"), sequencialContaCorrente}})
            .isValid();
    // The warning does not alter the answer; with avisar false the caller gets a silent false.
    if (!found && avisar)
        ShowWarning(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta +
                    QStringLiteral(", espécie de cobrança ") + fiveDigits(idEspecieCobranca) + QStringLiteral(" ") +
                    QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do "
                                   "sistema!"));
    return found;
}

} // namespace praxo
