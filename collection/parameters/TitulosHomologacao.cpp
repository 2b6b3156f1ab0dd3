/*
 * Creates a series of test receivables for one parameter row, to be used while boletos are
 * homologated. Small pure functions work out the due dates, the amount range, the fine and the
 * interest, and one query finds where the installment numbering goes on. GeraTitulosHomologacao
 * ties them together: it settles which account and bank carry the titles, then for each due date
 * inserts a title and its instruction and calls the database procedure that follows them. The
 * amount is drawn before the fine and interest, because both may depend on it.
 */
#include "TitulosHomologacao.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace praxo::parametros {

// Run on 10 March with quantidade 3, this gives 10, 20 and 30 April. A quantity of zero or less
// gives an empty list, and the caller then creates no titles.
QList<QDate> VencimentosHomologacao(const QDateTime& agora, int quantidade) {
    QList<QDate> datas;
    const QDate primeiro = agora.addDays(31).date();
    for (int i = 1; i <= quantidade; ++i)
        datas << primeiro.addDays(10 * (i - 1));
    return datas;
}

// The fraction is cut off before comparing: 2.9 gives {2, 49}, 80 gives {50, 79}, and 50.7 counts
// as 50.
std::pair<int, int> FaixaValorHomologacao(double multa) {
    const int m = int(std::trunc(multa));
    // Without this case the formula below would give {50, 49}, a range whose upper bound lies
    // under its lower one.
    if (m == 50)
        return {50, 50};
    return {std::min(m, 50), std::max(m, 50) - 1};
}

// For a fine of 2 on a title of 40, METODO_C yields 40 * 2 / 100 = 0.8, while another method keeps
// the 2. A negative fine counts as zero, and the method name is matched regardless of case.
double MultaHomologacao(double multa, double valor, const QString& calculoMulta) {
    const double m = multa > 0 ? multa : 0;
    return m != 0 && calculoMulta.toUpper() == QLatin1String("METODO_C") ? valor * m / 100 : m;
}

// The test is the opposite of the one for the fine: 1 on a title of 40 becomes 0.4, unless the
// method is METODO_C, which keeps the 1.
double MoraHomologacao(double percentualMora, double valor, const QString& calculoMora) {
    const double p = percentualMora > 0 ? percentualMora : 0;
    return p != 0 && calculoMora.toUpper() != QLatin1String("METODO_C") ? valor * p / 100 : p;
}

// Reads the number of the test title with the highest key and takes what follows its first dash,
// so "ABC-7" leads to 8. The join leaves out titles whose company has no row in parametros.
int ProximaParcelaHomologacao(Session& session) {
    const QVariant numero = session.SelectValue(QStringLiteral(
        "SELECT t.numero_titulo FROM praxo_fin.titulo_receber t JOIN praxo_fin.parametros p ON p.codigo_empresa = t.codigo_empresa "
        "WHERE t.homologacao = 1 ORDER BY t.sequencial_titulo_receber DESC LIMIT 1"));
    if (numero.isNull())
        return 1;
    const QString texto = numero.toString();
    const int posicao = texto.indexOf(QLatin1Char('-'));
    // mid keeps the dash itself, which must go or toInt would read "-7" as minus seven. Later
    // dashes go too, so "A-1-2" is read as 12. With no dash, or nothing behind it, the series
    // starts at 1.
    QString resto = posicao < 0 ? QString() : texto.mid(posicao);
    resto.remove(QLatin1Char('-'));
    if (resto.isEmpty())
        return 1;
    bool ok = false;
    const int parcela = resto.toInt(&ok);
    // A suffix that is not a number stops the run rather than restarting the series; within
    // GeraTitulosHomologacao this ends in its catch block.
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um número de parcela válido.").arg(resto));
    return parcela + 1;
}

