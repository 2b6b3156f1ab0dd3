// The lines grid's searches (F3 in the title and account columns) and their audit rows.
#include "TF_ArquivoRetornoDetalheTela.h"

#include "collection/returns/RegistroAuditoria.h"
#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal7.h"

#include <QKeyEvent>

namespace praxo {

// Turns F3 on the lines grid into a search chosen by the field name of the current column, so
// moving columns does not break it. Returning true consumes the key; other keys, columns and
// watched objects go on to the base class. Both searches run inside RunGuarded because Qt does not
// support exceptions thrown out of an event handler.
bool TF_ArquivoRetornoDetalheTela::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdRetorno && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        const int coluna = grdRetorno->currentIndex().isValid() ? grdRetorno->currentIndex().column() : -1;
        const QString campo = grdRetorno->FieldNameOfColumn(coluna);
        if (campo.compare(QLatin1String("SEQUENCIAL_TITULO_RECEBER"), Qt::CaseInsensitive) == 0) {
            RunGuarded([this] { pesquisaTituloLinha(); });
            return true;
        }
        if (campo.compare(QLatin1String("NUMERO_CONTA_CORRENTE"), Qt::CaseInsensitive) == 0) {
            RunGuarded([this] { pesquisaContaLinha(); });
            return true;
        }
    }
    return TCF_DetailGrid7::eventFilter(watched, event);
}

void TF_ArquivoRetornoDetalheTela::auditaLinha(const QString& alteracao) {
    const QString arquivo = session_
                                .SelectValue(QStringLiteral("SELECT arquivo FROM praxo_fin.log_retorno"
                                                            " WHERE sequencial_retorno = :retorno"
                                                            " ORDER BY id_log_retorno LIMIT 1"),
                                             {{QStringLiteral("retorno"), retorno()}})
                                .toString();
    Registra_Log_PRAXO(session_, QStringLiteral("F_ArquivoRetornoDetalhe"), QStringLiteral("update"),
                       QStringLiteral("Alterou registro de retorno do arquivo \"") + arquivo +
                           QStringLiteral("\": Linha(") +
                           QString::number(linhas_->FieldByName(QStringLiteral("LINHA")).AsInteger()) +
                           QStringLiteral("),") + alteracao);
}

// Links the current line to a title picked by the user. A processed return is left alone, and so
// is a line that already carries a NUMERO_TITULO; blanks alone count as no number.
void TF_ArquivoRetornoDetalheTela::pesquisaTituloLinha() {
    if (linhas_->IsEmpty() || processado() ||
        !linhas_->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().trimmed().isEmpty())
        return;
    // The bank is a number of the return's own row: written into the text, it cannot change
    // what the statement does.
    const int banco = cabecalho("CODIGO_BANCO").toInt();
    // The value is formatted with a comma for thousands and a point for decimals, then translate
    // swaps the two: 1234.5 becomes 1,234.50 and is shown as R$ 1.234,50. The inner join leaves
    // out titles without a client row.
    const QString sql = QStringLiteral(
        "SELECT t.sequencial_titulo_receber AS \"Chave Título\", t.numero_titulo AS \"N° Titulo\","
        "       'R$ ' || translate(to_char(t.valor, 'FM999,999,999,999,990.00'), ',.', '.,') AS \"Valor\","
        "       c.razao_social AS \"Razão Social Cliente\", c.razao_social AS \"Nome Fantasia Cliente\""
        "  FROM praxo_fin.titulo_receber t JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        " WHERE t.codigo_banco = %1 ORDER BY t.sequencial_titulo_receber")
                            .arg(banco);
    TF_PesquisaGlobal7 pesquisa(session_, this);
    // The first number is the position, counted from 1, of the column whose value comes back: here
    // the title's key. Reordering the SELECT means changing these numbers too.
    const QVariant escolhido = pesquisa.Open(sql, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    const qlonglong id = linhas_->FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsLargeInt();
    const Field& antigo = linhas_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    // Copied before the UPDATE and the redisplay, since antigo is only a reference into the row. A
    // null key becomes empty text, so a first link to title 15 is audited as Antiga(), Nova(15).
    const QString chaveAntiga = antigo.IsNull() ? QString() : antigo.AsString();
    const QString chaveNova = QString::number(escolhido.toLongLong());
    session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET sequencial_titulo_receber = :titulo"
                                    " WHERE id_arquivo_retorno = :id AND sequencial_retorno = :retorno"),
                     {{QStringLiteral("titulo"), escolhido.toLongLong()},
                      {QStringLiteral("id"), id},
                      {QStringLiteral("retorno"), retorno()}});
    // Picking the title already linked repeats the UPDATE but writes no audit row.
    if (chaveAntiga != chaveNova)
        auditaLinha(QStringLiteral(" chave Tit. Antiga(%1), chave Tit. Nova(%2)").arg(chaveAntiga, chaveNova));
    mostraLinha(id);
}

