#include "ProcessamentoRetorno.h"
#include "collection/returns/ComplementoInstrucao.h"

#include "LinhaServicoBoletos.h"

#include "database/PgResult.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace praxo {

const QString& SqlProcessaLinha() {
    static const QString sql = QStringLiteral(
        "SELECT o_recebimento, o_erro FROM pkg_retorno.processa_linha(CAST(:id AS bigint), CAST(:atualiza_nosso_numero AS integer),"
        " CAST(:nosso_numero AS text), CAST(:titulo AS bigint), CAST(:baixado AS integer),"
        " CAST(:nosso_numero_bcocorrespondente AS text), CAST(:carteira_retorno_banco AS numeric),"
        " CAST(:identificador_titulo_banco AS numeric), CAST(:retorna_tit_carteira_cobranca AS numeric),"
        " CAST(:situacao AS text), CAST(:retorno AS bigint), CAST(:insere_instrucao AS integer),"
        " CAST(:instrucao_retornada AS integer), CAST(:complemento AS text), CAST(:obs_instrucao AS text),"
        " CAST(:data_operacao AS date), CAST(:data_credito AS date), CAST(:insere_recebimento_fatura AS integer),"
        " CAST(:codigo_tipo_baixa AS integer), CAST(:liquidacao_parcial AS integer), CAST(:valor_desconto AS numeric),"
        " CAST(:valor_pago AS numeric), CAST(:insere_instrucao_abatimento AS integer), CAST(:valor_bruto AS numeric),"
        " CAST(:valor_acrescimo AS numeric), CAST(:conta_acrescimo1 AS bigint), CAST(:conta_desconto1 AS bigint),"
        " CAST(:insere_recebimento AS integer), CAST(:codigo_historico AS integer),"
        " CAST(:sequencial_conta_corrente AS bigint), CAST(:numero_titulo AS text),"
        " CAST(:codigo_especie_movimento AS text), CAST(:codigo_empresa AS integer),"
        " CAST(:instrucao_abatimento_cobranca AS integer))");
    return sql;
}

