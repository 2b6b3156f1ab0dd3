// The lock of the general collection parameters and the two logins: a cancelled login
// writes nothing; only a correct password of a user holding the admin role directly flips
// the lock and writes the groups (in one go, or not at all); a wrong password keeps the
// dialog open; a login the server accepts without a password proves nothing; the
// homologation login wants the current user, typed exactly.
#include "ParametrosFixture.h"

#include "platform/Field.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

class LockTest : public ParametrosFixture {
protected:
    QString lockState() {
        return stored(QStringLiteral("SELECT parametros_cob_bloqueados || '/' || COALESCE(diretorio_remessa, '-') || '/' || "
                                     "COALESCE(instrucao_abatimento_cobranca::text, '-') FROM praxo_fin.parametros "
                                     "WHERE codigo_empresa = 1"))
            .toString();
    }
    // The user and the password typed as the clerk does, key by key into the shown login,
    // leaving each field with Tab.
    static void typeLogin(TF_LoginBase& l, const QString& user, const QString& password) {
        MakeActive(l);
        EXPECT_TRUE(l.isActiveWindow());
        TypeTextAndLeaveWithTab(l.EDT_User, user);
        TypeTextAndLeaveWithTab(l.EDT_PW, password);
    }
    void login(const QString& user, const QString& password, bool cancel = false) {
        onLogin([=](TF_LoginBase& l) {
            if (cancel) {
                QTest::mouseClick(l.B_Cancel, Qt::LeftButton);
                return;
            }
            typeLogin(l, user, password);
            QTest::mouseClick(l.B_OK, Qt::LeftButton);
            if (l.isVisible())
                QTest::mouseClick(l.B_Cancel, Qt::LeftButton);
        });
    }
    void typeGeneral(const char* column, const QVariant& value) {
        lista->Q_ParametrosGerais.FieldByName(QString::fromLatin1(column)).SetValue(value);
    }
};

TEST_F(LockTest, CancellingTheLoginWritesNothing) {
    typeGeneral("DIRETORIO_REMESSA", QStringLiteral("/tmp/remessas"));
    login({}, {}, true);
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lockState(), QStringLiteral("1/-/1"));
    EXPECT_EQ(lista->B_Bloqueio->text(), QStringLiteral("Desbloquear"));
    EXPECT_FALSE(lista->GBX_RemessaRetorno->isEnabled());
}

TEST_F(LockTest, ADirectAdminUnlocksWritingTheGroupsAndLocksAgain) {
    typeGeneral("DIRETORIO_REMESSA", QStringLiteral("/tmp/remessas"));
    typeGeneral("TIPO_DESCONTO_COBRANCA", QStringLiteral("D"));  // the abatement instruction is then dropped
    login(QStringLiteral("praxo_adm_direto"), DemoLoginPassword());
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lockState(), QStringLiteral("0//tmp/remessas/-"));
    EXPECT_EQ(lista->B_Bloqueio->text(), QStringLiteral("Gravar e Bloquear"));
    EXPECT_TRUE(lista->GBX_RemessaRetorno->isEnabled());
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lockState().left(1), QStringLiteral("1"));
    EXPECT_FALSE(lista->GBX_ImpressaoBoleto->isEnabled());
}

TEST_F(LockTest, AnUnknownAccountNumberLeavesTheLockAsItWas) {
    typeGeneral("NUMERO_CONTA", 9999);
    login(QStringLiteral("praxo_adm_direto"), DemoLoginPassword());
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Conta Corrente Inexistente !"));
    EXPECT_EQ(lockState(), QStringLiteral("1/-/1"));
}

struct Refused {
    const char* name;
    const char* user;
    bool rightPassword;
    const char* message;
    bool dialogStaysOpen;
};

class LoginRefusalTest : public LockTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(LoginRefusalTest, TheLockStaysAndTheUserIsTold) {
    const Refused c = GetParam();
    bool aberto = false;
    onLogin([&](TF_LoginBase& l) {
        typeLogin(l, QString::fromLatin1(c.user), c.rightPassword ? DemoLoginPassword() : QStringLiteral("errada"));
        QTest::mouseClick(l.B_OK, Qt::LeftButton);
        aberto = l.isVisible() && l.result() == 0;
        if (l.isVisible())
            QTest::mouseClick(l.B_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    EXPECT_EQ(aberto, c.dialogStaysOpen);
    EXPECT_EQ(lockState(), QStringLiteral("1/-/1"));
}

INSTANTIATE_TEST_SUITE_P(
    Logins, LoginRefusalTest,
    ::testing::Values(
        Refused{"through_a_role", "praxo_adm_indireto", true, "Você não possui permissões para realizar essa operação.", false},
        Refused{"without_the_role", "praxo_operador", true, "Você não possui permissões para realizar essa operação.", false},
        Refused{"wrong_password", "praxo_adm_direto", false, "Senha e usuário não combinam !", true},
        Refused{"upper_case_name", "PRAXO_ADM_DIRETO", true, "Senha e usuário não combinam !", true},
        // The application login is trusted by the server: no password was proved.
        Refused{"no_password_asked", "praxo_app", false, "Senha e usuário não combinam !", true}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST_F(LockTest, TheHomologationLoginWantsTheCurrentUserTypedExactly) {
    TF_Login_Homologacao login(session);
    login.show();
    typeLogin(login, QStringLiteral("praxo_adm_direto"), DemoLoginPassword());  // another user, right password
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Credenciais incompatíveis. Tente novamente."));
    EXPECT_EQ(login.result(), int(QDialog::Rejected));
    EXPECT_FALSE(login.isVisible());

    TF_Login_Homologacao errada(session);
    errada.show();
    typeLogin(errada, QStringLiteral("praxo_app"), QStringLiteral("x"));  // trusted: no password proved
    QTest::mouseClick(errada.B_OK, Qt::LeftButton);
    EXPECT_TRUE(errada.isVisible());
    EXPECT_EQ(lastMessage(), QStringLiteral("Senha e usuário não combinam !"));
}

} // namespace
