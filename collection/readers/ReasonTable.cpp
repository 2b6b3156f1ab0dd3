#include "ReasonTable.h"

namespace praxo::readers {

bool ReasonTable::keyOf(int occurrence, QStringView code, quint64& key) {
    if (code.isEmpty() || code.size() > 4)
        return false;
    quint32 packed = 0;
    for (QChar c : code) {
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
    quint64 key = 0;
    if (entry.occurrences.empty() && keyOf(kAnyOccurrence, code, key))
        texts_.insert(key, text);
    for (int occurrence : entry.occurrences)
        if (keyOf(occurrence, code, key))
            texts_.insert(key, text);
}

ReasonTable ReasonTable::Overlay(std::initializer_list<ReasonEntry> changes) const {
    ReasonTable copy = *this;
    for (const ReasonEntry& e : changes)
        copy.add(e);
    return copy;
}

const QString* ReasonTable::Find(int occurrence, QStringView code) const {
    const std::pair<int, QStringView> tries[] = {
        {occurrence, code}, {occurrence, u"*"}, {kAnyOccurrence, code}, {kAnyOccurrence, u"*"}};
    for (const auto& [o, c] : tries) {
        quint64 key = 0;
        if (!keyOf(o, c, key))
            continue;
        const auto it = texts_.constFind(key);
        if (it != texts_.constEnd())
            return &it.value();
    }
    return nullptr;
}

} // namespace praxo::readers
