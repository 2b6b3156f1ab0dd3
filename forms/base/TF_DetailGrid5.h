// The newer record editor: the same protocol as TF_DetailGrid2 with its texts from the
// form's translation component, a delete whose question the caller may skip, every
// focused control committed before saving or closing, and line-based title clicks.
#pragma once

#include "TF_DetailGrid2.h"
#include "Translations.h"

namespace praxo {

class Query;

class TF_DetailGrid5 : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    TsiLang siLang_F_DetailGrid5;
    static constexpr int mrYes = 6;

    // Saving disabled for one visit; each button gets back its own earlier state.
    void ConsultaRegistro(TCachedQuery& table);
    // Asks IDS_0 only when Pergunta (the answer goes into Retorno); deletes only when
    // Retorno is the Yes answer, so a caller can delete without a question.
    void ExcluiRegistro(TCachedQuery& table, bool Pergunta, int& Retorno);
    void Grava() override;  // the buttons commit the focused control first
    void ExecutaOnExit() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    bool FormCloseQuery() override;
    // Orders a grid's query by the clicked column (a where-marker line is added whenever
    // the statement had no order marker).
    void CliqueTitulo(Query& query, const QString& fieldName);

protected:
    QString perguntaGravar() const override;
};

} // namespace praxo
