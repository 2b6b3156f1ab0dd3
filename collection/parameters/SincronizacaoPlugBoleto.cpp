/*
 * Brings one bank account and its collection kind into line with the boleto web service.
 * SincronizaPlugBoleto builds each body from the database, creates the record when no identifier
 * is stored and updates it when there is one. The account goes first, because the agreement's body
 * carries the identifier that the account's creation stores. Both answers are returned as one
 * text, and the helpers at the top turn rows, JSON and identifiers into the text needed.
 */
#include "SincronizacaoPlugBoleto.h"

#include "boleto/issuing/webservice/EnderecosPlugBoleto.h"
#include "boleto/issuing/webservice/HttpPlugBoleto.h"
#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace praxo::parametros {

namespace {

using Ordenado = nlohmann::ordered_json;

// A query that found no row gives empty strings, so a body still has all its members.
std::string texto(const Dataset& d, const char* coluna) {
    return d.IsEmpty() ? std::string() : d.FieldByName(QString::fromLatin1(coluna)).AsString().toStdString();
}

// The ordered JSON type writes members in the order they were set; the library's default type
// would sort them by name.
QString compacto(const Ordenado& j) { return QString::fromStdString(j.dump()).remove(QLatin1Char('\'')); }

// The identifier the service gave, from an answer {"_status": "sucesso", "_dados": {"id": n}}.
qint64 idDaResposta(const QString& resposta, const QString& prefixo) {
    try {
        const nlohmann::json j = nlohmann::json::parse(resposta.toStdString());
        // The contains test must come before the index, since reading a missing key of a const
        // JSON object with [] is undefined.
        if (!j.is_object() || !j.contains("_status") || j["_status"] != "sucesso")
            throw Error(prefixo + resposta);
        // A missing _dados or id throws here and reaches the last handler, which adds the prefix
        // to the library's text.
        const nlohmann::json& id = j.at("_dados").at("id");
        if (id.is_number())
            return id.get<qint64>();
        bool ok = false;
        // The identifier may also come as text: "57" gives 57, while text that is not a whole
        // number is refused with the full answer.
        const qint64 n = QString::fromStdString(id.get<std::string>()).toLongLong(&ok);
        if (!ok)
            throw Error(prefixo + resposta);
        return n;
    } catch (const Error&) {
        // Passed on unchanged, so that the handler below cannot add the prefix a second time.
        throw;
    } catch (const std::exception& e) {
        throw Error(prefixo + QString::fromUtf8(e.what()));
    }
}

// Writes a stored identifier for the URL without a decimal part or exponent when it is whole:
// 1234567.0 becomes 1234567. The callers test for an empty value first, which would otherwise
// become 0.
QString idTexto(const QVariant& v) {
    const double d = v.toDouble();
    return d == std::trunc(d) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
}

} // namespace

QString CorpoContaPlugBoleto(Session& session, qint64 conta) {
    Dataset d;
    session.Select(d,
                   QStringLiteral("SELECT b.codigo_banco, c.numero_conta, a.codigo_agencia, a.digito AS agencia_dv, c.digito, "
                                  "c.codigo_cedente, c.codigo_empresa FROM praxo_fin.conta_corrente c "
                                  "JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                  "JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco "
                                  "WHERE c.sequencial_conta_corrente = :conta"),
                   {{QStringLiteral("conta"), conta}});
    Ordenado j;
    j["ContaCodigoBanco"] = texto(d, "CODIGO_BANCO");
    j["ContaNumero"] = texto(d, "NUMERO_CONTA");
    j["ContaAgencia"] = texto(d, "CODIGO_AGENCIA");
    j["ContaNumeroDV"] = texto(d, "DIGITO");
    j["ContaTipo"] = "CORRENTE";
    j["ContaCodigoBeneficiario"] = texto(d, "CODIGO_CEDENTE");
    j["ContaCodigoEmpresa"] = texto(d, "CODIGO_EMPRESA");
    return compacto(j);
}

