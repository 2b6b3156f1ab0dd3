// The borderless error window: the translated message, an OK button, and a context menu
// that copies the technical information.
#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace praxo {

class TF_Erro;

class TF_ErroWindow : public QDialog {
    Q_OBJECT
public:
    explicit TF_ErroWindow(const TF_Erro& handler, QWidget* parent = nullptr);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    void sizeToText();
    const TF_Erro& handler_;
    QLabel* Image1;
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
};

} // namespace praxo
