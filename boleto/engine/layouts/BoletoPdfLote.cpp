#include "BoletoPdfLote.h"

#include "BoletoPdf.h"

#include "boleto/engine/pdf/PdfPageDrawer.h"

#include "platform/Errors.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace praxo::boleto {

namespace {

// Titles are handed to the threads in runs of consecutive titles, at most this long; the
// file gets them in order.
constexpr int kTitulosPorTrecho = 8;
// How many titles may wait drawn but unwritten (a thread held up by the machine's other
// work keeps the file waiting, not the other threads), besides a few runs per thread.
constexpr int kTitulosAdiante = 512;

struct Trecho {
    std::vector<QByteArray> paginas;  // compressed contents, in order
    std::vector<FalhaDoLote> falhas;
    QString titulo;  // of the run's first report
    // The glyphs the thread's drawer used first in this run, regular and bold: the
    // document's fonts are made from them while the other pages are still drawn.
    std::vector<quint16> glifosRegular, glifosNegrito;
    std::exception_ptr erro;  // a failure of the drawing itself (no font, no memory)
    bool pronto = false;
};

// Where each run starts, and the end: each run a share of the titles left, so that runs
// grow shorter towards the end and the threads finish nearly together.
std::vector<int> iniciosDosTrechos(int quantidade, int threads) {
    std::vector<int> inicios{0};
    for (int feito = 0; feito < quantidade;) {
        feito += std::clamp((quantidade - feito) / (4 * threads), 1, kTitulosPorTrecho);
        inicios.push_back(feito);
    }
    return inicios;
}

using NovoDesenhista = std::function<std::unique_ptr<pdf::PdfPageDrawer>()>;

// What the drawing threads and the writing thread share.
struct Lote {
    std::mutex mutex;
    std::condition_variable pronto, espaco;
    std::vector<Trecho> trechos;
    std::vector<int> inicios;  // of each run, and the end
    int proximo = 0;  // the next run a thread takes
    int escritos = 0;  // runs the file has received
    int adiante = 0;  // how many runs may wait drawn but unwritten
    int esperando = 0;  // drawing threads waiting for the file to take runs
    bool parar = false;
    std::atomic<int> feitos = 0;  // titles drawn

    // The thread makes its own drawer, on its first run, so that the threads do not start
    // one after the other.
    void desenhar(const RelatorioDoTitulo& relatorio, pdf::PdfForms& formas,
                  const NovoDesenhista& novo, std::unique_ptr<pdf::PdfPageDrawer>& desenhista) {
        Trecho trecho;
        for (int k = -1;;) {
            {
                // A run is handed in and the next one taken under one lock; the writing
                // thread is woken only when it waits for this very run.
                std::unique_lock lock(mutex);
                if (k >= 0) {
                    trechos[std::size_t(k)] = std::move(trecho);
                    trechos[std::size_t(k)].pronto = true;
                    if (k == escritos) pronto.notify_one();
                }
                if (!parar && proximo - escritos >= adiante) {
                    ++esperando;
                    espaco.wait(lock, [&] { return parar || proximo - escritos < adiante; });
                    --esperando;
                }
                if (parar || proximo >= int(trechos.size())) return;
                k = proximo++;
            }
            trecho = Trecho();
            try {
                if (!desenhista) desenhista = novo();
            } catch (...) {
                trecho.erro = std::current_exception();
                continue;
            }
            for (int i = inicios[std::size_t(k)]; i < inicios[std::size_t(k) + 1]; ++i) {
                try {
                    const std::unique_ptr<BoletoReport> r = relatorio(i);
                    if (trecho.titulo.isEmpty()) trecho.titulo = r->Titulo;
                    desenhista->Draw(*r, formas, trecho.paginas);
                } catch (const Error& error) {
                    trecho.falhas.push_back({i, error.message()});
                } catch (...) {
                    trecho.erro = std::current_exception();
                    break;
                }
                ++feitos;
            }
            trecho.glifosRegular = desenhista->Regular().TakeNewGlyphs();
            trecho.glifosNegrito = desenhista->Bold().TakeNewGlyphs();
        }
    }
};

ResultadoDoLote umaTarefa(int quantidade, const RelatorioDoTitulo& relatorio, BoletoPdfWriter& writer,
                          const ProgressoDoLote& progresso) {
    ResultadoDoLote resultado;
    for (int i = 0; i < quantidade; ++i) {
        try {
            writer.Adicionar(*relatorio(i));
        } catch (const Error& error) {
            resultado.falhas.push_back({i, error.message()});
        }
        if (progresso) progresso(i + 1);
    }
    return resultado;
}

} // namespace

