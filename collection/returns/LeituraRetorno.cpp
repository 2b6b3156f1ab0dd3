#include "LeituraRetorno.h"

#include "ConsultaHelpers.h"
#include "RetornoCampos.h"

#include "database/ArrayLiteral.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"


#include <QSet>

#include <chrono>
#include <climits>
#include <system_error>

namespace praxo {

namespace {

QVariant valorDe(const Field* f) { return f->IsNull() ? QVariant() : f->Value(); }

} // namespace

ColunasDadosTitulo::ColunasDadosTitulo(const Dataset& q)
    : titulo(&q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))),
      empresa(&q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))),
      numeroTitulo(&q.FieldByName(QStringLiteral("NUMERO_TITULO"))),
      nossoNumero(&q.FieldByName(QStringLiteral("NOSSO_NUMERO"))),
      valor(&q.FieldByName(QStringLiteral("VALOR"))),
      dataDesconto(&q.FieldByName(QStringLiteral("DATA_DESCONTO"))),
      desconto(&q.FieldByName(QStringLiteral("DESCONTO"))),
      dataVencimento(&q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))),
      qtdRecebimento(&q.FieldByName(QStringLiteral("QTD_RECEBIMENTO"))),
      especieMovimento(&q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))),
      historico(&q.FieldByName(QStringLiteral("CODIGO_HISTORICO"))),
      tipoBaixa(&q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))),
      acrescimo1(&q.FieldByName(QStringLiteral("CONTA_ACRESCIMO1"))),
      desconto1(&q.FieldByName(QStringLiteral("CONTA_DESCONTO1"))),
      tipoDesconto(&q.FieldByName(QStringLiteral("TIPO_DESCONTO_COBRANCA"))),
      instrucaoAbatimento(&q.FieldByName(QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA"))),
      carteira(&q.FieldByName(QStringLiteral("CARTEIRA_ESP_COBRANCA"))),
      valorAberto(&q.FieldByName(QStringLiteral("VALOR_ABERTO"))) {}

void ColunasDadosTitulo::Le(DadosTituloRetorno& d) const {
    d.titulo = valorDe(titulo);
    d.codigoEmpresa = valorDe(empresa);
    d.numeroTitulo = numeroTitulo->AsString();
    d.nossoNumero = nossoNumero->AsString();
    d.valor = valor->AsFloat();
    d.dataDesconto = dataDesconto->AsDate();
    d.desconto = desconto->AsFloat();
    d.dataVencimento = dataVencimento->AsDate();
    d.qtdRecebimento = qtdRecebimento->AsInteger();
    d.codigoEspecieMovimento = valorDe(especieMovimento);
    d.codigoHistorico = valorDe(historico);
    d.codigoTipoBaixa = valorDe(tipoBaixa);
    d.contaAcrescimo1 = valorDe(acrescimo1);
    d.contaDesconto1 = valorDe(desconto1);
    d.tipoDescontoCobranca = tipoDesconto->AsString();
    d.instrucaoAbatimentoCobranca = valorDe(instrucaoAbatimento);
    d.carteiraEspCobranca = valorDe(carteira);
    d.valorAberto = valorAberto->AsFloat();
}

QString SqlTituloDaChave() {
    return QStringLiteral("SELECT sequencial_titulo_receber FROM praxo_fin.titulo_receber"
                          " WHERE sequencial_titulo_receber = CAST(:chave AS bigint)");
}

QString SqlTituloDoIdentificador() {
    return QStringLiteral("SELECT sequencial_titulo_receber FROM praxo_fin.titulo_receber"
                          " WHERE identificador_titulo_banco = CAST(:identificador AS numeric)"
                          " ORDER BY sequencial_titulo_receber LIMIT 1");
}

QString SqlTituloDoImpresso() {
    return QStringLiteral(
        "SELECT n.sequencial_titulo_receber"
        "  FROM praxo_fin.numero_impresso_titulo n"
        "  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = n.sequencial_titulo_receber"
        " WHERE n.codigo_banco = CAST(:banco AS integer) AND n.numero_impresso = CAST(:nosso AS text)"
        "   AND t.data_baixa IS NULL"
        " ORDER BY n.sequencial_titulo_receber LIMIT 1");
}

namespace {

// The parameters of SqlTitulosDasChaves, fetched at once or sent ahead.
Params parametrosDaBusca(int banco, const std::vector<qint64>& chaves, const QStringList& digitos,
                         const QStringList& impressos) {
    return {{QStringLiteral("banco"), banco},
            {QStringLiteral("chaves"), ArrayLiteral(chaves)},
            {QStringLiteral("digitos"), ArrayLiteral(digitos)},
            {QStringLiteral("impressos"), ArrayLiteral(impressos)}};
}

// The title columns the batch fetch reads, of the titles the condition names.
QString titulosOnde(const QString& condicao) {
    return QStringLiteral(
               "  SELECT t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local,"
               "         t.codigo_banco, t.banco_correspondente, t.sequencial_conta_corrente,"
               "         t.seq_conta_correspondente, t.numero_titulo_banco, t.numero_titulo, t.valor,"
               "         t.abatimento, t.data_baixa, t.data_desconto, t.desconto, t.data_vencimento,"
               "         t.id_especie_cobranca,"
               "         (praxo.so_numero(t.numero_titulo_banco)::numeric)::text AS digitos,"
               "         coalesce(t.codigo_banco = CAST(:banco AS integer)"
               "                  OR t.banco_correspondente = CAST(:banco AS integer), false) AS do_banco"
               "    FROM praxo_fin.titulo_receber t"
               "   WHERE %1")
        .arg(condicao);
}

} // namespace

QString SqlTitulosDasChaves() {
    // One statement for the batch: the titles and, for the bank's titles that have their
    // collection parameters, the columns a line is filled from (tem_dados). The arrays are
    // the lines' keys, digits and printed numbers, one element per line ('' or 0 for none).
    // Each kind is asked only for the lines the kinds before did not find, in the order the
    // lookup tries them: the keys; the digits of the lines whose key names no title; the
    // printed number of the lines whose digits did not name a title with an account either.
    // A batch whose every line is found by its key never reads the digits of its lines, and
    // one whose every line is found never reads the printed numbers. Each array is taken
    // through a subquery: the planner then counts on a few keys and keeps the index whatever
    // the title table's size (given as values, five thousand keys against a million titles
    // look cheaper read whole, which costs seconds where the keys cost milliseconds). The
    // receipts' sum and count are read once for all the titles found, grouped and joined by
    // title, instead of once per title.
    return QStringLiteral(
               "WITH linhas AS MATERIALIZED ("
               "  SELECT l.chave, nullif(l.digitos, '') AS digitos, nullif(l.impresso, '') AS impresso"
               "    FROM unnest(CAST(:chaves AS bigint[]), CAST(:digitos AS text[]), CAST(:impressos AS text[]))"
               "         AS l(chave, digitos, impresso)"
               "),"
               "das_chaves AS MATERIALIZED (%1),"
               "sem_chave AS MATERIALIZED ("
               "  SELECT l.* FROM linhas l"
               "   WHERE NOT EXISTS (SELECT 1 FROM das_chaves c"
               "                      WHERE l.chave > 0 AND c.sequencial_titulo_receber = l.chave)"
               "),"
               "das_linhas AS MATERIALIZED ("
               "  SELECT * FROM das_chaves"
               "  UNION ALL"
               "%2"
               "),"
               "sem_titulo AS ("
               "  SELECT DISTINCT l.impresso FROM sem_chave l"
               "   WHERE l.impresso IS NOT NULL"
               "     AND NOT EXISTS (SELECT 1 FROM das_linhas t"
               "                      WHERE t.digitos = l.digitos AND t.do_banco"
               "                        AND (t.sequencial_conta_corrente IS NOT NULL OR t.seq_conta_correspondente IS NOT NULL))"
               "),"
               "impressos AS MATERIALIZED ("
               "  SELECT n.sequencial_titulo_receber, n.numero_impresso FROM praxo_fin.numero_impresso_titulo n"
               "   WHERE n.codigo_banco = CAST(:banco AS integer)"
               "     AND n.numero_impresso = ANY (ARRAY(SELECT s.impresso FROM sem_titulo s))"
               "),"
               "titulos AS ("
               "  SELECT * FROM das_linhas"
               "  UNION ALL"
               "%3"
               ")"
               "SELECT t.sequencial_titulo_receber, coalesce(t.codigo_empresa, 0) AS empresa_titulo, t.codigo_banco,"
               "       t.banco_correspondente, t.sequencial_conta_corrente, t.seq_conta_correspondente,"
               "       t.digitos, t.do_banco,"
               "       h.codigo_historico_bancario IS NOT NULL AND e.id_especie_cobranca IS NOT NULL"
               "         AND cfg.existe IS NOT NULL AS tem_dados,"
               "       t.codigo_empresa, t.numero_titulo,"
               "       coalesce(t.numero_titulo_banco, '.') AS nosso_numero,"
               "       CASE WHEN t.data_baixa IS NOT NULL THEN 0"
               "            ELSE greatest(round(t.valor - coalesce(t.abatimento, 0) - coalesce(r.soma, 0), 2), 0) END AS valor,"
               "       t.data_desconto, t.desconto, t.data_vencimento, coalesce(q.quantos, 0) AS qtd_recebimento,"
               "       h.codigo_especie_movimento, p.codigo_historico, p.codigo_tipo_baixa,"
               "       p.rec_acrescimo1 AS conta_acrescimo1, p.tipo_desconto_cobranca, p.instrucao_abatimento_cobranca,"
               "       p.rec_desconto1 AS conta_desconto1, e.codigo_carteira AS carteira_esp_cobranca,"
               "       CASE WHEN t.data_baixa IS NOT NULL THEN 0"
               "            ELSE greatest(round(t.valor - coalesce(t.abatimento, 0) - coalesce(r.soma, 0), 2), 0) END AS valor_aberto,"
               "       CASE WHEN t.data_baixa IS NULL AND t.codigo_banco = CAST(:banco AS integer)"
               "            THEN i.numero_impresso END AS impresso"
               "  FROM titulos t"
               "  LEFT JOIN impressos i ON i.sequencial_titulo_receber = t.sequencial_titulo_receber"
               "  LEFT JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local"
               "  LEFT JOIN praxo_fin.historico_bancario h ON h.codigo_historico_bancario = p.codigo_historico"
               "  LEFT JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
               "  LEFT JOIN (SELECT 1 AS existe FROM praxo.config_praxo LIMIT 1) cfg ON true"
               "  LEFT JOIN (SELECT x.sequencial_titulo_receber, sum(x.valor_bruto) AS soma"
               "               FROM praxo_fin.v_recebimentos_titulo x"
               "              WHERE x.sequencial_titulo_receber = ANY (ARRAY(SELECT c.sequencial_titulo_receber FROM titulos c))"
               "              GROUP BY x.sequencial_titulo_receber) r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber"
               "  LEFT JOIN (SELECT x.sequencial_titulo_receber, count(*) AS quantos FROM praxo_fin.recebimento_titulo x"
               "              WHERE x.sequencial_titulo_receber = ANY (ARRAY(SELECT c.sequencial_titulo_receber FROM titulos c))"
               "              GROUP BY x.sequencial_titulo_receber) q ON q.sequencial_titulo_receber = t.sequencial_titulo_receber"
               " ORDER BY t.sequencial_titulo_receber")
        .arg(titulosOnde(QStringLiteral(
                 "t.sequencial_titulo_receber = ANY (ARRAY(SELECT l.chave FROM linhas l WHERE l.chave > 0))")),
             titulosOnde(QStringLiteral(
                 "praxo.so_numero(t.numero_titulo_banco)::numeric"
                 "      = ANY (ARRAY(SELECT CAST(l.digitos AS numeric) FROM sem_chave l WHERE l.digitos IS NOT NULL))"
                 "  AND (t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer))"
                 "  AND NOT EXISTS (SELECT 1 FROM das_chaves c WHERE c.sequencial_titulo_receber = t.sequencial_titulo_receber)")),
             titulosOnde(QStringLiteral(
                 "t.sequencial_titulo_receber = ANY (ARRAY("
                 "    SELECT i.sequencial_titulo_receber FROM impressos i"
                 "     WHERE NOT EXISTS (SELECT 1 FROM das_linhas x"
                 "                        WHERE x.sequencial_titulo_receber = i.sequencial_titulo_receber)))")));
}

QStringList ColunasGravadasRetorno() {
    QStringList colunas;
    for (const CampoRetorno& c : CamposRetorno())
        if (c.gravado)
            colunas << QString::fromLatin1(c.nome).toLower();
    return colunas;
}

LeituraRetorno::LeituraRetorno(Session& session, const QString& tabela)
    : lote(ColunasGravadasRetorno(), tabela), session_(session) {}

LeituraRetorno::~LeituraRetorno() {
    esperaAoLado();
    try {
        busca_.reset();   // what it has under way is taken first
    } catch (...) {
    }
    try {
        session_.TakeAhead();
    } catch (...) {
    }
}

void LeituraRetorno::Pedido::Linha(qint64 chave, const QString& digitosLinha, const QString& impresso) {
    chaves.push_back(chave > 0 ? chave : 0);
    digitos << digitosLinha;
    impressos << impresso;
}

LeituraRetorno::Pedido LeituraRetorno::chavesDasLinhas(const std::vector<ChavesLinha>& linhas) {
    Pedido pedido;
    for (const ChavesLinha& l : linhas) {
        const QString d = consulta::numeroDosDigitos(l.nossoNumero);
        if (l.chave > 0 || !d.isEmpty() || !l.nossoNumero.isEmpty())
            pedido.Linha(l.chave, d, l.nossoNumero);
    }
    return pedido;
}

void LeituraRetorno::Antecipa(int banco, const std::vector<ChavesLinha>& linhas,
                              const std::vector<std::vector<ChavesLinha>>& seguintes) {
    // What the last batch fetched goes: memory follows the batch, not the file. Its maps
    // are freed beside the reading, which need not wait for that.
    TitulosDoBanco& b = bancos_[banco];
    if (descarte_.valid())
        descarte_.wait();
    try {
        descarte_ = std::async(std::launch::async, [velho = std::move(b)]() mutable { TitulosDoBanco fim = std::move(velho); });
    } catch (const std::system_error&) {
        // No thread: freed here.
    }
    b = TitulosDoBanco();
    const Pedido pedido = chavesDasLinhas(linhas);
    try {
        if (!usaPreparo(banco, b, pedido)) {
            // The fetch only reads: its savepoint is rolled back, which also ends its settings.
            Transaction carga(session_);
            buscaTitulos(banco, b, pedido);
            carga.Rollback();
        }
    } catch (const Error&) {
        // The lines then ask one by one.
        b = TitulosDoBanco();
    }
    if (!seguintes.empty())
        abreBusca();
    // The batches after that are not queued yet join the queue.
    for (std::size_t i = preparos_.size(); i < seguintes.size(); ++i) {
        auto p = std::make_unique<Preparo>();
        p->banco = banco;
        p->pedido = chavesDasLinhas(seguintes[i]);
        if (p->pedido.Vazio())
            break;
        preparos_.push_back(std::move(p));
    }
}

void LeituraRetorno::abreBusca() {
    if (buscaTentada_)
        return;
    buscaTentada_ = true;
    // Every table the fetch reads, the receipts of each kind the open amount counts included.
    busca_ = conexaoAoLado({QStringLiteral("praxo_fin.titulo_receber"), QStringLiteral("praxo_fin.recebimento_titulo"),
                            QStringLiteral("praxo_fin.recebimento_fatura"), QStringLiteral("praxo_fin.recebimento_titulo_cheque"),
                            QStringLiteral("praxo_fin.parametros"), QStringLiteral("praxo_fin.historico_bancario"),
                            QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("praxo.config_praxo"),
                            QStringLiteral("praxo_fin.numero_impresso_titulo")});
}

std::unique_ptr<Session> LeituraRetorno::conexaoAoLado(const QStringList& tabelas) {
    // Another connection sees what is committed, not what this transaction wrote or the
    // snapshot it may hold: it is used only in read committed and while the transaction has
    // changed none of the tables the statement reads (the reading itself writes only its lines).
    static const QString comoAoLado = QStringLiteral(
        "SELECT current_setting('transaction_isolation') = 'read committed'"
        "   AND NOT EXISTS (SELECT 1 FROM pg_stat_xact_user_tables"
        "                    WHERE schemaname || '.' || relname = ANY(CAST(:tabelas AS text[]))"
        "                      AND n_tup_ins + n_tup_upd + n_tup_del > 0)");
    try {
        if (!session_.SelectOne(comoAoLado, {{QStringLiteral("tabelas"), ArrayLiteral(tabelas)}}).toBool())
            return nullptr;
        std::unique_ptr<Session> aoLado = session_.ConnectAlike();
        if (!aoLado)
            return nullptr;
        // It only reads, a few thousand keys at a time: compiling the plan costs more than
        // running it.
        aoLado->Execute(QStringLiteral("SET default_transaction_read_only = on"));
        aoLado->Execute(QStringLiteral("SET jit = off"));
        return aoLado;
    } catch (const Error&) {
        // The statements go over this connection, as they always could.
        return nullptr;
    }
}

bool LeituraRetorno::recebeAoLado(Preparo& p, bool espera) {
    if (!espera && p.aoLado.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    p.estado = p.aoLado.get() ? Preparo::Estado::Recebido : Preparo::Estado::Falhou;
    return true;
}

bool LeituraRetorno::buscaAoLado(Preparo& p) {
    // Only this thread uses the connection alongside until its answer is taken; the rows
    // are read into maps of the batch's own.
    try {
        Dataset titulos;
        LoadResult(titulos, busca_->Run(SqlTitulosDasChaves(), parametrosDaBusca(p.banco, p.pedido.chaves,
                                                                                 p.pedido.digitos, p.pedido.impressos)));
        titulos.Open();
        leTitulos(p.titulos, titulos, p.pedido);
        return true;
    } catch (const Error&) {
        p.titulos = TitulosDoBanco();
        return false;
    }
}

void LeituraRetorno::esperaAoLado() {
    for (const auto& p : preparos_)
        if (p->aoLado.valid())
            p->aoLado.wait();
}

void LeituraRetorno::concluiPreparo() {
    for (const auto& p : preparos_)
        if (p->estado == Preparo::Estado::Enviado) {
            if (p->aoLado.valid()) {
                recebeAoLado(*p, true);
                continue;
            }
            p->sessao->TakeAhead();   // its answer, into the queue
            if (p->estado == Preparo::Estado::Enviado)   // taken by nobody: not ours to wait for
                throw Error(QStringLiteral("A busca dos títulos das próximas linhas se perdeu."));
        }
}

bool LeituraRetorno::usaPreparo(int banco, TitulosDoBanco& b, const Pedido& pedido) {
    if (preparos_.empty())
        return false;
    concluiPreparo();
    std::unique_ptr<Preparo> p = std::move(preparos_.front());
    preparos_.pop_front();
    if (p->banco != banco || !(p->pedido == pedido)) {
        // The lines came in another order than announced: nothing queued is of use.
        preparos_.clear();
        return false;
    }
    // Never sent or refused: the batch asks for itself.
    if (p->estado != Preparo::Estado::Recebido)
        return false;
    if (busca_ && p->sessao == busca_.get()) {
        b = std::move(p->titulos);   // read alongside already
        return true;
    }
    Dataset titulos;
    LoadResult(titulos, p->resultado);
    titulos.Open();
    leTitulos(b, titulos, pedido);
    return true;
}

void LeituraRetorno::enviaPreparo(Preparo& p) {
    if (busca_) {
        // Alongside, the fetch and the reading of its rows run on a thread of their own: the
        // connection holds nothing of the transaction's, and this one goes on storing lines.
        p.sessao = busca_.get();
        try {
            p.aoLado = std::async(std::launch::async, [this, &p] { return buscaAoLado(p); });
            p.estado = Preparo::Estado::Enviado;
        } catch (const std::system_error&) {
            p.estado = Preparo::Estado::Falhou;   // the batch asks for itself when its turn comes
        }
        return;
    }
    Session& sessao = session_;
    try {
        // Over this connection, as the fetch of a batch: in a savepoint, rolled back once the
        // rows are in.
        p.carga = std::make_unique<Transaction>(session_);
        session_.Execute(QStringLiteral("SET LOCAL jit = off"));
        sessao.Send(SqlTitulosDasChaves(), parametrosDaBusca(p.banco, p.pedido.chaves, p.pedido.digitos, p.pedido.impressos),
                    [this, &p] { recebePreparo(p); });
        p.sessao = &sessao;
        p.estado = Preparo::Estado::Enviado;
    } catch (const Error&) {
        p.carga.reset();
        p.estado = Preparo::Estado::Falhou;   // the batch asks for itself when its turn comes
    }
}

void LeituraRetorno::recebePreparo(Preparo& p) {
    std::unique_ptr<Transaction> carga = std::move(p.carga);
    try {
        p.resultado = p.sessao->Receive(SqlTitulosDasChaves());
        p.estado = Preparo::Estado::Recebido;
    } catch (const Error&) {
        p.estado = Preparo::Estado::Falhou;
    }
    if (carga)
        carga->Rollback();
}

void LeituraRetorno::EnviaLinhas() {
    reservaIds(lote.Pendentes());
    lote.Envia(session_);
}

void LeituraRetorno::Acompanha() {
    // A look at the connection every few lines keeps it fed without a call to the system
    // per line.
    if (++linhasAcompanhadas_ % 16 != 0)
        return;
    lote.Avanca();
    // Over this connection a fetch waits for the batch under way; alongside it need not.
    if (!busca_ && lote.EmEnvio())
        return;
    // One fetch at a time, the first due first.
    for (const auto& p : preparos_) {
        if (p->estado == Preparo::Estado::Enviado) {
            // An answer in from alongside is taken, and the next fetch goes out.
            if (!p->aoLado.valid() || !recebeAoLado(*p, false))
                return;
            continue;
        }
        if (p->estado == Preparo::Estado::Aguardando) {
            enviaPreparo(*p);
            return;
        }
    }
}

LeituraRetorno::TitulosDoBanco* LeituraRetorno::Titulos(int banco, qint64 chave, const QString& digitos) {
    TitulosDoBanco& b = bancos_[banco];
    const bool faltaChave = chave > 0 && !b.chavesPedidas.count(chave);
    // The lookup takes a key that names a title before its digits.
    const bool faltaDigitos =
        !digitos.isEmpty() && !b.porDigitos.contains(digitos) && (faltaChave || !chaveAchada(b, chave));
    if (!faltaChave && !faltaDigitos)
        return &b;
    try {
        // In a savepoint of its own: a fetch that fails leaves the line to the per-line lookups.
        Transaction carga(session_);
        Pedido pedido;
        pedido.Linha(faltaChave ? chave : 0, faltaDigitos ? digitos : QString(), QString());
        buscaTitulos(banco, b, pedido);
        carga.Rollback();
        return &b;
    } catch (const Error&) {
        return nullptr;
    }
}

std::optional<qint64> LeituraRetorno::Impresso(int banco, const QString& nossoNumero) {
    TitulosDoBanco& b = bancos_[banco];
    if (auto it = b.porImpresso.constFind(nossoNumero); it != b.porImpresso.constEnd())
        return it.value();
    try {
        // Not announced: asked alone, through the same index.
        Transaction carga(session_);
        Pedido pedido;
        pedido.Linha(0, QString(), nossoNumero);
        buscaTitulos(banco, b, pedido);
        carga.Rollback();
    } catch (const Error&) {
        return std::nullopt;
    }
    return b.porImpresso.value(nossoNumero, 0);
}

void LeituraRetorno::buscaTitulos(int banco, TitulosDoBanco& b, const Pedido& pedido) {
    if (pedido.Vazio())
        return;
    // A few thousand keys: compiling the plan (JIT) costs more than running it.
    session_.Execute(QStringLiteral("SET LOCAL jit = off"));
    Dataset titulos;
    LoadResult(titulos, session_.Run(SqlTitulosDasChaves(),
                                     parametrosDaBusca(banco, pedido.chaves, pedido.digitos, pedido.impressos)));
    titulos.Open();
    leTitulos(b, titulos, pedido);
}

void LeituraRetorno::leTitulos(TitulosDoBanco& b, Dataset& q, const Pedido& pedido) {
    // The titles the keys name, of any bank, and the titles of the bank or its correspondent
    // with the digits (settled ones included: the digit tries look at all of them).
    const Field& chave = q.Fields(0);
    const Field& empresa = q.Fields(1);
    const Field& codigoBanco = q.Fields(2);
    const Field& correspondente = q.Fields(3);
    const Field& conta = q.Fields(4);
    const Field& contaCorrespondente = q.Fields(5);
    const Field& digitosTitulo = q.Fields(6);
    const Field& doBanco = q.Fields(7);
    const Field& temDados = q.Fields(8);
    const Field& impresso = q.FieldByName(QStringLiteral("IMPRESSO"));
    const ColunasDadosTitulo colunas(q);
    // The printed numbers found, their first open title; the bank's titles with digits.
    QHash<QString, qint64> impressos;
    std::vector<std::pair<qint64, QString>> comDigitos;
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 k = chave.AsLargeInt();
        if (!impresso.IsNull())
            if (qint64& primeiro = impressos[impresso.AsString()]; primeiro == 0 || k < primeiro)
                primeiro = k;
        if (!doBanco.AsBoolean()) {
            b.deOutroBanco.insert(k);
            continue;
        }
        if (!digitosTitulo.IsNull())
            comDigitos.emplace_back(k, digitosTitulo.AsString());
        if (b.porChave.count(k))
            continue;
        Titulo t;
        t.chave = k;
        t.empresa = empresa.AsInteger();
        t.banco = codigoBanco.IsNull() ? INT_MIN : codigoBanco.AsInteger();
        if (!correspondente.IsNull())
            t.correspondente = correspondente.AsInteger();
        if (!conta.IsNull())
            t.conta = conta.AsLargeInt();
        if (!contaCorrespondente.IsNull())
            t.contaCorrespondente = contaCorrespondente.AsLargeInt();
        b.porChave.emplace(k, t);
        if (temDados.AsBoolean()) {
            DadosTituloRetorno d;
            d.encontrado = true;
            colunas.Le(d);
            b.dados.insert_or_assign(k, std::move(d));
        }
    }
    for (qint64 k : pedido.chaves)
        if (k > 0)
            b.chavesPedidas.insert(k);
    // The statement asked each kind of key by the same rule as here. The digits of the lines
    // whose key names no title get their list, empty when no title has them; a title already
    // fetched for other digits joins only the lists of this fetch.
    QSet<QString> digitosPedidos;
    for (std::size_t i = 0; i < pedido.chaves.size(); ++i)
        if (const QString& d = pedido.digitos[qsizetype(i)]; !d.isEmpty() && !chaveAchada(b, pedido.chaves[i])) {
            digitosPedidos.insert(d);
            b.porDigitos[d];
        }
    for (const auto& [k, d] : comDigitos)
        if (digitosPedidos.contains(d))
            b.porDigitos[d].push_back(k);
    // The lines their digits did not find either get the first open title that prints their
    // printed number, 0 when none does. A line found without it asks for it alone if it ever
    // needs it.
    for (std::size_t i = 0; i < pedido.chaves.size(); ++i) {
        const QString& n = pedido.impressos[qsizetype(i)];
        if (!n.isEmpty() && !achadaSemImpresso(b, pedido.chaves[i], pedido.digitos[qsizetype(i)]))
            b.porImpresso.insert(n, impressos.value(n, 0));
    }
}

bool LeituraRetorno::chaveAchada(const TitulosDoBanco& b, qint64 chave) {
    return chave > 0 && (b.porChave.count(chave) || b.deOutroBanco.count(chave));
}

bool LeituraRetorno::achadaSemImpresso(const TitulosDoBanco& b, qint64 chave, const QString& digitos) {
    if (chaveAchada(b, chave))
        return true;
    if (auto it = b.porDigitos.constFind(digitos); !digitos.isEmpty() && it != b.porDigitos.constEnd())
        for (qint64 c : it.value())
            if (const Titulo& t = b.porChave.at(c); t.conta || t.contaCorrespondente)
                return true;
    return false;
}

const LeituraRetorno::Titulo* LeituraRetorno::TituloCarregado(qint64 chave) const {
    for (const auto& [banco, b] : bancos_)
        if (auto it = b.porChave.find(chave); it != b.porChave.end())
            return &it->second;
    return nullptr;
}

const DadosTituloRetorno* LeituraRetorno::Dados(qint64 chave) const {
    for (const auto& [banco, b] : bancos_)
        if (auto it = b.dados.find(chave); it != b.dados.end())
            return &it->second;
    return nullptr;
}

qint64 LeituraRetorno::ProximoId() {
    if (proximoId_ >= ids_.size())
        reservaIds(1);
    return ids_[proximoId_++];
}

void LeituraRetorno::reservaIds(std::size_t quantos) {
    if (ids_.size() - proximoId_ >= quantos)
        return;
    // Keys in growing blocks: a short file takes about as many as it has lines. The keys
    // not yet taken stay first.
    Query q(session_);
    q.SQL = QStringLiteral("SELECT nextval('praxo_fin.sq_arquivo_retorno') FROM generate_series(1, CAST(:n AS integer))");
    q.ParamByName(QStringLiteral("n"), int(std::max(std::size_t(bloco_), quantos - (ids_.size() - proximoId_))));
    q.Open();
    ids_.erase(ids_.begin(), ids_.begin() + std::ptrdiff_t(proximoId_));
    for (q.First(); !q.Eof(); q.Next())
        ids_.push_back(q.Fields(0).AsLargeInt());
    proximoId_ = 0;
    bloco_ = std::min(bloco_ * 2, 8192);
}

} // namespace praxo
