// The reader port's own setup dialog ("&Leitor"): port, rate, data bits, stop bits, parity
// and flow control of the open session only; nothing is written to the workstation's row,
// so the next showing of the modality form applies that row again.
#pragma once

#include <QDialog>

class QComboBox;
class QSerialPort;

namespace praxo::modality {

class ReaderSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the port's current settings.
    explicit ReaderSetupDialog(const QSerialPort& port, QWidget* parent = nullptr);

    QComboBox* cbPort;
    QComboBox* cbBaudRate;
    QComboBox* cbDataBits;
    QComboBox* cbStopBits;
    QComboBox* cbParity;
    QComboBox* cbFlowControl;

    // The chosen settings into the port (closed meanwhile by the caller).
    void ApplyTo(QSerialPort& port) const;
};

// B_LeitorClick: close the port, let the user set it up, open it again; errors are not
// reported (the lamps show whether the port is open).
class BarcodeReader;
void SetUpReader(BarcodeReader& reader, QWidget* parent);

} // namespace praxo::modality
