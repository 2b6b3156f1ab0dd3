/*
 * Builds the addresses and query strings of the boleto service from the settings and, where
 * needed, an id or protocol. The url functions return a full address, the consulta functions just
 * the part from "?" on, to be appended to urlBoletos. Values that come from data pass through
 * encoded first, so the separators written here keep their meaning.
 */
#include "EnderecosPlugBoleto.h"

#include <QUrl>

namespace praxo {
namespace {

// "a/b" becomes "a%2Fb". The encoded result is pure ASCII, so fromLatin1 loses nothing.
QString encoded(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

} // namespace

// The path brings its own leading slash, so the base is expected without one at its end.
QString urlBoletos(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/boletos"); }
QString urlBoletosLote(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/boletos/lote"); }
QString urlImpressaoLote(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/boletos/impressao/lote"); }
QString urlImpressaoLoteCobranca(const PlugBoletoConfig& c, const QString& protocolo) {
    return c.baseB + QStringLiteral("/api/v1/boletos/impressao/lote/") + encoded(protocolo);
}
QString urlRemessasLote(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/remessas/lote"); }
QString urlRetornos(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/retornos"); }
QString urlRetornoPorProtocolo(const PlugBoletoConfig& c, const QString& protocolo) {
    return c.baseA + QStringLiteral("/api/v1/retornos/") + encoded(protocolo);
}
QString urlContasCedente(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/cedentes/contas"); }
QString urlContaCedentePorId(const PlugBoletoConfig& c, const QString& id) {
    return c.baseA + QStringLiteral("/api/v1/cedentes/contas/") + encoded(id);
}
QString urlConveniosConta(const PlugBoletoConfig& c) { return c.baseA + QStringLiteral("/api/v1/cedentes/contas/convenios"); }
QString urlConvenioContaPorId(const PlugBoletoConfig& c, const QString& id) {
    return c.baseB + QStringLiteral("/api/v1/cedentes/contas/convenios/") + encoded(id);
}

// Ids are encoded one by one before the join, which keeps the commas between them literal: A1 and
// B2 give "?IdIntegracao=A1,B2".
QString consultaVariosIds(const QStringList& ids) {
    QStringList parts;
    for (QString id : ids)
        parts << encoded(id.remove(QLatin1Char('"')));
    return QStringLiteral("?IdIntegracao=") + parts.join(QLatin1Char(','));
}

QString consultaMotivoFalha(const QString& id) { return QStringLiteral("?idIntegracao=") + encoded(id); }

QString consultaTituloRetorno(const QString& id) {
    QString plain = id;
    plain.remove(QLatin1Char('\''));
    return QStringLiteral("?IdIntegracao=") + encoded(plain);
}

} // namespace praxo
