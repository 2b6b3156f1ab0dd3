// The batch loop of the CNAB 240 payment files: one batch per row of Q_Lote, its header, the
// records of each of its items, and its trailer with the batch's record count and the total
// of what its segments pay, between the file header and trailer. The generators give their
// records and values; the counting and the totals are done here, once.
#pragma once

#include "PaymentRun.h"

#include "records/RecordLayout.h"

#include <QString>

#include <functional>
#include <vector>

namespace praxo::pagamento {

struct Cnab240Batches {
    const records::RecordLayout* fileHeader = nullptr;
    const records::RecordLayout* fileTrailer = nullptr;
    // What follows SQLArquivo to pick a batch's items, with :FINALIDADE_DOC and :MODALIDADE_PAGAMENTO.
    QString itemsCondition;
    bool fileHeaderWithoutBatches = false;  // the file header is written before the batch loop
    bool batchHeaderAtFirstItem = false;    // a batch without items writes no header
    bool sequencePerItem = false;           // the record number rises per item, not per record

    // Sets the batch's own values and returns its header.
    std::function<const records::RecordLayout*(PaymentRun&, const QString& modalidade, const QString& finalidade)>
        startBatch;
    // The records of an item, in order; none leaves the item out of the batch.
    std::function<std::vector<const records::RecordLayout*>(const QString& modalidade, const records::Row& item)>
        itemRecords;
    // Sets the item's values and returns the name of the value (in cents) that its segments
    // give as the amount paid: the batch total adds exactly what the segments carry.
    std::function<QString(PaymentRun&, const QString& modalidade)> composeItem;
    // Returns the batch's trailer, once "registrosLote" and "totalLote" are set.
    std::function<const records::RecordLayout*(PaymentRun&, const QString& modalidade)> endBatch;
};

// Writes the whole file through run.Write and counts it in the run's dialog.
void WriteCnab240Batches(PaymentRun& run, const Cnab240Batches& plan);

} // namespace praxo::pagamento
