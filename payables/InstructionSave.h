// The save rule of a payable title's payment instruction, one for every screen that writes
// one: the payee's tax number where the paying bank checks it, the boleto fields of the
// modality form, the rows' total against the title's net value, the boleto's value against
// the title's, and the bank rules of ModalityRowRules. A refusal shows its box and aborts.
#pragma once

#include <QVariant>

namespace praxo {

class Dataset;
class Session;
class TF_Titulo_Pagar_Detalhe_Modalidade;

struct TotaisInstrucoes {
    double total = 0;    // launched less rejected
    double baixada = 0;  // rows a payment already settled
    int linhas = 0;      // the title's stored instructions
};
TotaisInstrucoes TotaisDasInstrucoes(Session& session, const QVariant& titulo);

// The title's amounts the checks compare with.
struct TituloDaInstrucao {
    QVariant chave;
    double valor = 0;
    double aberto = 0;
    double atualizado = 0;
    double liquido = 0;
};
// As the database holds them today (a screen that has no title row of its own).
TituloDaInstrucao TituloDaInstrucaoGravado(Session& session, qint64 titulo);

// The row's before-post; `form` (may be null) is the modality form editing it.
void VerificaInstrucaoAntesDeGravar(Session& session, Dataset& row, const TituloDaInstrucao& titulo,
                                    TF_Titulo_Pagar_Detalhe_Modalidade* form);

} // namespace praxo
