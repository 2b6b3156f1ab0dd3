// A table of things kept beside datasets (their window, their marks), keyed by the dataset
// so that the dataset itself stays as it is. Few datasets have one: the count lets every
// other dataset skip the lock and the lookup.
#pragma once

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace praxo {

class Dataset;

template <typename Held>
class BesideDataset {
public:
    // Puts `held` beside the dataset (an empty one takes away what was there) and answers
    // what was there, for the caller to free outside the lock.
    Held Set(const Dataset& dataset, Held held) {
        std::lock_guard guard(lock_);
        Held old{};
        auto it = table_.find(&dataset);
        if (it != table_.end()) {
            old = std::move(it->second);
            if (held)
                it->second = std::move(held);
            else
                table_.erase(it);
        } else if (held) {
            table_.emplace(&dataset, std::move(held));
        }
        count_ = int(table_.size());
        return old;
    }

    // What is beside the dataset, through `get` (a pointer as it is, a unique_ptr's get()).
    template <typename Get>
    auto Find(const Dataset& dataset, Get get) const -> decltype(get(std::declval<const Held&>())) {
        if (count_.load(std::memory_order_relaxed) == 0)
            return nullptr;
        std::lock_guard guard(lock_);
        auto it = table_.find(&dataset);
        return it == table_.end() ? nullptr : get(it->second);
    }

private:
    mutable std::mutex lock_;
    std::unordered_map<const Dataset*, Held> table_;
    std::atomic<int> count_{0};
};

} // namespace praxo
