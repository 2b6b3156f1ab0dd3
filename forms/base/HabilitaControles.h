// Making whole panels of a screen editable or read-only in one call, the way every screen
// locks a consultation: walk the panel's controls and set each by its class.
//
// Which Qt class stands for which control of the routines' class table:
//   plain edit                        QLineEdit                (exactly, for HabilitaEditor)
//   data-aware edit                   TDBEdit                  (exactly)
//   memo, data-aware memo             QPlainTextEdit, QTextEdit, praxo::TDBMemo (exactly)
//   date edit, data-aware date edit   QDateEdit, QDateTimeEdit (exactly)
//   lookup / data-aware combo box     QComboBox and its descendants; HabilitaEditor: QComboBox,
//                                     TDBComboBox (exactly); a combo box has no read-only
//                                     state, so a locked one is disabled
//   other edit controls               QAbstractSpinBox, the memos
//   buttons, speed buttons, check
//   boxes, radio groups               QAbstractButton
//   grids                             QAbstractItemView
// Controls of other classes (labels, tab bars, group boxes, panels) are left alone; a
// control of the table is one control, its own inner widgets are never walked.
#pragma once

class QWidget;

namespace praxo {

// Every control of the container, at any depth: edits read-only (or writable), every other
// control of the table disabled (or enabled).
void HabilitaControles(QWidget& container, bool habilitar);

// The container's direct children; one holding two controls or more is walked instead of
// treated, one holding one or none is treated as a control itself (so its only edit is not
// reached). Edits, date edits and combo boxes go through HabilitaEditor, buttons are enabled
// or disabled.
void HabilitaEdicao(QWidget& container, bool habilitar);

// One editor of the classes above, matched exactly (descendants are left alone): writable,
// enabled, in the tab order and white; or read-only, out of the tab order (memos stay in
// it) and in the menu colour.
void HabilitaEditor(QWidget& controle, bool habilitar);
void HabilitaEditorBooleano(QWidget& controle, bool habilitar);

// Shows or hides a field together with the caption a form layout of its parent gives it.
void MostraComRotulo(QWidget& campo, bool mostra);

} // namespace praxo
