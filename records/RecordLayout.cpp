/*
 * Derives record tables from other tables and checks that a table covers its line exactly. Overlay
 * and Extend return a new table and leave the base as it was; neither judges the result, so a gap
 * or an overlap they produce shows only when CheckLayout is run on it. CheckLayout walks the
 * fields in table order and collects its findings as texts instead of throwing, so one pass can
 * report several problems.
 */
#include "RecordLayout.h"

#include <QStringList>

#include <algorithm>

namespace praxo::records {
namespace {

// Both ends are inclusive: 1-5 and 5-8 overlap, 1-5 and 6-8 do not.
bool overlaps(const FieldSpec& a, const FieldSpec& b) { return a.start <= b.end && b.start <= a.end; }

// Literal text as it lands in its field: its rules may pad or cut it to the length.
int literalLength(const FieldSpec& f) {
    return ApplyRules(QString::fromUtf8(f.source.name), f.rules, f.Length()).text.size();
}

QString where(const FieldSpec& f) {
    return QStringLiteral("%1-%2 (%3)").arg(f.start).arg(f.end).arg(QString::fromUtf8(f.source.name));
}

} // namespace

// A base field touched in a single position goes whole: changing 5-6 of a field 1-10 leaves 1-4
// and 7-10 uncovered unless the changes fill them too. The changes are not compared with one
// another.
RecordLayout Overlay(const RecordLayout& base, std::initializer_list<FieldSpec> changes, QString name) {
    RecordLayout out{name.isEmpty() ? base.name : std::move(name), base.length, base.perTitle, {}};
    for (const FieldSpec& f : base.fields)
        if (std::none_of(changes.begin(), changes.end(), [&](const FieldSpec& c) { return overlaps(f, c); }))
            out.fields.push_back(f);
    for (const FieldSpec& c : changes) {
        out.fields.push_back(c);
        out.length = std::max(out.length, c.end);
    }
    // The changes were appended at the end, but CheckLayout expects the fields in ascending order
    // of start.
    std::stable_sort(out.fields.begin(), out.fields.end(),
                     [](const FieldSpec& a, const FieldSpec& b) { return a.start < b.start; });
    return out;
}

RecordLayout Extend(const RecordLayout& base, int length, std::initializer_list<FieldSpec> more, QString name) {
    RecordLayout out = base;
    if (!name.isEmpty())
        out.name = std::move(name);
    out.length = length;
    // Appended without sorting or an overlap test: `more` must be in order and begin right after
    // the base's last field, or CheckLayout reports it.
    out.fields.insert(out.fields.end(), more.begin(), more.end());
    return out;
}

QStringList CheckLayout(const RecordLayout& layout) {
    QStringList problems;
    const QString record = layout.name.isEmpty() ? QStringLiteral("(sem nome)") : layout.name;
    auto problem = [&](const QString& text) { problems << record + QStringLiteral(": ") + text; };

    // The banks' widths: CNAB 240, 400 and 444, the payment files' 320 (Unibanco), 500
    // (PAGFOR) and Citibank's 600-character payment and 100-character trailer.
    static constexpr int kWidths[] = {100, 240, 320, 400, 444, 500, 600};
    if (std::find(std::begin(kWidths), std::end(kWidths), layout.length) == std::end(kWidths))
        problem(QStringLiteral("comprimento %1 não é 100, 240, 320, 400, 444, 500 nem 600").arg(layout.length));
    if (layout.fields.empty()) {
        problem(QStringLiteral("nenhum campo"));
        return problems;
    }
    // The first position not yet covered. After a field 1-10 it is 11, so a next start of 13 is
    // the gap 11-12 and a next start of 9 an overlap.
    int expected = 1;
    for (const FieldSpec& f : layout.fields) {
        if (f.end < f.start)
            problem(QStringLiteral("campo %1 termina antes de começar").arg(where(f)));
        if (f.start > expected)
            problem(QStringLiteral("posições %1-%2 sem campo antes de %3").arg(expected).arg(f.start - 1).arg(where(f)));
        else if (f.start < expected)
            problem(QStringLiteral("campo %1 sobrepõe o anterior (esperado início em %2)").arg(where(f)).arg(expected));
        // The maximum keeps a field lying inside an earlier one from moving the mark back: after
        // 1-10, a field 3-5 leaves it at 11, not 6.
        expected = std::max(expected, f.end + 1);

        if (f.rules.Overfull())
            problem(QStringLiteral("campo %1 tem regras demais").arg(where(f)));
        for (const Step& s : f.rules)
            if (s.width < 0)
                problem(QStringLiteral("campo %1 tem largura de regra negativa").arg(where(f)));
        switch (f.source.kind) {
        case SourceKind::Literal:
            if (literalLength(f) != f.Length())
                problem(QStringLiteral("literal do campo %1 tem %2 caracteres").arg(where(f)).arg(literalLength(f)));
            break;
        case SourceKind::Column:
        case SourceKind::Value:
            if (!f.source.name || !*f.source.name)
                problem(QStringLiteral("campo %1-%2 sem nome de origem").arg(f.start).arg(f.end));
            break;
        case SourceKind::Choice:
            if (!f.source.function)
                problem(QStringLiteral("campo %1 sem função de escolha").arg(where(f)));
            break;
        case SourceKind::Blanks:
        case SourceKind::Zeros:
        case SourceKind::Line:
            break;
        }
    }
    // The mark stands one past the highest end seen, so a table that ends at 400 arrives here with
    // 401.
    if (expected - 1 != layout.length)
        problem(QStringLiteral("o último campo termina em %1, o registro tem %2").arg(expected - 1).arg(layout.length));
    return problems;
}

} // namespace praxo::records
