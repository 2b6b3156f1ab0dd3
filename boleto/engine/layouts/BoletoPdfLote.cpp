#include "BoletoPdfLote.h"

#include "BoletoPdf.h"

#include "boleto/engine/pdf/PdfPageDrawer.h"

#include "platform/Errors.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace praxo::boleto {

namespace {

// Titles are handed to the threads in runs this long; the file gets them in order.
constexpr int kTitulosPorTrecho = 8;

struct Trecho {
    std::vector<QByteArray> paginas;  // compressed contents, in order
    std::vector<FalhaDoLote> falhas;
    QString titulo;  // of the run's first report
    std::exception_ptr erro;  // a failure of the drawing itself (no font, no memory)
    bool pronto = false;
};

// What the drawing threads and the writing thread share.
struct Lote {
    std::mutex mutex;
    std::condition_variable pronto, espaco;
    std::vector<Trecho> trechos;
    int proximo = 0;  // the next run a thread takes
    int escritos = 0;  // runs the file has received
    int adiante = 0;  // how many runs may wait drawn but unwritten
    int esperando = 0;  // drawing threads waiting for the file to take runs
    bool parar = false;
    std::atomic<int> feitos = 0;  // titles drawn

    void desenhar(const RelatorioDoTitulo& relatorio, int quantidade, pdf::PdfForms& formas,
                  pdf::PdfPageDrawer& desenhista) {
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
            const int fim = std::min(quantidade, (k + 1) * kTitulosPorTrecho);
            for (int i = k * kTitulosPorTrecho; i < fim; ++i) {
                try {
                    const std::unique_ptr<BoletoReport> r = relatorio(i);
                    if (trecho.titulo.isEmpty()) trecho.titulo = r->Titulo;
                    desenhista.Draw(*r, formas, trecho.paginas);
                } catch (const Error& error) {
                    trecho.falhas.push_back({i, error.message()});
                } catch (...) {
                    trecho.erro = std::current_exception();
                    break;
                }
                ++feitos;
            }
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
        lote.trechos.resize(std::size_t((quantidade + kTitulosPorTrecho - 1) / kTitulosPorTrecho));
        lote.adiante = threads * 4;  // keeps the drawn, unwritten pages few
        pdf::PdfForms& formas = writer.Formas();
        // Made here, before any thread starts: the faces are read once for the batch.
        std::vector<std::unique_ptr<pdf::PdfPageDrawer>> desenhistas;
        for (int t = 0; t < threads; ++t) desenhistas.push_back(writer.NovoDesenhista());
        {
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
                pool.emplace_back([&, t] { lote.desenhar(relatorio, quantidade, formas, *desenhistas[std::size_t(t)]); });
            for (std::size_t k = 0; k < lote.trechos.size(); ++k) {
                Trecho trecho;
                {
                    std::unique_lock lock(lote.mutex);
                    while (!lote.trechos[k].pronto && !lote.parar) {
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
                if (resultado.falhas.empty()) writer.AdicionarPaginas(trecho.paginas, trecho.titulo);
                std::lock_guard lock(lote.mutex);
                ++lote.escritos;
                if (lote.esperando) lote.espaco.notify_all();
            }
        }
        if (progresso) progresso(lote.feitos);
        for (const auto& desenhista : desenhistas) writer.UsarGlifosDe(*desenhista);
    }
    if (resultado.falhas.empty()) {
        writer.Concluir();
        resultado.paginas = writer.Paginas();
    }
    return resultado;
}

} // namespace praxo::boleto
