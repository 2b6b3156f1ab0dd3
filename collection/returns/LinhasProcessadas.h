// The report of a processing run, one entry a line in file order, for a return of any
// length: the lines the run may still change stay in memory; the lines it is done with are
// written down as they are finished, kept in memory up to a block and then in a scratch file,
// so that memory stays flat in the file's length. An adjustment made to every line after the
// run (a rollback clears what was booked) is kept as a rule and applied as the lines are read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class QDataStream;
class QFile;

namespace praxo {

// What the settlement did with a line's title.
enum class BaixaLinha {
    Nenhuma,       // nothing to book (an instruction only, a held title, an excluded line)
    Liquidada,     // a receipt was booked
    JaLiquidada,   // the title was already settled: nothing booked
    Duplicada,     // the same payment was already booked from a return: not booked again
    OutroArquivo,  // the title is not of the return's company, bank and account: refused
};

// One line as the run handled it, for the screen's and the host's report.
struct LinhaProcessada {
    qint64 IdArquivoRetorno = 0;
    int Linha = 0;
    qint64 Titulo = 0;
    QString Situacao;      // "O" processed, "R" rejected, "E" excluded
    QString Motivo;        // log item's reason, or the error
    bool Liquidado = false;
    BaixaLinha Baixa = BaixaLinha::Nenhuma;
    double ValorPago = 0;   // the amounts booked (0 when nothing was)
    double ValorBruto = 0;
    double Acrescimo = 0;
    double Desconto = 0;
    qint64 Recebimento = 0;  // receipt written, 0 when none
};

class LinhasProcessadas {
public:
    // Bytes of finished lines kept in memory before they go to the scratch file.
    static constexpr qsizetype kBloco = 1 << 20;

    LinhasProcessadas();
    ~LinhasProcessadas();
    LinhasProcessadas(LinhasProcessadas&&) noexcept;
    LinhasProcessadas& operator=(LinhasProcessadas&&) noexcept;

    // A new line at the end.
    LinhaProcessada& emplace_back();
    // The last line dropped (it must not be written down yet).
    void pop_back();
    // A line not yet written down, by its place in the report.
    LinhaProcessada& operator[](std::size_t indice);
    const LinhaProcessada& back() const;
    std::size_t size() const { return escritas_ + abertas_.size(); }
    bool empty() const { return size() == 0; }

    // The lines before `fim` are finished: written down and out of memory.
    void Escreve(std::size_t fim);
    // Every line so far changed by `ajuste`, as it is read.
    void Ajusta(std::function<void(LinhaProcessada&)> ajuste);
    // Whether finished lines went to the scratch file.
    bool Aparte() const { return arquivo_ && arquivo_->isOpen(); }

    // Every line in order (one reading at a time).
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = LinhaProcessada;
        using difference_type = std::ptrdiff_t;
        using pointer = const LinhaProcessada*;
        using reference = const LinhaProcessada&;

        const_iterator() = default;
        reference operator*() const { return atual_; }
        pointer operator->() const { return &atual_; }
        const_iterator& operator++();
        bool operator==(const const_iterator& o) const { return posicao_ == o.posicao_; }
        bool operator!=(const const_iterator& o) const { return posicao_ != o.posicao_; }

    private:
        friend class LinhasProcessadas;
        const_iterator(const LinhasProcessadas* dono, std::size_t posicao);
        void le();

        const LinhasProcessadas* dono_ = nullptr;
        std::size_t posicao_ = 0;
        LinhaProcessada atual_;
        std::shared_ptr<QFile> arquivo_;
        std::shared_ptr<QDataStream> doArquivo_, daMemoria_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    // A line by its place (reads from the start when it was written down).
    LinhaProcessada at(std::size_t indice) const;

private:
    void paraArquivo();

    std::size_t escritas_ = 0;        // lines written down
    std::size_t noArquivo_ = 0;       // of those, lines in the scratch file
    QByteArray bloco_;                // lines written down, not yet in the scratch file
    std::unique_ptr<QTemporaryFile> arquivo_;
    std::deque<LinhaProcessada> abertas_;
    // Each adjustment with the number of lines it covers.
    std::vector<std::pair<std::size_t, std::function<void(LinhaProcessada&)>>> ajustes_;
};

} // namespace praxo
