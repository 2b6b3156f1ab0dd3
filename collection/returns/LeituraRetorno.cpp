#include "LeituraRetorno.h"

#include "RetornoCampos.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Errors.h"

#include <climits>

namespace praxo {

namespace {

QVariant valorDe(const Field* f) { return f->IsNull() ? QVariant() : f->Value(); }

} // namespace

ColunasDadosTitulo::ColunasDadosTitulo(const Query& q)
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

QStringList ColunasGravadasRetorno() {
    QStringList colunas;
    for (const CampoRetorno& c : CamposRetorno())
        if (c.gravado)
            colunas << QString::fromLatin1(c.nome).toLower();
    return colunas;
}

LeituraRetorno::LeituraRetorno(Session& session) : lote(ColunasGravadasRetorno()), session_(session) {}

LeituraRetorno::TitulosDoBanco* LeituraRetorno::Titulos(int banco) {
    if (auto it = bancos_.find(banco); it != bancos_.end())
        return it->second.carregado ? &it->second : nullptr;
    TitulosDoBanco& b = bancos_[banco];
    try {
        // In a savepoint of its own: a load that fails leaves the lines to the per-line lookups.
        Transaction carga(session_);
        carregaTitulos(banco, b);
        carga.Commit();
        b.carregado = true;
        return &b;
    } catch (const Error&) {
        b = TitulosDoBanco();
        return nullptr;
    }
}

void LeituraRetorno::carregaTitulos(int banco, TitulosDoBanco& b) {
    const Params params{{QStringLiteral("banco"), banco}};
    {
        // Every title of the bank or its correspondent, with the digits of its number.
        Query q(session_);
        q.SQL = QStringLiteral(
            "SELECT t.sequencial_titulo_receber, coalesce(t.codigo_empresa, 0) AS codigo_empresa, t.codigo_banco,"
            "       t.banco_correspondente, t.sequencial_conta_corrente, t.seq_conta_correspondente,"
            "       (praxo.so_numero(t.numero_titulo_banco)::numeric)::text AS digitos"
            "  FROM praxo_fin.titulo_receber t"
            " WHERE t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer)"
            " ORDER BY t.sequencial_titulo_receber");
        q.ParamByName(QStringLiteral("banco"), banco);
        q.Open();
        const Field& chave = q.Fields(0);
        const Field& empresa = q.Fields(1);
        const Field& codigoBanco = q.Fields(2);
        const Field& correspondente = q.Fields(3);
        const Field& conta = q.Fields(4);
        const Field& contaCorrespondente = q.Fields(5);
        const Field& digitos = q.Fields(6);
        b.porChave.reserve(std::size_t(q.RecordCount()));
        for (q.First(); !q.Eof(); q.Next()) {
            Titulo t;
            t.chave = chave.AsLargeInt();
            t.empresa = empresa.AsInteger();
            t.banco = codigoBanco.IsNull() ? INT_MIN : codigoBanco.AsInteger();
            if (!correspondente.IsNull())
                t.correspondente = correspondente.AsInteger();
            if (!conta.IsNull())
                t.conta = conta.AsLargeInt();
            if (!contaCorrespondente.IsNull())
                t.contaCorrespondente = contaCorrespondente.AsLargeInt();
            if (!digitos.IsNull())
                b.porDigitos[digitos.AsString()].push_back(t.chave);
            b.porChave.emplace(t.chave, t);
        }
    }
    {
        // The columns a line is filled from, for the titles that have their parameters.
        Query q(session_);
        q.SQL = QStringLiteral(
            "SELECT t.sequencial_titulo_receber, t.codigo_empresa, t.numero_titulo,"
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
            "  JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local"
            "  JOIN praxo_fin.historico_bancario h ON h.codigo_historico_bancario = p.codigo_historico"
            "  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
            "  CROSS JOIN (SELECT 1 FROM praxo.config_praxo LIMIT 1) cfg"
            "  LEFT JOIN LATERAL (SELECT sum(x.valor_bruto) AS soma, count(*) AS quantos"
            "                       FROM praxo_fin.recebimento_titulo x"
            "                      WHERE x.sequencial_titulo_receber = t.sequencial_titulo_receber) r ON true"
            " WHERE t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer)");
        q.ParamByName(QStringLiteral("banco"), banco);
        q.Open();
        const ColunasDadosTitulo colunas(q);
        dados_.reserve(dados_.size() + std::size_t(q.RecordCount()));
        for (q.First(); !q.Eof(); q.Next()) {
            DadosTituloRetorno d;
            d.encontrado = true;
            colunas.Le(d);
            const qint64 chave = colunas.titulo->AsLargeInt();
            dados_.emplace(chave, std::move(d));
        }
    }
}

const QHash<QString, qint64>* LeituraRetorno::Impressos(int banco) {
    TitulosDoBanco* titulos = Titulos(banco);
    if (!titulos || titulos->impressos == TitulosDoBanco::Impressos::Falhou)
        return nullptr;
    TitulosDoBanco& b = *titulos;
    if (b.impressos == TitulosDoBanco::Impressos::Carregados)
        return &b.porImpresso;
    try {
        Transaction carga(session_);
        carregaImpressos(banco, b);
        carga.Commit();
        b.impressos = TitulosDoBanco::Impressos::Carregados;
        return &b.porImpresso;
    } catch (const Error&) {
        b.porImpresso.clear();
        b.impressos = TitulosDoBanco::Impressos::Falhou;
        return nullptr;
    }
}

void LeituraRetorno::carregaImpressos(int banco, TitulosDoBanco& b) {
    Query q(session_);
    q.SQL = QStringLiteral("SELECT t.sequencial_titulo_receber, %1 AS impresso %2 ORDER BY t.sequencial_titulo_receber")
                .arg(SqlNumeroImpresso(), SqlFromNumeroImpresso());
    q.ParamByName(QStringLiteral("banco"), banco);
    q.Open();
    const Field& chave = q.Fields(0);
    const Field& impresso = q.Fields(1);
    // Keys rise: the first title of a number is the one the lookup answers.
    for (q.First(); !q.Eof(); q.Next())
        if (!impresso.IsNull() && !b.porImpresso.contains(impresso.AsString()))
                b.porImpresso.insert(impresso.AsString(), chave.AsLargeInt());
}

const LeituraRetorno::Titulo* LeituraRetorno::TituloCarregado(qint64 chave) const {
    for (const auto& [banco, b] : bancos_)
        if (auto it = b.porChave.find(chave); it != b.porChave.end())
            return &it->second;
    return nullptr;
}

const DadosTituloRetorno* LeituraRetorno::Dados(qint64 chave) const {
    const auto it = dados_.find(chave);
    return it == dados_.end() ? nullptr : &it->second;
}

qint64 LeituraRetorno::ProximoId() {
    if (proximoId_ >= ids_.size()) {
        // Keys in growing blocks: a short file takes about as many as it has lines.
        Query q(session_);
        q.SQL = QStringLiteral("SELECT nextval('praxo_fin.sq_arquivo_retorno') FROM generate_series(1, CAST(:n AS integer))");
        q.ParamByName(QStringLiteral("n"), bloco_);
        q.Open();
        ids_.clear();
        for (q.First(); !q.Eof(); q.Next())
            ids_.push_back(q.Fields(0).AsLargeInt());
        proximoId_ = 0;
        bloco_ = std::min(bloco_ * 2, 1024);
    }
    return ids_[proximoId_++];
}

} // namespace praxo
