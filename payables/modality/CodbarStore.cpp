/*
 * Reads and copies the barcode layouts kept in the database: a type row in tipo_codbar and its
 * field rows in config_boleto, tied together by id_tipo_codbar. The lookups are single statements
 * that turn a missing row into 0, an empty text, an empty list or false, so a caller tests the
 * value it gets. CopyBarcodeType is the one function that writes, and both of its inserts share
 * one new key inside a transaction.
 */
#include "CodbarStore.h"

#include "database/PgResult.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

namespace praxo::modality {

qint64 DefaultBarcodeType(Session& session, int codigoBanco) {
    // When a bank has several types marked as default, the lowest key wins, so repeated calls
    // agree.
    const QVariant id = session.SelectValue(
        QStringLiteral("SELECT id_tipo_codbar FROM praxo_fin.tipo_codbar WHERE codigo_banco = :banco"
                       " AND codigo_barra_padrao = 1 ORDER BY id_tipo_codbar LIMIT 1"),
        {{QStringLiteral("banco"), codigoBanco}});
    return id.isNull() ? 0 : id.toLongLong();
}

std::vector<StoredField> FieldsOfType(Session& session, qint64 idTipoCodBar, int tipo) {
    const PgResult r = session.Run(
        QStringLiteral("SELECT /*PRG #6018 */ ordem, nome_campo, descricao, posicao, tamanho FROM praxo_fin.v_config_boleto"
                       " WHERE id_tipo_codbar = :tipo_codbar AND tipo = :tipo ORDER BY ordem"),
        {{QStringLiteral("tipo_codbar"), idTipoCodBar}, {QStringLiteral("tipo"), tipo}});
    std::vector<StoredField> fields;
    // The column numbers follow the SELECT list, from 0 for ordem to 4 for tamanho. A column
    // inserted in the middle of that list would shift them.
    for (int i = 0; i < r.Rows(); ++i)
        fields.push_back({ResultValue(r, i, 0).toInt(), ResultValue(r, i, 1).toString(), ResultValue(r, i, 2).toString(),
                          ResultValue(r, i, 3).toInt(), ResultValue(r, i, 4).toInt()});
    return fields;
}

// With barcode fields up to ordem 7 this gives 8. With none, coalesce turns the null maximum into
// 0 and the result is 1.
int NextFieldOrder(Session& session, qint64 idTipoCodBar) {
    return session
        .SelectValue(QStringLiteral("SELECT /*PRG# 3467*/ coalesce(max(ordem), 0) + 1 FROM praxo_fin.config_boleto"
                                    " WHERE id_tipo_codbar = :tipo AND tipo = 0"),
                     {{QStringLiteral("tipo"), idTipoCodBar}})
        .toInt();
}

QString TypeDescription(Session& session, qint64 idTipoCodBar, int codigoBanco) {
    return session
        .SelectValue(QStringLiteral("SELECT descricao FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = :tipo"
                                    " AND codigo_banco = :banco"),
                     {{QStringLiteral("tipo"), idTipoCodBar}, {QStringLiteral("banco"), codigoBanco}})
        .toString();
}

bool IsInstructionColumn(Session& session, const QString& nomeCampo) {
    if (nomeCampo.isEmpty()) return false;
    return session
               .SelectValue(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'praxo_fin'"
                                           " AND table_name = 'titulo_pagar_modalidade' AND upper(column_name) = :nome"),
                            {{QStringLiteral("nome"), nomeCampo}})
               .toInt() > 0;
}

qint64 CopyBarcodeType(Session& session, qint64 origem, const QString& bancoDestino) {
    bool ok = false;
    // Spaces around the number are accepted, so " 33 " becomes 33. Empty text or text that is not
    // a whole number leaves ok false, and the test below then skips the query.
    const int destino = bancoDestino.trimmed().toInt(&ok);
    if (!ok || session.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.banco WHERE codigo_banco = :banco"),
                                   {{QStringLiteral("banco"), destino}})
                       .toInt() == 0)
        throw Error(QStringLiteral("Banco Destino informado (%1) não encontrado !\rInforme um Banco válido!").arg(bancoDestino));
    try {
        Transaction transaction(session);
        const bool exists = session.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = :o"),
                                                {{QStringLiteral("o"), origem}})
                                .toInt() > 0;
        // Nothing has been written at this point, so leaving without Commit loses nothing.
        if (!exists) return 0;
        // Drawn before the inserts because both need it. PostgreSQL does not give a sequence value
        // back on rollback, so a failed copy leaves a gap in the keys.
        const qint64 novo =
            session.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_tipo_codbar')")).toLongLong();
        // codigo_barra_padrao is not among the columns, so the origin's default mark is not
        // carried over to the copy.
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao)"
                                       " SELECT :novo, :destino, descricao FROM praxo_fin.tipo_codbar WHERE id_tipo_codbar = :o"),
                        {{QStringLiteral("novo"), novo}, {QStringLiteral("destino"), destino}, {QStringLiteral("o"), origem}});
        // There is no filter on tipo, so barcode and typeable-line fields are copied together,
        // each under a new key of its own.
        session.Execute(
            QStringLiteral("INSERT INTO praxo_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem,"
                           " descricao, nome_campo, posicao, tamanho, tipo)"
                           " SELECT /*PRG #3564*/ nextval('praxo_fin.sq_config_boleto'), :novo, :destino, ordem, descricao,"
                           " nome_campo, posicao, tamanho, tipo FROM praxo_fin.config_boleto WHERE id_tipo_codbar = :o"
                           " ORDER BY sequencial_config_boleto"),
            {{QStringLiteral("novo"), novo}, {QStringLiteral("destino"), destino}, {QStringLiteral("o"), origem}});
        transaction.Commit();
        return novo;
    } catch (const std::exception& e) {
        // The transaction object went out of scope uncommitted before this handler started.
        throw Error(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r%1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace praxo::modality
