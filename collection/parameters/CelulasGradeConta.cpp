/*
 * Draws and edits the cells of a grid whose columns may have a fixed set of choices or a search.
 * Choices and searches are registered by column name, and painting, editor creation and the F3 key
 * look them up again each time. A search result reaches the dataset in two ways: through the open
 * editor, which commits it like typed text, or straight into the field when no editor is open.
 * Both ways end in the Validada callback and a repaint of the grid.
 */
#include "CelulasGradeConta.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace praxo {

// The grid becomes the parent and so deletes the delegate, which keeps grade_ valid for the
// delegate's life. The event filter on the grid is what catches F3 while no editor is open.
CelulasGradeConta::CelulasGradeConta(TDBGrid& grade) : QStyledItemDelegate(&grade), grade_(grade) {
    grade.setItemDelegate(this);
    grade.installEventFilter(this);
}

// Entries are appended and the lookup takes the first match, so a second call for the same column
// does not replace the first.
void CelulasGradeConta::SetEscolhas(const QString& coluna, Escolhas escolhas) {
    escolhas_.emplace_back(coluna, std::move(escolhas));
}

void CelulasGradeConta::SetPesquisa(const QString& coluna, Pesquisa pesquisa) {
    pesquisas_.emplace_back(coluna, std::move(pesquisa));
}

// The pointer leads into the vector, so a later SetEscolhas may leave it dangling; use it at once
// and don't store it.
const CelulasGradeConta::Escolhas* CelulasGradeConta::escolhasDe(const QString& coluna) const {
    for (const auto& [c, e] : escolhas_)
        if (c.compare(coluna, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

const CelulasGradeConta::Pesquisa* CelulasGradeConta::pesquisaDe(const QString& coluna) const {
    for (const auto& [c, p] : pesquisas_)
        if (c.compare(coluna, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QString CelulasGradeConta::coluna(const QModelIndex& index) const { return grade_.FieldNameOfColumn(index.column()); }

bool CelulasGradeConta::linhaNova() const { return grade_.DataSet().State() == DatasetState::Insert; }

// Nothing is caught here: an exception from the search or from Validada reaches the caller, which
// is why the F3 handler wraps the call in RunGuarded.
void CelulasGradeConta::PesquisaCelula(const QModelIndex& index) {
    const Pesquisa* pesquisa = pesquisaDe(coluna(index));
    if (!pesquisa || !linhaNova())
        return;
    const QVariant escolhido = (*pesquisa)();
    if (escolhido.isNull())
        return;
    const QString c = coluna(index);
    // The row is still the one being added: the choice goes straight into its cell.
    grade_.DataSet().FieldByName(c).SetValue(escolhido);
    if (Validada)
        Validada(c);
    // Validada may have filled other cells of the row, so the whole viewport is redrawn.
    grade_.viewport()->update();
}

void CelulasGradeConta::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const Escolhas* e = escolhasDe(coluna(index))) {
        // Trimming lets a code padded with blanks match: "S " finds the caption of "S". A code
        // without a caption is shown as it is.
        const QString codigo = index.data(Qt::EditRole).toString().trimmed();
        for (const auto& [valor, rotulo] : *e)
            if (valor == codigo)
                option->text = rotulo;
    }
}

QWidget* CelulasGradeConta::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString c = coluna(index);
    // A null editor tells the view that the cell cannot be edited. This check comes first, so it
    // also wins over registered choices.
    if (SomenteLeitura.contains(c, Qt::CaseInsensitive))
        return nullptr;
    if (const Escolhas* e = escolhasDe(c)) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CMB_") + c);
        for (const auto& [valor, rotulo] : *e)
            combo->addItem(rotulo, valor);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit && pesquisaDe(c)) {
        QAction* botao = edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        botao->setObjectName(QStringLiteral("ACT_Pesquisa_") + c);
        botao->setToolTip(QStringLiteral("Pesquisa (F3)"));
        // The method is const, but the signals emitted in the lambda are not.
        auto* self = const_cast<CelulasGradeConta*>(this);
        connect(botao, &QAction::triggered, edit, [self, edit, index] {
            RunGuarded([&] {
                const Pesquisa* pesquisa = self->pesquisaDe(self->coluna(index));
                // The editor also opens on existing rows, where the button is visible but must do
                // nothing.
                if (!pesquisa || !self->linhaNova())
                    return;
                const QVariant escolhido = (*pesquisa)();
                if (escolhido.isNull())
                    return;
                // The order matters: commitData makes the view call setModelData, which reads the
                // editor's text and runs Validada, and closing discards the editor.
                edit->setText(Field::TextOf(escolhido));
                emit self->commitData(edit);
                emit self->closeEditor(edit);
            });
        });
    }
    return editor;
}

void CelulasGradeConta::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An unknown code gives -1, which leaves the combo with no selection.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString().trimmed()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CelulasGradeConta::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentData());
    else
        QStyledItemDelegate::setModelData(editor, model, index);
    // Runs after the write, so the callback already finds the new value in the model.
    if (Validada) {
        const QString c = coluna(index);
        RunGuarded([&] { Validada(c); });
    }
    grade_.viewport()->update();
}

bool CelulasGradeConta::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // F3 finds the button by the name prefix given in createEditor, so the two must change
            // together.
            for (QAction* a : edit->actions())
                if (a->objectName().startsWith(QLatin1String("ACT_Pesquisa_")))
                    a->trigger();
            return true;
        }
        if (watched == &grade_) {
            RunGuarded([this] { PesquisaCelula(grade_.currentIndex()); });
            return true;
        }
    }
    // The base class treats the watched object as an open editor and would try to commit or close
    // it on keys such as Tab or Enter, so the grid's own events stop here.
    if (watched == &grade_)
        return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace praxo
