/*
 * Answers questions about a bank from the financial registers and normalizes a typed starting
 * number. The three database functions count rows by bank code and write nothing, so acting on the
 * answer is up to the caller. The functions share no state and can be called in any order.
 */
#include "BankRules.h"

#include "database/Session.h"

#include <QVariant>

namespace praxo::banco {

// The bank counts if it holds the account itself or its correspondent account. With an account at
// bank 10 whose correspondent is at bank 20, both codes give true. The left joins keep accounts
// that have no correspondent.
bool ExisteHomologacaoBanco(Session& session, int codigoBanco) {
    return session
        .SelectOne(QStringLiteral(
                       "SELECT count(*) FROM praxo_fin.homologacao_boleto h"
                       "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = h.sequencial_conta_corrente"
                       "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
                       "  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = c.seq_conta_correspondente"
                       "  LEFT JOIN praxo_fin.agencia ac ON ac.sequencial_agencia = cc.sequencial_agencia"
                       " WHERE a.codigo_banco = :banco OR ac.codigo_banco = :banco"),
                   {{QStringLiteral("banco"), codigoBanco}})
               .toLongLong() > 0;
}

// The type being edited is excluded, so a type that is already the default does not conflict with
// itself.
bool ExisteOutroCodBarPadrao(Session& session, int codigoBanco, qint64 idTipoCodBar) {
    return session
        .SelectOne(QStringLiteral("SELECT count(*) FROM praxo_fin.tipo_codbar"
                                  " WHERE codigo_banco = :banco AND id_tipo_codbar <> :tipo AND codigo_barra_padrao = 1"),
                   {{QStringLiteral("banco"), codigoBanco}, {QStringLiteral("tipo"), idTipoCodBar}})
               .toLongLong() > 0;
}

// Returns one entry per register that uses the bank, in table order; an empty list means none of
// these registers does.
QStringList ReferenciasAoBanco(Session& session, int codigoBanco) {
    // Fixed names: the registers that keep a bank code of their own.
    struct Referencia {
        const char* nome;
        const char* sql;
    };
    static const Referencia referencias[] = {
        {"agência", "SELECT count(*) FROM praxo_fin.agencia WHERE codigo_banco = :banco"},
        {"tipo de código de barras", "SELECT count(*) FROM praxo_fin.tipo_codbar WHERE codigo_banco = :banco"},
        {"histórico do extrato", "SELECT count(*) FROM praxo_fin.historico_conciliacao_extrato WHERE codigo_banco = :banco"},
        {"produto financeiro", "SELECT count(*) FROM praxo_fin.banco_produto_financeiro WHERE codigo_banco = :banco"},
        {"espécie de cobrança", "SELECT count(*) FROM praxo_fin.especie_cobranca WHERE codigo_banco = :banco"},
        {"título a pagar", "SELECT count(*) FROM praxo_fin.titulo_pagar WHERE codigo_banco = :banco"},
    };
    QStringList out;
    for (const Referencia& r : referencias) {
        const qint64 n = session.SelectOne(QString::fromUtf8(r.sql), {{QStringLiteral("banco"), codigoBanco}}).toLongLong();
        // Three agencies give "agência (3)"; registers without rows are left out.
        if (n > 0)
            out << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(r.nome)).arg(n);
    }
    return out;
}

// Surrounding blanks and leading zeros are dropped, so " 007 " gives "7". Empty text, non-numbers,
// values below 1 and numbers too large for 64 bits all give "1".
QString NumeroInicialRemessa(const QString& digitado) {
    bool ok = false;
    const qint64 n = digitado.trimmed().toLongLong(&ok);
    return ok && n >= 1 ? QString::number(n) : QStringLiteral("1");
}

} // namespace praxo::banco
