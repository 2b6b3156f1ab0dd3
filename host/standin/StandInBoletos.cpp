/*
 * Answers the calls of a boleto service from in-memory maps, with JSON text in and a status, body
 * and content type out. RegistraLote creates the BOL ids that Consulta, PedeImpressao, Remessa and
 * MarcaSituacao look up later. Printing and returns take two calls: the first stores its result
 * under an IMP or RET protocol, and BaixaImpressao or ConsultaRetorno fetches it by that protocol.
 * One counter, proximo_, numbers boletos, print batches, remittance files, returns and account
 * records alike, so the numbers within one kind can have gaps.
 */
#include "StandInBoletos.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <sstream>

namespace praxo::standin {
namespace {

Resposta json(int status, const Json& body) { return {status, body.dump()}; }

Resposta erro(int status, const std::string& mensagem) {
    return json(status, Json{{"_status", "erro"}, {"_mensagem", mensagem}});
}

// Reads a field as text whatever its JSON type: a string comes without quotes, the number 237
// gives "237", null or a missing key gives "". The contains test has to come first, because
// operator[] on a const object needs an existing key.
std::string text(const Json& o, const char* key) {
    if (!o.is_object() || !o.contains(key))
        return {};
    const Json& v = o[key];
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

// "1.500,00" as the registration sends it, "1500,00" as the service answers.
std::string amount(const std::string& sent) {
    // Dots are dropped wherever they stand, so the input must use the comma for decimals. An empty
    // amount becomes "0,00".
    std::string out;
    for (char c : sent)
        if (c != '.')
            out += c;
    return out.empty() ? "0,00" : out;
}

// Empty parts are dropped: "BOL1,,BOL2" gives two ids. In a line of fields, a blank field
// therefore shortens the list instead of holding its place.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// Return files are split at the line feed alone, so the carriage return of a CR LF ending would
// otherwise stay in the last field, the payment date.
std::string trimCr(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

// A one-page PDF naming the boletos it holds.
std::string pdf(const std::vector<std::string>& ids) {
    std::string names;
    for (const std::string& id : ids)
        names += id + " ";
    // Built ahead of the document because object 4 must state the stream's exact byte count in
    // /Length.
    const std::string stream = "BT /F1 12 Tf 72 720 Td (Boletos " + names + ") Tj ET";
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >> endobj\n"
           "4 0 obj << /Length " + std::to_string(stream.size()) + " >> stream\n" + stream +
           "\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

} // namespace

Resposta StandInBoletos::RegistraLote(const std::string& corpo) {
    // With exceptions turned off, malformed JSON becomes a discarded value, which is not an array
    // and so falls into the same 400 answer.
    const Json lote = Json::parse(corpo, nullptr, false);
    if (!lote.is_array() || lote.empty())
        return erro(400, "Envie uma lista de boletos.");
    Json sucesso = Json::array(), falha = Json::array();
    for (const Json& b : lote) {
        // text() gives "" for an entry that is not an object, so such an entry stops here too, and
        // what reaches boletos_ is always an object. A missing account field ends the call, while
        // a missing nosso número only moves its entry to _falha.
        for (const char* required : {"CedenteContaNumero", "CedenteContaCodigoBanco", "CedenteConvenioNumero"})
            if (text(b, required).empty())
                return erro(400, std::string("Campo obrigatório não informado: ") + required);
        if (text(b, "TituloNossoNumero").empty()) {
            falha.push_back({{"_erro", {{"erros", {{"TituloNossoNumero", "Nosso número não informado"}}}}}});
            continue;
        }
        const std::string id = "BOL" + std::to_string(proximo_++);
        // The entry is kept whole as it was sent, because Consulta and Remessa read their fields
        // from it later.
        Json stored = b;
        stored["situacao"] = "SALVO";
        stored["motivo"] = "";
        boletos_[id] = stored;
        sucesso.push_back({{"idintegracao", id}, {"situacao", "SALVO"}, {"TituloNossoNumero", text(b, "TituloNossoNumero")}});
    }
    return json(200, {{"_status", "sucesso"}, {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
}

// Builds the consulted view of one stored boleto. The paid amount and the payment dates depend
// only on the situation LIQUIDADO: a boleto of "1.500,00" answers PagamentoValorPago "1500,00"
// once paid and "0,00" before.
Json StandInBoletos::boletoConsultado(const std::string& id, const Json& b) const {
    const bool pago = text(b, "situacao") == "LIQUIDADO";
    Json o;
    o["idintegracao"] = id;
    o["IdIntegracao"] = id;
    o["situacao"] = text(b, "situacao");
    o["motivo"] = text(b, "motivo");
    o["PagamentoRealizado"] = pago;
    o["PagamentoValorPago"] = pago ? amount(text(b, "TituloValor")) : "0,00";
    o["TituloValor"] = amount(text(b, "TituloValor"));
    o["PagamentoValorTaxaCobranca"] = "0,00";
    o["TituloValorJuros"] = "0,00";
    o["TituloValorDesconto"] = "0,00";
    o["TituloNossoNumeroImpressao"] = text(b, "TituloNossoNumero");
    o["TituloNossoNumero"] = text(b, "TituloNossoNumero");
    o["CedenteConta"] = text(b, "CedenteContaNumero");
    o["CedenteContaNumeroDV"] = text(b, "CedenteContaNumeroDV");
    o["CedenteAgencia"] = "1234";
    o["CedenteAgenciaDV"] = "0";
    o["TituloNumeroDocumento"] = text(b, "TituloNumeroDocumento");
    // Unpaid dates are the text "null", not a JSON null. hoje fills in when a boleto became
    // LIQUIDADO through MarcaSituacao, which sets no payment date.
    o["PagamentoData"] = pago ? b.value("PagamentoData", hoje) : "null";
    o["PagamentoDataCredito"] = pago ? b.value("PagamentoData", hoje) : "null";
    // Ten characters keep "dd/mm/yyyy" and cut off a time that follows; a shorter or empty text
    // passes unchanged.
    o["TituloDataEmissao"] = text(b, "TituloDataEmissao").substr(0, 10);
    o["CedenteCarteira"] = "9";
    o["TituloDocEspecie"] = text(b, "TituloDocEspecie");
    o["PagamentoValorOutrasDespesas"] = "0,00";
    o["TituloMovimentos"] = b.value("TituloMovimentos", Json::array());
    return o;
}

// Answers in the order of the query. Unknown ids are left out without an error, so when none is
// known the answer is still 200 with an empty _dados.
Resposta StandInBoletos::Consulta(const std::string& ids) {
    Json dados = Json::array();
    for (const std::string& id : split(ids, ','))
        if (auto it = boletos_.find(id); it != boletos_.end())
            dados.push_back(boletoConsultado(id, it->second));
    return json(200, {{"_status", "sucesso"}, {"_dados", dados}});
}

// All or nothing: the first unknown id, or the first boleto in FALHA, ends the request before a
// protocol is made. The FALHA answer has HTTP status 200 and _status "erro", so a caller must read
// the body to tell success.
Resposta StandInBoletos::PedeImpressao(const std::string& corpo) {
    const Json pedido = Json::parse(corpo, nullptr, false);
    if (!pedido.is_object() || !pedido.contains("Boletos") || !pedido["Boletos"].is_array())
        return erro(400, "Informe TipoImpressao e Boletos.");
    std::vector<std::string> ids;
    for (const Json& id : pedido["Boletos"]) {
        const std::string s = id.is_string() ? id.get<std::string>() : id.dump();
        auto it = boletos_.find(s);
        if (it == boletos_.end())
            return erro(400, "Boleto " + s + " não encontrado.");
        if (text(it->second, "situacao") == "FALHA")
            return json(200, {{"_status", "erro"}, {"_dados", {{"situacao", "FALHA"}, {"idintegracao", s}}}});
        ids.push_back(s);
    }
    const std::string protocolo = "IMP" + std::to_string(proximo_++);
    impressoes_[protocolo] = ids;
    return json(200, {{"_status", "sucesso"}, {"_dados", {{"protocolo", protocolo}}}});
}

Resposta StandInBoletos::BaixaImpressao(const std::string& protocolo) {
    auto it = impressoes_.find(protocolo);
    if (it == impressoes_.end())
        return erro(404, "Protocolo " + protocolo + " não encontrado.");
    // The PDF is built anew from the stored ids, and the protocol is not used up, so a batch can
    // be downloaded repeatedly. The third value replaces the default JSON content type.
    return {200, pdf(it->second), "application/pdf"};
}

// Unlike printing, an unknown id only goes to _falha and the remaining ids are still processed.
// The boletos keep their situation.
Resposta StandInBoletos::Remessa(const std::string& corpo) {
    const Json ids = Json::parse(corpo, nullptr, false);
    if (!ids.is_array())
        return erro(400, "Envie uma lista de ids.");
    Json falha = Json::array();
    std::string arquivo;
    int count = 0;
    for (const Json& id : ids) {
        const std::string s = id.is_string() ? id.get<std::string>() : id.dump();
        auto it = boletos_.find(s);
        if (it == boletos_.end()) {
            falha.push_back({{"idintegracao", s}, {"_erro", " Boleto não encontrado"}});
            continue;
        }
        // For nosso número "123" and value "1.500,00" the line is "1123;1500,00", ended by CR LF.
        arquivo += "1" + text(it->second, "TituloNossoNumero") + ";" + amount(text(it->second, "TituloValor")) + "\r\n";
        ++count;
    }
    Json sucesso = Json::array();
    // A file, and a number for its name, exists only when at least one boleto was found; otherwise
    // _sucesso stays empty.
    if (count > 0) {
        const std::string nome = "REM" + std::to_string(proximo_++) + ".rem";
        sucesso.push_back({{"arquivo", nome},
                           {"remessa", QByteArray::fromStdString(arquivo).toBase64().toStdString()},
                           {"situacao", "GERADA"},
                           {"mensagem", "Remessa gerada com " + std::to_string(count) + " boleto(s)"}});
    }
    return json(200, {{"_status", "sucesso"}, {"_dados", {{"_sucesso", sucesso}, {"_falha", falha}}}});
}

// Reconciles an uploaded return: every registered boleto whose nosso número the file names
// is paid today; lines "NC;nosso número;valor;dd/mm/yyyy" name payments of boletos the
// service never registered.
Resposta StandInBoletos::EnviaRetorno(const std::string& corpo) {
    const Json pedido = Json::parse(corpo, nullptr, false);
    if (!pedido.is_object() || !pedido.contains("Arquivo") || !pedido["Arquivo"].is_string())
        return erro(400, "Informe o Arquivo em Base64.");
    // Strict decoding: a character outside Base64 fails the upload, where the default option would
    // skip it and decode the rest.
    auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(pedido["Arquivo"].get<std::string>()),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return erro(400, "Arquivo de retorno vazio ou fora de Base64.");
    const std::string arquivo = decoded.decoded.toStdString();
    Json titulos = Json::array(), naoConciliados = Json::array();
    for (auto& [id, b] : boletos_) {
        const std::string nosso = text(b, "TituloNossoNumero");
        // Searching for an empty text succeeds at position 0, so without the first test a boleto
        // with no number would count as named by any file. The search covers the whole decoded
        // text, not a fixed column.
        if (nosso.empty() || arquivo.find(nosso) == std::string::npos)
            continue;
        // b refers to the entry inside boletos_, so the next Consulta already shows the payment.
        b["situacao"] = "LIQUIDADO";
        b["PagamentoData"] = hoje;
        b["TituloMovimentos"] = Json::array({{{"codigo", "6"}, {"mensagem", "Liquidação Normal"}, {"data", hoje}, {"taxa", "0,00"}}});
        titulos.push_back({{"idIntegracao", id}});
    }
    for (const std::string& raw : split(arquivo, '\n')) {
        const std::string line = trimCr(raw);
        // rfind limited to position 0 is a test for the prefix; lines of other kinds are skipped.
        if (line.rfind("NC;", 0) != 0)
            continue;
        // "NC;123;10,00;dd/mm/yyyy" gives f[1] "123", f[2] "10,00" and f[3] the date. A blank
        // field is dropped by split, leaves three parts and is refused below.
        const std::vector<std::string> f = split(line, ';');
        if (f.size() < 4)
            return erro(400, "Linha de retorno incompleta: " + line);
        naoConciliados.push_back({{"CodigoMovimento", "6"}, {"TituloNossoNumero", f[1]}, {"PagamentoValorPago", f[2]},
                                  {"PagamentoData", f[3]}, {"PagamentoRealizado", "true"}, {"PagamentoDataCredito", f[3]},
                                  {"TituloNumeroDocumento", ""}, {"PagamentoValorTaxaCobranca", "0,00"},
                                  {"TituloIdentificacaoEmpresa", f[1]},
                                  {"Ocorrencias", Json::array({"Título não registrado no PlugBoleto"})}});
    }
    const std::string protocolo = "RET" + std::to_string(proximo_++);
    // The result is stored ready to send, so ConsultaRetorno returns it as it was at upload time.
    // titulos holds only ids; the payment details come from Consulta.
    retornos_[protocolo] = {{"titulos", titulos},
                            {"titulosNaoConciliados", naoConciliados},
                            {"mensagem", titulos.empty() && naoConciliados.empty() ? "Nenhum título encontrado no arquivo"
                                                                                     : "Retorno processado"}};
    return json(200, {{"_status", "sucesso"}, {"_dados", {{"protocolo", protocolo}}}});
}

Resposta StandInBoletos::ConsultaRetorno(const std::string& protocolo) {
    auto it = retornos_.find(protocolo);
    if (it == retornos_.end())
        return erro(404, "Protocolo " + protocolo + " não encontrado.");
    return json(200, {{"_status", "sucesso"}, {"_dados", it->second}});
}

Resposta StandInBoletos::CadastroCedente(const std::string& tipo, const std::string& corpo) {
    const Json o = Json::parse(corpo, nullptr, false);
    if (!o.is_object())
        return erro(400, "Envie um objeto.");
    const int id = proximo_++;
    // The key joins kind and number, such as "conta7"; AtualizaCedente must be given the same kind
    // to find the record.
    cedentes_[tipo + std::to_string(id)] = o;
    return json(200, {{"_status", "sucesso"}, {"_dados", {{"id", id}}}});
}

Resposta StandInBoletos::AtualizaCedente(const std::string& tipo, const std::string& id, const std::string& corpo) {
    auto it = cedentes_.find(tipo + id);
    if (it == cedentes_.end())
        return erro(404, "Cadastro " + id + " não encontrado.");
    // The new body replaces the record whole; fields it omits are not carried over.
    it->second = Json::parse(corpo, nullptr, false);
    return json(200, {{"_status", "sucesso"}});
}

// An unknown id is ignored. The situation is stored unchecked, and two values change other
// answers: FALHA blocks PedeImpressao, and LIQUIDADO makes Consulta report a payment.
void StandInBoletos::MarcaSituacao(const std::string& id, const std::string& situacao, const std::string& motivo) {
    auto it = boletos_.find(id);
    if (it == boletos_.end())
        return;
    it->second["situacao"] = situacao;
    it->second["motivo"] = motivo;
}

} // namespace praxo::standin
