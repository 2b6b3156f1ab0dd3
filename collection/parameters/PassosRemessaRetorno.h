// Steps 3 and 4 of a homologation: the remittance that carried the test titles and the
// return in which the bank answered, chosen by number; the remittance's stored lines opened
// as a text file; the test remittance the boleto web service sends.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace praxo {

class Session;

namespace parametros {

// A remittance the homologation may name: sent, generated ('G'), carrying instructions,
// its file name holding digits, of the account and company.
struct RemessaHomologacao {
    qint64 sequencial = 0;
    QVariant dataEnvio;
    QString usuario;
    QString nomeArquivo;
};
std::optional<RemessaHomologacao> LocalizaRemessaHomologacao(Session& s, qint64 conta, int empresa, qint64 numero);
// The search over those remittances (parameters :CONTA and :EMPRESA), newest sending first.
QString SqlPesquisaRemessas();

// A return whose file name holds digits.
struct RetornoHomologacao {
    qint64 sequencial = 0;
    QVariant data;
    QString nomeArquivo;
};
std::optional<RetornoHomologacao> LocalizaRetornoHomologacao(Session& s, qint64 retorno);
// The search over the returns with lines of the account (parameters :CONTA and :EMPRESA).
QString SqlPesquisaRetornos();

// The folder, owned by this user alone, where stored files are written to be opened.
QString PastaPrivada();
// Writes the remittance's stored lines to a file of the private folder named after its
// stored name reduced to a safe base name with a text extension; answers the path, empty
// when the remittance keeps no lines. The stored name never chooses the folder or the kind.
QString GravaArquivoRemessa(Session& s, qint64 sequencialRemessa);

// The next remittance number of the account (one past the highest it has).
qint64 ProximoNumeroRemessa(Session& s, qint64 conta);
// Records a generated remittance with the next number and ties the instructions of the
// account's test titles to it, in one transaction; answers its key.
qint64 GeraRemessaHomologacao(Session& s, int empresa, int banco, qint64 conta, const QVariant& especie);
// The boleto web service's integration ids of the test titles, in title order (empty texts
// included).
QStringList IdsIntegracaoTitulos(Session& s, int empresa, qint64 conta, const QVariant& especie);

} // namespace parametros
} // namespace praxo
