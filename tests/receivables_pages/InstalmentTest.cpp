// Instalments from the title editor: the numbering that continues the title's number, the
// due dates a step of days apart, copies that start open, and a duplicate number that
// leaves no copy at all.
#include "PagesFixture.h"

#include "receivables/TF_GerarParcelasContasReceber.h"

#include "platform/DateFormat.h"

#include <QLineEdit>

#include "forms/base/DataControls.h"
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <vector>

using namespace praxo;
using namespace praxo::test;

namespace {

TEST(InstalmentStartTest, TheTitleNumberGivesThePrefixAndTheNextCounter) {
    struct Case {
        const char* numero;
        const char* separador;
        const char* prefixo;
        int contador;
    };
    const Case cases[] = {
        {"123/2", "/", "123", 3},
        {"123-2", "/", "123", 3},   // "-" counts as the separator too
        {"123", "-", "", 124},      // no separator: the whole number is the instalment
        {"ABC", "-", "", 1},        // not a number: the counter starts at 1
        {"10-2-X", "-", "10", 3},   // a suffix after the second separator is left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        const InicioParcelas p = ProximaParcela(QString::fromUtf8(c.numero), QString::fromUtf8(c.separador));
        EXPECT_EQ(p.prefixo.toStdString(), c.prefixo);
        EXPECT_EQ(p.contador, c.contador);
    }
}

class InstalmentTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        session.Execute("UPDATE praxo_fin.parametros SET separador_sufixo_parcela = '/'");
        session.Execute("UPDATE praxo_fin.titulo_receber SET numero_titulo = '123/2', numero_titulo_banco = '777', "
                        "data_vencimento_original = current_date + 20");
    }
    // The clerk's way: Novo, the title typed field by field, "Gerar Parcelas" pressed and the
    // dialog filled with keys and confirmed, once per entry of `rodadas`; the editor then
    // closes without saving more. Title 101 keeps a number of its own so the typed one is no
    // duplicate of it.
    void geraNoNovo(const char* especie, const std::vector<const char*>& rodadas,
                    std::function<void(TF_GerarParcelasContasReceber&)> depois = {}) {
        session.Execute("UPDATE praxo_fin.titulo_receber SET numero_titulo = 'T-101' WHERE sequencial_titulo_receber = 101");
        list->Pesquisa();
        int mostrado = 0;
        bool editado = false;
        handlers["F_Titulo_Receber_Novo_Detalhe"] = [&](QDialog& d) {
            editado = true;
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
            type(e.Edit("NUMERO_TITULO"), "123/2");  // issued today, as a new title is
            type(e.Edit("CODIGO_ESPECIE"), QString::fromUtf8(especie));  // "" clears the one offered
            type(e.Edit("CODIGO_CLIENTE"), "1");
            type(e.Edit("CODIGO_EMPENHO"), "3101");
            type(e.Edit("DATA_VENCIMENTO_ORIGINAL"), FormatDate(QDate::currentDate().addDays(20)));
            type(e.Edit("ID_ESPECIE_COBRANCA"), "1");
            type(e.Edit("VALOR"), "1000");
            for (const char* parcelas : rodadas) {
                SCOPED_TRACE(parcelas);
                handlers["F_GerarParcelasContasReceber"] = [&](QDialog& gd) {
                    ++mostrado;
                    auto& g = static_cast<TF_GerarParcelasContasReceber&>(gd);
                    EXPECT_TRUE(g.ProjecaoDias->isChecked());
                    EXPECT_EQ(g.Edit2->text(), "30");
                    MakeActive(g);
                    TypeOver(g.Edit1, QString::fromUtf8(parcelas));
                    QTest::mouseClick(g.B_OK, Qt::LeftButton);
                    if (depois)
                        depois(g);
                };
                ASSERT_TRUE(e.B_GerarParcelas->isEnabled());
                QTest::mouseClick(e.B_GerarParcelas, Qt::LeftButton);
            }
            dialogs->SetDefaultConfirmation(false);
            QTest::mouseClick(e.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            dialogs->SetDefaultConfirmation(true);
        };
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
        EXPECT_TRUE(editado);
        EXPECT_EQ(mostrado, int(rodadas.size()));
    }
    void gera(const char* parcelas, std::function<void(TF_GerarParcelasContasReceber&)> depois = {}) {
        geraNoNovo("DM", {parcelas}, std::move(depois));
    }
    // The title the clerk typed, stored before its instalments were made.
    static constexpr const char* kDigitado = "numero_titulo = '123/2' AND sequencial_titulo_receber <> 101";
};

// A stored title opened with "Altera" offers no instalments: the button is greyed and a
// click on it opens nothing and stores nothing. The clerk makes instalments while typing a
// new title (the last case here).
TEST_F(InstalmentTest, AStoredTitleOpenedForChangeOffersNoInstalments) {
    bool gerarMostrado = false;
    handlers["F_GerarParcelasContasReceber"] = [&](QDialog& d) {
        gerarMostrado = true;
        d.reject();
    };
    const int antes = stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt();
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_TRUE(e.B_GerarParcelas->isVisible());
        EXPECT_FALSE(e.B_GerarParcelas->isEnabled());
        QTest::mouseClick(e.B_GerarParcelas, Qt::LeftButton);
    });
    EXPECT_FALSE(gerarMostrado);
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(), antes);
}

