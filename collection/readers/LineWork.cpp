#include "LineWork.h"

#include "FieldConversions.h"

#include "collection/returns/MotivoRecusa.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "platform/Clock.h"
#include "platform/Errors.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace praxo::readers {

QDate ConvertDate(Conversion conversion, QByteArrayView bytes, int currentYear) {
    switch (conversion) {
    case Conversion::DateDDMMYY: return DateDDMMYY(bytes, currentYear);
    case Conversion::DateDDMMYYYY: return DateDDMMYYYY(bytes);
    case Conversion::DateYYYYMMDD: return DateYYYYMMDD(bytes);
    default: return {};
    }
}

FieldTableReader::FieldTableReader(const FieldTable& table, Dataset& rows) : table_(table), year_(LocalNow().date().year()) {
    targets_.reserve(table.size());
    for (const LineField& f : table)
        targets_.push_back(f.into == Into::Row ? &rows.FieldByName(QString::fromLatin1(f.name)) : nullptr);
}

void FieldTableReader::Apply(LineContext& ctx, QStringList& notes) const {
    for (std::size_t i = 0; i < table_.size(); ++i)
        apply(table_[i], targets_[i], ctx, notes);
}

void FieldTableReader::apply(const LineField& f, Field* target, LineContext& ctx, QStringList& notes) const {
    const QByteArrayView bytes = FieldBytes(ctx.line, f.start, f.length);
    switch (f.into) {
    case Into::TitleKey: ctx.titleKey = NumberOf(bytes); return;
    case Into::AccountKey: ctx.accountKey = NumberOf(bytes); return;
    case Into::AccountNumber: ctx.accountNumber = NumberOf(bytes); return;
    case Into::CompanyId: TextInto(bytes, ctx.companyId); return;
    case Into::ReasonCodes: ctx.reasonCodes = bytes; return;
    case Into::Row: break;
    }
    // A column that should hold a number but holds letters reads 0, as the banks' files
    // have always been read; the line says so, so that a payment read as 0 is not missed.
    double number = 0;
    // An amount is plain digits with implied cents: a sign, a decimal comma or letters would
    // be read as another amount than the bank's, so the line is refused, never read as 0.
    if (f.conversion == Conversion::Amount || f.conversion == Conversion::AmountAdded) {
        const QByteArrayView text = TrimBytes(bytes);
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw Error(QStringLiteral("%1 (coluna %2) com \"%3\" não é um valor em dígitos: a linha não é importada.")
                            .arg(QString::fromLatin1(f.name))
                            .arg(f.start)
                            .arg(TextOf(bytes)));
    }
    if (f.conversion == Conversion::Number || f.conversion == Conversion::Amount ||
        f.conversion == Conversion::AmountAdded) {
        if (!IsNumber(bytes, &number) && !TrimBytes(bytes).isEmpty())
            notes << QStringLiteral("%1 (coluna %2) com \"%3\" não é número e foi lido como 0.")
                         .arg(QString::fromLatin1(f.name))
                         .arg(f.start)
                         .arg(TextOf(bytes));
    }
    switch (f.conversion) {
    case Conversion::Text: {
        // An empty text is no value (the registers keep no empty texts): a new row's
        // column is left null rather than written.
        const QByteArrayView text = TrimBytes(bytes);
        if (text.isEmpty()) {
            if (!target->IsNull())
                target->Clear();
        } else if (IsAscii(text)) {
            target->SetAsUtf8(text);  // the same bytes in every code page the banks use
        } else {
            target->SetAsString(TextOf(text));
        }
        break;
    }
    case Conversion::Number: {
        const double v = number;
        if (target->DataType() == FieldType::Integer)
            target->SetAsInteger(std::fabs(v) <= INT_MAX ? int(v) : 0);
        else if (target->DataType() == FieldType::LargeInt)
            target->SetAsLargeInt(std::fabs(v) < 9e18 ? qint64(v) : 0);
        else
            target->SetAsFloat(v);
        break;
    }
    case Conversion::Amount:
        target->SetAsFloat(std::round(number) / 100.0);
        break;
    case Conversion::AmountAdded:
        // Nothing to add leaves the column as it is.
        if (number != 0)
            target->SetAsFloat(std::round((target->AsFloat() + std::round(number) / 100.0) * 100.0) / 100.0);
        break;
    case Conversion::DateDDMMYY:
    case Conversion::DateDDMMYYYY:
    case Conversion::DateYYYYMMDD: {
        // Null first: a text that is no date leaves the column null.
        const QDate date = ConvertDate(f.conversion, bytes, year_);
        if (date.isValid())
            target->SetAsDate(date);
        else if (!target->IsNull())
            target->Clear();
        // Blanks or zeros are no date; anything else that is none is said, so that the
        // processing never settles a payment with a date it could not read.
        const QByteArrayView text = TrimBytes(bytes);
        if (!date.isValid() && !text.isEmpty() &&
            !std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; }))
            notes << QStringLiteral("%1 (coluna %2) com \"%3\" não é data e ficou vazia.")
                         .arg(QString::fromLatin1(f.name))
                         .arg(f.start)
                         .arg(TextOf(bytes));
        break;
    }
    }
}

void AppendNotes(TF_ArquivoRetornoDetalhe& form, const QStringList& notes) {
    if (notes.isEmpty())
        return;
    Field& obs = form.Coluna(ColunaRetorno::OBS_IMPORTACAO);
    const QString old = obs.AsString();
    const QString added = notes.join(QLatin1Char(' '));
    obs.SetAsString(old.isEmpty() ? added : old + QLatin1Char(' ') + added);
}

bool TakeLine(TF_ArquivoRetornoDetalhe& form, int fileLine, LineRow row, const std::function<void()>& work) {
    Dataset& rows = form.cdsRetorno;
    bool posted = false;
    QString reason;
    try {
        form.UltimaMensagem.clear();
        form.IniciaLinha();
        row == LineRow::Appended ? rows.Append() : rows.Edit();
        work();
        rows.Post();
        posted = true;
        form.ConcluiLinha();
        return true;
    } catch (const Abort&) {
        const QString shown = form.UltimaMensagem;
        reason = shown.isEmpty() ? QStringLiteral("Linha cancelada.")
                                 : QStringLiteral("Linha cancelada após a mensagem: ") + shown;
    } catch (const Error& e) {
        reason = MotivoRecusa(e.message());
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    form.LinhasRejeitadas.push_back({fileLine, reason});
    // Nothing of a failed line stays: not the row, not its database work.
    try {
        if (rows.State() == DatasetState::Insert || rows.State() == DatasetState::Edit)
            rows.Cancel();
        else if (posted && row == LineRow::Appended)
            rows.Delete();
    } catch (...) {
    }
    try {
        form.DesfazLinha();
    } catch (...) {
    }
    return false;
}

} // namespace praxo::readers
