// What the stand-in of the boleto web service remembers and answers: the boletos
// registered, the print batches, the uploaded returns, the accounts and agreements. Pure
// JSON in and out; the server around it speaks HTTP.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace praxo::standin {

using Json = nlohmann::ordered_json;

struct Resposta {
    int status = 200;
    std::string corpo;
    std::string tipo = "application/json";
};

class StandInBoletos {
public:
    // "dd/mm/yyyy" of the day the service pays and processes (today by default).
    std::string hoje;

    Resposta RegistraLote(const std::string& corpo);
    Resposta Consulta(const std::string& ids);  // the ids as the query gives them, comma separated
    Resposta PedeImpressao(const std::string& corpo);
    Resposta BaixaImpressao(const std::string& protocolo);
    Resposta Remessa(const std::string& corpo);
    Resposta EnviaRetorno(const std::string& corpo);
    Resposta ConsultaRetorno(const std::string& protocolo);
    Resposta CadastroCedente(const std::string& tipo, const std::string& corpo);   // "conta" / "convenio"
    Resposta AtualizaCedente(const std::string& tipo, const std::string& id, const std::string& corpo);

    // Puts a registered boleto in a situation (with its reason), as the bank would.
    void MarcaSituacao(const std::string& id, const std::string& situacao, const std::string& motivo);
    const std::map<std::string, Json>& Boletos() const { return boletos_; }

private:
    Json boletoConsultado(const std::string& id, const Json& b) const;

    int proximo_ = 1;
    std::map<std::string, Json> boletos_;                        // by integration id
    std::map<std::string, std::vector<std::string>> impressoes_;  // protocol -> ids
    std::map<std::string, Json> retornos_;                       // protocol -> "_dados"
    std::map<std::string, Json> cedentes_;
};

} // namespace praxo::standin
