// The sweep's checks catch the faults they are for, shown by planting each in a window the
// sweep then goes through: a tool button and a menu item that do nothing beside ones that
// act, and a list screen whose Localiza was cut off from its handler.
#include "ScreenSweep.h"

#include "collection/parameters/TF_ParametrosCobranca.h"
#include "database/Session.h"
#include "forms/base/BaseForms.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace praxo;
using praxo::test::Finding;
using praxo::test::ScreenSweep;

// A window as the screens build theirs: a tool bar of tool buttons, a pop-up menu reached by
// the right button, a Sair that closes it.
class Plantado : public QWidget {
public:
    // Shared by the live handlers, so its text after the sweep tells which of them ran last.
    QLabel* estado;
    QToolButton* vivo;
    QToolButton* morto;
    QToolButton* quieto;  // its handler runs and shows nothing: live all the same
    QAction* itemVivo;
    QAction* itemMorto;
    QAction* teclaViva;
    QAction* teclaMorta;

    // The object names set here are what the test looks findings up by, so renaming a control
    // means changing the expectations below as well.
    Plantado() {
        setObjectName(QStringLiteral("F_Plantado"));
        auto* layout = new QVBoxLayout(this);
        auto* barra = new QToolBar(this);
        layout->addWidget(barra);
        // The name is read as Latin-1 and the caption as UTF-8, so an accented caption survives
        // but an accented object name would not.
        auto botao = [&](const char* nome, const char* texto) {
            auto* b = new QToolButton(barra);
            b->setObjectName(QLatin1String(nome));
            b->setText(QString::fromUtf8(texto));
            barra->addWidget(b);
            return b;
        };
        vivo = botao("B_Vivo", "Localiza");
        morto = botao("B_Morto", "Imprime");
        quieto = botao("B_Quieto", "Atualiza");
        auto* sair = botao("B_Sair", "Sair");
        estado = new QLabel(this);
        estado->setObjectName(QStringLiteral("estado"));
        layout->addWidget(estado);
        // The menu is in no menu bar: the window's context-menu signal, connected below, is what
        // pops it up.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenu"));
        itemVivo = menu->addAction(QStringLiteral("&Localizar"));
        itemVivo->setObjectName(QStringLiteral("Localizar1"));
        itemMorto = menu->addAction(QStringLiteral("&Imprimir"));
        itemMorto->setObjectName(QStringLiteral("Imprimir1"));
        // An item the window answers by its key only, and one that answers nothing.
        teclaViva = new QAction(QStringLiteral("&Novo"), this);
        teclaViva->setObjectName(QStringLiteral("Novo1"));
        teclaViva->setShortcut(QKeySequence(Qt::Key_F4));
        // A shortcut only fires once its action belongs to a widget; being a child of the window
        // is not enough. The action is left out of the pop-up menu on purpose.
        addAction(teclaViva);
        teclaMorta = new QAction(QStringLiteral("&Exporta"), this);
        teclaMorta->setObjectName(QStringLiteral("Exporta1"));
        teclaMorta->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        addAction(teclaMorta);
        // Appends where the other handlers replace the text. Pressing Localiza, then the menu
        // item, then F4 gives "localizado", "localizado pelo menu", "localizado pelo menu e novo".
        connect(teclaViva, &QAction::triggered, this, [this] { estado->setText(estado->text() + QStringLiteral(" e novo")); });
        // Without this policy Qt does not emit customContextMenuRequested, and the menu could not
        // be reached.
        setContextMenuPolicy(Qt::CustomContextMenu);
        // The point arrives in the window's coordinates while popup wants screen ones, hence
        // mapToGlobal.
        connect(this, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
        connect(vivo, &QToolButton::clicked, this, [this] { estado->setText(QStringLiteral("localizado")); });
        // The empty handler still makes a connection, which separates a button that shows nothing
        // from one connected to nothing.
        connect(quieto, &QToolButton::clicked, this, [] {});
        connect(itemVivo, &QAction::triggered, this, [this] { estado->setText(QStringLiteral("localizado pelo menu")); });
        // close only hides the window, as WA_DeleteOnClose is not set; the test can therefore
        // still read the label afterwards, and the unique_ptr stays the sole owner.
        connect(sair, &QToolButton::clicked, this, &QWidget::close);
        resize(400, 200);
    }
};

// All three texts must match exactly. A false answer rules out this one finding, not other
// findings about the same control.
bool achou(const std::vector<Finding>& findings, const QString& window, const QString& control, const QString& what) {
    return std::find(findings.begin(), findings.end(), Finding{window, control, what}) != findings.end();
}

TEST(ScreenSweepPlantedFaults, ADeadToolButtonAndADeadMenuItemAreFoundAndTheLiveOnesAreNot) {
    ScriptedDialogs dialogs;
    ScreenSweep sweep(dialogs);
    // Declared outside the opener so that the window outlives the sweep and can be examined after
    // it.
    std::unique_ptr<Plantado> aberta;
    sweep.SweepScreen(QStringLiteral("plantado"), QStringLiteral("F_Plantado"), [&] {
        aberta = std::make_unique<Plantado>();
        aberta->show();
        return 0;
    });
    ASSERT_TRUE(aberta);
    Plantado& janela = *aberta;
    const auto& f = sweep.Findings();
    const QString w = QStringLiteral("F_Plantado");
    EXPECT_TRUE(achou(f, w, QStringLiteral("B_Morto"), QStringLiteral("button connected to nothing")));
    EXPECT_TRUE(achou(f, w, QStringLiteral("Imprimir1"), QStringLiteral("menu item connected to nothing")));
    EXPECT_FALSE(achou(f, w, QStringLiteral("B_Vivo"), QStringLiteral("button connected to nothing")));
    EXPECT_FALSE(achou(f, w, QStringLiteral("B_Quieto"), QStringLiteral("button connected to nothing")));
    EXPECT_FALSE(achou(f, w, QStringLiteral("Localizar1"), QStringLiteral("menu item connected to nothing")));
    // Exporta1 hangs on the window and not in the menu, yet it is expected under the same wording
    // as a menu item.
    EXPECT_TRUE(achou(f, w, QStringLiteral("Exporta1"), QStringLiteral("menu item connected to nothing")));
    EXPECT_FALSE(achou(f, w, QStringLiteral("Novo1"), QStringLiteral("menu item connected to nothing")));
    // The live ones were pressed, as the clerk would: what they show is on the window.
    EXPECT_TRUE(janela.estado->text().contains(QStringLiteral("localizado pelo menu"))) << janela.estado->text().toStdString();
    // Holds together with the check above only if the key came after the menu item, whose handler
    // would have erased the appended text.
    EXPECT_TRUE(janela.estado->text().contains(QStringLiteral(" e novo"))) << janela.estado->text().toStdString();
    EXPECT_FALSE(janela.isVisible()) << "Sair closed the window";
}

TEST(ScreenSweepPlantedFaults, AListWhoseLocalizaIsCutOffIsFound) {
    PRAXO_REQUIRE_DATABASE();
    test::TestDatabase db;
    db.AdminExecFolder(QStringLiteral(PRAXO_SOURCE_DIR "/database/schema/demo"));
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(db.ConnectAsHost(1));
    auto dialogs = std::make_shared<ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(false);
    SetDialogBackend(dialogs);
    // The untouched screen goes first as the control case: the finding must be absent there and
    // present once the button is cut off.
    for (const bool cortado : {false, true}) {
        SCOPED_TRACE(cortado ? "Localiza cut off" : "as built");
        ScreenSweep sweep(*dialogs);
        // Turns null by itself if the screen is destroyed during the sweep, so the check after it
        // never sees a dangling pointer.
        QPointer<TF_ParametrosCobranca> lista;
        const QString nome = QStringLiteral("F_ParametrosCobranca");
        sweep.SweepScreen(QStringLiteral("parâmetros"), nome, [&] {
            lista = new TF_ParametrosCobranca(session);
            // The null receiver and method drop every connection of the button's clicked signal,
            // whoever made it. This happens before the sweep sees the screen.
            if (cortado)
                QObject::disconnect(lista->B_Localiza, &QToolButton::clicked, nullptr, nullptr);
            lista->show();
            return 0;
        });
        ASSERT_TRUE(lista);
        // With another object name the lookup below would find nothing, and the "as built" pass
        // would succeed without proving anything.
        EXPECT_EQ(lista->objectName(), nome);
        EXPECT_EQ(achou(sweep.Findings(), nome, QStringLiteral("B_Localiza"), QStringLiteral("button connected to nothing")),
                  cortado);
        // The screen has no parent to delete it, and it must go before the next pass opens another
        // and before the session it was given ends.
        delete lista.data();
    }

    SetDialogBackend(nullptr);
}

} // namespace
