/*
 * Extends TDBEdit with two checks switched on through QuarlendOptions. While keys arrive, Number
 * restricts the text to digits and one decimal separator. When focus leaves, Validate has the text
 * tested as a CNPJ or CPF, according to Types, and a failed test shows a warning and brings the
 * focus back. The two number tests are static and need only the text.
 */
#include "kvDBEdit.h"

#include "TNumEdit.h"

#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QTimer>

namespace praxo {

namespace {

// The digits of a tax number written only with the allowed punctuation; false when any
// other character appears.
bool digitsOf(const QString& text, const QString& punctuation, QList<int>& digits) {
    for (QChar c : text) {
        // QChar::isDigit also accepts digits of other scripts, hence the ASCII bound.
        if (c.isDigit() && c.unicode() < 128)
            digits << c.digitValue();
        else if (!punctuation.contains(c))
            return false;
    }
    return true;
}

} // namespace

void TkvDBEdit::TQuarlend::Assign(const TQuarlend& source) {
    Types = source.Types;
    Number = source.Number;
}

bool TkvDBEdit::TQuarlend::ValidaCNPJ(const QString& S) {
    QList<int> d;
    if (!digitsOf(S, QStringLiteral(" -./"), d))
        return false;
    // No digits passes, even when punctuation remains, so a blank field can be left.
    if (d.isEmpty())
        return true;
    if (d.size() != 14)
        return false;
    static const int first[] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static const int second[] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += d[i] * first[i];
    // A remainder of 10 counts as check digit 0.
    if (sum % 11 % 10 != d[12])
        return false;
    sum = 0;
    // The thirteenth digit summed is the first check digit, already proven above.
    for (int i = 0; i < 13; ++i)
        sum += d[i] * second[i];
    return sum % 11 % 10 == d[13];
}

bool TkvDBEdit::TQuarlend::ValidaCPF(const QString& S) {
    QList<int> d;
    if (!digitsOf(S, QStringLiteral(" -."), d))
        return false;
    if (d.isEmpty())
        return true;
    if (d.size() != 11)
        return false;
    // Weights run 1 to 9: 123456789 sums to 285, remainder 10, so the first check digit is 0. The
    // second sum is 240, remainder 9, making 123456789-09 valid.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (i + 1) * d[i];
    const int d1 = sum % 11 % 10;
    if (d1 != d[9])
        return false;
    sum = 0;
    for (int i = 1; i < 9; ++i)
        sum += i * d[i];
    sum += 9 * d1;
    return sum % 11 % 10 == d[10];
}

TkvDBEdit::TkvDBEdit(Dataset& dataset, QString fieldName, QWidget* parent)
    : TDBEdit(dataset, std::move(fieldName), parent) {}

void TkvDBEdit::keyPressEvent(QKeyEvent* event) {
    // Keys without text, such as arrows, and Ctrl shortcuts must reach the base edit or navigation
    // and copying would stop.
    if (!QuarlendOptions.Number || event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || (event->modifiers() & Qt::ControlModifier)) {
        TDBEdit::keyPressEvent(event);
        return;
    }
    const QChar key = event->text().at(0);
    if (key.isDigit() && key.unicode() < 128) {
        TDBEdit::keyPressEvent(event);
        return;
    }
    if (key != QLatin1Char(',') && key != QLatin1Char('.'))
        return;  // discarded: no other character, not even a minus sign
    const QChar separator = DecimalSeparator();
    if (text().contains(separator))
        return;
    // Either "," or "." enters the separator DecimalSeparator gives, so a numeric keypad's point
    // works too.
    QKeyEvent converted(event->type(), event->key(), event->modifiers(), QString(separator));
    TDBEdit::keyPressEvent(&converted);
}

bool TkvDBEdit::ValidaSaida() {
    if (!QuarlendOptions.Validate)
        return true;
    QString message;
    if (QuarlendOptions.Types == TTipo::Cnpj && !TQuarlend::ValidaCNPJ(text()))
        message = QStringLiteral("O CNPJ Informado é Inválido !");
    else if (QuarlendOptions.Types == TTipo::Cpf && !TQuarlend::ValidaCPF(text()))
        message = QStringLiteral("O CPF Informado é Inválido !");
    if (message.isEmpty())
        return true;
    Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning), message, mbOK, mbOK);
    selectAll();
    return false;
}

void TkvDBEdit::focusOutEvent(QFocusEvent* event) {
    TDBEdit::focusOutEvent(event);
    // A popup menu or a switch of window is not leaving the field, so nothing is validated then.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Refocusing waits for the event loop, after the current focus change has finished; with this
    // as context, the call is dropped if the edit is destroyed first.
    if (!ValidaSaida())
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
}

} // namespace praxo
