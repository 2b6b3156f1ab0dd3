// The e-mail notice of an issued boleto: the company's automatic text, the sender of its
// notification process, the customer's financial addresses and the boleto as attachment,
// written into the notification tables through the composer's notificar.
#include "TF_eDocImpressaoBoleto.h"

#include "boleto/issuing/emissao/BoletosArmazenados.h"
#include "database/Session.h"
#include "forms/base/Notificacoes.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFileInfo>

namespace praxo::boleto {

// Joins the entity's addresses of type FI with semicolons, in the order of their ids. An entity
// with none gives an empty string, which later makes the notice stop before it is written.
QString TF_eDocImpressaoBoleto::BuscaEmailsFinanceiros(double idEntidade) {
    Dataset q;
    session_.Select(q, QStringLiteral("SELECT em.email FROM praxo_ven.entidade_email em\n"
                                      "  JOIN praxo_ven.entidade e ON e.id_entidade = em.id_entidade\n"
                                      " WHERE em.id_entidade = :id_entidade AND em.tipo_mail = 'FI'\n"
                                      " ORDER BY em.id_entidade_email"),
                    {{QStringLiteral("id_entidade"), idEntidade}});
    QStringList emails;
    for (q.First(); !q.Eof(); q.Next()) emails << q.Fields(0).AsString();
    return emails.join(u';');
}

// The empty path makes the other overload fetch the stored boleto itself.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

// Builds the notice from one query row and hands it to notificar. True does not mean that a notice
// was written: it is also the answer when sending is switched off, when no data is found or when
// an address is missing. A false result can come only from notificar.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double titulo, const QString& Caminho, bool Enviar) {
    if (!Enviar) return true;
    const Params chave{{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo}};
    // The title's own company decides, through its financial parameters; a title that does not
    // exist counts as zero and also ends here.
    const bool envia = session_.SelectValue(QStringLiteral("SELECT count(1) FROM praxo_fin.titulo_receber tr\n"
                                                           "  JOIN praxo_fin.parametros p ON p.codigo_empresa = tr.codigo_empresa\n"
                                                           " WHERE tr.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER\n"
                                                           "   AND p.enviar_email_boleto = 1"),
                                            chave)
                           .toLongLong() > 0;
    if (!envia) return true;
    Dataset d;
    // The left joins keep the title when it has no automatic text, notification process or
    // invoice, with those columns null. A title linked to several invoices would give several
    // rows, so the ordering and the limit keep the one with the lowest sequencial_relacionamento.
    session_.Select(d, QStringLiteral("SELECT p.enviar_email_boleto, p.id_auto_texto, atxt.assunto, atxt.mensagem,\n"
                                      "       pn.remetente_default, cl.id_entidade, cl.razao_social, cl.cgc AS cliente_cnpj,\n"
                                      "       pn.id_processo_notificacao, tr.codigo_empresa, tr.sequencial_titulo_receber,\n"
                                      "       e.cnpj AS empresa_cnpj, e.razao_social AS empresa_razao_social,\n"
                                      "       e.endereco AS empresa_endereco, e.cep AS empresa_cep, e.uf AS empresa_uf,\n"
                                      "       e.cidade AS empresa_cidade, ns.numero_nota AS nota_saida, tr.data_vencimento\n"
                                      "  FROM praxo_fin.titulo_receber tr\n"
                                      "  JOIN praxo_fin.cliente cl ON cl.codigo_cliente = tr.codigo_cliente\n"
                                      "  JOIN praxo_fin.parametros p ON p.codigo_empresa = tr.codigo_empresa AND p.enviar_email_boleto = 1\n"
                                      "  JOIN praxo_fis.empresa e ON e.codigo_empresa = tr.codigo_empresa\n"
                                      "  LEFT JOIN praxo.auto_texto atxt ON atxt.id_auto_texto = p.id_auto_texto\n"
                                      "  LEFT JOIN praxo.processo_notificacao pn ON pn.id_processo_notificacao = atxt.id_processo_notificacao\n"
                                      "  LEFT JOIN praxo_fin.relacionamento_titulo_receber rt ON rt.sequencial_titulo_receber = tr.sequencial_titulo_receber\n"
                                      "  LEFT JOIN praxo_ven.nota_saida ns ON ns.sequencial_nota_saida = rt.sequencial_nota_saida\n"
                                      " WHERE tr.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER\n"
                                      " ORDER BY rt.sequencial_relacionamento LIMIT 1"),
                    chave);
    // The count above did not join customer and company, so a title without either can pass it and
    // still find no row here.
    if (d.IsEmpty()) {
        const QString m = QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        // Called from the title screen, the problem is raised as an error; elsewhere it is shown
        // as a warning and the caller carries on as if all went well.
        if (ImpressaoBoletoPelaTelaTituloReceber) throw Error(m);
        ShowWarning(m);
        return true;
    }
    const auto v = [&](const char* coluna) { return d.FieldByName(QLatin1String(coluna)).AsString(); };
    const QString destinatarios = BuscaEmailsFinanceiros(d.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat());

