// Plain controls made with their object name, by which the screens and their checks find
// them.
#pragma once

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace praxo {

QToolButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
// A text shown as it stands, never as markup (it may be a stored value).
QLabel* NamedText(QWidget* parent, const char* name);

} // namespace praxo
