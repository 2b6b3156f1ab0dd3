// The two login dialogs of the collection parameters. The lock login accepts a user whose
// password is right and who holds the admin role directly; the homologation login accepts
// only the current database user, typed exactly, with the right password.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace praxo {

class Session;

class TF_LoginBase : public QDialog {
    Q_OBJECT
public:
    QLineEdit* EDT_User;
    QLineEdit* EDT_PW;
    QPushButton* B_OK;
    QPushButton* B_Cancel;
    virtual void B_OKClick() = 0;

protected:
    TF_LoginBase(Session& session, const QString& caption, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    Session& session_;
};

class TF_Login_ParametrosCobranca : public TF_LoginBase {
    Q_OBJECT
public:
    explicit TF_Login_ParametrosCobranca(Session& session, QWidget* parent = nullptr);
    void B_OKClick() override;
};

class TF_Login_Homologacao : public TF_LoginBase {
    Q_OBJECT
public:
    explicit TF_Login_Homologacao(Session& session, QWidget* parent = nullptr);
    void B_OKClick() override;

private:
    QString FUser;
};

} // namespace praxo
