// The lock of the general collection parameters and the two logins: a cancelled login
// writes nothing; only a correct password of a user holding the admin role directly flips
// the lock and writes the groups (in one go, or not at all); a wrong password keeps the
// dialog open; a login the server accepts without a password proves nothing; the
// homologation login wants the current user, typed exactly.
#include "ParametrosFixture.h"

#include "platform/Field.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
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
    // A general parameter typed as the clerk does: its tab brought forward in the active list,
    // the field open to typing (the groups are locked until the lock button opens them).
    void typeGeneral(const char* column, const QString& text) {
        auto* field = lista->findChild<QLineEdit*>(QStringLiteral("DBEdit_") + QLatin1String(column));
        ASSERT_NE(field, nullptr) << column;
        MakeActive(*lista);
        BringPageForward(*lista, field);
        ASSERT_TRUE(field->isEnabled()) << column;
        TypeTextAndLeaveWithTab(field, text);
    }
    void chooseDiscountForm(const char* code) {
        auto* form = lista->findChild<QComboBox*>(QStringLiteral("RDG_FormaDesconto"));
        ASSERT_NE(form, nullptr);
        MakeActive(*lista);
        BringPageForward(*lista, form);
        ASSERT_TRUE(form->isEnabled());
        ChooseDataWithArrows(form, QString::fromLatin1(code));
    }
    // The groups opened by the admin's login on the lock button.
    void unlock() {
        login(QStringLiteral("praxo_adm_direto"), DemoLoginPassword());
        QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
        ASSERT_EQ(lockState(), QStringLiteral("0/-/1"));
        ASSERT_EQ(lista->B_Bloqueio->text(), QStringLiteral("Gravar e Bloquear"));
    }
};

// Whether the lock button opens the groups or saves what was typed in them, a cancelled login
// leaves lock and groups as stored.
TEST_F(LockTest, CancellingTheLoginWritesNothing) {
    struct Case {
        const char* what;
        bool typedInOpenGroups;
        const char* state;
        const char* button;
    };
    for (const Case& c : {Case{"locked", false, "1/-/1", "Desbloquear"}, Case{"opened and typed in", true, "0/-/1", "Gravar e Bloquear"}}) {
        SCOPED_TRACE(c.what);
        if (c.typedInOpenGroups) {
            unlock();
            typeGeneral("DIRETORIO_REMESSA", QStringLiteral("/tmp/remessas"));
        }
        login({}, {}, true);
        QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
        EXPECT_EQ(lockState(), QString::fromLatin1(c.state));
        EXPECT_EQ(lista->B_Bloqueio->text(), QString::fromLatin1(c.button));
        EXPECT_EQ(lista->GBX_RemessaRetorno->isEnabled(), c.typedInOpenGroups);
    }
}

TEST_F(LockTest, ADirectAdminUnlocksWritingTheGroupsAndLocksAgain) {
    EXPECT_FALSE(lista->GBX_RemessaRetorno->isEnabled());
    unlock();
    EXPECT_TRUE(lista->GBX_RemessaRetorno->isEnabled());
    typeGeneral("DIRETORIO_REMESSA", QStringLiteral("/tmp/remessas"));
    chooseDiscountForm("D");  // the abatement instruction is then dropped
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lockState(), QStringLiteral("1//tmp/remessas/-"));
    EXPECT_EQ(lista->B_Bloqueio->text(), QStringLiteral("Desbloquear"));
    EXPECT_FALSE(lista->GBX_ImpressaoBoleto->isEnabled());
    EXPECT_FALSE(lista->GBX_RemessaRetorno->isEnabled());
}

TEST_F(LockTest, AnUnknownAccountNumberLeavesTheLockAsItWas) {
    unlock();
    typeGeneral("NUMERO_CONTA", QStringLiteral("9999"));
    QTest::mouseClick(lista->B_Bloqueio, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Conta Corrente Inexistente !"));
    EXPECT_EQ(lockState(), QStringLiteral("0/-/1"));
    EXPECT_EQ(lista->B_Bloqueio->text(), QStringLiteral("Gravar e Bloquear"));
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
