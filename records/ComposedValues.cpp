/*
 * Keeps named texts in parallel arrays indexed by slot: the name, its value and a flag for whether
 * the value is set. Lookups go through find, which tries the literal address table before the
 * hash; writes go through Slot, which appends a new name to the arrays. Removing or clearing
 * resets the flag and the value but leaves the slot, so slot numbers resolved earlier hold under
 * the same id.
 */
#include "ComposedValues.h"

#include <atomic>

namespace praxo::records {
namespace {

quint64 nextId() {
    // Ids start at 1, and the atomic increment keeps two threads from drawing the same one.
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

ComposedValues::ComposedValues() : id_(nextId()) {}

ComposedValues::ComposedValues(std::initializer_list<std::pair<QString, QString>> values) : id_(nextId()) {
    for (const auto& [name, value] : values)
        insert(name, value);
}

ComposedValues::ComposedValues(const ComposedValues& other) : id_(nextId()) { take(other); }

ComposedValues& ComposedValues::operator=(const ComposedValues& other) {
    if (this != &other) {
        // take renumbers the slots, so numbers kept under the old id must stop matching: with a,
        // b, c in slots 0, 1, 2 and b unset, c lands in slot 1.
        id_ = nextId();
        take(other);
    }
    return *this;
}

// A move copies too, leaving the source with its values and its id.
ComposedValues::ComposedValues(ComposedValues&& other) noexcept : id_(nextId()) { take(other); }

ComposedValues& ComposedValues::operator=(ComposedValues&& other) noexcept {
    if (this != &other) {
        id_ = nextId();
        take(other);
    }
    return *this;
}

ComposedValues::~ComposedValues() = default;

// Only the names that hold a value are carried over: the copy makes its own slots.
void ComposedValues::take(const ComposedValues& other) {
    names_.clear();
    values_.clear();
    set_.clear();
    slots_.clear();
    literals_ = {};
    count_ = 0;
    for (std::size_t i = 0; i < other.names_.size(); ++i)
        if (other.set_[i])
            insert(other.names_[i], other.values_[i]);
}

int ComposedValues::find(const QString& name) const {
    // A literal's text lives as long as the program, so its address names it for good.
    const bool literal = !name.data_ptr().isMutable();
    if (literal)
        if (const int* found = literals_.Find(name.constData(), name.size()))
            return *found;
    const auto it = slots_.constFind(name);
    if (it == slots_.cend())
        return -1;
    if (literal)
        literals_.Insert(name.constData(), name.size(), *it);
    return *it;
}

int ComposedValues::Slot(const QString& name) const {
    const int found = find(name);
    if (found >= 0)
        return found;
    const int slot = int(names_.size());
    names_.push_back(name);
    values_.emplace_back();
    set_.push_back(false);
    slots_.insert(name, slot);
    if (!name.data_ptr().isMutable())
        literals_.Insert(name.constData(), name.size(), slot);
    return slot;
}

// The reference points into values_, so it holds only until another name gets a new slot.
QString& ComposedValues::operator[](const QString& name) {
    const std::size_t slot = std::size_t(Slot(name));
    if (!set_[slot]) {
        set_[slot] = true;
        ++count_;
    }
    return values_[slot];
}

bool ComposedValues::contains(const QString& name) const { return At(find(name)) != nullptr; }

QString ComposedValues::value(const QString& name, const QString& fallback) const {
    const QString* v = At(find(name));
    return v ? *v : fallback;
}

bool ComposedValues::remove(const QString& name) {
    const int slot = find(name);
    // A name without a slot gives -1, which At turns into an index past the end and answers with
    // null.
    if (!At(slot))
        return false;
    set_[std::size_t(slot)] = false;
    values_[std::size_t(slot)] = QString();
    --count_;
    return true;
}

void ComposedValues::clear() {
    for (std::size_t i = 0; i < set_.size(); ++i)
        if (set_[i]) {
            set_[i] = false;
            values_[i] = QString();
        }
    count_ = 0;
}

} // namespace praxo::records
