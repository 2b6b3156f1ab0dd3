/*
 * Builds the settlement dialogs' controls with their object names and handles the row choice in
 * their lists. A list starts with no rows, so the caller sets the row count before filling cells.
 * Removal builds on the plain choice and adds the clerk's confirmation.
 */
#include "ControlesDialogo.h"

#include "forms/base/NamedControls.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

namespace praxo::liquidacao {

QLineEdit* Campo(QWidget* pai, const char* nome, bool somenteLeitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

QLabel* Rotulo(QWidget* pai, const char* nome) { return NamedText(pai, nome); }

// The caption is decoded as UTF-8 because it may carry accents, unlike the Latin-1 object names.
QToolButton* Botao(QWidget* pai, const char* nome, const char* texto) {
    return NamedButton(pai, nome, QString::fromUtf8(texto));
}

QTableWidget* Grade(QWidget* pai, const char* nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, int(colunas.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// The row must already exist in the table, which takes ownership of each new item. With
// valoresDesde 2 and four cells, columns 2 and 3 are right-aligned.
void Preenche(QTableWidget* grade, int linha, const QStringList& celulas, int valoresDesde) {
    for (int c = 0; c < celulas.size(); ++c) {
        auto* celula = new QTableWidgetItem(celulas[c]);
        if (valoresDesde >= 0 && c >= valoresDesde)
            celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(linha, c, celula);
    }
}

// Checking against the caller's own count keeps the result usable as an index into its data.
int LinhaEscolhida(const QTableWidget* grade, size_t linhas) {
    const int linha = grade->currentRow();
    return linha >= 0 && size_t(linha) < linhas ? linha : -1;
}

int LinhaAExcluir(const QTableWidget* grade, size_t linhas) {
    const int linha = LinhaEscolhida(grade, linhas);
    // Without a chosen row the question is never asked.
    if (linha < 0 || !Confirm(QStringLiteral("Deseja excluir registro?")))
        return -1;
    return linha;
}

void Editavel(QLineEdit* campo, bool editavel) {
    campo->setReadOnly(!editavel);
    campo->setBackgroundRole(editavel ? QPalette::Base : QPalette::Button);
}

} // namespace praxo::liquidacao
