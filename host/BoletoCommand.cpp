// "boleto": computes the nosso número digit, barcode and typeable line of titles given as
// JSON, straight through the boleto engine, and with --pdf renders their boletos into one
// PDF; needs neither the database nor the libraries.
#include "Commands.h"

#include "boleto/engine/json/ExactJson.h"
#include "boleto/engine/json/TituloJson.h"
#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/BoletoPdfLote.h"
#include "boleto/engine/layouts/LayoutChoice.h"

#include "ProgressLine.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"

#include <QFile>

#include <cstdio>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("boleto");
// More threads than this only add files to merge.
constexpr int MaxTarefas = 256;

QByteArray readInput(const QString& name) { return ReadInputOrStdin(name); }

// Every title of the document in one PDF, each boleto from a new page, drawn on `tarefas`
// cores. A title that cannot be rendered is named on stderr and no file is written, so the
// PDF is never silently short of a boleto.
bool writePdf(const QByteArray& input, const QString& path, int tarefas) {
    const nlohmann::json documento = boleto::ParseExactJson(input);
    const bool lista = documento.is_array();
    if (lista && documento.empty()) {
        PrintMessage(kName, QStringLiteral("a lista não tem títulos; %1 não foi gravado").arg(path));
        return false;
    }
    CheckOutputTarget(path);
    ProgressLine progress(QStringLiteral("Boletos"), QStringLiteral("títulos"));
    const int total = lista ? int(documento.size()) : 1;
    // Called from several threads at once: reads the document, shares nothing else.
    const auto relatorio = [&](int indice) -> std::unique_ptr<boleto::BoletoReport> {
        boleto::TbqTitulo titulo;
        boleto::LerTitulo(lista ? documento[std::size_t(indice)] : documento, titulo);
        return boleto::PrepararRelatorio(titulo);
    };
    const boleto::ResultadoDoLote resultado = boleto::GerarLotePdf(
        total, relatorio, path, tarefas, [&](int feitos) { progress.Update(feitos, total); });
    progress.Finish();
    for (const boleto::FalhaDoLote& falha : resultado.falhas)
        PrintMessage(kName, lista ? QStringLiteral("título %1: %2").arg(falha.indice + 1).arg(falha.mensagem)
                                  : falha.mensagem);
    if (!resultado.falhas.empty()) {
        PrintMessage(kName, QStringLiteral("%1 não foi gravado").arg(path));
        return false;
    }
    PrintMessage(kName, QStringLiteral("%1 gravado (%2 página(s))").arg(path).arg(resultado.paginas));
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
    // --jobs N: the PDF drawn on N cores at once.
    int tarefas = 1;
    const qsizetype jobsAt = arguments.indexOf(QStringLiteral("--jobs"));
    if (jobsAt >= 0) {
        bool numero = false;
        tarefas = jobsAt + 1 < arguments.size() ? arguments.at(jobsAt + 1).toInt(&numero) : 0;
        if (!numero || tarefas < 1 || tarefas > MaxTarefas)
            return UsageError(kName, QStringLiteral("a opção --jobs precisa de um número de 1 a %1").arg(MaxTarefas));
        if (pdf.isEmpty()) return UsageError(kName, QStringLiteral("a opção --jobs só vale com --pdf"));
        arguments.remove(jobsAt, 2);
    }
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
    const bool written = pdf.isEmpty() || writePdf(input, pdf, tarefas);
    return result.falhas == 0 && written ? ExitOk : ExitFailed;
}

const RegisterCommand registration(
    kName, QStringLiteral("código de barras e linha digitável de títulos dados em JSON; --pdf gera os boletos em PDF"),
    runBoleto,
    CommandHelp{QStringLiteral("ARQUIVO.json|- [--pdf ARQUIVO.pdf [--jobs N]]"),
                {{QStringLiteral("ARQUIVO.json"), QStringLiteral("um título (objeto) ou uma lista de títulos; - lê a entrada padrão")},
                 {QStringLiteral("--pdf ARQUIVO.pdf"), QStringLiteral("grava os boletos de todos os títulos num só PDF")},
                 {QStringLiteral("--jobs N"),
                  QStringLiteral("desenha o PDF em N núcleos ao mesmo tempo, em partes unidas na ordem dos títulos")}},
                QStringLiteral("praxo-host boleto titulos.json --pdf boletos.pdf --jobs 4"),
                QStringLiteral("Saída: 0 todos os títulos calculados; 1 algum título falhou (ou o PDF não foi gravado);\n"
                               "2 linha de comando errada, ou o arquivo não pode ser lido ou não é JSON.")});

} // namespace
} // namespace praxo::host
