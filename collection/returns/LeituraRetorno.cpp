#include "LeituraRetorno.h"

#include "ConsultaHelpers.h"
#include "RetornoCampos.h"

#include "database/ArrayLiteral.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <libpq-fe.h>

#include <QSet>

#include <charconv>
#include <climits>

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

QString SqlNumeroImpresso() {
    return QStringLiteral(
        "btrim(CASE k.imprime_boleto"
        "        WHEN 0 THEN t.numero_titulo_banco"
        "        WHEN 1 THEN CASE CAST(:banco AS integer)"
        "          WHEN 1 THEN pkg_remessa.numero_titulo_brasil(coalesce(t.numero_titulo_banco, '0'),"
        "                                                       length(btrim(c.codigo_empresa_banco)))"
        "          WHEN 104 THEN pkg_remessa.numero_titulo_banco_cef(coalesce(nullif(btrim(k.carteira_remessa), ''), k.carteira_impressao),"
        "                                                            coalesce(t.numero_titulo_banco, '0'), c.utiliza_cobrebemx)"
        "          WHEN 237 THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(k.carteira_remessa), ''), k.carteira_impressao), t.numero_titulo_banco)"
        "          WHEN 633 THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(k.carteira_remessa), ''), k.carteira_impressao), t.numero_titulo_banco)"
        "          WHEN 229 THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(k.carteira_remessa), ''), k.carteira_impressao), t.numero_titulo_banco)"
        "          WHEN 653 THEN lpad(coalesce(pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(k.carteira_remessa), ''), k.carteira_impressao), t.numero_titulo_banco), ' '), 12, ' ')"
        "          WHEN 246 THEN CASE WHEN t.codigo_banco = 237 THEN pkg_remessa.numero_titulo_bradesco(k.carteira_impressao, t.numero_titulo_banco) END"
        "          WHEN 348 THEN pkg_remessa.numero_titulo_bradesco(k.carteira_impressao, t.numero_titulo_banco)"
        "          WHEN 224 THEN CASE WHEN t.codigo_banco = 237"
        "                             THEN pkg_remessa.numero_titulo_bradesco(coalesce(nullif(btrim(k.carteira_remessa), ''), k.carteira_impressao), t.numero_titulo_banco)"
        "                             ELSE coalesce(t.numero_titulo_banco, '0') END"
        "          WHEN 399 THEN pkg_remessa.numero_titulo_hsbc(t.numero_titulo_banco)"
        "          WHEN 320 THEN '0' || pkg_remessa.numero_titulo_bicbanco(a.codigo_agencia, t.numero_titulo_banco)"
        "          WHEN 707 THEN pkg_remessa.numero_titulo_bradesco(k.variacao, t.numero_titulo_banco)"
        "          WHEN 409 THEN pkg_remessa.numero_titulo_unibanco(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 422 THEN pkg_remessa.numero_titulo_safra(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 453 THEN pkg_remessa.numero_titulo_rural(c.identificacao_empresa_cobranca,"
        "                                                        right(coalesce(t.numero_titulo_banco, '0'), 7))"
        "          WHEN 745 THEN pkg_remessa.numero_titulo_citibank(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 353 THEN pkg_remessa.numero_titulo_santander(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 33 THEN pkg_remessa.numero_titulo_santander(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 4 THEN pkg_remessa.numero_titulo_santander(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 637 THEN pkg_remessa.numero_titulo_hsbc(coalesce(t.numero_titulo_banco, '0'))"
        "          WHEN 748 THEN pkg_remessa.numero_titulo_sicredi(a.codigo_agencia, c.posto_agencia,"
        "                                  coalesce(c.codigo_cedente, c.numero_conta::text), t.numero_titulo_banco)"
        "          ELSE t.numero_titulo_banco END"
        "        END)");
}

