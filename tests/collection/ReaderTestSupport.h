// Shared set-up of the reader suites: a fixed clock (20/01/2026), a scripted dialog
// backend, the fixture files, and a return form in memory with the titles, accounts and
// occurrence meanings the fixtures refer to.
#pragma once

#include "tests/support_returns/TF_ArquivoRetornoDetalheMemoria.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

// Texts read as texts in a failure's message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
// A text compared as UTF-8, so that a failure shows it whole.
inline std::string Utf8(const QString& s) { return s.toStdString(); }

namespace praxo::test {

QString FixturePath(const QString& name);

// A file of the given bytes in a temporary folder that lives as long as the test process.
QString WriteTempFile(const QString& name, const QByteArray& bytes);

// A 400-column line with the given texts placed at their 1-based columns.
QByteArray Record(std::initializer_list<std::pair<int, QByteArray>> fields, int width = 400);

// The memory form of the fixtures:
//   bank 237: account 5 (number 12345, digit 6, agency 01234-0, code at the bank
//             "00090123400123456"), pledged account 15 (number 54321), titles 1001 (nosso
//             número 12345, open 1500.00) and 1002 (54321, open 800.00);
//   bank 1:   account 8 (number 12345), titles 3001 (12345670000000011, open 250.00);
//   bank 638: account 7, title 2001 (777001);
// occurrences 2, 3 (entry), 6 (liquidation, settles) of 237 and 1, 6 of 638.
std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> FixtureForm();

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the reader of that export over the fixture file with the layout item.
    void Read(const char* exportName, const QString& file, int layout = 1);
    // The values of one line of cdsRetorno (0-based), as text.
    QString At(int row, const char* field);
    QStringList Messages() const;

    std::shared_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TF_ArquivoRetornoDetalheMemoria> form;
};

} // namespace praxo::test
