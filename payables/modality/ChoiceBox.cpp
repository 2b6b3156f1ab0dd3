/*
 * Keeps a combo box and its dataset column in step both ways. The field link is given Reload,
 * which selects the item for the row's value, while a user's pick goes through write to the field.
 * Both hold link_.loading, so neither runs inside the other.
 */
#include "ChoiceBox.h"

#include "platform/Dataset.h"

namespace praxo::modality {

ChoiceBox::ChoiceBox(Dataset& dataset, const ChoiceList& choice, QWidget* parent)
    : QComboBox(parent), link_(dataset, choice.column, [this] { Reload(); }) {
    setObjectName(choice.control);
    for (const auto& [value, caption] : choice.items) addItem(caption, value);
    connect(this, &QComboBox::activated, this, [this](int index) { write(index); });
    Reload();
}

ChoiceBox::~ChoiceBox() = default;

QString ChoiceBox::Value() const { return currentIndex() < 0 ? QString() : currentData().toString(); }

void ChoiceBox::Reload() {
    if (link_.loading) return;
    link_.loading = true;
    setCurrentIndex(findData(link_.Text()));
    link_.loading = false;
}

void ChoiceBox::SetItems(const QList<QPair<QString, QString>>& items) {
    link_.loading = true;
    clear();
    for (const auto& [value, caption] : items) addItem(caption, value);
    link_.loading = false;
    Reload();
}

void ChoiceBox::write(int index) {
    Dataset& dataset = link_.dataset;
    if (link_.loading || !isEnabled() || !dataset.Active() || !link_.HasRow() || index < 0) return;
    Field* field = dataset.FindField(link_.field);
    if (!field) return;
    // Set before Edit, so a Reload set off by it returns at once and cannot move the box back to
    // the old value.
    link_.loading = true;
    if (dataset.State() == DatasetState::Browse) dataset.Edit();
    field->SetAsString(itemData(index).toString());
    link_.loading = false;
}

} // namespace praxo::modality
