// The search dialog of the lookup button: Tolvane_2's search dialog with column captions
// taken from the statement's double-quoted aliases, and two ways of fetching. With every
// row fetched (packet -1) a search is a filter over the fetched rows, run as the user
// types; with a packet size every search and column sort is a new statement. Values are
// never spliced into a statement: the filter compares in memory, the statement binds them.
#pragma once

#include "TF_PesquisaGlobal7.h"

#include "database/Params.h"

#include <functional>

namespace praxo {

class TF_PesquisaGlobal_kv : public TF_PesquisaGlobal7 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal_kv(Session& session, QWidget* parent = nullptr);

    QStringList Campos;  // captions, in the order the aliases first appear
    QString Select;      // the caller's statement without its double-quoted aliases
    Params Parametros;   // values of the statement's :names
    // Runs on the chosen row before the rows are let go (the lookup button reads the
    // description there).
    std::function<void(Query&)> AoConfirmar;

    QVariant Open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  int packetRecord, const QString& orderField = {});
    int PacketRecords() const { return packet_; }

    // The captions of a statement and the statement without them.
    static QStringList Captions(const QString& sql, QString& select);

    void B_PesquisaClick() override;
    void DBGrid1TitleClick(const QString& fieldName) override;
    // The grid's sort sequence sent to the database, every column ascending.
    void OrdenaColunas(const QStringList& fieldNames);

protected:
    void afterOpen() override;
    void fillFieldList() override;
    QString searchColumn() override;
    QVariant takeResult(bool confirmed, int resultField) override;

private:
    void filtra();
    QString realName(int column) const;
    int packet_ = -1;
    QStringList realNames_;
    QStringList sortedColumns_;
};

} // namespace praxo
