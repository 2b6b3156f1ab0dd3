/*
 * Asks for a format and a path and hands the export to a TF_Print_Form5 kept only for its export
 * methods. The caller sets Q_Registro or ppRelatorio before the user saves; the chosen format
 * decides which of the two is read.
 */
#include "TF_RelatorioExportar.h"

#include "FormErrors.h"
#include "TF_Print_Form5.h"

#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

// exporter_ is a child of this form, so Qt deletes it along with the form. The inherited
// B_Localiza becomes the save button, its work being done in the B_LocalizaClick override.
TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent), exporter_(new TF_Print_Form5(this)) {
    setWindowTitle(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    SetToolButtonVisible(b_detalhe, false);
    SetToolButtonVisible(b_imprime, false);
    auto* form = new QFormLayout(Body);
    cxComboFormaExportar = new QComboBox(Body);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    caminho = new QLineEdit(Body);
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new QToolButton(Body);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    auto* row = new QHBoxLayout;
    row->addWidget(caminho);
    row->addWidget(b_arquivo);
    form->addRow(QStringLiteral("Formato"), cxComboFormaExportar);
    form->addRow(QStringLiteral("Caminho"), row);
    connect(b_arquivo, &QToolButton::clicked, this, &TF_RelatorioExportar::b_arquivoClick);
    cxComboFormaExportar->setCurrentIndex(0);
    resize(480, 140);
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::b_arquivoClick() {
    const std::optional<QString> chosen =
        Dialogs().ChooseFile(QStringLiteral("Exportar"), QString(), QStringLiteral("*.xlsx"), true);
    // A cancelled dialog returns no value and leaves the path already typed as it was.
    if (chosen)
        caminho->setText(*chosen);
}

// An empty path stops before anything is exported and puts the cursor in the field.
void TF_RelatorioExportar::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        ShowInformation(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    RunGuarded([this] {
        // Compares with the text put in the combo by the constructor, so both must change
        // together; any other entry means spreadsheet. For PDF, "vendas" becomes "vendas.pdf". If
        // the source for the chosen format is null, nothing is written.
        if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
            if (ppRelatorio)
                exporter_->exportar_pdf(*ppRelatorio, ComExtensao(caminho->text(), QStringLiteral(".pdf")));
        } else if (Q_Registro) {
            exporter_->exportar_excel2(*Q_Registro, caminho->text());
        }
    });
}

} // namespace praxo
