/*
 * Creates buttons and labels as children of the given parent, which then deletes them; object
 * names are read as Latin-1.
 */
#include "NamedControls.h"

#include <QLabel>
#include <QToolButton>

namespace praxo {

QToolButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    return b;
}

QLabel* NamedText(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace praxo
