/*
 * Asks for a target file, turns the grid's shown columns into a list of column numbers and titles,
 * and has EscreveXlsx write the dataset with it. Cancelling ends the export quietly, and the
 * closing message appears only once the writer has returned.
 */
#include "ExportaGrid.h"

#include "DataControls.h"
#include "TF_Print_Form5.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFileInfo>
#include <QHeaderView>

#include <vector>

namespace praxo {

namespace {
// The workbook the project writes (Office Open XML, through libxlsxwriter).
const QString kExtensao = QStringLiteral("xlsx");
} // namespace

QString EscolheArquivoExportacao() {
    const std::optional<QString> escolhido = Dialogs().ChooseFileToWrite(
        QStringLiteral("Exportar dados do grid"), QString(), QStringLiteral("Excel (*.%1)").arg(kExtensao));
    if (!escolhido || escolhido->trimmed().isEmpty())
        return {};
    QString arquivo = *escolhido;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QLatin1Char('.') + kExtensao;
    // Tested after the extension is added, so typing "lista" asks about "lista.xlsx", the name
    // that will be written.
    if (QFileInfo::exists(arquivo) &&
        Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), mbYes | mbNo, mbNo) != mbYes)
        return {};
    return arquivo;
}

void ExportaGridExcel(TDBGrid& grid) {
    const QString arquivo = EscolheArquivoExportacao();
    if (arquivo.isEmpty())
        return;
    if (QFileInfo(arquivo).suffix().compare(kExtensao, Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("Extensão de arquivo não suportada!"));
    std::vector<ColunaPlanilha> colunas;
    const QHeaderView& cabecalho = *grid.horizontalHeader();
    // Walks by screen position and maps back to the model's column: with model column 2 dragged to
    // the front, the first entry is column 2. The title and the column number both need that
    // logical index.
    for (int visual = 0; visual < cabecalho.count(); ++visual) {
        const int coluna = cabecalho.logicalIndex(visual);
        if (grid.isColumnHidden(coluna) || cabecalho.sectionSize(coluna) == 0)
            continue;
        colunas.push_back({coluna, grid.model()->headerData(coluna, Qt::Horizontal).toString()});
    }
    EscreveXlsx(grid.DataSet(), arquivo, colunas);
    Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information),
                      QStringLiteral("Exportação do grid concluída."), mbOK, mbOK);
}

} // namespace praxo
