/*
 * Turns a database failure into a Portuguese sentence with advice, and decides whether it counts
 * as an unreachable database. Both paths work from an SQLSTATE: the error's own, or one deduced
 * from known English phrases in the message when there is none. That state is then looked up in a
 * table of advice, by full code and then by two-character class. Apart from this, one process-wide
 * flag remembers that a connection was found lost at its close, so that main can still change the
 * exit code after a command reported a plain failure.
 */
#include "UserErrorText.h"

#include "database/DatabaseError.h"

#include <libpq-fe.h>

namespace praxo::host {
namespace {

// One sentence for a connection that is gone, whichever way it went.
constexpr const char* kSemConexao =
    "não há conexão com o banco de dados (o servidor parou, reiniciou ou não responde); confira PRAXO_DB_HOST, "
    "PRAXO_DB_PORT e se o servidor está no ar (bash scripts/db.sh status)";

// One row of the lookup table. The length of the state matters: five characters match one code,
// two match a whole class.
struct Advice {
    const char* state;   // an SQLSTATE, or its two-character class
    // Starts in lower case and ends without a full stop, because UserErrorText puts it after "Erro
    // no banco de dados: " and adds either a full stop or the server's text.
    const char* text;
};

// By SQLSTATE first, then by class; the first match wins.
constexpr Advice kAdvice[] = {
    {"22003", "um valor é grande demais para o seu campo no banco de dados; confira os valores e quantidades "
              "informados (ou os do cadastro usado) e tente de novo"},
    {"22001", "um texto é maior que o seu campo no banco de dados; encurte-o no cadastro ou na opção e tente de novo"},
    {"22P02", "um valor não está no formato que o campo espera (número, data); corrija-o e tente de novo"},
    {"22023", "o servidor não aceitou uma configuração da sessão; confira PRAXO_ROLE e as demais configurações PRAXO_*"},
    {"22007", "uma data não é válida; corrija-a (DD/MM/AAAA) e tente de novo"},
    {"22008", "uma data está fora do intervalo aceito; corrija-a e tente de novo"},
    {"23505", "já existe um registro com essa chave; use outro número ou altere o registro existente"},
    {"23503", "o registro depende de outro que não existe (ou outro depende dele); confira os cadastros envolvidos"},
    {"23502", "falta um valor obrigatório; preencha-o no cadastro e tente de novo"},
    {"23514", "um valor não é aceito pelas regras do cadastro; corrija-o e tente de novo"},
    {"55P03", "outra sessão está usando o mesmo registro; tente de novo quando ela terminar (a espera é "
              "PRAXO_LOCK_TIMEOUT)"},
    {"57014", "a operação passou do tempo permitido; tente de novo ou aumente PRAXO_STATEMENT_TIMEOUT"},
    {"40001", "outra sessão mudou os mesmos registros ao mesmo tempo; tente de novo"},
    {"40P01", "outra sessão mudou os mesmos registros ao mesmo tempo; tente de novo"},
    {"3D000", "o banco de dados não existe; confira PRAXO_DB_NAME ou crie-o com bash scripts/db.sh create praxo_dev --demo"},
    {"42501", "o usuário do banco de dados não tem permissão para isso; confira PRAXO_DB_USER e PRAXO_ROLE"},
    {"42P01", "o banco de dados não tem as tabelas deste sistema; confira PRAXO_DB_NAME ou recrie-o com "
              "bash scripts/db.sh create praxo_dev --demo"},
    {"42883", "o banco de dados não tem as rotinas deste sistema; recrie-o com bash scripts/db.sh create praxo_dev --demo"},
    {"08", kSemConexao},
    {"57P01", kSemConexao},
    {"57P02", kSemConexao},
    {"57P03", kSemConexao},
    {"28", "o banco de dados recusou o usuário; confira PRAXO_DB_USER e PRAXO_DB_PASSWORD"},
    {"53", "o servidor do banco de dados está sem recursos (disco, memória, conexões); tente de novo mais tarde"},
    {"P0", "o banco de dados recusou a operação; nada foi gravado"},
};

// libpq's own messages carry no SQLSTATE; a server's text may reach us inside another
// message. Their English words point to the state whose sentence applies.
struct Phrase {
    // Searched for anywhere in the message, ignoring case.
    const char* words;
    // The code need not have a row of its own in kAdvice: 08006 and 08001 have none and end at the
    // class row "08".
    const char* state;
};

// Order counts, as the first phrase found wins. A libpq text such as "connection to server on
// socket ... failed: Permission denied" must meet the connection phrase before "permission
// denied", or it would be taken for a missing database privilege.
constexpr Phrase kPhrases[] = {
    {"server closed the connection", "08006"},
    {"no connection to the server", "08003"},
    {"connection to server", "08001"},
    {"could not connect to server", "08001"},
    {"could not receive data from server", "08006"},
    {"could not send data to server", "08006"},
    {"terminating connection", "57P01"},
    {"lost synchronization with server", "08P01"},
    {"violates foreign key constraint", "23503"},
    {"duplicate key value violates unique constraint", "23505"},
    {"violates not-null constraint", "23502"},
    {"violates check constraint", "23514"},
    {"value too long for type", "22001"},
    {"out of range", "22003"},
    {"invalid input syntax", "22P02"},
    {"canceling statement due to statement timeout", "57014"},
    {"canceling statement due to lock timeout", "55P03"},
    {"could not obtain lock", "55P03"},
    {"deadlock detected", "40P01"},
    {"permission denied", "42501"},
};

// The state a message without one stands for; empty when nothing in it is known.
QString stateOfMessage(const QString& message) {
    // The phrases are English, so a message the server has translated finds no match and the
    // result is empty.
    for (const Phrase& p : kPhrases)
        if (message.contains(QLatin1String(p.words), Qt::CaseInsensitive))
            return QLatin1String(p.state);
    return {};
}

} // namespace

// Works on the state, and on the wording only when the state is empty. main turns true into
// ExitEnvironment instead of ExitFailed.
bool IsUnreachableDatabase(const DatabaseError& error) {
    QString state = error.SqlState();
    if (state.isEmpty()) {
        // The prefix of a failed connection attempt settles the matter without looking at the rest
        // of the text. UserErrorText tests for the same words, so the two must change together.
        if (error.message().startsWith(QStringLiteral("Não foi possível conectar ao banco de dados: ")))
            return true;
        state = stateOfMessage(error.message());
    }
    // Classes 08 and 28 count whole, so a refused password (28P01) is included. Of class 57 just
    // the three listed codes count: a statement timeout (57014) leaves the server reachable. Lack
    // of resources, such as 53300, stays an ordinary failure.
    return state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("28")) ||
           state == QLatin1String("3D000") || state == QLatin1String("57P01") || state == QLatin1String("57P02") ||
           state == QLatin1String("57P03");
}

