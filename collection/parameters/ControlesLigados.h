// Two controls bound to a field of a dataset that the base controls lack: a check box
// storing 1 or 0, and a choice among coded values shown with their captions.
#pragma once

#include "forms/base/DataControls.h"

#include <QCheckBox>
#include <QComboBox>

#include <utility>
#include <vector>

namespace praxo {

class TDBCheckFlag : public QCheckBox {
    Q_OBJECT
public:
    TDBCheckFlag(Dataset& dataset, QString fieldName, const QString& caption, QWidget* parent = nullptr);
    void Reload();
    const QString& DataField() const { return link_.field; }

private:
    FieldLink link_;
};

class TDBChoice : public QComboBox {
    Q_OBJECT
public:
    using Items = std::vector<std::pair<QVariant, QString>>;
    TDBChoice(Dataset& dataset, QString fieldName, const Items& items, QWidget* parent = nullptr);
    void Reload();
    const QString& DataField() const { return link_.field; }

private:
    FieldLink link_;
};

} // namespace praxo
