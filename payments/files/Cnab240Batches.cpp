/*
 * Turns a payment's batches into file records, leaving the choice of records and values to the
 * functions of the plan. The loop and those functions share run.Values: a value has to be there
 * before the record that uses it is written, so the order of the steps matters. The dialog's count
 * of written records ends up in the file trailer. The batch total is read from the composed text
 * in cents, while the dialog's total adds the item's own number.
 */
#include "Cnab240Batches.h"

#include "platform/Errors.h"
#include "platform/Field.h"

namespace praxo::pagamento {
namespace {

QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// The cents a segment carries, as the text the records write.
qint64 cents(const records::ComposedValues& v, const QString& name) {
    // A missing name reads as empty text and fails like any other non-number: "12345" gives 12345,
    // "123,45" throws.
    bool ok = false;
    const qint64 c = v.value(name).toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("O valor pago do item (%1 = \"%2\") não é um número de centavos.")
                        .arg(name, v.value(name)));
    return c;
}

} // namespace

void WriteCnab240Batches(PaymentRun& run, const Cnab240Batches& plan) {
    TF_Enviar_Pagamento_Banco& form = run.Form();
    TF_Enviar_Pagamento_Banco_Senha& dialog = run.Dialog();
    records::ComposedValues& v = run.Values;

    PaymentQuery& lotes = form.Q_Lote;
    lotes.Close();
    lotes.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"), run.Pagamento());
    lotes.Open();
    // Read while the first row is current, as the loop below leaves the query at its end; no rows
    // gives "0".
    const QString quantidadeLotes = lotes.IsEmpty() ? QStringLiteral("0") : fieldText(lotes, "QTDE_LOTES").trimmed();

    const auto writeCounted = [&](const records::RecordLayout& record) {
        run.Write(record);
        dialog.QuantidadeTitulos += 1;
        dialog.QuantidadeGerada += 1;
    };
    bool headerWritten = false;
    if (plan.fileHeaderWithoutBatches) {
        writeCounted(*plan.fileHeader);
        headerWritten = true;
    }
    for (lotes.First(); !lotes.Eof(); lotes.Next()) {
        if (!headerWritten) {
            writeCounted(*plan.fileHeader);
            headerWritten = true;
        }
        const QString modalidade = fieldText(lotes, "MODALIDADE_PAGAMENTO").trimmed();
        const QString finalidade = fieldText(lotes, "FINALIDADE_DOC").trimmed();
        v[QStringLiteral("lote")] = fieldText(lotes, "NUMERO_LOTE").trimmed();
        v[QStringLiteral("finalidadeLote")] = finalidade;
        v[QStringLiteral("modalidadeLote")] = modalidade;
        const records::RecordLayout* batchHeader = plan.startBatch(run, modalidade, finalidade);
        qint64 batchCount = 1;  // the trailer
        qint64 batchTotal = 0;  // cents
        if (!plan.batchHeaderAtFirstItem) {
            writeCounted(*batchHeader);
            ++batchCount;
        }

        run.OpenItems(plan.itemsCondition, Params{{QStringLiteral("FINALIDADE_DOC"), finalidade},
                                                  {QStringLiteral("MODALIDADE_PAGAMENTO"), modalidade}});
        Dataset& items = form.Q_Arquivo;
        int sequencia = 0;
        bool firstItem = true;
        for (items.First(); !items.Eof(); items.Next()) {
            // Asked before anything is composed or counted, so an item without records leaves no
            // mark on the sequence, the count or the total.
            const std::vector<const records::RecordLayout*> recordsOfItem = plan.itemRecords(modalidade, run.Item());
            if (recordsOfItem.empty())
                continue;
            if (firstItem && plan.batchHeaderAtFirstItem) {
                writeCounted(*batchHeader);
                ++batchCount;
            }
            firstItem = false;
            const QString paid = plan.composeItem(run, modalidade);
            // With two records per item, sequencePerItem numbers them 1, 1, 2, 2 and the other way
            // gives 1, 2, 3, 4; both start again at 1 in the next batch.
            if (plan.sequencePerItem)
                v[QStringLiteral("sequencia")] = QString::number(++sequencia);
            for (const records::RecordLayout* record : recordsOfItem) {
                if (!plan.sequencePerItem)
                    v[QStringLiteral("sequencia")] = QString::number(++sequencia);
                run.Write(*record);
                run.QuantidadeDetalhes += 1;
                dialog.QuantidadeGerada += 1;
                ++batchCount;
            }
            batchTotal += cents(v, paid);
            dialog.ValorTotalArquivo += run.Item().Number(QStringLiteral("VALOR_BRUTO"));
        }
        // One item of two records gives 4: header, two segments and trailer.
        v[QStringLiteral("registrosLote")] = QString::number(batchCount);
        v[QStringLiteral("totalLote")] = QString::number(batchTotal);
        writeCounted(*plan.endBatch(run, modalidade));
    }
    // The trailer counts itself before it is written: from a zero count, one batch with one item
    // of two records gives "registros" 6.
    dialog.QuantidadeTitulos += 1;
    dialog.QuantidadeGerada += 1;
    v[QStringLiteral("quantidadeLotes")] = quantidadeLotes;
    v[QStringLiteral("registros")] = QString::number(qint64(dialog.QuantidadeGerada));
    run.Write(*plan.fileTrailer);
}

} // namespace praxo::pagamento
