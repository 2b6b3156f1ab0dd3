// Values a writer composes for the file or for the current title, by name, for the record
// tables' Value fields. Writers set a few dozen of them per title, so every name gets a slot
// once and keeps it: a name given as a literal is found again by its address, and the
// formatter resolves a table's names to slots once per run instead of hashing them per line.
// Clearing forgets the values, not the slots.
#pragma once

#include "AddressMap.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace praxo::records {

class ComposedValues {
public:
    ComposedValues();
    ComposedValues(std::initializer_list<std::pair<QString, QString>> values);
    ComposedValues(const ComposedValues& other);
    ComposedValues& operator=(const ComposedValues& other);
    ComposedValues(ComposedValues&& other) noexcept;
    ComposedValues& operator=(ComposedValues&& other) noexcept;
    ~ComposedValues();

    // The value of the name, set (empty) when it had none.
    QString& operator[](const QString& name);
    void insert(const QString& name, const QString& value) { (*this)[name] = value; }
    bool contains(const QString& name) const;
    QString value(const QString& name, const QString& fallback = {}) const;
    bool remove(const QString& name);
    void clear();
    bool isEmpty() const { return count_ == 0; }
    qsizetype size() const { return count_; }

    // The name's slot, made when it had none; slots never change while the object lives.
    int Slot(const QString& name) const;
    // The value in a slot, null when that name has none.
    const QString* At(int slot) const {
        return std::size_t(slot) < set_.size() && set_[std::size_t(slot)] ? &values_[std::size_t(slot)] : nullptr;
    }
    // Tells this object's slots apart from any other's (a copy gets its own).
    quint64 Id() const { return id_; }

private:
    int find(const QString& name) const;  // -1 when the name has no slot
    void take(const ComposedValues& other);

    quint64 id_;
    mutable std::vector<QString> names_;
    mutable std::vector<QString> values_;
    mutable std::vector<bool> set_;
    mutable QHash<QString, int> slots_;
    mutable AddressMap<int> literals_;
    qsizetype count_ = 0;
};

} // namespace praxo::records
