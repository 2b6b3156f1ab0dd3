/*
 * Prints the chosen open titles as trade bills, one print job per bill. ImprimeDuplicatasVantreza
 * asks for the late-payment rate, runs the main query and, for each row, gathers what the page
 * needs into a Bill: the form, the rural producer's record, the trade agreement note and the
 * masked tax number. The table of items turns the Bill into text, and the title's observations are
 * printed beside it. Each bill has its own dialog and its own transaction, so an error stops the
 * run but leaves the bills already confirmed marked as printed.
 */
#include "DuplicataVantreza.h"

#include "PrintoutFormats.h"
#include "PrintoutText.h"
#include "TF_Duplicata.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "routines/text/Accents.h"
#include "routines/text/Strings.h"

#include <QDate>

#include <optional>

namespace praxo::pagamento {

namespace {

// One row per open title in key list 2. A setting of 'O' prints the original due date, any other
// value the current one. The lateral join takes the first linked invoice, so a title with several
// is not repeated, and being a left join it keeps a title with none, whose nota_dia_saida is then
// null. Client and collection kind are inner joins: a title lacking either is dropped. The
// configuration is cross joined, so that table must hold at least one row. The column aliases are
// the names the item table looks up.
const char* const kDuplicatas =
    "select titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao, titulo.valor,\n"
    "       titulo.desconto, titulo.data_desconto, titulo.abatimento,\n"
    "       case when c.impressao_vencimento_fat = 'O' then titulo.data_vencimento_original\n"
    "            else titulo.data_vencimento end as data_vencimento,\n"
    "       ec.descricao as descricao_especie_cobranca,\n"
    "       cli.razao_social, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual, cli.uf,\n"
    "       trim(coalesce(cli.endereco, '') || ' ' || coalesce(cli.numero, '')) as endereco,\n"
    "       trim(coalesce(cli.endereco_cobranca, '') || ' ' || coalesce(cli.numero_cobranca, '')\n"
    "            || case when cli.cep_cobranca is not null then ' - CEP.' || cli.cep_cobranca else '' end\n"
    "            || case when cli.cidade_cobranca is not null then ' - ' || cli.cidade_cobranca else '' end\n"
    "            || case when cli.uf_cobranca is not null then '-' || cli.uf_cobranca else '' end) as praca_pagamento,\n"
    "       coalesce(cli.bairro_cobranca, cli.bairro, ' - ') as bairro_cobranca,\n"
    "       cli.cidade as descricao,\n"
    "       case when rep.codigo_representante is null then ''\n"
    "            else rep.codigo_representante || ' - ' || rep.razao_social end as representante,\n"
    "       case when ban.codigo_banco is null then '' else ban.codigo_banco || ' - ' || ban.nome end as banco,\n"
    "       to_char(ns.data_saida, 'DD') as nota_dia_saida\n"
    "  from praxo_fin.titulo_receber titulo\n"
    "  join praxo_fin.cliente cli on cli.codigo_cliente = titulo.codigo_cliente\n"
    "  join praxo_fin.especie_cobranca ec on ec.id_especie_cobranca = titulo.id_especie_cobranca\n"
    "  cross join (select impressao_vencimento_fat from praxo.config_praxo limit 1) c\n"
    "  left join praxo_fin.representante rep on rep.codigo_representante = titulo.codigo_representante\n"
    "  left join praxo_fin.banco ban on ban.codigo_banco = titulo.codigo_banco\n"
    "  left join lateral (select n.data_saida\n"
    "                       from praxo_fin.relacionamento_titulo_receber rt\n"
    "                       join praxo_mat.nota_saida n on n.sequencial_nota_saida = rt.sequencial_nota_saida\n"
    "                      where rt.sequencial_titulo_receber = titulo.sequencial_titulo_receber\n"
    "                      order by rt.sequencial_relacionamento limit 1) ns on true\n"
    " where titulo.sequencial_titulo_receber in (select numero from praxo.clausula_in where chave = 2)\n"
    "   and titulo.data_baixa is null\n"
    " order by titulo.sequencial_titulo_receber";

// The order by id fixes which observation comes on which printed line, since each row takes the
// next line down.
const char* const kObservacoes =
    "select id_titulo_receber_observacao, sequencial_titulo_receber, observacao1, observacao2, observacao3,\n"
    "       observacao4\n"
    "  from praxo_fin.titulo_receber_observacao\n"
    " where sequencial_titulo_receber = :sequencial_titulo_receber\n"
    " order by id_titulo_receber_observacao";

// Gives at most one row, from the first link that leads through a point-of-sale sale to a rural
// property. A title without such a sale gives an empty result, and produtorOu then uses the
// client's data.
const char* const kProdutor =
    "select pr.inscricao_produtor, pr.endereco, pr.cidade, pr.cep, pr.uf\n"
    "  from praxo_fin.relacionamento_titulo_receber rt\n"
    "  join praxo_fin.venda_pdv v on v.id_venda_pdv = rt.id_venda_pdv\n"
    "  join praxo_coop.propriedade_rural pr on pr.id_propriedade_rural = v.id_propriedade_rural\n"
    " where rt.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
    " order by rt.sequencial_relacionamento limit 1";

// Only whether a row comes back matters. It takes both an instruction of the title whose
// campo_modificacao is 'A' and an item with a contractual discount on an order linked to the same
// title.
const char* const kAcordo =
    "select 1\n"
    "  from praxo_fin.instrucao_titulo it\n"
    "  join praxo_fin.instrucao_cobranca ic on ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
    " where it.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
    "   and ic.campo_modificacao = 'A'\n"
    "   and exists (select 1\n"
    "                 from praxo_fin.relacionamento_titulo_receber rt\n"
    "                 join praxo_ven.item_pedido ip on ip.sequencial_pedido = rt.sequencial_pedido\n"
    "                where rt.sequencial_titulo_receber = it.sequencial_titulo_receber\n"
    "                  and ip.desconto_contratual > 0)\n"
    " limit 1";

// %S is a marker swapped by a plain, case-sensitive replace, not a print format: with "5,00%" the
// line ends in "DE 5,00% AO MES".
const QString kCondicoes = QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES");

// What one bill's items read.
struct Bill {
    // The form and the producer query are references and show whatever row they stand on, so a
    // Bill must be built after both are positioned and used before either moves.
    TF_Duplicata& form;
    Query& produtor;
    QString acordo;
    QString cgc;  // masked before the job opens

