/*
 * Turns stored values into the text shown on screen, and typed text back into text a field can
 * convert. Column looks live in one process-wide map, keyed by the dataset's address and guarded
 * by a single mutex. DisplayText, IsFlagColumn and FlagChecked fetch a copy of the look through
 * LookOf and then work without the lock. Since the key is an address, ForgetColumnLooks has to run
 * when a dataset goes away, or a later one at the same address would inherit its looks.
 */
#include "DisplayFormat.h"

#include "Dataset.h"
#include "DateFormat.h"
#include "NumberFormat.h"

#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace praxo {

namespace {

bool isFractional(FieldType type) { return type == FieldType::Float || type == FieldType::Currency; }

bool isNumberMask(const QString& format) {
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

// A mask counts as a date only by its day or year part, so "hh:nn" alone is not taken as one.
bool isDateMask(const QString& format) {
    return format.contains(QLatin1String("dd"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("yy"), Qt::CaseInsensitive);
}

// "dd/mm/yyyy hh:nn" as Qt writes it: months upper case, "nn" minutes.
QString qtDatePattern(QString format) {
    // Months must be raised to "MM" before "nn" becomes "mm"; in the other order the minutes would
    // turn into months. "dd/mm/yyyy hh:nn" ends as "dd/MM/yyyy HH:mm".
    format.replace(QLatin1String("mm"), QLatin1String("MM"));
    format.replace(QLatin1String("nn"), QLatin1String("mm"));
    format.replace(QLatin1String("hh"), QLatin1String("HH"));
    return format;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// Each '9' takes the next digit of the text and other mask characters are copied: "99/99" with
// "1234" gives "12/34". The count test above all keeps digits.at() in range, and a text with too
// few or too many digits comes back as it was.
QString applyDigitMask(const QString& mask, const QString& text) {
    const QString digits = digitsOf(text);
    if (digits.size() != mask.count(QLatin1Char('9')))
        return text;
    QString out;
    qsizetype next = 0;
    for (QChar c : mask)
        out += c == QLatin1Char('9') ? digits.at(next++) : c;
    return out;
}

// At least two decimals, and those past the second only while they are not zero.
QString plainAmount(double value) {
    // Decimals are added until the scaled value is whole within a small tolerance, six at most.
    // For 0.033, two decimals give 3.3, three give 33, so the mask becomes ",0.000"; 2.5 gives 250
    // at once and keeps two.
    int decimals = 2;
    const double magnitude = std::fabs(value);
    while (decimals < 6) {
        const double scaled = magnitude * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            break;
        ++decimals;
    }
    return FormatFloat(QString(QStringLiteral(",0.")) + QString(decimals, QLatin1Char('0')), value);
}

using Looks = std::vector<std::pair<QString, ColumnLook>>;

// QMutex is not recursive: a function holding this lock must not call another one here that takes
// it, LookOf included.
QMutex& looksLock() {
    static QMutex lock;
    return lock;
}

std::unordered_map<const Dataset*, Looks>& looks() {
    static std::unordered_map<const Dataset*, Looks> all;
    return all;
}

// The pointer goes into the vector and holds only until the next emplace_back, so it is used while
// the lock is still held. Column names match in any case.
ColumnLook* find(Looks& list, const QString& column) {
    for (auto& [name, look] : list)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return &look;
    return nullptr;
}

} // namespace

// Replaces the whole look, not single members: a label, format or checked value left empty here
// erases the one kept before.
void SetColumnLook(const Dataset& dataset, const QString& column, const ColumnLook& look) {
    QMutexLocker hold(&looksLock());
    Looks& list = looks()[&dataset];
    if (ColumnLook* kept = find(list, column))
        *kept = look;
    else
        list.emplace_back(column, look);
}

// Fills the format only where none is kept, so a format given through SetColumnLook stays
// whichever of the two is called first.
void SuggestColumnFormat(const Dataset& dataset, const QString& column, const QString& format) {
    QMutexLocker hold(&looksLock());
    Looks& list = looks()[&dataset];
    if (ColumnLook* kept = find(list, column)) {
        if (kept->format.isEmpty())
            kept->format = format;
    } else {
        list.emplace_back(column, ColumnLook{{}, format, {}});
    }
}

// Returns a copy, because the kept look may change or move once the lock is released. The lookup
// adds no entry for a dataset without looks.
ColumnLook LookOf(const Field& field) {
    QMutexLocker hold(&looksLock());
    auto it = looks().find(&field.DataSet());
    if (it == looks().end())
        return {};
    const ColumnLook* look = find(it->second, field.FieldName());
    return look ? *look : ColumnLook{};
}

void ForgetColumnLooks(const Dataset& dataset) {
    QMutexLocker hold(&looksLock());
    looks().erase(&dataset);
}

QString DisplayText(const Field& field, const QVariant& value) {
    return FormatForDisplay(value, field.DataType(), LookOf(field).format);
}

bool IsFlagColumn(const Field& field) {
    return field.DataType() == FieldType::Boolean || !LookOf(field).checked.isEmpty();
}

// With a checked value set, the stored text must equal it exactly, case included: "s" does not
// show checked where the look says "S".
bool FlagChecked(const Field& field, const QVariant& value) {
    const QString checked = LookOf(field).checked;
    return checked.isEmpty() ? value.toBool() : Field::TextOf(value) == checked;
}

// The first format that fits wins: the two named formats, then date, number and digit masks, and
// last the default for the type. A mask with '0' or '#' is therefore a number mask even if it also
// holds '9'.
QString FormatForDisplay(const QVariant& value, FieldType type, const QString& format) {
    if (!value.isValid() || value.isNull())
        return {};
    if (format == QLatin1String(DocumentoMask)) {
        const QString text = Field::TextOf(value);
        // Only digits are counted, so a value stored with its punctuation is masked the same way
        // as a bare one.
        const qsizetype n = digitsOf(text).size();
        if (n == 11)
            return applyDigitMask(QStringLiteral("999.999.999-99"), text);
        if (n == 14)
            return applyDigitMask(QStringLiteral("99.999.999/9999-99"), text);
        return text;
    }
    if (format == QLatin1String(PlainNumberFormat)) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return Field::TextOf(value);
        // The 1e15 limit keeps llround well inside long long. 1500 shows as "1500", while 1500.5
        // goes on to plainAmount and shows as "1.500,50".
        if (std::fabs(number - std::round(number)) < 1e-9 && std::fabs(number) < 1e15)
            return QString::number(static_cast<long long>(std::llround(number)));
        return plainAmount(number);
    }
    if (!format.isEmpty() && isDateMask(format)) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(qtDatePattern(format));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(qtDatePattern(format));
        return Field::TextOf(value);
    }
    if (!format.isEmpty() && isNumberMask(format)) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? FormatFloat(format, number) : Field::TextOf(value);
    }
    if (!format.isEmpty() && format.contains(QLatin1Char('9')))
        return applyDigitMask(format, Field::TextOf(value));
    if (isFractional(type)) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? plainAmount(number) : Field::TextOf(value);
    }
    if (type == FieldType::Boolean)
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    // A Date field may hold a date with time; the time is dropped here, whereas a DateTime field
    // goes on to TextOf, which keeps it.
    if (type == FieldType::Date && value.typeId() == QMetaType::QDateTime)
        return FormatDate(value.toDateTime().date());
    return Field::TextOf(value);
}

