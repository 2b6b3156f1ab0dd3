/*
 * Previews, for the current database session, the rows of the divergence table joined with the
 * names a reader needs. MostraDivergenciaHomologacao is the way in: it checks that a row exists,
 * builds the form into the F_Rel_DivergenciaHomologacao variable, has it read the query into plain
 * report lines and open the preview, then frees it. EsvaziaDivergencias belongs before the checks
 * that fill the table, since rows stay there until something deletes them. The three statements
 * here pick rows by the same pair, backend_pid and backend_start, so they must change together.
 */
#include "TF_Rel_DivergenciaHomologacao.h"

#include "forms/base/TF_Preview.h"

#include "database/CompanyRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Clock.h"

#include <QImage>

namespace praxo {
namespace {

// Every divergence row of this session with the names of its account, title company,
// species, agency and bank, by the setting's name (the title keeps equal names in order).
const char* const kSql = R"SQL(
SELECT d.sequencial_conta_corrente,
       concat(d.id_especie_cobranca, ' - ', e.descricao) AS especie_cobranca_descricao,
       d.sequencial_titulo_receber,
       concat('(', lpad(t.codigo_empresa::text, 2, '0'), ')', emp.razao_social) AS razao_social,
       concat(t.codigo_banco, ' - ', b.nome) AS banco_descricao,
       concat(a.codigo_agencia, ' - ', a.nome) AS agencia_descricao,
       concat(c.numero_conta, '-', c.digito, ' - ', c.nome) AS conta_descricao,
       d.campo_alterado, d.valor_antigo, d.valor_novo
  FROM praxo_fin.divergencia_homologacao_boleto d
  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = d.sequencial_conta_corrente
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_receber
  JOIN praxo_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa
  JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = d.id_especie_cobranca
  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco
 WHERE d.backend_pid = pg_backend_pid() AND d.backend_start = praxo.inicio_sessao()
 ORDER BY d.campo_alterado, d.sequencial_titulo_receber
)SQL";

} // namespace

TF_Rel_DivergenciaHomologacao*& F_Rel_DivergenciaHomologacao() {
    static TF_Rel_DivergenciaHomologacao* current = nullptr;
    return current;
}

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(Session& session, QWidget* parent)
    : TFilter(parent), session_(session), query_(std::make_unique<Query>(session, QStringLiteral("Q_DivergenciaHomologacaoBoleto"))) {
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    setWindowTitle(QStringLiteral("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto = query_.get();
    Q_DivergenciaHomologacaoBoleto->SQL = QString::fromUtf8(kSql);
}

// Defaulted here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

// Tries to load the company logo at most once per form, and only when the report shows one.
// Pr_ImprimeDivergenciaHomologacao calls it by hand before the preview.
void TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint() {
    if (!ppR_DivergenciaHomologacao.LogotipoVisivel || ppLogoEmpresaTag != 0)
        return;
    // Set before the load, so a logo that failed is not asked for again.
    ppLogoEmpresaTag = 1;
    try {
        ppR_DivergenciaHomologacao.Logotipo = QImage::fromData(LogotipoEmpresa(session_));
    } catch (const std::exception&) {
        // A company without a readable logo prints without one.
    }
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    // Closes the query on the way out, also when reading a row or the preview throws.
    struct Fecha {
        Query& q;
        ~Fecha() { q.Close(); }
    } fecha{*query_};
    query_->Close();
    query_->Open();
    std::vector<LinhaDivergencia> linhas;
    auto campo = [this](const char* nome) { return query_->FieldByName(QLatin1String(nome)).AsString(); };
    // The braces fill LinhaDivergencia by position, so this order has to follow its members. The
    // report then works from these lines and not from the query.
    for (query_->First(); !query_->Eof(); query_->Next())
        linhas.push_back({campo("RAZAO_SOCIAL"), campo("BANCO_DESCRICAO"), campo("AGENCIA_DESCRICAO"), campo("CONTA_DESCRICAO"),
                          campo("ESPECIE_COBRANCA_DESCRICAO"), campo("CAMPO_ALTERADO"), campo("VALOR_ANTIGO"),
                          campo("VALOR_NOVO")});
    ppR_DivergenciaHomologacao.Usuario = UsuarioBanco(session_);
    ppR_DivergenciaHomologacao.Titulo_ = QStringLiteral("Divergências Homologação Boleto");
    ppR_DivergenciaHomologacao.Emissao = LocalNow();
    ppR_DivergenciaHomologacao.SetLinhas(std::move(linhas));
    ppR_DivergenciaHomologacaoBeforePrint();
    TF_Preview preview(this);
    preview.Execute(ppR_DivergenciaHomologacao);
}

void TF_Rel_DivergenciaHomologacao::MostraDivergenciaHomologacao(Session& session, QWidget* parent) {
    // A refusal with nothing changed (an account never homologated) has its message in the
    // title's log; an empty report would only hide it.
    if (!session
             .SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.divergencia_homologacao_boleto\n"
                                         " WHERE backend_pid = pg_backend_pid() AND backend_start = praxo.inicio_sessao() LIMIT 1"))
             .isValid())
        return;
    // Declared before the form is created: if the constructor throws, the variable still holds
    // null and the delete does nothing.
    struct Libera {
        ~Libera() {
            delete F_Rel_DivergenciaHomologacao();
            F_Rel_DivergenciaHomologacao() = nullptr;
        }
    } libera;
    F_Rel_DivergenciaHomologacao() = new TF_Rel_DivergenciaHomologacao(session, parent);
    F_Rel_DivergenciaHomologacao()->Pr_ImprimeDivergenciaHomologacao();
}

void TF_Rel_DivergenciaHomologacao::EsvaziaDivergencias(Session& session) {
    // Matching the start as well as the pid matters because PostgreSQL can reuse a process id:
    // rows left by an earlier backend with the same pid are not touched.
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.divergencia_homologacao_boleto\n"
                                   " WHERE backend_pid = pg_backend_pid() AND backend_start = praxo.inicio_sessao()"));
}

} // namespace praxo
