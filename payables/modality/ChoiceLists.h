// The fixed choices of the modality form's bank pages: for every choice control, the column
// it edits, the stored value and caption of each item in screen order, and the page (bank
// tab or sub-page) it stands on. The same column takes different codes on different pages;
// a row keeps the code of the page it was entered on.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace praxo::modality {

struct ChoiceList {
    QString control;
    QString column;
    QString page;
    QList<QPair<QString, QString>> items;  // stored value, caption
    QString caption;                       // the choice's own caption on its page
};

// Every fixed choice of the form, tab by tab.
const QList<ChoiceList>& FixedChoices();

// The choice of a control; nullptr for a control that is no fixed choice.
const ChoiceList* ChoiceOf(const QString& control);

// The caption of a stored value in a control's list; empty when the value is not one of its.
QString ChoiceCaption(const QString& control, const QString& value);

} // namespace praxo::modality
