// The item grid of the return-order entry: its columns and captions, the unit column that
// only takes its keys (G, K or P for "KG"; N or U for "UN"), title clicks that sort the
// list, and the order's total below it following the current row.
#include "TF_DevolucaoDigitacaoPedido.h"

#include "forms/base/ShownColumns.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/SqlMarkers.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

namespace praxo {

namespace {

// The unit cell opens no editor: it changes only through its keys.
class SemEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

const QString kUnidade = QStringLiteral("TIPO_UNIDADE_MEDIDA");

} // namespace

void TF_DevolucaoDigitacaoPedido::ligaGrade() {
    for (const char* coluna : {"VALOR_TOTAL", "DESCONTO"})
        SetColumnLook(Q_Item_Pedido, QString::fromLatin1(coluna), {QString(), QStringLiteral("#,###,###,##0.00"), QString()});
    for (const char* coluna : {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO",
                               "QUANTIDADE_FATURAMENTO"})
        SetColumnLook(Q_Item_Pedido, QString::fromLatin1(coluna), {QString(), QStringLiteral("###,##0.00"), QString()});
    Q_Item_Pedido.AfterOpen = [this](Dataset& itens) {
        MostraColunas(*DBGrid1, {{"CODIGO_PRODUTO", "Produto"},
                                 {"NOME", "Descrição"},
                                 {"DATA_VALIDADE", "Validade"},
                                 {"QUANTIDADE", "Quantidade"},
                                 {"TIPO_UNIDADE_MEDIDA", "Und"},
                                 {"VALOR_UNITARIO", "Unitário"},
                                 {"VALOR_TOTAL", "Total"},
                                 {"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento"},
                                 {"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento"},
                                 {"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento"}});
        for (const char* coluna : {"UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO"})
            DBGrid1->setColumnHidden(itens.FieldIndex(QString::fromLatin1(coluna)), !colunasFaturamento_);
        for (const char* coluna : {"CODIGO_PRODUTO", "NOME", "DATA_VALIDADE", "VALOR_TOTAL"})
            itens.FieldByName(QString::fromLatin1(coluna)).ReadOnly = true;
        DBGrid1->setItemDelegateForColumn(itens.FieldIndex(kUnidade), new SemEditor(DBGrid1));
        mostraTotais();
    };
    Q_Item_Pedido.AfterScroll = [this](Dataset&) { mostraTotais(); };
    DBGrid1->OnTitleClick = [this](const QString& campo) { RunGuarded([this, campo] { ordenaItens(campo); }); };
    DBGrid1->installEventFilter(this);
}

bool TF_DevolucaoDigitacaoPedido::teclaUnidade(QKeyEvent* tecla) {
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || consulta_ || DBGrid1->ReadOnly() || DBGrid1->FieldNameOfColumn(atual.column()) != kUnidade)
        return false;
    QString unidade;
    switch (tecla->key()) {
    case Qt::Key_G:
    case Qt::Key_K:
    case Qt::Key_P:
        unidade = QStringLiteral("KG");
        break;
    case Qt::Key_N:
    case Qt::Key_U:
        unidade = QStringLiteral("UN");
        break;
    default:
        // Other printable keys do nothing here; moves and shortcuts go on.
        return !tecla->text().isEmpty() && tecla->text().at(0).isPrint();
    }
    // A unit the row already has is no change; another is written like any edited cell,
    // through the item check.
    if (Q_Item_Pedido.ValueAt(atual.row(), atual.column()).toString() != unidade)
        RunGuarded([&] { Q_Item_Pedido.SetValueAt(atual.row(), atual.column(), unidade); });
    return true;
}

void TF_DevolucaoDigitacaoPedido::ordenaItens(const QString& campo) {
    if (campo.isEmpty())
        return;
    if (Q_Item_Pedido.State() == DatasetState::Edit)
        Q_Item_Pedido.Post();
    Q_Item_Pedido.Close();
    Q_Item_Pedido.SQL = CliqueTituloSql(Q_Item_Pedido.SQL, campo);
    Q_Item_Pedido.Open();
}

} // namespace praxo
