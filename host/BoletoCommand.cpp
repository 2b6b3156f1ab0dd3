// "boleto": computes the nosso número digit, barcode and typeable line of titles given as
// JSON, straight through the boleto engine; needs neither the database nor the libraries.
#include "Commands.h"

#include "boleto/engine/json/TituloJson.h"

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

int runBoleto(const CommandContext& context) {
    if (context.arguments.size() != 1) {
        std::fprintf(stderr, "Usage: praxo-host boleto FILE.json   (- reads standard input)\n");
        return 2;
    }
    const QString name = context.arguments.first();
    try {
        const auto result = boleto::CalcularBoletos(readInput(name));
        std::printf("%s\n", result.saida.dump(2, ' ', false).c_str());
        return result.falhas == 0 ? 0 : 1;
    } catch (const Error& error) {
        std::fprintf(stderr, "praxo-host boleto: %s: %s\n", name.toUtf8().constData(), error.what());
        return 2;
    }
}

const RegisterCommand registration(QStringLiteral("boleto"),
                                   QStringLiteral("FILE.json or -: barcode and typeable line of titles given as JSON"),
                                   runBoleto);

} // namespace
} // namespace praxo::host