QString SqlFromNumeroImpresso() {
    return QStringLiteral(
        "  FROM praxo_fin.titulo_receber t"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
        "  JOIN praxo_fin.carteira k ON k.codigo_carteira = e.codigo_carteira"
        " WHERE t.codigo_banco = CAST(:banco AS integer)"
        "   AND t.data_baixa IS NULL"
        "   AND t.numero_titulo_banco IS NOT NULL AND t.numero_titulo_banco <> '.'");
}

namespace {

// The parameters of SqlTitulosDasChaves, fetched at once or sent ahead.
Params parametrosDaBusca(int banco, const std::vector<qint64>& chaves, const QStringList& digitos) {
    return {{QStringLiteral("banco"), banco},
            {QStringLiteral("chaves"), ArrayLiteral(chaves)},
            {QStringLiteral("digitos"), ArrayLiteral(digitos)}};
}

} // namespace

QString SqlTitulosDasChaves() {
    // One statement for the batch: the titles and, for the bank's titles that have their
    // collection parameters, the columns a line is filled from (tem_dados).
    return QStringLiteral(
        "SELECT t.sequencial_titulo_receber, coalesce(t.codigo_empresa, 0) AS empresa_titulo, t.codigo_banco,"
        "       t.banco_correspondente, t.sequencial_conta_corrente, t.seq_conta_correspondente,"
        "       (praxo.so_numero(t.numero_titulo_banco)::numeric)::text AS digitos,"
        "       coalesce(t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer),"
        "                false) AS do_banco,"
        "       h.codigo_historico_bancario IS NOT NULL AND e.id_especie_cobranca IS NOT NULL"
        "         AND cfg.existe IS NOT NULL AS tem_dados,"
        "       t.codigo_empresa, t.numero_titulo,"
        "       coalesce(t.numero_titulo_banco, '.') AS nosso_numero,"
        "       CASE WHEN t.data_baixa IS NOT NULL THEN 0"
        "            ELSE greatest(round(t.valor - coalesce(t.abatimento, 0) - coalesce(r.soma, 0), 2), 0) END AS valor,"
        "       t.data_desconto, t.desconto, t.data_vencimento, coalesce(r.quantos, 0) AS qtd_recebimento,"
        "       h.codigo_especie_movimento, p.codigo_historico, p.codigo_tipo_baixa,"
        "       p.rec_acrescimo1 AS conta_acrescimo1, p.tipo_desconto_cobranca, p.instrucao_abatimento_cobranca,"
        "       p.rec_desconto1 AS conta_desconto1, e.codigo_carteira AS carteira_esp_cobranca,"
        "       CASE WHEN t.data_baixa IS NOT NULL THEN 0"
        "            ELSE greatest(round(t.valor - coalesce(t.abatimento, 0) - coalesce(r.soma, 0), 2), 0) END AS valor_aberto"
        "  FROM praxo_fin.titulo_receber t"
        "  LEFT JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local"
        "  LEFT JOIN praxo_fin.historico_bancario h ON h.codigo_historico_bancario = p.codigo_historico"
        "  LEFT JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
        "  LEFT JOIN (SELECT 1 AS existe FROM praxo.config_praxo LIMIT 1) cfg ON true"
        "  LEFT JOIN LATERAL (SELECT sum(x.valor_bruto) AS soma, count(*) AS quantos"
        "                       FROM praxo_fin.recebimento_titulo x"
        "                      WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) r ON true"
        " WHERE t.sequencial_titulo_receber = ANY(CAST(:chaves AS bigint[]))"
        "    OR (praxo.so_numero(t.numero_titulo_banco)::numeric = ANY(CAST(:digitos AS numeric[]))"
        "        AND (t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer)))"
        " ORDER BY t.sequencial_titulo_receber");
}

QString SqlImpressosAbertos() {
    return QStringLiteral("SELECT t.sequencial_titulo_receber, %1 AS impresso %2 ORDER BY t.sequencial_titulo_receber")
        .arg(SqlNumeroImpresso(), SqlFromNumeroImpresso());
}

QStringList ColunasGravadasRetorno() {
    QStringList colunas;
    for (const CampoRetorno& c : CamposRetorno())
        if (c.gravado)
            colunas << QString::fromLatin1(c.nome).toLower();
    return colunas;
}

