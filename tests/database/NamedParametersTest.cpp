/*
 * Checks the rewriting of :name parameters into PostgreSQL's $1, $2 form, with no database needed.
 * Each case gives a statement, the text it must become and the names found, and one parameterised
 * test runs them all. Names come back in lower case, once each, in the order of their numbers;
 * casts, slices, quoted text, comments and dollar bodies pass through untouched.
 */
#include "database/NamedParameters.h"

#include <gtest/gtest.h>

using praxo::TranslateNamedParameters;

namespace {

struct Case {
    const char* sql;
    const char* expected;
    QStringList names;
};

class NamedParametersTest : public ::testing::TestWithParam<Case> {};

TEST_P(NamedParametersTest, TranslatesToPositional) {
    const Case& c = GetParam();
    const auto t = TranslateNamedParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(t.sql.toStdString(), c.expected);
    // The first name belongs to $1 and the second to $2, so :x and :X share one entry and :y takes
    // the next.
    EXPECT_EQ(t.names, c.names);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // Paired with the cases below by position alone, so a case added in the middle needs its name
    // at the same place. gtest accepts only letters, digits and underscores here, and each name
    // must be unique.
    static const char* const names[] = {"TwoNames",      "RepeatedName",  "NumericName",      "Casts",
                                        "QuotedText",    "EscapeString",  "QuotedIdentifier", "LineComment",
                                        "NestedComment", "DollarBody",    "DollarTag",        "OptionalBlock",
                                        "ArraySlice",    "Unterminated",  "NonAsciiName"};
    // A sixteenth case without a name of its own would be shown as Case15.
    return info.index < std::size(names) ? std::string(names[info.index]) : "Case" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedParametersTest,
    ::testing::Values(
        Case{"select * from t where a = :a and b = :B", "select * from t where a = $1 and b = $2", {"a", "b"}},
        // a repeated name reuses its number, whatever its case
        Case{"where a = :x or b = :X or c = :y", "where a = $1 or b = $1 or c = $2", {"x", "y"}},
        // numeric names, as the error translation uses
        Case{"select f(:1) from dual", "select f($1) from dual", {"1"}},
        Case{"select a::text, b :: int from t where c = :c", "select a::text, b :: int from t where c = $1", {"c"}},
        Case{"select ':no' , 'it''s :no' from t where d = :d", "select ':no' , 'it''s :no' from t where d = $1", {"d"}},
        Case{"select E'a\\' :no' where e = :e", "select E'a\\' :no' where e = $1", {"e"}},
        Case{"select \"col:no\" from t where f = :f", "select \"col:no\" from t where f = $1", {"f"}},
        Case{"select 1 -- :no\nwhere g = :g", "select 1 -- :no\nwhere g = $1", {"g"}},
        Case{"/*PRG #6101*/ select /* :no /* nested :no */ still */ :h", "/*PRG #6101*/ select /* :no /* nested :no */ still */ $1", {"h"}},
        Case{"do $$ begin x := :no; end $$; select :i", "do $$ begin x := :no; end $$; select $1", {"i"}},
        Case{"select $tag$ :no $tag$, $1 from t where j = :j", "select $tag$ :no $tag$, $1 from t where j = $1", {"j"}},
        // a switched-off optional block: its doubled colons and its comment hide the parameter
        Case{"select 1 /*blk(R) and k = ::k (R)*/ where l = :l", "select 1 /*blk(R) and k = ::k (R)*/ where l = $1", {"l"}},
        Case{"select arr[1:2], x:y, ':' from t", "select arr[1:2], x:y, ':' from t", {}},
        Case{"select 'unterminated :no", "select 'unterminated :no", {}},
        Case{"select :a_1, :\xC3\xA7", "select $1, $2", {"a_1", "\xC3\xA7"}}),
    caseName);

} // namespace
