// Print-option forms: a descendant adds its option controls and binds its preview and
// print handlers; the click guard runs each at most once at a time. The newer form also
// exports a query to a spreadsheet file and a listing to PDF.
#pragma once

#include "BaseForms.h"

#include <functional>
#include <vector>

namespace praxo {

class Dataset;
class PagedReport;

class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr, EnterRule rule = EnterRule::B);

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;

    // The descendant's handlers, run through the click guard.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool BotaoClicado() const { return botaoClicado_; }

    void Preview(const PagedReport& relatorio);
    // Header row of display names, then one row per record; numbers, integers and dates
    // keep their kinds. Failures show the system's message.
    void exportar_excel2(Dataset& registros, const QString& caminho);
    // Asks before overwriting; false when nothing was written.
    bool exportar_pdf(const PagedReport& relatorio, const QString& caminho);

private:
    void guarded(const std::function<void()>& handler);
    bool botaoClicado_ = false;
};

// The older print form: rule A, the print right read on show.
class TF_Print_Form : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// A column of a written spreadsheet: the dataset's field and the title over it.
struct ColunaPlanilha {
    int campo;
    QString titulo;
};

// Writes the spreadsheet without asking anything; raises on failure. Every field under its
// display name, or the columns given in their order; every row, the current one kept.
void EscreveXlsx(Dataset& registros, const QString& caminho, const std::vector<ColunaPlanilha>& colunas = {});

// ".pdf" or another suffix appended only when the chosen name lacks it.
QString ComExtensao(const QString& caminho, const QString& extensao);

} // namespace praxo
