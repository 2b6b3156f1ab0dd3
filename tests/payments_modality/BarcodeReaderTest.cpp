// The serial barcode reader on a pseudo-terminal pair: the test writes to the master side
// as a reader would, the port reads the slave side.
#include "payables/modality/BarcodeReader.h"

#include <gtest/gtest.h>

#include "support/QtTestEnvironment.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace praxo::modality;

namespace {

// Signals, timers and widgets here need a Qt application, so this must run before a test waits for
// packets or builds a dialog.
void app() { praxo::test::EnsureQtApplication(); }

// Owns both ends of the pair: the test writes to master, and the reader opens the slave a second
// time through its name. A descriptor of -1 was not opened, and an empty slaveName means the pair
// could not be made. Keep one object per pair, since the destructor closes both descriptors.
struct PtyPair {
    int master = -1;
    int slave = -1;
    QString slaveName;
    PtyPair() {
        char name[256];
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) slaveName = QString::fromLocal8Bit(name);
    }
    ~PtyPair() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    // ASSERT needs a function returning void. A short write fails the test but leaves only this
    // function, so the caller goes on.
    void write(const QByteArray& bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), bytes.size()); }
};

// Eight data bits, one stop bit, and "Nenhum" for both parity and flow control, in that order.
ReaderSettings settingsFor(const QString& port, int baud = 9600) {
    return ReaderSettings{port, baud, 8, 1, QStringLiteral("Nenhum"), QStringLiteral("Nenhum")};
}

// Waits until `count` packets arrived or a second passed.
QStringList packets(QSignalSpy& spy, int count) {
    // At most 20 waits of 50 ms. QSignalSpy::wait runs the event loop, which the port needs to
    // deliver bytes; a plain sleep would receive nothing. When time runs out the list is returned
    // as it is, and the caller's comparison shows what is missing.
    for (int i = 0; i < 20 && spy.count() < count; ++i) spy.wait(50);
    QStringList codes;
    for (const auto& args : spy) codes << args.at(0).toString();
    return codes;
}

class BarcodeReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // Skipping in SetUp keeps the test body from running, so the tests of this fixture may
        // take the pair as present.
        if (pty.slaveName.isEmpty()) GTEST_SKIP() << "no pseudo-terminal on this machine";
    }
    PtyPair pty;
};

TEST_F(BarcodeReaderTest, PacketsSplitAcrossWritesAndTwoInOneBurst) {
    BarcodeReader reader;
    QSignalSpy spy(&reader, &BarcodeReader::Packet);
    ASSERT_TRUE(reader.Connect(settingsFor(pty.slaveName)));
    // The 47 digits come in two writes, with CR at the end of the second and LF alone in a third.
    // The waits between them run the event loop, so the reader can take in one piece before the
    // next is written.
    pty.write("34191234546789");
    QTest::qWait(30);
    pty.write("012345767890123457810000000010000\r");
    QTest::qWait(30);
    pty.write("\n");
    EXPECT_EQ(packets(spy, 1), QStringList{QStringLiteral("34191234546789012345767890123457810000000010000")});
    // Without this the first packet would count towards the two expected next and appear in their
    // list.
    spy.clear();
    pty.write("111\r\n222\r\n");
    EXPECT_EQ(packets(spy, 2), (QStringList{QStringLiteral("111"), QStringLiteral("222")}));
}

TEST_F(BarcodeReaderTest, WithoutASettingsRowThePortStaysClosedAndSilent) {
    BarcodeReader reader;
    QSignalSpy lamps(&reader, &BarcodeReader::LampChanged);
    // No settings is not a failure: Connect answers true although nothing was opened, and no lamp
    // signal is sent.
    EXPECT_TRUE(reader.Connect(std::nullopt));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(lamps.count(), 0);
}

