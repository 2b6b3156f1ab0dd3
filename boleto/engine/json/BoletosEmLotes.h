// Titles computed on a few threads beside the one that reads them: the reading hands them
// over in batches, and their answers come back in the order the titles were given.
#pragma once

#include "FlatJson.h"
#include "TituloJson.h"

#include <functional>
#include <memory>
#include <string>

namespace praxo::boleto {

class BoletosEmLotes {
public:
    using Saida = std::function<void(const BoletoCalculado&)>;
    // Appends one answer's text: its place among the titles, and whether they are a list's.
    using Escrever = std::function<void(const BoletoCalculado&, std::size_t indice, bool lista, std::string& texto)>;
    using Texto = std::function<void(const std::string& texto)>;

    // `tarefas` threads beside the caller's; none computes each title as it is given.
    BoletosEmLotes(const Saida& saida, int tarefas);
    // The answers written as text on the thread that computes them, the texts handed to
    // `texto` in the order given.
    BoletosEmLotes(const Escrever& escrever, const Texto& texto, int tarefas);
    ~BoletosEmLotes();
    BoletosEmLotes(const BoletosEmLotes&) = delete;
    BoletosEmLotes& operator=(const BoletosEmLotes&) = delete;

    // The title goes into the open batch (swapped for a used one, whose room `titulo` then
    // reuses); a full batch goes to the threads, and the answers of the batches already done
    // are handed to `saida`.
    void Calcular(FlatJson& titulo, bool lista);
    // Every title given so far computed and its answer handed on.
    void Terminar();

    int titulos() const { return titulos_; }
    int falhas() const { return falhas_; }

    // As many threads as the machine has cores to spare, up to a few: past that, the reading
    // is what takes the time.
    static int TarefasDaMaquina();

private:
    struct Lote;
    struct Fila;
    void entregar(BoletoCalculado& um);
    void enviar();
    void colher();

    const Saida* saida_ = nullptr;
    const Escrever* escrever_ = nullptr;
    const Texto* texto_ = nullptr;
    std::unique_ptr<Fila> fila_;
    BoletoCalculado um_;  // when computed here
    std::string umTexto_;
    bool lista_ = false;
    int titulos_ = 0, falhas_ = 0;  // handed on
    int emCurso_ = 0;  // given, in batches not yet handed on
};

} // namespace praxo::boleto
