#include "HostConnection.h"

#include "database/DatabaseError.h"
#include "platform/Settings.h"

#include <QByteArray>

#include <libpq-fe.h>

#include <vector>

namespace praxo::host {

HostConnection::HostConnection(const HostSettings& settings) {
    std::vector<QByteArray> storage;
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : settings.Keywords()) {
        if (v.isEmpty())
            continue;
        storage.push_back(k.toUtf8());
        storage.push_back(v.toUtf8());
    }
    storage.push_back("client_encoding");
    storage.push_back("UTF8");
    storage.push_back("application_name");
    storage.push_back("praxo-host");
    for (size_t i = 0; i < storage.size(); i += 2) {
        keys.push_back(storage[i].constData());
        values.push_back(storage[i + 1].constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const QString reason = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QStringLiteral("sem memória");
        if (conn_)
            PQfinish(conn_);
        conn_ = nullptr;
        throw DatabaseError(QStringLiteral("praxo-host: não foi possível conectar ao banco de dados: %1").arg(reason));
    }

    // The ERP's session arrives at the libraries already in the application role, with
    // its NLS parameters and current company.
    const QByteArray role = Setting(QStringLiteral("ROLE"), QStringLiteral("praxo_user")).toUtf8();
    char* quoted = PQescapeIdentifier(conn_, role.constData(), size_t(role.size()));
    const QByteArray setRole = QByteArray("SET ROLE ") + quoted;
    PQfreemem(quoted);
    exec(setRole.constData(), {});
    exec("CALL praxo.set_nls_parameters()", {});
    exec("CALL pkg_praxo.set_empresa($1)", {QByteArray::number(settings.company)});
}

HostConnection::~HostConnection() {
    if (conn_)
        PQfinish(conn_);
}

void HostConnection::exec(const char* sql, const std::vector<QByteArray>& params) {
    std::vector<const char*> values;
    for (const auto& p : params)
        values.push_back(p.constData());
    PGresult* res = PQexecParams(conn_, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QString message = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        PQclear(res);
        throw DatabaseError(message, {}, QString::fromUtf8(sql));
    }
    PQclear(res);
}

void HostConnection::WriteSessionRows(const HostSettings& settings) {
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), settings.ServerName()},
        {QStringLiteral("USER NAME"), settings.user},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(settings.company)},
        {QStringLiteral("LANGUAGE"), QString::number(settings.language)},
    };
    int order = 1;
    for (const auto& [name, value] : rows)
        exec("insert into praxo.praxo_session (name, c_value, n_value) values ($1, $2, $3)",
             {(QStringLiteral("*BDE*") + name).toUtf8(), value.toUtf8(), QByteArray::number(order++)});
}

} // namespace praxo::host
