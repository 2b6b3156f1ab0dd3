#include "CostLineRules.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"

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
    Params out;
    for (const auto& [nome, valor] : p.Items())
        if (sql.contains(QLatin1Char(':') + nome, Qt::CaseInsensitive))
            out.Set(nome, valor);
    return out;
}

int conta(Session& s, const QString& sql, const Params& p) { return s.SelectValue(sql, usados(sql, p)).toInt(); }

std::optional<CostRefusal> semPlanoUnificado(Session& s, const CostLine& l, const Params& p) {
    const QString pares = QStringLiteral(
        "SELECT count(*) FROM praxo_ger.empenho_conta ec\n"
        " WHERE ec.codigo_empenho = :empenho AND ec.codigo_empresa = CAST(:empresa AS integer)\n"
        "   AND ec.codigo_objeto_custo IN (%1)").arg(QLatin1String(kObjetosDoUsuario));
    if (conta(s, pares, p) == 0)
        return CostRefusal{false, QStringLiteral("Empenho Inexistente ou não permitido para o usuário!")};
    if (!l.objetoCusto.isEmpty() && conta(s, pares + QStringLiteral(" AND ec.codigo_objeto_custo = :objeto"), p) == 0)
        return CostRefusal{false, QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!")};
    if (conta(s,
              QStringLiteral("SELECT count(*) FROM praxo_ger.empenho_conta ec\n"
                             "  JOIN praxo_ger.empenho e ON e.codigo_empenho = ec.codigo_empenho\n"
                             " WHERE ec.codigo_empenho = :empenho AND ec.codigo_empresa = CAST(:empresa AS integer)\n"
                             "   AND ec.codigo_objeto_custo = coalesce(nullif(:objeto, ''), '0')\n"
                             "   AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1"),
              p) == 0)
        return CostRefusal{false, QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!")};
    if (!l.objetoCusto.isEmpty() && conta(s, pares + QStringLiteral(" AND ec.codigo_objeto_custo = :objeto"), p) == 0)
        return CostRefusal{false, QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")};
    return std::nullopt;
}

std::optional<CostRefusal> comPlanoUnificado(Session& s, const CostLine& l, Params p) {
    p.Set(QStringLiteral("conta"), s.SelectValue(QLatin1String(kConta), usados(QLatin1String(kConta), p)));
    const int objetosDaConta = conta(
        s, QStringLiteral("SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo WHERE codigo_conta_contabil = :conta"), p);
    // The user's active cost objects, their link to the account being optional.
    const QString doUsuario = QStringLiteral(
        "SELECT count(*) FROM praxo_ger.objeto_custo o\n"
        " WHERE o.ativo = 1 AND o.codigo_objeto_custo IN (%1)").arg(QLatin1String(kObjetosDoUsuario));
    if (objetosDaConta > 1 && conta(s, doUsuario, p) == 0)
        return CostRefusal{false, QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!")};
    const QString doObjeto = doUsuario + QStringLiteral(" AND o.codigo_objeto_custo = :objeto");
    if (!l.objetoCusto.isEmpty() && objetosDaConta > 1 && conta(s, doObjeto, p) == 0)
        return CostRefusal{false, QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                                                 "conta, verifique no Plano de Contas Unificado, aba Objeto Custo!")};
    if (objetosDaConta > 1 &&
        conta(s,
              QStringLiteral("SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo\n"
                             " WHERE codigo_conta_contabil = :conta AND codigo_objeto_custo = coalesce(nullif(:objeto, ''), '0')"),
              p) == 0)
        return CostRefusal{false, QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!")};
    if (!l.objetoCusto.isEmpty() && objetosDaConta > 1 && conta(s, doObjeto, p) == 0)
        return CostRefusal{false, QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!")};
    return std::nullopt;
}

} // namespace

std::optional<CostRefusal> VerificaLinhaCusto(Session& session, const CostLine& linha) {
    const Params p{{QStringLiteral("empenho"), linha.empenho},
                   {QStringLiteral("objeto"), linha.objetoCusto},
                   {QStringLiteral("empresa"), linha.empresa}};
    if (BuscaConfig(session, QStringLiteral("calculo_faturamento")).toString().trimmed() != QLatin1String("METODO_C")) {
        const bool unificado = BuscaConfig(session, QStringLiteral("plano_contas_unificado")).toInt() == 1;
        if (auto r = unificado ? comPlanoUnificado(session, linha, p) : semPlanoUnificado(session, linha, p))
            return r;
    }
    const QVariant tipo = session.SelectValue(
        QStringLiteral("SELECT g.tipo FROM praxo_ger.empenho e JOIN praxo_ger.grupo_empenho g\n"
                       "    ON g.codigo_grupo_empenho = e.codigo_grupo_empenho WHERE e.codigo_empenho = :empenho"),
        {{QStringLiteral("empenho"), linha.empenho}});
    if (tipo.toString() != QLatin1String("D") && tipo.toString() != QLatin1String("I"))
        return CostRefusal{true, QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !")};
    return std::nullopt;
}

} // namespace praxo