// Sets the line's bank account. Unlike the title search, it also accepts a line that has a
// NUMERO_TITULO; a processed return is still refused.
void TF_ArquivoRetornoDetalheTela::pesquisaContaLinha() {
    if (linhas_->IsEmpty() || processado())
        return;
    const int banco = cabecalho("CODIGO_BANCO").toInt();
    const QString sql = QStringLiteral(
        "SELECT c.numero_conta AS \"N° Conta\", c.digito AS \"Digito Conta\", c.nome AS \"Descrição Conta\","
        "       a.codigo_agencia AS \"N° Agencia\", a.digito AS \"Digito Agência\","
        "       c.sequencial_conta_corrente AS \"Chave Conta Corrente\""
        "  FROM praxo_fin.conta_corrente c JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        " WHERE a.codigo_banco = %1 AND c.ativa = 'S'"
        " ORDER BY a.codigo_agencia, c.numero_conta")
                            .arg(banco);
    TF_PesquisaGlobal7 pesquisa(session_, this);
    // Column 6 is the account's key, which the UPDATE below looks up.
    const QVariant escolhido = pesquisa.Open(sql, 6, 1, 3, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    const qlonglong id = linhas_->FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsLargeInt();
    // The previous key is read from the table and must be read before the UPDATE; afterwards it
    // would equal the new one and the change would go unaudited.
    const QString chaveAntiga = session_
                                    .SelectValue(QStringLiteral("SELECT sequencial_conta_corrente FROM"
                                                                " praxo_fin.arquivo_retorno WHERE id_arquivo_retorno = :id"),
                                                 {{QStringLiteral("id"), id}})
                                    .toString();
    const QString chaveNova = QString::number(escolhido.toLongLong());
    // Key, account number, agency and both digits are copied from the account's own rows in one
    // statement, so the line cannot end up with the key of one account and the numbers of another.
    session_.Execute(
        QStringLiteral("UPDATE praxo_fin.arquivo_retorno r SET sequencial_conta_corrente = c.sequencial_conta_corrente,"
                       "       numero_conta_corrente = c.numero_conta::text, digito_conta_corrente = c.digito,"
                       "       numero_agencia = a.codigo_agencia, digito_agencia = a.digito"
                       "  FROM praxo_fin.conta_corrente c JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
                       " WHERE c.sequencial_conta_corrente = :conta"
                       "   AND r.id_arquivo_retorno = :id AND r.sequencial_retorno = :retorno"),
        {{QStringLiteral("conta"), escolhido.toLongLong()}, {QStringLiteral("id"), id}, {QStringLiteral("retorno"), retorno()}});
    if (chaveAntiga != chaveNova)
        auditaLinha(QStringLiteral(" chave CC Antiga(%1), chave CC Nova(%2)").arg(chaveAntiga, chaveNova));
    mostraLinha(id);
}

} // namespace praxo
