// The cheque's magnetic line (CMC-7) and the serial reader that sends it. A line, once its
// separators are gone, has 30 characters: bank (1-3), agency (4-7), cheque number (12-17) and
// the last six digits of the drawer's account (24-29). The reader frames each line between
// STX "<" and ":" ETX; bytes outside a frame are dropped.
#pragma once

#include "payables/modality/BarcodeReader.h"

#include <QObject>
#include <QSerialPort>

#include <optional>

namespace praxo::liquidacao {

struct LinhaCmc7 {
    QString codigoBanco, codigoAgencia, numeroCheque, numeroConta, codigoBarra;
};

inline constexpr int TamanhoCmc7 = 30;

// The fields of a line typed or read; nothing when the cleaned line is not 30 characters.
std::optional<LinhaCmc7> LeLinhaCmc7(const QString& linha);
QString MensagemTamanhoCmc7();  // "Quantidade de caracteres inválida para o código de barras !"
QString MensagemLeitorCheque();  // "Problemas ao abrir conexão com o leitor de CodBar!" ...

// Cuts the reader's bytes into lines framed by STX "<" ... ":" ETX, however they arrive.
class SeparadorCmc7 {
public:
    static constexpr int MaxLinha = 128;
    template <typename OnLinha>
    void Alimenta(QByteArrayView bytes, OnLinha&& onLinha) {
        for (char c : bytes)
            if (auto linha = empurra(c))
                onLinha(*linha);
    }
    void Reinicia() { estado_ = Fora, buffer_.clear(); }

private:
    std::optional<QString> empurra(char c);
    enum Estado { Fora, Stx, Dentro, DoisPontos } estado_ = Fora;
    QByteArray buffer_;
};

class LeitorCheque : public QObject {
    Q_OBJECT
public:
    explicit LeitorCheque(QObject* parent = nullptr);
    // Closes the port; with a row applies it and opens the port. False when the port could
    // not be opened.
    bool Conecta(const std::optional<modality::ReaderSettings>& settings);
    void Fecha();
    bool Aberto() const { return port_.isOpen(); }
    QSerialPort& Porta() { return port_; }

signals:
    void Linha(const QString& linha);
    void LampadaMudou(bool ligada);

private:
    void le();
    QSerialPort port_;
    SeparadorCmc7 separador_;
};

} // namespace praxo::liquidacao
