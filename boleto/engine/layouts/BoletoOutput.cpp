/*
 * Keeps the one output service the whole process shares. The shell service writes the report to a
 * fresh temporary PDF and passes its path to the platform shell, raising an error when the shell
 * refuses; the recording service only notes each request. SetSaidaBoleto swaps the service for
 * every later caller of SaidaBoleto.
 */
#include "BoletoOutput.h"

#include "BoletoPdf.h"

#include "platform/Errors.h"
#include "platform/HostPaths.h"
#include "platform/Shell.h"

#include <QDir>
#include <QTemporaryFile>

namespace praxo::boleto {

namespace {

// Built on first use, and returned by reference so that SetSaidaBoleto can replace the pointer
// itself.
std::shared_ptr<BoletoOutputBackend>& current() {
    static std::shared_ptr<BoletoOutputBackend> backend = std::make_shared<ShellBoletoOutput>();
    return backend;
}

// A PDF of the report under a new name in the temporary folder, left for the viewer.
QString pdfParaShell(const BoletoReport& relatorio) {
    QTemporaryFile file(QDir(TemporaryDir()).filePath(QStringLiteral("BoletoXXXXXX.pdf")));
    // Otherwise the file would be deleted when this function returns, before a viewer could read
    // it.
    file.setAutoRemove(false);
    if (!file.open())
        throw Error(QStringLiteral("Não foi possível criar o arquivo do boleto na pasta %1: %2")
                        .arg(TemporaryDir(), file.errorString()));
    const QString path = file.fileName();
    // Only the unique name is needed from here on: the PDF writer fills a file of its own and
    // moves it over this one.
    file.close();
    SalvarRelatorioPDF(relatorio, path);
    return path;
}

} // namespace

void ShellBoletoOutput::Visualizar(const BoletoReport& relatorio) {
    const QString path = pdfParaShell(relatorio);
    if (!Shell().Open(path)) throw Error(QStringLiteral("Não foi possível abrir o boleto %1").arg(path));
}

void ShellBoletoOutput::Imprimir(const BoletoReport& relatorio) {
    const QString path = pdfParaShell(relatorio);
    if (!Shell().Print(path)) throw Error(QStringLiteral("Não foi possível imprimir o boleto %1").arg(path));
}

void RecordingBoletoOutput::registrar(const QString& acao, const BoletoReport& relatorio) {
    Pedido pedido;
    pedido.acao = acao;
    pedido.titulo = relatorio.Titulo;
    pedido.impressora = relatorio.Impressora;
    pedido.paginas = int(relatorio.Paginas().size());
    if (relatorio.TemCampo(QStringLiteral("txtLinhaDigitavel3")))
        pedido.linhaDigitavel = relatorio.Text(QStringLiteral("txtLinhaDigitavel3"));
    pedidos.push_back(pedido);
}

// The reference holds only while the service stays installed or has another owner, so fetch it
// anew for each use.
BoletoOutputBackend& SaidaBoleto() { return *current(); }

void SetSaidaBoleto(std::shared_ptr<BoletoOutputBackend> saida) {
    current() = saida ? std::move(saida) : std::make_shared<ShellBoletoOutput>();
}

} // namespace praxo::boleto
