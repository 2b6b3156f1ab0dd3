// The host's payment-return form as the return processors see it: the process button, the
// file edit, the result dataset Q_Retorno with its fixed columns, the status label, the
// return kind, and a summary of the last reading for the host's own report.
#pragma once

#include "platform/Dataset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace praxo::pagamento {

// What the last call read: its counts and the records it passed without a row, by line.
struct ResumoRetorno {
    struct SemLinha {
        int linha = 0;
        QString chave;   // the reference as the file carries it
        QString motivo;  // "não encontrado", "chave inválida", "ambíguo: ..."
    };
    int linhas = 0;        // lines of the file
    int tratados = 0;      // records handled
    int ignorados = 0;     // lines passed over (headers, trailers, segments not taken)
    std::vector<SemLinha> semLinha;
    QStringList avisos;    // a trailer missing or not counting the file: the lines were read
};

class TF_Processar_Retorno {
public:
    TF_Processar_Retorno();
    virtual ~TF_Processar_Retorno();
    TF_Processar_Retorno(const TF_Processar_Retorno&) = delete;
    TF_Processar_Retorno& operator=(const TF_Processar_Retorno&) = delete;

    struct Botao {
        QString Caption = QStringLiteral("&Processa Retorno");
        bool Enabled = false;  // disabled in the form's design
    };
    struct Edit {
        QString Text;
    };
    struct Label {
        QString Caption = QStringLiteral("Confirmação de Agendamento");
    };

    Botao b_processa;
    Edit Edit2;          // the full path of the return file
    Dataset Q_Retorno;   // one row per payment record whose item was found
    Label Label8;        // the kind of return read
    // The form's statement that gives an item's key for a modality row.
    QString Q_LocalizaPagamento = QStringLiteral(
        "select i.sequencial_item_pagamento \n"
        " from praxo_fin.item_pagamento_eletronico i\n"
        "where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade");
    int TipoRetorno = 0;  // 0 a payment confirmation; 1 a scheduling or consistency return
    ResumoRetorno Resumo;

    // Repaints the form once the file's lines are counted (a screen redraws itself).
    virtual void Refresh() {}
    // Called with a row just posted to Q_Retorno, current there. The screen keeps every row;
    // a form that hands each row on as it comes (a report of a return of any length) takes
    // it here and answers false: the row then leaves Q_Retorno, with the rows handed on
    // before it, a few hundred at a time and all of them once the reading ends.
    virtual bool RowPosted() { return true; }
};

// The width of a text column of Q_Retorno (0 for other columns).
int LarguraColuna(const QString& coluna);

} // namespace praxo::pagamento