namespace {

const QString kCaptionConfirma = QStringLiteral(".:: Confirmar Processamento do Retorno ::.");
const QString kCaptionAdvertencia = QStringLiteral(".:: Advertência ::.");

// The lines of the return with what the run needs of their account, title and
// instruction, in file order.
const QString kLinhas = QStringLiteral(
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
    "       coalesce(c.valor_liquidar_retorno, 'P') AS valor_liquidar_retorno, c.retorno_data_baixa_titulo,"
    "       t.data_baixa AS titulo_baixa, coalesce(t.sequencial_bordero, 0) AS bordero,"
    "       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto,"
    "       coalesce(pkg_instrucao_cobranca.troca_instrucao_cobranca(r.codigo_banco, a.codigo_ocorrencia, 'RET'), 0)"
    "         AS instrucao_retornada,"
    "       ic.tipo_complemento, icw.tipo_complemento AS tipo_complemento_servico"
    "  FROM praxo_fin.arquivo_retorno a"
    "  JOIN praxo_fin.retorno r ON r.sequencial_retorno = a.sequencial_retorno"
    "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = a.sequencial_conta_corrente"
    "  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber"
    "  LEFT JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca ="
    "       pkg_instrucao_cobranca.troca_instrucao_cobranca(r.codigo_banco, a.codigo_ocorrencia, 'RET')"
    "  LEFT JOIN praxo_fin.instrucao_cobranca icw ON icw.codigo_instrucao_cobranca = a.codigo_ocorrencia"
    " WHERE a.sequencial_retorno = :retorno"
    " ORDER BY a.linha, a.id_arquivo_retorno");

struct ItemLog {
    qint64 titulo = 0;
    QVariant ocorrencia, descricao, vencimento, liquidacao;
    double acrescimo = 0, desconto = 0, valorTitulo = 0, valorPago = 0;
    QString motivo;
    int liquidado = 0;
    QVariant carteiraBanco;
};

struct ErroLinha {
    int linha = 0;
    QString mensagem;
};

QVariant valor(const Field& f) { return f.IsNull() ? QVariant() : f.Value(); }
double numero(const Field& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Settlement type of a title in a bordero: the account's for a bordero negotiated with a
// bank, the factoring's (else the company's) for one sold to a factoring company.
int tipoBaixaBordero(Session& session, qint64 bordero, int empresa, qint64 titulo, qint64 contaOriginal,
                     const QVariant& carteiraBanco, const QString& carteiraTitulo) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT b.codigo_factoring, f.razao_social, b.codigo_banco, bc.nome"
        "  FROM praxo_fin.bordero b"
        "  LEFT JOIN praxo_fin.factoring f ON f.codigo_factoring = b.codigo_factoring"
        "  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = b.codigo_banco"
        " WHERE b.sequencial_bordero = :bordero");
    q.ParamByName(QStringLiteral("bordero"), bordero);
    q.Open();
    if (q.IsEmpty())
        throw Error(QStringLiteral("O borderô %1 do título %2 não foi encontrado.").arg(bordero).arg(titulo));
    const Field& factoring = q.FieldByName(QStringLiteral("CODIGO_FACTORING"));
    const Field& banco = q.FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (factoring.IsNull() && !banco.IsNull()) {
        const QVariant tipo = session.SelectValue(
            QStringLiteral("SELECT codigo_tipo_baixa FROM pkg_conta_corrente.ppl_conta_corrente_retorno("
                           "CAST(:conta AS bigint), CAST(:titulo AS bigint), CAST(:carteira AS numeric))"),
            {{QStringLiteral("conta"), contaOriginal},
             {QStringLiteral("titulo"), titulo},
             {QStringLiteral("carteira"), carteiraBanco}});
        if (tipo.isValid() && !tipo.isNull() && tipo.toInt() != 0)
            return tipo.toInt();
        throw Error(QStringLiteral(" Da empresa %1  está vinculado a um Borderô negociado com o Banco %2 - %3, Carteira %4,"
                                   "  e não foi encontrado Tipo de Baixa configurada nos Parametros de Cobrança para a "
                                   "conta do Título! Por favor, verifique!")
                        .arg(empresa)
                        .arg(banco.AsInteger())
                        .arg(q.FieldByName(QStringLiteral("NOME")).AsString(), carteiraTitulo));
    }
    if (!factoring.IsNull()) {
        const QVariant tipo = session.SelectValue(
            QStringLiteral("SELECT coalesce((SELECT d.tipo_baixa FROM praxo_fin.desconto_duplicata_factoring d"
                           "                  WHERE d.codigo_empresa = :empresa AND d.codigo_factoring = :factoring"
                           "                  ORDER BY d.id_desconto_duplicata_factoring LIMIT 1),"
                           "                (SELECT p.tipo_baixa_desconto_duplicata FROM praxo_fin.parametros p"
                           "                  WHERE p.codigo_empresa = :empresa), 0)"),
            {{QStringLiteral("empresa"), empresa}, {QStringLiteral("factoring"), factoring.AsInteger()}});
        if (tipo.toInt() != 0)
            return tipo.toInt();
        throw Error(QStringLiteral(" Da empresa %1 está vinculado a um Borderô  negociado com a Factoring %2 - %3 , e não "
                                   "foi encontrado Tipo de Baixa configurada nos Parametros Financeiro, aba "
                                   "\"Negociação Desconto Títulos\"! Por favor, verifique!")
                        .arg(empresa)
                        .arg(factoring.AsInteger())
                        .arg(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()));
    }
    throw Error(QStringLiteral("O borderô %1 do título %2 não tem banco nem factoring: não há tipo de baixa para a linha.")
                    .arg(bordero)
                    .arg(titulo));
}

