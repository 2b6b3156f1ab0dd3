// Single-line edit for amounts and quantities. Unfocused it shows the value formatted with
// thousand separators; focused it shows the plain number and lets through only keys that
// keep the text a number. The text is the only storage of the value.
#pragma once

#include <QLineEdit>

#include <functional>

namespace praxo {

// The decimal separator of the amounts the edits take and show: the Brazilian ",", whatever
// the locale of the machine.
QChar DecimalSeparator();

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Digits and the first decimal separator count; everything else is ignored; a "-" in
    // the first position negates. A text equal to the control's name reads 0.
    static double ParseText(const QString& text);
    double Value() const;
    void SetValue(double value);

    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool on);
    Qt::Alignment TextAlignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment alignment);

    double MinValue = 0;
    double MaxValue = 0;  // both 0: no range
    std::function<void(TNumEdit&)> OnOutOfRange;

    // What the control paints while it has no focus.
    QString DisplayText() const;
    bool InRange() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString plain(double value) const;
    bool allSelected() const;
    bool filterKey(QChar& key);  // false: the key is swallowed

    int decimals_ = 2;
    bool showSeparator_ = true;
};

} // namespace praxo
