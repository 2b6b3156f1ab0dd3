/*
 * Copies a stored payable title into further instalments by letting the database do the copying:
 * one INSERT ... SELECT reads the title's row and replaces the columns that differ. GeraParcelas
 * locks the title and its number series, then for each instalment works out due date, key, value
 * and number, tests the number, inserts the row and gives it cost lines. These steps share one
 * transaction, committed after the last instalment. Later steps read rows the same run has
 * written: the invoice remainder and the duplicate test both depend on that.
 */
#include "InstalmentGenerator.h"

#include "RowQuery.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <QStringList>

namespace praxo {
namespace {

// Columns a new instalment copies unchanged from its title.
const char* const kCopiadas[] = {
    "codigo_empenho", "codigo_fornecedor", "multa", "mora_diaria", "desconto", "tipo_desconto", "data_desconto",
    "sequencial_especie_titulo", "abatimento", "despesas", "codigo_empresa", "codigo_indice", "numero_titulo_banco",
    "codigo_objeto_custo", "codigo_banco", "desconto_diario", "sequencial_nota_entrada", "juros_multa", "juros_mora",
    "id_contrato", "valor_juros", "observacao", "modalidade_pagamento", "campo_livre", "codigo_agencia_fornecedor",
    "digito_agencia_fornecedor", "codigo_banco_fornecedor", "conta_corrente_fornecedor", "digito_conta_fornecedor",
    "tipo_documento", "finalidade_doc", "tipo_conta", "instrucao", "carteira", "fator_vencimento", "digito_codigo_barra",
    "nosso_numero",
};

// Builds the statement from two parallel lists in which the n-th name takes the n-th value. A
// column needs an entry in both lists at the same place, or the values shift into other columns.
// The text holds placeholders instead of values, so it is built once and serves the whole run.
QString insertSql() {
    QStringList names{"sequencial_titulo_pagar", "data_emissao", "data_vencimento_original", "data_vencimento", "valor",
                      "numero_titulo", "origem", "codigo_usuario", "usuario_criacao", "codigo_empresa_local"};
    // A null :emissao or :local falls back to the title's own issue date or local company;
    // GeraParcelas binds null for both unless the run makes forecasts. The casts give these
    // parameters a type even when they are null.
    QStringList values{":novo", "coalesce(CAST(:emissao AS date), t.data_emissao)", "CAST(:vencimento AS date)",
                       "CAST(:vencimento AS date)", "CAST(:valor AS numeric)", ":numero", ":origem",
                       "(SELECT CAST(CAST(oid AS bigint) AS numeric) FROM pg_roles WHERE rolname = session_user)",
                       "session_user", "coalesce(CAST(:local AS integer), t.codigo_empresa_local)"};
    for (const char* c : kCopiadas) {
        names << QLatin1String(c);
        values << QStringLiteral("t.") + QLatin1String(c);
    }
    // Passing both texts to one arg call replaces %1 and %2 in a single pass. If no title has the
    // key, the SELECT yields no row and nothing is inserted.
    return QStringLiteral("INSERT INTO praxo_fin.titulo_pagar (%1)\nSELECT %2\n  FROM praxo_fin.titulo_pagar t\n"
                          " WHERE t.sequencial_titulo_pagar = :titulo")
        .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// The title's cost lines for the new instalment, the last line absorbing the difference so
// that they add up to the instalment's value; nothing when the instalment has lines already.
void copiaCusto(Session& session, double valor, double novo, double titulo) {
    // The test runs after the instalment's row is written, so cost lines attached to the new key
    // by then are left as they are.
    if (!session.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :n LIMIT 1"),
                             {{QStringLiteral("n"), novo}}).isNull())
        return;
    // The line with the highest id gets its own value plus the instalment's value less the sum of
    // the title's lines; the others are copied as they stand. Lines of 60 and 40 for an instalment
    // of 90 become 60 and 40 + 90 - 100 = 30. A title without cost lines gives the instalment
    // none.
    session.Execute(
        QStringLiteral("INSERT INTO praxo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,\n"
                       "                                         codigo_objeto_custo, valor)\n"
                       "SELECT nextval('praxo_fin.sq_custo_titulo_pagar'), CAST(:n AS numeric), c.codigo_empenho, c.codigo_objeto_custo,\n"
                       "       CASE WHEN c.id_custo_titulo_pagar = max(c.id_custo_titulo_pagar) OVER ()\n"
                       "            THEN c.valor + CAST(:valor AS numeric) - sum(c.valor) OVER ()\n"
                       "            ELSE c.valor END\n"
                       "  FROM praxo_fin.custo_titulo_pagar c\n"
                       " WHERE c.sequencial_titulo_pagar = :t\n"
                       " ORDER BY c.id_custo_titulo_pagar"),
        {{QStringLiteral("n"), novo}, {QStringLiteral("valor"), valor}, {QStringLiteral("t"), titulo}});
}

} // namespace

// GeraParcelas throws exactly this text, so a caller can tell a duplicate number from other errors
// by comparing messages.
QString MensagemParcelaDuplicada() {
    return QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!");
}

// A quantity of 0 or less still requires the title to exist, but makes no instalment and returns
// the result with its zeros.
ParcelasGeradas GeraParcelas(Session& session, const PedidoParcelas& pedido) {
    ParcelasGeradas result;
    Transaction transaction(session);
    // FOR UPDATE holds the title's row until the transaction ends, so no other session can change
    // it between this read and the copies. The columns are used below by position: 1 company, 2
    // species, 3 supplier, 4 value, 5 origin, 6 invoice.
    const QVariantList t = LinhaUnica(
        session,
        QStringLiteral("SELECT numero_titulo, codigo_empresa, sequencial_especie_titulo, codigo_fornecedor, valor, origem,\n"
                       "       sequencial_nota_entrada\n"
                       "  FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t FOR UPDATE"),
        {{QStringLiteral("t"), pedido.titulo}});
    if (t.isEmpty())
        throw Error(QStringLiteral("Título a pagar %1 não encontrado.").arg(pedido.titulo, 0, 'f', 0));
    // A second run on the same number series waits here, so its duplicate test sees ours.
    session.SelectValue(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('titulo_pagar/' || :e || '/' || :s || '/' || :f))"),
                        {{QStringLiteral("e"), t[1].toString()}, {QStringLiteral("s"), t[2].toString()},
                         {QStringLiteral("f"), t[3].toString()}});
    const QString numeroTitulo = t[0].toString();
    const double valorTitulo = t[4].toDouble();
    const QString origemTitulo = t[5].toString();
    const QString sql = insertSql();
    for (int i = 1; i <= pedido.quantidade; ++i) {
        const QDate vencimento = VencimentoParcela(pedido.modo, pedido.base, i, pedido.prazoDias);
        // Forecasts take origin P whatever the title has. Otherwise the title's origin is passed
        // on, and a title that is itself P also skips the invoice remainder below.
        const QString origem = pedido.previsao ? QStringLiteral("P") : origemTitulo;
        if (pedido.previsao && (pedido.empresaLocal.isNull() || pedido.empresaLocal.toString().trimmed().isEmpty()))
            throw Error(QStringLiteral("É necessário informar a Empresa Local!  "));
        if (pedido.previsao && !pedido.emissao.isValid())
            throw Error(QStringLiteral("É necessário informar data de Emissão!  "));
        // The key is fetched before the insert because the row, its cost lines and the result all
        // need it.
        const double novo = ProximoSequencial(session, QStringLiteral("praxo_fin.sq_titulo_pagar"));
        // An instalment repeats the title's full value, not a share of it, unless the remainder
        // below replaces it.
        double valor = valorTitulo;
        // The last instalment of an invoice takes what the invoice's titles have not covered yet.
        // With an invoice of 1000.00, a title of 333.33 and two instalments, the first gets 333.33
        // and the last 1000.00 - 666.66 = 333.34. This works because the invoice key is among the
        // copied columns, so the earlier instalments count in the sum.
        if (origem != QLatin1String("P") && i == pedido.quantidade && !t[6].isNull()) {
            const QVariant resto = session.SelectValue(
                QStringLiteral("SELECT n.valor_total - (SELECT coalesce(sum(x.valor), 0) FROM praxo_fin.titulo_pagar x\n"
                               "                         WHERE x.sequencial_nota_entrada = n.sequencial_nota_entrada)\n"
                               "  FROM praxo_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :n"),
                {{QStringLiteral("n"), t[6]}});
            // An invoice that is not found gives null and one already covered gives 0 or less; the
            // title's value then stands.
            if (!resto.isNull() && resto.toDouble() > 0)
                valor = resto.toDouble();
        }
        const QString numero = NumeroParcela(numeroTitulo, i);
        // IS NOT DISTINCT FROM lets two titles without a supplier count as equal, which a plain =
        // would not. Instalments inserted earlier in this run are tested as well.
        const QVariant existe = session.SelectValue(
            QStringLiteral("SELECT 1 FROM praxo_fin.titulo_pagar WHERE numero_titulo = :n AND codigo_empresa = :e\n"
                           "   AND sequencial_especie_titulo = :s AND codigo_fornecedor IS NOT DISTINCT FROM CAST(:f AS bigint) LIMIT 1"),
            {{QStringLiteral("n"), numero}, {QStringLiteral("e"), t[1]}, {QStringLiteral("s"), t[2]}, {QStringLiteral("f"), t[3]}});
        if (!existe.isNull())
            throw Error(MensagemParcelaDuplicada());
        session.Execute(sql, {{QStringLiteral("novo"), novo},
                              {QStringLiteral("emissao"), pedido.previsao ? QVariant(pedido.emissao) : QVariant()},
                              {QStringLiteral("vencimento"), vencimento},
                              {QStringLiteral("valor"), valor},
                              {QStringLiteral("numero"), numero},
                              {QStringLiteral("origem"), origem},
                              {QStringLiteral("local"), pedido.previsao ? pedido.empresaLocal : QVariant()},
                              {QStringLiteral("titulo"), pedido.titulo}});
        copiaCusto(session, valor, novo, pedido.titulo);
        // Overwritten on each round, so the caller gets the key and number of the last instalment.
        result.ultimaChave = novo;
        result.ultimoNumero = numero;
        ++result.quantidade;
    }
    transaction.Commit();
    return result;
}

} // namespace praxo