// A null pointer counts as lost. PQstatus does not ask the server; it reports what libpq last
// noticed, so a break that no call has met yet still reads as a good connection.
bool ConnectionLost(const void* pgconn) {
    return !pgconn || PQstatus(static_cast<const PGconn*>(pgconn)) == CONNECTION_BAD;
}

namespace {
// Once true it stays true for the rest of the process; nothing here resets it.
bool connectionLost = false;
}

// The null test is needed because ConnectionLost answers true for null, and closing without a
// connection would then be noted as a loss. Call it before PQfinish, which frees the object whose
// status is read.
void NoteConnectionEnd(const void* pgconn) {
    if (pgconn && ConnectionLost(pgconn))
        connectionLost = true;
}

bool ConnectionWasLost() { return connectionLost; }

QString LostConnectionText() { return QStringLiteral("Erro no banco de dados: %1.").arg(QString::fromUtf8(kSemConexao)); }

// Lets a caller that holds just an Error reference still get the database sentence. The cast
// result selects the other overload, so this does not call itself.
QString UserErrorText(const Error& error) {
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return UserErrorText(*database);
    return error.message();
}

QString UserErrorText(const DatabaseError& error) {
    QString state = error.SqlState();
    // A connection that failed says which settings lead to the server.
    static const QString semConexao = QStringLiteral("Não foi possível conectar ao banco de dados: ");
    // Must come before the phrase search: libpq's text after the prefix often contains "connection
    // to server", which would select the general lost-connection sentence instead of this one with
    // the settings to check.
    if (state.isEmpty() && error.message().startsWith(semConexao))
        return QStringLiteral("Não foi possível conectar ao banco de dados; confira PRAXO_DB_HOST, PRAXO_DB_PORT e "
                              "PRAXO_DB_NAME (o banco local: bash scripts/db.sh status) (servidor: %1)")
            .arg(error.message().mid(semConexao.size()).trimmed());
    // libpq's messages and a server's text quoted in another message are known by their words.
    if (state.isEmpty() || state == QLatin1String("P0001"))
        if (const QString known = stateOfMessage(error.message()); !known.isEmpty())
            state = known;
    // Stays null when no row fits, which selects the general sentence further down.
    const Advice* found = nullptr;
    for (const Advice& a : kAdvice)
        if (state == QLatin1String(a.state)) {
            found = &a;
            break;
        }
    // Second pass, by class. 08006 has no row of its own and takes "08"; 22012 finds neither a row
    // nor a class "22" and stays without one. The length test keeps five-character rows out of the
    // prefix comparison.
    if (!found && state.size() == 5)
        for (const Advice& a : kAdvice)
            if (qstrlen(a.state) == 2 && state.startsWith(QLatin1String(a.state))) {
                found = &a;
                break;
            }
    // Our own messages (no state) and our routines' (RAISE ... P0001) already say what to do.
    if (state.isEmpty() || state == QLatin1String("P0001"))
        return error.message();
    const QString sentence = found ? QString::fromUtf8(found->text)
                                   : QStringLiteral("o banco de dados recusou a operação; nada foi gravado");
    QString raw = error.message().trimmed();
    if (raw.isEmpty())
        return QStringLiteral("Erro no banco de dados: %1.").arg(sentence);
    // Both values go into one arg call, which replaces them in a single pass; with chained calls a
    // "%2" inside the first value would be taken for a place marker.
    return QStringLiteral("Erro no banco de dados: %1 (servidor: %2)").arg(sentence, raw);
}

} // namespace praxo::host
