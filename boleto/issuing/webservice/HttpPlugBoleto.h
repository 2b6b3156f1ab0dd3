// The HTTP client of the boleto web service (criaHttpPlugBoleto): JSON content type and the
// three identification headers, one synchronous request at a time, no retry. An operation
// creates the clients it needs and drops them at its end.
//
// Bodies go out in the workstation's ANSI code page (Windows-1252) without a charset
// parameter, as the service reads them. Redirects are not followed, so the identification
// headers never reach another address than the configured one.
#pragma once

#include "PlugBoletoConfig.h"

#include "platform/Errors.h"

#include <QByteArray>
#include <QString>

namespace praxo {

// An answer with an error status (400 and above): the status and the answer's body text.
class ErroProtocoloHttp : public Error {
public:
    ErroProtocoloHttp(int status, QString corpo);
    int Status() const { return status_; }
    const QString& Corpo() const { return corpo_; }

private:
    int status_;
    QString corpo_;
};

struct RespostaHttp {
    int status = 0;
    QByteArray corpo;
    QString Texto() const { return QString::fromUtf8(corpo); }
};

class HttpPlugBoleto {
public:
    explicit HttpPlugBoleto(PlugBoletoConfig config);

    // Raise ErroProtocoloHttp for a status of 400 or above and praxo::Error when the
    // service cannot be reached.
    RespostaHttp Get(const QString& url) const;
    RespostaHttp Post(const QString& url, const QString& corpo) const;
    RespostaHttp Put(const QString& url, const QString& corpo) const;

    const PlugBoletoConfig& Config() const { return config_; }

private:
    RespostaHttp send(const char* method, const QString& url, const QString* corpo) const;

    PlugBoletoConfig config_;
};

// A new client from the settings in force.
HttpPlugBoleto criaHttpPlugBoleto();

} // namespace praxo
