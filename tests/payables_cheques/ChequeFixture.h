// A test database with a bank whose form holds three cheques side by side, its account,
// two suppliers and cheque movements to print; the session, scripted dialogs, a modal
// runner that refuses every window unless a test says otherwise, and a recording printer.
#pragma once

#include "support/TestDatabase.h"

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextPrinter.h"

#include <gtest/gtest.h>

#include <QDate>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace praxo::test {

class ChequeFixture : public ::testing::Test {
protected:
    static constexpr qint64 kConta = 10;
    void SetUp() override;
    void TearDown() override;

    // A 'CHE' movement of the account (documento "-" unless given).
    void AddCheque(qint64 movimento, const QString& nominal, double valor, const QDate& data,
                   const QString& documento = QStringLiteral("-"));
    // A payable title of supplier 1 or 2 paid by the movement (net amount as given).
    void Pay(qint64 movimento, qint64 titulo, int fornecedor, const QString& numero, const QString& numeroBanco,
             double liquido);
    QString Scalar(const QString& sql);
    QString Documento(qint64 movimento);
    const TrabalhoTexto& LastJob() const;
    // The grid of the page of the last job, line by line.
    QStringList Grade(int pagina) const;

    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<RecordingTextPrinterTarget> printer;
    ModalRunner previousRunner;
};

} // namespace praxo::test
