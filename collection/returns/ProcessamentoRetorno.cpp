#include "ProcessamentoRetorno.h"

#include "ArquivoProcessado.h"
#include "ContextoProcessamento.h"
#include "LogProcessamento.h"
#include "PercursoLinhas.h"

#include "database/CursorWindow.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/DatasetWindow.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QStringList>

#include <memory>

namespace praxo {

namespace {

// The settlement's parameters, in its order, with their types.
const std::pair<const char*, const char*> kParametrosLinha[] = {
    {"id", "bigint"}, {"atualiza_nosso_numero", "integer"}, {"nosso_numero", "text"}, {"titulo", "bigint"},
    {"baixado", "integer"}, {"nosso_numero_bcocorrespondente", "text"}, {"carteira_retorno_banco", "numeric"},
    {"identificador_titulo_banco", "numeric"}, {"retorna_tit_carteira_cobranca", "numeric"}, {"situacao", "text"},
    {"retorno", "bigint"}, {"insere_instrucao", "integer"}, {"instrucao_retornada", "integer"},
    {"complemento", "text"}, {"obs_instrucao", "text"}, {"data_operacao", "date"}, {"data_credito", "date"},
    {"insere_recebimento_fatura", "integer"}, {"codigo_tipo_baixa", "integer"}, {"liquidacao_parcial", "integer"},
    {"valor_desconto", "numeric"}, {"valor_pago", "numeric"}, {"insere_instrucao_abatimento", "integer"},
    {"valor_bruto", "numeric"}, {"valor_acrescimo", "numeric"}, {"conta_acrescimo1", "bigint"},
    {"conta_desconto1", "bigint"}, {"insere_recebimento", "integer"}, {"codigo_historico", "integer"},
    {"sequencial_conta_corrente", "bigint"}, {"numero_titulo", "text"}, {"codigo_especie_movimento", "text"},
    {"codigo_empresa", "integer"}, {"instrucao_abatimento_cobranca", "integer"},
};

} // namespace

const QString& SqlProcessaLinha() {
    static const QString sql = [] {
        QStringList argumentos;
        for (const auto& [nome, tipo] : kParametrosLinha)
            argumentos << QStringLiteral("CAST(:%1 AS %2)").arg(QLatin1String(nome), QLatin1String(tipo));
        return QStringLiteral("SELECT o_recebimento, o_erro, o_baixa, o_motivo FROM pkg_retorno.processa_linha(%1)")
            .arg(argumentos.join(QStringLiteral(", ")));
    }();
    return sql;
}

const QString& SqlProcessaLinhas() {
    static const QString sql = [] {
        QStringList arranjos;
        for (const auto& [nome, tipo] : kParametrosLinha)
            arranjos << QStringLiteral("CAST(:%1 AS %2[])").arg(QLatin1String(nome), QLatin1String(tipo));
        return QStringLiteral("SELECT o_recebimento, o_erro, o_baixa, o_motivo FROM pkg_retorno.processa_linhas(%1)"
                              " ORDER BY o_linha")
            .arg(arranjos.join(QStringLiteral(", ")));
    }();
    return sql;
}

namespace {

// Lines read from the server at a time.
constexpr int kLinhasPorVez = 5000;

// The run's lines come through a cursor a chunk at a time: memory stays flat in the return's
// length. The next chunk is asked for as soon as one arrives; whichever of it and a batch being
// booked needs the connection first takes the other's answer before.
class LinhasDoRetorno : public Dataset {
public:
    LinhasDoRetorno(Session& session, qint64 retorno) : session_(session), retorno_(retorno) {}

protected:
    void OpenCursor() override;

private:
    Session& session_;
    qint64 retorno_;
};

const QString kCaptionConfirma = QStringLiteral(".:: Confirmar Processamento do Retorno ::.");
const QString kCaptionAdvertencia = QStringLiteral(".:: Advertência ::.");

// The lines of the return with what the run needs of their account, title and
// instruction, in file order. The open amount is pkg_titulo_receber.valor_aberto's.
//
// Right after the import the lines are not in the table's statistics: the server takes the
// return for a line or two, and every join it picks on its own would be one for a line or
// two (the lines hashed, a look-up of the account read through its table for every line,
// the receipts looked up for every line). The statement is laid out so that the plan is the
// same whatever the server believes:
// - the lines (the columns the run reads) are read through the return's index and sorted
//   into file order before anything is joined, and only look-ups by key follow, so they come
//   out in that order without sorting again, and the first of them early;
// - what is the same for many lines is worked out once per group of lines of one occurrence
//   and one account (materialised): the occurrence's instruction and what the run reads of
//   it and of the occurrence's own, the account's settings, and what the run asks of all the
//   lines before it starts, their number and whether any is active (a window over the lines
//   kept every joined line in a store of its own before the first went out);
// - the receipts are summed only for the titles of the return that have any, picked out once
//   into a hashed set: a title with none costs a probe of that set, not a look-up in every
//   receipt table.
// The return itself is not joined: every line names its return through a foreign key, and
// the run has locked that row before.
const QString kLinhas = QStringLiteral(
    "WITH grupo AS MATERIALIZED ("
    "  SELECT g.codigo_ocorrencia, g.sequencial_conta_corrente, count(*) AS linhas,"
    "         max(CASE WHEN coalesce(g.excluido, 0) = 0 THEN 1 ELSE 0 END) AS ativa"
    "    FROM praxo_fin.arquivo_retorno g WHERE g.sequencial_retorno = :retorno"
    "   GROUP BY g.codigo_ocorrencia, g.sequencial_conta_corrente),"
    "ocorrencia AS MATERIALIZED ("
    "  SELECT o.codigo_ocorrencia, o.sequencial_conta_corrente, o.instrucao,"
    "         CASE WHEN EXISTS (SELECT 1 FROM praxo_fin.instrucao_cobranca x"
    "                            WHERE x.codigo_instrucao_cobranca = coalesce(o.instrucao, 0)) THEN 1 ELSE 0 END"
    "           AS instrucao_existe,"
    "         (SELECT ic.tipo_complemento FROM praxo_fin.instrucao_cobranca ic"
    "           WHERE ic.codigo_instrucao_cobranca = o.instrucao) AS tipo_complemento,"
    "         (SELECT ic.tipo_complemento FROM praxo_fin.instrucao_cobranca ic"
    "           WHERE ic.codigo_instrucao_cobranca = o.codigo_ocorrencia) AS tipo_complemento_servico,"
    "         c.valor_liquidar_retorno, c.retorno_data_baixa_titulo,"
    "         CAST(sum(o.linhas) OVER () AS bigint) AS total_linhas, max(o.ativa) OVER () AS alguma_ativa"
    "    FROM (SELECT g.codigo_ocorrencia, g.sequencial_conta_corrente, g.linhas, g.ativa,"
    "                 pkg_instrucao_cobranca.troca_instrucao_cobranca(r.codigo_banco, g.codigo_ocorrencia, 'RET')"
    "                   AS instrucao"
    "            FROM grupo g CROSS JOIN praxo_fin.retorno r WHERE r.sequencial_retorno = :retorno OFFSET 0) o"
    "    LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = o.sequencial_conta_corrente)"
    "SELECT a.id_arquivo_retorno, a.linha, coalesce(a.excluido, 0) AS excluido,"
    "       coalesce(a.sequencial_titulo_receber, 0) AS titulo, a.obs_importacao,"
    "       coalesce(a.atualiza_nosso_numero, 0) AS atualiza_nosso_numero, a.nosso_numero,"
    "       a.nosso_numero_correspondente, a.conta_acrescimo1, a.conta_desconto1,"
    "       coalesce(a.executa_mov_bancario, 0) AS executa_mov_bancario,"
    "       coalesce(a.executa_ret_instrucao, 0) AS executa_ret_instrucao,"
    "       a.valor_titulo, a.valor_pago, a.valor_acrescimo, a.valor_desconto, a.valor_bruto,"
    "       coalesce(a.vencido, 0) AS vencido, a.codigo_ocorrencia, a.descricao_ocorrencia, a.motivo_rejeicao,"
    "       a.complemento, a.carteira_banco, a.tipo_cobranca1, a.tipo_cobranca2, a.codigo_empresa,"
    "       a.sequencial_conta_corrente, a.sequencial_conta_original, a.codigo_historico,"
    "       a.codigo_especie_movimento, a.numero_titulo, a.data_movimento, a.data_credito, a.data_operacao,"
    "       a.data_vencimento, a.codigo_tipo_baixa, a.identificador_titulo_banco, a.carteira_titulo,"
    "       coalesce(o.valor_liquidar_retorno, 'P') AS valor_liquidar_retorno, o.retorno_data_baixa_titulo,"
    "       t.data_baixa AS titulo_baixa, coalesce(t.sequencial_bordero, 0) AS bordero,"
    "       CASE WHEN t.sequencial_titulo_receber IS NULL THEN NULL"
    "            WHEN t.data_baixa IS NOT NULL THEN 0"
    "            ELSE greatest(round(t.valor - coalesce(t.abatimento, 0)"
    "                 - CASE WHEN t.sequencial_titulo_receber IN ("
    "                             SELECT y.sequencial_titulo_receber FROM praxo_fin.v_recebimentos_titulo y"
    "                              WHERE y.sequencial_titulo_receber IN ("
    "                                      SELECT l.sequencial_titulo_receber FROM praxo_fin.arquivo_retorno l"
    "                                       WHERE l.sequencial_retorno = :retorno))"
    "                        THEN coalesce((SELECT sum(x.valor_bruto) FROM praxo_fin.v_recebimentos_titulo x"
    "                                        WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber), 0)"
    "                        ELSE 0 END, 2), 0)"
    "       END AS valor_aberto,"
    "       coalesce(o.instrucao, 0) AS instrucao_retornada,"
    "       CASE WHEN t.sequencial_titulo_receber IS NULL THEN 0 ELSE 1 END AS titulo_existe,"
    "       o.instrucao_existe, o.tipo_complemento, o.tipo_complemento_servico,"
    "       o.total_linhas, o.alguma_ativa"
    "  FROM (SELECT s.id_arquivo_retorno, s.linha, s.atualiza_nosso_numero, s.carteira_banco, s.carteira_titulo,"
    "              s.codigo_empresa, s.codigo_especie_movimento, s.codigo_historico, s.codigo_ocorrencia,"
    "              s.codigo_tipo_baixa, s.complemento, s.conta_acrescimo1, s.conta_desconto1, s.data_credito,"
    "              s.data_movimento, s.data_operacao, s.data_vencimento, s.descricao_ocorrencia, s.excluido,"
    "              s.executa_mov_bancario, s.executa_ret_instrucao, s.identificador_titulo_banco,"
    "              s.motivo_rejeicao, s.nosso_numero, s.nosso_numero_correspondente, s.numero_titulo,"
    "              s.obs_importacao, s.sequencial_conta_corrente, s.sequencial_conta_original,"
    "              s.sequencial_titulo_receber, s.tipo_cobranca1, s.tipo_cobranca2, s.valor_acrescimo,"
    "              s.valor_bruto, s.valor_desconto, s.valor_pago, s.valor_titulo, s.vencido"
    "          FROM praxo_fin.arquivo_retorno s WHERE s.sequencial_retorno = :retorno"
    "         ORDER BY s.linha, s.id_arquivo_retorno OFFSET 0) a"
    "  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber"
    "  LEFT JOIN ocorrencia o ON o.codigo_ocorrencia IS NOT DISTINCT FROM a.codigo_ocorrencia"
    "                        AND o.sequencial_conta_corrente IS NOT DISTINCT FROM a.sequencial_conta_corrente"
    " ORDER BY a.linha, a.id_arquivo_retorno");

void LinhasDoRetorno::OpenCursor() {
    auto janela = std::make_unique<CursorWindow>(session_, kLinhas, Params{{QStringLiteral("retorno"), retorno_}},
                                                 kLinhasPorVez);
    janela->CountColumn = QStringLiteral("TOTAL_LINHAS");
    janela->FetchAhead = true;
    janela->Start(*this);
    if (janela->Windowed())
        SetDatasetWindow(*this, std::move(janela));
}

} // namespace

ProcessamentoRetorno::ProcessamentoRetorno(Session& session, qint64 sequencialRetorno)
    : session_(session), retorno_(sequencialRetorno) {}

bool ProcessamentoRetorno::confirma(const QString& texto) const {
    return Dialogs().Message(MessageKind::Confirmation, kCaptionConfirma, texto, mbYes | mbNo, mbYes) == mbYes;
}

ResultadoProcessamento ProcessamentoRetorno::recusa(ResultadoProcessamento resultado, const QString& texto) const {
    Dialogs().Message(MessageKind::Warning, kCaptionAdvertencia, texto, mbOK, mbOK);
    resultado.Mensagem = texto;
    return resultado;
}

bool ProcessamentoRetorno::trava(bool servico) {
    // The return first: a second run over it waits here and then finds it processed.
    session_.SelectValue(QStringLiteral("SELECT sequencial_retorno FROM praxo_fin.retorno"
                                        " WHERE sequencial_retorno = :retorno FOR UPDATE"),
                         {{QStringLiteral("retorno"), retorno_}});
    const QVariant jaProcessado = session_.SelectValue(
        QStringLiteral("SELECT count(*) FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"
                       " AND coalesce(processado, 0) = 1"),
        {{QStringLiteral("retorno"), retorno_}});
    if (jaProcessado.toInt() > 0)
        throw Error(QStringLiteral("O retorno %1 já foi processado: nada foi gravado.").arg(retorno_));
    // The ticked lines go out of the run under the return's lock, with the run's work.
    excluidasAgora_ = 0;
    if (ExcluiMarcadas) {
        // One statement: the lines marked, and how many of them were not excluded before.
        excluidasAgora_ = session_
                              .SelectValue(QStringLiteral("WITH marcadas AS ("
                                                          " UPDATE praxo_fin.arquivo_retorno a SET seleciona = 0, excluido = 1"
                                                          "   FROM praxo_fin.arquivo_retorno antes"
                                                          "  WHERE antes.id_arquivo_retorno = a.id_arquivo_retorno"
                                                          "    AND a.sequencial_retorno = :retorno AND coalesce(a.seleciona, 0) = 1"
                                                          " RETURNING coalesce(antes.excluido, 0) AS excluido)"
                                                          " SELECT count(*) FILTER (WHERE excluido = 0) FROM marcadas"),
                                           {{QStringLiteral("retorno"), retorno_}})
                              .toInt();
    }
    // Then every title of its lines, always in key order, so that runs never deadlock. The
    // keys go to the title index as one array: it walks them in its own order, so the titles
    // come out sorted for the lock instead of being looked up one by one and sorted after.
    // What the lock reads of each title is its state under the lock: of a bank file's return
    // (whose locked titles are those of its active lines), whether any is settled already.
    return session_
               .SelectValue(QStringLiteral(
                                "SELECT coalesce(bool_or(travado.data_baixa IS NOT NULL), false) FROM ("
                                " SELECT data_baixa FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = ANY (ARRAY("
                                "  SELECT sequencial_titulo_receber FROM praxo_fin.arquivo_retorno"
                                "   WHERE sequencial_retorno = :retorno"
                                "     AND (CAST(:servico AS integer) = 1 OR coalesce(excluido, 0) = 0)))"
                                " ORDER BY sequencial_titulo_receber FOR UPDATE) travado"),
                            {{QStringLiteral("retorno"), retorno_}, {QStringLiteral("servico"), servico ? 1 : 0}})
               .toBool();
}

ResultadoProcessamento ProcessamentoRetorno::desfaz(ResultadoProcessamento resultado, const QVariant& idLog,
                                                    const std::vector<ErroLinha>& erros, int falhou,
                                                    bool complementoParou) {
    const QString texto = QStringLiteral("Existe %1 linha(s) com inconsistência no Retorno.\r"
                                         "Acerte essas inconsistências e tente processar novamente.")
                              .arg(falhou);
    Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Inconsistências no Processamento de Retorno ::."),
                      texto, mbOK, mbOK);
    // After the rollback: the counters, the rejected lines and their errors stay on record;
    // the lines this run excluded are back as they were, and are not counted.
    RegistraFalhas(session_, idLog, resultado.Excluidas - excluidasAgora_, erros, falhou);
    resultado.Fim = complementoParou ? FimProcessamento::ComplementoInvalido : FimProcessamento::Rejeitado;
    resultado.Rejeitadas = falhou;
    resultado.Processadas = resultado.Liquidadas = resultado.JaLiquidadas = resultado.Recusadas = 0;
    resultado.Mensagem = texto;
    resultado.Linhas.Ajusta([](LinhaProcessada& l) {
        if (l.Situacao == QLatin1String("O") || l.Baixa != BaixaLinha::Nenhuma) {
            l.Situacao.clear();
            l.Recebimento = 0;
            l.Baixa = BaixaLinha::Nenhuma;
            l.ValorPago = l.ValorBruto = l.Acrescimo = l.Desconto = 0;
        }
    });
    return resultado;
}