LeituraRetorno::LeituraRetorno(Session& session) : lote(ColunasGravadasRetorno()), session_(session) {}

LeituraRetorno::~LeituraRetorno() {
    try {
        abandonaImpressos();
    } catch (...) {
    }
    try {
        busca_.reset();   // what it has under way is taken first
    } catch (...) {
    }
    try {
        session_.TakeAhead();
    } catch (...) {
    }
}

void LeituraRetorno::chavesDasLinhas(const std::vector<ChavesLinha>& linhas, std::vector<qint64>& chaves,
                                     QStringList& digitos) {
    QSet<QString> vistos;
    for (const ChavesLinha& l : linhas) {
        if (l.chave > 0)
            chaves.push_back(l.chave);
        const QString d = consulta::numeroDosDigitos(l.nossoNumero);
        if (!d.isEmpty() && !vistos.contains(d)) {
            vistos.insert(d);
            digitos << d;
        }
    }
}

void LeituraRetorno::Antecipa(int banco, const std::vector<ChavesLinha>& linhas,
                              const std::vector<std::vector<ChavesLinha>>& seguintes) {
    // What the last batch fetched goes: memory follows the batch, not the file. The printed
    // numbers stay: they are the bank's open titles', worked out once for the reading.
    TitulosDoBanco& b = bancos_[banco];
    TitulosDoBanco novo;
    novo.porImpresso.swap(b.porImpresso);
    novo.impressos = b.impressos;
    b = std::move(novo);
    // A long reading asks for the printed numbers first: the server works them out while
    // this batch's titles are fetched and its first lines read.
    if (!seguintes.empty() && !impressosPedidos_ && b.impressos == TitulosDoBanco::Impressos::Ausentes)
        pedeImpressos(banco);
    std::vector<qint64> chaves;
    QStringList digitos;
    chavesDasLinhas(linhas, chaves, digitos);
    try {
        if (!usaPreparo(banco, b, chaves, digitos)) {
            // The fetch only reads: its savepoint is rolled back, which also ends its settings.
            Transaction carga(session_);
            buscaTitulos(banco, b, chaves, digitos);
            carga.Rollback();
        }
    } catch (const Error&) {
        // The lines then ask one by one.
        b.porChave.clear();
        b.chavesPedidas.clear();
        b.deOutroBanco.clear();
        b.porDigitos.clear();
        b.dados.clear();
    }
    if (!seguintes.empty())
        abreBusca();
    recebeImpressos(false);
    // The batches after that are not queued yet join the queue.
    for (std::size_t i = preparos_.size(); i < seguintes.size(); ++i) {
        auto p = std::make_unique<Preparo>();
        p->banco = banco;
        chavesDasLinhas(seguintes[i], p->chaves, p->digitos);
        if (p->chaves.empty() && p->digitos.isEmpty())
            break;
        preparos_.push_back(std::move(p));
    }
}

