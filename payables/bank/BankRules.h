// The bank register's checks against the database: homologated boleto accounts of a bank,
// another default barcode type, and the rows that still refer to a bank code.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {
class Session;
}

namespace praxo::banco {

// True when an account of the bank, or an account it is the correspondent of, has a
// boleto homologation.
bool ExisteHomologacaoBanco(Session& session, int codigoBanco);

// True when another barcode type of the bank is its default.
bool ExisteOutroCodBarPadrao(Session& session, int codigoBanco, qint64 idTipoCodBar);

// "agência (2), tipo de código de barras (1)": the registers that hold rows with the
// code; empty when none does.
QStringList ReferenciasAoBanco(Session& session, int codigoBanco);

// The first remittance number as stored: below 1, empty or not a number becomes "1".
QString NumeroInicialRemessa(const QString& digitado);

} // namespace praxo::banco