// A PostgreSQL array literal of the values, bound as one text parameter and cast in SQL.
QString arranjo(const QVariantList& valores) {
    QStringList partes;
    for (const QVariant& v : valores) {
        if (v.isNull() || !v.isValid()) {
            partes << QStringLiteral("NULL");
            continue;
        }
        QString t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        partes << QLatin1Char('"') + t + QLatin1Char('"');
    }
    return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The run's log items in one statement: one array per column.
void gravaItens(Session& session, const QVariant& idLog, const std::vector<ItemLog>& itens) {
    if (itens.empty())
        return;
    QVariantList titulo, ocorrencia, descricao, vencimento, liquidacao, acrescimo, desconto, valorTitulo, valorPago,
        motivo, liquidado, carteira;
    for (const ItemLog& i : itens) {
        titulo << (i.titulo > 0 ? QVariant(i.titulo) : QVariant());
        ocorrencia << i.ocorrencia;
        descricao << i.descricao;
        vencimento << i.vencimento;
        liquidacao << i.liquidacao;
        acrescimo << i.acrescimo;
        desconto << i.desconto;
        valorTitulo << i.valorTitulo;
        valorPago << i.valorPago;
        motivo << (i.motivo.isEmpty() ? QVariant() : QVariant(i.motivo));
        liquidado << i.liquidado;
        carteira << i.carteiraBanco;
    }
    session.Execute(
        QStringLiteral("INSERT INTO praxo_fin.log_retorno_item (id_log_retorno_item, id_log_retorno,"
                       " sequencial_titulo_receber, codigo_ocorrencia, descricao_ocorrencia, data_vencimento,"
                       " data_liquidacao, acrescimo, desconto, valor_titulo, valor_pago, motivo, liquidado, carteira_banco)"
                       " SELECT nextval('praxo_fin.sq_log_retorno_item'), CAST(:log AS bigint), u.t, u.o, u.d, u.v, u.l, u.a, u.de,"
                       " u.vt, u.vp, u.m, u.li, u.c FROM unnest("
                       " CAST(:titulo AS bigint[]), CAST(:ocorrencia AS integer[]), CAST(:descricao AS text[]),"
                       " CAST(:vencimento AS date[]), CAST(:liquidacao AS date[]), CAST(:acrescimo AS numeric[]),"
                       " CAST(:desconto AS numeric[]), CAST(:valor_titulo AS numeric[]), CAST(:valor_pago AS numeric[]),"
                       " CAST(:motivo AS text[]), CAST(:liquidado AS smallint[]), CAST(:carteira AS numeric[]))"
                       " WITH ORDINALITY AS u(t, o, d, v, l, a, de, vt, vp, m, li, c, n) ORDER BY u.n"),
        {{QStringLiteral("log"), idLog},
         {QStringLiteral("titulo"), arranjo(titulo)},
         {QStringLiteral("ocorrencia"), arranjo(ocorrencia)},
         {QStringLiteral("descricao"), arranjo(descricao)},
         {QStringLiteral("vencimento"), arranjo(vencimento)},
         {QStringLiteral("liquidacao"), arranjo(liquidacao)},
         {QStringLiteral("acrescimo"), arranjo(acrescimo)},
         {QStringLiteral("desconto"), arranjo(desconto)},
         {QStringLiteral("valor_titulo"), arranjo(valorTitulo)},
         {QStringLiteral("valor_pago"), arranjo(valorPago)},
         {QStringLiteral("motivo"), arranjo(motivo)},
         {QStringLiteral("liquidado"), arranjo(liquidado)},
         {QStringLiteral("carteira"), arranjo(carteira)}});
}

QString nomeBak(const QString& caminho) {
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto >= 0 ? nome.left(ponto) : nome;
    return info.dir().filePath(base + QStringLiteral(".BAK"));
}

} // namespace

ProcessamentoRetorno::ProcessamentoRetorno(Session& session, qint64 sequencialRetorno)
    : session_(session), retorno_(sequencialRetorno) {}

