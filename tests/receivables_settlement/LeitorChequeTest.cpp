// The cheque's magnetic line typed and read: the CMC-7 positions of bank, agency, cheque
// number and account, a line of another length refused, lines framed by STX "<" ... ":" ETX
// on a pseudo-terminal however the bytes arrive, and a reader that cannot be opened.
#include "Fixture.h"
#include "support/TypeAndLeave.h"

#include "receivables/settlement/LeitorCheque.h"
#include "receivables/settlement/TF_Recebimento_Titulo_Cheque_Detalhe.h"
#include "receivables/settlement/ContextoLiquidacao.h"

#include "forms/base/ModalPresenter.h"
#include "routines/files/SystemRoutines.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <pty.h>
#include <unistd.h>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

// Drives the cheque line from raw characters to the fields of the cheque dialog. Two plain tests
// cover the parser LeLinhaCmc7 and the byte framer SeparadorCmc7; the fixture tests then open the
// real dialog with a working port, a port that does not exist, and no reader row. This 30-digit
// line is the shared sample: the other inputs are cut from it, wrapped around it or compared with
// it. In the dialog tests the reader row must be stored before the dialog is built, and the checks
// on the open dialog run inside the modal runner that Edita calls.
const QString kLinha = QStringLiteral("237012340180001236500009876541");

// Counting from 1, the expected values sit at positions 1-3 (bank 237), 4-7 (agency 0123), 12-17
// (cheque 000123) and 24-29 (account 987654, without the zeros before it). The length is judged
// after the separators are gone: 8 + 10 + 12 digits make 30 in the second case.
TEST(LinhaCmc7, PositionsOfTheLine) {
    const struct {
        QString entrada;
        bool valida;
    } casos[] = {
        {kLinha, true},
        {QStringLiteral("<23701234<0180001236>500009876541:"), true},  // separators go
        {kLinha.left(29), false},
        {kLinha + QStringLiteral("1"), false},
        {QString(), false},
    };
    for (const auto& c : casos) {
        const auto l = LeLinhaCmc7(c.entrada);
        ASSERT_EQ(l.has_value(), c.valida) << qPrintable(c.entrada);
        if (!l)
            continue;
        EXPECT_EQ(l->codigoBanco, QStringLiteral("237"));
        EXPECT_EQ(l->codigoAgencia, QStringLiteral("0123"));
        EXPECT_EQ(l->numeroCheque, QStringLiteral("000123"));
        EXPECT_EQ(l->numeroConta, QStringLiteral("987654"));
        // The stored code is the bare digits, so the input with separators must also come out
        // equal to kLinha.
        EXPECT_EQ(l->codigoBarra, kLinha);
    }
}

// One SeparadorCmc7 is kept through all calls because an unfinished frame has to survive from one
// Alimenta to the next.
TEST(SeparadorCmc7, FramesHoweverTheBytesArrive) {
    SeparadorCmc7 s;
    QStringList linhas;
    auto junta = [&](const QString& l) { linhas << l; };
    // The "<" also ends the \x02 escape; a hex digit directly after it would be read as part of
    // the same character.
    const QByteArray quadro = "\x02<" + kLinha.toLatin1() + ":\x03";
    // Noise before, a frame split in two, then two frames in one burst.
    s.Alimenta("lixo", junta);
    // The first 10 bytes are STX, "<" and 8 digits, so nothing can be delivered until the second
    // call brings the rest.
    s.Alimenta(quadro.left(10), junta);
    s.Alimenta(quadro.mid(10), junta);
    s.Alimenta(quadro + quadro, junta);
    // A frame broken by a new start is dropped.
    s.Alimenta("\x02<123" + quadro, junta);
    // Four lines: one from the split frame, two from the burst and one after the broken start,
    // whose "123" must not leak into it.
    EXPECT_EQ(linhas, (QStringList{kLinha, kLinha, kLinha, kLinha}));
}

class LeitorChequeTest : public test::LiquidacaoBase {
protected:
    void SetUp() override {
        test::LiquidacaoBase::SetUp();
        if (IsSkipped())
            return;
        // Turns the reader on for the installation; the port itself comes from the station's row,
        // which each test adds through leitor or leaves out.
        session.Execute(QStringLiteral("UPDATE praxo.config_praxo SET utiliza_leitor_cheque = 1"));
        contexto = std::make_unique<ContextoLiquidacao>(ContextoLiquidacao{session, 1, 3, QStringLiteral("C"), QDate(2026, 3, 11)});
    }
    // The runner captures locals of the test by reference, so it is removed before another test
    // could call it.
    void TearDown() override {
        SetModalRunner({});
        test::LiquidacaoBase::TearDown();
        SetDialogBackend(nullptr);
    }
    // The row is keyed by company and by the upper-cased station name, so it applies to the
    // machine the test runs on.
    void leitor(const QString& porta) {
        db->AdminExec(QStringLiteral("INSERT INTO praxo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, "
                                     "bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
                                     "controle_fluxo_leitor, tipo_leitor) VALUES (1, '%1', '%2', 9600, 8, 1, 'Nenhum', "
                                     "'Nenhum', 'S')")
                          .arg(NomeEstacao().toUpper(), porta));
    }
    std::unique_ptr<ContextoLiquidacao> contexto;
};

