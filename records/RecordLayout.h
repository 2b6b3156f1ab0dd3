// A fixed-width record declared as a table of fields, the way the banks' manuals print
// them: first and last position (1-based, inclusive), where the content comes from, and the
// rule words applied to it. A variant is a base record plus the fields it changes.
#pragma once

#include "FieldRules.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace praxo::records {

class Row;

// A value computed from the current row: the tables' "when ...; otherwise ..." choices.
using RowFunction = QString (*)(const Row&);

enum class SourceKind : std::uint8_t {
    Literal,  // the quoted text
    Column,   // the column's text in the current row of the remittance query
    Blanks,   // the field's length in blanks
    Zeros,    // the field's length in '0'
    Line,     // the record's line number, as the writer numbers its lines
    Value,    // a value the writer composed for this file or this title (by name)
    Choice,   // a value computed from the current row
};

struct Source {
    SourceKind kind;
    const char* name = "";      // literal text, column name, or the value's name
    RowFunction function = nullptr;
};

constexpr Source Lit(const char* text) { return {SourceKind::Literal, text, nullptr}; }
constexpr Source Col(const char* column) { return {SourceKind::Column, column, nullptr}; }
constexpr Source Blanks() { return {SourceKind::Blanks, "brancos", nullptr}; }
constexpr Source Zeros() { return {SourceKind::Zeros, "zeros", nullptr}; }
constexpr Source LineNumber() { return {SourceKind::Line, "sequencial do registro", nullptr}; }
constexpr Source Value(const char* name) { return {SourceKind::Value, name, nullptr}; }
constexpr Source Choice(const char* name, RowFunction function) { return {SourceKind::Choice, name, function}; }

struct FieldSpec {
    int start;   // first position, counted from 1
    int end;     // last position, inclusive
    Source source;
    Rules rules = {};

    constexpr int Length() const { return end - start + 1; }
};

struct RecordLayout {
    QString name;        // as messages name the record: "detalhe 1", "registro 7"
    int length = 400;
    bool perTitle = false;   // written for a title: its messages name the title
    std::vector<FieldSpec> fields;
};

// The base record with some fields replaced: every base field that shares a position with
// a change goes, the changes take its place. A record grows when a change lies past its end.
RecordLayout Overlay(const RecordLayout& base, std::initializer_list<FieldSpec> changes, QString name = {});
// The base record continued by further fields up to a new length (the 444-character detail).
RecordLayout Extend(const RecordLayout& base, int length, std::initializer_list<FieldSpec> more, QString name = {});

// What is wrong with a record table: fields out of order, gaps, overlaps, a length other
// than 240, 400 or 444 or than the last field's end, literals that do not fill their field,
// sources without a name. Empty when the table is sound.
QStringList CheckLayout(const RecordLayout& layout);

} // namespace praxo::records
