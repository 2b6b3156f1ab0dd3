// "boleto": computes the nosso número digit, barcode and typeable line of titles given as
// JSON, straight through the boleto engine, and with --pdf renders their boletos into one
// PDF; needs neither the database nor the libraries.
#include "Commands.h"

#include "boleto/engine/json/ExactJson.h"
#include "boleto/engine/json/TituloJson.h"
#include "boleto/engine/layouts/BoletoPdf.h"
#include "boleto/engine/layouts/LayoutChoice.h"

#include "platform/Errors.h"

#include <QFile>

#include <cstdio>

namespace praxo::host {
namespace {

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
    boleto::BoletoPdfWriter writer(path);
    int failures = 0, index = 0;
    const auto render = [&](const nlohmann::json& objeto) {
        ++index;
        try {
            boleto::TbqTitulo titulo;
            boleto::LerTitulo(objeto, titulo);
            writer.Adicionar(*boleto::PrepararRelatorio(titulo));
        } catch (const Error& error) {
            ++failures;
            if (lista)
                std::fprintf(stderr, "praxo-host boleto: título %d: %s\n", index, error.what());
            else
                std::fprintf(stderr, "praxo-host boleto: %s\n", error.what());
        }
    };
    if (lista)
        for (const auto& item : documento) render(item);
    else
        render(documento);
    if (failures > 0) {
        std::fprintf(stderr, "praxo-host boleto: %s não foi gravado\n", path.toUtf8().constData());
        return false;
    }
    writer.Concluir();
    std::fprintf(stderr, "praxo-host boleto: %s gravado (%d página(s))\n", path.toUtf8().constData(),
                 writer.Paginas());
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
    if (arguments.size() != 1 || (at >= 0 && pdf.isEmpty())) {
        std::fprintf(stderr, "Usage: praxo-host boleto FILE.json [--pdf PATH]   (- reads standard input)\n");
        return 2;
    }
    const QString name = arguments.first();
    try {
        const QByteArray input = readInput(name);
        const auto result = boleto::CalcularBoletos(input);
        std::printf("%s\n", result.saida.dump(2, ' ', false).c_str());
        const bool written = pdf.isEmpty() || writePdf(input, pdf);
        return result.falhas == 0 && written ? 0 : 1;
    } catch (const Error& error) {
        std::fprintf(stderr, "praxo-host boleto: %s: %s\n", name.toUtf8().constData(), error.what());
        return 2;
    }
}

const RegisterCommand registration(QStringLiteral("boleto"),
                                   QStringLiteral("FILE.json or - [--pdf PATH]: barcode and typeable line of titles given as "
                                                  "JSON; --pdf renders their boletos into one PDF"),
                                   runBoleto);

} // namespace
} // namespace praxo::host