TEST_F(InstalmentTest, OneInstalmentFallsDueThirtyDaysAfterTheTitleAndStartsOpen) {
    QString numero;
    gera("1", [&](TF_GerarParcelasContasReceber& g) {
        numero = g.v_numero_titulo;
        EXPECT_GT(g.v_new_sequencial, 0);
        EXPECT_EQ(lastMessage(), "Parcelas geradas com sucesso !");
    });
    const QString esperado = stored("SELECT pkg_titulo_receber.formatanumerotituloreceber(1, '123', 3, NULL, NULL)").toString();
    EXPECT_EQ(numero, esperado);
    EXPECT_EQ(stored(QStringLiteral("SELECT concat_ws('|', valor, data_vencimento - current_date, data_vencimento_original - current_date,"
                                    " numero_titulo_banco, (data_baixa IS NULL)::int, valor_recebido)"
                                    "  FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber <> 101 AND numero_titulo <> '123/2'"))
                  .toString(),
              "1000.00|50|50|.|1|0.00");
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE %1").arg(kDigitado)).toInt(), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM praxo.clausula_in WHERE chave = 33").toInt(), 1);
}

TEST_F(InstalmentTest, ADuplicateNumberCopiesNothing) {
    // The second instalment's number is taken already by the same client, species, date (the
    // typed title's, today) and company.
    db->AdminExec("INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
                  "numero_titulo, sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao, data_vencimento_original, "
                  "data_vencimento, valor, origem) SELECT 150, 1, 1, pkg_titulo_receber.formatanumerotituloreceber(1, '123', 4, NULL, NULL), "
                  "1, 1, '3101', current_date, current_date, current_date, 10, 'D' FROM praxo_fin.titulo_receber "
                  "WHERE sequencial_titulo_receber = 101");
    gera("2", [&](TF_GerarParcelasContasReceber& g) {
        EXPECT_EQ(g.v_new_sequencial, 0);
        EXPECT_EQ(lastMessage(), "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data "
                                 "emissão, espécie e empresa!");
    });
    // Title 101, the copy it clashes with and the title typed: no instalment besides.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE %1").arg(kDigitado)).toInt(), 1);
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(), 3);
}

TEST_F(InstalmentTest, ATitleWithoutSpeciesGetsItsCopiesAndADuplicateWithoutSpeciesIsStillFound) {
    // The title is typed with no species; "Gerar Parcelas" is pressed twice, the second time
    // for "123/3" again.
    QStringList mensagens;
    geraNoNovo("", {"2", "1"}, [&](TF_GerarParcelasContasReceber&) { mensagens << lastMessage(); });
    EXPECT_EQ(mensagens, QStringList({QStringLiteral("Parcelas geradas com sucesso !"),
                                      QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo "
                                                     "número, cliente, data emissão, espécie e empresa!")}));
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_especie_titulo IS NULL").toInt(), 3);
    EXPECT_EQ(stored("SELECT count(*) FROM praxo_fin.titulo_receber").toInt(), 4);  // with title 101
}

// A title numbered without a separator ("5555") gives instalments numbered by the counter
// that continues it; none is stored without a number, no false duplicate stops the second,
// and the list shows every instalment made once the editor closes.
TEST_F(InstalmentTest, ATitleNumberedWithoutSeparatorGivesNumberedInstalmentsTheListShows) {
    const struct {
        const char* parcelas;
        QStringList numeros;
    } cases[] = {{"2", {"5556", "5557"}}, {"1", {"5556"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parcelas);
        session.Execute("DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber <> 101");
        QString mensagem;
        handlers["F_Titulo_Receber_Novo_Detalhe"] = [&](QDialog& d) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(d);
            type(e.Edit("NUMERO_TITULO"), "5555");
            type(e.Edit("CODIGO_CLIENTE"), "1");
            type(e.Edit("CODIGO_EMPENHO"), "3101");
            type(e.Edit("DATA_VENCIMENTO_ORIGINAL"), FormatDate(QDate::currentDate().addDays(20)));
            type(e.Edit("VALOR"), "1000");
            handlers["F_GerarParcelasContasReceber"] = [&](QDialog& g) {
                auto& gerar = static_cast<TF_GerarParcelasContasReceber&>(g);
                gerar.Edit1->setFocus();
                gerar.Edit1->selectAll();
                QTest::keyClicks(gerar.Edit1, QString::fromLatin1(c.parcelas));
                QTest::mouseClick(gerar.B_OK, Qt::LeftButton);
                mensagem = lastMessage();
            };
            QTest::mouseClick(e.B_GerarParcelas, Qt::LeftButton);
            dialogs->SetDefaultConfirmation(false);
            QTest::mouseClick(e.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
            dialogs->SetDefaultConfirmation(true);
        };
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
        EXPECT_EQ(mensagem, "Parcelas geradas com sucesso !");
        EXPECT_EQ(stored("SELECT string_agg(coalesce(numero_titulo, '<nulo>'), ',' ORDER BY numero_titulo) FROM praxo_fin.titulo_receber "
                         "WHERE sequencial_titulo_receber <> 101 AND numero_titulo IS DISTINCT FROM '5555'").toString(),
                  c.numeros.join(','));
        QStringList listados;
        for (q().First(); !q().Eof(); q().Next())
            listados << q().FieldByName("NUMERO_TITULO").AsString();
        for (const QString& n : c.numeros)
            EXPECT_TRUE(listados.contains(n)) << qPrintable(n) << " in " << qPrintable(listados.join(','));
    }
}

} // namespace
