/*
 * Compares the last number issued with the end of the account's range and warns the clerk when few
 * or none remain. VerificaFaixa reads counter, limit and warning settings in one query, classifies
 * them into a VerificacaoFaixa and shows the message last. verificaFaixaNossoNumero runs the same
 * check, warning box included, and reduces the outcome to a yes or no.
 */
#include "FaixaNossoNumero.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"

namespace praxo::boleto {
namespace {

// Writes the number in full, without decimals or exponent.
QString decimal(double v) { return QString::number(v, 'f', 0); }

} // namespace

void exibeMensagemNossoNumero(const QString& mensagem) {
    Dialogs().Message(MessageKind::Warning, QString::fromUtf8(CaptionMensagemNossoNumero),
                      mensagem + QStringLiteral("\r\n\r\n") + QString::fromUtf8(ObservacaoMensagemNossoNumero), mbOK, mbOK);
}

VerificacaoFaixa VerificaFaixa(Session& session, const QVariant& codigoBanco, const QVariant& sequencialConta) {
    VerificacaoFaixa v;
    try {
        // Its own savepoint: a failed read must not spoil the caller's transaction.
        Transaction t(session);
        Dataset q;
        // Only the counter depends on the numbering kind: 'B' or null takes the bank's, anything
        // else the account's, and a null counter starts at 0. The range end and the warning
        // settings come from the account in both cases.
        session.Select(q,
                       QStringLiteral("SELECT /*PRG# 4405*/ coalesce(b.tipo_numeracao_boleto, 'B') AS tipo_numeracao_boleto,\n"
                                      "       coalesce(CASE WHEN coalesce(b.tipo_numeracao_boleto, 'B') = 'B' THEN b.numero_boleto\n"
                                      "                     ELSE c.numero_boleto END, 0) AS numero_boleto,\n"
                                      "       b.nome AS nome_banco,\n"
                                      "       c.numero_conta || '-' || coalesce(c.digito, '') || '(' || coalesce(c.nome, '') || ')' AS nome_conta,\n"
                                      "       c.nosso_numero_ini, c.nosso_numero_fim, coalesce(c.flag_mensagem, 0) AS flag_mensagem,\n"
                                      "       coalesce(c.quantidade_resta_msg, 0) AS quantidade_resta_msg\n"
                                      "  FROM praxo_fin.banco b\n"
                                      "  JOIN praxo_fin.agencia a ON a.codigo_banco = b.codigo_banco\n"
                                      "  JOIN praxo_fin.conta_corrente c ON c.sequencial_agencia = a.sequencial_agencia\n"
                                      " WHERE b.codigo_banco = :CODIGO_BANCO AND c.sequencial_conta_corrente = :SEQ_NUMERO_CONTA"),
                       {{QStringLiteral("CODIGO_BANCO"), codigoBanco}, {QStringLiteral("SEQ_NUMERO_CONTA"), sequencialConta}});
        t.Commit();
        // No row or no range end means no limit: the defaults answer Livre without a message.
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).IsNull()) return v;
        const bool porBanco = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO")).AsString() == QLatin1String("B");
        const double ultimo = q.FieldByName(QStringLiteral("NUMERO_BOLETO")).AsFloat();
        const double fim = q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).AsFloat();
        const double proximo = ultimo + 1;
        const QString conta = QStringLiteral("da conta corrente ") + q.FieldByName(QStringLiteral("NOME_CONTA")).AsString();
        const auto mensagem = [&](const QString& inicio, const QString& x) {
            return inicio + x + QStringLiteral("\rNosso-Número: \r Atual  -> ") +
                   decimal(proximo) + QStringLiteral("\r Limite -> ") + decimal(fim) +
                   QStringLiteral("\r\rEntre em contato com o Banco ") +
                   q.FieldByName(QStringLiteral("NOME_BANCO")).AsString() + QStringLiteral(", para obter uma nova faixa.");
        };
        // With an end of 1000, a last number of 999 makes 1000 the next: the message is shown but
        // the result stays Livre. A last number of 1000 makes 1001 the next, which is Esgotada.
        // FLAG_MENSAGEM is not consulted here.
        if (fim <= proximo) {
            // The range's last number is still usable when it is the next one.
            if (fim < proximo) v.resultado = ResultadoFaixa::Esgotada;
            v.mensagem = mensagem(QStringLiteral("A faixa de nosso-número "),
                                 porBanco ? QStringLiteral("acabou!") : conta + QStringLiteral(" acabou!"));
        } else if (fim <= ultimo + q.FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).AsFloat() &&
                   q.FieldByName(QStringLiteral("FLAG_MENSAGEM")).AsInteger() == 1) {
            // With an end of 1000 and a QUANTIDADE_RESTA_MSG of 50, this starts at a last number
            // of 950, since 950 + 50 reaches the end; 949 stays silent.
            v.mensagem = mensagem(QStringLiteral("A faixa de nosso-número atual "),
                                  porBanco ? QStringLiteral("está acabando!!") : conta + QStringLiteral(" está acabando!!"));
        }
    } catch (const std::exception& e) {
        v.resultado = ResultadoFaixa::Falhou;
        v.erro = QString::fromUtf8(e.what());
        return v;
    }
    // Shown after the commit, so the savepoint is not held open while the box waits for the clerk.
    if (!v.mensagem.isEmpty()) exibeMensagemNossoNumero(v.mensagem);
    return v;
}

bool verificaFaixaNossoNumero(Session& session, const QVariant& codigoBanco, const QVariant& sequencialConta) {
    // Falhou answers false here and its error text is dropped; a caller that needs it must use
    // VerificaFaixa.
    return VerificaFaixa(session, codigoBanco, sequencialConta).resultado == ResultadoFaixa::Esgotada;
}

} // namespace praxo::boleto