TEST_F(BarcodeReaderTest, AnUnknownRateKeepsThePortsRate) {
    BarcodeReader reader;
    QSignalSpy lamps(&reader, &BarcodeReader::LampChanged);
    // 57600 is not among the rates the reader accepts, so the port stays at 9600, QSerialPort's
    // default. Connect still succeeds and lights the lamp once; Close sends the second signal,
    // with false.
    ASSERT_TRUE(reader.Connect(settingsFor(pty.slaveName, 57600)));
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Port().baudRate(), 9600);
    ASSERT_EQ(lamps.count(), 1);
    EXPECT_TRUE(lamps.at(0).at(0).toBool());
    reader.Close();
    EXPECT_FALSE(lamps.at(1).at(0).toBool());
}

TEST_F(BarcodeReaderTest, SettingsOfTheWorkstationRow) {
    // The port is never opened; QSerialPort keeps its settings while closed.
    QSerialPort port;
    port.setBaudRate(9600);
    // The rows run on one port and build on each other: the second asks for 57600 and is left with
    // the 19200 of the first. Parity text that is not one of the known words, such as "x", ends up
    // as space parity.
    struct { ReaderSettings s; int baud; QSerialPort::StopBits stop; QSerialPort::Parity parity; } cases[] = {
        {{QStringLiteral("p"), 19200, 7, 2, QStringLiteral("Par"), QStringLiteral("Hardware")}, 19200, QSerialPort::TwoStop,
         QSerialPort::EvenParity},
        {{QStringLiteral("p"), 57600, 9, 1.5, QStringLiteral("Ímpar"), QString()}, 19200, QSerialPort::OneAndHalfStop,
         QSerialPort::OddParity},
        {{QStringLiteral("p"), 2400, 8, 1, QStringLiteral("Marca"), QString()}, 2400, QSerialPort::OneStop, QSerialPort::MarkParity},
        {{QStringLiteral("p"), 2400, 8, 1, QStringLiteral("x"), QString()}, 2400, QSerialPort::OneStop, QSerialPort::SpaceParity},
    };
    for (const auto& c : cases) {
        ApplyReaderSettings(port, c.s);
        EXPECT_EQ(port.baudRate(), c.baud);
        EXPECT_EQ(port.stopBits(), c.stop);
        EXPECT_EQ(port.parity(), c.parity);
    }
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);  // 9 data bits kept the 8 before
    // Only the first row names a flow control, so its "Hardware" has to survive the three rows
    // after it.
    EXPECT_EQ(port.flowControl(), QSerialPort::HardwareControl);
}

TEST_F(BarcodeReaderTest, APortThatCannotOpen) {
    BarcodeReader reader;
    EXPECT_FALSE(reader.Connect(settingsFor(QStringLiteral("/dev/praxo-no-such-port"))));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(BarcodeReader::ReaderOpenFailedMessage(),
              QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                             "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"));
}

