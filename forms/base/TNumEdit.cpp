/*
 * A line edit for numbers in Brazilian notation. The text is the only store of the value: Value
 * parses it on each call and SetValue rewrites it. While focused the control shows this plain text
 * and filterKey decides on each typed character; without focus paintEvent draws DisplayText
 * instead, so thousands points never enter the text. Leaving with a value out of range brings the
 * focus back.
 */
#include "TNumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

namespace praxo {

namespace {
// Amounts are Brazilian wherever the program runs, as the lists show them.
const QLocale& brazil() {
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}
} // namespace

QChar DecimalSeparator() { return brazil().decimalPoint().at(0); }

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(plain(0));
}

// Keeps digits and the first comma and skips the rest, so "1.234,56" gives 1234.56. The leading
// "0" makes an empty text 0 and ",5" 0.5. A minus counts only as the first character, and alone it
// gives plain 0.
double TNumEdit::ParseText(const QString& text) {
    const QChar sep = DecimalSeparator();
    QString number = QStringLiteral("0");
    bool seenSeparator = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            number += c;
        } else if (c == sep && !seenSeparator) {
            number += QLatin1Char('.');
            seenSeparator = true;
        }
    }
    const double value = number.toDouble();
    if (number != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        return -value;
    return value;
}

// A text equal to the control's own name counts as 0; parsed, "NumEdit1" would give 1.
double TNumEdit::Value() const {
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return ParseText(text());
}

QString TNumEdit::plain(double value) const {
    QString s = QString::number(value, 'f', decimals_);
    return s.replace(QLatin1Char('.'), DecimalSeparator());
}

void TNumEdit::SetValue(double value) {
    setText(plain(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals) {
    // Read before decimals_ changes, then written back rounded: "1,26" with one decimal becomes
    // "1,3", and the lost digit doesn't return when decimals are raised again.
    const double value = Value();
    decimals_ = decimals;
    SetValue(value);
}

void TNumEdit::SetShowSeparator(bool on) {
    if (on == showSeparator_)
        return;
    showSeparator_ = on;
    update();
}

void TNumEdit::SetAlignment(Qt::Alignment a) {
    if (a == alignment())
        return;
    setAlignment(a);
    if (hasFocus())
        selectAll();
}

QString TNumEdit::DisplayText() const {
    if (showSeparator_)
        return brazil().toString(Value(), 'f', decimals_);
    return plain(Value());
}

// Both limits at 0 mean no limit; otherwise both ends are included.
bool TNumEdit::InRange() const {
    if (MinValue == 0 && MaxValue == 0)
        return true;
    const double v = Value();
    return MinValue <= v && v <= MaxValue;
}

bool TNumEdit::allSelected() const { return hasSelectedText() && selectedText() == text(); }

void TNumEdit::focusInEvent(QFocusEvent* event) {
    // An edit left empty (a code still to be typed) stays empty as the clerk enters it.
    if (!text().isEmpty())
        setText(plain(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    if (InRange()) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    // Out of range: the user stays in the control.
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        QApplication::beep();
    QLineEdit::focusOutEvent(event);
    // Deferred to the event loop because the focus change is still under way here. With this as
    // context, the call is dropped if the control is destroyed first.
    QTimer::singleShot(0, this, [this] {
        setFocus();
        selectAll();
    });
}

// Catches Tab before the focus moves; returning true tells Qt the move was dealt with, so the user
// stays.
bool TNumEdit::focusNextPrevChild(bool next) {
    if (!InRange()) {
        if (OnOutOfRange)
            OnOutOfRange(*this);
        else
            QApplication::beep();
        selectAll();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    // Done after the base call, which places the caret and clears the selection. A click in a
    // field already focused keeps its caret.
    if (!hadFocus && event->button() == Qt::LeftButton)
        selectAll();
}

// True lets keyPressEvent go on with the key, which may have been changed from point to comma;
// false means it was refused or already carried out here.
bool TNumEdit::filterKey(QChar& key) {
    const QChar sep = DecimalSeparator();
    const ushort ctrlC = 3, backspace = 8, ctrlV = 22, ctrlX = 24;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = sep;
    const ushort code = key.unicode();
    const bool allowed = code == ctrlC || code == backspace || code == ctrlV || code == ctrlX || key == sep ||
                         key == QLatin1Char('-') || key.isDigit();
    // Nothing but another minus may go in front of the sign of a negative number.
    const bool blockedBySign = Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-');
    if (!allowed || blockedBySign || (key == sep && decimals_ == 0)) {
        QApplication::beep();
        return false;
    }
    if (key == QLatin1Char('-')) {
        if (allSelected())
            return true;
        const int caret = cursorPosition();
        const int before = text().length();
        const double v = Value();
        // Minus toggles the sign wherever the caret is: "12,5" with the caret at 2 becomes "-12,5"
        // with the caret at 3. A value of 0 stays unchanged.
        if (v > 0)
            setText(QLatin1Char('-') + text());
        else if (v < 0)
            setText(text().mid(1));
        setCursorPosition(qMax(0, caret + text().length() - before));
        return false;
    }
    if (key == sep) {
        const int at = text().indexOf(sep);
        if (at >= 0 && !allSelected()) {
            setCursorPosition(at + 1);
            return false;
        }
        const int caret = cursorPosition();
        // Digits right of the new comma are cut to fit: "12345" with two decimals and the caret at
        // 2 becomes "1234", then "12,34".
        if (!allSelected() && caret + decimals_ < text().length()) {
            setText(text().left(caret + decimals_));
            setCursorPosition(caret);
        }
        return true;
    }
    const int at = text().indexOf(sep);
    const int caret = cursorPosition();
    // With the decimals full, a digit typed among them pushes out the last: "12,34" with the caret
    // after the comma and a 9 typed gives "12,93". At the end of the text the digit is refused.
    if (at >= 0 && caret > at && text().length() - at - 1 >= decimals_ && !hasSelectedText()) {
        if (caret < text().length()) {
            setText(text().left(text().length() - 1));
            setCursorPosition(caret);
        } else if (code != backspace) {
            QApplication::beep();
            return false;
        }
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.size() != 1 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab) {
        QLineEdit::keyPressEvent(event);  // navigation and editing keys
        return;
    }
    QChar key = typed.at(0);
    if (!filterKey(key))
        return;
    if (key.unicode() < 32) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Inserts the filtered key and not the event's own text, so that a typed point arrives as a
    // comma.
    insert(QString(key));
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).adjusted(2, 0, -2, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.drawText(area, int(alignment()), DisplayText());
}

} // namespace praxo
