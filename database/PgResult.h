// Owner of a libpq result, and the loader that turns it into dataset fields and rows.
#pragma once

#include <QString>

typedef struct pg_result PGresult;

namespace praxo {

class Dataset;

class PgResult {
public:
    PgResult() = default;
    explicit PgResult(PGresult* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    PGresult* get() const { return result_; }
    int Rows() const;
    int Columns() const;
    qint64 RowsAffected() const;

private:
    PGresult* result_ = nullptr;
};

// Defines one field per column (the dataset must be inactive) and loads every row, each
// value converted from the server's text form to the field's type.
void LoadResult(Dataset& target, const PgResult& result);

// A text column a loader adds after the result's own: each row's number in the whole result,
// `first` for the result's first row, at least `width` digits (a longer number keeps every
// digit). For rows numbered by their place, where the statement leaves the numbering out.
struct RowNumberColumn {
    QString name;
    qint64 first = 1;
    int width = 0;
};
// LoadResult with that column after the result's columns (none while its name is empty);
// `before` rows of the whole result come ahead of this one's.
void LoadResult(Dataset& target, const PgResult& result, const RowNumberColumn& numbers, qint64 before);
// Adds the rows of a result with the same columns after the rows the dataset holds.
void AppendResult(Dataset& target, const PgResult& result);
// One cell converted the same way (Null for SQL NULL).
QVariant ResultValue(const PgResult& result, int row, int column);

} // namespace praxo