    TNotificacoes n;
    // Fixed notation with no decimals keeps a long key whole: 12345678 would otherwise be written
    // with an exponent.
    n.chave = QString::number(titulo, 'f', 0);
    n.tabela = QStringLiteral("PRAXO_FIN.TITULO_RECEBER");
    n.remetente = v("REMETENTE_DEFAULT");
    n.destinatario = destinatarios;
    n.assunto = v("ASSUNTO");
    n.mensagem = v("MENSAGEM");
    n.nome = v("RAZAO_SOCIAL");
    n.codigoEmpresa = d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    n.idProcesso = d.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).AsFloat();
    n.Entidade->idEntidade = d.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    // A reference to the notice's own entity, so the tags added below belong to `n`.
    TEntidade& e = *n.Entidade;
    e.adicionarTag(QStringLiteral("<EMPRESA_CNPJ>"), v("EMPRESA_CNPJ"));
    e.adicionarTag(QStringLiteral("<EMPRESA_RAZAO_SOCIAL>"), v("EMPRESA_RAZAO_SOCIAL"));
    e.adicionarTag(QStringLiteral("<EMPRESA_ENDERECO>"), v("EMPRESA_ENDERECO"));
    e.adicionarTag(QStringLiteral("<EMPRESA_CEP>"), v("EMPRESA_CEP"));
    e.adicionarTag(QStringLiteral("<EMPRESA_UF>"), v("EMPRESA_UF"));
    e.adicionarTag(QStringLiteral("<EMPRESA_CIDADE>"), v("EMPRESA_CIDADE"));
    e.adicionarTag(QStringLiteral("<CLIENTE_CNPJ>"), v("CLIENTE_CNPJ"));
    // The unprefixed RAZAO_SOCIAL is the customer's name; the company's has its own alias in the
    // query.
    e.adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), v("RAZAO_SOCIAL"));
    // The query loads no overdue, upcoming or credit figures, so these tags are registered with
    // empty values.
    for (const char* vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        e.adicionarTag(QLatin1String(vazia), QString());
    // A null due date gives an empty tag, since there is no date to format.
    const Field& vencimento = d.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    e.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"), vencimento.IsNull() ? QString() : FormatDate(vencimento.AsDate()));
    e.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), v("NOTA_SAIDA"));

    // A path from the caller wins; the stored boleto is loaded only when none was given.
    const QString arquivo = Caminho.isEmpty() ? carregarBoleto(session_, titulo) : Caminho;
    // With no file the notice continues without an attachment, and the attachment tag is not
    // registered.
    if (!arquivo.isEmpty()) {
        TAnexo a;
        a.nomeArquivo = QFileInfo(arquivo).fileName();
        a.caminhoArquivo = arquivo;
        a.tamanhoArquivo = getTamanhoArquivoFormatado(arquivo);
        n.ListaAnexos << a;
        e.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), a.nomeArquivo);
    }
    // Without a recipient or a sender nothing is written to the notification tables. The check
    // comes after the boleto is loaded, so that work is done even when the notice stops here.
    if (destinatarios.trimmed().isEmpty() || n.remetente.trimmed().isEmpty()) return true;
    // The list takes its copy of the notice here, so fields and attachments must be filled in
    // before this point.
    QVector<TNotificacoes> lista{n};
    return notificar(session_, lista);
}

} // namespace praxo::boleto
