/*
 * Shows the recorded accounting inconsistencies, in a grid window or as one text message, from the
 * same query and column table. In the window, opening the query triggers AfterOpen, which picks
 * the visible columns and writes the total, so the hook is set before FormCreate opens it.
 * Printing builds a report over the same open query with the company and period read at creation.
 * The caller deletes the rows once MostraInconsistenciasContabeis returns, so they must have been
 * shown by then.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "RelatorioInconsistencias.h"

#include "database/CompanyRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/NumberFormat.h"

#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// Besides every stored column it yields "descricao", the first 250 characters of the error, for
// the screen; "descricao_erro" keeps the whole text for the report.
const char* const kSql = "SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao "
                         "FROM praxo_fis.inconsistencia_contabilizacao i ORDER BY i.data, i.especie";

// The grid's columns, under their captions; the whole error text is only printed.
const char* const kColunas[][2] = {{"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
                                   {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(Session& database, QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(database, QStringLiteral("Q_Inconsistencia")) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    B_Imprime = AddToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), B_Sair);
    auto* layout = new QVBoxLayout(Body);
    Grid = new TDBGrid(Q_Inconsistencia, Body);
    Grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    Grid->SetReadOnly(true);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid);
    L_Total = new QLabel(Body);
    L_Total->setObjectName(QStringLiteral("L_Total"));
    layout->addWidget(L_Total);
    for (const auto& [campo, titulo] : kColunas)
        SetColumnLook(Q_Inconsistencia, QLatin1String(campo), {QString::fromUtf8(titulo), {}, {}});
    Q_Inconsistencia.SQL = QString::fromLatin1(kSql);
    // Runs at each opening, so a reopened query gets its columns hidden and its rows counted anew.
    Q_Inconsistencia.AfterOpen = [this](Dataset& d) {
        for (int c = 0; c < d.FieldCount(); ++c) {
            bool mostrada = false;
            // The case is ignored because the table above is in capitals: "descricao" matches
            // "DESCRICAO" and stays, while "descricao_erro" matches nothing and is hidden.
            for (const auto& coluna : kColunas)
                mostrada = mostrada || d.Fields(c).FieldName().compare(QLatin1String(coluna[0]), Qt::CaseInsensitive) == 0;
            Grid->setColumnHidden(c, !mostrada);
        }
        L_Total->setText(QStringLiteral("Total: ") + FormatFloat(u",0", d.RecordCount()));
    };
    // A replaceable member rather than a direct call, so that a printer can be chosen without the
    // dialog.
    EscolheImpressora = [this](QPrinter& printer) { return QPrintDialog(&printer, this).exec() == QDialog::Accepted; };
    connect(B_Imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ImprimeClick(); }); });
    // Opens the query, so the grid, the label and AfterOpen must already be in place.
    FormCreate(database);
    resize(900, 450);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // Members are destroyed before QWidget frees its children, so a grid left to its parent would
    // outlive the query it watches.
    delete Grid;  // the grid watches the query
    ForgetColumnLooks(Q_Inconsistencia);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(Session& database) {
    sEmpresaContabil = NomeEmpresa(database, EmpresaAtual(database));
    const QString hoje = FormatDate(DataHoraServidor(database).date());
    // Both ends of the period are the server's current day; the issue date in Relatorio comes from
    // the local clock instead.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    Q_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::ReabreConsulta() {
    // Closing first makes Open run the SQL again and fetch rows recorded since.
    Q_Inconsistencia.Close();
    Q_Inconsistencia.Open();
}

std::unique_ptr<RelatorioInconsistencias> TF_ProcessarContabilizacaoInconsistencia::Relatorio() {
    return std::make_unique<RelatorioInconsistencias>(Q_Inconsistencia, sEmpresaContabil, sPeriodoContabil,
                                                      QDate::currentDate());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    const auto relatorio = Relatorio();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(relatorio->Titulo());
    // An empty function prints nothing, just like a cancelled dialog.
    if (EscolheImpressora && EscolheImpressora(printer))
        relatorio->Imprime(printer);
}

void MostraInconsistenciasContabeis(Session& database) {
    // With no desktop no widget is created: each row becomes one line, its six values in the
    // grid's column order joined by " | ".
    if (!Dialogs().Interactive()) {
        Query q(database, QStringLiteral("Q_Inconsistencia"));
        q.SQL = QString::fromLatin1(kSql);
        q.Open();
        if (q.IsEmpty())
            return;
        QStringList lines;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList colunas;
            for (const auto& coluna : kColunas)
                colunas << q.FieldByName(QLatin1String(coluna[0])).AsString();
            lines << colunas.join(QStringLiteral(" | "));
        }
        Dialogs().Message(MessageKind::Information, QStringLiteral("Inconsistências Contábeis"), lines.join(QLatin1Char('\n')),
                          mbOK, mbOK);
        return;
    }
    TF_ProcessarContabilizacaoInconsistencia form(database);
    form.ReabreConsulta();
    // With no rows the form is dropped unshown, and the caller goes on to its clearing.
    if (form.Q_Inconsistencia.IsEmpty())
        return;
    RunModal(form);
}

} // namespace praxo
