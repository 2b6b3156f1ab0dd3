// A read-only grid over a dataset whose rows are grouped under the text of one column, each
// group a heading row with its rows beneath, every group open. The field table of a barcode
// type lists its barcode fields and its typeable-line fields apart this way. Choosing a row
// makes it the dataset's current record, so the buttons beside the grid act on it.
#pragma once

#include <QString>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace praxo {

class Dataset;

class GroupedFieldGrid : public QTreeWidget {
    Q_OBJECT
public:
    // `grupo` names the grouping column, `colunas` the shown columns with their captions and
    // `chave` the column that tells the rows apart.
    GroupedFieldGrid(Dataset& dataset, QString grupo, std::vector<std::pair<QString, QString>> colunas, QString chave,
                     QWidget* parent = nullptr);

    // Reads the dataset again; the current record stays the chosen row.
    void Recarrega();
    // Marks the dataset's current record, wherever a locate or a reopen left it.
    void MarcaAtual();
    // The group headings shown, in order.
    QStringList Grupos() const;

private:
    void escolhe(QTreeWidgetItem* item);

    Dataset& dataset_;
    QString grupo_;
    std::vector<std::pair<QString, QString>> colunas_;
    QString chave_;
    bool recarregando_ = false;
};

} // namespace praxo
