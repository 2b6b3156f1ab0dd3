/*
 * Turns a cheque reader's serial bytes into lines and cuts a cleaned line into its fields.
 * Received bytes pass through a state machine that keeps its place between reads, and each
 * finished line is signalled as raw text. Splitting into fields is a separate step for the
 * receiver, which serves typed lines too.
 */
#include "LeitorCheque.h"

#include "routines/text/Accents.h"

namespace praxo::liquidacao {

std::optional<LinhaCmc7> LeLinhaCmc7(const QString& linha) {
    QString limpa = RemoveSimbolos(linha.trimmed());
    limpa.remove(QChar(2)).remove(QChar(3));
    if (limpa.size() != TamanhoCmc7)
        return std::nullopt;
    LinhaCmc7 l;
    // Offsets count from zero, so mid(11, 6) takes characters 12 to 17.
    l.codigoBanco = limpa.mid(0, 3);
    l.codigoAgencia = limpa.mid(3, 4);
    l.numeroCheque = limpa.mid(11, 6);
    l.numeroConta = limpa.mid(23, 6);
    l.codigoBarra = limpa;
    return l;
}

QString MensagemTamanhoCmc7() {
    return QStringLiteral("Quantidade de caracteres inválida para o código de barras !");
}

QString MensagemLeitorCheque() { return modality::BarcodeReader::ReaderOpenFailedMessage(); }

// Returns a line only on the ETX that closes a frame; until then each byte just moves the state or
// fills the buffer.
std::optional<QString> SeparadorCmc7::empurra(char c) {
    switch (estado_) {
    case Fora:
        if (c == 2) estado_ = Stx;
        break;
    case Stx:
        estado_ = c == '<' ? Dentro : (c == 2 ? Stx : Fora);
        buffer_.clear();
        break;
    case Dentro:
        if (c == ':') {
            estado_ = DoisPontos;
        } else if (c == 2) {
            estado_ = Stx;  // a new frame starts: the broken one is dropped
        } else if (buffer_.size() >= MaxLinha) {
            estado_ = Fora;
        } else {
            buffer_.append(c);
        }
        break;
    case DoisPontos:
        if (c == 3) {
            estado_ = Fora;
            return QString::fromLatin1(buffer_);
        }
        // A ':' inside the line belongs to it.
        buffer_.append(':');
        // The byte after the colon is judged again as ordinary content, so with "::" before ETX
        // the first colon is kept and the second closes the frame.
        estado_ = Dentro;
        return empurra(c);
    }
    return std::nullopt;
}

LeitorCheque::LeitorCheque(QObject* parent) : QObject(parent) {
    // The reader's defaults until a workstation row says otherwise.
    port_.setPortName(QStringLiteral("COM2"));
    port_.setBaudRate(2400);
    port_.setDataBits(QSerialPort::Data7);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    connect(&port_, &QSerialPort::readyRead, this, &LeitorCheque::le);
}

bool LeitorCheque::Conecta(const std::optional<modality::ReaderSettings>& settings) {
    Fecha();
    // No settings means no reader to open, which counts as success with the port left closed.
    if (!settings)
        return true;
    modality::ApplyReaderSettings(port_, *settings);
    separador_.Reinicia();
    const bool aberto = port_.open(QIODevice::ReadOnly);
    if (aberto) {
        port_.setDataTerminalReady(false);
        // Under hardware flow control the driver owns RTS, and Qt refuses to set it by hand.
        if (port_.flowControl() != QSerialPort::HardwareControl)
            port_.setRequestToSend(false);
    }
    emit LampadaMudou(aberto);
    return aberto;
}

void LeitorCheque::Fecha() {
    if (port_.isOpen()) {
        port_.close();
        emit LampadaMudou(false);
    }
    // Dropping a half-received frame keeps it from joining bytes of the next connection.
    separador_.Reinicia();
}

void LeitorCheque::le() {
    separador_.Alimenta(port_.readAll(), [this](const QString& linha) { emit Linha(linha); });
}

} // namespace praxo::liquidacao
