// Step 1 of a web-service homologation: the bank account registered (POST) or updated (PUT)
// as a beneficiary account at the boleto web service, then the collection kind as its
// agreement; the identifiers the service gives are kept in the account and collection-kind
// registers.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace praxo {

class HttpPlugBoleto;
class Session;

namespace parametros {

// The two request bodies, compact JSON in the service's member order, apostrophes removed.
QString CorpoContaPlugBoleto(Session& session, qint64 conta);
QString CorpoConvenioPlugBoleto(Session& session, qint64 parametro, qint64 conta, const QVariant& numeroRemessa);

struct ResultadoSincronizacao {
    QString respostas;  // the account answer, five blanks, the agreement answer
};

// Runs both requests. `antesDoPut` runs before each update (the editor saves its row).
// Raises the user's message on an HTTP failure ("Houve um erro ao Sincronizar ...") or on an
// answer without success; identifiers stored before a failure stay.
ResultadoSincronizacao SincronizaPlugBoleto(Session& session, const HttpPlugBoleto& http, qint64 parametro, qint64 conta,
                                            const QVariant& especie, const QVariant& numeroRemessa,
                                            const std::function<void()>& antesDoPut);

} // namespace parametros
} // namespace praxo
