#include "RemessaQueries.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "collection/remittance/WriterRegistry.h"

#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/Session.h"
#include "platform/Errors.h"

#include <QRegularExpression>

#include <memory>

namespace praxo::remessa {

namespace {

// The view the remittance query reads, and whose columns a writer's are chosen from.
constexpr char kVistaRemessa[] = "praxo_fin.vw_remessa_cnab400";

// The line counter: each row's place in the file, the header being line 1.
constexpr char kSequencialLinha[] = "sequencial_linha";

// The keys the lines are written in the order of.
constexpr const char* kOrdemLinhas[] = {"sequencial_titulo_receber", "sequencial_instrucao_receber"};

// The columns worked out over the whole remittance, in the order vw_remessa_totais gives them
// after the remittance (its row type is built in that order).
constexpr const char* kTotais[] = {
    "total_linhas",           "qtd_titulos",              "valor_total_titulos",       "qtde_cobranca_simples",
    "qtde_cobranca_vinculada", "qtde_cobranca_caucionada", "qtde_cobranca_descontada",  "valor_cobranca_simples",
    "valor_cobranca_vinculada", "valor_cobranca_caucionada", "valor_cobranca_descontada",
};

bool findTotal(const QString& name) {
    for (const char* total : kTotais)
        if (name == QLatin1String(total))
            return true;
    return false;
}

// The row of vw_remessa_totais for the remittance, its own row type, holding only the totals
// named (NULL for the others): the planner works out no aggregate nobody reads, and drops the
// joins to the titles and portfolios when the line count is all that is asked for. A whole
// row of the view would keep every one of them.
QString totalsRow(const QStringList& names) {
    QStringList fields{QStringLiteral("t.sequencial_remessa")};
    for (const char* total : kTotais) {
        const QString name = QLatin1String(total);
        fields << (names.contains(name) ? QStringLiteral("t.%1").arg(name) : QStringLiteral("NULL"));
    }
    return QStringLiteral(
               "(SELECT ROW(%1)::praxo_fin.vw_remessa_totais FROM praxo_fin.vw_remessa_totais t\n"
               "           WHERE t.sequencial_remessa = :SEQUENCIAL_REMESSA) AS totais")
        .arg(fields.join(QStringLiteral(", ")));
}

// The columns given, lower case and checked, the line count among them.
QStringList plainNames(const QStringList& columns) {
    QStringList names{QStringLiteral("total_linhas")};
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    for (const QString& column : columns) {
        const QString name = column.trimmed().toLower();
        if (!plainName.match(name).hasMatch())
            throw Error(QStringLiteral("Coluna inválida para a consulta da remessa: \"%1\".").arg(column));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

QString SqlRemessaCNAB400(const QStringList& columns) {
    if (columns.isEmpty())
        return QStringLiteral(
                   "SELECT * FROM %1\n"
                   " WHERE sequencial_remessa = :SEQUENCIAL_REMESSA\n"
                   "   AND codigo_banco_remessa = CAST(:CODIGO_BANCO AS integer)::text\n"
                   " ORDER BY ordem_linha")
            .arg(QLatin1String(kVistaRemessa));
    // The lines' own columns only, in the order of the keys they are numbered by: the server
    // numbers nothing and totals nothing over the lines, so no window holds every formatted
    // line (read whole, the statement formats them in parallel workers; through the host's
    // cursor its plan is serial). The totals come from one read of vw_remessa_totais in the
    // same statement (the same lines), the line counter from each row's place
    // (LinhasDaRemessa).
    QStringList linhas, lista, totais;
    for (const QString& name : plainNames(columns)) {
        if (name == QLatin1String(kSequencialLinha))
            continue;
        if (findTotal(name)) {
            lista << QStringLiteral("(l.totais).%1").arg(name);
            totais << name;
        } else {
            linhas << name;
            lista << QStringLiteral("l.%1").arg(name);
        }
    }
    // The outer query orders the file itself: the subquery's order is what a plan gives, not
    // what SQL promises. Its keys are carried out of the subquery when the writer does not read
    // them, and stay out of what it reads; the subquery being in that order already, the
    // planner adds no sort for it.
    QStringList chaves, ordem;
    for (const char* key : kOrdemLinhas) {
        const QString name = QLatin1String(key);
        if (!linhas.contains(name))
            linhas << name;
        chaves << name;
        ordem << QStringLiteral("l.%1").arg(name);
    }
    return QStringLiteral(
               "SELECT %1 FROM (\n"
               "  SELECT %2,\n"
               "         %3\n"
               "    FROM %4\n"
               "   WHERE sequencial_remessa = :SEQUENCIAL_REMESSA\n"
               "     AND codigo_banco_remessa = CAST(:CODIGO_BANCO AS integer)::text\n"
               "   ORDER BY %5) l\n"
               " ORDER BY %6")
        .arg(lista.join(QStringLiteral(", ")), linhas.join(QStringLiteral(", ")), totalsRow(totais),
             QLatin1String(kVistaRemessa), chaves.join(QStringLiteral(", ")), ordem.join(QStringLiteral(", ")));
}

QStringList RemittanceTotals() {
    QStringList names;
    for (const char* total : kTotais)
        names << QLatin1String(total);
    return names;
}

RowNumberColumn LinhasDaRemessa(const QStringList& columns) {
    for (const QString& column : columns)
        if (column.trimmed().toLower() == QLatin1String(kSequencialLinha))
            return {QStringLiteral("SEQUENCIAL_LINHA"), 2, 6};
    return {};
}

QString SqlLinhasRemessa() {
    // The rows of the remittance query are those of vw_remessa_instrucao whose remittance has an
    // account, agency and bank (the view joins them to every line).
    return QStringLiteral(
        "SELECT count(*) + 2 FROM praxo_fin.vw_remessa_instrucao l\n"
        "  JOIN praxo_fin.remessa r ON r.sequencial_remessa = l.sequencial_remessa\n"
        "  JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente\n"
        "  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia\n"
        "  JOIN praxo_fin.banco br ON br.codigo_banco = r.codigo_banco\n"
        " WHERE l.sequencial_remessa = :SEQUENCIAL_REMESSA\n"
        "   AND r.codigo_banco = CAST(:CODIGO_BANCO AS integer)");
}

qint64 RemittanceLineCount(Session& session, int codigoBanco, qlonglong sequencialRemessa) {
    return session
        .SelectValue(SqlLinhasRemessa(), {{QStringLiteral("CODIGO_BANCO"), codigoBanco},
                                          {QStringLiteral("SEQUENCIAL_REMESSA"), sequencialRemessa}})
        .toLongLong();
}

void RefuseLinesPastCounter(Session& session, const QString& exportName, int codigoBanco, qlonglong sequencialRemessa,
                            int layoutIndex, LotCounterWidths widths) {
    const WriterDescription* writer = FindWriter(exportName);
    if (!writer)
        return;
    const qint64 lines = RemittanceLineCount(session, codigoBanco, sequencialRemessa);
    QString refusal = UnnumberableLotMessage(*writer, layoutIndex, lines - 2, widths);
    if (refusal.isEmpty())
        refusal = UnnumberableLinesMessage(*writer, lines);
    if (!refusal.isEmpty())
        throw Error(refusal);
}

QString SqlBradescoRegistro7() {
    return QStringLiteral("SELECT endereco, cep, cidade, uf FROM praxo_ven.endereco_registro7(:CNPJ)");
}

QString SqlParametros() {
    return QStringLiteral(
        "SELECT p.diretorio_remessa, e.razao_social,\n"
        "       replace(translate(e.cnpj, '.-/ ', ''), 'CPF', '') AS cnpj_cedente\n"
        "  FROM praxo_fis.empresa e\n"
        "  LEFT JOIN praxo_fin.parametros p ON p.codigo_empresa = e.codigo_empresa\n"
        " WHERE e.codigo_empresa = :EMPRESA");
}

QString SqlBanco() {
    return QStringLiteral(
        "SELECT b.codigo_banco, b.nome,\n"
        "       upper(coalesce(nullif(btrim(b.layout_arquivo_remessa), ''), 'CNAB400')) AS layout_arquivo_remessa,\n"
        "       coalesce(nullif(btrim(cc.remessa_cobranca_eletronica), ''), b.remessa_cobranca_eletronica)\n"
        "         AS remessa_cobranca_eletronica,\n"
        "       coalesce(nullif(btrim(cc.prefixo_remessa), ''), b.prefixo_remessa) AS prefixo_remessa,\n"
        "       coalesce(nullif(btrim(cc.extensao_remessa), ''), b.extensao_remessa) AS extensao_remessa,\n"
        "       coalesce(nullif(btrim(cc.prefixo_retorno), ''), b.prefixo_retorno) AS prefixo_retorno,\n"
        "       coalesce(nullif(btrim(cc.extensao_retorno), ''), b.extensao_retorno) AS extensao_retorno,\n"
        "       cc.valida_prefixo_ext_retorno, cc.retorno_data_baixa_titulo, cc.valor_liquidar_retorno,\n"
        "       cc.layout_remessa, cc.layout_retorno\n"
        "  FROM praxo_fin.banco b\n"
        "  LEFT JOIN praxo_fin.conta_corrente cc\n"
        "         ON cc.sequencial_conta_corrente = :SEQUENCIAL_CONTA AND cc.sequencial_agencia IN\n"
        "            (SELECT a.sequencial_agencia FROM praxo_fin.agencia a WHERE a.codigo_banco = b.codigo_banco)\n"
        " WHERE b.codigo_banco = :CODIGO_BANCO");
}

namespace {

void bind(TFormQuery& query, Session& session, const QString& sql) {
    Session* s = &session;
    query.Fetch = [s, sql](TFormQuery& self) {
        const Params params = self.Parameters.Only(TranslateNamedParameters(sql).names);
        PgResult result = s->Run(sql, params);
        LoadResult(self, result);
    };
}

// The remittance query streams: every row carries the file's line count (the details plus
// header and trailer), so the first rows tell how many there are without counting again.
// The writer may narrow it to the columns it reads (SelectsColumns).
void bindStream(TFormQuery& query, Session& session, int chunkRows) {
    Session* s = &session;
    query.SelectsColumns = true;
    // The view's columns from the catalogue, once: a writer's columns are chosen before the
    // statement runs.
    auto every = std::make_shared<QStringList>();
    query.EveryColumn = [s, every]() {
        if (every->isEmpty()) {
            const PgResult result = s->Run(QStringLiteral(
                "SELECT upper(attname) FROM pg_catalog.pg_attribute"
                " WHERE attrelid = CAST(:vista AS regclass) AND attnum > 0 AND NOT attisdropped"
                " ORDER BY attnum"), {{QStringLiteral("vista"), QString::fromLatin1(kVistaRemessa)}});
            for (int i = 0; i < result.Rows(); ++i)
                *every << ResultValue(result, i, 0).toString();
        }
        return *every;
    };
    query.Fetch = [s, chunkRows](TFormQuery& self) {
        const QString sql = SqlRemessaCNAB400(self.Columns);
        auto window = std::make_unique<CursorWindow>(
            *s, sql, self.Parameters.Only(TranslateNamedParameters(sql).names), chunkRows);
        window->CountColumn = QStringLiteral("TOTAL_LINHAS");
        window->CountColumnExtra = 2;
        window->Numbers = LinhasDaRemessa(self.Columns);
        // The writers walk every row forward: the server formats the next chunk while the
        // writer writes the lines of this one.
        window->FetchAhead = true;
        window->Start(self);
        if (window->Windowed())
            SetDatasetWindow(self, std::move(window));
    };
}

} // namespace

void LigaConsultas(TF_ArquivoRemessaDetalhe& form, Session& session, int chunkRows) {
    bindStream(form.qryRemessaCNAB400, session, chunkRows);
    bind(form.Q_BradescoRegistro7, session, SqlBradescoRegistro7());
    bind(form.Q_Parametros, session, SqlParametros());
    bind(form.Q_Banco, session, SqlBanco());
}

} // namespace praxo::remessa
