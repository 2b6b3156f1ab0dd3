/*
 * Prepares the data that the boleto and trade-bill printouts read. AbreBoletos opens one dataset
 * for a list of title keys and either leaves it open with a row for each key or closes it and
 * raises. HostTradeBillForm gives its base form the bill statements in its constructor, for
 * invoices and for a loading list. MostraRomaneio later chooses the loading list by reopening the
 * query that holds it.
 */
#include "HostPrintoutData.h"

#include "database/Query.h"
#include "platform/Errors.h"

#include <QSet>

namespace praxo::host {

void AbreBoletos(Query& boletos, const QList<qlonglong>& titulos, double primeiroBoleto) {
    // The chosen keys as an array parameter, kept in the order given.
    QStringList chaves;
    for (qlonglong t : titulos)
        chaves << QString::number(t);
    // Each key is paired with its position by WITH ORDINALITY, and the final ORDER BY uses it:
    // keys 12 and 7 come back in that order, and a key given twice gives two rows. A title or
    // client that is not found drops the row, while a missing company or especie_cobranca only
    // leaves its fields null. Rates are percentages: a valor of 1000 with mora_diaria 0.2 gives
    // MORA_DIARIA 2.00 and MORA 0.002. The quoted aliases keep their capitals, which PostgreSQL
    // would otherwise fold to lower case.
    boletos.SQL = QStringLiteral(
        "SELECT :primeiro::numeric AS numero_primeiro_boleto, t.sequencial_titulo_receber, "
        "       t.data_vencimento AS \"DATA_VENCIMENTO\", t.data_emissao AS \"DATA_EMISSAO\", "
        "       t.numero_titulo AS \"NUMERO_TITULO\", t.valor AS \"VALOR\", c.cidade AS \"CIDADE\", "
        "       round(t.valor * coalesce(t.mora_diaria, 0) / 100, 2) AS \"MORA_DIARIA\", "
        "       coalesce(t.mora_diaria, 0) / 100 AS \"MORA\", e.cnpj AS \"CNPJ\", "
        "       c.razao_social || ' - ' || coalesce(c.cgc, '') AS \"NOME_CGC_CLIENTE\", "
        "       trim(coalesce(c.endereco, '') || ' ' || coalesce(c.numero, '')) AS \"ENDERECO\", "
        "       c.bairro AS \"BAIRRO\", c.cep AS \"CEP\", "
        "       c.codigo_cliente || '/' || coalesce(t.codigo_representante::text, '') AS \"CODIGO_CLIENTE_REPRESENTANTE\", "
        "       round(t.valor * coalesce(t.desconto, 0) / 100, 2) AS \"VALOR_DESCONTO\", "
        "       t.data_desconto AS \"DATA_DESCONTO\", 50::numeric AS \"VALOR_MINIMO_BOLETO\", "
        "       2.5::numeric AS \"TAXA_ADICIONAL\", ec.descricao AS observacao_especie, "
        "       c.razao_social AS \"RAZAO_SOCIAL\", c.cgc AS \"CNPJ_CLIENTE\", c.uf AS \"UF\", "
        "       c.codigo_cliente AS \"CODIGO_CLIENTE\", t.codigo_representante AS \"CODIGO_REPRESENTANTE\" "
        "  FROM unnest(:titulos::bigint[]) WITH ORDINALITY AS k(chave, ordem) "
        "  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = k.chave "
        "  JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente "
        "  LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa "
        "  LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca "
        // Only the session company's titles; company 0 is every company.
        " WHERE coalesce(pkg_praxo.get_empresa(), 0) <= 0 OR t.codigo_empresa = pkg_praxo.get_empresa() "
        " ORDER BY k.ordem");
    boletos.ParamByName(QStringLiteral("primeiro"), primeiroBoleto);
    // The keys go as one PostgreSQL array literal, such as "{12,7}", so the statement is the same
    // for any number of them. An empty list gives "{}", which yields no rows and passes the count
    // check below.
    boletos.ParamByName(QStringLiteral("titulos"), QStringLiteral("{%1}").arg(chaves.join(QLatin1Char(','))));
    boletos.Open();
    if (boletos.RecordCount() == titulos.size())
        return;
    // Nothing is printed when a key is missing: the clerk is told which ones.
    QSet<qlonglong> achados;
    // Reached only when the counts differ. The keys that did come back are collected so that the
    // missing ones can be named in the order they were asked for.
    for (boletos.First(); !boletos.Eof(); boletos.Next())
        achados.insert(qlonglong(boletos.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsFloat()));
    QStringList faltam;
    for (qlonglong t : titulos)
        if (!achados.contains(t))
            faltam << QString::number(t);
    // Closed before raising, so the caller is not left with an open dataset holding part of the
    // titles.
    boletos.Close();
    // The wording follows the number: one missing key gives "Título 7 não encontrado", two give
    // "Títulos 7, 9 não encontrados".
    throw Error(QStringLiteral("%1 %2 não encontrado%3 nesta empresa (ou sem cliente); nada foi impresso.")
                    .arg(faltam.size() == 1 ? QStringLiteral("Título") : QStringLiteral("Títulos"),
                         faltam.join(QStringLiteral(", ")),
                         faltam.size() == 1 ? QString() : QStringLiteral("s")));
}

namespace {

// The bills of the invoices: one row per title related to an invoice.
const char* const kDuplicatas =
    "select nf.nota_saida, t.data_emissao, t.valor, t.numero_titulo, t.data_vencimento, c.razao_social,\n"
    "       c.endereco, c.cidade as descricao, c.uf, c.cep, c.cgc, c.inscricao_estadual,\n"
    "       t.sequencial_titulo_receber\n"
    "  from praxo_fin.titulo_receber t\n"
    "  join praxo_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "  join praxo_mat.nota_saida nf on nf.sequencial_nota_saida = r.sequencial_nota_saida\n"
    "  join praxo_fin.cliente c on c.codigo_cliente = t.codigo_cliente\n"
    " where t.data_baixa is null";

} // namespace

// Sets statements only and opens nothing. The bill statement is used twice, as it stands for
// invoices and with the loading list's condition added.
HostTradeBillForm::HostTradeBillForm(Session& session) : TF_Duplicata(session) {
    RDprintDuplicata.Titulo = QStringLiteral("Duplicatas");
    SQLDuplicata = QString::fromLatin1(kDuplicatas);
    // The loading list's invoices. The printout joins its invoice condition with "and", so
    // the statement ends in "or 1 = 0": that condition binds to the false branch alone.
    Q_DuplicataRomaneio.SQL = QString::fromLatin1(kDuplicatas) +
                              QStringLiteral("\n   and nf.sequencial_romaneio = :SEQUENCIAL_ROMANEIO or 1 = 0");
    // An aggregate without grouping returns one row in any case, with quantidade 0 for a loading
    // list that has no invoices.
    Q_QuantidadeRomaneio.SQL = QStringLiteral(
        "SELECT count(*) AS quantidade FROM praxo_mat.nota_saida WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO");
    // Returns the key it was asked for when the loading list exists, and no row otherwise. Its
    // column has the same name as the parameter of the two queries above.
    Q_NotaRomaneio.SQL = QStringLiteral(
        "SELECT sequencial_romaneio FROM praxo_ven.romaneio WHERE sequencial_romaneio = :romaneio");
}

// Closed first so that a second call reads the new loading list instead of keeping the rows of the
// previous one.
void HostTradeBillForm::MostraRomaneio(qlonglong romaneio) {
    Q_NotaRomaneio.Close();
    Q_NotaRomaneio.ParamByName(QStringLiteral("romaneio"), romaneio);
    Q_NotaRomaneio.Open();
}

} // namespace praxo::host