QList<qint64> GeraTitulosHomologacao(Session& session, const Dataset& linha, const PedidoTitulos& pedido) {
    const auto v = [&](const char* c) { return linha.FieldByName(QString::fromLatin1(c)).Value(); };
    // A setting that cannot be read becomes an empty string, which the fine and interest rules
    // treat like any method other than METODO_C.
    const auto config = [&](const char* c) {
        try {
            return BuscaConfig(session, QString::fromLatin1(c)).toString().toUpper();
        } catch (const std::exception&) {
            return QString();
        }
    };
    const QString calculoMora = config("calculo_mora");
    const QString calculoMulta = config("calculo_multa");
    // When the caller already has a transaction open, the work joins it and is neither committed
    // nor rolled back here. Ending it is then up to the caller, after an exception as well.
    const bool propria = !session.InTransaction();
    if (propria)
        session.StartTransaction();
    QList<qint64> chaves;
    try {
        // A correspondent account carries the titles in the row's account's place.
        Dataset conta;
        // The left joins keep the account's row when it has no correspondent, so an empty result
        // means the account or its agency was not found.
        session.Select(conta,
                       QStringLiteral("SELECT c.sequencial_conta_corrente, a.codigo_banco, cc.sequencial_conta_corrente AS correspondente, "
                                      "ac.codigo_banco AS banco_correspondente FROM praxo_fin.conta_corrente c "
                                      "JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                      "LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = c.seq_conta_correspondente "
                                      "LEFT JOIN praxo_fin.agencia ac ON ac.sequencial_agencia = cc.sequencial_agencia "
                                      "WHERE c.sequencial_conta_corrente = :conta"),
                       {{QStringLiteral("conta"), v("SEQUENCIAL_CONTA_CORRENTE")}});
        if (conta.IsEmpty())
            throw Error(QStringLiteral("Conta Corrente Inexistente !"));
        QVariant banco = conta.FieldByName(QStringLiteral("CODIGO_BANCO")).Value();
        QVariant contaTitulo = v("SEQUENCIAL_CONTA_CORRENTE");
        QVariant bancoCorrespondente, contaCorrespondente;
        // Both the correspondent account and its bank must be present; otherwise the row's own
        // account keeps the titles and the correspondent values stay unset.
        if (conta.FieldByName(QStringLiteral("CORRESPONDENTE")).AsFloat() != 0 &&
            conta.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).AsFloat() != 0) {
            // The own pair is saved before being overwritten. Account 10 at bank 1 with
            // correspondent 20 at bank 2 gives titles on account 20, bank 2, with 10 and 1 in the
            // correspondent columns.
            bancoCorrespondente = banco;
            contaCorrespondente = contaTitulo;
            banco = conta.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value();
            contaTitulo = conta.FieldByName(QStringLiteral("CORRESPONDENTE")).Value();
        }
        // The boleto issue checks the test boletos against this record, which starts open.
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca, "
                                       "homologado) SELECT :conta, :especie, '0' WHERE NOT EXISTS (SELECT 1 FROM "
                                       "praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = :conta AND "
                                       "id_especie_cobranca = :especie)"),
                        {{QStringLiteral("conta"), v("SEQUENCIAL_CONTA_CORRENTE")}, {QStringLiteral("especie"), v("ID_ESPECIE_COBRANCA")}});
        const QList<QDate> vencimentos = VencimentosHomologacao(LocalNow(), pedido.quantidade);
        // Read once and then counted up in memory: if the last number ended in 7, three titles get
        // 8, 9 and 10.
        int parcela = ProximaParcelaHomologacao(session);
        const QString usuario = UsuarioBanco(session);
        for (const QDate& vencimento : vencimentos) {
            // The key is fetched ahead of the insert because the instruction, the procedure call
            // and the returned list need it too.
            const qint64 chave = qint64(ProximoSequencial(session, QStringLiteral("praxo_fin.sq_titulo_receber")));
            const auto [lo, hi] = FaixaValorHomologacao(linha.FieldByName(QStringLiteral("MULTA")).AsFloat());
            // bounded excludes its upper limit, hence hi + 1. The result of a supplied sorteio is
            // not checked, so it has to respect both inclusive bounds itself.
            const int valor = pedido.sorteio ? pedido.sorteio(lo, hi) : int(QRandomGenerator::global()->bounded(lo, hi + 1));
            const QString numero =
                FormataNumeroTituloReceber(session, pedido.empresa, pedido.prefixo, parcela, QString(), QString());
            // The request's company goes into codigo_empresa and the row's own into
            // codigo_empresa_local. The homologacao value 1 is what ProximaParcelaHomologacao
            // filters on, so a later run continues after these titles.
            session.Execute(
                QStringLiteral("INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, codigo_indice, "
                               "codigo_empenho, codigo_cliente, data_emissao, data_vencimento, data_vencimento_original, valor, "
                               "numero_titulo, multa, mora_diaria, codigo_empresa, codigo_empresa_local, codigo_banco, "
                               "sequencial_conta_corrente, banco_correspondente, seq_conta_correspondente, homologacao, "
                               "sequencial_especie_titulo, codigo_representante, origem, usuario_criacao, data_criacao) VALUES "
                               "(:chave, :especie, :moeda, :empenho, :cliente, current_date, :vencimento, :vencimento, :valor, "
                               ":numero, :multa, :mora, :empresa, :empresa_local, :banco, :conta, :banco_corr, :conta_corr, 1, "
                               ":especie_titulo, :agente, 'D', :usuario, localtimestamp(0))"),
                {{QStringLiteral("chave"), chave},
                 {QStringLiteral("especie"), v("ID_ESPECIE_COBRANCA")},
                 {QStringLiteral("moeda"), pedido.moeda},
                 {QStringLiteral("empenho"), v("CODIGO_EMPENHO")},
                 {QStringLiteral("cliente"), pedido.cliente},
                 {QStringLiteral("vencimento"), vencimento},
                 {QStringLiteral("valor"), valor},
                 {QStringLiteral("numero"), numero},
                 {QStringLiteral("multa"), MultaHomologacao(linha.FieldByName(QStringLiteral("MULTA")).AsFloat(), valor, calculoMulta)},
                 {QStringLiteral("mora"), MoraHomologacao(linha.FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat(), valor,
                                                          calculoMora)},
                 {QStringLiteral("empresa"), pedido.empresa},
                 {QStringLiteral("empresa_local"), v("CODIGO_EMPRESA")},
                 {QStringLiteral("banco"), banco},
                 {QStringLiteral("conta"), contaTitulo},
                 {QStringLiteral("banco_corr"), bancoCorrespondente},
                 {QStringLiteral("conta_corr"), contaCorrespondente},
                 {QStringLiteral("especie_titulo"), v("ESPECIE_COBRANCA")},
                 {QStringLiteral("agente"), pedido.agente},
                 {QStringLiteral("usuario"), usuario}});
            ++parcela;
            session.Execute(QStringLiteral("INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, "
                                           "codigo_instrucao_cobranca, sequencial_titulo_receber, data, usuario, situacao_aprovacao, "
                                           "observacao, complemento) VALUES (nextval('praxo_fin.sq_instrucao_titulo'), 1, :titulo, "
                                           "current_date, NULL, 'A', 'Instrução de Remessa de Inclusão p/ Boletos de Homologação', '.')"),
                            {{QStringLiteral("titulo"), chave}});
            // The procedure receives nothing but the key, so the title must already be inserted
            // when it is called.
            session.Execute(QStringLiteral("CALL pkg_titulo_receber.geranossonumero(:P_SEQUENCIAL_TITULO_RECEBER)"),
                            {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), chave}});
            chaves << chave;
        }
        if (propria)
            session.Commit();
    } catch (...) {
        // The second condition avoids rolling back a transaction that has already ended, for
        // instance in a failed commit.
        if (propria && session.InTransaction())
            session.Rollback();
        throw;
    }
    return chaves;
}

} // namespace praxo::parametros
