// Rows handed to a table with one COPY, waiting for the server to take them: the rows of a
// batch go to the server in one stream instead of a statement each or a statement that parses
// a column of values per row.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <libpq-fe.h>

namespace praxo {

class Session;

enum class FormatoCopia { Texto, Binario };

// One COPY `destino` (a table and its columns, e.g. "praxo_fin.t (a, b)") FROM STDIN on the
// session's current transaction, in COPY's text format (a line a row) or its binary one (the
// header goes first by itself, the trailer at the end). The rows go as they are given, so
// that a long stream is never held whole. A COPY left unfinished is ended failed: nothing of
// it stays.
class CopiaParaTabela {
public:
    CopiaParaTabela(Session& session, const QString& destino, FormatoCopia formato = FormatoCopia::Texto);
    ~CopiaParaTabela();
    CopiaParaTabela(const CopiaParaTabela&) = delete;
    CopiaParaTabela& operator=(const CopiaParaTabela&) = delete;

    // The bytes of whole rows (or pieces of them, in order).
    void Envia(QByteArrayView dados);
    // Ends the COPY; answers the rows stored. Throws the server's reason (a DatabaseError, as a
    // statement's) when it refused any.
    qint64 Conclui();

    // The binary format's pieces, for rows of bigint, integer and bytea values (the count of a
    // row's fields first).
    static void PoeQuantosCampos(QByteArray& saida, qint16 campos);
    static void PoeBigint(QByteArray& saida, qint64 valor);
    static void PoeInteger(QByteArray& saida, qint32 valor);
    // A field's length alone, its bytes sent after it as they are (by Envia): a bytea's.
    static void PoeTamanhoCampo(QByteArray& saida, qint32 bytes);

private:
    qint64 termina(const char* falha);

    Session& session_;
    FormatoCopia formato_;
    QByteArray comando_;
    bool aberta_ = false;
    bool falhou_ = false;
};

// The server's reason in a failed result, or the connection's own without one.
QString MotivoDaCopia(PGconn* conn, const PGresult* r);

// Hands `dados` to the COPY open on the connection; false at the first piece it refused.
bool EnviaParaCopia(PGconn* conn, QByteArrayView dados);

// Opens `comando` (a COPY ... FROM STDIN) on the connection; throws the server's reason (a
// DatabaseError) when the COPY did not open.
void AbreCopiaEntrada(PGconn* conn, const QByteArray& comando);

// The rows of `dados` in one COPY, as above.
qint64 CopiaLinhas(Session& session, const QString& destino, QByteArrayView dados,
                   FormatoCopia formato = FormatoCopia::Texto);

} // namespace praxo
