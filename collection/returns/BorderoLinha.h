// What a title negotiated in a bordero changes in its line's settlement: the settlement
// type (the bank account's for a bordero negotiated with a bank, the factoring's or the
// company's for one sold to a factoring company), whether the receipt is recorded as an
// invoice receipt, and whether the title goes back to the collection portfolio.
#pragma once

#include <QString>
#include <QVariant>

namespace praxo {

class Session;

struct LinhaBordero {
    qint64 Bordero = 0;
    qint64 Titulo = 0;
    int Empresa = 0;
    int InstrucaoRetornada = 0;
    int TipoCobranca1 = 0;
    int TipoCobranca2 = 0;
    qint64 ContaOriginal = 0;
    QVariant CarteiraBanco;
    QString CarteiraTitulo;
    bool Recebe = false;   // the line books a receipt
    int TipoBaixa = 0;     // the line's own, kept unless the bordero gives one
};

struct BaixaBordero {
    int TipoBaixa = 0;
    int RecebimentoFatura = 0;
    QVariant RetornaCarteira;
};

// Raises Error when the bordero gives no settlement type.
BaixaBordero BaixaDoBordero(Session& session, const LinhaBordero& linha);

} // namespace praxo
