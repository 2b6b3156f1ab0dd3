#include "BoletoPdfLote.h"

#include "BoletoPdf.h"

#include "platform/Errors.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace praxo::boleto {

namespace {

struct Parte {
    int inicio = 0, fim = 0;
    QString arquivo;
    int paginas = 0;
    std::vector<FalhaDoLote> falhas;
    std::exception_ptr erro;  // a failure of the file itself
};

// Draws the titles of one run into its file; the file is complete only without failures.
void desenharParte(Parte& parte, const RelatorioDoTitulo& relatorio, std::atomic<int>& feitos,
                   const ProgressoDoLote& progresso) {
    try {
        BoletoPdfWriter writer(parte.arquivo);
        for (int i = parte.inicio; i < parte.fim; ++i) {
            try {
                writer.Adicionar(*relatorio(i));
            } catch (const Error& error) {
                parte.falhas.push_back({i, error.message()});
            }
            const int n = ++feitos;
            if (progresso) progresso(n);
        }
        if (!parte.falhas.empty()) return;
        writer.Concluir();
        parte.paginas = writer.Paginas();
    } catch (...) {
        parte.erro = std::current_exception();
    }
}

} // namespace

ResultadoDoLote GerarLotePdf(int quantidade, const RelatorioDoTitulo& relatorio, const QString& caminho, int tarefas,
                             const UnirPdfs& unir, const ProgressoDoLote& progresso) {
    ResultadoDoLote resultado;
    std::atomic<int> feitos = 0;
    const int partes = std::clamp(tarefas, 1, std::max(1, quantidade));
    if (partes == 1) {
        Parte unica{0, quantidade, caminho, 0, {}, nullptr};
        desenharParte(unica, relatorio, feitos, progresso);
        if (unica.erro) std::rethrow_exception(unica.erro);
        resultado.paginas = unica.paginas;
        resultado.falhas = std::move(unica.falhas);
        return resultado;
    }

    // The parts are written beside each other in a folder of their own, removed afterwards.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta temporária dos boletos: %1").arg(pasta.errorString()));
    std::vector<Parte> runs(static_cast<std::size_t>(partes));
    for (int p = 0; p < partes; ++p) {
        Parte& parte = runs[std::size_t(p)];
        parte.inicio = int(qint64(quantidade) * p / partes);
        parte.fim = int(qint64(quantidade) * (p + 1) / partes);
        parte.arquivo = QDir(pasta.path()).filePath(QStringLiteral("parte%1.pdf").arg(p, 4, 10, QLatin1Char('0')));
    }
    {
        std::atomic<int> terminadas = 0;
        std::vector<std::jthread> threads;
        threads.reserve(runs.size());
        for (Parte& parte : runs)
            threads.emplace_back([&parte, &relatorio, &feitos, &terminadas] {
                desenharParte(parte, relatorio, feitos, {});
                ++terminadas;
            });
        // The progress is told from this thread only.
        while (progresso && terminadas < partes) {
            progresso(feitos);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (progresso) progresso(feitos);

    QStringList arquivos;
    for (Parte& parte : runs) {
        if (parte.erro) std::rethrow_exception(parte.erro);
        resultado.falhas.insert(resultado.falhas.end(), parte.falhas.begin(), parte.falhas.end());
        resultado.paginas += parte.paginas;
        arquivos << parte.arquivo;
    }
    if (resultado.falhas.empty()) unir(arquivos, caminho);
    return resultado;
}

} // namespace praxo::boleto
