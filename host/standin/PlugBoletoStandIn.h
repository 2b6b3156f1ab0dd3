// The stand-in server of the boleto web service: listens on 127.0.0.1 only, checks the
// identification headers, answers the paths of the real service from StandInBoletos, and
// records every request. Answers can be forced per path and call (an error status, a body
// with "FALHA", an empty "_dados", a text that is not JSON, a missing key).
#pragma once

#include "StandInBoletos.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace praxo::standin {

struct Requisicao {
    std::string metodo;
    std::string caminho;
    std::string consulta;  // the raw query string after "?", as sent
    std::string corpo;     // as UTF-8 (the client sends Windows-1252)
    std::string cnpjSh, tokenSh, cnpjCedente, contentType;
};

class PlugBoletoStandIn {
public:
    PlugBoletoStandIn(std::string cnpjSh, std::string tokenSh);
    ~PlugBoletoStandIn();

    // Starts listening on 127.0.0.1 (port 0: any free port); answers the port.
    int Inicia(int porta = 0);
    void Para();
    std::string Endereco() const;

    // The n-th call (1-based; 0 every call) of a method and path is answered with r.
    void Forca(const std::string& metodo, const std::string& caminho, int chamada, Resposta r);
    void MarcaSituacao(const std::string& id, const std::string& situacao, const std::string& motivo);
    void DefineHoje(const std::string& ddmmyyyy);

    std::vector<Requisicao> Requisicoes() const;
    // The requests of one method and path.
    std::vector<Requisicao> Requisicoes(const std::string& metodo, const std::string& caminho) const;
    std::map<std::string, Json> Boletos() const;

private:
    struct Forcada {
        std::string metodo, caminho;
        int chamada;
        Resposta resposta;
    };
    Resposta atende(const Requisicao& r);
    Resposta rota(const Requisicao& r);

    std::string cnpjSh_, tokenSh_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int porta_ = 0;
    mutable std::mutex mutex_;
    StandInBoletos estado_;
    std::vector<Requisicao> requisicoes_;
    std::vector<Forcada> forcadas_;
};

} // namespace praxo::standin
