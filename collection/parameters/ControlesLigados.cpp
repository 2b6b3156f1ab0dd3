/*
 * Ties a check box and a combo box to one dataset field in both directions. A user's change goes
 * through escreve into the field, and Reload brings the field's text back into the control. Both
 * paths share the link's loading flag, so neither sets off the other.
 */
#include "ControlesLigados.h"

#include "platform/Dataset.h"
#include "platform/Field.h"

namespace praxo {

namespace {
// Puts the dataset in edit state when needed and writes the value.
void escreve(FieldLink& link, const QVariant& value) {
    if (link.loading || !link.HasRow())
        return;
    Dataset& d = link.dataset;
    if (d.State() == DatasetState::Browse)
        d.Edit();
    link.loading = true;
    d.FieldByName(link.field).SetValue(value);
    link.loading = false;
}
} // namespace

TDBCheckFlag::TDBCheckFlag(Dataset& dataset, QString fieldName, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), link_(dataset, std::move(fieldName), [this] { Reload(); }) {
    connect(this, &QCheckBox::toggled, this, [this](bool on) { escreve(link_, on ? 1 : 0); });
    Reload();
}

void TDBCheckFlag::Reload() {
    if (link_.loading)
        return;
    link_.loading = true;
    // Only the text 1 ticks the box; an empty field leaves it unticked.
    setChecked(link_.Text().trimmed() == QLatin1String("1"));
    link_.loading = false;
}

TDBChoice::TDBChoice(Dataset& dataset, QString fieldName, const Items& items, QWidget* parent)
    : QComboBox(parent), link_(dataset, std::move(fieldName), [this] { Reload(); }) {
    for (const auto& [code, caption] : items)
        addItem(caption, code);
    // The activated signal comes only from the user's choice, so Reload's setCurrentIndex writes
    // nothing.
    connect(this, &QComboBox::activated, this, [this](int index) { escreve(link_, itemData(index)); });
    Reload();
}

void TDBChoice::Reload() {
    if (link_.loading)
        return;
    link_.loading = true;
    const QString text = link_.Text().trimmed();
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (Field::TextOf(itemData(i)) == text)
            found = i;
    // An unknown code leaves -1, which selects no item.
    setCurrentIndex(found);
    link_.loading = false;
}

} // namespace praxo
