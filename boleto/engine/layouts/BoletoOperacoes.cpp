/*
 * Each operation turns a title into a filled report and sends it to the output service, a PDF file
 * or a bitmap. Previewing, printing and PDF writing get their report from PrepararRelatorio, while
 * the images fill the general layout directly, whatever the bank. The compensation-form image is
 * cut from the full-page one, so a change to the page drawing shows in both.
 */
#include "BoletoOperacoes.h"

#include "BoletoLayouts.h"
#include "BoletoOutput.h"
#include "BoletoPdf.h"
#include "LayoutChoice.h"
#include "Preenchimento.h"
#include "ReportRenderer.h"

#include "platform/Clock.h"
#include "platform/HostPaths.h"

#include <QDir>
#include <QPainter>

#include <cmath>

namespace praxo::boleto {

void Visualizar(TbqTitulo& titulo) {
    const auto relatorio = PrepararRelatorio(titulo);
    SaidaBoleto().Visualizar(*relatorio);
}

void Imprimir(TbqTitulo& titulo) {
    const auto relatorio = PrepararRelatorio(titulo);
    SaidaBoleto().Imprimir(*relatorio);
}

// The shell service lists no printers, so under it the report keeps the printer it had.
void SelecionarImpressoraPDF(BoletoReport& relatorio) {
    for (const QString& impressora : SaidaBoleto().Impressoras())
        if (impressora.toUpper().contains(QLatin1String("PDF"))) {
            if (relatorio.Impressora != impressora) relatorio.Impressora = impressora;
            return;
        }
}

QString GerarPDF(TbqTitulo& titulo, const QString& operacao, const QString& origemGeracao,
                 QStringList& mensagemInstrucao) {
    const QString caminho = QDir(TemporaryDir()).filePath(MontarNomeArquivoPDF(titulo, LocalNow()));
    const auto relatorio = PrepararRelatorio(titulo);
    mensagemInstrucao = relatorio->Campo(QStringLiteral("txtInstrucoes")).lines;
    if (origemGeracao != QLatin1String("A")) SelecionarImpressoraPDF(*relatorio);
    SalvarRelatorioPDF(*relatorio, caminho);
    // The PDF is already complete on disk here, so an error while printing or previewing leaves
    // the file behind, though the caller gets no path.
    if (operacao.startsWith(u'I'))
        SaidaBoleto().Imprimir(*relatorio);
    else if (operacao.startsWith(u'V'))
        SaidaBoleto().Visualizar(*relatorio);
    return caminho;
}

QImage ImagemBoleto(TbqTitulo& titulo) {
    TBoleto relatorio;
    PreencherBoleto(titulo, relatorio);
    const QSize size(int(std::lround(PaginaLargura)), int(std::lround(PaginaAltura)));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 to the inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted.
        QPainter painter(&image);
        DesenharPagina(painter, relatorio, relatorio.Paginas().front());
    }
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage ImagemFichaCompensacao(TbqTitulo& titulo) {
    const QImage boleto = ImagemBoleto(titulo);
    const int w = boleto.width();
    const int h = boleto.height();
    QImage ficha(w, std::max(1, h - 719), QImage::Format_RGB32);
    ficha.fill(Qt::white);
    {
        QPainter painter(&ficha);
        // The source is 727 pixels wide and H - 720 high; with H = 1123, 403 rows fill 404, so the
        // picture is rescaled, not copied.
        painter.drawImage(QRectF(0, 0, w, h - 719), boleto, QRectF(QPointF(35, 720), QPointF(762, h)));
    }
    return ficha.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace praxo::boleto
