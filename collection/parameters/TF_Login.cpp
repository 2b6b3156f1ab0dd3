/*
 * Asks for a database user and password and ends as accepted or rejected, which is the whole
 * answer the caller gets. The base class builds the window and sends the OK button to B_OKClick,
 * where each derived dialog checks the password first and then its own condition. A wrong password
 * leaves the dialog open for another try, while a right password that fails the second condition
 * closes it as rejected.
 */
#include "TF_Login.h"

#include "LoginBanco.h"

#include "database/SessionRoutines.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace praxo {

TF_LoginBase::TF_LoginBase(Session& session, const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário"), this));
    auto* form = new QFormLayout;
    EDT_User = new QLineEdit(this);
    EDT_User->setObjectName(QStringLiteral("EDT_User"));
    EDT_PW = new QLineEdit(this);
    EDT_PW->setObjectName(QStringLiteral("EDT_PW"));
    EDT_PW->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Usuário"), EDT_User);
    form->addRow(QStringLiteral("Senha"), EDT_PW);
    layout->addLayout(form);
    auto* botoes = new QHBoxLayout;
    B_OK = new QPushButton(QStringLiteral("&OK"), this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    // As the default button it is also pressed by Enter in either edit.
    B_OK->setDefault(true);
    B_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancel);
    layout->addLayout(botoes);
    connect(B_OK, &QPushButton::clicked, this, [this] { RunGuarded([this] { B_OKClick(); }); });
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The derived constructors fill in the user before the dialog is shown, so the cursor can go
// straight to the password; with no user known it stays on the normal first field.
void TF_LoginBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!EDT_User->text().trimmed().isEmpty())
        EDT_PW->setFocus();
}

TF_Login_ParametrosCobranca::TF_Login_ParametrosCobranca(Session& session, QWidget* parent)
    : TF_LoginBase(session, QStringLiteral("Login"), parent) {
    setObjectName(QStringLiteral("F_Login_ParametrosCobranca"));
    EDT_User->setText(UsuarioBanco(session));
}

void TF_Login_ParametrosCobranca::B_OKClick() {
    const ResultadoLogin login = ConfereSenha(session_, EDT_User->text(), EDT_PW->text());
    if (!login.aceito) {
        ShowError(QStringLiteral("Senha e usuário não combinam !"));
        EDT_PW->setFocus();
        return;
    }
    // The role is looked up for the user typed here, who need not be the one connected. The name
    // is trimmed for this check, though the password check got it as typed.
    if (UsuarioTemPapelDireto(session_, EDT_User->text().trimmed(), QStringLiteral("PRAXO_ADMIN"))) {
        accept();
        return;
    }
    ShowError(QStringLiteral("Você não possui permissões para realizar essa operação."));
    reject();
}

// FUser keeps the connected user as read when the dialog is built; the edit can be changed, so
// B_OKClick compares against this copy.
TF_Login_Homologacao::TF_Login_Homologacao(Session& session, QWidget* parent)
    : TF_LoginBase(session, QStringLiteral("Login Homologação"), parent), FUser(UsuarioBanco(session)) {
    setObjectName(QStringLiteral("F_Login_Homologacao"));
    // The current user is proposed; the password is what confirms.
    EDT_User->setText(FUser);
}

void TF_Login_Homologacao::B_OKClick() {
    const ResultadoLogin login = ConfereSenha(session_, EDT_User->text(), EDT_PW->text());
    if (!login.aceito) {
        // The server's own message, or the trust case, which proved no password.
        ShowError(login.erro.isEmpty() ? QStringLiteral("Senha e usuário não combinam !") : login.erro);
        EDT_PW->setFocus();
        return;
    }
    // The comparison is exact, so another letter case or an extra blank is refused even when the
    // password was accepted.
    if (EDT_User->text() != FUser) {
        ShowError(QStringLiteral("Credenciais incompatíveis. Tente novamente."));
        reject();
        return;
    }
    accept();
}

} // namespace praxo
