// "boleto": computes the nosso número digit, barcode and typeable line of titles given as
// JSON, straight through the boleto engine, and with --pdf renders their boletos into one
// PDF; needs neither the database nor the libraries.
#include "Commands.h"

#include "boleto/engine/json/ExactJson.h"
#include "boleto/engine/json/TituloJson.h"
#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/LayoutChoice.h"

#include "ProgressLine.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"

#include <QFile>

#include <cstdio>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("boleto");

QByteArray readInput(const QString& name) {
    QFile file;
    const bool opened = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) throw Error(QStringLiteral("não foi possível abrir %1: %2").arg(name, file.errorString()));
    return file.readAll();
}

// Every title of the document in one PDF, each boleto from a new page. A title that
// cannot be rendered is named on stderr and no file is written, so the PDF is never
// silently short of a boleto.
bool writePdf(const QByteArray& input, const QString& path) {
    const nlohmann::json documento = boleto::ParseExactJson(input);
    const bool lista = documento.is_array();
    if (lista && documento.empty()) {
        PrintMessage(kName, QStringLiteral("a lista não tem títulos; %1 não foi gravado").arg(path));
        return false;
    }
    CheckOutputTarget(path);
    boleto::BoletoPdfWriter writer(path);
    ProgressLine progress(QStringLiteral("Boletos"), QStringLiteral("títulos"));
    const qint64 total = lista ? qint64(documento.size()) : 1;
    int failures = 0, index = 0;
    const auto render = [&](const nlohmann::json& objeto) {
        ++index;
        progress.Update(index, total);
        try {
            boleto::TbqTitulo titulo;
            boleto::LerTitulo(objeto, titulo);
            writer.Adicionar(*boleto::PrepararRelatorio(titulo));
        } catch (const Error& error) {
            ++failures;
            progress.Finish();
            PrintMessage(kName, lista ? QStringLiteral("título %1: %2").arg(index).arg(error.message()) : error.message());
        }
    };
    if (lista)
        for (const auto& item : documento) render(item);
    else
        render(documento);
    progress.Finish();
    if (failures > 0) {
        PrintMessage(kName, QStringLiteral("%1 não foi gravado").arg(path));
        return false;
    }
    writer.Concluir();
    PrintMessage(kName, QStringLiteral("%1 gravado (%2 página(s))").arg(path).arg(writer.Paginas()));
    return true;
}

int runBoleto(const CommandContext& context) {
    QStringList arguments = context.arguments;
    QString pdf;
    const qsizetype at = arguments.indexOf(QStringLiteral("--pdf"));
    if (at >= 0) {
        if (at + 1 >= arguments.size()) arguments.clear();  // --pdf without its path
        else {
            pdf = arguments.at(at + 1);
            arguments.remove(at, 2);
        }
    }
    if (at >= 0 && pdf.isEmpty())
        return UsageError(kName, QStringLiteral("a opção --pdf precisa de um valor"));
    for (const QString& a : arguments)
        if (a.startsWith(QLatin1String("--")))
            return UsageError(kName, QStringLiteral("opção desconhecida: %1").arg(a));
    if (arguments.size() != 1)
        return UsageError(kName, arguments.isEmpty() ? QStringLiteral("informe o arquivo JSON (ou - para a entrada padrão)")
                                                     : QStringLiteral("informe um só arquivo JSON"));
    const QString name = arguments.first();
    if (!pdf.isEmpty())
        CheckOutputTarget(pdf);   // refused before any work: exit 1
    QByteArray input;
    boleto::ResultadoBoletos result;
    try {
        input = readInput(name);
        result = boleto::CalcularBoletos(input);
    } catch (const Error& error) {
        PrintMessage(kName, QStringLiteral("%1: %2").arg(name, error.message()));
        return ExitUsage;
    }
    std::printf("%s\n", result.saida.dump(2, ' ', false).c_str());
    const bool written = pdf.isEmpty() || writePdf(input, pdf);
    return result.falhas == 0 && written ? ExitOk : ExitFailed;
}

const RegisterCommand registration(
    kName, QStringLiteral("código de barras e linha digitável de títulos dados em JSON; --pdf gera os boletos em PDF"),
    runBoleto,
    CommandHelp{QStringLiteral("ARQUIVO.json|- [--pdf ARQUIVO.pdf]"),
                {{QStringLiteral("ARQUIVO.json"), QStringLiteral("um título (objeto) ou uma lista de títulos; - lê a entrada padrão")},
                 {QStringLiteral("--pdf ARQUIVO.pdf"), QStringLiteral("grava os boletos de todos os títulos num só PDF")}},
                QStringLiteral("praxo-host boleto titulos.json --pdf boletos.pdf"),
                QStringLiteral("Saída: 0 todos os títulos calculados; 1 algum título falhou (ou o PDF não foi gravado);\n"
                               "2 linha de comando errada, ou o arquivo não pode ser lido ou não é JSON.")});

} // namespace
} // namespace praxo::host