ResultadoProcessamento ProcessamentoRetorno::Executa() {
    ResultadoProcessamento resultado;
    auto pergunta = [](const QString& texto) {
        return Dialogs().Message(MessageKind::Confirmation, kCaptionConfirma, texto, mbYes | mbNo, mbYes) == mbYes;
    };
    auto recusa = [&](const QString& texto) {
        Dialogs().Message(MessageKind::Warning, kCaptionAdvertencia, texto, mbOK, mbOK);
        resultado.Mensagem = texto;
        return resultado;
    };

    if (PerguntaProcessar && !pergunta(QStringLiteral("Deseja realmente processar os títulos importados?"))) {
        resultado.Mensagem = QStringLiteral("Processamento cancelado.");
        return resultado;
    }

    Query cabecalho(session_);
    cabecalho.SQL = QStringLiteral(
        "SELECT r.codigo_banco, r.codigo_empresa, r.sequencial_conta_corrente, c.numero_conta,"
        "       trim(coalesce(c.tipo_remessa, '')) AS tipo_remessa"
        "  FROM praxo_fin.retorno r"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        " WHERE r.sequencial_retorno = :retorno");
    cabecalho.ParamByName(QStringLiteral("retorno"), retorno_);
    cabecalho.Open();
    if (cabecalho.IsEmpty())
        throw Error(QStringLiteral("Retorno %1 não encontrado.").arg(retorno_));
    const int empresa = cabecalho.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    const int banco = cabecalho.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const QString tipoRemessa = cabecalho.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString();
    if (cabecalho.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).IsNull())
        throw Error(QStringLiteral("O retorno %1 não tem conta corrente: informe a conta antes de processá-lo.")
                        .arg(retorno_));
    // Accounts registered at the boleto web service process the lines the service sent back.
    const bool servico = tipoRemessa == QLatin1String("PM") || tipoRemessa == QLatin1String("PA");
    if (!servico && tipoRemessa != QLatin1String("SM"))
        throw Error(QStringLiteral("A conta %1 tem o tipo de remessa \"%2\", que não é processado: "
                                   "informe \"SM\" (arquivos do banco) no cadastro da conta.")
                        .arg(cabecalho.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), tipoRemessa));

    Query parametros(session_);
    parametros.SQL = QStringLiteral(
        "SELECT instrucao_abatimento_cobranca, tipo_acrescimo_cobranca, tipo_desconto_cobranca"
        "  FROM praxo_fin.parametros WHERE codigo_empresa = :empresa");
    parametros.ParamByName(QStringLiteral("empresa"), empresa);
    parametros.Open();
    ParametrosCobranca regras;
    regras.TipoDesconto = parametros.FieldByName(QStringLiteral("TIPO_DESCONTO_COBRANCA")).AsString().trimmed();
    regras.TipoAcrescimo = parametros.FieldByName(QStringLiteral("TIPO_ACRESCIMO_COBRANCA")).AsString().trimmed();
    regras.InstrucaoAbatimento = parametros.FieldByName(QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA")).AsInteger();

    Transaction transacao(session_);
    // The return first: a second run over it waits here and then finds it processed.
    session_.SelectValue(QStringLiteral("SELECT sequencial_retorno FROM praxo_fin.retorno"
                                        " WHERE sequencial_retorno = :retorno FOR UPDATE"),
                         {{QStringLiteral("retorno"), retorno_}});
    const QVariant jaProcessado = session_.SelectValue(
        QStringLiteral("SELECT count(*) FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"
                       " AND coalesce(processado, 0) = 1"),
        {{QStringLiteral("retorno"), retorno_}});
    if (jaProcessado.toInt() > 0)
        throw Error(QStringLiteral("O retorno %1 já foi processado.").arg(retorno_));
    // Then every title of its lines, always in key order, so that runs never deadlock.
    session_.Execute(QStringLiteral(
                         "SELECT 1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber IN"
                         " (SELECT sequencial_titulo_receber FROM praxo_fin.arquivo_retorno"
                         "   WHERE sequencial_retorno = :retorno"
                         "     AND (CAST(:servico AS integer) = 1 OR coalesce(excluido, 0) = 0))"
                         " ORDER BY sequencial_titulo_receber FOR UPDATE"),
                     {{QStringLiteral("retorno"), retorno_}, {QStringLiteral("servico"), servico ? 1 : 0}});

    Query linhas(session_);
    linhas.SQL = kLinhas;
    linhas.ParamByName(QStringLiteral("retorno"), retorno_);
    linhas.Open();
    if (linhas.IsEmpty())
        return recusa(QStringLiteral("Não existe nenhum título importado para processar o retorno.\r\r"
                                     "Importe algum \"arquivo retorno\" para poder processá-lo !"));

    // The web service's lines are all active: the checks of excluded and settled lines are
    // the bank files'.
    bool ativo = servico;
    bool baixado = false;
    for (linhas.First(); !servico && !linhas.Eof(); linhas.Next()) {
        if (linhas.FieldByName(QStringLiteral("EXCLUIDO")).AsInteger() != 0)
            continue;
        ativo = true;
        baixado = baixado || !linhas.FieldByName(QStringLiteral("TITULO_BAIXA")).IsNull();
    }
    if (!ativo)
        return recusa(QStringLiteral("Não existe item Ativo para ser processado.\r\r"
                                     "Verifique se não foram todos Ignorados/Excluído!"));
    if (baixado && !pergunta(QStringLiteral("O arquivo de retorno contém títulos já liquidados (títulos destacados "
                                            "em vermelho)! Deseja continuar o processamento?"))) {
        resultado.Mensagem = QStringLiteral("Processamento cancelado.");
        return resultado;
    }

    // The log row of the return (the import wrote it; a return without one gets it now).
    QVariant idLog = session_.SelectValue(
        QStringLiteral("SELECT id_log_retorno FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"
                       " ORDER BY id_log_retorno LIMIT 1"),
        {{QStringLiteral("retorno"), retorno_}});
    if (!idLog.isValid() || idLog.isNull()) {
        idLog = session_.SelectValue(
            QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo,"
                           " estrutura, registros, importados, rejeitados, processado, excluido)"
                           " VALUES (nextval('praxo_fin.sq_log_retorno'), :retorno, LOCALTIMESTAMP(0), :arquivo, 'OK',"
                           " (SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :retorno),"
                           " 0, 0, 0, 0) RETURNING id_log_retorno"),
            {{QStringLiteral("retorno"), retorno_}, {QStringLiteral("arquivo"), ArquivoImportado}});
    }

    std::vector<ItemLog> itens;
    std::vector<ErroLinha> erros;
    std::vector<qint64> falhas;
    int falhou = 0;
    bool complementoParou = false;
    const int total = linhas.RecordCount();
    int posicao = 0;

    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        if (Progresso)
            Progresso(++posicao, total);
        auto campo = [&](const char* nome) -> const Field& { return linhas.FieldByName(QLatin1String(nome)); };
        LinhaProcessada feita;
        feita.IdArquivoRetorno = campo("ID_ARQUIVO_RETORNO").AsLargeInt();
        feita.Linha = campo("LINHA").AsInteger();
        feita.Titulo = campo("TITULO").AsLargeInt();
        const QString contaRetorno = campo("RETORNO_DATA_BAIXA_TITULO").AsString().trimmed();
        // The service's lines are settled by the amounts worked out from the title.
        const QString liquidarRetorno =
            servico ? QStringLiteral("P") : campo("VALOR_LIQUIDAR_RETORNO").AsString().trimmed();

        ItemLog item;
        item.titulo = feita.Titulo;
        item.ocorrencia = valor(campo("CODIGO_OCORRENCIA"));
        item.descricao = valor(campo("DESCRICAO_OCORRENCIA"));
        item.vencimento = valor(campo("DATA_VENCIMENTO"));
        item.liquidacao = contaRetorno == QLatin1String("C") ? valor(campo("DATA_CREDITO"))
                                                             : valor(campo("DATA_MOVIMENTO"));
        item.valorTitulo = numero(campo("VALOR_TITULO"));
        item.carteiraBanco = servico ? valor(campo("CARTEIRA_TITULO")) : valor(campo("CARTEIRA_BANCO"));
        if (liquidarRetorno.isEmpty() || liquidarRetorno == QLatin1String("P")) {
            item.acrescimo = numero(campo("VALOR_ACRESCIMO"));
            item.desconto = regras.TipoDesconto == QLatin1String("P") ? 0 : numero(campo("VALOR_DESCONTO"));
            item.valorPago = numero(campo("VALOR_PAGO"));
        } else {
            item.valorPago = numero(campo("VALOR_ABERTO"));
        }
        item.desconto = std::max(item.desconto, 0.0);

        if (!servico && campo("EXCLUIDO").AsInteger() != 0) {
            ++resultado.Excluidas;
            feita.Situacao = QStringLiteral("E");
            feita.Motivo = QStringLiteral("Linha Ignorada");
            if (feita.Titulo > 0) {
                item.motivo = feita.Motivo;
                item.liquidado = 0;
                itens.push_back(item);
            }
            resultado.Linhas.push_back(feita);
            continue;
        }

        // The settlement undoes its own work when it fails; only a line that looks its bordero
        // up first needs a savepoint of its own, so that a failed look-up leaves the run going.
        std::optional<Transaction> linha;
        if (servico || campo("BORDERO").AsLargeInt() != 0)
            linha.emplace(session_);
        try {
            // A line whose amount or date could not be read is never settled.
            const QString obs = campo("OBS_IMPORTACAO").AsString().trimmed();
            if (obs.contains(QStringLiteral("não é número")) || obs.contains(QStringLiteral("não é data")))
                throw Error(QStringLiteral("Linha %1 do arquivo com campo ilegível: %2").arg(feita.Linha).arg(obs));

            LinhaParaLiquidar l;
            l.ExecutaMovBancario = campo("EXECUTA_MOV_BANCARIO").AsInteger();
            l.ExecutaRetInstrucao = campo("EXECUTA_RET_INSTRUCAO").AsInteger();
            l.Vencido = campo("VENCIDO").AsInteger();
            l.ValorTitulo = numero(campo("VALOR_TITULO"));
            l.ValorPago = numero(campo("VALOR_PAGO"));
            l.ValorAcrescimo = numero(campo("VALOR_ACRESCIMO"));
            l.ValorDesconto = numero(campo("VALOR_DESCONTO"));
            l.ValorBruto = numero(campo("VALOR_BRUTO"));
            // The service's line: the amounts and the receipt's accounts come from its title,
            // and an instruction already on the title is refreshed, not recorded again.
            std::optional<DadosTituloServicoBoletos> doTitulo;
            bool instrucaoRegistrada = false;
            if (servico) {
                if (feita.Titulo > 0) {
                    doTitulo = LeTituloServicoBoletos(session_, feita.Titulo,
                                                      campo("SEQUENCIAL_CONTA_CORRENTE").AsLargeInt(),
                                                      valor(campo("CARTEIRA_TITULO")));
                    const ValoresServicoBoletos v =
                        ValoresDoPagamento(doTitulo->Titulo, l.ValorPago, campo("DATA_MOVIMENTO").AsDate());
                    l.ValorTitulo = v.ValorTitulo;
                    l.ValorPago = v.ValorPago;
                    l.ValorDesconto = v.ValorDesconto;
                    l.ValorAcrescimo = v.ValorAcrescimo;
                    l.ValorBruto = v.ValorBruto;
                    item.valorTitulo = v.ValorTitulo;
                    item.valorPago = v.ValorPago;
                    item.acrescimo = v.ValorAcrescimo;
                    item.desconto = regras.TipoDesconto == QLatin1String("P") ? 0 : v.ValorDesconto;
                }
                instrucaoRegistrada = InstrucaoJaRegistrada(session_, banco, campo("NOSSO_NUMERO").AsString(),
                                                            campo("CODIGO_OCORRENCIA").AsInteger(), feita.Titulo);
            }
            l.ValorAberto = numero(campo("VALOR_ABERTO"));
            l.ValorLiquidarRetorno = liquidarRetorno;
            l.RetornoDataBaixa = contaRetorno;
            l.DataMovimento = campo("DATA_MOVIMENTO").AsDate();
            l.DataCredito = campo("DATA_CREDITO").AsDate();
            l.DataOperacao = campo("DATA_OPERACAO").AsDate();
            Liquidacao decisao = DecideLiquidacao(l, regras);
            if (instrucaoRegistrada) {
                decisao.InsereInstrucao = 0;
                decisao.InsereInstrucaoAbatimento = 0;
            }
            item.motivo = decisao.Motivo;
            item.liquidado = decisao.Liquidado;

            // Titles in a bordero take the bordero's settlement type and may go back to the
            // collection portfolio; every other line keeps its own type and no flag.
            int tipoBaixa = doTitulo ? doTitulo->CodigoTipoBaixa.toInt() : campo("CODIGO_TIPO_BAIXA").AsInteger();
            int recebimentoFatura = 0;
            QVariant retornaCarteira;
            const qint64 bordero = servico ? 0 : campo("BORDERO").AsLargeInt();
            if (bordero != 0) {
                const int instrucao = campo("INSTRUCAO_RETORNADA").AsInteger();
                Query q(session_);
                q.SQL = QStringLiteral(
                    "SELECT coalesce(ib.retorna_tit_carteira_cobranca, 0) AS v, ib.tipo_cobranca1, ib.tipo_cobranca2"
                    "  FROM praxo_fin.instrucao_banco ib WHERE ib.codigo_instrucao_cobranca = :instrucao"
                    " ORDER BY ib.id_instrucao_banco LIMIT 1");
                q.ParamByName(QStringLiteral("instrucao"), instrucao);
                q.Open();
                int retorna = 0;
                if (!q.IsEmpty()) {
                    retorna = q.FieldByName(QStringLiteral("V")).AsInteger();
                    const Field& t1 = q.FieldByName(QStringLiteral("TIPO_COBRANCA1"));
                    const Field& t2 = q.FieldByName(QStringLiteral("TIPO_COBRANCA2"));
                    if (retorna == 1 && ((!t1.IsNull() && t1.AsInteger() != campo("TIPO_COBRANCA1").AsInteger()) ||
                                         (!t2.IsNull() && t2.AsInteger() != campo("TIPO_COBRANCA2").AsInteger())))
                        retorna = 0;
                }
                retornaCarteira = retorna;
                if (decisao.InsereRecebimento == 1)
                    tipoBaixa = tipoBaixaBordero(session_, bordero, campo("CODIGO_EMPRESA").AsInteger(), feita.Titulo,
                                                 campo("SEQUENCIAL_CONTA_ORIGINAL").AsLargeInt(),
                                                 valor(campo("CARTEIRA_BANCO")), campo("CARTEIRA_TITULO").AsString());
                if (decisao.InsereRecebimento == 1) {
                    const QVariant retornado = session_.SelectValue(
                        QStringLiteral("SELECT coalesce(retornado_carteira_cobranca, 0) FROM praxo_fin.titulo_receber"
                                       " WHERE sequencial_titulo_receber = :titulo"),
                        {{QStringLiteral("titulo"), feita.Titulo}});
                    const QVariant negociacao = session_.SelectValue(
                        QStringLiteral("SELECT count(*) FROM praxo_fin.tipo_baixa WHERE codigo_tipo_baixa = :tipo"
                                       " AND tipo = 'N'"),
                        {{QStringLiteral("tipo"), tipoBaixa}});
                    recebimentoFatura = retornado.toInt() == 1 ? 0 : (negociacao.toInt() > 0 ? 1 : 0);
                }
            }

            // The service delivers the collection instruction itself.
            const int instrucaoRetornada =
                servico ? campo("CODIGO_OCORRENCIA").AsInteger() : campo("INSTRUCAO_RETORNADA").AsInteger();
            const QString tipoComplemento =
                campo(servico ? "TIPO_COMPLEMENTO_SERVICO" : "TIPO_COMPLEMENTO").AsString().trimmed();
            if (l.ExecutaRetInstrucao == 1 && !ComplementoInstrucaoValido(tipoComplemento, campo("COMPLEMENTO").AsString())) {
                if (linha)
                    linha->Rollback();
                Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error),
                                  QStringLiteral("Erro na Formatação do Tipo do Complemento da Instrução de Código %1! "
                                                 "Por favor, verifique o Cadastro! ")
                                      .arg(instrucaoRetornada),
                                  mbOK, mbOK);
                ++falhou;
                complementoParou = true;
                break;
            }

            const bool recebe = decisao.InsereRecebimento == 1;
            Params p{
                {QStringLiteral("id"), feita.IdArquivoRetorno},
                {QStringLiteral("atualiza_nosso_numero"), campo("ATUALIZA_NOSSO_NUMERO").AsInteger()},
                {QStringLiteral("nosso_numero"), valor(campo("NOSSO_NUMERO"))},
                {QStringLiteral("titulo"), feita.Titulo},
                {QStringLiteral("baixado"), campo("TITULO_BAIXA").IsNull() ? 0 : 1},
                {QStringLiteral("nosso_numero_bcocorrespondente"), valor(campo("NOSSO_NUMERO_CORRESPONDENTE"))},
                {QStringLiteral("carteira_retorno_banco"), valor(campo("CARTEIRA_BANCO"))},
                {QStringLiteral("identificador_titulo_banco"),
                 servico ? QVariant() : valor(campo("IDENTIFICADOR_TITULO_BANCO"))},
                {QStringLiteral("retorna_tit_carteira_cobranca"), retornaCarteira},
                {QStringLiteral("situacao"), QStringLiteral("O")},
                {QStringLiteral("retorno"), retorno_},
                {QStringLiteral("insere_instrucao"), decisao.InsereInstrucao},
                {QStringLiteral("instrucao_retornada"), instrucaoRetornada},
                {QStringLiteral("complemento"), valor(campo("COMPLEMENTO"))},
                {QStringLiteral("obs_instrucao"), valor(campo("MOTIVO_REJEICAO"))},
                {QStringLiteral("data_operacao"), data(decisao.DataOperacao)},
                {QStringLiteral("data_credito"), data(decisao.DataCredito)},
                {QStringLiteral("insere_recebimento_fatura"), recebimentoFatura},
                {QStringLiteral("codigo_tipo_baixa"), recebe ? QVariant(tipoBaixa) : QVariant()},
                {QStringLiteral("liquidacao_parcial"), decisao.LiquidacaoParcial},
                {QStringLiteral("valor_desconto"), decisao.ValorDesconto},
                {QStringLiteral("valor_pago"), decisao.ValorPago},
                {QStringLiteral("insere_instrucao_abatimento"), decisao.InsereInstrucaoAbatimento},
                {QStringLiteral("valor_bruto"), decisao.ValorBruto},
                {QStringLiteral("valor_acrescimo"), decisao.ValorAcrescimo},
                {QStringLiteral("conta_acrescimo1"),
                 doTitulo ? doTitulo->ContaAcrescimo1 : valor(campo("CONTA_ACRESCIMO1"))},
                {QStringLiteral("conta_desconto1"), doTitulo ? doTitulo->ContaDesconto1 : valor(campo("CONTA_DESCONTO1"))},
                {QStringLiteral("insere_recebimento"), decisao.InsereRecebimento},
                {QStringLiteral("codigo_historico"),
                 !recebe ? QVariant() : doTitulo ? doTitulo->CodigoHistorico : valor(campo("CODIGO_HISTORICO"))},
                {QStringLiteral("sequencial_conta_corrente"),
                 recebe ? valor(campo("SEQUENCIAL_CONTA_CORRENTE")) : QVariant()},
                {QStringLiteral("numero_titulo"), recebe ? valor(campo("NUMERO_TITULO")) : QVariant()},
                {QStringLiteral("codigo_especie_movimento"),
                 !recebe ? QVariant()
                 : doTitulo ? doTitulo->CodigoEspecieMovimento
                            : valor(campo("CODIGO_ESPECIE_MOVIMENTO"))},
                {QStringLiteral("codigo_empresa"), recebe ? valor(campo("CODIGO_EMPRESA")) : QVariant()},
                {QStringLiteral("instrucao_abatimento_cobranca"), regras.InstrucaoAbatimento},
            };
            const PgResult feito = session_.Run(SqlProcessaLinha(), p);
            const QVariant erro = ResultValue(feito, 0, 1);
            if (!erro.isNull())
                throw Error(erro.toString());
            const QVariant recebimento = ResultValue(feito, 0, 0);
            if (linha)
                linha->Commit();
            feita.Situacao = QStringLiteral("O");
            feita.Motivo = decisao.Motivo;
            feita.Liquidado = decisao.Liquidado == 1;
            feita.ValorPago = decisao.ValorPago;
            feita.ValorBruto = decisao.ValorBruto;
            feita.Acrescimo = decisao.ValorAcrescimo;
            feita.Desconto = decisao.ValorDesconto;
            feita.Recebimento = recebimento.isNull() ? 0 : recebimento.toLongLong();
            itens.push_back(item);
            ++resultado.Processadas;
        } catch (const Error& e) {
            if (linha)
                linha->Rollback();
            ++falhou;
            falhas.push_back(feita.IdArquivoRetorno);
            const QString mensagem = QStringLiteral("%1 Chave Tit(%2)%3")
                                         .arg(campo("OBS_IMPORTACAO").AsString().trimmed())
                                         .arg(feita.Titulo)
                                         .arg(e.message());
            erros.push_back({feita.Linha, mensagem});
            feita.Situacao = QStringLiteral("R");
            feita.Motivo = mensagem.trimmed();
            itens.clear();   // a failed run keeps no item
        }
        resultado.Linhas.push_back(feita);
    }

    if (falhou > 0) {
        transacao.Rollback();
        const QString texto = QStringLiteral("Existe %1 linha(s) com inconsistência no Retorno.\r"
                                             "Acerte essas inconsistências e tente processar novamente.")
                                  .arg(falhou);
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Inconsistências no Processamento de Retorno ::."),
                          texto, mbOK, mbOK);
        // After the rollback: the counters, the rejected lines and their errors stay on record.
        Transaction registro(session_);
        session_.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET importados = 0, rejeitados = :falhou,"
                                        " processado = 0, excluido = :excluidas WHERE id_log_retorno = :log"),
                         {{QStringLiteral("falhou"), falhou},
                          {QStringLiteral("excluidas"), resultado.Excluidas},
                          {QStringLiteral("log"), idLog}});
        for (qint64 id : falhas)
            session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET situacao = 'R', rejeitado = 1"
                                            " WHERE id_arquivo_retorno = :id"),
                             {{QStringLiteral("id"), id}});
        for (const ErroLinha& erro : erros)
            session_.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno_erro (id_log_retorno_erro,"
                                            " id_log_retorno, linha, mensagem) VALUES"
                                            " (nextval('praxo_fin.sq_log_retorno_erro'), :log, :linha, left(:mensagem, 2000))"),
                             {{QStringLiteral("log"), idLog},
                              {QStringLiteral("linha"), erro.linha},
                              {QStringLiteral("mensagem"), erro.mensagem}});
        registro.Commit();
        resultado.Fim = complementoParou ? FimProcessamento::ComplementoInvalido : FimProcessamento::Rejeitado;
        resultado.Rejeitadas = falhou;
        resultado.Processadas = 0;
        resultado.Mensagem = texto;
        for (LinhaProcessada& l : resultado.Linhas)
            if (l.Situacao == QLatin1String("O")) {
                l.Situacao.clear();
                l.Recebimento = 0;
            }
        return resultado;
    }

    // Everything of a good run commits together: the settlements, the log and its items,
    // and the file's bytes.
    gravaItens(session_, idLog, itens);
    session_.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET importados = :processadas, rejeitados = 0,"
                                    " processado = 1, excluido = :excluidas WHERE id_log_retorno = :log"),
                     {{QStringLiteral("processadas"), resultado.Processadas},
                      {QStringLiteral("excluidas"), resultado.Excluidas},
                      {QStringLiteral("log"), idLog}});
    QFile arquivo(ArquivoImportado);
    const bool existe = !ArquivoImportado.isEmpty() && arquivo.exists();
    if (existe) {
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2")
                            .arg(ArquivoImportado, arquivo.errorString()));
        session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET arquivo_retorno = :bytes, nome_arquivo = :nome"
                                        " WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("bytes"), arquivo.readAll()},
                          {QStringLiteral("nome"), QFileInfo(ArquivoImportado).fileName()},
                          {QStringLiteral("retorno"), retorno_}});
        arquivo.close();
        resultado.ArquivoGuardado = true;
    }
    if (servico)
        session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET situacao_plugboleto = 'Processado'"
                                        " WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("retorno"), retorno_}});
    transacao.Commit();

    if (existe) {
        // Never over an existing file; a failed rename is not reported.
        const QString bak = nomeBak(ArquivoImportado);
        if (!QFileInfo::exists(bak) && QFile::rename(ArquivoImportado, bak))
            resultado.ArquivoRenomeado = bak;
    }
    resultado.Fim = FimProcessamento::Processado;
    resultado.Mensagem = QStringLiteral("Processamento concluído!\rForam processadas %1 linhas.").arg(resultado.Processadas);
    Dialogs().Message(MessageKind::Information, QStringLiteral(".:: Confirma Processamento Retorno ::."),
                      resultado.Mensagem, mbOK, mbOK);
    return resultado;
}

} // namespace praxo
