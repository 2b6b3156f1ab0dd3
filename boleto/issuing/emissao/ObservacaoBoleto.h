// The boleto observation text of a bank or account: its placeholders replaced with the
// title's values, and the eight instruction lines of at most 70 characters stored with the
// boleto.
#pragma once

#include <QString>
#include <QStringList>

namespace praxo {
class Dataset;
class Session;
} // namespace praxo

namespace praxo::boleto {

// The text that applies to a title: the account's when it uses its own, else the bank's.
struct ObservacaoBanco {
    bool existe = false;  // the text is not null
    QString texto;
    int gerarObsPadraoVariaveis = 0;  // 1: two placeholders become whole sentences
};
ObservacaoBanco LeObservacaoBanco(Session& session, int banco, qint64 sequencialContaCorrente);

// Which of the two flagged placeholders the text held.
struct MarcasObservacao {
    int observacaoValorAbatimento = 0;
    int observacaoDiasProtesto = 0;
};

// The eleven substitutions, in order, with the values of the title row (columns of the
// title query). A substitution that fails leaves the text as it was before it.
QString ExpandeObservacao(Session& session, const Dataset& titulo, const QString& texto, int gerarObsPadraoVariaveis,
                          int opcaoValor, MarcasObservacao& marcas);

// Amount formats of the placeholders: "####0.00" (2,00) and ",0.00" (1.234,56).
QString FormataValorSimples(double valor);
QString FormataValorMilhar(double valor);

struct LinhasInstrucaoBoleto {
    QStringList linhas;   // always eight
    QStringList cortes;   // what did not fit, for the caller to show; empty when nothing was cut
};

// From the expanded observation when it is not blank: up to eight sentences ending in a
// period, each trimmed and cut to 70 characters; else the first eight lines of the model's
// instruction list, each cut to 70. Anything left out (a line's tail, a ninth sentence, text
// after the last period, a ninth model line) is listed in `cortes`.
LinhasInstrucaoBoleto MontaLinhasInstrucao(const QString& observacaoExpandida, const QStringList& instrucoesModelo);

} // namespace praxo::boleto
