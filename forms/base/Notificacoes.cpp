/*
 * Turns notifications into database rows, with helpers to check them, fill in placeholders and
 * format file sizes. notificar picks the attachments for each recipient entity, writes their names
 * into the entity's tag, substitutes the tags in message and subject, then stores the notification
 * and after it the attachments under the same id. It does not validate, so a caller that wants the
 * checks runs validarListaDeEmail first. GravaEmailsEntidade works apart from it and adds new
 * addresses to the entity's stored ones. On a failed insert notificar shows the error and answers
 * false, while GravaEmailsEntidade passes on to the next address.
 */
#include "Notificacoes.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace praxo {

void TEntidade::adicionarTag(const QString& variavel, const QString& valor) { ListaTags.push_back({variavel, valor}); }

// Case matters here, unlike in SubstituiVariavelMensagem. The pointer leads into ListaTags, so a
// later adicionarTag can leave it dangling.
TTag* TEntidade::tag(const QString& variavel) {
    for (TTag& t : ListaTags)
        if (t.variavel == variavel)
            return &t;
    return nullptr;
}

bool EmailValido(const QString& email) {
    static const QString forbidden =
        QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (email.length() <= 7)
        return false;
    if (email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    for (const QChar edge : {email.front(), email.back()})
        if (edge == QLatin1Char('.') || edge == QLatin1Char('@'))
            return false;
    // The edge test above keeps '@' off both ends, so at - 1 and at + 1 are valid positions.
    const int at = email.indexOf(QLatin1Char('@'));
    if (email.at(at - 1) == QLatin1Char('.') || email.at(at + 1) == QLatin1Char('.'))
        return false;
    for (const QChar c : email)
        if (forbidden.contains(c))
            return false;
    return true;
}

QString validarListaDeEmail(const QVector<TNotificacoes>& lista) {
    for (const TNotificacoes& n : lista) {
        const QString who = n.chave + QStringLiteral(" - ") + n.nome + QLatin1Char('!');
        if (n.mensagem.trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ") + who;
        if (n.remetente.trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar o Remetente para a Entidade: ") + who;
        if (n.assunto.trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar o Assunto para a Entidade: ") + who;
        if (n.destinatario.trimmed().isEmpty())
            return QStringLiteral("É Necessário informar o Email para a Entidade: ") + who;
        // The parts are not trimmed, and an empty one, as after a closing ';', fails the length
        // test and makes the list invalid.
        for (const QString& part : n.destinatario.split(QLatin1Char(';')))
            if (!EmailValido(part))
                return QStringLiteral("Email Inválido para a Entidade: ") + who;
    }
    return {};
}

// Each larger unit starts just above its boundary: 1024 gives "1024 bytes", 1536 gives 1.5 Kb and
// 1048576 still gives "1024 Kb". The decimal separator is the locale's.
QString FormataTamanhoArquivo(qint64 n) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    auto fmt = [&](double v, const char* unit) {
        QString s = locale.toString(v, 'f', 2);
        // "#.##": no trailing zeros, no lone separator.
        if (s.contains(locale.decimalPoint())) {
            // The separator stops the loop, so "100.00" becomes "100." and then "100", keeping the
            // zeros of the whole part.
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(locale.decimalPoint()))
                s.chop(1);
        }
        return s + QLatin1Char(' ') + QLatin1String(unit);
    };
    if (n > 1073741824)
        return fmt(double(n) / 1073741824.0, "Gb");
    if (n > 1048576)
        return fmt(double(n) / 1048576.0, "Mb");
    if (n >= 1025)
        return fmt(double(n) / 1024.0, "Kb");
    return fmt(double(n), "bytes");
}

qint64 TamanhoArquivoBytes(const QString& arquivo) {
    const QFileInfo info(arquivo);
    return info.exists() ? info.size() : -1;
}

QString getTamanhoArquivoFormatado(const QString& caminho) { return FormataTamanhoArquivo(TamanhoArquivoBytes(caminho)); }

QString SubstituiVariavelMensagem(const QVector<TTag>& tags, QString texto) {
    // Replacing an empty placeholder would insert the value between the characters. Tags are
    // applied in order to the text so far, so a value that contains a later tag's placeholder is
    // expanded too.
    for (const TTag& t : tags)
        if (!t.variavel.isEmpty())
            texto.replace(t.variavel, t.valor, Qt::CaseInsensitive);
    return texto;
}

QString TipoEmailProcesso(double idProcesso) {
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return QStringLiteral("PE");
}

// Precondition: Entidade is not null in any notification.
bool notificar(Session& session, QVector<TNotificacoes>& lista) {
    bool all = true;
    // Read once, before the first try block: a failure here leaves the function with nothing
    // written.
    const QString usuario = UsuarioBanco(session).trimmed();
    for (TNotificacoes& n : lista) {
        QVector<const TAnexo*> applying;
        QStringList names;
        // With entity 7, attachments marked 0 or 7 are taken and one marked 8 is left out. The
        // pointers stay valid because ListaAnexos is not changed while they are used.
        for (const TAnexo& a : n.ListaAnexos)
            if (a.idEntidade == 0 || a.idEntidade == n.Entidade->idEntidade) {
                applying << &a;
                names << a.nomeArquivo;
            }
        // Must come before the substitution below, which reads this value. The tag is filled only
        // if the entity already has it, and set anew each time, so notifications that share an
        // entity get their own names.
        if (TTag* list = n.Entidade->tag(QStringLiteral("<LISTA_ANEXO>")))
            list->valor = names.join(QStringLiteral("; "));
        const QString mensagem = SubstituiVariavelMensagem(n.Entidade->ListaTags, n.mensagem);
        const QString assunto = SubstituiVariavelMensagem(n.Entidade->ListaTags, n.assunto);
        QVariant id;
        try {
            Transaction t(session);
            // Drawn before the insert because the attachment rows need the same id.
            id = session.SelectOne(QStringLiteral("SELECT nextval('praxo.sq_notificacao')"));
            session.Execute(QStringLiteral(
                                "INSERT INTO praxo.notificacao (id_notificacao, id_processo_notificacao, data_criacao,\n"
                                "  usuario_criacao, tipo, remetente, destinatario, assunto, mensagem, enviado, tabela,\n"
                                "  chave, codigo_empresa)\n"
                                "VALUES (:id, :processo, localtimestamp(0), :usuario, 'E', :remetente, :destinatario,\n"
                                "  :assunto, :mensagem, 0, :tabela, :chave, :empresa)"),
                            {{QStringLiteral("id"), id},
                             {QStringLiteral("processo"), n.idProcesso},
                             {QStringLiteral("usuario"), usuario},
                             {QStringLiteral("remetente"), n.remetente},
                             {QStringLiteral("destinatario"), n.destinatario},
                             {QStringLiteral("assunto"), assunto},
                             {QStringLiteral("mensagem"), mensagem},
                             {QStringLiteral("tabela"), n.tabela},
                             {QStringLiteral("chave"), n.chave},
                             {QStringLiteral("empresa"), n.codigoEmpresa}});
            t.Commit();
        } catch (const std::exception& e) {
            all = false;
            ShowError(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
            // Without the notification row there is nothing for the attachments to belong to.
            continue;
        }
        // Each attachment has its own transaction, after the notification's commit: a missing file
        // or failed insert leaves the notification and the other attachments stored.
        for (const TAnexo* a : applying) {
            try {
                QFile file(a->caminhoArquivo);
                if (!file.open(QIODevice::ReadOnly))
                    throw std::runtime_error(QStringLiteral("Arquivo não encontrado: %1").arg(a->caminhoArquivo).toStdString());
                Transaction t(session);
                session.Execute(QStringLiteral("INSERT INTO praxo.notificacao_anexo (id_notificacao_anexo, id_notificacao,\n"
                                               "  anexo, nome_arquivo)\n"
                                               "VALUES (nextval('praxo.sq_notificacao_anexo'), :id, :anexo, :nome)"),
                                {{QStringLiteral("id"), id},
                                 {QStringLiteral("anexo"), file.readAll()},
                                 {QStringLiteral("nome"), a->nomeArquivo}});
                t.Commit();
            } catch (const std::exception& e) {
                all = false;
                ShowError(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + QString::fromUtf8(e.what()));
            }
        }
    }
    return all;
}

void GravaEmailsEntidade(Session& session, const QVector<TNotificacoes>& lista) {
    for (const TNotificacoes& n : lista) {
        QString text = n.destinatario.trimmed() + QLatin1Char(';');
        // Line breaks are dropped, not treated as separators; only ';' divides addresses.
        text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        const QString tipo = TipoEmailProcesso(n.idProcesso);
        for (const QString& part : text.split(QLatin1Char(';'))) {
            // Lower-cased because the statement compares it with lower(email); an address already
            // stored in another case is not added again.
            const QString email = part.trimmed().toLower();
            if (email.isEmpty())
                continue;
            // One transaction per address, so a failed one does not undo those before it.
            try {
                Transaction t(session);
                session.Execute(QStringLiteral(
                                    "INSERT INTO praxo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)\n"
                                    "SELECT nextval('praxo_ven.sq_entidade_email'), :entidade, :tipo, :email\n"
                                    " WHERE NOT EXISTS (SELECT 1 FROM praxo_ven.entidade_email\n"
                                    "                    WHERE id_entidade = :entidade AND tipo_mail = :tipo\n"
                                    "                      AND lower(email) = :email)"),
                                {{QStringLiteral("entidade"), n.chave}, {QStringLiteral("tipo"), tipo},
                                 {QStringLiteral("email"), email}});
                t.Commit();
            } catch (const std::exception&) {
                // An address that cannot be stored does not stop the sending.
            }
        }
    }
}

} // namespace praxo