ResultadoDoLote GerarLotePdf(int quantidade, const RelatorioDoTitulo& relatorio, const QString& caminho, int tarefas,
                             const ProgressoDoLote& progresso) {
    BoletoPdfWriter writer(caminho);
    const int threads = std::clamp(tarefas, 1, std::max(1, (quantidade + kTitulosPorTrecho - 1) / kTitulosPorTrecho));
    ResultadoDoLote resultado;
    if (threads == 1) {
        resultado = umaTarefa(quantidade, relatorio, writer, progresso);
    } else {
        Lote lote;
        lote.inicios = iniciosDosTrechos(quantidade, threads);
        const int quantosTrechos = int(lote.inicios.size()) - 1;
        lote.trechos.resize(std::size_t(quantosTrechos));
        lote.adiante = std::max(threads * 4, kTitulosAdiante / kTitulosPorTrecho);
        pdf::PdfForms& formas = writer.Formas();
        // The faces are read here, once for the batch, with the first thread's drawer; the
        // other threads make theirs, sharing them.
        std::vector<std::unique_ptr<pdf::PdfPageDrawer>> desenhistas(static_cast<std::size_t>(threads));
        desenhistas[0] = writer.NovoDesenhista();
        const NovoDesenhista novo = [&writer] { return writer.NovoDesenhista(); };
        std::vector<std::jthread> pool;
        // Declared after the pool, so it runs first when this block ends by an error:
        // the threads stop taking runs, then the pool joins them.
        struct Parada {
            Lote& lote;
            ~Parada() {
                std::lock_guard lock(lote.mutex);
                lote.parar = true;
                lote.espaco.notify_all();
            }
        } parada{lote};
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] { lote.desenhar(relatorio, formas, novo, desenhistas[std::size_t(t)]); });
        // The fonts' files are made again, while this thread would only wait, whenever a
        // run brought glyphs not met before.
        bool fontesAtrasadas = false;
        int escritos = 0;
        for (; escritos < quantosTrechos; ++escritos) {
            const std::size_t k = std::size_t(escritos);
            Trecho trecho;
            {
                std::unique_lock lock(lote.mutex);
                while (!lote.trechos[k].pronto && !lote.parar) {
                    if (fontesAtrasadas && resultado.falhas.empty()) {
                        fontesAtrasadas = false;
                        lock.unlock();
                        writer.PrepararFontes();
                        lock.lock();
                        continue;
                    }
                    if (progresso) {
                        lock.unlock();
                        progresso(lote.feitos);  // told from this thread only
                        lock.lock();
                    }
                    lote.pronto.wait_for(lock, std::chrono::milliseconds(50),
                                         [&] { return lote.trechos[k].pronto || lote.parar; });
                }
                if (!lote.trechos[k].pronto) break;
                trecho = std::move(lote.trechos[k]);
            }
            if (trecho.erro) std::rethrow_exception(trecho.erro);
            resultado.falhas.insert(resultado.falhas.end(), trecho.falhas.begin(), trecho.falhas.end());
            if (resultado.falhas.empty()) {
                writer.AdicionarPaginas(trecho.paginas, trecho.titulo);
                fontesAtrasadas = writer.PreverGlifos(trecho.glifosRegular, trecho.glifosNegrito) || fontesAtrasadas;
            }
            std::lock_guard lock(lote.mutex);
            ++lote.escritos;
            if (lote.esperando) lote.espaco.notify_all();
        }
        if (progresso) progresso(lote.feitos);
        // Every run is in: no thread draws any more, and the document is finished while
        // the threads end.
        if (escritos == quantosTrechos && resultado.falhas.empty()) {
            for (const auto& desenhista : desenhistas)
                if (desenhista) writer.UsarGlifosDe(*desenhista);
            writer.Concluir();
            resultado.paginas = writer.Paginas();
        }
        return resultado;
    }
    if (resultado.falhas.empty()) {
        writer.Concluir();
        resultado.paginas = writer.Paginas();
    }
    return resultado;
}

} // namespace praxo::boleto
