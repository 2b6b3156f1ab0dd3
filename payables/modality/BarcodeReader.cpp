/*
 * Drives a serial barcode reader and turns its byte stream into whole codes. Connect and OpenAsSet
 * open the port for reading, readyRead feeds the bytes to the splitter, and each complete code
 * leaves as a Packet signal. The splitter is reset on opening and on closing, so half a code from
 * an earlier connection cannot join the next one. The functions at the end choose which edit of
 * the form a code belongs to.
 */
#include "BarcodeReader.h"

namespace praxo::modality {

void ApplyReaderSettings(QSerialPort& port, const ReaderSettings& s) {
    port.setPortName(s.porta);
    // A rate outside this list is skipped: with 57600 in the row, a port at 9600 stays at 9600.
    switch (s.bitsSegundos) {
    case 2400: case 4800: case 9600: case 14400: case 19200: case 38400:
        port.setBaudRate(s.bitsSegundos);
        break;
    default:
        break;
    }
    // The cast works because the DataBits values are the bit counts themselves, 5 to 8; the range
    // test keeps other numbers out of the enum.
    if (s.bitsDados >= 5 && s.bitsDados <= 8) port.setDataBits(QSerialPort::DataBits(s.bitsDados));
    // 1.5 is exact in binary, so comparing with == is reliable. Whatever is neither 1 nor 1.5,
    // zero included, gives two stop bits.
    port.setStopBits(s.bitsParada == 1 ? QSerialPort::OneStop
                     : s.bitsParada == 1.5 ? QSerialPort::OneAndHalfStop
                                           : QSerialPort::TwoStop);
    if (s.paridade == QLatin1String("Nenhum")) port.setParity(QSerialPort::NoParity);
    else if (s.paridade == QLatin1String("Par")) port.setParity(QSerialPort::EvenParity);
    else if (s.paridade == QStringLiteral("Ímpar")) port.setParity(QSerialPort::OddParity);
    else if (s.paridade == QLatin1String("Marca")) port.setParity(QSerialPort::MarkParity);
    else port.setParity(QSerialPort::SpaceParity);
    if (s.controleFluxo == QLatin1String("Nenhum")) port.setFlowControl(QSerialPort::NoFlowControl);
    else if (s.controleFluxo == QLatin1String("Hardware")) port.setFlowControl(QSerialPort::HardwareControl);
    else if (s.controleFluxo == QLatin1String("Software")) port.setFlowControl(QSerialPort::SoftwareControl);
}

BarcodeReader::BarcodeReader(QObject* parent) : QObject(parent) {
    // The form's defaults until a workstation row says otherwise.
    port_.setPortName(QStringLiteral("COM2"));
    port_.setBaudRate(9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    connect(&port_, &QSerialPort::readyRead, this, &BarcodeReader::readAvailable);
    // Only the loss of the device closes the port here; a failed open is reported through the
    // results of Connect and OpenAsSet.
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError) Close();  // the device went away
    });
}

bool BarcodeReader::Connect(const std::optional<ReaderSettings>& settings) {
    // Closing comes first even without a row, which is how a workstation with no reader is
    // switched off and still counts as success.
    Close();
    if (!settings) return true;
    ApplyReaderSettings(port_, *settings);
    splitter_.Reset();
    const bool opened = port_.open(QIODevice::ReadOnly);
    setLamp(opened);
    return opened;
}

bool BarcodeReader::OpenAsSet() {
    // An open port is left as it is and counts as success, so a newly chosen port name is used
    // only after Close.
    if (port_.isOpen()) return true;
    splitter_.Reset();
    const bool opened = !port_.portName().isEmpty() && port_.open(QIODevice::ReadOnly);
    setLamp(opened);
    return opened;
}

void BarcodeReader::Close() {
    if (port_.isOpen()) port_.close();
    splitter_.Reset();
    setLamp(false);
}

QString BarcodeReader::ReaderOpenFailedMessage() {
    return QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                          "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
}

void BarcodeReader::readAvailable() {
    const QByteArray bytes = port_.readAll();
    // One read may complete no code or several, and the lambda runs once for each. The packet is
    // only a view, so it is copied into a QString before the signal goes out.
    splitter_.Feed(bytes, [this](QByteArrayView packet) { emit Packet(QString::fromLatin1(packet)); });
}

void BarcodeReader::setLamp(bool on) {
    // Signals only real changes: reconnecting an open port emits off and then on, while closing a
    // closed one emits nothing.
    if (on == lamp_) return;
    lamp_ = on;
    emit LampChanged(on);
}

QString LampCaption(bool on) {
    return on ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
}

// Modality 11 leads to a separate edit at banks 33, 41, 637 and 756, and at 237 only under the
// CNAB 240 layout. With another layout, 237 answers ed_Codigo_Barra even for 11.
QString ReaderTargetEdit(int banco, const QString& modalidade, const QString& leiautePagfor) {
    const bool contas = modalidade == QLatin1String("11");
    switch (banco) {
    case 1: return QStringLiteral("edtCodBarBB");
    case 33: return contas ? QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra") : QStringLiteral("edtCodBarSantander");
    case 41: return contas ? QStringLiteral("EdtCodBarraBanrisulCtaTriComCodigoBarra") : QStringLiteral("edtBanrisulCodBarraTT");
    case 237:
        if (leiautePagfor == QLatin1String("CNAB 240"))
            return contas ? QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra") : QStringLiteral("edtCodBarBradesco");
        return QStringLiteral("ed_Codigo_Barra");
    case 341: return QStringLiteral("edtCodBarItau");
    case 356: return QStringLiteral("edtCodBarReal");
    case 399: return QStringLiteral("edtCodBarHSBC");
    case 409: return QStringLiteral("edtCodBarUnb");
    case 422: return QStringLiteral("edtSafraCodBarraTT");
    case 637: return contas ? QStringLiteral("EdtCodBarraSofisaCtaTriComCodigoBarra") : QStringLiteral("edtSofisaCodBarraTT");
    case 745: return QStringLiteral("edtCodBarCtb");
    case 756: return contas ? QStringLiteral("EdtCodBarraSicoobCtaTriComCodigoBarra") : QStringLiteral("EdtCodBarraSicoob");
    default: return {};
    }
}

QString NoReaderTargetMessage() { return QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"); }

} // namespace praxo::modality
