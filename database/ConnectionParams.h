// A connection's parameter list: lines of name=value, looked up without regard to case,
// as the data modules keep them.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace praxo {

class ConnectionParams {
public:
    ConnectionParams() = default;
    // Lines separated by CR LF, CR or LF; a line without "=" is kept with an empty value.
    static ConnectionParams FromText(const QString& text);

    QString Value(const QString& name) const;  // empty when absent
    bool Has(const QString& name) const;
    void Set(const QString& name, const QString& value);  // replaces or appends
    void Remove(const QString& name);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const std::vector<std::pair<QString, QString>>& Items() const { return items_; }

    QString ToText() const;        // name=value lines joined by "\n"
    QString ToMaskedText() const;  // the same with secret values hidden, for logs

private:
    std::vector<std::pair<QString, QString>> items_;
};

} // namespace praxo
