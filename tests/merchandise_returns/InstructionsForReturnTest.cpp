// Without a creator installed the wizard's instruction step gets the receivables
// subsystem's own instruction screen: return mode on the order's open titles, the preset
// instruction, the controls the wizard disabled, and the return's values; what it confirms
// is linked to the return.
#include "ReturnFixture.h"

#include "receivables/instructions/TF_Instrucao_Titulo.h"
#include "receivables/instructions/TF_Instrucao_Titulo_Detalhe.h"
#include "merchandise_returns/InstructionsForReturn.h"
#include "support/ButtonsInReach.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace praxo;
using namespace praxo::test;

namespace {

// Plays the instruction step from the wizard's side: a screen is created, its presets are filled
// in, and it is run modally until the link rows can be counted in the database. The presets must
// be in place before ShowModal(), since the runner checks them on the shown screen. One runner
// answers both the instruction screen and its detail dialog.
class InstructionsForReturnTest : public ReturnFixture {};

TEST_F(InstructionsForReturnTest, TheStepOpensTheInstructionScreenInReturnModeAndItsConfirmationIsLinked) {
    sql(QStringLiteral("INSERT INTO praxo_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, codigo_motivo_devolucao, "
                       "tipo_devolucao) VALUES (77, 300, 1, 'D')"));
    // Clears the installed creator, so CriaInstrucao has to fall back on its own screen; the cast
    // below confirms which class came back.
    vizinhos::Telas().instrucao = {};
    // The test gives the return's number to lista and never to tela, yet the screen's contexto
    // must end up holding 77.
    lista.id_devolucao_pedido = 77;
    lista.VeveveRadioGroup2.ItemIndex = 1;
    std::unique_ptr<vizinhos::TF_Instrucao_Titulo> tela = vizinhos::CriaInstrucao(nullptr, session);
    ASSERT_NE(dynamic_cast<InstrucaoParaDevolucao*>(tela.get()), nullptr);
    tela->devolucao = true;
    tela->Q_Titulo_SQL = lista.Q_InstrucaoTitulo;
    tela->Q_Titulo_Params.Set(QStringLiteral("SEQUENCIAL_PEDIDO"), 300);
    tela->Desabilitados = {QStringLiteral("ComboBox1"), QStringLiteral("B_Pesquisa")};
    tela->Edit_Instrucao = QStringLiteral("12");
    tela->Lb_Instrucao = QStringLiteral("BAIXA INTEGRAL");
    bool visto = false;
    SetModalRunner([&](QDialog& d) {
        // The name is tested first because both casts are static: a detail dialog treated as the
        // instruction screen would be undefined behaviour.
        if (d.objectName() == QLatin1String("F_Instrucao_Titulo_Detalhe")) {
            QTest::mouseClick(static_cast<TF_Instrucao_Titulo_Detalhe&>(d).B_OK, Qt::LeftButton);
            return d.result();
        }
        auto& t = static_cast<TF_Instrucao_Titulo&>(d);
        visto = true;
        d.show();
        EXPECT_TRUE(t.devolucao);
        EXPECT_EQ(t.contexto.idDevolucaoPedido, 77);
        EXPECT_TRUE(t.contexto.Integral());
        EXPECT_FALSE(t.ComboBox1->isEnabled());
        EXPECT_FALSE(t.B_Pesquisa->isEnabled());
        EXPECT_EQ(t.Edit_Instrucao->text(), "12");
        EXPECT_EQ(t.Lb_Instrucao->text(), "BAIXA INTEGRAL");
        EXPECT_EQ(t.Q_Titulo.RecordCount(), 1);
        QTest::mouseClick(t.B_Adiciona, Qt::LeftButton);
        EXPECT_TRUE(EveryButtonInReach(d));  // the clerk's click lands on Confirmar
        QTest::mouseClick(t.B_Confirmar, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), "Operação confirmada !");
        return int(QDialog::Accepted);
    });
    tela->ShowModal();
    // The expectations inside the runner count only if it ran for the instruction screen, which
    // this flag proves.
    EXPECT_TRUE(visto);
    // The join counts a link only when return 77, title 9001 and the preset instruction 12 meet in
    // one row; exactly one is expected.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.devolucao_pedido_instrucao d JOIN praxo_fin.instrucao_titulo it "
                                   "ON it.sequencial_instrucao_receber = d.sequencial_instrucao "
                                   "WHERE d.id_devolucao_pedido = 77 AND it.sequencial_titulo_receber = 9001 "
                                   "AND it.codigo_instrucao_cobranca = 12")),
              1);
}

} // namespace