TEST(ReaderTarget, EditOfEachPayingBank) {
    const QString cnab = QStringLiteral("CNAB 240");
    // The bank alone does not decide: bank 33 has one edit for "31" and another for "11", and for
    // bank 237 with "31" the layout "CNAB 240" or "CNAB 500" decides as well. An empty name means
    // the code has nowhere to go, as for bank 104.
    struct { int bank; QString modalidade; QString leiaute; QString edit; } cases[] = {
        {1, QStringLiteral("31"), {}, QStringLiteral("edtCodBarBB")},
        {33, QStringLiteral("31"), {}, QStringLiteral("edtCodBarSantander")},
        {33, QStringLiteral("11"), {}, QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra")},
        {237, QStringLiteral("11"), cnab, QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra")},
        {237, QStringLiteral("31"), cnab, QStringLiteral("edtCodBarBradesco")},   // its own page's edit
        {237, QStringLiteral("31"), QStringLiteral("CNAB 500"), QStringLiteral("ed_Codigo_Barra")},
        {422, QStringLiteral("COB"), {}, QStringLiteral("edtSafraCodBarraTT")},     // Safra has its own edit
        {756, QStringLiteral("11"), {}, QStringLiteral("EdtCodBarraSicoobCtaTriComCodigoBarra")},
        {745, QStringLiteral("081"), {}, QStringLiteral("edtCodBarCtb")},
        {104, QStringLiteral("31"), {}, QString()},
        {0, QString(), {}, QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(ReaderTargetEdit(c.bank, c.modalidade, c.leiaute), c.edit) << c.bank;
    EXPECT_EQ(NoReaderTargetMessage(), QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
    EXPECT_EQ(LampCaption(true), QStringLiteral("Leitor CodBar ativado"));
    EXPECT_EQ(LampCaption(false), QStringLiteral("Leitor CodBar desativado"));
}

} // namespace

#include "forms/base/ModalPresenter.h"
#include "payables/modality/ReaderSetupDialog.h"

#include "support/TypeAndLeave.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "&Leitor": the setup dialog shows the port as it is and opens it as chosen; a cancelled
// dialog reopens the port as it was.
// The dialog closed by the clerk's press on one of its buttons; the result it closed with.
int pressAndClose(QDialog& d, QDialogButtonBox::StandardButton which) {
    // Clicking the real button lets the dialog accept or reject by its own connections. The box is
    // tested with EXPECT because ASSERT cannot be used in a function that returns a value; without
    // a box the dialog's unchanged result goes back.
    auto* buttons = d.findChild<QDialogButtonBox*>();
    EXPECT_NE(buttons, nullptr);
    if (buttons)
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    return d.result();
}

TEST(ReaderSetup, TheDialogReopensThePortAsChosen) {
    // This test is outside the fixture, so it sets up the application itself, and a missing
    // pseudo-terminal fails it instead of skipping it.
    app();
    PtyPair pty;
    ASSERT_FALSE(pty.slaveName.isEmpty());
    BarcodeReader reader;
    ASSERT_TRUE(reader.Connect(settingsFor(pty.slaveName)));
    // Created after Connect, so the lamp signal of the first opening is not counted in the check
    // below.
    QSignalSpy lamps(&reader, &BarcodeReader::LampChanged);
    // The runner stands in for the modal loop: SetUpReader hands it the dialog and takes the
    // returned value as the dialog's result. Nothing would press a button here otherwise. The two
    // EXPECTs come before the changes, to see the port's current settings.
    praxo::SetModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<ReaderSetupDialog&>(d);
        EXPECT_EQ(dialog.cbPort->currentText(), pty.slaveName);
        EXPECT_EQ(dialog.cbBaudRate->currentText(), QStringLiteral("9600"));
        dialog.show();
        praxo::test::MakeActive(dialog);
        praxo::test::ChooseWithArrows(dialog.cbBaudRate, QStringLiteral("19200"));
        praxo::test::ChooseWithArrows(dialog.cbParity, QStringLiteral("Par"));
        return pressAndClose(dialog, QDialogButtonBox::Ok);
    });
    SetUpReader(reader, nullptr);
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Port().baudRate(), 19200);
    EXPECT_EQ(reader.Port().parity(), QSerialPort::EvenParity);
    EXPECT_GE(lamps.count(), 2);  // off while closed, on again

    praxo::SetModalRunner([](QDialog& d) {
        d.show();
        praxo::test::MakeActive(d);
        return pressAndClose(d, QDialogButtonBox::Cancel);
    });
    SetUpReader(reader, nullptr);
    EXPECT_TRUE(reader.IsOpen());
    // 19200 and not 9600: a cancel goes back to the settings last accepted, not to those the test
    // first connected with.
    EXPECT_EQ(reader.Port().baudRate(), 19200);

    praxo::SetModalRunner([](QDialog& d) {
        // The port typed over in its list, which takes any name.
        d.show();
        praxo::test::MakeActive(d);
        praxo::test::TypeTextAndLeaveWithTab(static_cast<ReaderSetupDialog&>(d).cbPort->lineEdit(), QStringLiteral("/dev/nao-existe"));
        return pressAndClose(d, QDialogButtonBox::Ok);
    });
    SetUpReader(reader, nullptr);  // not reported: the port stays closed
    EXPECT_FALSE(reader.IsOpen());
    // The runner is shared by the whole program; left in place it would press Ok in dialogs of
    // later tests.
    praxo::SetModalRunner({});
}

} // namespace
