#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/DatasetModel.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace praxo {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(Session& database)
    : Q_Inconsistencia(database, QStringLiteral("Q_Inconsistencia")) {
    Q_Inconsistencia.SQL = QStringLiteral(
        "SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao "
        "FROM praxo_fis.inconsistencia_contabilizacao i ORDER BY i.data, i.especie");
    FormCreate(database);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(Session& database) {
    const int empresa = EmpresaAtual(database);
    sEmpresaContabil = database
                           .SelectValue(QStringLiteral("SELECT razao_social FROM praxo_fis.empresa "
                                                       "WHERE codigo_empresa = :empresa"),
                                        {{QStringLiteral("empresa"), empresa}})
                           .toString();
    const QString today = FormatDate(DataHoraServidor(database).date());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
}

QString TF_ProcessarContabilizacaoInconsistencia::ReportHtml() {
    QString html = QStringLiteral("<h3>Relação Inconsistências Contabilização</h3><p>Empresa: %1<br>Período: %2</p>"
                                  "<table border=1 cellspacing=0 cellpadding=2><tr><th>Empresa</th><th>Data</th>"
                                  "<th>Chave</th><th>Espécie</th><th>Documento</th><th>Descrição</th></tr>")
                       .arg(sEmpresaContabil.toHtmlEscaped(), sPeriodoContabil);
    for (Q_Inconsistencia.First(); !Q_Inconsistencia.Eof(); Q_Inconsistencia.Next()) {
        html += QStringLiteral("<tr>");
        for (const char* column : {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"})
            html += QStringLiteral("<td>%1</td>")
                        .arg(Q_Inconsistencia.FieldByName(QLatin1String(column)).AsString().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void TF_ProcessarContabilizacaoInconsistencia::Show() {
    Q_Inconsistencia.Close();
    Q_Inconsistencia.Open();
    if (Q_Inconsistencia.IsEmpty())
        return;

    if (!Dialogs().Interactive()) {
        QStringList lines;
        for (Q_Inconsistencia.First(); !Q_Inconsistencia.Eof(); Q_Inconsistencia.Next())
            lines << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
                         .arg(Q_Inconsistencia.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString(),
                              Q_Inconsistencia.FieldByName(QStringLiteral("DATA")).AsString(),
                              Q_Inconsistencia.FieldByName(QStringLiteral("CHAVE")).AsString(),
                              Q_Inconsistencia.FieldByName(QStringLiteral("ESPECIE")).AsString(),
                              Q_Inconsistencia.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
                              Q_Inconsistencia.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        Dialogs().Message(MessageKind::Information, QStringLiteral("Inconsistências Contábeis"),
                          lines.join(QLatin1Char('\n')), mbOK, mbOK);
        return;
    }

    QDialog form;
    form.setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    form.setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    auto* grid = new QTableView(&form);
    DatasetModel model(Q_Inconsistencia);
    grid->setModel(&model);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto* B_Imprime = new QPushButton(QStringLiteral("&Imprime"), &form);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    QObject::connect(B_Imprime, &QPushButton::clicked, &form, [this, &form] {
        QPrinter printer;
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPrintDialog dialog(&printer, &form);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QTextDocument doc;
        doc.setHtml(ReportHtml());
        doc.print(&printer);
    });
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(B_Imprime, 0, Qt::AlignLeft);
    layout->addWidget(grid);
    form.resize(800, 400);
    form.exec();
}

} // namespace praxo
