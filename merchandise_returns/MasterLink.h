// The database link MASTER, through which the box transfer reaches orders of the master
// database. This system has no database links: the master is a set of schemas of this same
// database whose names carry a prefix (setting MASTER_SCHEMA_PREFIX "master_": the master's
// praxo_ven is master_praxo_ven, its pkg_rpl master_pkg_rpl, ...). Without the setting
// there is no master: remote orders are not found and a remote move is refused.
#pragma once

#include <QString>

#include <optional>

namespace praxo {

class MasterLink {
public:
    // The configured link, or none. Raises praxo::Error when the prefix is not a plain
    // lower-case name (it becomes part of statements).
    static std::optional<MasterLink> Configured();
    explicit MasterLink(const QString& prefix);

    // A statement of ours with every schema it names taken from the master.
    QString Through(const QString& sql) const;

private:
    QString prefix_;
};

// "O banco de dados MASTER não está disponível neste sistema."
QString MasterNotAvailableMessage();

} // namespace praxo
