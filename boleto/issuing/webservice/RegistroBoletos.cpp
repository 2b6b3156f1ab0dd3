// Registration of the titles' boletos: one request per title, so that a refused title
// never stops the others; 400 and 403 are reported by title, other refusals skip it.
#include "OperacoesPlugBoleto.h"

#include "EnderecosPlugBoleto.h"
#include "HttpPlugBoleto.h"
#include "RespostaJson.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "routines/json/FieldMaps.h"

namespace praxo {
namespace {

const QString kWhat = QStringLiteral("registro de boletos");

// Reads a column as text; a column the row set lacks gives an empty text instead of an error.
QString texto(const Dataset& linha, const char* campo) {
    const Field* f = linha.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// Looks up the remittance type of the row's default current account. A missing column, a null
// account or a null result gives an empty text, which gravaIntegracaoTitulo stores as NULL.
QString tipoRemessaConta(Session& host, const Dataset& linha) {
    const Field* conta = linha.FindField(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    if (!conta || conta->IsNull())
        return {};
    const QVariant tipo = host.SelectValue(QStringLiteral(" SELECT TIPO_REMESSA FROM PRAXO_FIN.CONTA_CORRENTE "
                                                          " WHERE SEQUENCIAL_CONTA_CORRENTE = :SQ"),
                                           {{QStringLiteral("SQ"), conta->AsLargeInt()}});
    return tipo.isNull() ? QString() : tipo.toString();
}

// The failure text of an answer without successes: the JSON of its first failure's errors
// without braces.
QString textoFalha(const RespostaJson& r) {
    // An answer with neither successes nor failures raises, so it cannot pass as a refusal without
    // a reason.
    const Json& falhas = r.Lista({"_dados", "_falha"});
    if (falhas.empty())
        throw Error(QStringLiteral("A resposta do serviço de boletos (%1) não traz sucesso nem falha.").arg(kWhat));
    const Json& erro = RespostaJson::Chave(falhas[0], "_erro", kWhat);
    // Errors that are an object arrive here as JSON text: {"campo":"x"} is reported as
    // "campo":"x". Braces inside the messages are removed too.
    QString text = RespostaJson::TextoDe(RespostaJson::Chave(erro, "erros", kWhat));
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    return text;
}

} // namespace

// Ties the title to the id the service gave its boleto. Both columns are overwritten on each call,
// an empty type with NULL. The title key comes as a double and is bound as a whole number, so a
// fraction would be cut off.
void gravaIntegracaoTitulo(Session& host, const QString& idIntegracao, double titulo, const QString& tipoRemessa) {
    host.Execute(QStringLiteral("UPDATE PRAXO_FIN.TITULO_RECEBER "
                                "SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO, "
                                "TIPO_REMESSA = :TIPO_REMESSA "
                                " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "),
                 {{QStringLiteral("ID_INTEGRACAO"), idIntegracao},
                  {QStringLiteral("TIPO_REMESSA"), tipoRemessa.isEmpty() ? QVariant() : QVariant(tipoRemessa)},
                  {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), qlonglong(titulo)}});
}

// Builds the bodies of all titles before the first request, then sends them one at a time while
// the row cursor moves along. Log lines are gathered during the loop and written at its end.
void enviaBoletosPlugBoleto(const ConexoesPlugBoleto& cx, Dataset& titulos, const FonteObservacao& observacao,
                            LogPlugBoleto* log) {
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    const nlohmann::ordered_json corpos = montaJsonBoletos(titulos, MapaBoleto(), observacao, &cx.host);
    QStringList erros, sucessos;
    // Body and row are paired by position only: the cursor must start at the first row and move
    // exactly once per body, or an integration id would be stored on another title.
    titulos.First();
    for (const nlohmann::ordered_json& corpo : corpos) {
        const QString nosso = texto(titulos, "NUMERO_TITULO_BANCO");
        // The request takes a list, so each title travels as an array of one body. A refusal then
        // concerns that title alone.
        nlohmann::ordered_json lote = nlohmann::ordered_json::array({corpo});
        try {
            const RespostaHttp resposta = http.Post(urlBoletosLote(http.Config()), TextoJson(lote));
            if (resposta.status == 200) {
                const RespostaJson r(resposta.corpo, kWhat);
                const Json& sucesso = r.Lista({"_dados", "_sucesso"});
                // One body was sent, so only the first success is read. An empty success list is
                // the service's refusal inside a 200 answer, and its reason comes from the failure
                // list.
                if (!sucesso.empty()) {
                    const QString id = RespostaJson::TextoDe(RespostaJson::Chave(sucesso[0], "idintegracao", kWhat));
                    sucessos << QStringLiteral("Boleto com título nosso número ") + nosso + QStringLiteral(" foi incluído.");
                    // The id is stored at once, while the cursor still stands on this title; both
                    // the key and the account type are read from the current row.
                    gravaIntegracaoTitulo(cx.host, id, titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat(),
                                          tipoRemessaConta(cx.host, titulos));
                } else {
                    erros << QStringLiteral("Ocorreu um erro:") + textoFalha(r);
                }
            }
        } catch (const ErroProtocoloHttp& e) {
            if (e.Status() == 400) {
                // With a log the refusal becomes two red lines, the title and the fields to check;
                // without one the body of the service's answer is shown.
                if (log)
                    erros << QStringLiteral("Boleto com o título nosso número ") + nosso + QStringLiteral(" não foi incluído. ")
                          << QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                                            "Convenio Número. Campos Obrigatórios. ");
                else
                    Dialogs().Message(MessageKind::Information, QString(), e.Corpo(), mbOK, mbOK);
                ShowWarning(QStringLiteral(" Boleto ") + nosso +
                            QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, ") +
                            QStringLiteral("Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios."));
            } else if (e.Status() == 403) {
                if (log)
                    erros << QStringLiteral("Boleto com título nosso número ") + nosso + QStringLiteral(" não foi incluído. ")
                          << QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                else
                    ShowWarning(QStringLiteral(" Boleto ") + nosso +
                                QStringLiteral(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
            }
            // Any other refusal passes the title over.
        }
        // Outside the try block, so that a refused title also moves the cursor on.
        titulos.Next();
    }
    // Each colour is added as one block, the errors before the successes. Without a log nothing is
    // said of the titles that succeeded.
    if (log && !erros.isEmpty())
        adicionaLinhaLog(log, erros.join(QLatin1Char('\n')), CorLog::Vermelho);
    if (log && !sucessos.isEmpty())
        adicionaLinhaLog(log, sucessos.join(QLatin1Char('\n')), CorLog::Verde);
}

// The comparison is exact: "falha" in lower case or an empty situation counts as printable.
bool situacaoSelecionavel(const QString& situacao) {
    return situacao != QLatin1String("FALHA") && situacao != QLatin1String("REJEITADO");
}

} // namespace praxo
