/*
 * Lets the user change the serial settings of the barcode reader's port in a modal dialog.
 * SetUpReader closes the port, builds the dialog from the port's present settings, copies the
 * choices back on OK and opens the port again. Each fixed-choice box keeps the QSerialPort value
 * as item data beside its caption, so the same number travels from the port into the box and back
 * in ApplyTo.
 */
#include "ReaderSetupDialog.h"

#include "BarcodeReader.h"

#include "forms/base/ModalPresenter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace praxo::modality {
namespace {

QComboBox* choice(QWidget* parent, const char* name, const QList<QPair<QString, int>>& items, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const auto& [caption, value] : items) box->addItem(caption, value);
    // findData answers -1 for a value that is not among the items, and the box then falls back to
    // its first item. A port set to 14400 baud would show 1200, and OK would apply that 1200.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

int selected(const QComboBox* box) { return box->currentData().toInt(); }

} // namespace

ReaderSetupDialog::ReaderSetupDialog(const QSerialPort& port, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ComPortSetup"));
    setWindowTitle(QStringLiteral("Configuração do Leitor CodBar"));
    auto* form = new QFormLayout(this);
    cbPort = new QComboBox(this);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    cbPort->setEditable(true);
    // The list holds the ports the system reports now; since the box is editable, a port that is
    // not among them can still be shown or typed.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) cbPort->addItem(info.systemLocation());
    // The port as the system names it: the port keeps "ttyS1" of "/dev/ttyS1"; "COM2" stays.
    const QString name = port.portName();
    cbPort->setCurrentText(name.isEmpty()                      ? QStringLiteral("COM2")
                           : name.startsWith(QLatin1String("COM")) || name.startsWith(u'/') ? name
                                                                  : QStringLiteral("/dev/") + name);
    QList<QPair<QString, int>> rates;
    for (int r : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) rates.append({QString::number(r), r});
    cbBaudRate = choice(this, "cbBaudRate", rates, port.baudRate());
    cbDataBits = choice(this, "cbDataBits", {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, port.dataBits());
    // The item data matter here, not the positions: in Qt OneAndHalfStop is 3 and TwoStop is 2, so
    // the second item carries 3 and the third 2.
    cbStopBits = choice(this, "cbStopBits",
                        {{"1", QSerialPort::OneStop}, {"1,5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}},
                        port.stopBits());
    cbParity = choice(this, "cbParity",
                      {{"Nenhum", QSerialPort::NoParity}, {"Par", QSerialPort::EvenParity}, {"Ímpar", QSerialPort::OddParity},
                       {"Marca", QSerialPort::MarkParity}, {"Espaço", QSerialPort::SpaceParity}},
                      port.parity());
    cbFlowControl = choice(this, "cbFlowControl",
                           {{"Nenhum", QSerialPort::NoFlowControl}, {"Hardware", QSerialPort::HardwareControl},
                            {"Software", QSerialPort::SoftwareControl}},
                           port.flowControl());
    form->addRow(QStringLiteral("Porta"), cbPort);
    form->addRow(QStringLiteral("Bits por segundo"), cbBaudRate);
    form->addRow(QStringLiteral("Bits de dados"), cbDataBits);
    form->addRow(QStringLiteral("Bits de parada"), cbStopBits);
    form->addRow(QStringLiteral("Paridade"), cbParity);
    form->addRow(QStringLiteral("Controle de fluxo"), cbFlowControl);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// The casts rely on the constructor having stored real QSerialPort values as item data; a new item
// needs a value of the matching enum. The port name is free text, so it is trimmed before use.
void ReaderSetupDialog::ApplyTo(QSerialPort& port) const {
    port.setPortName(cbPort->currentText().trimmed());
    port.setBaudRate(selected(cbBaudRate));
    port.setDataBits(QSerialPort::DataBits(selected(cbDataBits)));
    port.setStopBits(QSerialPort::StopBits(selected(cbStopBits)));
    port.setParity(QSerialPort::Parity(selected(cbParity)));
    port.setFlowControl(QSerialPort::FlowControl(selected(cbFlowControl)));
}

void SetUpReader(BarcodeReader& reader, QWidget* parent) {
    reader.Close();
    ReaderSetupDialog dialog(reader.Port(), parent);
    // Cancel skips only the copying. The port is opened again below in both cases, then with the
    // settings it had before the dialog.
    if (RunModal(dialog) == QDialog::Accepted) dialog.ApplyTo(reader.Port());
    reader.OpenAsSet();  // a failure is not reported: the lamps stay off
}

} // namespace praxo::modality
