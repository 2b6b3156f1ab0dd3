// The settlements of a period, one row per settlement event: a single settlement ("T I T"),
// a bank movement, a cheque ("P R E") or a conversion ("CONV."), told apart by which key is
// filled; and what undoes them: cancelling a whole settlement, taking one title out of a
// bank movement, changing the accounts of a settled line.
#pragma once

#include "LinhaLiquidacao.h"

#include <QDate>
#include <QString>

#include <vector>

namespace praxo {
class Session;
}

namespace praxo::liquidacao {

enum class TipoMovimento { Fatura, Movimento, Cheque, Conversao };

struct Baixa {
    TipoMovimento tipo = TipoMovimento::Fatura;
    qint64 chave = 0;  // the filled key column of the row
};

// The list's statement with the parameters :data_inicial, :data_final, :empresa, :local and
// :tipo_baixa (0 = every kind).
QString SqlBaixas();
// The details of a row: one line per settled title.
QString SqlDetalhes(TipoMovimento tipo);

class LiquidadosDados {
public:
    explicit LiquidadosDados(Session& session) : session_(session) {}
    // Cancels the whole settlement in one transaction; commits unless `emTransacao` (return mode).
    void Cancela(const Baixa& baixa, bool emTransacao = false);
    // Takes one title out of a bank movement: its other receipts stay counted; the movement
    // goes with its last title, else its value becomes the remaining net total.
    void RetiraTitulo(qint64 movimento, qint64 titulo, bool emTransacao = false);
    // Writes the four accounts of the settled line of a title.
    void AlteraContas(const Baixa& baixa, qint64 titulo, const LinhaLiquidacao& linha, int empresaLocal);
    // The settled line of a title, as the line editor shows it.
    LinhaLiquidacao Linha(const Baixa& baixa, qint64 titulo);
    // The new titles of a conversion.
    std::vector<qint64> Destinos(qint64 conversao);

private:
    Session& session_;
};

} // namespace praxo::liquidacao