QString UnformatForStorage(const QString& text, FieldType type, const QString& format) {
    // A date typed without its slashes, as a clerk types it into a masked date (ddmmyyyy).
    if ((type == FieldType::Date || type == FieldType::DateTime) && text.trimmed().size() == 8) {
        const QString digits = text.trimmed();
        // Only the slashes are put in; whether the day exists is left to the field, so "31022026"
        // leaves here as "31/02/2026".
        if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            return digits.left(2) + QLatin1Char('/') + digits.mid(2, 2) + QLatin1Char('/') + digits.mid(4);
    }
    // A CNPJ or CPF typed with its mask is stored as its digits.
    if (format == QLatin1String(DocumentoMask)) {
        QString digits = text.trimmed();
        // A text with any other character, such as a letter, keeps its punctuation and is only
        // trimmed.
        if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() || c == u'.' || c == u'-' || c == u'/'; }))
            digits.remove(QRegularExpression(QStringLiteral("[./-]")));
        return digits;
    }
    const bool number = isFractional(type) || ((type == FieldType::Integer || type == FieldType::LargeInt) &&
                                               isNumberMask(format));
    // Without a comma a point is already the decimal point, so "12.34" passes unchanged.
    if (!number || !text.contains(QLatin1Char(',')))
        return text;
    QString plain = text;
    // The grouping points must go before the comma becomes a point, or the decimal point would be
    // removed with them: "2.500,00" becomes "2500,00", then "2500.00".
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return plain.trimmed();
}

std::optional<double> ReadShownAmount(const QString& text) {
    static const QRegularExpression shown(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    static const QRegularExpression pointed(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    QString plain;
    // The grouped form is tried first, which makes "1.500" 1500. "12.34" fails it, as a group
    // needs three digits, and is read with a decimal point by the second pattern.
    if (shown.match(t).hasMatch()) {
        plain = t;
        plain.remove(QLatin1Char('.'));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (pointed.match(t).hasMatch()) {
        plain = t;
    } else {
        return std::nullopt;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString UncheckedValue(const QString& checked) {
    if (checked == QLatin1String("1"))
        return QStringLiteral("0");
    if (checked.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        return checked.at(0).isUpper() ? QStringLiteral("N") : QStringLiteral("n");
    if (checked.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("F");
    // A checked value outside these pairs has no known opposite and gives a null string.
    return {};
}

} // namespace praxo
