/*
 * Answers the boleto service's HTTP calls from memory, on a loopback port and a thread of its own.
 * One handler takes the GET, POST and PUT requests, turns each into a Requisicao and passes it to
 * atende, which records it, looks for a forced answer, checks the identification and leaves the
 * rest to rota. rota picks the operation of estado_ by method and path. One mutex guards the
 * state, the record and the forced answers, because the server's threads and the caller's thread
 * use them together. Inicia must succeed before Endereco gives a usable address.
 */
#include "PlugBoletoStandIn.h"

#include "platform/Windows1252.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <httplib.h>

namespace praxo::standin {
namespace {

const std::string kApi = "/api/v1/";

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Taken from the request target, where the query is still percent-encoded; queryValue relies on
// that when it splits.
std::string rawQuery(const std::string& target) {
    const auto q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

// The value of a parameter in a raw query string, percent-decoded.
std::string queryValue(const std::string& query, const std::string& name) {
    // For "a=1&IdIntegracao=5" the first round sees "a=1" and moves start to 4; the second finds
    // no further "&", so end becomes the length, 18, and "5" is returned.
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        // Splits at the first "=", so a value may contain more of them. Decoding comes after the
        // split, which keeps an encoded "&" (%26) inside its value. Names are compared as sent,
        // case included.
        if (eq != std::string::npos && pair.substr(0, eq) == name)
            return QByteArray::fromPercentEncoding(QByteArray::fromStdString(pair.substr(eq + 1))).toStdString();
        start = end + 1;
    }
    return {};
}

// The caller must have checked the prefix with startsWith; substr throws when the path is shorter
// than the prefix.
std::string decodedTail(const std::string& path, const std::string& prefix) {
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(path.substr(prefix.size()))).toStdString();
}

} // namespace

PlugBoletoStandIn::PlugBoletoStandIn(std::string cnpjSh, std::string tokenSh)
    : cnpjSh_(std::move(cnpjSh)), tokenSh_(std::move(tokenSh)), server_(std::make_unique<httplib::Server>()) {
    estado_.hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    // Runs on the server's own threads and holds this object by pointer, so the server has to be
    // stopped before the object goes.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Requisicao r;
        r.metodo = req.method;
        r.caminho = req.path;
        r.consulta = rawQuery(req.target);
        // The body is converted once here, so the record and the operations of estado_ work on
        // UTF-8.
        r.corpo = fromWindows1252(QByteArray::fromStdString(req.body)).toStdString();
        r.cnpjSh = req.get_header_value("cnpj-sh");
        r.tokenSh = req.get_header_value("token-sh");
        r.cnpjCedente = req.get_header_value("cnpj-cedente");
        r.contentType = req.get_header_value("Content-Type");
        const Resposta answer = atende(r);
        res.status = answer.status;
        res.set_content(answer.corpo, answer.tipo.c_str());
    };
    // The patterns match every path: routing is left to rota, so calls to unknown paths are
    // recorded too and can be given a forced answer.
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
}

// The thread must be joined before the members are destroyed; destroying a joinable std::thread
// ends the process.
PlugBoletoStandIn::~PlugBoletoStandIn() { Para(); }

