// HSBC's CNAB 240 payment file: a file header whatever the batches, one record number per
// item (its A, B and D share it), boleto batches of one J per item.
#include "Cnab240Batches.h"
#include "HsbcRecords.h"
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
const QString kContas = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

// A column that the dataset lacks reads as empty text, so callers needn't test for it.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

bool boleto(const QString& modalidade) { return IsOneOf(modalidade, {"30", "31"}); }

// Characters 2 to 15 of the number's 15 digits: a CNPJ's 14.
QString cnpj14(const QString& numero) { return FormataNumero15(numero).mid(1); }

// The tests are independent, so one item can log several problems. The account digit is tested as
// raw text, which lets a 0 pass as filled in. Account data is required for 01, 30 and 31 when the
// supplier's bank is 399, but for 03 whatever the bank.
void check(PaymentRun& run) {
    const records::Row& item = run.Item();
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    const bool hsbc = Trimmed(item, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("399");
    if (IsOneOf(mod, {"01", "02", "03", "05", "07", "30", "31", "34"}) && Empty(item, "CODIGO_BANCO_FORNECEDOR"))
        run.Log(QStringLiteral("Código banco fornecedor incorreto!"));
    if (IsOneOf(mod, {"01", "30", "31"}) && hsbc &&
        (item.Text(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).isEmpty() || Empty(item, "CONTA_CORRENTE") ||
         item.Text(QStringLiteral("DIGITO_CONTA_CORRENTE")).isEmpty()))
        run.Log(kContas);
    if (mod == QLatin1String("02") && Empty(item, "CODIGO_AGENCIA_FORNECEDOR"))
        run.Log(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (mod == QLatin1String("03") &&
        (Empty(item, "CODIGO_AGENCIA_FORNECEDOR") || Empty(item, "CONTA_CORRENTE") ||
         item.Text(QStringLiteral("DIGITO_CONTA_CORRENTE")).isEmpty()))
        run.Log(kContas);
    if (boleto(mod) && hsbc && Empty(item, "CARTEIRA"))
        run.Log(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"));
    // Without a service type the item is in no batch: it would be left out silently.
    if (Empty(item, "FINALIDADE_DOC"))
        run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
}

// Sets the values that stay the same for the whole file. write() calls it before the batches are
// written, because the file header already needs them; the names are the keys by which the record
// tables look them up.
void composeFile(PaymentRun& run) {
    records::ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    v[QStringLiteral("banco")] = QStringLiteral("399");
    v[QStringLiteral("cnpjEmpresa")] = cnpj14(fieldText(p, "CNPJ_EMPRESA"));
    v[QStringLiteral("identificacao")] = fieldText(p, "IDENTIFICACAO_EMPRESA");
    v[QStringLiteral("agencia")] = fieldText(p, "CODIGO_AGENCIA");
    v[QStringLiteral("conta")] = fieldText(p, "NUMERO_CONTA_HSBC");
    v[QStringLiteral("digitoConta")] = fieldText(p, "DIGITO_CONTA_HSBC");
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("nomeBanco")] = fieldText(p, "BANCO");
    v[QStringLiteral("hoje")] = DataDDMMAAAA(run.Agora().date());
    v[QStringLiteral("agora")] = run.Agora().toString(QStringLiteral("HHmmss"));
    v[QStringLiteral("numeroPagamento")] = fieldText(run.Form().Q_Pagamento, "NUMERO_PAGAMENTO").trimmed();
    v[QStringLiteral("endereco")] = fieldText(p, "ENDERECO");
    v[QStringLiteral("cidade")] = fieldText(p, "CIDADE");
    v[QStringLiteral("cep")] = fieldText(p, "CEP");
    v[QStringLiteral("complementoCep")] = fieldText(p, "COMPLEMENTO_CEP");
    v[QStringLiteral("uf")] = fieldText(p, "UF");
    v[QStringLiteral("dataPagamento")] = DataDDMMAAAA(run.DataPagamento());
}

// The item's value: net of its additions, and for a boleto plus its deductions.
void composeItem(PaymentRun& run, bool boletoBatch) {
    const records::Row& item = run.Item();
    records::ComposedValues& v = run.Values;
    const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
    const double bruto = item.Number(QStringLiteral("VALOR_BRUTO"));
    // With a gross value of 105.00, charges of 5.00 and deductions of 10.00, a boleto gives 110.00
    // and any other item 100.00.
    const double valor = boletoBatch ? bruto - a.charges + a.deductions : bruto - a.charges;
    v[QStringLiteral("sequencialItem")] = Trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    v[QStringLiteral("valorItem")] = Centavos(valor, 0);
    v[QStringLiteral("acrescimos")] = Centavos(a.charges, 0);
    // The two J values exclude each other: as soon as there are deductions, the additions go out
    // as 0, even if the item has some. The plain acrescimos above keeps the charges in either
    // case.
    v[QStringLiteral("descontosJ")] = a.deductions > 0 ? Centavos(a.deductions, 0) : QStringLiteral("0");
    v[QStringLiteral("acrescimosJ")] =
        a.deductions <= 0 && a.charges > 0 ? Centavos(a.charges, 0) : QStringLiteral("0");
    v[QStringLiteral("valorDocumento")] = Centavos(item.Number(QStringLiteral("VALOR_DOCUMENTO")), 0);
    v[QStringLiteral("vencimento")] = DataDDMMAAAA(ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")));
    // Gives exactly one character, a blank when the column is empty.
    v[QStringLiteral("digitoContaFavorecido")] = Trimmed(item, "DIGITO_CONTA_CORRENTE_HSBC").left(1).leftJustified(1);
    v[QStringLiteral("tipoPessoaFavorecido")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_FAVORECIDO")));
    v[QStringLiteral("cnpjFavorecido")] = cnpj14(item.Text(QStringLiteral("CNPJ_FAVORECIDO")));
    // Skips six characters, so it relies on the postcode having its hyphen: 12345-678 gives 678.
    v[QStringLiteral("cepSufixo")] = item.Text(QStringLiteral("CEP_FORNECEDOR")).mid(6, 3);
    // Drops the first two characters and keeps the next six, so a text laid out as DDMMAAAA gives
    // MMAAAA.
    v[QStringLiteral("competencia")] = item.Text(QStringLiteral("DATA_VENCIMENTO")).mid(2, 6);
}

// The batch's modality decides between boleto and transfer, and the item's own modality then picks
// the variant of segment A. Modalities without a variant use the plain one, and 34 adds record D
// after B. The pointers belong to the shared tables and are not to be freed.
std::vector<const RecordLayout*> itemRecords(const QString& batch, const records::Row& item) {
    const HsbcRecords& r = HsbcTables();
    if (boleto(batch))
        return {r.segmentJ};
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    const RecordLayout* a = r.segmentA;
    if (mod == QLatin1String("05"))
        a = r.segmentA05;
    else if (mod == QLatin1String("02"))
        a = r.segmentA02;
    else if (mod == QLatin1String("07"))
        a = r.segmentA07;
    else if (mod == QLatin1String("34"))
        a = r.segmentA34;
    if (mod == QLatin1String("34"))
        return {a, r.segmentB, r.recordD};
    return {a, r.segmentB};
}

void write(PaymentRun& run) {
    const HsbcRecords& records = HsbcTables();
    composeFile(run);
    Cnab240Batches plan;
    plan.fileHeader = records.fileHeader;
    plan.fileTrailer = records.fileTrailer;
    // The two named parameters select a batch's items by service type and modality together, so an
    // item belongs to the batch that matches both.
    plan.itemsCondition = QStringLiteral("\nWHERE V.FINALIDADE_DOC = :FINALIDADE_DOC\n"
                                         "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ");
    plan.fileHeaderWithoutBatches = true;
    plan.sequencePerItem = true;
    plan.startBatch = [&](PaymentRun& r, const QString& modalidade, const QString& finalidade) {
        // Boleto batches show 01 in their header whatever service type their items were selected
        // by; other batches show the service type itself.
        r.Values[QStringLiteral("servicoLote")] = boleto(modalidade) ? QStringLiteral("01") : finalidade;
        return records.batchHeader;
    };
    plan.itemRecords = itemRecords;
    // Segment J pays the boleto's document value (155-167); A and D the item's value.
    plan.composeItem = [](PaymentRun& r, const QString& modalidade) {
        // The values have to be composed before the name is returned, since the name points at one
        // of them. They are overwritten for each item, so nothing may rely on the previous item's.
        composeItem(r, boleto(modalidade));
        return boleto(modalidade) ? QStringLiteral("valorDocumento") : QStringLiteral("valorItem");
    };
    plan.endBatch = [&](PaymentRun&, const QString& modalidade) {
        return boleto(modalidade) ? records.batchTrailerBoleto : records.batchTrailer;
    };
    // The plan's functions refer to the local records reference and do their work during this
    // call, so everything must be set before it.
    WriteCnab240Batches(run, plan);
}

} // namespace

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference. The entries go by position, and the bare booleans make it easy to swap two of them
// unnoticed. The list of tables must hold each one that itemRecords and the plan can return.
const GeneratorDescription& HsbcGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_hsbc"),
        QStringLiteral("GeraPagamentoEletronicoHSBC"),
        true,   // the supplier's tax number, when the configuration asks
        false,  // its own checks after the empty-modality check
        false,
        check,
        write,
        HsbcTables().All(),
    };
    return g;
}

} // namespace praxo::pagamento
