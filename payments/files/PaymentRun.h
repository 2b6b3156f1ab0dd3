// What every supplier payment-file generator shares: reload and validate the items into the
// run's log, show the inconsistency report and stop when anything was logged, name the file,
// write it aside, re-read and check it, and only after a clean check put it in place and mark
// the payment as sent. A generator is a description: its export name, its own item checks and
// the body that writes its records. All state of a run lives in its PaymentRun.
#pragma once

#include "LogReport.h"
#include "PayeeCheck.h"
#include "PaymentForms.h"
#include "PaymentStore.h"

#include "records/RecordFormatter.h"
#include "records/RecordLayout.h"
#include "records/Row.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace praxo::pagamento {

// Where a run's lines go; the default writes the file aside with the bank-file writer.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void WriteLine(const QString& line) = 0;
    // The same line already in Windows-1252, as the record engine makes it: a sink that keeps
    // bytes takes it as it is; any other receives its text.
    virtual void WriteBytes(QByteArrayView line);
    // Every line written: the file is complete at the path it was opened on.
    virtual void Finish() = 0;
};

struct PaymentServices {
    PaymentStore* store = nullptr;
    // Opens the file aside; empty: the bank-file writer.
    std::function<std::unique_ptr<LineSink>(const QString& path)> openFile;
    // Shows the inconsistency report; empty: printed on standard output.
    std::function<void(const QString& report)> showReport;
    // Previews the report in the report viewer; when set it takes the place of showReport.
    std::function<void(const LogReportHeader& header, const std::vector<LogRow>& rows)> previewReport;
};

class PaymentRun;
struct PaymentResult;

struct GeneratorDescription {
    QString exportName;  // "ex_gera_pagamento_eletronico_bradesco"
    QString body;        // "GeraPagamentoEletronicoBradesco", for messages
    // The supplier tax-number check, when the configuration asks for it.
    bool checkTaxNumbers = false;
    // Own checks run before the empty-modality check (else after it).
    bool ownChecksFirst = false;
    // An empty item list ends the run after the log check: no file, no message.
    bool endWhenNoItems = false;
    void (*checkItem)(PaymentRun&) = nullptr;  // own checks of the current item
    void (*write)(PaymentRun&) = nullptr;      // the records of the file
    std::vector<const records::RecordLayout*> records;  // every table the body writes
    // The empty-modality check only on payable-title items (kind "D").
    bool modalityCheckTitlesOnly = false;
    // An empty item list ends the run once the file is named: nothing written or marked.
    bool endAfterNamingWhenNoItems = false;
    // The frame logs an empty modality (else the generator's own checks word it).
    bool frameModalityCheck = true;
    QString extension = QStringLiteral(".REM");               // of the file's name
    QString sentMessage = QStringLiteral("Arquivo %1 gerado !");  // shown once the payment is marked
    PayeeFields payee;   // what the layout writes of a credit's payee: all the frame's check asks for
};

// One call of a generator on the host's objects.
class PaymentRun {
public:
    PaymentRun(const GeneratorDescription& generator, TF_Enviar_Pagamento_Banco& form,
               TF_Enviar_Pagamento_Banco_Senha& dialog, PaymentServices& services);
    ~PaymentRun();

    const GeneratorDescription& Generator() const { return *generator_; }
    TF_Enviar_Pagamento_Banco& Form() { return *form_; }
    TF_Enviar_Pagamento_Banco_Senha& Dialog() { return *dialog_; }
    PaymentStore& Store() { return *services_->store; }

    // The payment being sent and its account parameters.
    qint64 Pagamento() const;
    QDate DataPagamento() const;
    // The workstation's date and time, read once when the run starts.
    const QDateTime& Agora() const { return now_; }

    // Reopens the item query from SQLArquivo, followed by `condition` when given, with the
    // payment's parameters and `extra`.
    void OpenItems(const QString& condition = {}, const Params& extra = {});
    const records::Row& Item() const { return *row_; }
    // Writes a log row for the current item (its title key and supplier).
    void Log(const QString& message);

    // Values the tables read by name, composed per file, batch or item.
    records::ComposedValues Values;
    // One record of the current item (or of the file when there is none).
    void Write(const records::RecordLayout& layout);
    int LinesWritten() const { return lines_; }

    double QuantidadeDetalhes = 0;  // detail records written
    bool ErroArquivo = false;       // the log or the check found a problem

private:
    friend struct RunSteps;
    friend PaymentResult RunGenerator(const GeneratorDescription&, TF_Enviar_Pagamento_Banco&,
                                      TF_Enviar_Pagamento_Banco_Senha&, PaymentServices&);
    const GeneratorDescription* generator_;
    TF_Enviar_Pagamento_Banco* form_;
    TF_Enviar_Pagamento_Banco_Senha* dialog_;
    PaymentServices* services_;
    QDateTime now_;
    qint64 logRun_ = 0;
    int itemLogs_ = 0;  // rows logged for the item being validated
    std::unique_ptr<records::Row> row_;
    std::unique_ptr<records::RecordFormatter> formatter_;
    std::unique_ptr<LineSink> sink_;
    int lines_ = 0;
};

// What a run left: the file in place and the payment marked, or nothing.
struct PaymentResult {
    bool sent = false;
    QString path;  // where the file went
    QString name;  // the name stored on the payment
    int lines = 0;
};

// Runs the frame with the generator. Cancellations (items with problems, no folder, the
// name dialog closed) show their message and raise the silent praxo::Abort; database and
// file errors propagate. Nothing is placed or marked unless the file passed its check.
PaymentResult RunGenerator(const GeneratorDescription& generator, TF_Enviar_Pagamento_Banco& form,
                           TF_Enviar_Pagamento_Banco_Senha& dialog, PaymentServices& services);

// Every generator, by export name; null for a name none has (compared exactly).
const std::vector<const GeneratorDescription*>& Generators();
const GeneratorDescription* FindGenerator(const QString& exportName);
// The record tables of a generator that fail their position check, one line each.
QStringList CheckGenerator(const GeneratorDescription& generator);

// The generators of this folder, for the registry.
const GeneratorDescription& PagforGenerator();
const GeneratorDescription& BrasilGenerator();
const GeneratorDescription& Cnab240Generator();
const GeneratorDescription& BradescoCnab240Generator();
const GeneratorDescription& ItauGenerator();
const GeneratorDescription& RealGenerator();
const GeneratorDescription& SantanderGenerator();
const GeneratorDescription& HsbcGenerator();
const GeneratorDescription& SafraGenerator();
const GeneratorDescription& CitibankGenerator();
const GeneratorDescription& UnibancoGenerator();

} // namespace praxo::pagamento
