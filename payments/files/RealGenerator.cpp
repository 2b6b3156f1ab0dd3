// Banco Real's CNAB 240 payment file: batches by purpose and modality, the item's value net
// of its additions and deductions in every detail; a batch totals what its segments pay.
#include "Cnab240Batches.h"
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"
#include "RealRecords.h"

#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using records::RecordLayout;

constexpr AmountSwitches kAmounts{{}, false, true};
const char* const kModalidade = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";

// A column the query lacks reads as an empty text, so callers need no null test.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// These modalities are written as segment N, and composeItem prepares the tax values only for
// them.
bool tax(const QString& m) { return IsOneOf(m, {"16", "17", "18", "22", "23", "24", "25", "26", "27"}); }

// The records of each item of a batch; modality "19" has none.
std::vector<const RecordLayout*> itemRecords(const QString& batch, const records::Row& item) {
    // The choice depends on the batch's modality, except in batch 11, where the item's own FGTS
    // mark adds a second record. Codes not named here fall through to the credit pair A and B, so
    // a new modality that needs another segment must be added before the last return.
    const RealRecords& r = RealTables();
    if (IsOneOf(batch, {"30", "31"}))
        return {r.segmentJ};
    if (batch == QLatin1String("11")) {
        if (Trimmed(item, "PAGAMENTO_FGTS") == QLatin1String("1"))
            return {r.segmentO, r.segmentW};
        return {r.segmentO};
    }
    if (batch == QLatin1String("19"))
        return {};
    if (tax(batch)) {
        if (batch == QLatin1String("16"))
            return {r.segmentN16};
        if (batch == QLatin1String("17"))
            return {r.segmentN17};
        if (batch == QLatin1String("18"))
            return {r.segmentN18};
        if (IsOneOf(batch, {"22", "23", "24"}))
            return {r.segmentN22};
        // Only 25, 26 and 27 are left at this point, and they share one table.
        return {r.segmentN25};
    }
    return {r.segmentA, r.segmentB};
}

// The tests are independent, so one item can log several rows and the user sees its problems in
// one report. Any row stops the run before a file is written, which lets the later steps count on
// a modality, a purpose and, for 18, a revenue.
void check(PaymentRun& run) {
    const records::Row& item = run.Item();
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    if (mod.isEmpty())
        run.Log(QString::fromUtf8(kModalidade));
    // Items the file could not carry are refused here rather than left out of it.
    if (Empty(item, "FINALIDADE_DOC"))
        run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    // itemRecords returns no record for 19, so such an item would vanish from the file while its
    // payment was marked as sent.
    if (mod == QLatin1String("19"))
        run.Log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    if (mod == QLatin1String("18") && item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")) == 0)
        run.Log(QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade "
                               "pagamento 18!"));
}

// An index past the end gives a blank, so a one-character or empty check digit still fills both of
// its columns: "5" gives "5" and " ".
QString charAt(const QString& text, int index) { return index < text.size() ? QString(text[index]) : QStringLiteral(" "); }

