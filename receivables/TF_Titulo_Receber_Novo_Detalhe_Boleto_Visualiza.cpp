/*
 * Lays out one row of the given dataset as a read-only form. The constructor does all the work: it
 * strips the inherited toolbar, then walks a table of captions and columns, placing a label and a
 * bound edit for each entry. Nothing here moves or opens the dataset, so the caller positions it
 * on the row to show.
 */
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "forms/base/DataControls.h"

#include <QAction>
#include <QGridLayout>
#include <QToolBar>
#include <QToolButton>
#include <QLabel>

namespace praxo {

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(Dataset& gerado,
                                                                                               QWidget* parent)
    : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    setWindowTitle(QStringLiteral("Detalhes Título Receber"));
    // Nothing to look up, print or detail further here: only Sair stays.
    for (QToolButton* b : {b_detalhe, b_grafico, b_imprime, B_Localiza})
        SetToolButtonVisible(b, false);
    // The separators divided the buttons hidden above, so they go too and leave no stray lines in
    // the bar.
    for (QAction* a : ToolBar1->actions())
        if (a->isSeparator())
            a->setVisible(false);
    // The order of this table is the order on screen. A new entry needs only its caption, its
    // column and whether it takes a whole row.
    const struct {
        const char* rotulo;
        const char* coluna;
        bool largo;  // spans the row
    } campos[] = {
        {"Chave", "SEQUENCIAL_TITULO_RECEBER", false},
        {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM", false},
        {"Empresa", "RAZAO_SOCIAL_EMPRESA", true},
        {"Espécie", "DESCRICAO_ESPECIE_TITULO", false},
        {"Número", "NUMERO_TITULO", false},
        {"Cliente", "RAZAO_SOCIAL_CLIENTE", true},
        {"Emitente", "EMITENTE", true},
        {"Agente", "RAZAO_SOCIAL_REPRESENTANTE", true},
        {"Empenho", "DESCRICAO_EMPENHO", true},
        {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", true},
        {"Banco", "NOME_BANCO", false},
        {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO", false},
        {"Conta Corrente", "NOME_CONTA_CORRENTE", true},
        {"Emissão", "DATA_EMISSAO", false},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", false},
        {"Vencimento", "DATA_VENCIMENTO", false},
        {"Moeda", "DESCRICAO_INDICE", false},
        {"Valor", "VALOR", false},
        {"Multa", "MULTA", false},
        {"Mora Diária", "MORA_DIARIA", false},
        {"Desconto", "DESCONTO", false},
        {"Abatimento", "ABATIMENTO", false},
        {"Valor Atualizado", "VALOR_ATUALIZADO", false},
        {"Nº Título Banco", "NUMERO_TITULO_BANCO", false},
        {"Observação", "DESC_OBSERVACAO", true},
    };
    // The grid has four columns, with labels in 0 and 2 and texts in 1 and 3; coluna holds the
    // label column of the next field.
    auto* grade = new QGridLayout(Body);
    int linha = 0, coluna = 0;
    for (const auto& c : campos) {
        // A wide field cannot start halfway along a row. "Nº Título Banco" leaves coluna at 2, so
        // "Observação" moves down to a fresh row.
        if (c.largo && coluna != 0) {
            ++linha;
            coluna = 0;
        }
        auto* texto = new TDBEdit(gerado, QLatin1String(c.coluna), Body);
        texto->setReadOnly(true);
        texto->setFocusPolicy(Qt::NoFocus);
        // Whole names are compared after the split, so NUMERO_TITULO stays left-aligned although
        // it holds a number.
        const bool numero = QByteArray(c.coluna) == "SEQUENCIAL_TITULO_RECEBER" ||
                            QByteArray("VALOR MULTA MORA_DIARIA DESCONTO ABATIMENTO VALOR_ATUALIZADO").split(' ').contains(c.coluna);
        if (numero)
            texto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo), Body);
        rotulo->setBuddy(texto);
        grade->addWidget(rotulo, linha, coluna);
        grade->addWidget(texto, linha, coluna + 1, 1, c.largo ? 3 : 1);
        // A wide field or one in the right half ends the row; a narrow one in the left half leaves
        // the right half for the next field.
        if (c.largo || coluna == 2) {
            ++linha;
            coluna = 0;
        } else {
            coluna = 2;
        }
    }
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    resize(720, 440);
}

} // namespace praxo
