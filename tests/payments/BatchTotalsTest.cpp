// The totals of every payment file agree with what its details pay: in the CNAB 240 files
// each batch trailer's total is the sum of the amounts paid by the batch's segments, and in
// the other layouts the file trailer's total is the sum of the details' paid amounts. Read
// from each generator's golden file, position by position, as a bank would add them up.
#include "platform/Windows1252.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

struct Span {
    int from, to;  // 1-based, inclusive
};

QString spanOf(const QString& line, Span s) { return line.mid(s.from - 1, s.to - s.from + 1); }

qint64 cents(const QString& line, Span s) {
    bool ok = false;
    const qint64 c = spanOf(line, s).toLongLong(&ok);
    EXPECT_TRUE(ok) << "positions " << s.from << "-" << s.to << " hold no amount: \"" << spanOf(line, s).toStdString()
                    << "\"";
    return c;
}

QStringList goldenLines(const char* name) {
    QFile f(QStringLiteral(PRAXO_PAYMENTS_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    QStringList lines = praxo::fromWindows1252(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// ---- CNAB 240: a batch's segments against its trailer.

struct Cnab240Case {
    const char* file;
    // Where a segment pays, by the segment's letter and the batch's modality; none for a
    // segment that pays nothing (B, J-52, W, D).
    std::function<std::optional<Span>(QChar segment, const QString& modalidade)> paid;
    // Where the trailer of a batch of that modality gives the batch's total (each must agree).
    std::function<std::vector<Span>(const QString& modalidade)> totals;
};

// FEBRABAN's positions: A 120-134, J 153-167, O 108-122, N 96-110.
std::optional<Span> febraban(QChar segment, const QString&) {
    switch (segment.unicode()) {
    case u'A': return Span{120, 134};
    case u'J': return Span{153, 167};
    case u'O': return Span{108, 122};
    case u'N': return Span{96, 110};
    default: return std::nullopt;
    }
}

std::vector<Span> febrabanTotal(const QString&) { return {{24, 41}}; }

std::optional<Span> hsbc(QChar segment, const QString&) {
    if (segment == u'A') return Span{122, 134};
    if (segment == u'J') return Span{155, 167};
    return std::nullopt;
}

// Itaú's own tax segments put the amount paid where each tax has it.
std::optional<Span> itau(QChar segment, const QString& modalidade) {
    if (segment == u'O') return Span{122, 136};
    if (segment != u'N') return febraban(segment, modalidade);
    if (modalidade == QLatin1String("17")) return Span{86, 99};
    if (modalidade == QLatin1String("22")) return Span{125, 138};
    if (modalidade == QLatin1String("25") || modalidade == QLatin1String("27")) return Span{95, 108};
    return Span{106, 119};
}

std::vector<Span> itauTotals(const QString& modalidade) {
    static const QStringList tax{"16", "17", "18", "22", "25", "27"}, bills{"13", "19", "28"};
    if (tax.contains(modalidade)) return {{24, 37}, {66, 79}};
    if (bills.contains(modalidade)) return {{24, 41}, {42, 56}};
    return {{24, 41}};
}

std::optional<Span> santander(QChar segment, const QString& modalidade) {
    if (segment == u'I') return Span{113, 127};
    return febraban(segment, modalidade);
}

class BatchTotals : public testing::TestWithParam<Cnab240Case> {};

TEST_P(BatchTotals, EachBatchTotalsWhatItsSegmentsPay) {
    const Cnab240Case& c = GetParam();
    const QStringList lines = goldenLines(c.file);
    ASSERT_FALSE(lines.isEmpty());
    QString modalidade;
    qint64 sumA = 0, sumOthers = 0;
    bool hasA = false;
    int batches = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        ASSERT_EQ(line.size(), 240) << c.file << " line " << i + 1;
        const QChar kind = line[7];
        if (kind == u'1') {
            modalidade = line.mid(11, 2);
            sumA = sumOthers = 0;
            hasA = false;
        } else if (kind == u'3') {
            const QChar segment = line[13];
            if (segment == u'J' && line.mid(17, 2) == QLatin1String("52")) continue;  // J-52 pays nothing
            const std::optional<Span> paid = c.paid(segment, modalidade);
            if (!paid) continue;
            // A PIX item has an A and a J for one payment: the A is what it pays.
            if (segment == u'A') {
                hasA = true;
                sumA += cents(line, *paid);
            } else {
                sumOthers += cents(line, *paid);
            }
        } else if (kind == u'5') {
            ++batches;
            const qint64 expected = hasA ? sumA : sumOthers;
            for (const Span& total : c.totals(modalidade))
                EXPECT_EQ(cents(line, total), expected)
                    << c.file << " line " << i + 1 << ", batch of modality " << modalidade.toStdString()
                    << ", total at " << total.from << "-" << total.to;
        }
    }
    EXPECT_GT(batches, 0) << c.file;
}

const Cnab240Case kCnab240[] = {
    {"brasil.rem", febraban, febrabanTotal},
    {"cnab240.rem", febraban, febrabanTotal},
    {"bradesco240.rem", febraban, febrabanTotal},
    {"real.rem", febraban, febrabanTotal},
    {"santander.txt", santander, febrabanTotal},
    {"itau.rem", itau, itauTotals},
    {"hsbc.rem", hsbc, [](const QString&) { return std::vector<Span>{{27, 41}}; }},
};

INSTANTIATE_TEST_SUITE_P(Payments, BatchTotals, testing::ValuesIn(kCnab240),
                         [](const testing::TestParamInfo<Cnab240Case>& info) {
                             QString name = QString::fromLatin1(info.param.file);
                             return name.replace(u'.', u'_').toStdString();
                         });

// ---- The other layouts: the details against the file trailer.

struct FileCase {
    const char* file;
    std::function<std::optional<Span>(const QString& line)> paid;  // a detail's paid amount
    QChar trailerKind;                                               // the trailer's first character
    std::vector<Span> totals;
};

class FileTotals : public testing::TestWithParam<FileCase> {};

TEST_P(FileTotals, TheTrailerTotalsWhatTheDetailsPay) {
    const FileCase& c = GetParam();
    const QStringList lines = goldenLines(c.file);
    ASSERT_FALSE(lines.isEmpty());
    qint64 sum = 0;
    int details = 0;
    for (const QString& line : lines) {
        if (line.startsWith(c.trailerKind)) {
            EXPECT_GT(details, 0) << c.file;
            for (const Span& total : c.totals)
                EXPECT_EQ(cents(line, total), sum) << c.file << ", total at " << total.from << "-" << total.to;
            return;
        }
        if (const std::optional<Span> paid = c.paid(line)) {
            sum += cents(line, *paid);
            ++details;
        }
    }
    ADD_FAILURE() << c.file << " has no trailer";
}

const FileCase kFiles[] = {
    {"pagfor.rem", [](const QString& l) { return l.startsWith(u'1') ? std::optional<Span>({205, 219}) : std::nullopt; },
     u'9', {{8, 24}}},
    {"safra.rem", [](const QString& l) { return l.startsWith(u'1') ? std::optional<Span>({367, 379}) : std::nullopt; },
     u'9', {{125, 139}, {365, 379}}},
    {"citibank.rem",
     [](const QString& l) { return l.startsWith(QLatin1String("PAY")) ? std::optional<Span>({76, 90}) : std::nullopt; },
     u'T', {{19, 33}}},
    // Unibanco's details of kind "2" pay at 55-67; its boleto detail (kind "1") at 142-154.
    {"unibanco.rem",
     [](const QString& l) -> std::optional<Span> {
         if (l.startsWith(u'2')) return Span{55, 67};
         if (l.startsWith(u'1')) return Span{142, 154};
         return std::nullopt;
     },
     u'9', {{8, 20}}},
};

INSTANTIATE_TEST_SUITE_P(Payments, FileTotals, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             QString name = QString::fromLatin1(info.param.file);
                             return name.replace(u'.', u'_').toStdString();
                         });

} // namespace
