/*
 * Serves a long listing by holding the search's keys in memory and fetching full rows only for the
 * page asked for. Keys, sums and the current page are read on first need and then kept by the
 * object, so later calls answer from what was read first. Pagina takes its slice from the keys
 * that readKeys stored in list order, and its statement puts the fetched rows back in that order.
 * The Session is held by reference and must outlive the object.
 */
#include "ListStatementPages.h"

#include "database/ArrayLiteral.h"
#include "database/NamedParameters.h"
#include "database/PgResult.h"
#include "database/Session.h"

#include "platform/Dataset.h"

#include <libpq-fe.h>

namespace praxo {

namespace {

const QString kPageKeys = QStringLiteral("praxo_chaves_pagina");

// Picks the key store: bigint keys go to numberKeys_, keys of any other type to textKeys_.
// readKeys, Linhas and Pagina must all choose by this same test.
bool wholeNumbers(const ListStatement& list) { return list.keyType == QLatin1String("bigint"); }

// Passes on only the parameters the statement names, so params may hold more than this statement
// uses.
PgResult run(Session& session, const QString& sql, const Params& params) {
    const TranslatedSql translated = TranslateNamedParameters(sql);
    return session.Run(sql, translated, params.Only(translated.names));
}

// A page's rows, opened over the result that holds them.
class PageRows : public Dataset {
public:
    explicit PageRows(PgResult rows) : Dataset(QStringLiteral("pagina")), rows_(std::move(rows)) {}

protected:
    void OpenCursor() override { LoadResult(*this, rows_); }
    void CloseCursor() override {}

private:
    PgResult rows_;
};

} // namespace

ListStatementPages::ListStatementPages(Session& session, ListStatement list, QStringList columns, QStringList summed)
    : session_(session), list_(std::move(list)), columns_(std::move(columns)), summed_(std::move(summed)) {}

ListStatementPages::~ListStatementPages() = default;

std::shared_ptr<ListStatementPages> ListStatementPages::Of(Session& session, Query& list,
                                                           const QVector<ListagemColuna>& colunas) {
    QStringList columns, summed;
    for (const ListagemColuna& c : colunas) {
        columns << c.campo;
        if (c.soma)
            summed << c.campo;
    }
    return std::make_shared<ListStatementPages>(session, ListStatementOf(list), columns, summed);
}

// keysRead_ is set last, after the stores are cleared and refilled: a read that throws leaves it
// false, and the next call starts again without doubled keys.
void ListStatementPages::readKeys() {
    if (keysRead_)
        return;
    Params params;
    const QString sql = ListRowsSql(list_, QStringLiteral("lista.") + list_.key, nullptr, {}, params);
    const PgResult keys = run(session_, sql, params);
    numberKeys_.clear();
    textKeys_.clear();
    if (wholeNumbers(list_)) {
        numberKeys_.reserve(std::size_t(keys.Rows()));
        for (int row = 0; row < keys.Rows(); ++row)
            numberKeys_.push_back(QByteArray(PQgetvalue(keys.get(), row, 0)).toLongLong());
    } else {
        textKeys_.reserve(keys.Rows());
        for (int row = 0; row < keys.Rows(); ++row)
            textKeys_ << QString::fromUtf8(PQgetvalue(keys.get(), row, 0));
    }
    keysRead_ = true;
}

int ListStatementPages::Linhas() {
    readKeys();
    return wholeNumbers(list_) ? int(numberKeys_.size()) : int(textKeys_.size());
}

double ListStatementPages::Soma(const QString& campo) {
    if (!sumsRead_) {
        // Every summed column at once: the rows are worked out a single time.
        QStringList sums;
        for (const QString& c : summed_)
            sums << QStringLiteral("coalesce(sum(lista.%1), 0)").arg(c.toLower());
        Params params;
        // params is filled while the SQL argument is built; run takes it by reference, so it sees
        // those values whichever argument is evaluated first.
        const PgResult row = run(session_, ListTotalsSql(list_, sums.join(QStringLiteral(", ")), nullptr, {}, params), params);
        for (int i = 0; i < int(summed_.size()); ++i)
            sums_.insert(summed_[i].toLower(),
                         row.Rows() > 0 ? QByteArray(PQgetvalue(row.get(), 0, i)).toDouble() : 0.0);
        sumsRead_ = true;
    }
    // Names are lower-cased on both sides; a field that was not summed answers 0.
    return sums_.value(campo.toLower());
}

// The reference stays valid until a call with another range replaces page_. A row deleted since
// the keys were read finds no match, so a page can hold fewer rows than quantas.
const Dataset& ListStatementPages::Pagina(int primeira, int quantas) {
    if (page_ && primeira == pageFirst_ && quantas == pageRows_)
        return *page_;
    readKeys();
    QString keys;
    if (wholeNumbers(list_)) {
        // Clamped to the keys held: with 50 keys, primeira 40 and quantas 20 give from 40 and to
        // 50; a start past the end gives an empty slice.
        const std::size_t from = std::min(std::size_t(std::max(primeira, 0)), numberKeys_.size());
        const std::size_t to = std::min(from + std::size_t(std::max(quantas, 0)), numberKeys_.size());
        keys = ArrayLiteral(std::vector<qint64>(numberKeys_.begin() + qsizetype(from), numberKeys_.begin() + qsizetype(to)));
    } else {
        keys = ArrayLiteral(textKeys_.mid(primeira, quantas));
    }
    const QString array = QStringLiteral("CAST(:%1 AS %2[])").arg(kPageKeys, list_.keyType);
    // A text key is cast so that it has the type of the array's elements; other keys are compared
    // uncast.
    const QString key = list_.keyType == QLatin1String("text") ? QStringLiteral("CAST(lista.%1 AS text)").arg(list_.key)
                                                                : QStringLiteral("lista.") + list_.key;
    QStringList columns;
    for (const QString& c : columns_)
        columns << QStringLiteral("lista.") + c.toLower();
    // Found by their keys (the key's index), then put in the keys' order.
    const QString sql = QStringLiteral("WITH linhas_pagina AS MATERIALIZED (\n"
                                       "SELECT %1, %2 AS chave_pagina FROM (\n%3\n) lista WHERE %2 = ANY(%4))\n"
                                       "SELECT lista.* FROM linhas_pagina lista\n"
                                       "  JOIN unnest(%4) WITH ORDINALITY AS chaves_pagina (chave, ordem)"
                                       " ON lista.chave_pagina = chaves_pagina.chave\n"
                                       "ORDER BY chaves_pagina.ordem")
                            .arg(columns.join(QStringLiteral(", ")), key, list_.sql, array);
    // A copy, so the key array is not left among the list's own parameters.
    Params params = list_.params;
    params.Set(kPageKeys, keys);
    page_ = std::make_unique<PageRows>(run(session_, sql, params));
    page_->Open();
    pageFirst_ = primeira;
    pageRows_ = quantas;
    return *page_;
}

} // namespace praxo
