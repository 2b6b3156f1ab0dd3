// "Cheque.txt": the copies of the cheques, one per cheque that pays titles or a
// commitment, each with its copy number, the cheque's face and one line per title.
// A copy of more than 14 titles goes on over pages of its own ("CONTINUA NA PROXIMA
// COPIA"). The file is plain Windows-1252 text with CR LF line ends.
#pragma once

#include "ChequeWorkList.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <vector>

namespace praxo {
class Session;
}

namespace praxo::cheque {

struct LinhaCopia {
    QString especie;
    QString numero;     // padded to 10
    QString descricao;  // padded to 40 (38 for a commitment)
    double valor = 0;
};

struct CopiaCheque {
    QString documento;
    QDate data;
    double valor = 0;  // the list row's amount
    QString nominal;
    QString banco;
    QString agencia;  // as typed on the screen
    std::vector<LinhaCopia> linhas;
};

// The copy's lines; numeroCopia is the number it carries.
QStringList LinhasCopia(const CopiaCheque& copia, int numeroCopia);

// Every copy with lines, numbered from primeiraCopia; copies without lines take no number.
QByteArray ArquivoCopias(const std::vector<CopiaCheque>& copias, int primeiraCopia);

// The copies of the rows, in the order given; bancoEscolhido names the bank of a cheque
// that pays a commitment.
std::vector<CopiaCheque> LeCopias(Session& session, const std::vector<ChequeRow>& rows, const QString& bancoEscolhido,
                                  const QString& agencia);

} // namespace praxo::cheque
