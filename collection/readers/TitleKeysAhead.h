// The title keys of the detail lines ahead, read from the lines before the frame reaches them
// and handed to the form in batches, so that one statement fetches the titles of a whole
// batch. Only a hint: a line whose keys differ once its row is filled asks for its own.
#pragma once

#include "ReaderDescription.h"

#include "collection/returns/LeituraRetorno.h"

#include <vector>

namespace praxo::readers {

class ReturnFile;

class TitleKeysAhead {
public:
    explicit TitleKeysAhead(const ReaderDescription& reader);
    // Before the frame reads line `index`: announces the next batch when it is due.
    void Before(TF_ArquivoRetornoDetalhe& form, const ReturnFile& file, int index);

    static constexpr int kBatch = 5000;
    // Batches read ahead: one is fetched while the server stores the lines before.
    static constexpr int kAhead = 2;

private:
    std::vector<LeituraRetorno::ChavesLinha> keysOf(const ReturnFile& file, int from, int to) const;

    const ReaderDescription& reader_;
    const LineField* key_ = nullptr;     // the field read into the title key
    const LineField* nosso_ = nullptr;   // the NOSSO_NUMERO column's field
    bool active_ = false;
    int next_ = 0;
    int afterFrom_ = -1;                                            // where the batches read ahead start
    std::vector<std::vector<LeituraRetorno::ChavesLinha>> after_;   // their keys, in the file's order
};

} // namespace praxo::readers
