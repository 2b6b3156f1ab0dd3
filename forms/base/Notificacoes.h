// Notifications about a record, left as rows of the notification tables for an outside
// e-mail sender: the data classes, the address check and the writing.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include <memory>

namespace praxo {

class Session;

struct TTag {
    QString variavel;  // the placeholder, e.g. "<LISTA_ANEXO>"
    QString valor;
};

struct TEntidade {
    double idEntidade = 0;
    QVector<TTag> ListaTags;
    void adicionarTag(const QString& variavel, const QString& valor);
    TTag* tag(const QString& variavel);
};

struct TAnexo {
    QString nomeArquivo;     // without folder
    QString caminhoArquivo;  // full path
    QString tamanhoArquivo;  // size for display
    double idEntidade = 0;   // 0: for every recipient
};

struct TNotificacoes {
    QString chave, tabela, remetente, destinatario, assunto, mensagem, nome;
    double codigoEmpresa = 0;
    double idProcesso = 0;
    QVector<TAnexo> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

bool EmailValido(const QString& email);
// The first fault's message, empty when every notification is valid.
QString validarListaDeEmail(const QVector<TNotificacoes>& lista);
QString FormataTamanhoArquivo(qint64 bytes);
qint64 TamanhoArquivoBytes(const QString& arquivo);  // -1 when missing
QString getTamanhoArquivoFormatado(const QString& caminho);
// Each tag's placeholder replaced by its value, without regard to case.
QString SubstituiVariavelMensagem(const QVector<TTag>& tags, QString texto);
// Writes each notification (one transaction each) and its attachments; a failure is shown
// and the loop goes on. True only when every insert succeeded.
bool notificar(Session& session, QVector<TNotificacoes>& lista);
// Stores new recipient addresses of each notification's entity under the process's type.
void GravaEmailsEntidade(Session& session, const QVector<TNotificacoes>& lista);
QString TipoEmailProcesso(double idProcesso);  // "FI", "CP", or "PE"

} // namespace praxo
