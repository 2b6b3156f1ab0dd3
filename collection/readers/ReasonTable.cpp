/*
 * Keeps reason texts in a hash whose 64-bit key joins occurrence and code, with a set of the keys
 * that are own readings. Entries go in through add, where a later one replaces an earlier one of
 * the same key. Find and IsOwnReading share findKey, so a text and its mark come from the same
 * entry.
 */
#include "ReasonTable.h"

namespace praxo::readers {

bool ReasonTable::keyOf(int occurrence, QStringView code, quint64& key) {
    if (code.isEmpty() || code.size() > 4)
        return false;
    // One byte per character, the last one lowest: "08" packs to 0x3038, and under occurrence 3
    // the key is 0x0000000300003038.
    quint32 packed = 0;
    for (QChar c : code) {
        // A leading NUL would vanish from the packed value and give the key of a shorter code.
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            return false;
        packed = (packed << 8) | c.unicode();
    }
    key = (quint64(quint32(occurrence)) << 32) | packed;
    return true;
}

ReasonTable::ReasonTable(std::initializer_list<ReasonEntry> entries) {
    texts_.reserve(qsizetype(entries.size()) * 2);
    for (const ReasonEntry& e : entries)
        add(e);
}

ReasonTable::ReasonTable(const std::vector<ReasonEntry>& entries) {
    texts_.reserve(qsizetype(entries.size()) * 2);
    for (const ReasonEntry& e : entries)
        add(e);
}

void ReasonTable::add(const ReasonEntry& entry) {
    const QString code = QString::fromUtf8(entry.code);
    const QString text = QString::fromUtf8(entry.text);
    const auto insert = [&](quint64 key) {
        texts_.insert(key, text);
        // The mark follows the newest text: a documented text that replaces an own reading clears
        // it.
        if (entry.ownReading)
            ownReadings_.insert(key);
        else
            ownReadings_.remove(key);
    };
    quint64 key = 0;
    if (entry.occurrences.empty() && keyOf(kAnyOccurrence, code, key))
        insert(key);
    for (int occurrence : entry.occurrences)
        if (keyOf(occurrence, code, key))
            insert(key);
}

ReasonTable ReasonTable::Overlay(std::initializer_list<ReasonEntry> changes) const {
    ReasonTable copy = *this;
    for (const ReasonEntry& e : changes)
        copy.add(e);
    return copy;
}

ReasonTable ReasonTable::OwnReadings(const std::vector<int>& occurrences, std::initializer_list<OwnCode> codes,
                                     const char* zeros, const std::vector<int>& refusals, const char* otherwise) {
    ReasonTable table;
    for (const OwnCode& c : codes)
        table.add({occurrences, c.code, c.text, kOwnReading});
    // The filler code needs this empty entry, or under a refusal it would fall through to "*"
    // below and read as a reason.
    table.add({occurrences, zeros, ""});
    // With `refusals` empty, add would file this text under any occurrence.
    table.add({refusals, "*", otherwise, kOwnReading});
    return table;
}

bool ReasonTable::findKey(int occurrence, QStringView code, quint64& key) const {
    // The order decides: "*" under the line's own occurrence beats the exact code for any
    // occurrence. A code that keyOf refuses, such as one of five characters, can still get a "*"
    // text.
    const std::pair<int, QStringView> tries[] = {
        {occurrence, code}, {occurrence, u"*"}, {kAnyOccurrence, code}, {kAnyOccurrence, u"*"}};
    for (const auto& [o, c] : tries)
        if (keyOf(o, c, key) && texts_.contains(key))
            return true;
    return false;
}

const QString* ReasonTable::Find(int occurrence, QStringView code) const {
    quint64 key = 0;
    if (!findKey(occurrence, code, key))
        return nullptr;
    // Points into the table, so it must not be kept past a change to the table or its end.
    return &texts_.constFind(key).value();
}

bool ReasonTable::IsOwnReading(int occurrence, QStringView code) const {
    quint64 key = 0;
    return findKey(occurrence, code, key) && ownReadings_.contains(key);
}

std::vector<ReasonTable::Held> ReasonTable::Entries() const {
    std::vector<Held> held;
    held.reserve(size_t(texts_.size()));
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
        QString code;
        // Unpacks from the last character: 0x3038 gives "8", then "08".
        for (quint32 packed = quint32(it.key()); packed != 0; packed >>= 8)
            code.prepend(QChar(char16_t(packed & 0xFF)));
        held.push_back({int(quint32(it.key() >> 32)), code, it.value(), ownReadings_.contains(it.key())});
    }
    return held;
}

} // namespace praxo::readers
