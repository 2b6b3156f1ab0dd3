// "boleto": computes the nosso número digit, barcode and typeable line of titles given as
// JSON, straight through the boleto engine, and with --pdf renders their boletos into one
// PDF; needs neither the database nor the libraries.
#include "CommandOptions.h"
#include "Commands.h"

#include "boleto/engine/json/BoletoJsonText.h"
#include "boleto/engine/json/ExactJson.h"
#include "boleto/engine/json/JsonKeys.h"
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
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("boleto");
// More threads than this only add files to merge.
constexpr int MaxTarefas = 256;

// The results printed as one indented JSON document, as they come: an element of a list is
// the element's own indented text shifted two columns right. The keys are camelCase, as in
// every command's JSON. Called from the threads that compute the titles.
void escreverItem(const boleto::BoletoCalculado& item, std::size_t indice, bool lista, std::string& texto) {
    if (lista) texto += indice == 0 ? "[\n  " : ",\n  ";
    boleto::EscreverBoletoCalculado(item, lista ? 2 : 0, texto);
}

// Without a PDF: the titles are read, computed and written one at a time, so that memory stays
// flat however many there are. The results go to an unnamed temporary file first and reach
// standard output only once the whole document has been read, so that a text that is not
// JSON prints nothing, as before.
int boletosEmFluxo(const QString& name) {
    boleto::BoletosEmFluxo resultado;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> rascunho(std::tmpfile(), &std::fclose);
    try {
        if (!rascunho)
            throw Error(QStringLiteral("não foi possível criar um arquivo temporário"));
        std::ifstream arquivo;
        std::istream* in = &std::cin;
        if (name != QLatin1String("-")) {
            CheckInputFile(name);  // a regular file of bounded size, never a pipe or a device
            arquivo.open(name.toStdString(), std::ios::binary);
            if (!arquivo)
                throw Error(QStringLiteral("não foi possível abrir %1").arg(name));
            in = &arquivo;
        }
        std::FILE* destino = rascunho.get();
        resultado = boleto::EscreverBoletosEmFluxo(*in, escreverItem, [&](const std::string& texto) {
            std::fwrite(texto.data(), 1, texto.size(), destino);
        });
        if (resultado.lista)
            std::fputs(resultado.titulos == 0 ? "[]" : "\n]", destino);
        std::fputc('\n', destino);
    } catch (const Error& error) {
        PrintMessage(kName, QStringLiteral("%1: %2").arg(name, error.message()));
        return ExitUsage;
    }
    std::rewind(rascunho.get());
    char bloco[1 << 16];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, rascunho.get())) > 0;)
        std::fwrite(bloco, 1, n, stdout);
    return resultado.falhas == 0 ? ExitOk : ExitFailed;
}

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

struct Options {
    QStringList arquivos;  // the JSON file, or - for the input
    QString pdf;
    int tarefas = 0;       // the PDF drawn on N cores at once; 0: not given (one)
};

const QString kTarefasRefused = QStringLiteral("a opção --tarefas precisa de um número de 1 a %1").arg(MaxTarefas);

const OptionTable<Options> kOptions = OptionTable<Options>{{
    Argument<Options>(QStringLiteral("ARQUIVO.json"), QStringLiteral("um título (objeto) ou uma lista de títulos; - lê a entrada padrão")),
    Text(QStringLiteral("--saida"), QStringLiteral("ARQUIVO.pdf"), &Options::pdf,
         QStringLiteral("grava os boletos de todos os títulos num só PDF (--pdf ARQUIVO.pdf é o mesmo)"))
        .Alias(QStringLiteral("--pdf")),
    Number(QStringLiteral("--tarefas"), QStringLiteral("N"), &Options::tarefas,
           QStringLiteral("desenha o PDF em N núcleos ao mesmo tempo, em partes unidas na ordem dos títulos"), 1, MaxTarefas)
        .Refusing(kTarefasRefused)
        .WhenMissing(kTarefasRefused)
        .Renamed(QStringLiteral("--jobs")),
}}.Arguments([](Options& o, const QString& arquivo, QString&) {
    o.arquivos << arquivo;
    return true;
});

int runBoleto(const CommandContext& context) {
    Options o;
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    if (o.tarefas && o.pdf.isEmpty()) return UsageError(kName, QStringLiteral("a opção --tarefas só vale com --saida"));
    const QStringList& arguments = o.arquivos;
    const QString& pdf = o.pdf;
    const int tarefas = o.tarefas ? o.tarefas : 1;
    if (arguments.size() != 1)
        return UsageError(kName, arguments.isEmpty() ? QStringLiteral("informe o arquivo JSON (ou - para a entrada padrão)")
                                                     : QStringLiteral("informe um só arquivo JSON"));
    const QString name = arguments.first();
    if (!pdf.isEmpty())
        CheckOutputTarget(pdf);   // refused before any work: exit 1
    if (pdf.isEmpty())
        return boletosEmFluxo(name);
    QByteArray input;
    boleto::ResultadoBoletos result;
    try {
        input = readInput(name);
        result = boleto::CalcularBoletos(input);
    } catch (const Error& error) {
        PrintMessage(kName, QStringLiteral("%1: %2").arg(name, error.message()));
        return ExitUsage;
    }
    std::printf("%s\n", boleto::WithCamelCaseKeys(result.saida).dump(2, ' ', false).c_str());
    const bool written = pdf.isEmpty() || writePdf(input, pdf, tarefas);
    return result.falhas == 0 && written ? ExitOk : ExitFailed;
}

const RegisterCommand registration(
    kName, QStringLiteral("código de barras e linha digitável de títulos dados em JSON; --saida grava os boletos em PDF"),
    runBoleto,
    CommandHelp{QStringLiteral("ARQUIVO.json|- [--saida ARQUIVO.pdf [--tarefas N]]"),
                kOptions.Help(),
                QStringLiteral("praxo-host boleto docs/exemplos/titulos.json --saida boletos.pdf --tarefas 4"),
                QStringLiteral("Saída: 0 todos os títulos calculados; 1 algum título falhou (ou o PDF não foi gravado);\n"
                               "2 linha de comando errada, ou o arquivo não pode ser lido ou não é JSON.\n"
                               "A resposta (a saída padrão) já é JSON: um objeto por título, na ordem dada."),
                kOptions.Renamed()});

} // namespace
} // namespace praxo::host
