#include "TitleKeysAhead.h"

#include "FieldConversions.h"
#include "ReturnFile.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace praxo::readers {

TitleKeysAhead::TitleKeysAhead(const ReaderDescription& reader) : reader_(reader) {
    // Later fields of a table overwrite earlier ones: the last of each counts.
    for (const LineField& f : reader.fields) {
        if (f.into == Into::TitleKey)
            key_ = &f;
        else if (f.into == Into::Row && std::strcmp(f.name, "NOSSO_NUMERO") == 0 && f.conversion == Conversion::Text)
            nosso_ = &f;
    }
    active_ = reader.titleLookup == TitleLookup::ByNossoNumero && !reader.hooks.findTitle && nosso_;
}

std::vector<LeituraRetorno::ChavesLinha> TitleKeysAhead::keysOf(const ReturnFile& file, int from, int to) const {
    std::vector<LeituraRetorno::ChavesLinha> linhas;
    linhas.reserve(std::size_t(std::max(0, to - from)));
    for (int i = from; i < to; ++i) {
        const QByteArrayView line = file.Line(i);
        if (!reader_.detail.Matches(line))
            continue;
        LeituraRetorno::ChavesLinha l;
        if (key_) {
            const double key = NumberOf(FieldBytes(line, key_->start, key_->length));
            l.chave = key > 0 && key < 9e18 ? qint64(std::llround(key)) : 0;
        }
        l.nossoNumero = TextOf(FieldBytes(line, nosso_->start, nosso_->length));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void TitleKeysAhead::Before(TF_ArquivoRetornoDetalhe& form, const ReturnFile& file, int index) {
    if (!active_ || index < next_)
        return;
    next_ = std::min(file.LineCount(), index + kBatch);
    // The batches after are read now too, so that their titles are fetched while these
    // lines are read; the first of them is this batch the next time the frame comes to it.
    std::vector<LeituraRetorno::ChavesLinha> linhas;
    if (index == afterFrom_ && !after_.empty()) {
        linhas = std::move(after_.front());
        after_.erase(after_.begin());
    } else {
        linhas = keysOf(file, index, next_);
        after_.clear();
    }
    afterFrom_ = next_;
    for (int from = next_ + kBatch * int(after_.size()); int(after_.size()) < kAhead && from < file.LineCount();
         from += kBatch)
        after_.push_back(keysOf(file, from, std::min(file.LineCount(), from + kBatch)));
    if (!linhas.empty())
        form.AntecipaTitulos(reader_.codes.title, linhas, after_);
}

} // namespace praxo::readers