int PlugBoletoStandIn::Inicia(int porta) {
    // Binding happens here, before the thread starts, so a port already taken is reported to the
    // caller as an exception. Both ways of binding give -1 on failure.
    porta_ = porta == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", porta) ? porta : -1);
    if (porta_ <= 0)
        throw std::runtime_error("the stand-in cannot listen on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Returns only once the server accepts calls; a stop() that came before that would have no
    // effect, and Para would then wait in join.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return porta_;
}

// May be called more than once, or without Inicia: after the join the thread is no longer joinable
// and the call does nothing.
void PlugBoletoStandIn::Para() {
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string PlugBoletoStandIn::Endereco() const { return "http://127.0.0.1:" + std::to_string(porta_); }

// Forced answers are kept in order and never removed here; when two fit the same call, the one
// added first wins.
void PlugBoletoStandIn::Forca(const std::string& metodo, const std::string& caminho, int chamada, Resposta r) {
    std::lock_guard lock(mutex_);
    forcadas_.push_back({metodo, caminho, chamada, std::move(r)});
}

void PlugBoletoStandIn::MarcaSituacao(const std::string& id, const std::string& situacao, const std::string& motivo) {
    std::lock_guard lock(mutex_);
    estado_.MarcaSituacao(id, situacao, motivo);
}

void PlugBoletoStandIn::DefineHoje(const std::string& ddmmyyyy) {
    std::lock_guard lock(mutex_);
    estado_.hoje = ddmmyyyy;
}

// Returns a copy made under the lock, so the caller can go through it while requests keep
// arriving.
std::vector<Requisicao> PlugBoletoStandIn::Requisicoes() const {
    std::lock_guard lock(mutex_);
    return requisicoes_;
}

std::vector<Requisicao> PlugBoletoStandIn::Requisicoes(const std::string& metodo, const std::string& caminho) const {
    std::vector<Requisicao> out;
    // Takes no lock itself: the other overload does, and the mutex is not recursive.
    for (const Requisicao& r : Requisicoes())
        if (r.metodo == metodo && r.caminho == caminho)
            out.push_back(r);
    return out;
}

std::map<std::string, Json> PlugBoletoStandIn::Boletos() const {
    std::lock_guard lock(mutex_);
    return estado_.Boletos();
}

// Holds the lock for the whole answer, so requests are handled one at a time. Nothing called from
// here may use the public methods that lock the same mutex.
Resposta PlugBoletoStandIn::atende(const Requisicao& r) {
    std::lock_guard lock(mutex_);
    requisicoes_.push_back(r);
    int chamada = 0;
    // The request is already in the list, so the first call counts as 1. Calls made before Forca
    // count too: with chamada 2 and one earlier call, the very next one gets the forced answer.
    for (const Requisicao& earlier : requisicoes_)
        if (earlier.metodo == r.metodo && earlier.caminho == r.caminho)
            ++chamada;
    // Comes before the identification check, so a forced answer also reaches a request with wrong
    // headers.
    for (const Forcada& f : forcadas_)
        if (f.metodo == r.metodo && f.caminho == r.caminho && (f.chamada == 0 || f.chamada == chamada))
            return f.resposta;
    // A header that was not sent reads as empty. The cnpj-cedente only has to be present; its
    // value is not compared.
    if (r.cnpjSh != cnpjSh_ || r.tokenSh != tokenSh_ || r.cnpjCedente.empty())
        return {401, R"({"_status":"erro","_mensagem":"Identificação inválida (cnpj-sh, token-sh, cnpj-cedente)."})"};
    return rota(r);
}

Resposta PlugBoletoStandIn::rota(const Requisicao& r) {
    const std::string& p = r.caminho;
    if (r.metodo == "POST" && p == kApi + "boletos/lote")
        return estado_.RegistraLote(r.corpo);
    if (r.metodo == "GET" && p == kApi + "boletos") {
        // Parameter names are matched by case, so both spellings are tried; the second is used
        // when the first is absent or empty.
        const std::string ids = queryValue(r.consulta, "IdIntegracao");
        return estado_.Consulta(ids.empty() ? queryValue(r.consulta, "idIntegracao") : ids);
    }
    if (r.metodo == "POST" && p == kApi + "boletos/impressao/lote")
        return estado_.PedeImpressao(r.corpo);
    if (r.metodo == "GET" && startsWith(p, kApi + "boletos/impressao/lote/"))
        return estado_.BaixaImpressao(decodedTail(p, kApi + "boletos/impressao/lote/"));
    if (r.metodo == "POST" && p == kApi + "remessas/lote")
        return estado_.Remessa(r.corpo);
    if (r.metodo == "POST" && p == kApi + "retornos")
        return estado_.EnviaRetorno(r.corpo);
    if (r.metodo == "GET" && startsWith(p, kApi + "retornos/"))
        return estado_.ConsultaRetorno(decodedTail(p, kApi + "retornos/"));
    if (r.metodo == "POST" && p == kApi + "cedentes/contas")
        return estado_.CadastroCedente("conta", r.corpo);
    if (r.metodo == "POST" && p == kApi + "cedentes/contas/convenios")
        return estado_.CadastroCedente("convenio", r.corpo);
    // Must stand before the test for "cedentes/contas/", which is a prefix of this path too:
    // "cedentes/contas/convenios/7" would otherwise update an account with the id "convenios/7".
    if (r.metodo == "PUT" && startsWith(p, kApi + "cedentes/contas/convenios/"))
        return estado_.AtualizaCedente("convenio", decodedTail(p, kApi + "cedentes/contas/convenios/"), r.corpo);
    if (r.metodo == "PUT" && startsWith(p, kApi + "cedentes/contas/"))
        return estado_.AtualizaCedente("conta", decodedTail(p, kApi + "cedentes/contas/"), r.corpo);
    // Also reached by a known path with the wrong method, such as GET on "remessas/lote".
    return {404, R"({"_status":"erro","_mensagem":"Caminho desconhecido."})"};
}

} // namespace praxo::standin
