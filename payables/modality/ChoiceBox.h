// A fixed choice bound to a column of the instruction row: shows the caption of the stored
// value (nothing for a value not in its list) and stores the chosen item's value.
#pragma once

#include "ChoiceLists.h"

#include "forms/base/DataControls.h"

#include <QComboBox>

namespace praxo::modality {

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    ChoiceBox(Dataset& dataset, const ChoiceList& choice, QWidget* parent = nullptr);
    ~ChoiceBox() override;
    const QString& DataField() const { return link_.field; }
    QString Value() const;   // the stored value the box shows; empty when none
    void Reload();
    // A list read from the database: its items replace the box's own.
    void SetItems(const QList<QPair<QString, QString>>& items);

private:
    void write(int index);
    FieldLink link_;
};

} // namespace praxo::modality
