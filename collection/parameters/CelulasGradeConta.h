// The cell editors of the account's grids on the "Retorno" page: a coded column shown and
// chosen by its captions (the settlement rule's criterion), and the coded cells with their
// "..." search, also opened by F3 in the cell, which acts only on a row being added.
#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace praxo {

class TDBGrid;

class CelulasGradeConta : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Escolhas = std::vector<std::pair<QString, QString>>;  // code, caption
    using Pesquisa = std::function<QVariant()>;                  // the chosen code; Null: none

    explicit CelulasGradeConta(TDBGrid& grade);

    void SetEscolhas(const QString& coluna, Escolhas escolhas);
    void SetPesquisa(const QString& coluna, Pesquisa pesquisa);
    // Columns filled by the lookups, never typed.
    QStringList SomenteLeitura;
    // Called with the column after a cell was written (typed or chosen).
    std::function<void(const QString& coluna)> Validada;
    // Runs the column's search for the current cell of a row being added.
    void PesquisaCelula(const QModelIndex& index);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString coluna(const QModelIndex& index) const;
    bool linhaNova() const;
    TDBGrid& grade_;
    std::vector<std::pair<QString, Escolhas>> escolhas_;
    std::vector<std::pair<QString, Pesquisa>> pesquisas_;
    const Escolhas* escolhasDe(const QString& coluna) const;
    const Pesquisa* pesquisaDe(const QString& coluna) const;
};

} // namespace praxo
