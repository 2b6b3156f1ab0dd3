// A bank's answer to a remittance, made here: the CNAB 400 return in Bradesco's layout that
// the bank would send back after every title of a CNAB 400 remittance was paid (occurrence
// "06", paid = the title's value, credited on the given date). Used to rehearse the whole
// collection cycle on demonstration and test data, never on real files.
#pragma once

#include <QByteArray>
#include <QDate>

#include <map>

namespace praxo {

struct OpcoesRetornoDeRemessa {
    QDate DataPagamento;       // movement and credit date
    QByteArray Ocorrencia = "06";
    // Amount paid per detail of the remittance (1 = first detail), in cents; a detail not
    // listed pays its title's value.
    std::map<int, qint64> ValorPagoCentavos;
};

// The return's bytes (CR LF after each line). Raises Error naming the line when the
// remittance is not a CNAB 400 file (a header "01REMESSA", 400-character lines).
QByteArray RetornoDeRemessa(const QByteArray& remessa, const OpcoesRetornoDeRemessa& opcoes);

} // namespace praxo
