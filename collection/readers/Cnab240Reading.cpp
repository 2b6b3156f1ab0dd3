// The CNAB 240 return, segment by segment. Record type at column 8: "1" batch header (its
// credit date at 200-207 serves the titles after it), "3" detail; segment code at 14. A
// title's segment T opens its row (keys, lookups, movement code, the bank's fee) and the U
// right after it completes the same row (dates, the other charges and the amount paid); every row is posted at T and again at U.
// The reasons the bank gives at T (214-223) stay on the row: U does not clear them.
// Lines shorter than 240 columns (files trimmed by some banks) read as if blank-padded.
#include "ReaderTablesCnab240Regional.h"

#include "FieldConversions.h"
#include "LineWork.h"
#include "ReasonBuilders.h"
#include "ReturnFile.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace praxo::readers {

namespace {

using C = Conversion;

bool listed(const std::vector<int>& codes, int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// What segment T worked out for its title; the U right after it uses it.
struct OpenTitle {
    qint64 rowId = 0;   // ID_ARQUIVO_RETORNO of the title's row; 0: no title open
    double title = 0;
    double account = 0;
    double originalAccount = 0;
    double pledged = 0;
};

class Cnab240Run {
public:
    Cnab240Run(TF_ArquivoRetornoDetalhe& form, const Cnab240Reading& reading)
        : form_(form), reading_(reading),
          tTable_{
              {"SEU_NUMERO",                        106, 25, C::Text},
              {"chave do título",                   116, 15, C::Number, Into::TitleKey},
              {"NOSSO_NUMERO",                      reading.nossoNumero.start, reading.nossoNumero.length, C::Text},
              {"chave da conta",                    106, 10, C::Number, Into::AccountKey},
              {"número da conta",                   reading.accountNumber.start, reading.accountNumber.length, C::Number, Into::AccountNumber},
              {"identificação da empresa no banco", 106, 25, C::Text, Into::CompanyId},
              {"CODIGO_OCORRENCIA",                  16,  2, C::Number},
              // The bank's fee for the title (tarifa/custas); U adds the other charges.
              {"VALOR_DESPESA",                     199, 15, C::Amount},
              {"motivos",                           214, 10, C::Text, Into::ReasonCodes},
          },
          uTable_{
              {"DATA_MOVIMENTO", 138,  8, C::DateDDMMYYYY},
              {"VALOR_DESPESA",  108, 15, C::AmountAdded},
              {"VALOR_PAGO",      78, 15, C::Amount},
              {"DATA_CREDITO",   146,  8, C::DateDDMMYYYY},
          },
          tFields_(tTable_, form.cdsRetorno), uFields_(uTable_, form.cdsRetorno) {}

    void Line(int index, QByteArrayView line);

private:
    void segmentT(LineContext& ctx);
    void segmentU(LineContext& ctx);
    bool backToOpenRow();
    void reject(int fileLine, const QString& reason) { form_.LinhasRejeitadas.push_back({fileLine, reason}); }
    Field& column(ColunaRetorno c) { return form_.Coluna(c); }

    TF_ArquivoRetornoDetalhe& form_;
    const Cnab240Reading& reading_;
    const FieldTable tTable_;
    const FieldTable uTable_;
    FieldTableReader tFields_;
    FieldTableReader uFields_;
    QByteArray batchCreditDate_;
    int titles_ = 0;
    OpenTitle open_;
    QStringList notes_;
};

void Cnab240Run::Line(int index, QByteArrayView line) {
    const int fileLine = index + 1;
    form_.ProgressaoImportacao.StepBy(1);
    const QByteArrayView type = TrimBytes(FieldBytes(line, 8, 1));
    if (type == QByteArrayView("1"))
        batchCreditDate_ = TrimBytes(FieldBytes(line, 200, 8)).toByteArray();
    if (type != QByteArrayView("3"))
        return;

    LineContext ctx{form_, line, fileLine};
    const QByteArrayView segment = TrimBytes(FieldBytes(line, 14, 1));
    if (segment == QByteArrayView("T")) {
        // A new title: nothing of the one before carries over, whatever became of it.
        open_ = {};
        ++titles_;
        if (TakeLine(form_, fileLine, LineRow::Appended, [&] { segmentT(ctx); }))
            open_.rowId = column(ColunaRetorno::ID_ARQUIVO_RETORNO).AsLargeInt();
        else
            open_ = {};
    } else if (segment == QByteArrayView("U")) {
        if (open_.rowId == 0) {
            reject(fileLine, QStringLiteral("Segmento U sem o segmento T do seu título (o T faltou ou não foi lido); "
                                            "linha ignorada."));
            return;
        }
        if (!backToOpenRow()) {
            reject(fileLine, QStringLiteral("Segmento U cujo título foi recusado; linha ignorada."));
            open_ = {};
            return;
        }
        TakeLine(form_, fileLine, LineRow::Edited, [&] { segmentU(ctx); });
        // A title takes one U: the first after its T (a segment of another kind between them
        // is skipped and leaves the title open).
        open_ = {};
    } else {
        reject(fileLine, QStringLiteral("Segmento \"%1\" não é lido no retorno de cobrança; linha ignorada.")
                             .arg(TextOf(segment)));
    }
}

// The current row is the open title's unless the database refused it meanwhile.
bool Cnab240Run::backToOpenRow() {
    Dataset& rows = form_.cdsRetorno;
    if (!rows.IsEmpty() && column(ColunaRetorno::ID_ARQUIVO_RETORNO).AsLargeInt() == open_.rowId)
        return true;
    return rows.Locate(QStringLiteral("ID_ARQUIVO_RETORNO"), QVariant(qlonglong(open_.rowId)));
}

void Cnab240Run::segmentT(LineContext& ctx) {
    notes_.clear();
    tFields_.Apply(ctx, notes_);
    const double bank = reading_.bank;
    const double title =
        form_.LocalizaSequencialTitulo(bank, ctx.titleKey, column(ColunaRetorno::NOSSO_NUMERO).AsString(), 0);
    column(ColunaRetorno::SEQUENCIAL_TITULO_RECEBER).SetAsLargeInt(qint64(std::llround(title)));

    double account = ctx.accountKey;
    double originalAccount = 0;
    double pledged = 0;
    form_.LocalizaChaveConta(bank, ctx.accountNumber, ctx.companyId, title, account, originalAccount, pledged, 0);
    column(ColunaRetorno::SEQUENCIAL_CONTA_CORRENTE).SetAsLargeInt(qint64(std::llround(account)));
    column(ColunaRetorno::SEQUENCIAL_CONTA_ORIGINAL).SetAsLargeInt(qint64(std::llround(originalAccount)));

    column(ColunaRetorno::LINHA).SetAsInteger(titles_);
    const QString motivo = BuildReasons({ReasonStyle::Pairs, &Cnab240ReasonTable()}, ctx.reasonCodes,
                                        column(ColunaRetorno::CODIGO_OCORRENCIA).AsInteger());
    if (!motivo.isEmpty())
        column(ColunaRetorno::MOTIVO_REJEICAO).SetAsString(motivo);
    form_.BuscaDadosTitulo(account, originalAccount, title, true, true, true, true, true);
    AppendNotes(form_, notes_);
    column(ColunaRetorno::EXECUTA_RET_INSTRUCAO).SetAsInteger(1);
    if (listed(reading_.settleAtT, column(ColunaRetorno::CODIGO_OCORRENCIA).AsInteger()))
        column(ColunaRetorno::EXECUTA_MOV_BANCARIO).SetAsInteger(1);
    open_ = {0, title, account, originalAccount, pledged};
}

void Cnab240Run::segmentU(LineContext& ctx) {
    notes_.clear();
    uFields_.Apply(ctx, notes_);
    // Pledged collection is credited on the movement date, else on the batch's credit date.
    Field& movimento = column(ColunaRetorno::DATA_MOVIMENTO);
    Field& credito = column(ColunaRetorno::DATA_CREDITO);
    if (open_.pledged == 1) {
        if (!movimento.IsNull()) {
            credito.SetAsDate(movimento.AsDate());
        } else if (!batchCreditDate_.isEmpty() && batchCreditDate_ != QByteArrayView("00000000")) {
            if (const QDate date = DateDDMMYYYY(batchCreditDate_); date.isValid())
                credito.SetAsDate(date);
        }
    }
    column(ColunaRetorno::LINHA).SetAsInteger(titles_);
    // Worked out again, now from the amount paid of this segment.
    form_.BuscaDadosTitulo(open_.account, open_.originalAccount, open_.title, true, true, true, true, true);
    AppendNotes(form_, notes_);
    column(ColunaRetorno::EXECUTA_RET_INSTRUCAO).SetAsInteger(1);
    if (listed(reading_.settleAtU, column(ColunaRetorno::CODIGO_OCORRENCIA).AsInteger()))
        column(ColunaRetorno::EXECUTA_MOV_BANCARIO).SetAsInteger(1);
}

} // namespace

void ReadCnab240(TF_ArquivoRetornoDetalhe& form, const ReturnFile& file, const Cnab240Reading& reading) {
    Cnab240Run run(form, reading);
    form.cdsRetorno.Reserve(std::size_t(file.LineCount() / 2 + 1));
    for (int i = 0; i < file.LineCount(); ++i)
        run.Line(i, file.Line(i));
}

} // namespace praxo::readers
