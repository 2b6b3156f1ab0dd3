/*
 * Keeps the report lines in three successive places: open in a deque, serialized in a memory
 * block, and then in a temporary file. Two counters mark the borders, with noArquivo_ <= escritas_
 * <= size(), and a line's position against them tells where it is. Lines leave the deque from the
 * front, in order, so positions stay the same as they move. Reading walks file, block and deque in
 * that order and applies the stored adjustments on the way.
 */
#include "LinhasProcessadas.h"

#include "platform/Errors.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace praxo {

namespace {

// Order and widths must match the reader below field by field, because the stream carries no field
// names; a field added here must be added there at the same place.
void escreve(QDataStream& s, const LinhaProcessada& l) {
    s << l.IdArquivoRetorno << qint32(l.Linha) << l.Titulo << l.Situacao << l.Motivo << l.Liquidado
      << qint8(l.Baixa) << l.ValorPago << l.ValorBruto << l.Acrescimo << l.Desconto << l.Recebimento;
}

LinhaProcessada le(QDataStream& s) {
    LinhaProcessada l;
    qint32 linha = 0;
    qint8 baixa = 0;
    s >> l.IdArquivoRetorno >> linha >> l.Titulo >> l.Situacao >> l.Motivo >> l.Liquidado >> baixa >> l.ValorPago
        >> l.ValorBruto >> l.Acrescimo >> l.Desconto >> l.Recebimento;
    l.Linha = linha;
    l.Baixa = BaixaLinha(baixa);
    return l;
}

QString nomeAparte() { return QDir::temp().filePath(QStringLiteral("praxo-processamento-XXXXXX")); }

} // namespace

LinhasProcessadas::LinhasProcessadas() = default;
LinhasProcessadas::~LinhasProcessadas() = default;
LinhasProcessadas::LinhasProcessadas(LinhasProcessadas&&) noexcept = default;
LinhasProcessadas& LinhasProcessadas::operator=(LinhasProcessadas&&) noexcept = default;

// A deque keeps references to its other elements valid when it grows or shrinks at the ends, so
// the line returned can be filled until it is written down or dropped.
LinhaProcessada& LinhasProcessadas::emplace_back() { return abertas_.emplace_back(); }

void LinhasProcessadas::pop_back() { abertas_.pop_back(); }

// With 100 lines written down, index 103 is open element 3. Index 99 wraps to a huge unsigned
// number, and at() throws instead of returning another line.
LinhaProcessada& LinhasProcessadas::operator[](std::size_t indice) { return abertas_.at(indice - escritas_); }

const LinhaProcessada& LinhasProcessadas::back() const { return abertas_.back(); }

// A `fim` at or below what is already written does nothing, and one past the end stops when no
// open line is left.
void LinhasProcessadas::Escreve(std::size_t fim) {
    if (fim <= escritas_)
        return;
    {
        // Append starts writing after the lines already in the block; without it they would be
        // overwritten from the front.
        QDataStream s(&bloco_, QIODevice::WriteOnly | QIODevice::Append);
        for (; escritas_ < fim && !abertas_.empty(); ++escritas_) {
            escreve(s, abertas_.front());
            abertas_.pop_front();
        }
    }
    // Tested after whole lines are added, so the block may pass the limit somewhat but no line is
    // split between file and block.
    if (bloco_.size() >= kBloco)
        paraArquivo();
}

void LinhasProcessadas::paraArquivo() {
    if (!arquivo_)
        arquivo_ = std::make_unique<QTemporaryFile>(nomeAparte());
    if (!arquivo_->isOpen() && !arquivo_->open())
        throw Error(QStringLiteral("Não foi possível criar o arquivo temporário \"%1\" do relatório do processamento: %2")
                        .arg(arquivo_->fileTemplate(), arquivo_->errorString()));
    if (arquivo_->write(bloco_) != bloco_.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo temporário \"%1\" do relatório do processamento: %2")
                        .arg(arquivo_->fileName(), arquivo_->errorString()));
    // Emptying the block and moving the border go together, after the write succeeded, so that
    // each line is looked for in one place.
    bloco_.clear();
    noArquivo_ = escritas_;
}

// With 100 lines written and 5 open, the 5 change now and the rule is stored for the first 100.
// Storing it for 105 would adjust those 5 a second time on reading.
void LinhasProcessadas::Ajusta(std::function<void(LinhaProcessada&)> ajuste) {
    for (LinhaProcessada& l : abertas_)
        ajuste(l);
    // The lines written down take it as they are read; lines added later do not.
    ajustes_.emplace_back(escritas_, std::move(ajuste));
}

// Serialized lines vary in length, so a written one is reached by reading all before it; for a
// full pass, iterate instead.
LinhaProcessada LinhasProcessadas::at(std::size_t indice) const {
    if (indice >= size())
        throw Error(QStringLiteral("O relatório do processamento não tem a linha %1.").arg(indice + 1));
    if (indice >= escritas_)
        return abertas_[indice - escritas_];
    auto i = begin();
    for (std::size_t n = 0; n < indice; ++n)
        ++i;
    return *i;
}

LinhasProcessadas::const_iterator::const_iterator(const LinhasProcessadas* dono, std::size_t posicao)
    : dono_(dono), posicao_(posicao) {
    if (posicao_ < dono_->size())
        le();
}

LinhasProcessadas::const_iterator& LinhasProcessadas::const_iterator::operator++() {
    if (++posicao_ < dono_->size())
        le();
    return *this;
}

// The streams are read in sequence without seeking, which works because reading starts at position
// 0 and takes one line a step. Copies of an iterator share these streams, so advancing one moves
// the other's too.
void LinhasProcessadas::const_iterator::le() {
    const LinhasProcessadas& d = *dono_;
    if (posicao_ >= d.escritas_) {
        atual_ = d.abertas_[posicao_ - d.escritas_];
        return;
    }
    if (posicao_ < d.noArquivo_) {
        if (!doArquivo_) {
            // A handle of its own: the run's writes keep their place in the file.
            d.arquivo_->flush();
            arquivo_ = std::make_shared<QFile>(d.arquivo_->fileName());
            if (!arquivo_->open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("Não foi possível ler o arquivo temporário \"%1\" do relatório do processamento: %2")
                                .arg(arquivo_->fileName(), arquivo_->errorString()));
            doArquivo_ = std::make_shared<QDataStream>(arquivo_.get());
        }
        atual_ = praxo::le(*doArquivo_);
    } else {
        if (!daMemoria_)
            daMemoria_ = std::make_shared<QDataStream>(d.bloco_);
        atual_ = praxo::le(*daMemoria_);
    }
    // Rules run in the order they were added; one stored for 100 lines touches position 99 but not
    // 100.
    for (const auto& [linhas, ajuste] : d.ajustes_)
        if (posicao_ < linhas)
            ajuste(atual_);
}

} // namespace praxo
