// The statement of the title dataset: every column of the title with the names, amounts,
// approval and boleto state the list shows, restricted to the companies the user may
// access, with the optional criteria blocks the search switches and the ordering marker.
#pragma once

#include "database/Params.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace praxo {

QString TitleListSql();

// The search-field blocks, in the order of the field box, with the parameter each block
// binds and how its value is converted.
enum class SearchValueKind { Text, Number, NumberOrZero, Date };
struct SearchField {
    const char* caption;
    const char* parameter;
    SearchValueKind kind;
};
const QList<SearchField>& TitleSearchFields();

// The fixed blocks of the status boxes, switched by the three "S"/"N" parameters when no
// key is asked for.
QStringList StatusBlocks(bool aberto, bool liquidado, bool vencido);

// The statement as the list opens it, before a search field's block: every optional block
// off, then the creator's block for a user who sees only the titles he made, the company's
// when one is chosen, and the key's when a key is asked for, else the status boxes' blocks
// (the open titles not yet due read from the blocks of keys that may hold them).
struct TitleListOpening {
    bool todosTitulos = true;
    bool empresa = false;
    bool chave = false;
    bool aberto = true, liquidado = false, vencido = false;
};
QString TitleListOpenSql(const QString& sql, const TitleListOpening& opening);

// The terms the list's rows are ordered by before the key, in the key's own order, for the
// statement TitleListOpenSql makes: the block of the key when it reads the open titles not
// yet due by block (so that the index of the open titles by block hands them over in order),
// else none.
QString TitleListKeyOrder(const TitleListOpening& opening);

// The values the statement binds as the list opens by default on the day given (Abertos alone,
// no company or key asked for), for the user given.
Params TitleListDefaultParams(const QDate& hoje, const QString& usuario);

} // namespace praxo