    QString campo(const char* nome) const {
        return form.Q_DuplicataImpressao.FieldByName(QLatin1String(nome)).AsString();
    }
    double numero(const char* nome) const {
        return form.Q_DuplicataImpressao.FieldByName(QLatin1String(nome)).AsFloat();
    }
    QDate data(const char* nome) const { return form.Q_DuplicataImpressao.FieldByName(QLatin1String(nome)).AsDate(); }
    // The producer's field when the sale came from a rural property and it is filled.
    QString produtorOu(const char* campoProdutor, const char* campoCliente) const {
        // The choice is made field by field: a producer record with a city but no postal code
        // prints its own city beside the client's postal code.
        const QString p = produtor.IsEmpty() ? QString() : produtor.FieldByName(QLatin1String(campoProdutor)).AsString();
        return p.isEmpty() ? campo(campoCliente) : p;
    }
    // A number as its field writes it, with the decimal comma.
    QString textoNumero(const char* nome) const { return campo(nome).replace(QLatin1Char('.'), QLatin1Char(',')); }
};

// The function returns nullopt to leave the item off the page; an empty string still counts as
// text and is sent to the printer.
struct ItemBill {
    int linha;
    int coluna;
    FontesTexto fontes;
    std::optional<QString> (*conteudo)(const Bill&);
};

using O = std::optional<QString>;
// The lambda captures nothing, so it fits the function pointer in ItemBill and takes everything
// from the Bill. In the conditional items both branches are an O, because a QString and an empty
// O{} would not share a type there.
#define ITEM(expr) [](const Bill& b) -> O { return expr; }

QString mes(const QDate& d) { return MaiusculasAscii(NomeMes(d.month())); }
QString extenso(const QString& linha) { return MaiusculasAscii(RemoveAcentos(linha)); }
bool abatimento(const Bill& b) { return b.numero("abatimento") > 0; }

const ItemBill kItens[] = {
    {7, 56, 0,
     ITEM(QStringLiteral("%1 DE %2 DE %3")
              .arg(b.data("data_emissao").day(), 2, 10, QLatin1Char('0'))
              .arg(mes(b.data("data_emissao")))
              .arg(b.data("data_emissao").year(), 4, 10, QLatin1Char('0')))},
    {9, 7, 0, ITEM(mes(b.data("data_emissao")))},
    {9, 22, 0, ITEM(QStringLiteral("%1").arg(b.data("data_emissao").year(), 4, 10, QLatin1Char('0')))},
    {11, 29, comp17, ITEM(b.campo("numero_titulo"))},
    {11, 38, 0, ITEM(QStringLiteral("R$"))},
    {11, 41, 0, ITEM(FormataNumero(b.numero("valor"), QStringLiteral(",0.00")).rightJustified(10))},
    {11, 53, comp17, ITEM(b.campo("numero_titulo"))},
    {11, 62, comp12,
     ITEM(b.data("data_emissao") == b.data("data_vencimento") ? QStringLiteral("C/Apresen.") : b.campo("data_vencimento"))},
    {13, 36, comp17,
     ITEM(abatimento(b) ? O{QStringLiteral("R$ ") + b.textoNumero("abatimento") + QStringLiteral(" ") + b.acordo} : O{})},
    {13, 38, 0, ITEM(!abatimento(b) && b.numero("desconto") > 0 ? O{b.textoNumero("desconto")} : O{})},
    {13, 60, 0, ITEM(!abatimento(b) && b.numero("desconto") > 0 ? O{b.campo("data_desconto")} : O{})},
    {14, 38, comp17, ITEM(b.form.CondicoesEspeciais)},
    {15, 39, 0, ITEM(b.campo("razao_social"))},
    {16, 39, 0, ITEM(b.produtorOu("endereco", "endereco"))},
    {17, 39, 0, ITEM(b.produtorOu("cidade", "descricao"))},
    {17, 66, comp17, ITEM(b.produtorOu("cep", "cep"))},
    {17, 77, comp17, ITEM(b.produtorOu("uf", "uf") + QStringLiteral(" "))},
    {18, 39, comp17, ITEM(b.campo("praca_pagamento").left(70))},
    {19, 39, comp17, ITEM(b.campo("bairro_cobranca").left(50))},
    {20, 39, comp17, ITEM(b.cgc)},
    {20, 66, comp17, ITEM(b.produtorOu("inscricao_produtor", "inscricao_estadual"))},
    {22, 38, 0, ITEM(extenso(b.form.LinhaExtenso1))},
    {23, 38, 0, ITEM(extenso(b.form.LinhaExtenso2))},
    {24, 38, 0, ITEM(extenso(b.form.LinhaExtenso3))},
    {31, 29, 0, ITEM(b.campo("nota_dia_saida").trimmed().isEmpty() ? O{} : O{b.campo("nota_dia_saida")})},
    {32, 29, 0, ITEM(b.campo("descricao_especie_cobranca"))},
    {33, 29, 0, ITEM((QStringLiteral("REPRESENTANTE.: ") + b.campo("representante")).left(52))},
};

#undef ITEM

void perguntaCondicoes(TF_Duplicata& form) {
    // The answer is kept on the form, so a second run with the same form does not ask again.
    if (form.CondicoesInformadas)
        return;
    const QString padrao = QStringLiteral("5,00%");
    const QString resposta =
        Dialogs().Input(QStringLiteral("Condições Especiais"), QString(), padrao).value_or(padrao);
    // No answer from the dialog falls back to the default rate, while a blank answer is taken as a
    // choice and leaves the conditions line empty.
    form.CondicoesEspeciais =
        resposta.trimmed().isEmpty() ? QString() : QString(kCondicoes).replace(QStringLiteral("%S"), resposta);
    form.CondicoesInformadas = true;
}

QString cgcMascarado(const TF_Duplicata& form) {
    const Dataset& q = form.Q_DuplicataImpressao;
    const QString cgc = q.FieldByName(QStringLiteral("cgc")).AsString();
    try {
        // Any type other than "J", a blank one included, is formatted as a CPF.
        return q.FieldByName(QStringLiteral("tipo_pessoa")).AsString() == QLatin1String("J") ? FormataCNPJ(cgc)
                                                                                             : FormataCPF(cgc);
    } catch (const Error& e) {
        // The formatter's message alone would not say which bill it concerns, so the title's key
        // and number are put in front of it.
        throw Error(QStringLiteral("Duplicata do título %1 (%2): %3")
                        .arg(q.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsString(),
                             q.FieldByName(QStringLiteral("numero_titulo")).AsString(), e.message()));
    }
}

// A title that is no longer 'G' is left as it is, without an error, so reprinting a bill does not
// fail here.
void marcaDuplicata(Session& sessao, qint64 titulo) {
    Query q(sessao);
    q.SQL = QStringLiteral(
        "update PRAXO_FIN.TITULO_RECEBER set situacao_duplicata = 'I' "
        "where sequencial_titulo_receber = :p_sequencial_titulo_receber and situacao_duplicata = 'G'");
    q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"), titulo);
    q.ExecSQL();
}

} // namespace

QString SqlDuplicatasVantreza() { return QString::fromLatin1(kDuplicatas); }

void ImprimeDuplicatasVantreza(TF_Duplicata& form, Session& sessao) {
    // Asked before the queries open, because the text is the same for all the bills of the run.
    perguntaCondicoes(form);

    Query& duplicatas = form.Q_DuplicataImpressao;
    duplicatas.Close();
    duplicatas.SQL = SqlDuplicatasVantreza();
    duplicatas.Open();
    duplicatas.First();
    // The statement is set once; in the loop only the parameter changes, with a close and reopen
    // for each title.
    form.Q_ObservacaoTitulo.Close();
    form.Q_ObservacaoTitulo.SQL = QString::fromLatin1(kObservacoes);
    Query produtor(sessao);
    produtor.SQL = QString::fromLatin1(kProdutor);
    TextPrinter& impressora = form.RDprintDuplicata;

    while (!duplicatas.Eof()) {
        const qint64 titulo = duplicatas.FieldByName(QStringLiteral("sequencial_titulo_receber")).AsLargeInt();
        // Worked out before Abrir, so an invalid number stops the run with no job open to discard.
        const QString cgc = cgcMascarado(form);

        impressora.Abrir();
        try {
            Query acordo(sessao);
            acordo.SQL = QString::fromLatin1(kAcordo);
            acordo.ParamByName(QStringLiteral("p_sequencial_titulo_receber"), titulo);
            acordo.Open();
            // Closed first so that the reopened query answers for this title and not for the
            // previous one.
            produtor.Close();
            produtor.ParamByName(QStringLiteral("p_sequencial_titulo_receber"), titulo);
            produtor.Open();

            form.ExtensoDuplicata.SetValor(duplicatas.FieldByName(QStringLiteral("valor")).AsFloat());
            form.TextoExtenso = (form.ExtensoDuplicata.Texto() + QLatin1Char(' ') + QString(135, QLatin1Char('*'))).trimmed();
            form.LinhaExtenso1 = form.TextoExtenso.mid(0, 43);
            form.LinhaExtenso2 = form.TextoExtenso.mid(43, 43);
            form.LinhaExtenso3 = form.TextoExtenso.mid(86, 43);

            const Bill bill{form, produtor, acordo.IsEmpty() ? QString() : QStringLiteral("REF. ACORDO COMERCIAL"), cgc};
            for (const ItemBill& item : kItens)
                if (const O texto = item.conteudo(bill))
                    impressora.ImpF(item.linha, item.coluna, *texto, item.fontes);

            Query& obs = form.Q_ObservacaoTitulo;
            obs.Close();
            obs.ParamByName(QStringLiteral("sequencial_titulo_receber"), titulo);
            obs.Open();
            // The observations start level with the discount line and go down one line per row.
            // Their last column is padded to 10 characters, so from 17 it ends at 26, short of the
            // items on the right.
            int linha = 13;
            for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
                impressora.Imp(linha, 2, obs.FieldByName(QStringLiteral("observacao1")).AsString());
                impressora.Imp(linha, 5, obs.FieldByName(QStringLiteral("observacao2")).AsString());
                impressora.Imp(linha, 13, obs.FieldByName(QStringLiteral("observacao3")).AsString());
                impressora.Imp(linha, 17,
                               FormataNumero(obs.FieldByName(QStringLiteral("observacao4")).AsFloat(), QStringLiteral("0.00"))
                                   .rightJustified(10));
            }

            // The mark is made before the job is closed, so a database error comes up while the
            // job can still be discarded.
            if (impressora.Setup()) {
                Transaction marca(sessao);
                marcaDuplicata(sessao, titulo);
                impressora.Fechar();  // raises when the printer refuses: the mark goes with it
                marca.Commit();
            } else {
                // Not confirmed: the job is closed, the title keeps its state and the loop goes on
                // to the next bill.
                impressora.Fechar();
            }
        } catch (...) {
            // By now the bill's transaction, if one was begun, has been destroyed uncommitted. The
            // job may be closed already, hence the test. Rethrowing ends the run, and the
            // remaining bills are not printed.
            if (impressora.Aberto())
                impressora.Descartar();
            throw;
        }
        duplicatas.Next();
    }
}

} // namespace praxo::pagamento