// Fills the values that stay the same through the whole file. It must run before the first record
// is written, because the tables fetch them by key while a line is being made; a key renamed here
// has to be renamed in the tables too.
void composeFile(PaymentRun& run) {
    records::ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    bool ok = false;
    const int inscricao = fieldText(p, "TIPO_INSCRICAO_EMPRESA").trimmed().toInt(&ok);
    const QString agencia = fieldText(p, "CODIGO_AGENCIA");
    const QString conta = fieldText(p, "NUMERO_CONTA");
    v[QStringLiteral("banco")] = QStringLiteral("356");
    // Only a stored 2 gives "2"; an empty or non-numeric kind ends as "1".
    v[QStringLiteral("tipoInscricao")] = ok && inscricao == 2 ? QStringLiteral("2") : QStringLiteral("1");
    v[QStringLiteral("cnpjEmpresa")] = FiltraDigitos(fieldText(p, "CNPJ_EMPRESA"));
    // The agreement is four characters of the agency, seven of the account and "PG". Agency
    // "12345" and account "12345678" give "12341234567PG", 13 characters that the header tables
    // pad with blanks to the 20 columns 33-52.
    v[QStringLiteral("convenio")] = records::CompletaZerosEsquerda(agencia.left(4), 4) +
                                    records::CompletaZerosEsquerda(conta.left(7), 7) + QStringLiteral("PG");
    v[QStringLiteral("agencia")] = agencia;
    v[QStringLiteral("digitoAgencia")] = fieldText(p, "DIGITO_AGENCIA");
    v[QStringLiteral("conta")] = conta;
    // The account's check digit may have two characters, and each goes to a value of its own.
    const QString digito = records::UpperAscii(fieldText(p, "DIGITO_CONTA"));
    v[QStringLiteral("digitoConta1")] = charAt(digito, 0);
    v[QStringLiteral("digitoConta2")] = charAt(digito, 1);
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    // Date and time both come from the moment read at the start of the run, so they agree even
    // when the run passes midnight.
    v[QStringLiteral("hoje")] = DataDDMMAAAA(run.Agora().date());
    v[QStringLiteral("agora")] = run.Agora().toString(QStringLiteral("HHmmss"));
    v[QStringLiteral("numeroPagamento")] = fieldText(run.Form().Q_Pagamento, "NUMERO_PAGAMENTO").trimmed();
    v[QStringLiteral("endereco")] = fieldText(p, "ENDERECO");
    v[QStringLiteral("cidade")] = fieldText(p, "CIDADE");
    v[QStringLiteral("cep")] = fieldText(p, "CEP").trimmed();
    v[QStringLiteral("complementoCep")] = fieldText(p, "COMPLEMENTO_CEP").trimmed();
    v[QStringLiteral("uf")] = fieldText(p, "UF");
    v[QStringLiteral("dataPagamento")] = DataDDMMAAAA(run.DataPagamento());
}

