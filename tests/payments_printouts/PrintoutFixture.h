// A test database with a client and receivable titles to print, the host's session on it,
// a scripted print dialog and a recording printer.
#pragma once

#include "support/TestDatabase.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextPrinter.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <map>
#include <ostream>
#include <memory>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace praxo::test {

class PrintoutFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Titles 901.. of client 1: numero_titulo "NF{key}", value 100, situation of the bill 'G'.
    void InsertTitles(int count);
    QString Scalar(const QString& sql);
    // The text of the cell at that line and column of a page of the last delivered job.
    QString CellAt(int pagina, int linha, int coluna) const;
    const TrabalhoTexto& LastJob() const;

    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingTextPrinterTarget> printer;
};

// The host's boleto dataset: one row per map, fields typed by name (numbers for the
// amounts and keys, texts for the rest).
void FillBoletoDataset(Dataset& d, const std::vector<std::map<QString, QVariant>>& rows);

} // namespace praxo::test
