#include "BoletosEmLotes.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace praxo::boleto {

namespace {
constexpr std::size_t TitulosPorLote = 128;
} // namespace

struct BoletosEmLotes::Lote {
    std::vector<FlatJson> titulos;  // their room kept from one use to the next
    std::vector<BoletoCalculado> respostas;
    std::size_t quantos = 0;
    std::size_t primeiro = 0;  // the place of its first title among all
    int falhas = 0;
    std::string texto;  // the answers' text, when they are written here
    bool lista = false;  // its titles are a list's
    bool pronto = false;
    std::exception_ptr falha;  // what a thread could not compute (never a title's own error)

    void calcular(const Escrever* escrever) {
        try {
            if (respostas.size() < quantos) respostas.resize(quantos);
            texto.clear();
            falhas = 0;
            for (std::size_t i = 0; i < quantos; ++i) {
                CalcularUmBoleto(titulos[i], respostas[i]);
                if (!respostas[i].calculado) ++falhas;
                if (escrever) (*escrever)(respostas[i], primeiro + i, lista, texto);
            }
        } catch (...) {
            falha = std::current_exception();
        }
    }
};

// The batches go round a ring: filled by the reader, computed by a thread, handed on by the
// reader in the ring's order; a batch is filled again only once handed on, so memory follows
// the ring, not the document.
struct BoletosEmLotes::Fila {
    std::vector<Lote> anel;
    std::size_t enchendo = 0;  // the batch being filled (a count, taken modulo the ring)
    std::size_t colhendo = 0;  // the oldest batch not handed on
    std::mutex trava;
    std::condition_variable haTrabalho, haPronto;
    std::deque<Lote*> trabalho;
    bool parar = false;
    int quantasTarefas;
    const Escrever* escrever;
    std::vector<std::thread> tarefas;

    Fila(int n, const Escrever* escrever) : anel(std::size_t(2 * n + 2)), quantasTarefas(n), escrever(escrever) {}
    // The threads start with the first full batch: a short document needs none.
    void iniciar() {
        if (tarefas.empty())
            for (int i = 0; i < quantasTarefas; ++i) tarefas.emplace_back([this] { trabalhar(); });
    }
    ~Fila() {
        {
            std::lock_guard<std::mutex> lock(trava);
            parar = true;
        }
        haTrabalho.notify_all();
        for (std::thread& t : tarefas) t.join();
    }
    Lote& aberto() { return anel[enchendo % anel.size()]; }
    void trabalhar() {
        for (;;) {
            Lote* lote = nullptr;
            {
                std::unique_lock<std::mutex> lock(trava);
                haTrabalho.wait(lock, [&] { return parar || !trabalho.empty(); });
                if (trabalho.empty()) return;
                lote = trabalho.front();
                trabalho.pop_front();
            }
            lote->calcular(escrever);
            {
                std::lock_guard<std::mutex> lock(trava);
                lote->pronto = true;
            }
            haPronto.notify_all();
        }
    }
};

BoletosEmLotes::BoletosEmLotes(const Saida& saida, int tarefas) : saida_(&saida) {
    if (tarefas > 0) fila_ = std::make_unique<Fila>(tarefas, nullptr);
}

BoletosEmLotes::BoletosEmLotes(const Escrever& escrever, const Texto& texto, int tarefas)
    : escrever_(&escrever), texto_(&texto) {
    if (tarefas > 0) fila_ = std::make_unique<Fila>(tarefas, &escrever);
}

BoletosEmLotes::~BoletosEmLotes() = default;

int BoletosEmLotes::TarefasDaMaquina() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : int(std::min(cores - 1, 3u));
}

void BoletosEmLotes::entregar(BoletoCalculado& um) {
    ++titulos_;
    if (!um.calculado) ++falhas_;
    if (saida_) (*saida_)(um);
}

void BoletosEmLotes::Calcular(FlatJson& titulo, bool lista) {
    lista_ = lista;
    if (!fila_) {
        CalcularUmBoleto(titulo, um_);
        if (escrever_) {
            umTexto_.clear();
            (*escrever_)(um_, std::size_t(titulos_), lista_, umTexto_);
            (*texto_)(umTexto_);
        }
        entregar(um_);
        return;
    }
    Lote& lote = fila_->aberto();
    lote.lista = lista;
    if (lote.quantos == 0) lote.primeiro = std::size_t(titulos_) + std::size_t(emCurso_);
    if (lote.titulos.size() <= lote.quantos) lote.titulos.resize(lote.quantos + 1);
    std::swap(lote.titulos[lote.quantos++], titulo);
    ++emCurso_;
    if (lote.quantos == TitulosPorLote) enviar();
}

void BoletosEmLotes::enviar() {
    Fila& f = *fila_;
    f.iniciar();
    Lote& lote = f.aberto();
    {
        std::lock_guard<std::mutex> lock(f.trava);
        lote.pronto = false;
        f.trabalho.push_back(&lote);
    }
    f.haTrabalho.notify_one();
    ++f.enchendo;
    // The ring is full: the oldest batch is handed on before its room is filled again.
    if (f.enchendo - f.colhendo == f.anel.size()) colher();
    // Whatever is done meanwhile goes on at once.
    for (;;) {
        if (f.colhendo == f.enchendo) break;
        {
            std::lock_guard<std::mutex> lock(f.trava);
            if (!f.anel[f.colhendo % f.anel.size()].pronto) break;
        }
        colher();
    }
}

// Waits for the oldest batch not handed on and hands its answers on, in order.
void BoletosEmLotes::colher() {
    Fila& f = *fila_;
    Lote& lote = f.anel[f.colhendo % f.anel.size()];
    {
        std::unique_lock<std::mutex> lock(f.trava);
        f.haPronto.wait(lock, [&] { return lote.pronto; });
    }
    ++f.colhendo;
    const std::size_t quantos = lote.quantos;
    lote.quantos = 0;
    emCurso_ -= int(quantos);
    if (lote.falha) std::rethrow_exception(std::exchange(lote.falha, nullptr));
    if (texto_) {
        titulos_ += int(quantos);
        falhas_ += lote.falhas;
        (*texto_)(lote.texto);
        return;
    }
    for (std::size_t i = 0; i < quantos; ++i) entregar(lote.respostas[i]);
}

void BoletosEmLotes::Terminar() {
    if (!fila_) return;
    Lote& aberto = fila_->aberto();
    if (fila_->tarefas.empty() && aberto.quantos > 0) {  // never a full batch: computed here
        aberto.calcular(escrever_);
        aberto.pronto = true;
        ++fila_->enchendo;
    } else if (aberto.quantos > 0) {
        enviar();
    }
    while (fila_->colhendo != fila_->enchendo) colher();
}

} // namespace praxo::boleto
