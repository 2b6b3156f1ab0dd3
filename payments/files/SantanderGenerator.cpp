// Santander's CNAB 240 payment file: the batch header at each batch's first item, the item's
// document value (paid value less additions plus deductions) beside its paid value, segment B
// after A and after N, and a ".TXT" file.
#include "Cnab240Batches.h"
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"
#include "SantanderRecords.h"

#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using records::RecordLayout;

constexpr AmountSwitches kAmounts{{}, true, true};

// A column the dataset lacks gives an empty string, so composeFile cannot tell an absent column
// from a blank one.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// Groups the payment forms by the segments an item needs: AB writes A then B, JJ52 writes J then
// J-52, NB writes a tax variant of N then B. The batch version, the item's values and its records
// are chosen from this, so a new form starts in kindOf.
enum class Kind { None, AB, I, JJ52, NB, O };

Kind kindOf(const QString& m) {
    if (IsOneOf(m, {"01", "03", "05", "10", "20"}))
        return Kind::AB;
    if (m == QLatin1String("35"))
        return Kind::I;
    if (IsOneOf(m, {"30", "31"}))
        return Kind::JJ52;
    if (IsOneOf(m, {"16", "17", "18", "22", "23", "24", "25", "26", "27"}))
        return Kind::NB;
    if (m == QLatin1String("11"))
        return Kind::O;
    return Kind::None;
}

// Gives the text for positions 14-16 of the batch header. Form "20", for example, is AB and gives
// "031". The header field has no padding rule, so a version must be three characters long.
QString versaoLote(Kind kind) {
    switch (kind) {
    case Kind::AB: return QStringLiteral("031");
    case Kind::I:
    case Kind::JJ52: return QStringLiteral("030");
    case Kind::NB:
    case Kind::O: return QStringLiteral("010");
    case Kind::None: break;
    }
    // Reached for None. Naming None instead of using a default lets the compiler warn when a Kind
    // is added without a version.
    return QString();
}

