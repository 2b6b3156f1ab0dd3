/*
 * Gives print-option forms their buttons and click guard, and writes datasets to spreadsheets and
 * reports to PDF. A button click goes through guarded, which runs the handler the descendant has
 * bound. EscreveXlsx does the spreadsheet work and raises on failure; exportar_excel2 wraps it
 * with messages and the offer to open the result. TF_Print_Form adds a permission check on each
 * show.
 */
#include "TF_Print_Form5.h"

#include "FormErrors.h"
#include "PagedReport.h"
#include "TF_Preview.h"

#include "database/Permissions.h"
#include "platform/AsideFile.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include <xlsxwriter.h>

namespace praxo {

TF_Print_Form5::TF_Print_Form5(QWidget* parent, EnterRule rule) : TF_Global_Form5(parent, rule) {
    setWindowTitle(QStringLiteral("Relatorio"));
    B_Visualiza = AddToolButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = AddToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = AddToolButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    SetToolButtonVisible(B_Exportar, false);
    B_Envia = AddToolButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    SetToolButtonVisible(B_Envia, false);
    B_Sair = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    // The member is read at click time, so a descendant may bind its handler after this
    // constructor has run; an unbound one makes the click do nothing.
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { guarded(EventoVisualizaFilho); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { guarded(EventoImprimeFilho); });
    connect(B_Sair, &QToolButton::clicked, this, &TF_Global_Form5::B_SairClick);
}

// The focused editor is committed first, so that the handler reads what the user has just typed.
// The flag stays set until RunGuarded returns, which covers a handler that opens a modal window
// and so keeps processing events.
void TF_Print_Form5::guarded(const std::function<void()>& handler) {
    CommitFocusedEditor(*this);
    if (botaoClicado_ || !handler)
        return;  // a second click while a report runs is ignored
    botaoClicado_ = true;
    RunGuarded(handler);
    botaoClicado_ = false;
}

void TF_Print_Form5::Preview(const PagedReport& relatorio) {
    TF_Preview preview(this);
    preview.Execute(relatorio);
}

QString ComExtensao(const QString& caminho, const QString& extensao) {
    if (caminho.endsWith(extensao, Qt::CaseInsensitive))
        return caminho;
    return caminho + extensao;
}

// Field and sheet positions are separate: with colunas {4, "Nome"}, {1, "Valor"}, field 4 goes to
// the first sheet column and field 1 to the second. An inactive dataset yields the header row
// alone.
void EscreveXlsx(Dataset& registros, const QString& caminho, const std::vector<ColunaPlanilha>& colunas) {
    std::vector<ColunaPlanilha> escritas = colunas;
    if (escritas.empty())
        for (int c = 0; c < registros.FieldCount(); ++c)
            escritas.push_back({c, registros.Fields(c).DisplayName()});
    // The library writes by name: it writes the aside file, which is then moved into place.
    AsideFile arquivo(caminho);
    const QByteArray path = QFile::encodeName(arquivo.AsidePath());
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1.").arg(caminho));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Relatório");
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy hh:mm:ss");
    for (std::size_t c = 0; c < escritas.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), escritas[c].titulo.toUtf8().constData(), nullptr);
    // Read by position, so that the dataset's current row (and what follows it) stays.
    for (int r = 0; r < (registros.Active() ? registros.RecordCount() : 0); ++r) {
        // Row 0 holds the titles, so record 0 goes to row 1.
        const auto row = lxw_row_t(r + 1);
        for (std::size_t c = 0; c < escritas.size(); ++c) {
            const QVariant value = registros.ValueAt(r, escritas[c].campo);
            // A null leaves its cell empty instead of turning into 0 or an empty text.
            if (!value.isValid() || value.isNull())
                continue;
            const auto col = lxw_col_t(c);
            switch (registros.Fields(escritas[c].campo).DataType()) {
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::Integer:
            case FieldType::LargeInt:
                worksheet_write_number(sheet, row, col, value.toDouble(), nullptr);
                break;
            case FieldType::Date:
            case FieldType::DateTime: {
                // A value without a time comes out as midnight, and the shared format shows it as
                // 00:00:00. Fractions of a second are dropped.
                const QDateTime t = value.toDateTime();
                lxw_datetime dt{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                                double(t.time().second())};
                worksheet_write_datetime(sheet, row, col, &dt, dateFormat);
                break;
            }
            default:
                worksheet_write_string(sheet, row, col, Field::TextOf(value).toUtf8().constData(), nullptr);
            }
        }
    }
    // The file is finished only here, and the call also frees the workbook, so neither workbook
    // nor sheet may be used afterwards. The result must be checked before MoveIntoPlace; a failed
    // write then never replaces the file at caminho.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("%1: %2").arg(caminho, QString::fromUtf8(lxw_strerror(result))));
    arquivo.MoveIntoPlace();
}

// Any standard exception ends in one fixed message, so the caller isn't told whether the file was
// written. An existing file is replaced without a question, unlike in exportar_pdf.
void TF_Print_Form5::exportar_excel2(Dataset& registros, const QString& caminho) {
    try {
        EscreveXlsx(registros, caminho);
    } catch (const std::exception&) {
        ShowInformation(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                       "Office ou OpenOffice."));
        return;
    }
    const DialogButton answer = Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Processo Concluído ::."),
                                                  QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                                  mbYes | mbNo, mbYes);
    if (answer != mbYes)
        return;
    if (!Shell().Open(caminho))
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                         "Verifique se algum destes softwares estão instalado!"),
                          mbOK, mbOK);
}

// The question comes up only when the file exists, with No as the default button. A false result
// means either that the user declined or that ExportaPdf failed; this method shows no message for
// the latter.
bool TF_Print_Form5::exportar_pdf(const PagedReport& relatorio, const QString& caminho) {
    if (QFileInfo::exists(caminho) &&
        Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                          QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                          mbYes | mbNo, mbNo) != mbYes)
        return false;
    if (!relatorio.ExportaPdf(caminho))
        return false;
    ShowInformation(QStringLiteral("Relatório exportado com sucesso"));
    return true;
}

TF_Print_Form::TF_Print_Form(QWidget* parent) : TF_Print_Form5(parent, EnterRule::A) {
    B_Visualiza->setToolTip(QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime->setToolTip(QStringLiteral("Imprime o relatório"));
    B_Sair->setToolTip(QStringLiteral("Fecha a tela"));
}

void TF_Print_Form::showEvent(QShowEvent* event) {
    TF_Print_Form5::showEvent(event);
    // Read again on each show and looked up by objectName(), so the form must have its name before
    // it is shown. Only the answer 1 enables the buttons; preview depends on the print right as
    // well.
    const bool allowed = PermissaoAcao(QStringLiteral("print"), objectName()) == 1;
    B_Imprime->setEnabled(allowed);
    B_Visualiza->setEnabled(allowed);
}

} // namespace praxo
