// A reader's reason table: the Portuguese text of a reason code, by the line's occurrence
// code. An entry may stand for several occurrences, for every occurrence (no list) or for
// every code ("*"). A text the bank's layout documentation gives is stored as it stands;
// entries marked kOwnReading are texts this project wrote for codes the documentation names
// without a text, and those are stored after their code ("NN - texto") so that the code can
// be looked up in the bank's own manual.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <vector>

namespace praxo::readers {

inline constexpr bool kOwnReading = true;
// What a refusal's code without a text of ours reads, after the code.
inline constexpr const char* kRefusalWithoutText = "recusa sem texto nesta tabela (veja o código no manual do banco)";

struct ReasonEntry {
    std::vector<int> occurrences;  // empty: any occurrence
    const char* code;              // exact code text ("08"), or "*" for any code
    const char* text;              // UTF-8
    bool ownReading = false;       // our reading of the code, not a documented text
};

// One code of a table of our own readings.
struct OwnCode {
    const char* code;
    const char* text;   // UTF-8
};

class ReasonTable {
public:
    ReasonTable() = default;
    ReasonTable(std::initializer_list<ReasonEntry> entries);
    explicit ReasonTable(const std::vector<ReasonEntry>& entries);

    // The same table with some entries' texts replaced or added (a variant of a bank).
    ReasonTable Overlay(std::initializer_list<ReasonEntry> changes) const;

    // A table of our own readings of a bank's codes under `occurrences`; `zeros`, the code
    // that fills the unused places, has no text; under `refusals` every other code gets
    // `otherwise`, so that a refusal still shows its code.
    static ReasonTable OwnReadings(const std::vector<int>& occurrences, std::initializer_list<OwnCode> codes,
                                   const char* zeros, const std::vector<int>& refusals, const char* otherwise);

    // The text for the code under the occurrence; null when there is none. Exact entries
    // win over entries for any occurrence, and those over any code.
    const QString* Find(int occurrence, QStringView code) const;
    // Whether the text Find gives is our own reading of the code.
    bool IsOwnReading(int occurrence, QStringView code) const;

    // What the table holds, one item per (occurrence, code); kAnyOccurrence stands for an
    // entry that serves every occurrence.
    struct Held {
        int occurrence;
        QString code;
        QString text;
        bool ownReading;
    };
    std::vector<Held> Entries() const;
    static constexpr int kAnyOccurrence = -2147483647;

    // (occurrence, code) pairs held, an entry for any occurrence counting once.
    int Size() const { return int(texts_.size()); }

private:
    void add(const ReasonEntry& entry);
    // Codes are at most four characters of one byte each, packed into the key with the
    // occurrence; anything else has no text.
    static bool keyOf(int occurrence, QStringView code, quint64& key);
    // The key of the entry Find uses; false when there is none.
    bool findKey(int occurrence, QStringView code, quint64& key) const;
    QHash<quint64, QString> texts_;
    QSet<quint64> ownReadings_;
};

} // namespace praxo::readers
