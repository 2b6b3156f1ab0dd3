// The workstation's serial barcode reader (ComPortLeitor): the port set from the
// workstation's peripheral row, codes cut at CR LF and handed to the form on its own
// thread, and the lamp state (port open or not).
#pragma once

#include "payments/codbar/PacketSplitter.h"

#include <QObject>
#include <QSerialPort>

#include <optional>

namespace praxo::modality {

// A row of PRAXO_PCP.PARAMETRO_BALANCA, as the reader needs it.
struct ReaderSettings {
    QString porta;          // "COM2", "/dev/ttyUSB0"
    int bitsSegundos = 0;
    int bitsDados = 0;
    double bitsParada = 1;
    QString paridade;       // "Nenhum", "Par", "Ímpar", "Marca", other: space
    QString controleFluxo;  // "Nenhum", "Hardware", "Software", other: unchanged
};

// What the port takes from a row: an unknown rate, data-bit count or flow keeps the
// port's current one (9600 baud, 8 bits and no flow control the first time).
void ApplyReaderSettings(QSerialPort& port, const ReaderSettings& settings);

class BarcodeReader : public QObject {
    Q_OBJECT
public:
    explicit BarcodeReader(QObject* parent = nullptr);

    // Closes the port; with a row applies it and opens the port. False when the port
    // could not be opened (the form shows ReaderOpenFailedMessage()); no row: closed, true.
    bool Connect(const std::optional<ReaderSettings>& settings);
    void Close();
    // Opens the port as it is set now (after the setup dialog); false when it cannot.
    bool OpenAsSet();
    bool IsOpen() const { return port_.isOpen(); }
    QSerialPort& Port() { return port_; }

    static QString ReaderOpenFailedMessage();

signals:
    void Packet(const QString& code);
    void LampChanged(bool on);

private:
    void readAvailable();
    void setLamp(bool on);

    QSerialPort port_;
    codbar::PacketSplitter splitter_;
    bool lamp_ = false;
};

// The caption beside a lamp.
QString LampCaption(bool on);

// The objectName of the edit a code goes to for the row's paying bank; empty when the
// bank has no reader target (the form shows NoReaderTargetMessage()).
QString ReaderTargetEdit(int codigoBancoModalidade, const QString& modalidade, const QString& leiautePagfor);
QString NoReaderTargetMessage();

} // namespace praxo::modality
