// Finding the bank account of a return line, and the reader the account (or its bank)
// names. Answered from the library's session.
#include "TF_ArquivoRetornoDetalhe.h"

#include "ConsultaHelpers.h"

#include "database/Query.h"
#include "database/Session.h"

namespace praxo {

using namespace consulta;

// Runs one of two sets of searches, each stopping at its first hit. They are split because
// LocalizaChaveConta applies the settlement rule between them. An unsuccessful set answers with
// achou false.
ContaEncontrada TF_ArquivoRetornoDetalhe::contaDasTentativas(bool primeiras, qlonglong banco, qlonglong chaveRecebida,
                                                             double numeroConta,
                                                             const QString& identificacaoEmpresaBanco) {
    Session& s = RequireSession();
    static const QString colunas = QStringLiteral(
        "SELECT c.sequencial_conta_corrente, c.seq_conta_credito, c.cobranca_caucionada"
        "  FROM praxo_fin.conta_corrente c ");
    // Narrows a search to active accounts of the line's bank. The search by key does without it,
    // so that one can also find an inactive account or one of another bank.
    static const QString ativaDoBanco = QStringLiteral(
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        " WHERE c.ativa = 'S' AND a.codigo_banco = CAST(:banco AS integer) ");
    // Where several accounts match, the lowest key wins, which keeps the answer the same from run
    // to run.
    static const QString primeira = QStringLiteral(" ORDER BY c.sequencial_conta_corrente LIMIT 1");

    ContaEncontrada r;
    auto aplica = [&](const QString& sql, const Params& params) {
        // The order of the calls below is the order of preference: after a hit the remaining ones
        // return without a query.
        if (r.achou)
            return;
        Query q(s);
        q.SQL = sql;
        for (const auto& [nome, valor] : params.Items())
            q.ParamByName(nome, valor);
        q.Open();
        if (q.IsEmpty())
            return;
        const Field& credito = q.FieldByName(QStringLiteral("SEQ_CONTA_CREDITO"));
        const double propria = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
        r.achou = true;
        // An account may direct its credit to another one. Account 12 with credit account 30 gives
        // conta 30 and original 12; without a credit account both are 12.
        r.conta = credito.IsNull() ? propria : credito.AsFloat();
        r.original = propria;
        r.caucionada = q.FieldByName(QStringLiteral("COBRANCA_CAUCIONADA")).AsFloat();
    };
    if (primeiras) {
        // 1. The key the line carries, any account.
        aplica(colunas + QStringLiteral(" WHERE c.sequencial_conta_corrente = CAST(:chave AS bigint)"),
               {{QStringLiteral("chave"), chaveRecebida}});
        // 2. The account number.
        aplica(colunas + ativaDoBanco + QStringLiteral(" AND c.numero_conta = CAST(:numero AS numeric)") + primeira,
               {{QStringLiteral("banco"), banco}, {QStringLiteral("numero"), NumeroCurto(numeroConta)}});
        // 3. The company's code at the bank, compared as numbers.
        aplica(colunas + ativaDoBanco +
                   QStringLiteral(" AND (praxo.texto_para_numero(c.codigo_empresa_banco) = CAST(:n AS numeric)"
                                  "      OR praxo.so_numero(c.identificacao_empresa_cobranca)::numeric = CAST(:n AS numeric))") +
                   primeira,
               {{QStringLiteral("banco"), banco},
                {QStringLiteral("n"), NumeroCurto(textoParaNumero(identificacaoEmpresaBanco, 0))}});
        // 4. ... and as texts.
        aplica(colunas + ativaDoBanco +
                   QStringLiteral(" AND (c.codigo_empresa_banco = CAST(:identificacao AS text)"
                                  "      OR praxo.so_numero(c.identificacao_empresa_cobranca) = CAST(:identificacao AS text))") +
                   primeira,
               {{QStringLiteral("banco"), banco}, {QStringLiteral("identificacao"), identificacaoEmpresaBanco}});
        // Ends here even without a hit; the caller decides whether the second set is worth asking.
        return r;
    }
    // 6. Number and check digit written together.
    aplica(colunas + ativaDoBanco +
               QStringLiteral(" AND c.numero_conta::text || coalesce(c.digito, '') = CAST(:numero AS text)") + primeira,
           {{QStringLiteral("banco"), banco}, {QStringLiteral("numero"), NumeroCurto(numeroConta)}});
    // 7. Sicredi identifies the account by the payee code.
    if (banco == 748)
        aplica(colunas + ativaDoBanco +
                   QStringLiteral(" AND praxo.texto_para_numero(c.codigo_cedente) = CAST(:numero AS numeric)") + primeira,
               {{QStringLiteral("banco"), banco}, {QStringLiteral("numero"), NumeroCurto(numeroConta)}});
    return r;
}

// chaveConta works both ways: it brings the key the line carries and leaves with the account
// found. Both keys at 0 mean that none was found.
void TF_ArquivoRetornoDetalhe::LocalizaChaveConta(double codigoBanco, double numeroConta,
                                                  const QString& identificacaoEmpresaBanco, double chaveTitulo,
                                                  double& chaveConta, double& chaveContaOriginal,
                                                  double& cobrancaCaucionada, double carteirabanco) {
    const qlonglong banco = chave(codigoBanco);
    // Must be read before chaveConta is set to 0 further down, or the first search would look for
    // key 0.
    const qlonglong chaveRecebida = chave(chaveConta);
    // The tries but the settlement rule depend on the line's account data alone: a reading
    // asks each set of them once.
    auto tentativas = [&](bool primeiras) {
        LeituraRetorno* l = Leitura();
        // Outside a reading there is nowhere to remember answers, so each call goes to the
        // database.
        if (!l)
            return contaDasTentativas(primeiras, banco, chaveRecebida, numeroConta, identificacaoEmpresaBanco);
        // Each set has its own slot for the latest answer, since the two are asked with the same
        // account data and would otherwise overwrite each other. Consecutive lines of one account
        // are answered here without even building the text key.
        LeituraRetorno::UltimaConta& ultima = l->ultimasContas[primeiras ? 1 : 0];
        if (ultima.valida && ultima.banco == banco && ultima.chave == chaveRecebida &&
            mesmoNumero(ultima.numero, numeroConta) && ultima.identificacao == identificacaoEmpresaBanco)
            return ultima.resposta;
        auto guarda = [&](const ContaEncontrada& r) {
            ultima = {true, banco, chaveRecebida, numeroConta, identificacaoEmpresaBanco, r};
            return r;
        };
        // Joined rather than substituted: asked once a line.
        const QString chaveMemo = QString::number(int(primeiras)) + QLatin1Char('|') + QString::number(banco) +
                                  QLatin1Char('|') + QString::number(chaveRecebida) + QLatin1Char('|') +
                                  NumeroCurto(numeroConta) + QLatin1Char('|') + identificacaoEmpresaBanco;
        // The free text stands last in the key, after four numbers, so a "|" inside it cannot make
        // two different searches look alike.
        if (auto it = l->contas.constFind(chaveMemo); it != l->contas.constEnd())
            return guarda(it.value());
        const ContaEncontrada r =
            contaDasTentativas(primeiras, banco, chaveRecebida, numeroConta, identificacaoEmpresaBanco);
        // Searches that found nothing are stored as well, so an unknown account is looked for once
        // per set and not again for each of its lines.
        l->contas.insert(chaveMemo, r);
        return guarda(r);
    };
    auto aplica = [&](const ContaEncontrada& r) {
        // Without a hit the outputs keep what they had: the keys their 0 or an earlier result, and
        // cobrancaCaucionada the value the caller passed in.
        if (!r.achou)
            return;
        chaveConta = r.conta;
        chaveContaOriginal = r.original;
        cobrancaCaucionada = r.caucionada;
    };

    chaveContaOriginal = 0;
    chaveConta = 0;
    // 1-4: the key, the number, the code at the bank as a number and as a text.
    aplica(tentativas(true));
    // 5. The account that settles this title's portfolio, when the account has a rule.
    if (chaveContaOriginal > 0) {
        // The rule is asked with the account's own key, not its credit account, and replaces only
        // chaveConta. With account 12, credit account 30 and a rule naming 45, the result is 45
        // with original 12; without a rule it stays 30.
        const QVariant liquidacao = contaLiquidacao(chaveContaOriginal, chaveTitulo, carteirabanco);
        if (liquidacao.isValid() && !liquidacao.isNull())
            chaveConta = liquidacao.toDouble();
    }
    // 6-7: number and digit together; Sicredi's payee code.
    if (chaveConta == 0)
        aplica(tentativas(false));
}

// During a reading the rule is worked out by regraConta from the title's data already loaded. The
// database is asked when there is no reading, or when the title has a key but the reading holds no
// data for it.
QVariant TF_ArquivoRetornoDetalhe::contaLiquidacao(double conta, double titulo, double carteira) {
    if (const LeituraRetorno* l = Leitura()) {
        if (const DadosTituloRetorno* d = l->Dados(chave(titulo)))
            return regraConta(conta, titulo, d->carteiraEspCobranca, carteira).contaLiquidacao;
        // No title: no portfolio of a title to match.
        if (chave(titulo) == 0)
            return regraConta(conta, titulo, QVariant(), carteira).contaLiquidacao;
    }
    return RequireSession().SelectValue(
        QStringLiteral("SELECT sequencial_conta_liquidacao"
                       "  FROM pkg_conta_corrente.ppl_conta_corrente_retorno(CAST(:conta AS bigint),"
                       "       CAST(:titulo AS bigint), CAST(:carteira AS numeric))"),
        {{QStringLiteral("conta"), chave(conta)},
         {QStringLiteral("titulo"), chave(titulo)},
         {QStringLiteral("carteira"), NumeroCurto(carteira)}});
}

QString TF_ArquivoRetornoDetalhe::BuscaRetornoCobrancaConta(double codigo_banco_, double conta, double& seqConta) {
    Query q(RequireSession());
    // The account's own reader goes before the bank's, and a blank one counts as not set. A conta
    // of 0 compares the number with itself, so it accepts any numbered account of the bank and the
    // lowest key is taken.
    q.SQL = QStringLiteral(
        "SELECT coalesce(nullif(btrim(c.retorno_cobranca_eletronica), ''), b.retorno_cobranca_eletronica)"
        "         AS retorno_cobranca_eletronica,"
        "       c.sequencial_conta_corrente"
        "  FROM praxo_fin.banco b"
        "  JOIN praxo_fin.agencia a ON a.codigo_banco = b.codigo_banco"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_agencia = a.sequencial_agencia"
        " WHERE b.codigo_banco = CAST(:banco AS integer)"
        "   AND c.numero_conta = CASE WHEN CAST(:conta AS numeric) = 0 THEN c.numero_conta ELSE CAST(:conta AS numeric) END"
        " ORDER BY c.sequencial_conta_corrente LIMIT 1");
    q.ParamByName(QStringLiteral("banco"), chave(codigo_banco_));
    q.ParamByName(QStringLiteral("conta"), NumeroCurto(conta));
    q.Open();
    if (q.IsEmpty()) {
        // Cleared so that the caller does not go on with the key of an earlier search.
        seqConta = 0;
        return {};
    }
    seqConta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    return q.FieldByName(QStringLiteral("RETORNO_COBRANCA_ELETRONICA")).AsString().trimmed();
}

// Chooses between the bank's reader and the account's. An unknown bank and a missing account
// number both answer an empty name, but only the second shows the user a message.
QString TF_ArquivoRetornoDetalhe::NomeLeitorRetorno() {
    Query banco(RequireSession());
    banco.SQL = QStringLiteral(
        "SELECT b.codigo_banco, b.nome, b.retorno_cobranca_eletronica, b.prefixo_retorno,"
        "       b.extensao_retorno, btrim(replace(b.prefixo_retorno, '.', '')) AS prefixo_retorno_sem_ponto,"
        "       CASE WHEN EXISTS (SELECT 1 FROM praxo_fin.agencia a"
        "                           JOIN praxo_fin.conta_corrente c ON c.sequencial_agencia = a.sequencial_agencia"
        "                          WHERE a.codigo_banco = b.codigo_banco"
        "                            AND nullif(btrim(c.retorno_cobranca_eletronica), '') IS NOT NULL)"
        "            THEN 1 ELSE 0 END AS retorno_cobranca_conta"
        "  FROM praxo_fin.banco b WHERE b.codigo_banco = CAST(:codigo_banco AS integer)");
    banco.ParamByName(QStringLiteral("codigo_banco"),
                      qlonglong(ValorCabecalho(QStringLiteral("CODIGO_BANCO")).toLongLong()));
    banco.Open();
    if (banco.IsEmpty())
        return {};
    // A single account of the bank with a reader of its own is enough to require the account
    // number, since the bank's reader might then be the wrong one for this file.
    if (banco.FieldByName(QStringLiteral("RETORNO_COBRANCA_CONTA")).AsInteger() != 0) {
        const QVariant numeroConta = ValorCabecalho(QStringLiteral("NUMERO_CONTA"));
        if (!numeroConta.isValid() || numeroConta.isNull()) {
            ExibeMensagem(QStringLiteral("Por favor Informe uma Conta Corrente! "), TtipoMensagem::alerta);
            return {};
        }
        // Also sets SeqConta to the account found, or to 0; the bank's path below leaves it
        // unchanged.
        return BuscaRetornoCobrancaConta(banco.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat(),
                                         numeroConta.toDouble(), SeqConta);
    }
    // The bank's name as stored: a name with a stray blank is not found among the exports.
    return banco.FieldByName(QStringLiteral("RETORNO_COBRANCA_ELETRONICA")).AsString();
}

} // namespace praxo
