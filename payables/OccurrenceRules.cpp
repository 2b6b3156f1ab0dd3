/*
 * Reduces a typed date complement to its digits and decides whether a user may delete an
 * occurrence. The deletion check goes from the user's general right, through the right to that
 * kind of occurrence, to how the row was created and its place among the title's other
 * occurrences, and stops at the first failure. A refusal shows a message and throws Abort, an
 * unknown key throws Error, and a plain return lets the caller go on. Nothing is kept between
 * calls.
 */
#include "OccurrenceRules.h"

#include "RowQuery.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

namespace praxo {
namespace {

void refuse(MessageKind kind, const QString& message) {
    Dialogs().Message(kind, CaptionFor(kind), message, mbOK, mbOK);
    throw Abort();
}

} // namespace

// Neither the length nor the date is checked; text without digits gives an empty string.
QString ComplementoData(const QString& digitado) {
    QString digits;
    for (const QChar c : digitado)
        if (c.isDigit())
            digits += c;
    return digits;
}

void VerificaExclusaoOcorrencia(Session& session, double idHistorico) {
    const QString usuario = UsuarioBanco(session).trimmed();
    const QVariant permite = session.SelectValue(
        QStringLiteral("SELECT coalesce(permite_excluir_ocorrencia, 0) FROM praxo_rh.funcionario WHERE username = :u LIMIT 1"),
        {{QStringLiteral("u"), usuario}});
    // A null flag is turned into 0 by coalesce, and a user with no row gives a null that converts
    // to 0 as well, so both are refused.
    if (permite.toInt() == 0)
        refuse(MessageKind::Information, QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
    // The two subselects look at title-changing occurrences of the same title: ultima is their
    // latest creation time, ultimo_id the highest key among those created at this row's time. With
    // keys 7 and 9 both created at 10:00:00 as the latest, ultimo_id is 9 for both, so 9 may go
    // and 7 is refused until then.
    const QVariantList h = LinhaUnica(
        session,
        QStringLiteral("SELECT pkg_ocorrencia_pagar.permissao_usuario(h.id_ocorrencia_pagar) AS permissao, h.sequencial_nota_entrada,\n"
                       "       h.origem, h.observacao, o.atualiza_titulo, h.data_criacao,\n"
                       "       (SELECT max(x.data_criacao) FROM praxo_fin.historico_ocorrencia x\n"
                       "          JOIN praxo_fin.ocorrencia_pagar xo ON xo.id_ocorrencia_pagar = x.id_ocorrencia_pagar\n"
                       "         WHERE x.sequencial_titulo_pagar = h.sequencial_titulo_pagar AND xo.atualiza_titulo = 1) AS ultima,\n"
                       "       (SELECT max(x.id_historico_ocorrencia) FROM praxo_fin.historico_ocorrencia x\n"
                       "          JOIN praxo_fin.ocorrencia_pagar xo ON xo.id_ocorrencia_pagar = x.id_ocorrencia_pagar\n"
                       "         WHERE x.sequencial_titulo_pagar = h.sequencial_titulo_pagar AND xo.atualiza_titulo = 1\n"
                       "           AND x.data_criacao = h.data_criacao) AS ultimo_id\n"
                       "  FROM praxo_fin.historico_ocorrencia h\n"
                       "  JOIN praxo_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar\n"
                       " WHERE h.id_historico_ocorrencia = :id"),
        {{QStringLiteral("id"), idHistorico}});
    if (h.isEmpty())
        throw Error(QStringLiteral("Ocorrência %1 não encontrada.").arg(idHistorico, 0, 'f', 0));
    if (h[0].toInt() != 1)
        refuse(MessageKind::Error, QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
                                       QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"));
    // All three conditions must hold, so an occurrence linked to an entry invoice but with another
    // origin or note passes.
    if (!h[1].isNull() && h[2].toString() == QLatin1String("A") && h[3].toString().startsWith(QLatin1String("(CVF)")))
        refuse(MessageKind::Error, QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                                                  "Vencimento em dias Fixo. Por favor verifique."));
    // Title-changing occurrences come off newest first; two of the same second go by key.
    if (h[4].toInt() == 1 && (h[5] != h[6] || h[7].toDouble() != idHistorico))
        refuse(MessageKind::Error, QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados "
                                                  "do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                                                  "criada deverá ser a primeira a ser excluída."));
}

} // namespace praxo