// Logs each problem it finds and goes on, so one item can produce several messages. Items of TIPO
// "D" are tested for form, service type and typed line, the others for service type; the two tests
// at the end apply to both.
void check(PaymentRun& run) {
    const records::Row& item = run.Item();
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    if (Trimmed(item, "TIPO") == QLatin1String("D")) {
        if (mod.isEmpty())
            run.Log(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        if (Empty(item, "FINALIDADE_DOC"))
            run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
        // With form 13 and no typed line the item gets two messages: this one, and the refusal
        // below, because kindOf gives None for 13.
        if (IsOneOf(mod, {"13", "19", "28"}) && Empty(item, "LINHA_DIGITAVEL_BOLETO"))
            run.Log(QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
    } else if (Empty(item, "FINALIDADE_DOC")) {
        // Without a service type the item is in no batch: it would be left out silently.
        run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    }
    // Forms of payment without records (13, 19, 28 among them) are refused, not skipped.
    if (!mod.isEmpty() && kindOf(mod) == Kind::None)
        run.Log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    // composeItem needs this revenue for the percentage of form 18 and would write 0 for a zero
    // revenue, so the item is reported here first.
    if (mod == QLatin1String("18") && item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")) == 0)
        run.Log(QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade "
                               "pagamento 18!"));
}

// Trims before taking the first character: " x9" gives "X" and blank text gives "0". The header's
// digit fields are one column wide and have no rules, so the result must be exactly one character.
QString firstOrZero(const QString& text) {
    const QString t = records::UpperAscii(text.trimmed());
    return t.isEmpty() ? QStringLiteral("0") : t.left(1);
}

QString charAt(const QString& text, int index) { return index < text.size() ? QString(text[index]) : QStringLiteral(" "); }

// Sets the values that stay the same for the whole file, in the same map that composeItem fills
// for each item. The keys of the two must not clash: "dataPagamento" is the run's date and
// "dataPagamentoItem" the item's.
void composeFile(PaymentRun& run) {
    records::ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    bool ok = false;
    const int inscricao = fieldText(p, "TIPO_INSCRICAO_EMPRESA").trimmed().toInt(&ok);
    const QString convenio = fieldText(p, "CODIGO_CONVENIO_SANTANDER").trimmed();
    v[QStringLiteral("banco")] = QStringLiteral("033");
    // Text that is not a number becomes 0. Going through an integer also drops leading zeros, so
    // "02" gives "2".
    v[QStringLiteral("tipoInscricao")] = QString::number(ok ? inscricao : 0);
    v[QStringLiteral("cnpjEmpresa")] = FiltraDigitos(fieldText(p, "CNPJ_EMPRESA"));
    v[QStringLiteral("convenio")] = convenio;
    // Nine positions of the agreement: its last nine characters, zero-filled when shorter.
    v[QStringLiteral("convenio9")] = records::CompletaZerosEsquerda(convenio.right(9), 9);
    v[QStringLiteral("agencia")] = fieldText(p, "CODIGO_AGENCIA");
    v[QStringLiteral("digitoAgencia")] = firstOrZero(fieldText(p, "DIGITO_AGENCIA"));
    v[QStringLiteral("conta")] = fieldText(p, "NUMERO_CONTA");
    v[QStringLiteral("digitoConta")] = firstOrZero(fieldText(p, "DIGITO_CONTA"));
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("identificacao")] = fieldText(p, "IDENTIFICACAO_EMPRESA").trimmed();
    v[QStringLiteral("hoje")] = DataDDMMAAAA(run.Agora().date());
    v[QStringLiteral("agora")] = run.Agora().toString(QStringLiteral("HHmmss"));
    // Four digits, for positions 211-214 of segment B, which have no rule to cut the six-digit
    // time.
    v[QStringLiteral("horaMinuto")] = run.Agora().toString(QStringLiteral("HHmm"));
    v[QStringLiteral("numeroPagamento")] = fieldText(run.Form().Q_Pagamento, "NUMERO_PAGAMENTO").trimmed();
    v[QStringLiteral("endereco")] = fieldText(p, "ENDERECO");
    v[QStringLiteral("cidade")] = fieldText(p, "CIDADE");
    v[QStringLiteral("cep")] = fieldText(p, "CEP").trimmed();
    v[QStringLiteral("complementoCep")] = fieldText(p, "COMPLEMENTO_CEP").trimmed();
    v[QStringLiteral("uf")] = fieldText(p, "UF");
    v[QStringLiteral("dataPagamento")] = DataDDMMAAAA(run.DataPagamento());
}

// Fills the values of one item before its records are written. The payer, drawer and tax values
// are set for their own kinds and not cleared here for others, so a layout may read them only for
// the kind that sets them.
void composeItem(PaymentRun& run, const QString& batch) {
    const records::Row& item = run.Item();
    records::ComposedValues& v = run.Values;
    const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
    // Takes the additions out of the paid value and puts the deductions back. Paid 105.00 with
    // charges of 7.00 and deductions of 2.00 gives 105 - 7 + 2 = 100.00.
    const double documento = a.paid - a.charges + a.deductions;
    v[QStringLiteral("sequencialItem")] = Trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    // "valorBruto" is the paid value, with charges added and deductions taken off, in spite of its
    // name; "valorDocumento" is the value before both.
    v[QStringLiteral("valorBruto")] = Centavos(a.paid, 0);
    v[QStringLiteral("valorDocumento")] = Centavos(documento, 0);
    v[QStringLiteral("acrescimos")] = Centavos(a.charges, 0);
    // These four are read straight from the item's columns, whereas the charges above come from
    // ItemAmounts, which also looks at the payment date and the switches.
    v[QStringLiteral("abatimento")] = Centavos(item.Number(QStringLiteral("ABATIMENTO")), 0);
    v[QStringLiteral("desconto")] = Centavos(item.Number(QStringLiteral("DESCONTO")), 0);
    v[QStringLiteral("mora")] = Centavos(item.Number(QStringLiteral("VALOR_MORA")), 0);
    v[QStringLiteral("multa")] = Centavos(item.Number(QStringLiteral("MULTA")), 0);
    v[QStringLiteral("vencimento")] = DataDDMMAAAA(ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")));
    // Segments A and J write this date; I, O and N write the run's date from composeFile.
    v[QStringLiteral("dataPagamentoItem")] = DataDDMMAAAA(ItemDate(item, QStringLiteral("DATA_PAGAMENTO_SEM_FORMATO")));
    // The digit may have two characters, which go to separate values: "70" gives "7" and "0", "7"
    // gives "7" and a blank, and an empty digit gives two blanks.
    const QString digito = Trimmed(item, "DIGITO_CONTA_CORRENTE");
    v[QStringLiteral("digitoContaFavorecido1")] = charAt(digito, 0);
    v[QStringLiteral("digitoContaFavorecido2")] = charAt(digito, 1);
    v[QStringLiteral("tipoPessoaFavorecido")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_FAVORECIDO")));
    v[QStringLiteral("cnpjFavorecido")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_FAVORECIDO")));
    v[QStringLiteral("cep8")] = FormataNumero8(item.Text(QStringLiteral("CEP_FORNECEDOR")));
    const Kind kind = kindOf(batch);
    if (kind == Kind::JJ52) {
        v[QStringLiteral("tipoPessoaPagador")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_PAGADOR")));
        v[QStringLiteral("cnpjPagador")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_CPF_PAGADOR")));
        v[QStringLiteral("tipoPessoaSacador")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_SACADOR")));
        v[QStringLiteral("cnpjSacador")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_CPF_SACADOR")));
    }
    if (kind == Kind::NB) {
        v[QStringLiteral("idContribuinte")] = FiltraDigitos(item.Text(QStringLiteral("ID_CONTRIBUINTE")));
        const double receita = item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
        v[QStringLiteral("receitaBruta")] = Centavos(receita, 0);
        // The test keeps a zero revenue out of the calculation. The value is set for all the tax
        // forms, though only the layout of form 18 writes it.
        v[QStringLiteral("percentual")] = receita != 0 ? PercentualSimplesNumero(documento, receita) : QStringLiteral("0");
        // The vehicle layouts read this at position 162 and cut it to one character. Form 25 takes
        // it from the item; 26 and 27 get the fixed "5".
        v[QStringLiteral("opcaoPagamento")] =
            batch == QLatin1String("25") ? item.Text(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO")) : QStringLiteral("5");
    }
}

// Lists an item's records in the order they go into the file. The pointers refer to the shared
// tables, so the caller must not delete them. A form without records gives an empty list.
std::vector<const RecordLayout*> itemRecords(const QString& batch) {
    const SantanderRecords& r = SantanderTables();
    switch (kindOf(batch)) {
    case Kind::AB: return {r.segmentA, r.segmentB};
    case Kind::I: return {r.segmentI};
    case Kind::JJ52: return {r.segmentJ, r.segmentJ52};
    case Kind::O: return {r.segmentO};
    case Kind::NB: {
        // The starting choice serves 25 and 27, which have no test below. A form added to NB
        // without a branch here would get the vehicle layout without any error.
        const RecordLayout* n = r.segmentN25;
        if (batch == QLatin1String("16"))
            n = r.segmentN16;
        else if (batch == QLatin1String("17"))
            n = r.segmentN17;
        else if (batch == QLatin1String("18"))
            n = r.segmentN18;
        else if (IsOneOf(batch, {"22", "23", "24"}))
            n = r.segmentN22;
        else if (batch == QLatin1String("26"))
            n = r.segmentN26;
        return {n, r.segmentB};
    }
    case Kind::None: break;
    }
    return {};
}

// Describes the file to WriteCnab240Batches, which drives the batches and calls back into the
// lambdas. composeFile has to run first, because the headers read the values it sets.
void write(PaymentRun& run) {
    const SantanderRecords& records = SantanderTables();
    composeFile(run);
    Cnab240Batches plan;
    plan.fileHeader = records.fileHeader;
    plan.fileTrailer = records.fileTrailer;
    // A batch is one pair of service type and form of payment. An item lacking either value
    // matches no batch, which is why check reports an empty service type.
    plan.itemsCondition = QStringLiteral("\nWHERE V.FINALIDADE_DOC = :FINALIDADE_DOC             \n"
                                         "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ");
    plan.batchHeaderAtFirstItem = true;
    // The version has to be in Values before the header is returned, since one header layout
    // serves all the batches and reads it from there.
    plan.startBatch = [&](PaymentRun& r, const QString& modalidade, const QString&) {
        r.Values[QStringLiteral("versaoLote")] = versaoLote(kindOf(modalidade));
        return records.batchHeader;
    };
    plan.itemRecords = [](const QString& modalidade, const records::Row&) { return itemRecords(modalidade); };
    // Segment I carries the document value as its only amount; the others pay the gross value.
    plan.composeItem = [](PaymentRun& r, const QString& modalidade) {
        composeItem(r, modalidade);
        // The result is the name of a value, not an amount. It must be a key that composeItem has
        // just set, and it must agree with the amount the segment writes.
        return kindOf(modalidade) == Kind::I ? QStringLiteral("valorDocumento") : QStringLiteral("valorBruto");
    };
    plan.endBatch = [&](PaymentRun&, const QString&) { return records.batchTrailer; };
    WriteCnab240Batches(run, plan);
}

} // namespace

// The entries are matched by position, and several neighbours are plain booleans, so swapping two
// of them would still compile. The description is built on the first call and the same object is
// returned afterwards.
const GeneratorDescription& SantanderGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_santander"),
        QStringLiteral("GeraPagamentoEletronicoSantander"),
        true,  // the supplier's tax number, when the configuration asks
        true,  // its own checks come before the frame's empty-modality check
        false,
        check,
        write,
        SantanderTables().All(),
        false,
        false,
        true,
        QStringLiteral(".TXT"),
        QStringLiteral("Arquivo %1 gerado!"),
    };
    return g;
}

} // namespace praxo::pagamento
