// Reading boleto and collection codes as the modality form and the reader receive them:
// kind by length, every check digit, line turned into barcode, the fields decomposed.
// Good and bad codes of 44, 47 and 48 digits mixed: codes per second on one core.
#include "payments/codbar/BoletoCode.h"
#include "payments/codbar/CollectionCode.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

using namespace praxo::codbar;

namespace {

std::vector<QString> codes() {
    const QString barcode = QStringLiteral("34198100000000100001234567890123456789012345");
    const QString line = QStringLiteral("34191234546789012345767890123457810000000010000");
    const QString collection = QStringLiteral("83640000001234500002024031500000000000000000");
    const QString collection11 = QStringLiteral("86860000001234500000000202403150000000000000");
    const QString collectionLine = QStringLiteral("836400000011234500002022403150000004000000000000");
    std::vector<QString> all{barcode, line, collection, collection11, collectionLine};
    // Their bad twins: a digit changed in the amount, a letter, a digit short.
    for (QString code : std::vector<QString>{barcode, line, collection, collectionLine}) {
        QString typo = code;
        typo[code.size() - 2] = typo[code.size() - 2] == u'9' ? u'0' : QChar(typo[code.size() - 2].unicode() + 1);
        QString letter = code;
        letter[12] = u'O';
        all.push_back(typo);
        all.push_back(letter);
        all.push_back(code.left(code.size() - 1));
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

void ParseAndValidate(benchmark::State& state) {
    const std::vector<QString> all = codes();
    std::int64_t sink = 0;
    std::int64_t accepted = 0;
    for (auto _ : state) {
        for (const QString& code : all) accepted += readCode(code, sink);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(all.size()));
    state.counters["accepted"] = double(accepted) / double(state.iterations());
}
BENCHMARK(ParseAndValidate);

} // namespace

BENCHMARK_MAIN();
