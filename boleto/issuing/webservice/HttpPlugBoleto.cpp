/*
 * Sends requests to the boleto service through libcurl and returns the status and raw body. Get,
 * Post and Put differ only in the method and body they pass to send, which sets up a new handle
 * and header list per call, so no connection state is carried over. A transfer that curl cannot
 * complete raises a plain Error; an answer of 400 or above raises ErroProtocoloHttp.
 */
#include "HttpPlugBoleto.h"

#include "platform/Windows1252.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace praxo {
namespace {

// The global setup must come before other curl use; call_once also makes clients created at the
// same time wait for it.
void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl may call this several times for one answer, so the pieces are appended. Returning anything
// but the full byte count would make curl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// A header value with a line break would add headers of its own.
QByteArray headerLine(const char* name, const QString& value, const char* setting) {
    // The message names the setting but leaves its value out, so a token does not end up in an
    // error text.
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw Error(QStringLiteral("Configuração PRAXO_%1 inválida: contém caracteres de controle.")
                            .arg(QLatin1String(setting)));
    return QByteArray(name) + ": " + value.toUtf8();
}

struct SList {
    curl_slist* list = nullptr;
    ~SList() { curl_slist_free_all(list); }
    // curl_slist_append copies the line, so a temporary may be passed.
    void add(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

} // namespace

// The base class is initialized first, so the message reads corpo before it is moved into the
// member.
ErroProtocoloHttp::ErroProtocoloHttp(int status, QString corpo)
    : Error(QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(corpo)), status_(status), corpo_(std::move(corpo)) {}

HttpPlugBoleto::HttpPlugBoleto(PlugBoletoConfig config) : config_(std::move(config)) { initCurl(); }

RespostaHttp HttpPlugBoleto::Get(const QString& url) const { return send("GET", url, nullptr); }
RespostaHttp HttpPlugBoleto::Post(const QString& url, const QString& corpo) const { return send("POST", url, &corpo); }
RespostaHttp HttpPlugBoleto::Put(const QString& url, const QString& corpo) const { return send("PUT", url, &corpo); }

RespostaHttp HttpPlugBoleto::send(const char* method, const QString& url, const QString* corpo) const {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw Error(QStringLiteral("Não foi possível iniciar a conexão com o serviço de boletos."));
    SList headers;
    headers.add("Content-Type: application/json");
    headers.add(headerLine("cnpj-sh", config_.cnpjSh, "WS_CNPJ_SH"));
    headers.add(headerLine("token-sh", config_.tokenSh, "WS_TOKEN_SH"));
    headers.add(headerLine("cnpj-cedente", config_.cnpjCedente, "WS_CNPJ_CEDENTE"));
    // A header without a value removes the "Expect: 100-continue" that curl can add to larger
    // bodies, and with it the wait for an interim answer.
    headers.add("Expect:");

    const QByteArray address = url.toUtf8();
    // Curl does not copy the POSTFIELDS data, so this buffer has to live until the request has
    // run; the same goes for the header list.
    const QByteArray body = corpo ? toWindows1252(*corpo) : QByteArray();
    RespostaHttp resposta;
    char error[CURL_ERROR_SIZE] = {0};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which is needed in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &resposta.corpo);
    if (corpo) {
        // POSTFIELDS makes curl send a body as for POST, and CUSTOMREQUEST changes just the verb,
        // so PUT takes the same path. The explicit size keeps curl from measuring the body by its
        // terminating zero.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    const CURLcode rc = curl_easy_perform(h);
    // The error buffer may stay empty on failure; the general text for the code is used then.
    if (rc != CURLE_OK)
        throw Error(QStringLiteral("Não foi possível comunicar com o serviço de boletos: %1")
                        .arg(QString::fromUtf8(*error ? error : curl_easy_strerror(rc)).trimmed()));
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    resposta.status = int(status);
    if (status >= 400)
        throw ErroProtocoloHttp(int(status), resposta.Texto());
    return resposta;
}

HttpPlugBoleto criaHttpPlugBoleto() { return HttpPlugBoleto(PlugBoletoConfig::Load()); }

} // namespace praxo