ResultadoProcessamento ProcessamentoRetorno::conclui(ResultadoProcessamento resultado, const QVariant& idLog,
                                                     ItensLogEmLote& itens, bool servico) {
    // Everything of a good run commits together: the settlements, the log and its items,
    // and the file's bytes.
    itens.Grava(session_, idLog);
    // Every line of the file is counted once: taken, refused by the settlement, or excluded.
    const int recusadas = int(resultado.Linhas.size()) - resultado.Processadas - resultado.Excluidas;
    ConcluiLog(session_, idLog, resultado.Processadas, recusadas, resultado.Excluidas);
    resultado.ArquivoGuardado = GuardaArquivoRetorno(session_, retorno_, ArquivoImportado);
    if (servico)
        session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET situacao_plugboleto = 'Processado'"
                                        " WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("retorno"), retorno_}});
    resultado.Fim = FimProcessamento::Processado;
    resultado.Mensagem = QStringLiteral("Processamento concluído!\rForam processadas %1 linhas.").arg(resultado.Processadas);
    if (recusadas + resultado.Excluidas > 0)
        resultado.Mensagem += QStringLiteral("\rDas %1 linhas do arquivo, %2 recusada(s) e %3 excluída(s).")
                                  .arg(resultado.Linhas.size())
                                  .arg(recusadas)
                                  .arg(resultado.Excluidas);
    return resultado;
}

