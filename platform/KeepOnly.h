// Compacting a row-ordered vector to the rows whose flag is set, in order: what the dataset
// does to its bookkeeping and to each column when deleted or cancelled rows leave.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace praxo {

template <typename T>
void KeepOnly(std::vector<T>& v, const std::vector<bool>& keep)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (keep[i]) {
            if (out != i)
                v[out] = std::move(v[i]);
            ++out;
        }
    v.resize(out);
}

} // namespace praxo