TEST_F(LeitorChequeTest, PacketOnAPseudoTerminalFillsTheCheque) {
    // The test keeps the master end and plays the device; the path of the slave end is stored as
    // the reader's port, and the dialog opens it like a serial line.
    int master = -1, slave = -1;
    char nome[256];
    if (openpty(&master, &slave, nome, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal";
    leitor(QString::fromLocal8Bit(nome));
    TF_Recebimento_Titulo_Cheque_Detalhe dialogo(*contexto);
    Cheque cheque;
    // Runs while Edita has the dialog open, the moment when the port is expected to be open and
    // the bank field locked against typing.
    SetModalRunner([&](QDialog& d) {
        EXPECT_TRUE(dialogo.Leitor->Aberto());
        EXPECT_EQ(dialogo.L_Leitor->toolTip(), QStringLiteral("Leitor Ativado"));
        EXPECT_TRUE(dialogo.CODIGO_BANCO->isReadOnly());
        const QByteArray quadro = "\x02<" + kLinha.toLatin1() + ":\x03";
        EXPECT_EQ(::write(master, quadro.data(), size_t(quadro.size())), quadro.size());
        // Waits at most 40 × 25 ms, one second, letting Qt deliver the bytes; it stops as soon as
        // the cheque number appears.
        for (int i = 0; i < 40 && dialogo.NUMERO_CHEQUE->text().isEmpty(); ++i)
            QTest::qWait(25);
        d.done(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
    dialogo.Edita(cheque, true);
    // Rejecting the dialog does not clear its fields, so they can still be read here. The bank
    // name comes from the fixture's row for 237.
    EXPECT_EQ(dialogo.CODIGO_BANCO->text(), QStringLiteral("237"));
    EXPECT_EQ(dialogo.L_Banco->text(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(dialogo.CODIGO_AGENCIA->text(), QStringLiteral("0123"));
    EXPECT_EQ(dialogo.NUMERO_CHEQUE->text(), QStringLiteral("000123"));
    EXPECT_EQ(dialogo.NUMERO_CONTA->text(), QStringLiteral("987654"));
    EXPECT_EQ(dialogo.CODIGO_BARRA->text(), kLinha);
    ::close(master);
    ::close(slave);
}

TEST_F(LeitorChequeTest, NoPortGivesTheMessageAndTypingStillWorks) {
    leitor(QStringLiteral("/dev/nao-existe-leitor"));
    TF_Recebimento_Titulo_Cheque_Detalhe dialogo(*contexto);
    Cheque cheque;
    cheque.valor = 1000;
    SetModalRunner([&](QDialog& d) {
        d.show();
        test::MakeActive(d);
        // With a reader configured but not opened, the code field accepts typing at once; without
        // a reader row it starts locked, as the last test shows.
        EXPECT_FALSE(dialogo.CODIGO_BARRA->isReadOnly());
        // 29 characters fill nothing, and the clerk stays in the field.
        test::TypeTextAndLeaveWithTab(dialogo.CODIGO_BARRA, kLinha.left(29));
        EXPECT_EQ(dialogo.CODIGO_BANCO->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), dialogo.CODIGO_BARRA);
        test::TypeTextAndLeaveWithTab(dialogo.CODIGO_BARRA, kLinha);
        EXPECT_EQ(dialogo.CODIGO_BANCO->text(), QStringLiteral("237"));
        EXPECT_NE(QApplication::focusWidget(), dialogo.CODIGO_BARRA);
        test::TypeInDialog(d, dialogo.VENCIMENTO, QDate::currentDate().addDays(10));
        QTest::mouseClick(dialogo.B_Grava, Qt::LeftButton);
        return d.result();
    });
    EXPECT_TRUE(dialogo.Edita(cheque, true));
    QStringList mensagens = Mensagens();
    // Stops the test before the two messages are indexed. Their order matters: the port fails on
    // opening, the short line is refused later.
    ASSERT_GE(mensagens.size(), 2);
    EXPECT_EQ(mensagens[0], QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações "
                                           "no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"));
    EXPECT_EQ(mensagens[1], QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
    EXPECT_EQ(cheque.numeroCheque, QStringLiteral("000123"));
    EXPECT_EQ(cheque.numeroConta, QStringLiteral("987654"));
}

TEST_F(LeitorChequeTest, WithoutAReaderRowTheCodeButtonUnlocksTyping) {
    TF_Recebimento_Titulo_Cheque_Detalhe dialogo(*contexto);
    Cheque cheque;
    SetModalRunner([&](QDialog& d) {
        EXPECT_FALSE(dialogo.Leitor->Aberto());
        EXPECT_TRUE(dialogo.CODIGO_BARRA->isReadOnly());
        EXPECT_TRUE(dialogo.B_CodigoBarra->isEnabled());
        // No reader row means no attempt to open a port and no message; the button is then the way
        // to unlock the field.
        QTest::mouseClick(dialogo.B_CodigoBarra, Qt::LeftButton);
        EXPECT_FALSE(dialogo.CODIGO_BARRA->isReadOnly());
        d.done(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
    dialogo.Edita(cheque, true);
    EXPECT_TRUE(Mensagens().isEmpty());
}

} // namespace
