// The bank account chosen on the collection-instruction screen for an instruction that
// moves titles to another collection kind: its key, number, bank and agency, read once.
#pragma once

#include <QString>

namespace praxo {

class Session;

class TContaCorrente {
public:
    explicit TContaCorrente(Session& session) : session_(session) {}

    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta;
    QString nomeBanco;
    QString codigoAgencia;
    QString nomeAgencia;

    // Reads the account by key; an unknown key clears every field.
    void carregaDados(double sequencialContaCorrente);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }

private:
    Session& session_;
};

} // namespace praxo
