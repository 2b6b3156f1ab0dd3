// Where a bank's cheque form puts each field: lines and columns of the text printer (from
// 1) for the first cheque of a form; the others of the same form lie `largura` columns
// further right each.
#pragma once

#include <QString>

namespace praxo {
class Session;
}

namespace praxo::cheque {

struct Posicao {
    int linha = 0;
    int coluna = 0;
};

struct LayoutCheque {
    int codigoBanco = 0;
    QString nome;
    int quantidadeLinhas = 0;
    int largura = 0;
    int quantidadeCheques = 0;
    bool oitavos = false;  // eight lines per inch
    Posicao valor, extenso1, extenso2, nominal, data, ano;
};

// The bank's layout; raises naming the bank when it is not registered.
LayoutCheque LeLayoutCheque(Session& session, int codigoBanco);

} // namespace praxo::cheque
