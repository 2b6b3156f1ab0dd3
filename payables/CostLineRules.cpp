/*
 * Decides whether one apportionment line of a payable title may be charged to its budget item and
 * cost object, and builds the statements that list the permitted codes. VerificaLinhaCusto reads
 * two settings, runs the checks for the chart in use and then tests the budget-item group. A
 * refusal travels back as a filled CostRefusal, and an empty optional means the line passes that
 * check, so the caller decides how to show it. The checks and the searches share the fragment for
 * the user's cost objects, so a change there reaches both. VerificaContaUnificada needs the result
 * of ContaDoEmpenho for the same budget item.
 */
#include "CostLineRules.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dataset.h"

namespace praxo {
namespace {

// The user's cost objects: those assigned to the employee whose user name is the session's.
const char* const kObjetosDoUsuario =
    "SELECT o.codigo_objeto_custo FROM praxo_ger.objeto_custo_funcionario o\n"
    "  JOIN praxo_rh.funcionario f ON f.id_funcionario = o.id_funcionario\n"
    " WHERE upper(trim(f.username)) = upper(trim(session_user::text))";

// The budget item's ledger account of the title's company (or of its head company).
const char* const kConta =
    "SELECT c.codigo_conta_contabil FROM praxo_fis.conta_contabil c\n"
    " WHERE c.conta = :empenho\n"
    "   AND (c.codigo_empresa = CAST(:empresa AS integer) OR c.codigo_empresa IN (\n"
    "        SELECT l.codigo_empresa FROM praxo_fis.filial l WHERE l.codigo_empresa_filial = CAST(:empresa AS integer)))\n"
    " ORDER BY c.codigo_empresa = CAST(:empresa AS integer) DESC LIMIT 1";

// Only the parameters a statement names are bound to it.
Params usados(const QString& sql, const Params& p) {
    // A parameter counts as named when the text contains a colon followed by its name, in either
    // case. This is a plain substring search, so a name that begins another placeholder would
    // match as well; keep parameter names distinct from the start.
    Params out;
    for (const auto& [nome, valor] : p.Items())
        if (sql.contains(QLatin1Char(':') + nome, Qt::CaseInsensitive))
            out.Set(nome, valor);
    return out;
}

// A null or non-numeric result becomes 0, which the checks below read as "not found".
int conta(Session& s, const QString& sql, const Params& p) { return s.SelectValue(sql, usados(sql, p)).toInt(); }

// `doUsuario`: the checks of the user's own budget items and cost objects come first; the
// "METODO_C" billing leaves them out, never the pairing of budget item and cost object.
std::optional<CostRefusal> semPlanoUnificado(Session& s, const CostLine& l, const Params& p, bool doUsuario) {
    // The text ends inside the WHERE clause on purpose, so that a further AND condition can be
    // appended for a single cost object.
    const QString pares = QStringLiteral(
        "SELECT count(*) FROM praxo_ger.empenho_conta ec\n"
        " WHERE ec.codigo_empenho = :empenho AND ec.codigo_empresa = CAST(:empresa AS integer)\n"
        "   AND ec.codigo_objeto_custo IN (%1)").arg(QLatin1String(kObjetosDoUsuario));
    // Without any pair for this company among the user's cost objects, the budget item itself is
    // refused, before its cost object is looked at.
    if (doUsuario && conta(s, pares, p) == 0)
        return CostRefusal{false, false, QStringLiteral("Empenho Inexistente ou não permitido para o usuário!")};
    if (doUsuario && !l.objetoCusto.isEmpty() && conta(s, pares + QStringLiteral(" AND ec.codigo_objeto_custo = :objeto"), p) == 0)
        return CostRefusal{false, false, QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!")};
    // The pairing is checked whatever doUsuario says, and here the budget item must also be active
    // and financial. An empty cost object is looked up as '0': nullif turns '' into null and
    // coalesce turns that into '0', so a line without one needs a pair stored under '0'.
    if (conta(s,
              QStringLiteral("SELECT count(*) FROM praxo_ger.empenho_conta ec\n"
                             "  JOIN praxo_ger.empenho e ON e.codigo_empenho = ec.codigo_empenho\n"
                             " WHERE ec.codigo_empenho = :empenho AND ec.codigo_empresa = CAST(:empresa AS integer)\n"
                             "   AND ec.codigo_objeto_custo = coalesce(nullif(:objeto, ''), '0')\n"
                             "   AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1"),
              p) == 0)
        return CostRefusal{false, false, QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!")};
    // The same query as above but without the doUsuario condition, so a filled cost object has to
    // be one of the user's under "METODO_C" too. When doUsuario is true it has already passed
    // once.
    if (!l.objetoCusto.isEmpty() && conta(s, pares + QStringLiteral(" AND ec.codigo_objeto_custo = :objeto"), p) == 0)
        return CostRefusal{false, false, QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")};
    return std::nullopt;
}

// The parameters come by value because the account is added to them here, and the caller's set
// must stay as it was.
std::optional<CostRefusal> comPlanoUnificado(Session& s, const CostLine& l, Params p, bool doUsuario) {
    // The title's own company wins over its head company, because the statement sorts the own
    // company's account first and takes one row. If the account is null, the count that follows is
    // 0, since a comparison with null matches no row.
    p.Set(QStringLiteral("conta"), s.SelectValue(QLatin1String(kConta), usados(QLatin1String(kConta), p)));
    const int objetosDaConta = conta(
        s, QStringLiteral("SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo WHERE codigo_conta_contabil = :conta"), p);
    // The user's active cost objects, their link to the account being optional.
    const QString ativosDoUsuario = QStringLiteral(
        "SELECT count(*) FROM praxo_ger.objeto_custo o\n"
        " WHERE o.ativo = 1 AND o.codigo_objeto_custo IN (%1)").arg(QLatin1String(kObjetosDoUsuario));
    // The checks in this method apply only from two cost objects upwards: with 0 or 1 linked to
    // the account it returns no refusal, while with 2 the user needs at least one active cost
    // object. This statement names no parameter, so usados leaves all of them out.
    if (doUsuario && objetosDaConta > 1 && conta(s, ativosDoUsuario, p) == 0)
        return CostRefusal{false, false, QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!")};
    // Narrows the user's active cost objects to the one on the line; both later checks of that
    // cost object use this text.
    const QString doObjeto = ativosDoUsuario + QStringLiteral(" AND o.codigo_objeto_custo = :objeto");
    if (doUsuario && !l.objetoCusto.isEmpty() && objetosDaConta > 1 && conta(s, doObjeto, p) == 0)
        return CostRefusal{false, false, QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                                                 "conta, verifique no Plano de Contas Unificado, aba Objeto Custo!")};
    // Here the cost object must be linked to the account itself, not just to the user. As in the
    // other variant, an empty one is looked up as '0'.
    if (objetosDaConta > 1 &&
        conta(s,
              QStringLiteral("SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo\n"
                             " WHERE codigo_conta_contabil = :conta AND codigo_objeto_custo = coalesce(nullif(:objeto, ''), '0')"),
              p) == 0)
        return CostRefusal{false, false, QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!")};
    // Repeats the check of the user's cost object without doUsuario, so it also holds when the
    // billing setting skipped the first round.
    if (!l.objetoCusto.isEmpty() && objetosDaConta > 1 && conta(s, doObjeto, p) == 0)
        return CostRefusal{false, false, QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")};
    return std::nullopt;
}

} // namespace

// The chart-specific checks run first and the group test last, so a line that fails both reports
// the chart refusal. Only the group refusal is marked as an error; the earlier ones leave both
// flags false and so are warnings.
std::optional<CostRefusal> VerificaLinhaCusto(Session& session, const CostLine& linha) {
    // One set serves every statement of both variants, since conta binds just the names each of
    // them contains.
    const Params p{{QStringLiteral("empenho"), linha.empenho},
                   {QStringLiteral("objeto"), linha.objetoCusto},
                   {QStringLiteral("empresa"), linha.empresa}};
    // Any other value of the setting, an empty one included, keeps the user checks on.
    const bool doUsuario =
        BuscaConfig(session, QStringLiteral("calculo_faturamento")).toString().trimmed() != QLatin1String("METODO_C");
    // Only the value 1 selects the unified chart; a null setting reads as 0 and selects the
    // company's budget-item table.
    const bool unificado = BuscaConfig(session, QStringLiteral("plano_contas_unificado")).toInt() == 1;
    if (auto r = unificado ? comPlanoUnificado(session, linha, p, doUsuario) : semPlanoUnificado(session, linha, p, doUsuario))
        return r;
    const QVariant tipo = session.SelectValue(
        QStringLiteral("SELECT g.tipo FROM praxo_ger.empenho e JOIN praxo_ger.grupo_empenho g\n"
                       "    ON g.codigo_grupo_empenho = e.codigo_grupo_empenho WHERE e.codigo_empenho = :empenho"),
        {{QStringLiteral("empenho"), linha.empenho}});
    // A null type turns into an empty string and is refused like any other type, so a budget item
    // without a group does not pass.
    if (tipo.toString() != QLatin1String("D") && tipo.toString() != QLatin1String("I"))
        return CostRefusal{true, false, QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !")};
    return std::nullopt;
}

namespace {

// The budget items a line may take: without the unified chart those the company pairs with
// a cost object of the user; with it the financial leaf accounts of the company or of its head
// company. Both: active, financial, of a "D" or "I" group.
const char* const kEmpenhosSemPlano = R"SQL(SELECT DISTINCT e.descricao AS "Descrição", e.codigo_empenho AS "Código Empenho"
  FROM praxo_ger.empenho e
  JOIN praxo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho
  JOIN praxo_ger.empenho_conta ec ON ec.codigo_empenho = e.codigo_empenho
 WHERE ec.codigo_empresa = CAST(:empresa AS integer) AND ec.codigo_objeto_custo IN (%1)
   AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND g.tipo IN ('D', 'I'))SQL";

// The budget item's code is matched with the account number. DISTINCT folds the rows of an account
// that exists in both the company and its head company into one, as only description and code are
// selected. The text ends in the WHERE clause so that SqlEmpenhosPermitidos can append its last
// condition.
const char* const kEmpenhosUnificado = R"SQL(SELECT DISTINCT e.descricao AS "Descrição", e.codigo_empenho AS "Conta Contábil"
  FROM praxo_ger.empenho e
  JOIN praxo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho
  JOIN praxo_fis.conta_contabil c ON c.conta = e.codigo_empenho
 WHERE (c.codigo_empresa = CAST(:empresa AS integer) OR c.codigo_empresa IN (
        SELECT l.codigo_empresa FROM praxo_fis.filial l WHERE l.codigo_empresa_filial = CAST(:empresa AS integer)))
   AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0
   AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND g.tipo IN ('D', 'I'))SQL";

} // namespace

// The statement becomes a subquery named x, so it must be a single SELECT without a closing
// semicolon. Callers may pass more parameters than it names.
int ContaRegistros(Session& session, const QString& sql, const Params& parametros) {
    return conta(session, QStringLiteral("SELECT count(*) FROM (") + sql + QStringLiteral(") x"), parametros);
}

QString SqlEmpenhosPermitidos(bool unificado, bool restrito) {
    // The column captions hold accented letters, hence fromUtf8. Only the variant without the
    // unified chart has a %1 to fill with the user's cost objects.
    QString sql = unificado ? QString::fromUtf8(kEmpenhosUnificado)
                            : QString::fromUtf8(kEmpenhosSemPlano).arg(QLatin1String(kObjetosDoUsuario));
    // The caller must supply :codigo for the exact check or :WordSearch for the search, never
    // both, because just one of them is in the text.
    if (restrito)
        sql += QStringLiteral("\n   AND e.codigo_empenho = :codigo");
    else
        sql += QStringLiteral("\n   AND e.descricao ILIKE :WordSearch");
    return sql;
}

// Three forms result. With the unified chart and porConta the list is limited to the account and
// needs :conta; with the unified chart alone it holds all active cost objects of the user; without
// that chart porConta has no effect, and the pairs of :empenho and :empresa set the limit.
QString SqlObjetosPermitidos(bool unificado, bool porConta, bool restrito) {
    QString sql = QStringLiteral(
                      "SELECT o.descricao AS \"Descrição\", o.codigo_objeto_custo AS \"Código\"\n"
                      "  FROM praxo_ger.objeto_custo o\n"
                      " WHERE o.ativo = 1 AND o.codigo_objeto_custo IN (%1)")
                      .arg(QLatin1String(kObjetosDoUsuario));
    if (unificado && porConta)
        sql += QStringLiteral("\n   AND o.codigo_objeto_custo IN (SELECT x.codigo_objeto_custo FROM praxo_fis.conta_contabil_objeto_custo x\n"
                              "        WHERE x.codigo_conta_contabil = CAST(:conta AS bigint))");
    else if (!unificado)
        sql += QStringLiteral("\n   AND o.codigo_objeto_custo IN (SELECT ec.codigo_objeto_custo FROM praxo_ger.empenho_conta ec\n"
                              "        WHERE ec.codigo_empenho = :empenho AND ec.codigo_empresa = CAST(:empresa AS integer))");
    // Added last, so the exact code or the description filter narrows whichever form was built
    // above.
    sql += restrito ? QStringLiteral("\n   AND o.codigo_objeto_custo = :codigo") : QStringLiteral("\n   AND o.descricao ILIKE :WordSearch");
    return sql;
}

// One query fetches the account with its cost-object count and the lowest linked code. As in
// kConta, the title's own company is preferred: if both it and its head company have the account,
// only the own row is returned.
ContaEmpenho ContaDoEmpenho(Session& session, const QString& empenho, const QVariant& empresa) {
    Dataset r;
    session.Select(r, QStringLiteral(
        "SELECT /*PRG #4046*/ coalesce(c.possui_centro_custo, 0) AS possui_centro_custo,\n"
        "       (SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) AS possui_objeto_custo,\n"
        "       (SELECT min(o.codigo_objeto_custo) FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) AS codigo_objeto_custo,\n"
        "       (SELECT oc.descricao FROM praxo_ger.objeto_custo oc WHERE oc.codigo_objeto_custo =\n"
        "          (SELECT min(o.codigo_objeto_custo) FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "            WHERE o.codigo_conta_contabil = c.codigo_conta_contabil)) AS descricao,\n"
        "       c.codigo_conta_contabil, c.conta\n"
        "  FROM praxo_fis.conta_contabil c\n"
        " WHERE c.conta = :empenho\n"
        "   AND (c.codigo_empresa = CAST(:empresa AS integer) OR c.codigo_empresa IN (\n"
        "        SELECT l.codigo_empresa FROM praxo_fis.filial l WHERE l.codigo_empresa_filial = CAST(:empresa AS integer)))\n"
        " ORDER BY c.codigo_empresa = CAST(:empresa AS integer) DESC LIMIT 1"),
        {{QStringLiteral("empenho"), empenho}, {QStringLiteral("empresa"), empresa}});
    ContaEmpenho c;
    // Without an account the defaults go back: both counters 0, the texts empty and the account
    // code null.
    if (r.IsEmpty())
        return c;
    c.possuiCentroCusto = r.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger();
    c.possuiObjetoCusto = r.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
    // The query takes the lowest code, which identifies the cost object only when there is a
    // single one. With a count of 1 it is copied; with 3 the code and description stay empty, so
    // that no arbitrary choice is passed on.
    if (c.possuiObjetoCusto == 1) {
        c.codigoObjetoCusto = r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsString();
        c.descricaoObjetoCusto = r.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    // Filled whatever the count is, because VerificaContaUnificada looks up the allowed cost
    // objects by this code.
    c.codigoContaContabil = r.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value();
    c.conta = r.FieldByName(QStringLiteral("CONTA")).AsString();
    return c;
}

// Settles the minimum first, then the actual term, and asks for a release only when the term is
// too short.
std::optional<CostRefusal> VerificaPrazoMinimoLinha(Session& session, const CostLine& linha, const CostTitle& titulo) {
    // A settled title starts from 0 and the company's setting is not even read.
    int minimo = titulo.liquidado ? 0
                                  : session.SelectValue(QStringLiteral("SELECT coalesce(dias_minimo_vencimento, 0) FROM praxo_fin.parametros\n"
                                                                       " WHERE codigo_empresa = CAST(:local AS integer)"),
                                                        {{QStringLiteral("local"), titulo.empresaLocal}})
                                        .toInt();
    const QVariant doEmpenho = session.SelectValue(
        QStringLiteral("SELECT min(dias_minimo_vencimento) FROM praxo_fin.parametros_empenho\n"
                       " WHERE codigo_empresa = CAST(:empresa AS integer) AND codigo_empenho = :empenho"),
        {{QStringLiteral("empresa"), linha.empresa}, {QStringLiteral("empenho"), linha.empenho}});
    // The budget item's figure replaces the starting one, for settled titles too. A company
    // minimum of 10 with an item figure of 0 gives 0 and turns the check off; a null or negative
    // figure leaves the 10 in place.
    if (!doEmpenho.isNull() && doEmpenho.toInt() >= 0)
        minimo = doEmpenho.toInt();
    // With either date missing the term counts as 0 days, which falls short of any positive
    // minimum.
    const qint64 dias = titulo.emissao.isValid() && titulo.vencimento.isValid() ? titulo.emissao.daysTo(titulo.vencimento) : 0;
    // A term equal to the minimum passes. From 1 to 10 March is 9 days: enough for a minimum of 9,
    // but with 10 the release below decides.
    if (minimo <= 0 || dias >= minimo)
        return std::nullopt;
    // Any result other than 0 lets the due date through. The invalid QTime makes the time
    // midnight, so only the date matters to the value passed.
    if (VerificaLiberacaoVencimentoPagar(session, linha.empresa.toDouble(), titulo.fornecedor.toDouble(), titulo.numero,
                                         UsuarioBanco(session).trimmed().toUpper(), QDateTime(titulo.vencimento, QTime())) != 0)
        return std::nullopt;
    return CostRefusal{false, true, QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo)};
}

// Completes VerificaLinhaCusto for the unified chart; the account passed in must belong to the
// line's budget item.
std::optional<CostRefusal> VerificaContaUnificada(Session& session, const CostLine& linha, const ContaEmpenho& conta) {
    // This starts at one cost object, whereas comPlanoUnificado starts at two, so an account with
    // exactly one is enforced only here. The empty cost object is not read as '0' in this query.
    if (conta.possuiObjetoCusto >= 1 &&
        session.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_ger.objeto_custo o\n"
                                           "  JOIN praxo_fis.conta_contabil_objeto_custo x ON x.codigo_objeto_custo = o.codigo_objeto_custo\n"
                                           " WHERE o.ativo = 1 AND o.codigo_objeto_custo = :objeto\n"
                                           "   AND x.codigo_conta_contabil = CAST(:conta AS bigint)"),
                            {{QStringLiteral("objeto"), linha.objetoCusto}, {QStringLiteral("conta"), conta.codigoContaContabil}})
                .toInt() == 0)
        return CostRefusal{true, false,
                           QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ")};
    // Uses the same statement as the search in its exact form, so a typed code is held to the
    // conditions of the list. An empty budget item skips the check.
    if (!linha.empenho.isEmpty() &&
        ContaRegistros(session, SqlEmpenhosPermitidos(true, true),
                       {{QStringLiteral("empresa"), linha.empresa}, {QStringLiteral("codigo"), linha.empenho}}) == 0)
        return CostRefusal{true, false,
                           QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
                                          "cadastro de Plano de Contas! ")};
    return std::nullopt;
}

bool DistribuicaoDaNota(Session& session, const CostTitle& titulo) {
    // Both are needed: a link to an entry invoice and the origin "M".
    if (titulo.notaEntrada.isNull() || titulo.origem != QLatin1String("M"))
        return false;
    // The setting is the starting date of the rule; while it is null, no title is bound to its
    // invoice.
    const QVariant desde = BuscaConfig(session, QStringLiteral("data_sistema_custo_ne"));
    if (desde.isNull())
        return false;
    const QVariant entrada = session.SelectValue(
        QStringLiteral("SELECT data_entrada FROM praxo_mat.nota_entrada\n"
                       " WHERE sequencial_nota_entrada = CAST(:nota AS bigint) AND origem = 'M'"),
        {{QStringLiteral("nota"), titulo.notaEntrada}});
    // The starting day itself counts. With the setting at 1 May, an invoice entered on 1 May binds
    // the title and one of 30 April does not; an invoice without an entry date never does.
    return !entrada.isNull() && desde.toDate() <= entrada.toDate();
}

QString MensagemDistribuicaoDaNota() {
    return QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
                          "Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
}

} // namespace praxo
