// The addresses of the boleto web service's requests: a base address from the settings and
// a fixed path. Identifiers that join an address (ids, protocols) are percent-encoded, so
// an id can never add a path, a parameter or a fragment of its own.
#pragma once

#include "PlugBoletoConfig.h"

#include <QString>
#include <QStringList>

namespace praxo {

QString urlBoletos(const PlugBoletoConfig& c);
QString urlBoletosLote(const PlugBoletoConfig& c);
QString urlImpressaoLote(const PlugBoletoConfig& c);
QString urlImpressaoLoteCobranca(const PlugBoletoConfig& c, const QString& protocolo);  // base B
QString urlRemessasLote(const PlugBoletoConfig& c);
QString urlRetornos(const PlugBoletoConfig& c);
QString urlRetornoPorProtocolo(const PlugBoletoConfig& c, const QString& protocolo);
QString urlContasCedente(const PlugBoletoConfig& c);
QString urlContaCedentePorId(const PlugBoletoConfig& c, const QString& id);
QString urlConveniosConta(const PlugBoletoConfig& c);
QString urlConvenioContaPorId(const PlugBoletoConfig& c, const QString& id);  // base B

// Query strings of the boleto query:
// several ids, joined with commas, every double quote removed ("?IdIntegracao=" alone for none);
QString consultaVariosIds(const QStringList& ids);
// one id for the failure reason of a print batch (lower-case parameter name);
QString consultaMotivoFalha(const QString& id);
// one id of a processed return's title, every single quote removed.
QString consultaTituloRetorno(const QString& id);

} // namespace praxo
