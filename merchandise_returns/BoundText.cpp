/*
 * Keeps a label and a memo in step with one dataset field through a FieldLink, whose callback runs
 * Reload. The label only reads. The memo also writes on each text change, and the link's loading
 * flag keeps its Reload and write from triggering each other.
 */
#include "BoundText.h"

#include "platform/Dataset.h"

namespace praxo {

TDBText::TDBText(Dataset& dataset, QString fieldName, QWidget* parent)
    : QLabel(parent), link_(dataset, std::move(fieldName), [this] { Reload(); }) {
    setObjectName(QStringLiteral("DBText_") + link_.field);
    Reload();
}

void TDBText::Reload() {
    const QString text = link_.Text();
    // The local variable hides the inherited text(), hence the qualified call.
    if (text != QLabel::text())
        setText(text);
}

TDBMemo::TDBMemo(Dataset& dataset, QString fieldName, QWidget* parent)
    : QPlainTextEdit(parent), link_(dataset, std::move(fieldName), [this] { Reload(); }) {
    setObjectName(QStringLiteral("DBMemo_") + link_.field);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { write(); });
    Reload();
}

void TDBMemo::Reload() {
    if (link_.loading)
        return;
    // setPlainText emits textChanged, which calls write; the flag makes that call return.
    link_.loading = true;
    const QString text = link_.Text();
    if (text != toPlainText())
        setPlainText(text);
    link_.loading = false;
}

void TDBMemo::write() {
    Dataset& dataset = link_.dataset;
    if (link_.loading || isReadOnly() || !link_.HasRow())
        return;
    // A Reload set off by this edit returns early, so the text being typed is not replaced.
    link_.loading = true;
    try {
        if (dataset.State() == DatasetState::Browse)
            dataset.Edit();
        Field& field = dataset.FieldByName(link_.field);
        if (toPlainText().isEmpty())
            field.Clear();
        else
            field.SetAsString(toPlainText());
    } catch (const std::exception&) {
        // A dataset that refuses the edit keeps its value; the text reloads on the next change.
    }
    link_.loading = false;
}

} // namespace praxo