void LeituraRetorno::abreBusca() {
    if (buscaTentada_)
        return;
    buscaTentada_ = true;
    busca_ = conexaoAoLado({QStringLiteral("praxo_fin.titulo_receber"), QStringLiteral("praxo_fin.recebimento_titulo"),
                            QStringLiteral("praxo_fin.parametros"), QStringLiteral("praxo_fin.historico_bancario"),
                            QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("praxo.config_praxo")});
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

void LeituraRetorno::pedeImpressos(int banco) {
    impressosPedidos_ = true;
    bancoImpressos_ = banco;
    std::unique_ptr<Session> aoLado =
        conexaoAoLado({QStringLiteral("praxo_fin.titulo_receber"), QStringLiteral("praxo_fin.conta_corrente"),
                       QStringLiteral("praxo_fin.agencia"), QStringLiteral("praxo_fin.especie_cobranca"),
                       QStringLiteral("praxo_fin.carteira")});
    if (!aoLado)
        return;
    Session* s = aoLado.get();
    try {
        // The printed-number functions run row by row over the bank's open titles: more of
        // the server's workers share the scan than its size alone would call for.
        s->Execute(QStringLiteral("SET max_parallel_workers_per_gather = 4"));
        s->Execute(QStringLiteral("SET min_parallel_index_scan_size = 0"));
        s->Send(SqlImpressosAbertos(), {{QStringLiteral("banco"), banco}}, [this, s] {
            try {
                impressosRecebidos_ = s->Receive(SqlImpressosAbertos());
            } catch (const Error&) {
                impressosRecebidos_.reset();   // the first line that needs them asks again
            }
        });
    } catch (const Error&) {
        return;
    }
    impressos_ = std::move(aoLado);
    impressosAoLado_ = true;
}

void LeituraRetorno::recebeImpressos(bool espera) {
    if (!impressos_ || (!espera && !impressos_->ResultReady()))
        return;
    impressos_->TakeAhead();
    impressos_.reset();
}

void LeituraRetorno::abandonaImpressos() {
    if (!impressos_)
        return;
    // Still under way: the server is asked to stop, and its refusal is all there is to wait for.
    impressos_->CancelSent();
    recebeImpressos(true);
    impressosRecebidos_.reset();
}

void LeituraRetorno::concluiPreparo() {
    for (const auto& p : preparos_)
        if (p->estado == Preparo::Estado::Enviado) {
            p->sessao->TakeAhead();   // its answer, into the queue
            if (p->estado == Preparo::Estado::Enviado)   // taken by nobody: not ours to wait for
                throw Error(QStringLiteral("A busca dos títulos das próximas linhas se perdeu."));
        }
}

bool LeituraRetorno::usaPreparo(int banco, TitulosDoBanco& b, const std::vector<qint64>& chaves,
                                const QStringList& digitos) {
    if (preparos_.empty())
        return false;
    concluiPreparo();
    std::unique_ptr<Preparo> p = std::move(preparos_.front());
    preparos_.pop_front();
    if (p->banco != banco || p->chaves != chaves || p->digitos != digitos) {
        // The lines came in another order than announced: nothing queued is of use.
        preparos_.clear();
        return false;
    }
    // Never sent or refused: the batch asks for itself.
    if (p->estado != Preparo::Estado::Recebido)
        return false;
    Dataset titulos;
    LoadResult(titulos, p->resultado);
    titulos.Open();
    leTitulos(b, titulos, chaves, digitos);
    return true;
}

void LeituraRetorno::enviaPreparo(Preparo& p) {
    Session& sessao = busca_ ? *busca_ : session_;
    try {
        // Over this connection, as the fetch of a batch: in a savepoint, rolled back once the
        // rows are in. The connection alongside holds nothing of the transaction's.
        if (!busca_) {
            p.carga = std::make_unique<Transaction>(session_);
            session_.Execute(QStringLiteral("SET LOCAL jit = off"));
        }
        sessao.Send(SqlTitulosDasChaves(), parametrosDaBusca(p.banco, p.chaves, p.digitos),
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
    recebeImpressos(false);
    lote.Avanca();
    // Over this connection a fetch waits for the batch under way; alongside it need not.
    if (!busca_ && lote.EmEnvio())
        return;
    // One fetch at a time, the first due first.
    for (const auto& p : preparos_) {
        if (p->estado == Preparo::Estado::Enviado) {
            // An answer in over the connection alongside goes into the queue, and the next
            // fetch goes out.
            if (!busca_ || p->sessao != busca_.get() || !p->sessao->ResultReady())
                return;
            p->sessao->TakeAhead();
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
    const bool faltaDigitos = !digitos.isEmpty() && !b.porDigitos.contains(digitos);
    if (!faltaChave && !faltaDigitos)
        return &b;
    try {
        // In a savepoint of its own: a fetch that fails leaves the line to the per-line lookups.
        Transaction carga(session_);
        buscaTitulos(banco, b, faltaChave ? std::vector<qint64>{chave} : std::vector<qint64>{},
                     faltaDigitos ? QStringList{digitos} : QStringList{});
        carga.Rollback();
        return &b;
    } catch (const Error&) {
        return nullptr;
    }
}

std::optional<qint64> LeituraRetorno::Impresso(int banco, const QString& nossoNumero) {
    TitulosDoBanco& b = bancos_[banco];
    if (b.impressos == TitulosDoBanco::Impressos::Ausentes && impressosPedidos_ && bancoImpressos_ == banco) {
        // Asked ahead: their answer, once it is in; asked again below when it failed.
        recebeImpressos(true);
        if (impressosRecebidos_) {
            leImpressos(b, *impressosRecebidos_);
            b.impressos = TitulosDoBanco::Impressos::Carregados;
            impressosRecebidos_.reset();
        }
    }
    if (b.impressos == TitulosDoBanco::Impressos::Ausentes) {
        try {
            Transaction carga(session_);
            carregaImpressos(banco, b);
            carga.Commit();
            b.impressos = TitulosDoBanco::Impressos::Carregados;
        } catch (const Error&) {
            b.porImpresso.clear();
            b.impressos = TitulosDoBanco::Impressos::Falhou;
        }
    }
    if (b.impressos == TitulosDoBanco::Impressos::Falhou)
        return std::nullopt;
    return b.porImpresso.value(nossoNumero, 0);
}

void LeituraRetorno::buscaTitulos(int banco, TitulosDoBanco& b, const std::vector<qint64>& chaves,
                                  const QStringList& digitos) {
    if (chaves.empty() && digitos.isEmpty())
        return;
    // A few thousand keys: compiling the plan (JIT) costs more than running it.
    session_.Execute(QStringLiteral("SET LOCAL jit = off"));
    Dataset titulos;
    LoadResult(titulos, session_.Run(SqlTitulosDasChaves(), parametrosDaBusca(banco, chaves, digitos)));
    titulos.Open();
    leTitulos(b, titulos, chaves, digitos);
}

void LeituraRetorno::leTitulos(TitulosDoBanco& b, Dataset& q, const std::vector<qint64>& chaves,
                               const QStringList& digitos) {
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
    const ColunasDadosTitulo colunas(q);
    // Every digits asked gets its list, empty when no title has them; a title already fetched
    // for other digits joins only the lists of this fetch.
    const QSet<QString> pedidos(digitos.begin(), digitos.end());
    for (const QString& d : digitos)
        b.porDigitos[d];
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 k = chave.AsLargeInt();
        if (!doBanco.AsBoolean()) {
            b.deOutroBanco.insert(k);
            continue;
        }
        if (!digitosTitulo.IsNull())
            if (const QString d = digitosTitulo.AsString(); pedidos.contains(d))
                b.porDigitos[d].push_back(k);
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
    b.chavesPedidas.insert(chaves.begin(), chaves.end());
}

void LeituraRetorno::carregaImpressos(int banco, TitulosDoBanco& b) {
    // A scan of the bank's open titles: compiling it (JIT) costs more than it saves.
    session_.Execute(QStringLiteral("SET LOCAL jit = off"));
    leImpressos(b, session_.Run(SqlImpressosAbertos(), {{QStringLiteral("banco"), banco}}));
}

void LeituraRetorno::leImpressos(TitulosDoBanco& b, const PgResult& r) {
    // Read as the server wrote them: a hundred thousand rows of a key and a text.
    PGresult* res = r.get();
    const int linhas = PQntuples(res);
    b.porImpresso.reserve(linhas);
    // Keys rise: the first title of a number is the one the lookup answers.
    for (int i = 0; i < linhas; ++i) {
        if (PQgetisnull(res, i, 1))
            continue;
        const QString impresso = QString::fromUtf8(PQgetvalue(res, i, 1), PQgetlength(res, i, 1));
        if (b.porImpresso.contains(impresso))
            continue;
        const char* chave = PQgetvalue(res, i, 0);
        qint64 k = 0;
        std::from_chars(chave, chave + PQgetlength(res, i, 0), k);
        b.porImpresso.insert(impresso, k);
    }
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