ResultadoProcessamento ProcessamentoRetorno::Executa() {
    ResultadoProcessamento resultado;
    if (PerguntaProcessar && !confirma(QStringLiteral("Deseja realmente processar os títulos importados?"))) {
        resultado.Mensagem = QStringLiteral("Processamento cancelado.");
        return resultado;
    }
    const ContextoProcessamento contexto = LeContextoProcessamento(session_, retorno_);
    const bool servico = contexto.Servico;

    Transaction transacao(session_);
    // The run sorts and hashes a row per line (the titles to lock in key order, the lines in
    // file order, the log items): in memory rather than through temporary files.
    session_.Execute(QStringLiteral("SET LOCAL work_mem = '64MB'"));
    // Once a return's lines are in the statistics, the lines query looks costly enough for the
    // server to compile it, which takes longer than running it: none of the run's statements is
    // compiled.
    session_.Execute(QStringLiteral("SET LOCAL jit = off"));
    const bool tituloBaixado = trava(servico);

    LinhasDoRetorno linhas(session_, retorno_);
    linhas.Open();
    if (linhas.IsEmpty())
        return recusa(std::move(resultado), QStringLiteral("Não existe nenhum título importado para processar o retorno.\r\r"
                                                "Importe algum \"arquivo retorno\" para poder processá-lo !"));

    // The web service's lines are all active: the checks of excluded and settled lines are
    // the bank files'.
    const bool ativo = servico || linhas.FieldByName(QStringLiteral("ALGUMA_ATIVA")).AsInteger() != 0;
    const bool baixado = !servico && tituloBaixado;
    if (!ativo)
        return recusa(std::move(resultado), QStringLiteral("Não existe item Ativo para ser processado.\r\r"
                                                "Verifique se não foram todos Ignorados/Excluído!"));
    if (baixado && !confirma(QStringLiteral("O arquivo de retorno contém títulos já liquidados (títulos destacados "
                                            "em vermelho)! Deseja continuar o processamento?"))) {
        resultado.Mensagem = QStringLiteral("Processamento cancelado.");
        return resultado;
    }

    const QVariant idLog = IdLogRetorno(session_, retorno_, ArquivoImportado);
    ItensLogEmLote itens;
    PercursoLinhas percurso(session_, contexto, retorno_, idLog, resultado, itens);
    percurso.Progresso = Progresso;
    try {
        percurso.Percorre(linhas);
    } catch (const Error& e) {
        if (session_.Connected())
            throw;
        // The server has dropped the run's transaction with the connection: nothing of it stays.
        throw Error(QStringLiteral("A conexão com o banco de dados caiu durante o processamento do retorno %1 "
                                   "(na linha %2 do arquivo): o processamento parou e foi desfeito; nada foi gravado. "
                                   "(servidor: %3)")
                        .arg(retorno_)
                        .arg(percurso.LinhaAtual())
                        .arg(e.message().section(QLatin1Char('\n'), 0, 0).simplified()));
    }

    if (percurso.Falhas() > 0) {
        transacao.Rollback();
        return desfaz(std::move(resultado), idLog, percurso.Erros(), percurso.Falhas(), percurso.ComplementoParou());
    }
    // Every line was booked before or refused by the settlement: there is nothing to keep,
    // not even the marks.
    if (resultado.Processadas == 0 && resultado.Recusadas + resultado.JaLiquidadas > 0) {
        transacao.Rollback();
        resultado.Linhas.Ajusta([](LinhaProcessada& l) {
            if (l.Situacao == QLatin1String("O"))
                l.Situacao.clear();
        });
        const QString texto = QStringLiteral("Nenhuma linha do retorno foi baixada: %1 linha(s) já baixada(s) por "
                                             "outro retorno e %2 recusada(s) (de títulos de outra conta). "
                                             "Nada foi gravado.")
                                  .arg(resultado.JaLiquidadas)
                                  .arg(resultado.Recusadas);
        return recusa(std::move(resultado), texto);
    }

    resultado = conclui(std::move(resultado), idLog, itens, servico);
    transacao.Commit();
    if (resultado.ArquivoGuardado && RenomeiaArquivo)
        resultado.ArquivoRenomeado = RenomeiaArquivoBak(ArquivoImportado);
    Dialogs().Message(MessageKind::Information, QStringLiteral(".:: Confirma Processamento Retorno ::."),
                      resultado.Mensagem, mbOK, mbOK);
    return resultado;
}

} // namespace praxo