QString CorpoConvenioPlugBoleto(Session& session, qint64 parametro, qint64 conta, const QVariant& numeroRemessa) {
    Dataset d;
    // The left joins keep the parameter row when its kind or its carteira is missing; the carteira
    // then goes out as 0.
    session.Select(d,
                   QStringLiteral("SELECT e.id_especie_cobranca, e.descricao, COALESCE(k.codigo_carteira, 0) AS codigo_carteira, "
                                  "p.layout_remessa FROM praxo_fin.parametros_cobranca p "
                                  "LEFT JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca "
                                  "LEFT JOIN praxo_fin.carteira k ON k.codigo_carteira = p.codigo_carteira "
                                  "WHERE p.sequencial_parametro_cobranca = :p"),
                   {{QStringLiteral("p"), parametro}});
    const QVariant idConta = session.SelectValue(
        QStringLiteral("SELECT id_conta_plugboleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :c"),
        {{QStringLiteral("c"), conta}});
    static const char* padroes[] = {"240", "400", "444", "240"};
    // Layouts 0 and 3 both give 240, 1 gives 400 and 2 gives 444. Without a row the -1 fails the
    // range test below, so the table is never read out of bounds and the member stays empty.
    const int layout = d.IsEmpty() ? -1 : d.FieldByName(QStringLiteral("LAYOUT_REMESSA")).AsInteger();
    Ordenado j;
    j["ConvenioNumero"] = texto(d, "ID_ESPECIE_COBRANCA");
    j["ConvenioDescricao"] = texto(d, "DESCRICAO");
    j["ConvenioCarteira"] = texto(d, "CODIGO_CARTEIRA");
    j["ConvenioEspecie"] = "R$";
    j["ConvenioPadraoCNAB"] = layout >= 0 && layout <= 3 ? padroes[layout] : "";
    j["ConvenioNumeroRemessa"] = numeroRemessa.isNull() ? std::string() : numeroRemessa.toString().toStdString();
    j["ConvenioReiniciarDiariamente"] = false;
    j["Conta"] = idConta.toLongLong();
    return compacto(j);
}

ResultadoSincronizacao SincronizaPlugBoleto(Session& session, const HttpPlugBoleto& http, qint64 parametro, qint64 conta,
                                            const QVariant& especie, const QVariant& numeroRemessa,
                                            const std::function<void()>& antesDoPut) {
    const PlugBoletoConfig& cfg = http.Config();
    try {
        const QString corpoConta = CorpoContaPlugBoleto(session, conta);
        const QVariant idConta = session.SelectValue(
            QStringLiteral("SELECT id_conta_plugboleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :c"),
            {{QStringLiteral("c"), conta}});
        QString respostaConta;
        // No stored identifier means the service has not yet given one to this account, so it is
        // created and the new number is kept at once; a later run then takes the update branch.
        if (idConta.toString().trimmed().isEmpty()) {
            respostaConta = http.Post(urlContasCedente(cfg), corpoConta).Texto();
            const qint64 id = idDaResposta(respostaConta, QStringLiteral("Ocorreu um erro ao salvar o ID_CONTA_PLUGBOLETO, Verifique: "));
            session.Execute(QStringLiteral("UPDATE praxo_fin.conta_corrente SET id_conta_plugboleto = :id WHERE "
                                           "sequencial_conta_corrente = :c"),
                            {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("c"), conta}});
        } else {
            // The callback is optional and runs for each update, so up to twice in one call and
            // not at all when both records are created.
            if (antesDoPut)
                antesDoPut();
            respostaConta = http.Put(urlContaCedentePorId(cfg, idTexto(idConta)), corpoConta).Texto();
        }
        // Must be built after the account branch: it reads id_conta_plugboleto from the database
        // again and would send 0 for an account just created if that number were not stored yet.
        const QString corpoConvenio = CorpoConvenioPlugBoleto(session, parametro, conta, numeroRemessa);
        const QVariant idConvenio = session.SelectValue(
            QStringLiteral("SELECT id_convenio_plugboleto FROM praxo_fin.especie_cobranca WHERE id_especie_cobranca = :e"),
            {{QStringLiteral("e"), especie}});
        QString respostaConvenio;
        if (idConvenio.toString().trimmed().isEmpty()) {
            respostaConvenio = http.Post(urlConveniosConta(cfg), corpoConvenio).Texto();
            const qint64 id =
                idDaResposta(respostaConvenio, QStringLiteral("Ocorreu um erro ao salvar o ID_CONVENIO_PLUGBOLETO, Verifique: "));
            session.Execute(QStringLiteral("UPDATE praxo_fin.especie_cobranca SET id_convenio_plugboleto = :id WHERE "
                                           "id_especie_cobranca = :e"),
                            {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("e"), especie}});
        } else {
            if (antesDoPut)
                antesDoPut();
            respostaConvenio = http.Put(urlConvenioContaPorId(cfg, idTexto(idConvenio)), corpoConvenio).Texto();
        }
        return {respostaConta + QStringLiteral("     ") + respostaConvenio};
    } catch (const ErroProtocoloHttp& e) {
        // Only HTTP failures get this heading, followed by the body of the answer; a refusal found
        // by idDaResposta is an Error already and goes out with its own prefix.
        throw Error(QStringLiteral("Houve um erro ao Sincronizar a Conta e Convênio com o PlugBoleto:") + e.Corpo());
    }
}

} // namespace praxo::parametros
