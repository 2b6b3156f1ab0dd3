#include "MasterLink.h"

#include "platform/Errors.h"
#include "platform/Settings.h"

#include <QRegularExpression>

namespace praxo {

std::optional<MasterLink> MasterLink::Configured() {
    const QString prefix = Setting(QStringLiteral("MASTER_SCHEMA_PREFIX")).trimmed();
    if (prefix.isEmpty())
        return std::nullopt;
    return MasterLink(prefix);
}

MasterLink::MasterLink(const QString& prefix) : prefix_(prefix) {
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,30}$"));
    if (!plain.match(prefix_).hasMatch())
        throw Error(QStringLiteral("MASTER_SCHEMA_PREFIX inválido: \"%1\" (apenas letras minúsculas, dígitos e _).").arg(prefix_));
}

QString MasterLink::Through(const QString& sql) const {
    // Schema names only: a qualified name starts after a character that cannot belong to
    // an identifier, so "praxo_ven.pedido" changes and "x.praxo_ven" never does.
    static const QRegularExpression schema(
        QStringLiteral("(?<![A-Za-z0-9_.])(praxo_ven|praxo_fin|praxo_mat|praxo_pcp|pkg_item_pedido_lote|pkg_rpl)\\."));
    QString out = sql;
    out.replace(schema, prefix_ + QStringLiteral("\\1."));
    return out;
}

QString MasterNotAvailableMessage() {
    return QStringLiteral("O banco de dados MASTER não está disponível neste sistema.");
}

} // namespace praxo
