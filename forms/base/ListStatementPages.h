// A listing's rows read from a list's statement a page at a time: the keys of the whole
// search once, in the list's order (the server leaves out every column but the key), the
// sums in one aggregate, and each page's rows by their keys when it is painted. Memory is
// that of the keys and one page, whatever the search holds.
#pragma once

#include "TF_Listagem.h"

#include "database/ListStatement.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace praxo {

class Query;
class Session;

class ListStatementPages : public ListagemLinhas {
public:
    // `columns`: the result's columns a page reads; `summed`: those Soma answers for.
    ListStatementPages(Session& session, ListStatement list, QStringList columns, QStringList summed);
    ~ListStatementPages() override;
    // The rows of the search the list was opened with, for a listing of `colunas`: their
    // fields read, those summed on the "Total" line summed.
    static std::shared_ptr<ListStatementPages> Of(Session& session, Query& list, const QVector<ListagemColuna>& colunas);

    int Linhas() override;
    double Soma(const QString& campo) override;
    const Dataset& Pagina(int primeira, int quantas) override;

private:
    void readKeys();

    Session& session_;
    ListStatement list_;
    QStringList columns_;
    QStringList summed_;
    bool keysRead_ = false;
    std::vector<qint64> numberKeys_;  // keys of a whole-number key, in order
    QStringList textKeys_;            // keys of any other kind
    QHash<QString, double> sums_;
    bool sumsRead_ = false;
    std::unique_ptr<Dataset> page_;
    int pageFirst_ = -1;
    int pageRows_ = 0;
};

} // namespace praxo
