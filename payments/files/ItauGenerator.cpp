// Itaú's CNAB 240 payment file: Banco do Brasil's skeleton of batches, Itaú's records per
// form of payment, the items' value net of additions and deductions, Itaú's batch sums.
#include "Cnab240Batches.h"
#include "ItauRecords.h"
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"

#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using records::RecordLayout;

// Groups the forms of payment by the set of segments they need. The group also decides which
// amount an item pays and which trailer closes its batch.
enum class Kind { None, AB, Pix47, O, N, JJ52 };

// Matches the two-character code exactly, so the caller trims it first. A new form of payment has
// to be added here before it can be written: a code not listed gives None, for which itemRecords
// returns no records.
Kind kindOf(const QString& m) {
    if (IsOneOf(m, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60", "45"}))
        return Kind::AB;
    if (m == QLatin1String("47"))
        return Kind::Pix47;
    if (IsOneOf(m, {"13", "19", "28"}))
        return Kind::O;
    if (IsOneOf(m, {"16", "17", "18", "22", "25", "27"}))
        return Kind::N;
    if (IsOneOf(m, {"30", "31"}))
        return Kind::JJ52;
    return Kind::None;
}

constexpr AmountSwitches kAmounts{{}, true, true};

// A column absent from the query reads as empty text instead of dereferencing a null field.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// Logs what the item lacks before any record is composed. Items whose TIPO is "D" are checked for
// modality, service type and digitable line; the others only for service type.
void checkItem(PaymentRun& run) {
    const records::Row& item = run.Item();
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    const bool titulo = Trimmed(item, "TIPO") == QLatin1String("D");
    if (titulo) {
        if (mod.isEmpty())
            run.Log(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        if (Empty(item, "FINALIDADE_DOC"))
            run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
        // These three forms are the ones kindOf maps to segment O, which prints the digitable line
        // at 18-65 and would otherwise go out with blanks there.
        if (IsOneOf(mod, {"13", "19", "28"}) && Empty(item, "LINHA_DIGITAVEL_BOLETO"))
            run.Log(QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
    } else if (Empty(item, "FINALIDADE_DOC")) {
        // Without a service type the item is in no batch: it would be left out silently.
        run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    }
}

// Itaú's forms the modality form does not offer have no records: refused here, not skipped.
void checkWritable(PaymentRun& run) {
    const records::Row& item = run.Item();
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    // An empty modality is let through so that checkItem's message for it isn't logged twice.
    if (!mod.isEmpty() && kindOf(mod) == Kind::None)
        run.Log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    // The DARF Simples record prints the revenue and a percentage worked out from it, and the
    // percentage has no meaning when the revenue is zero.
    if (mod == QLatin1String("18") && item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")) == 0)
        run.Log(QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade "
                               "pagamento 18!"));
}

void check(PaymentRun& run) {
    checkItem(run);
    checkWritable(run);
}

// Fills the values that stay the same for the whole file: company, bank, account and dates.
// write() calls it before the batches are written, because the headers take their fields from
// these keys. A key must match the name given to Value() in the layouts.
void composeFile(PaymentRun& run) {
    records::ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    bool ok = false;
    // Text that isn't a whole number, including an empty field, gives 0: " 2 " becomes "2" and ""
    // becomes "0".
    const int inscricao = fieldText(p, "TIPO_INSCRICAO_EMPRESA").trimmed().toInt(&ok);
    v[QStringLiteral("banco")] = QStringLiteral("341");
    v[QStringLiteral("tipoInscricao")] = QString::number(ok ? inscricao : 0);
    v[QStringLiteral("cnpjEmpresa")] = FiltraDigitos(fieldText(p, "CNPJ_EMPRESA"));
    v[QStringLiteral("agencia")] = fieldText(p, "CODIGO_AGENCIA");
    v[QStringLiteral("conta")] = fieldText(p, "NUMERO_CONTA");
    // The account digit's first character ("X" is a digit too), "0" when there is none.
    const QString digito = records::UpperAscii(fieldText(p, "DIGITO_CONTA").trimmed());
    v[QStringLiteral("digitoConta")] = digito.isEmpty() ? QStringLiteral("0") : digito.left(1);
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("hoje")] = DataDDMMAAAA(run.Agora().date());
    v[QStringLiteral("agora")] = run.Agora().toString(QStringLiteral("HHmmss"));
    v[QStringLiteral("endereco")] = fieldText(p, "ENDERECO");
    v[QStringLiteral("cidade")] = fieldText(p, "CIDADE");
    v[QStringLiteral("cep")] = fieldText(p, "CEP");
    v[QStringLiteral("complementoCep")] = fieldText(p, "COMPLEMENTO_CEP");
    v[QStringLiteral("uf")] = fieldText(p, "UF");
    v[QStringLiteral("dataPagamento")] = DataDDMMAAAA(run.DataPagamento());
}

struct ItemSums {
    double valor = 0;       // the value its J, O or N segment pays
    double acrescimos = 0;
    double descontos = 0;
};

// Works out one item's amounts and stores every value its segments may print. The amounts go into
// run.Values as text for the layouts, and are also returned as numbers so that write() can add
// them up for the batch trailer.
ItemSums composeItem(PaymentRun& run, const QString& batch) {
    const records::Row& item = run.Item();
    records::ComposedValues& v = run.Values;
    const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
    const double bruto = item.Number(QStringLiteral("VALOR_BRUTO"));
    const Kind kind = kindOf(batch);
    ItemSums s;
    s.acrescimos = a.charges;
    s.descontos = a.deductions;
    // Account and Pix forms keep the gross value here. Segment J of a Pix 47 item prints
    // valorItem, so it shows the same amount as the item's segment A.
    s.valor = kind == Kind::AB || kind == Kind::Pix47 ? bruto : bruto - a.charges + a.deductions;

    v[QStringLiteral("sequencialItem")] = Trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    v[QStringLiteral("valorBruto")] = Centavos(bruto, 0);
    v[QStringLiteral("valorItem")] = Centavos(s.valor, 0);
    v[QStringLiteral("acrescimos")] = Centavos(a.charges, 0);
    v[QStringLiteral("descontos")] = Centavos(a.deductions, 0);
    const double mora = item.Number(QStringLiteral("VALOR_MORA"));
    const double multa = item.Number(QStringLiteral("MULTA"));
    v[QStringLiteral("mora")] = Centavos(mora, 0);
    v[QStringLiteral("multa")] = Centavos(multa, 0);
    v[QStringLiteral("moraMulta")] = Centavos(mora + multa, 0);
    v[QStringLiteral("honorario")] = Centavos(item.Number(QStringLiteral("VALOR_HONORARIO")), 0);
    v[QStringLiteral("valorDocumento")] = Centavos(item.Number(QStringLiteral("VALOR_DOCUMENTO")), 0);
    v[QStringLiteral("vencimento")] = DataDDMMAAAA(ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO")));
    v[QStringLiteral("cnpjFavorecido")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_FAVORECIDO")));
    v[QStringLiteral("tipoPessoaFavorecido")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_FAVORECIDO")));
    v[QStringLiteral("cep8")] = FormataNumero8(item.Text(QStringLiteral("CEP_FORNECEDOR")));
    const QString digito = Trimmed(item, "DIGITO_CONTA_CORRENTE");
    // A digit of one character goes to column 43 with 42 left blank; a longer one fills both. "7"
    // gives " " and "7", "12" gives "1" and "2", and an empty digit leaves both blank.
    v[QStringLiteral("digitoConta42")] = digito.size() < 2 ? QStringLiteral(" ") : digito.left(1);
    v[QStringLiteral("digitoConta43")] =
        digito.size() < 2 ? records::CompletaBrancosDireita(digito.left(1), 1) : digito.mid(1, 1);
    // Passed on whole because the layout for Itaú accounts cuts it to one character itself and
    // leaves column 42 blank.
    v[QStringLiteral("digitoConta43Itau")] = digito;
    // Payer and drawer are needed only where a J-52 follows. Pix 47 belongs here because
    // itemRecords gives it a J-52 as well.
    if (kind == Kind::JJ52 || kind == Kind::Pix47) {
        v[QStringLiteral("tipoPessoaPagador")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_PAGADOR")));
        v[QStringLiteral("cnpjPagador")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_CPF_PAGADOR")));
        v[QStringLiteral("tipoPessoaSacador")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_SACADOR")));
        v[QStringLiteral("cnpjSacador")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_CPF_SACADOR")));
    }
    if (kind == Kind::N) {
        v[QStringLiteral("idContribuinte")] = FiltraDigitos(item.Text(QStringLiteral("ID_CONTRIBUINTE")));
        const double receita = item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
        v[QStringLiteral("receitaBruta")] = Centavos(receita, 0);
        // The guard avoids dividing by zero: this runs for every tax form, while checkWritable
        // insists on revenue only for form 18.
        v[QStringLiteral("percentual")] = receita != 0 ? PercentualSimplesNumero(s.valor, receita) : QStringLiteral("0");
        // Printed only by the layout that forms 25 and 27 share, where it tells the two apart; the
        // other tax layouts carry their own fixed code.
        v[QStringLiteral("codigoTributo")] = batch == QLatin1String("27") ? QStringLiteral("08") : QStringLiteral("07");
    }
    return s;
}

// Segment A by the payee's account and the batch's form of payment.
const RecordLayout* segmentA(const ItauRecords& r, const QString& batch, const records::Row& item) {
    // Form 45 is decided before looking at the bank, since its layout blanks the whole account
    // block (21-43).
    if (batch == QLatin1String("45"))
        return r.segmentAPix45;
    const bool itau = Trimmed(item, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("341");
    if (batch == QLatin1String("47"))
        return itau ? r.segmentAItauPix47 : r.segmentAOutroPix47;
    if (!itau)
        return r.segmentAOutro;
    // The variant without an account applies only when the payee banks at Itaú. With form 02, a
    // payee at bank 341 gets zeros for the account, while one at another bank still gets the full
    // account block.
    return IsOneOf(batch, {"02", "10"}) ? r.segmentAItauSemConta : r.segmentAItau;
}

// Lists the layouts one item is written with, in record order. The pointers refer to the shared
// static tables, so the caller doesn't own them.
std::vector<const RecordLayout*> itemRecords(const QString& batch, const records::Row& item) {
    const ItauRecords& r = ItauTables();
    switch (kindOf(batch)) {
    case Kind::AB:
        return {segmentA(r, batch, item), batch == QLatin1String("45") ? r.segmentBPix : r.segmentB};
    case Kind::Pix47: return {segmentA(r, batch, item), r.segmentB, r.segmentJPix, r.segmentJ52Pix};
    case Kind::O: return {r.segmentO};
    case Kind::JJ52: return {r.segmentJ, r.segmentJ52};
    case Kind::N: {
        // Forms 25 and 27 have no branch below and keep this default. A tax form newly added to
        // Kind::N would also land here unless it gets its own branch.
        const RecordLayout* n = r.segmentN25;
        if (batch == QLatin1String("17"))
            n = r.segmentN17;
        else if (batch == QLatin1String("16"))
            n = r.segmentN16;
        else if (batch == QLatin1String("18"))
            n = r.segmentN18;
        else if (batch == QLatin1String("22"))
            n = r.segmentN22;
        return {n, batch == QLatin1String("22") ? r.segmentBTributoGare : r.segmentBTributo};
    }
    case Kind::None: return {};
    }
    return {};
}

// Composes the file's values, then describes the batches through callbacks and lets
// WriteCnab240Batches drive them. The callbacks capture the two sums and the tables by reference,
// so the plan must not be used after this function returns.
void write(PaymentRun& run) {
    const ItauRecords& records = ItauTables();
    composeFile(run);
    double somaAcrescimos = 0, somaDescontos = 0;  // of the batch's tax items
    Cnab240Batches plan;
    plan.fileHeader = records.fileHeader;
    plan.fileTrailer = records.fileTrailer;
    // Both parameters select the items of one batch, so a batch holds a single service type and a
    // single form of payment. That is why the callbacks can choose layouts from the form alone.
    plan.itemsCondition = QStringLiteral("\nWHERE V.FINALIDADE_DOC = :FINALIDADE_DOC\n"
                                         "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ");
    plan.startBatch = [&](PaymentRun&, const QString&, const QString&) {
        // The sums belong to one batch; without this reset the next trailer would include the
        // previous batch's taxes.
        somaAcrescimos = somaDescontos = 0;
        return records.batchHeader;
    };
    plan.itemRecords = itemRecords;
    // Segment A pays the gross value; J, O and N the item's value.
    plan.composeItem = [&](PaymentRun& r, const QString& modalidade) {
        const ItemSums s = composeItem(r, modalidade);
        const Kind kind = kindOf(modalidade);
        if (kind == Kind::N) {
            somaAcrescimos += s.acrescimos;
            if (modalidade == QLatin1String("25"))
                somaDescontos += s.descontos;
        }
        // Returns the key of the composed amount that counts for this item, and it has to agree
        // with the amount its segments pay.
        return kind == Kind::AB || kind == Kind::Pix47 ? QStringLiteral("valorBruto") : QStringLiteral("valorItem");
    };
    plan.endBatch = [&](PaymentRun& r, const QString& modalidade) {
        records::ComposedValues& v = r.Values;
        // Stored for every kind of batch, but only the tax trailer has a field for it.
        v[QStringLiteral("somaAcrescimos")] = Centavos(somaAcrescimos, 0);
        const Kind kind = kindOf(modalidade);
        if (kind == Kind::N) {
            // What goes in column 38 of the tax trailer depends on the form: the batch total for
            // 17, the summed deductions for 25, and 0 for 16, 18 and 22. Two items of form 25 with
            // deductions of 10.00 and 5.50 give 15.50. totalLote isn't set in these callbacks, so
            // it must already be in the values when endBatch runs.
            QString column38 = QStringLiteral("0");
            if (IsOneOf(modalidade, {"25", "27"}))
                column38 = Centavos(somaDescontos, 0);
            else if (modalidade == QLatin1String("17"))
                column38 = v.value(QStringLiteral("totalLote"));
            v[QStringLiteral("trailerN38")] = column38;
            return records.batchTrailerN;
        }
        // Account, Pix and boleto batches close with the ordinary trailer.
        return kind == Kind::O ? records.batchTrailerO : records.batchTrailer;
    };
    WriteCnab240Batches(run, plan);
}

} // namespace

// Built on first use and shared from then on. The initialiser is positional, and the three flags
// are plain booleans, so swapping them would compile unnoticed.
const GeneratorDescription& ItauGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_itau"),
        QStringLiteral("GeraPagamentoEletronicoItau"),
        true,  // the supplier's tax number, when the configuration asks
        true,  // its own checks come before the empty-modality check
        false,
        check,
        write,
        ItauTables().All(),
    };
    return g;
}

} // namespace praxo::pagamento
