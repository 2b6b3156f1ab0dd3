/*
 * Keeps named values in a short list, in the order they were first set, and encodes single values
 * for the server. Names are stored in lower case, matching those TranslateNamedParameters returns.
 */
#include "Params.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace praxo {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values) {
    items_.reserve(values.size());
    // Going through Set means that a name repeated in the list keeps its last value.
    for (const auto& [name, value] : values)
        Set(name, value);
}

Params& Params::Set(const QString& name, const QVariant& value) {
    const QString key = name.toLower();
    for (auto& item : items_)
        if (item.first == key) {
            item.second = value;
            return *this;
        }
    items_.emplace_back(key, value);
    return *this;
}

// The pointer refers into the list; a Set that adds a name may move the items and leave it
// dangling.
const QVariant* Params::Find(const QString& name) const {
    const QString key = name.toLower();
    for (const auto& item : items_)
        if (item.first == key)
            return &item.second;
    return nullptr;
}

Params& Params::SetSecret(const QString& name, const QVariant& value) {
    // The mark belongs to the name, so a later plain Set changes the value but leaves it secret.
    secrets_.push_back(name.toLower());
    return Set(name, value);
}

bool Params::IsSecret(const QString& name) const {
    const QString key = name.toLower();
    for (const auto& s : secrets_)
        if (s == key)
            return true;
    return false;
}

Params Params::Only(const QStringList& names) const {
    Params subset;
    // Stored names are compared as they are, so `names` must be in lower case. Names without a
    // value are skipped without an error, and the secret marks carry over.
    for (const auto& [name, value] : items_)
        if (names.contains(name))
            IsSecret(name) ? subset.SetSecret(name, value) : subset.Set(name, value);
    return subset;
}

EncodedParam EncodeParam(const QVariant& value) {
    EncodedParam p;
    // Returns the default EncodedParam, which stands for NULL.
    if (!value.isValid() || value.isNull())
        return p;
    p.isNull = false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        p.bytes = value.toBool() ? "true" : "false";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        p.bytes = value.toString().toLatin1();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // Fixed notation: keys held as doubles go to integer columns, which refuse "9.7e+08".
        p.bytes = QByteArray::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        break;
    // An empty date (a null field read as a date) is no date: it goes as NULL, never as
    // the empty text the database refuses.
    case QMetaType::QDate:
        // A QVariant holding an invalid date is not itself null, so the test above does not catch
        // it.
        if (!value.toDate().isValid())
            return EncodedParam{};
        p.bytes = value.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QDateTime:
        if (!value.toDateTime().isValid())
            return EncodedParam{};
        p.bytes = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QTime:
        if (!value.toTime().isValid())
            return EncodedParam{};
        p.bytes = value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QByteArray:
        // Raw bytes travel in binary form, with no text escaping.
        p.binary = true;
        p.typeOid = 17;  // bytea
        p.bytes = value.toByteArray();
        break;
    default:
        // Text arrives here; an empty QString is not null and goes as empty text.
        p.bytes = value.toString().toUtf8();
        break;
    }
    return p;
}

} // namespace praxo