// Replaces the item's values before its records are written. Keys set inside the batch branches
// below are not cleared for other batches, so a table used outside those batches must not read
// them.
void composeItem(PaymentRun& run, const QString& batch) {
    const records::Row& item = run.Item();
    records::ComposedValues& v = run.Values;
    const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
    // Works back from the amount paid to the amount before adjustments: 105 paid with 10 of
    // charges and 5 of deductions gives 105 - 10 + 5 = 100.
    const double valor = a.paid - a.charges + a.deductions;
    const QDate vencimento = ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
    v[QStringLiteral("sequencialItem")] = Trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    // Width 0 leaves the filling to the table, since the same value goes into several fields:
    // 100.00 becomes "10000" here and is zero-filled to 15 columns in segment A.
    v[QStringLiteral("valorItem")] = Centavos(valor, 0);
    v[QStringLiteral("acrescimos")] = Centavos(a.charges, 0);
    v[QStringLiteral("descontos")] = Centavos(a.deductions, 0);
    v[QStringLiteral("abatimento")] = Centavos(item.Number(QStringLiteral("ABATIMENTO")), 0);
    v[QStringLiteral("mora")] = Centavos(item.Number(QStringLiteral("VALOR_MORA")), 0);
    v[QStringLiteral("multa")] = Centavos(item.Number(QStringLiteral("MULTA")), 0);
    v[QStringLiteral("vencimento")] = DataDDMMAAAA(vencimento);
    const QString digito = Trimmed(item, "DIGITO_CONTA_CORRENTE");
    v[QStringLiteral("digitoContaFavorecido1")] = charAt(digito, 0);
    v[QStringLiteral("digitoContaFavorecido2")] = charAt(digito, 1);
    v[QStringLiteral("tipoPessoaFavorecido")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_FAVORECIDO")));
    v[QStringLiteral("cnpjFavorecido")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_FAVORECIDO")));
    const QString cep = FormataNumero8(item.Text(QStringLiteral("CEP_FORNECEDOR")));
    // Splits the eight digits into the two fields of the layout: "12345678" gives "12345" and
    // "678".
    v[QStringLiteral("cep5")] = cep.left(5);
    v[QStringLiteral("cep3")] = cep.mid(5, 3);
    if (IsOneOf(batch, {"30", "31"})) {
        v[QStringLiteral("codigoBarras")] = CodigoBarrasBoleto(item, vencimento);
        // A boleto without a document value pays its gross value.
        const double documento = item.Number(QStringLiteral("VALOR_DOCUMENTO"));
        // Kept apart from valorItem because segment J carries both. With a document value of 120
        // and 105 paid this is "12000"; with no document value it is "10500".
        v[QStringLiteral("pagoBoleto")] = Centavos(documento != 0 ? documento : a.paid, 0);
    }
    if (tax(batch)) {
        v[QStringLiteral("idContribuinte")] = FiltraDigitos(item.Text(QStringLiteral("ID_CONTRIBUINTE")));
        const double receita = item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
        v[QStringLiteral("receitaBruta")] = Centavos(receita, 0);
        // Zero revenue is refused only for modality 18, so the other taxes can arrive here with
        // none and get "0" in place of a percentage of nothing.
        v[QStringLiteral("percentual")] = receita != 0 ? PercentualSimplesNumero(valor, receita) : QStringLiteral("0");
        // Only 26 carries the option; for the others the empty text becomes blanks in the vehicle
        // table.
        v[QStringLiteral("opcaoVeiculo")] = batch == QLatin1String("26") ? QStringLiteral("1") : QString();
    }
    if (batch == QLatin1String("11")) {
        // Letters are kept here, unlike in the tax batches, where the same column is reduced to
        // digits.
        v[QStringLiteral("idContribuinteAlfa")] = FiltraAlfanumericos(item.Text(QStringLiteral("ID_CONTRIBUINTE")));
    }
}

// Modality 11 and the ranges 16-20 and 22-27 use "010". Everything else gets "030", including 21
// and a text that is not a number.
QString versaoLote(const QString& modalidade) {
    bool ok = false;
    const int m = modalidade.toInt(&ok);
    return ok && (m == 11 || (m >= 16 && m <= 20) || (m >= 22 && m <= 27)) ? QStringLiteral("010")
                                                                           : QStringLiteral("030");
}

void write(PaymentRun& run) {
    const RealRecords& records = RealTables();
    composeFile(run);
    Cnab240Batches plan;
    plan.fileHeader = records.fileHeader;
    plan.fileTrailer = records.fileTrailer;
    // This is appended to the host's item query, which must define the alias V. The two parameters
    // narrow the items to one purpose and one modality, the pair that makes a batch.
    plan.itemsCondition = QStringLiteral("\nWHERE V.FINALIDADE_DOC = :FINALIDADE_DOC\n"
                                         "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ");
    plan.startBatch = [&](PaymentRun& r, const QString& modalidade, const QString&) {
        // Set before the header table is returned, because that table reads it at columns 14-16.
        r.Values[QStringLiteral("versaoLote")] = versaoLote(modalidade);
        return records.batchHeader;
    };
    plan.itemRecords = itemRecords;
    // Segment J pays the boleto's amount; the other segments the item's net value.
    plan.composeItem = [](PaymentRun& r, const QString& modalidade) {
        // The composing has to come first: what is returned is the key of the amount the batch
        // adds up, not the amount itself.
        composeItem(r, modalidade);
        return IsOneOf(modalidade, {"30", "31"}) ? QStringLiteral("pagoBoleto") : QStringLiteral("valorItem");
    };
    plan.endBatch = [&](PaymentRun&, const QString&) { return records.batchTrailer; };
    WriteCnab240Batches(run, plan);
}

} // namespace

// The values are matched to the members by position, and several neighbours are plain bools, so a
// member inserted in the middle of the struct would shift them without an error. The file
// extension, the final message and the payee fields keep their defaults.
const GeneratorDescription& RealGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_real"),
        QStringLiteral("GeraPagamentoEletronicoReal"),
        true,  // the supplier's tax number, when the configuration asks
        true,  // its own modality message in place of the frame's
        false,
        check,
        write,
        RealTables().All(),
        false,
        false,
        false,  // no frame modality message: Real logs its own
    };
    return g;
}

} // namespace praxo::pagamento
