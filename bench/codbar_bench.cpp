// Reading boleto and collection codes as the modality form and the reader receive them:
// kind by length, every check digit, line turned into barcode, the fields decomposed.
// Codes of 44, 47 and 48 digits per second on one core, wall-clock time: the valid codes
// apart (every one must be accepted), the refused ones apart (every one must be refused, most
// of them early), and both mixed. Compare valid codes with valid codes.
#include "payments/codbar/BoletoCode.h"
#include "payments/codbar/CollectionCode.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

using namespace praxo::codbar;

namespace {

struct Codes {
    std::vector<QString> valid, refused;
};

Codes codes() {
    const QString barcode = QStringLiteral("34198100000000100001234567890123456789012345");
    const QString line = QStringLiteral("34191234546789012345767890123457810000000010000");
    const QString collection = QStringLiteral("83640000001234500002024031500000000000000000");
    const QString collection11 = QStringLiteral("86860000001234500000000202403150000000000000");
    const QString collectionLine = QStringLiteral("836400000011234500002022403150000004000000000000");
    Codes all;
    all.valid = {barcode, line, collection, collection11, collectionLine};
    // Their bad twins: a digit changed in the amount, a letter, a digit short.
    for (QString code : std::vector<QString>{barcode, line, collection, collectionLine}) {
        QString typo = code;
        typo[code.size() - 2] = typo[code.size() - 2] == u'9' ? u'0' : QChar(typo[code.size() - 2].unicode() + 1);
        QString letter = code;
        letter[12] = u'O';
        all.refused.push_back(typo);
        all.refused.push_back(letter);
        all.refused.push_back(code.left(code.size() - 1));
    }
    return all;
}

// What a reader of one code does: true when the code was accepted.
bool readCode(QStringView code, std::int64_t& sink) {
    switch (KindOf(code)) {
    case CodeKind::Boleto:
        if (!CheckBoletoBarcode(code)) return false;
        sink += DecomposeBoleto(code).cents;
        return true;
    case CodeKind::BoletoLine: {
        if (!CheckBoletoLine(code)) return false;
        QChar barcode[44];
        LineToBarcode(code, barcode);
        sink += DecomposeBoleto(QStringView(barcode, 44)).cents;
        return true;
    }
    case CodeKind::Collection: {
        CollectionCode c;
        if (!DecomposeCollection(code, QDate(), c)) return false;
        sink += c.cents;
        return true;
    }
    case CodeKind::CollectionLine: {
        CollectionCode c;
        if (!DecomposeCollectionLine(code, QDate(), c)) return false;
        sink += c.cents;
        return true;
    }
    case CodeKind::Unknown:
        return false;
    }
    return false;
}

// Reads the codes over and over; the benchmark fails unless exactly `expected` of them are
// accepted in each pass.
void run(benchmark::State& state, const std::vector<QString>& list, std::size_t expected) {
    std::int64_t sink = 0;
    std::size_t accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (const QString& code : list) accepted += readCode(code, sink);
        benchmark::DoNotOptimize(sink);
    }
    if (accepted != expected) {
        state.SkipWithError("the codes were not accepted and refused as they should");
        return;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(list.size()));
    state.counters["accepted"] = double(accepted);
    state.counters["refused"] = double(list.size() - accepted);
}

void ValidCodes(benchmark::State& state) {
    const Codes c = codes();
    run(state, c.valid, c.valid.size());
}
BENCHMARK(ValidCodes)->UseRealTime();

void RefusedCodes(benchmark::State& state) {
    const Codes c = codes();
    run(state, c.refused, 0);
}
BENCHMARK(RefusedCodes)->UseRealTime();

void MixedCodes(benchmark::State& state) {
    const Codes c = codes();
    std::vector<QString> all = c.valid;
    all.insert(all.end(), c.refused.begin(), c.refused.end());
    run(state, all, c.valid.size());
}
BENCHMARK(MixedCodes)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
