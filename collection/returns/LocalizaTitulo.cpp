// Finding the receivable title of a return line: by its key, by the digits of the bank's
// number, by the number as the bank's remittance writer formats it; and the factoring
// identifier. Answered from the library's session.
#include "TF_ArquivoRetornoDetalhe.h"

#include "ConsultaHelpers.h"

#include "database/Query.h"
#include "database/Session.h"

namespace praxo {

using namespace consulta;

double TF_ArquivoRetornoDetalhe::LocalizaSequencialTitulo(double codigoBanco, double chaveTitulo,
                                                          const QString& nossoNumero, double SeqConta) {
    Session& s = RequireSession();
    double encontrado = 0;
    auto tenta = [&](const QString& sql, const Params& params) {
        if (encontrado != 0)
            return;
        encontrado = numero(s.SelectValue(sql, params));
    };

    // 1. The key itself.
    if (chaveTitulo > 0)
        tenta(QStringLiteral("SELECT /*PRG #6121*/ sequencial_titulo_receber FROM praxo_fin.titulo_receber"
                             " WHERE sequencial_titulo_receber = CAST(:chave AS bigint)"),
              {{QStringLiteral("chave"), chave(chaveTitulo)}});

    const QString digitos = numeroDosDigitos(nossoNumero);
    const Params porDigitos{{QStringLiteral("nosso"), digitos},
                            {QStringLiteral("banco"), chave(codigoBanco)},
                            {QStringLiteral("seq_conta"), chave(SeqConta)}};
    // 2. The digits of the bank's number, for the bank (or correspondent) and the account.
    if (!digitos.isEmpty())
        tenta(QStringLiteral(
                  "SELECT /*PRG #6121*/ t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t"
                  " WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = CAST(:nosso AS numeric)"
                  "   AND (t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer))"
                  "   AND (t.sequencial_conta_corrente = CASE WHEN coalesce(CAST(:seq_conta AS bigint), 0) = 0"
                  "                  THEN t.sequencial_conta_corrente ELSE CAST(:seq_conta AS bigint) END"
                  "        OR t.seq_conta_correspondente = CASE WHEN coalesce(CAST(:seq_conta AS bigint), 0) = 0"
                  "                  THEN t.seq_conta_correspondente ELSE CAST(:seq_conta AS bigint) END)"
                  " ORDER BY t.sequencial_titulo_receber LIMIT 1"),
              porDigitos);

    // 3. The bank's number as the bank's remittance writer formats it, among open titles.
    tenta(QStringLiteral(
              "SELECT /*PRG #6121*/ t.sequencial_titulo_receber"
              "  FROM praxo_fin.titulo_receber t"
              "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente"
              "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
              "  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
              "  JOIN praxo_fin.carteira k ON k.codigo_carteira = e.codigo_carteira"
              " WHERE t.codigo_banco = CAST(:banco AS integer)"
              "   AND t.data_baixa IS NULL"
              "   AND t.numero_titulo_banco IS NOT NULL AND t.numero_titulo_banco <> '.'"
              "   AND btrim(CASE k.imprime_boleto"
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
              "        END) = CAST(:nosso AS text)"
              " ORDER BY t.sequencial_titulo_receber LIMIT 1"),
          {{QStringLiteral("banco"), chave(codigoBanco)}, {QStringLiteral("nosso"), nossoNumero}});

    // 4. The digits of the bank's number, for the bank alone.
    if (!digitos.isEmpty())
        tenta(QStringLiteral(
                  "SELECT /*PRG #6121*/ t.sequencial_titulo_receber FROM praxo_fin.titulo_receber t"
                  " WHERE praxo.so_numero(t.numero_titulo_banco)::numeric = CAST(:nosso AS numeric)"
                  "   AND (t.codigo_banco = CAST(:banco AS integer) OR t.banco_correspondente = CAST(:banco AS integer))"
                  " ORDER BY t.sequencial_titulo_receber LIMIT 1"),
              porDigitos.Only({QStringLiteral("nosso"), QStringLiteral("banco")}));
    if (ProcessaMensagens)
        ProcessaMensagens();
    return encontrado;
}

double TF_ArquivoRetornoDetalhe::LocalizaTituloFactoring(double /*codigoBanco*/, double identificadorTitulo) {
    if (identificadorTitulo <= 0)
        return 0;
    return numero(RequireSession().SelectValue(
        QStringLiteral("SELECT /*PRG #6121*/ sequencial_titulo_receber FROM praxo_fin.titulo_receber"
                       " WHERE identificador_titulo_banco = CAST(:identificador AS numeric)"
                       " ORDER BY sequencial_titulo_receber LIMIT 1"),
        {{QStringLiteral("identificador"), NumeroCurto(identificadorTitulo)}}));
}

bool TF_ArquivoRetornoDetalhe::TituloPertenceEmpresa(double chaveTitulo) {
    if (chaveTitulo <= 0)
        return false;
    const int empresa = ValorCabecalho(QStringLiteral("CODIGO_EMPRESA")).toInt();
    const QVariant v = RequireSession().SelectValue(
        QStringLiteral("SELECT /*PRG #6121*/ 1 FROM praxo_fin.titulo_receber"
                       " WHERE sequencial_titulo_receber = CAST(:chave AS bigint)"
                       "   AND (CAST(:empresa AS integer) = 0 OR codigo_empresa = CAST(:empresa AS integer))"),
        {{QStringLiteral("chave"), chave(chaveTitulo)}, {QStringLiteral("empresa"), empresa}});
    return v.isValid() && !v.isNull();
}

} // namespace praxo
