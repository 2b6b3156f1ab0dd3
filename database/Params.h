// Named values bound to a statement's :name parameters. Names compare without regard to
// case; a value's QVariant type decides its text form (locale-independent).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace praxo {

class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);

    Params& Set(const QString& name, const QVariant& value);
    const QVariant* Find(const QString& name) const;
    bool Contains(const QString& name) const { return Find(name) != nullptr; }
    // Marks a parameter as secret: its value never appears in error texts.
    Params& SetSecret(const QString& name, const QVariant& value);
    bool IsSecret(const QString& name) const;

    // The subset a statement names (secret marks kept).
    Params Only(const QStringList& names) const;

    const std::vector<std::pair<QString, QVariant>>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<std::pair<QString, QVariant>> items_;  // names kept lower case
    std::vector<QString> secrets_;
};

// Text form sent to the server; an absent value for a SQL NULL.
struct EncodedParam {
    bool isNull = true;
    bool binary = false;
    unsigned int typeOid = 0;  // 0 lets the server infer the type from the statement
    QByteArray bytes;
};
EncodedParam EncodeParam(const QVariant& value);

} // namespace praxo
