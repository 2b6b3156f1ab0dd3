// Safra's payment file: a header, one detail per item shaped by its modality text, and a
// trailer with the file's total and the boleto items' sums.
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"
#include "SafraRecords.h"

#include "platform/Field.h"

namespace praxo::pagamento {
namespace {

using records::RecordLayout;

constexpr AmountSwitches kAmounts{{"COB", "CAB"}, false, true};

// Returns an empty text when the query has no such column.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// The shape picks the detail table, and only a Boleto adds to the sums of the trailer.
enum class Shape { Transfer, Cheque, Boleto };

// The modality text is looked for within each list, as the bank's codes are.
Shape shapeOf(const QString& modalidade) {
    // The list is searched for the modality, not the other way round, so "DOC" is found and "COB"
    // falls through to Boleto. A blank text is found in any list and counts as a Transfer; the
    // frame refuses a blank modality only on payable titles, so other items can get here with one.
    if (QStringLiteral("CC, DOC, TED").contains(modalidade))
        return Shape::Transfer;
    if (QStringLiteral("CHQ").contains(modalidade))
        return Shape::Cheque;
    return Shape::Boleto;
}


// These values serve the header, the details and the trailer alike, so they are set once, before
// the first line.
void composeFile(PaymentRun& run) {
    records::ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    v[QStringLiteral("identificacao")] = fieldText(p, "IDENTIFICACAO_EMPRESA");
    v[QStringLiteral("agencia")] = fieldText(p, "CODIGO_AGENCIA");
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("banco")] = fieldText(p, "CODIGO_BANCO");
    v[QStringLiteral("nomeBanco")] = fieldText(p, "BANCO");
    v[QStringLiteral("hoje")] = DataDDMMAA(run.Agora().date());
    v[QStringLiteral("numeroPagamento")] = fieldText(run.Form().Q_Pagamento, "NUMERO_PAGAMENTO").trimmed();
    v[QStringLiteral("tipoInscricao")] = fieldText(p, "TIPO_INSCRICAO_EMPRESA");
    // The company's CNPJ as its digits: a stored mask would otherwise fill the numeric field.
    v[QStringLiteral("cnpjEmpresa")] = FiltraDigitos(fieldText(p, "CNPJ_EMPRESA"));
}

// Kept in the units of the amounts and turned into centavos only once, for the trailer.
struct Sums {
    double acrescimos = 0;
    double descontos = 0;
};

// Besides filling the item's values and choosing its table, this adds to the sums, so it must be
// called exactly once per item.
const RecordLayout& composeItem(PaymentRun& run, Sums& sums) {
    const records::Row& item = run.Item();
    records::ComposedValues& v = run.Values;
    const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
    const QString modalidade = Trimmed(item, "MODALIDADE_PAGAMENTO");
    const Shape shape = shapeOf(modalidade);
    // One test decides whose data is written. Tax number, person kind and name all follow it, so a
    // record never mixes the payee's name with the supplier's number.
    const bool favorecido = !Empty(item, "RAZAO_SOCIAL_FAVORECIDO");
    v[QStringLiteral("sequencialItem")] = Trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    // The payee's tax number as its digits: the 15-character form would lose a check digit.
    v[QStringLiteral("cnpjFavorecido")] =
        FiltraDigitos(item.Text(favorecido ? QStringLiteral("CNPJ_FAVORECIDO") : QStringLiteral("CGC_FORNECEDOR")));
    v[QStringLiteral("numeroDocumento")] = NumeroDocumento(item);
    const QString pessoa = item.Text(favorecido ? QStringLiteral("TIPO_PESSOA_FAVORECIDO") : QStringLiteral("TIPO_PESSOA"));
    // Cheques and boletos leave the person kind empty.
    v[QStringLiteral("tipoPessoa")] = shape == Shape::Transfer ? TipoPessoa(pessoa) : QString();
    v[QStringLiteral("vencimento")] = DataDDMMAA(ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")));
    v[QStringLiteral("dataPagamento")] = DataDDMMAA(ItemDate(item, QStringLiteral("DATA_PAGAMENTO_SEM_FORMATO")));
    // Takes the adjustments back out of the amount paid: 98 paid with 3 of charges and 5 of
    // deductions is a document of 100.
    const double documento = a.paid - a.charges + a.deductions;
    // Transfers and cheques state what is paid; a boleto states the document's amount, with its
    // charges and deductions in values of their own. The search works as in shapeOf, so a blank
    // modality is again treated as a transfer.
    v[QStringLiteral("valorDetalhe")] =
        Centavos(QStringLiteral("CC, DOC, TED, CHQ").contains(modalidade) ? a.paid : documento, 0);
    v[QStringLiteral("pago")] = Centavos(a.paid, 0);
    v[QStringLiteral("acrescimos")] = Centavos(a.charges, 0);
    v[QStringLiteral("descontos")] = Centavos(a.deductions, 0);
    v[QStringLiteral("nome")] =
        item.Text(favorecido ? QStringLiteral("RAZAO_SOCIAL_FAVORECIDO") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    // Drops the first 15 characters: a number of 17 leaves its last two, and one of 15 or fewer
    // leaves nothing.
    v[QStringLiteral("nossoNumero")] = item.Text(QStringLiteral("NOSSO_NUMERO")).mid(15);
    const SafraRecords& r = SafraTables();
    // Transfers and cheques return from here, so the additions below are reached by boletos alone.
    switch (shape) {
    case Shape::Transfer: return *r.detailTransfer;
    case Shape::Cheque: return *r.detailCheque;
    case Shape::Boleto: break;
    }
    sums.acrescimos += a.charges;
    sums.descontos += a.deductions;
    return *r.detailBoleto;
}

// The order of the calls is the order of the lines: header, details, trailer. The trailer's values
// exist only after the loop, so it cannot be prepared earlier.
void write(PaymentRun& run) {
    TF_Enviar_Pagamento_Banco_Senha& dialog = run.Dialog();
    records::ComposedValues& v = run.Values;
    const SafraRecords& records = SafraTables();
    composeFile(run);
    run.Write(*records.header);
    dialog.QuantidadeTitulos += 1;
    dialog.QuantidadeGerada += 1;

    run.OpenItems();
    Dataset& items = run.Form().Q_Arquivo;
    // Raised before each use, so the first detail is number 2; with two items the details are 2
    // and 3 and the trailer is 4.
    int sequencia = 1;
    Sums sums;
    for (items.First(); !items.Eof(); items.Next()) {
        const RecordLayout& detail = composeItem(run, sums);
        // Must be set before the write, since the table reads it by key.
        v[QStringLiteral("sequencia")] = QString::number(++sequencia);
        run.Write(detail);
        run.QuantidadeDetalhes += 1;
        dialog.QuantidadeGerada += 1;
        dialog.ValorTotalArquivo += run.Item().Number(QStringLiteral("VALOR_BRUTO"));
    }
    v[QStringLiteral("sequencia")] = QString::number(++sequencia);
    // The total builds up on the dialog and is not reset here, so whatever it held before the run
    // goes into the trailer as well.
    v[QStringLiteral("valorTotal")] = Centavos(dialog.ValorTotalArquivo, 0);
    v[QStringLiteral("somaAcrescimos")] = Centavos(sums.acrescimos, 0);
    v[QStringLiteral("somaDescontos")] = Centavos(sums.descontos, 0);
    run.Write(*records.trailer);
    dialog.QuantidadeTitulos += 1;
    dialog.QuantidadeGerada += 1;
}

} // namespace

// Built inside a lambda because one payee field is set after the positional values. The null means
// Safra has no item checks of its own, and the frame's modality check stays on by default. An
// empty list ends the run before write, so a file with only header and trailer is not produced.
const GeneratorDescription& SafraGenerator() {
    static const GeneratorDescription g = [] {
        GeneratorDescription d{
            QStringLiteral("ex_gera_pagamento_eletronico_safra"),
            QStringLiteral("GeraPagamentoEletronicoSafra"),
            true,   // the supplier's tax number, when the configuration asks
            false,
            true,   // no items: no file, no message
            nullptr,
            write,
            SafraTables().All(),
            true,   // the modality check on payable titles only
        };
        // Must agree with composeItem, which turns to the supplier's data when the payee's name is
        // blank.
        d.payee.supplierForBlankPayee = true;  // the supplier is written for a blank payee
        return d;
    }();
    return g;
}

} // namespace praxo::pagamento
