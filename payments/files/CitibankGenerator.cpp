// Citibank's payment file: one PAY record per item carrying its document value, then the
// TRL with the number of items and the sum of the PAY records' amounts.
#include "CitibankRecords.h"
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"

#include "platform/Field.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using records::RecordLayout;

constexpr AmountSwitches kAmounts{{}, false, true};

// A column the query lacks reads as empty text instead of failing.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// Logs a message for a type "D" item of modality 073 without a destination branch; it returns
// nothing, so the outcome is known only through the run's log.
void check(PaymentRun& run) {
    const records::Row& item = run.Item();
    if (Trimmed(item, "TIPO") == QLatin1String("D") && Trimmed(item, "MODALIDADE_PAGAMENTO") == QLatin1String("073") &&
        Empty(item, "CODIGO_FILIAL"))
        run.Log(QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"));
}

// Fills run.Values and then writes a record from them, so each value must be set before its Write.
// Account and payment date are set once and hold for the whole file; the others are replaced for
// each item.
void write(PaymentRun& run) {
    TF_Enviar_Pagamento_Banco_Senha& dialog = run.Dialog();
    records::ComposedValues& v = run.Values;
    const CitibankRecords& records = CitibankTables();
    v[QStringLiteral("conta")] = fieldText(run.Form().Q_Parametro, "NUMERO_CONTA");
    v[QStringLiteral("dataPagamento")] = run.DataPagamento().toString(QStringLiteral("yyMMdd"));

    Dataset& items = run.Form().Q_Arquivo;
    dialog.QuantidadeGerada = 0;
    dialog.QuantidadeTitulos = 0;
    // Incremented before use, so the first PAY record carries 2.
    int sequencia = 1;
    // Overwritten by each item's QTD_PAGAMENTOS: the trailer gets the last row's value, or "0"
    // when there are no rows.
    QString quantidade = QStringLiteral("0");
    qint64 total = 0;  // cents: what the PAY records pay
    for (items.First(); !items.Eof(); items.Next()) {
        const records::Row& item = run.Item();
        const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
        v[QStringLiteral("sequencia")] = QString::number(++sequencia);
        v[QStringLiteral("cnpjFavorecido")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_FAVORECIDO")));
        // Takes the charges out of the paid amount and puts the deductions back: 105.00 paid with
        // 5.00 of charges and 2.00 of deductions gives 102.00.
        v[QStringLiteral("valorDocumento")] = Centavos(a.paid - a.charges + a.deductions, 0);
        // Summed from the text just written, so the trailer agrees with the rounded cents of the
        // records and no floating-point remainder builds up.
        total += v.value(QStringLiteral("valorDocumento")).toLongLong();
        v[QStringLiteral("cep8")] = FormataNumero8(item.Text(QStringLiteral("CEP_FORNECEDOR")));
        quantidade = Trimmed(item, "QTD_PAGAMENTOS");
        // Bank 745 selects the layout that carries the account in another field.
        const bool citibank = item.Text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == QLatin1String("745");
        run.Write(citibank ? *records.payCitibank : *records.pay);
        dialog.QuantidadeGerada += 1;
        run.QuantidadeDetalhes += 1;
        // Adds the paid amount, so with charges or deductions this total differs from the
        // trailer's: 105.00 against 102.00 in the example above.
        dialog.ValorTotalArquivo += a.paid;
    }
    // The trailer counts as a detail too: three items add four here but three to QuantidadeGerada.
    run.QuantidadeDetalhes += 1;
    v[QStringLiteral("quantidade")] = quantidade;
    v[QStringLiteral("valorTotal")] = QString::number(total);
    run.Write(*records.trailer);
    dialog.QuantidadeTitulos += 1;
}

} // namespace

// Built on the first call and shared afterwards. The members are given by position, so the
// neighbouring flags must keep their order.
const GeneratorDescription& CitibankGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_citibank"),
        QStringLiteral("GeraPagamentoEletronicoCitiBank"),
        true,  // the supplier's tax number, when the configuration asks
        true,  // the branch check before the empty-modality check
        false,
        check,
        write,
        CitibankTables().All(),
        false,
        true,  // no items: named, nothing written
    };
    return g;
}

} // namespace praxo::pagamento
