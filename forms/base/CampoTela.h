// A screen's edit said in one place, the way a record layout says a field: caption, object
// name, display format and, where a "..." search is drawn, its statement, key and
// description columns, and the edit's exit rule. A search button cannot be drawn without
// its search, nor an amount edit without its format; a screen's field list reads like a
// table of these.
#pragma once

#include "BotaoPesquisa.h"

#include <QString>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace praxo {

class Session;

struct BuscaCampo {
    QString botao;        // the button's object name
    Pesquisa pesquisa;    // statement and key column (its `resultado`, from 1)
    int descricao = 0;    // column of the description shown beside the edit, from 1; 0: none
};

struct CampoTela {
    QString rotulo;                 // "Em&presa": Alt with the letter reaches the edit
    QString nome;                   // the edit's object name
    QString formato;                // display format (platform/DisplayFormat.h); empty: as typed
    std::optional<BuscaCampo> busca;
    std::function<void()> saida;    // the exit rule; raises to refuse the value
};

struct CampoWidgets {
    QLabel* rotulo = nullptr;
    QLineEdit* edit = nullptr;
    QToolButton* botao = nullptr;     // only with a search
    QLabel* descricao = nullptr;      // only with a description column
};

// Lays the field on row `linha` of the grid: caption (tied to the edit), edit, the "..."
// button bound to its search (a click or F3 in the edit opens it; the chosen key goes into
// the edit, its description beside it) and the exit rule, run when the focus leaves the edit
// for another control of the window or Enter is typed there; a refusal keeps the focus.
CampoWidgets AddCampo(QGridLayout& grade, int linha, Session& session, const CampoTela& campo);

// The description column of the search's row whose key is `codigo`; empty when none.
QString DescricaoDaPesquisa(Session& session, const BuscaCampo& busca, const QString& codigo);

} // namespace praxo
