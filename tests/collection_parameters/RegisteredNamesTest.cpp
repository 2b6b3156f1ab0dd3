// "Gera Remessa" and "Processa Retorno" list the registered writers and readers: a chosen
// name is written to the row as a typed one; without any registered, the user is told.
#include "ParametrosFixture.h"

#include <QAction>
#include <QCompleter>
#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

// Puts lists of writer and reader names behind the editor's remittance and return fields and
// follows a chosen name into the database. A provider function, set on the editor class and not on
// one editor, supplies the names; an action on each edit opens them through a completer. Each test
// stores its editor steps with onEditor and then clicks B_Altera, whose modal call runs them.
// Since the provider outlives the editor, TearDown puts an empty one back.
class RegisteredNamesTest : public ParametrosFixture {
protected:
    void TearDown() override {
        // A provider left in place would reach the next test, and
        // WithoutRegisteredNamesTheUserIsTold relies on there being none.
        TF_ParametrosCobrancaDetalhe::SetNomesRegistrados({});
        ParametrosFixture::TearDown();
    }
};

TEST_F(RegisteredNamesTest, EachFieldListsItsOwnKindAndTakesTheChosenName) {
    // The flag picks the kind: true answers one reader, false two writers. The different lengths
    // let the loop below tell whether a field opened the wrong list.
    TF_ParametrosCobrancaDetalhe::SetNomesRegistrados([](bool leitores) {
        return leitores ? QStringList{QStringLiteral("ex_importa_retorno_cobranca_bradesco")}
                        : QStringList{QStringLiteral("ex_gera_remessa_cobranca_bradesco"),
                                      QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador")};
    });
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        const std::pair<const char*, int> campos[] = {{"REMESSA_COBRANCA_ELETRONICA", 2}, {"RETORNO_COBRANCA_ELETRONICA", 1}};
        for (const auto& [coluna, quantos] : campos) {
            auto* edit = qobject_cast<QLineEdit*>(e.Controle(QString::fromLatin1(coluna)));
            auto* acao = edit->findChild<QAction*>(QStringLiteral("ACT_Lista_") + QString::fromLatin1(coluna));
            ASSERT_NE(acao, nullptr) << coluna;
            acao->trigger();
            ASSERT_NE(edit->completer(), nullptr) << coluna;
            EXPECT_EQ(edit->completer()->completionModel()->rowCount(), quantos) << coluna;
        }
        auto* remessa = qobject_cast<QLineEdit*>(e.Controle(QStringLiteral("REMESSA_COBRANCA_ELETRONICA")));
        // The clerk types the start of the name and takes it from the completion list with the
        // arrow keys and Enter.
        remessa->setFocus();
        remessa->selectAll();
        QTest::keyClick(remessa, Qt::Key_Delete);
        // The prefix stops at "_sac", where the second writer's name goes on and the first has
        // already ended, so just one of the two names starts with it.
        QTest::keyClicks(remessa, QStringLiteral("ex_gera_remessa_cobranca_bradesco_sac"));
        QApplication::processEvents();
        // The keys go to the popup only while it is showing; the text check below asks for the
        // full name either way.
        if (QAbstractItemView* lista = remessa->completer()->popup(); lista->isVisible()) {
            QTest::keyClick(lista, Qt::Key_Down);
            QTest::keyClick(lista, Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_EQ(remessa->text(), QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    // Row and account are read as one string because the save copies the name into conta_corrente
    // as well. A null on either side would make the whole string null and fail the comparison.
    EXPECT_EQ(stored(QStringLiteral("SELECT p.remessa_cobranca_eletronica || '|' || c.remessa_cobranca_eletronica FROM "
                                    "praxo_fin.parametros_cobranca p JOIN praxo_fin.conta_corrente c USING (sequencial_conta_corrente)"))
                  .toString(),
              QStringLiteral("ex_gera_remessa_cobranca_bradesco_sacador|ex_gera_remessa_cobranca_bradesco_sacador"));
}

TEST_F(RegisteredNamesTest, WithoutRegisteredNamesTheUserIsTold) {
    saveNewRow();
    lista->Q_ParametrosCobranca.First();
    onEditor([this](TF_ParametrosCobrancaDetalhe& e) {
        // Calls the listing directly with the reader flag, so the message expected is the one
        // about return readers.
        e.ListaNomes(QStringLiteral("RETORNO_COBRANCA_ELETRONICA"), true);
        EXPECT_EQ(lastMessage(), QStringLiteral("Nenhum leitor de retorno registrado."));
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
}

} // namespace
