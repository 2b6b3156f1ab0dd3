// The homologation-divergence report form: never shown, it holds the query over this
// session's rows of praxo_fin.divergencia_homologacao_boleto (each boleto setting whose
// value differs from the homologated one) and previews them in the report viewer.
#pragma once

#include "DivergenciaHomologacaoReport.h"

#include "forms/base/BaseForms.h"

#include <memory>

namespace praxo {

class Query;
class Session;

class TF_Rel_DivergenciaHomologacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(Session& session, QWidget* parent = nullptr);
    ~TF_Rel_DivergenciaHomologacao() override;

    Query* Q_DivergenciaHomologacaoBoleto;
    DivergenciaHomologacaoReport ppR_DivergenciaHomologacao;
    int ppLogoEmpresaTag = 0;  // 1 once the company logo was loaded for this form

    // Reads the rows and shows the report in the preview window.
    void Pr_ImprimeDivergenciaHomologacao();
    void ppR_DivergenciaHomologacaoBeforePrint();

    // Creates the form into its library-wide variable, previews the report, releases the
    // form and clears the variable (also when the preview fails).
    static void MostraDivergenciaHomologacao(Session& session, QWidget* parent);
    // Empties this session's divergence rows, so that the next report shows only what the
    // checks after it find.
    static void EsvaziaDivergencias(Session& session);

private:
    Session& session_;
    std::unique_ptr<Query> query_;
};

// The library-wide report form (set only while MostraDivergenciaHomologacao runs).
TF_Rel_DivergenciaHomologacao*& F_Rel_DivergenciaHomologacao();

} // namespace praxo
