// The row being added to one of the account's grids on the "Retorno" page, typed field by
// field beside the grid: a grid shows the rows as they were posted, so the new one is
// entered here, with its drop-downs, its searches ("..." and F3, acting only on the row
// being added) and the descriptions its codes look up, until it is posted.
#pragma once

#include "ControlesLigados.h"

#include "forms/base/BotaoPesquisa.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace praxo {

class Dataset;
class Session;

class LinhaNovaGrade : public QWidget {
    Q_OBJECT
public:
    struct Campo {
        QString coluna;
        QString rotulo;
        TDBChoice::Items escolhas = {};      // a drop-down of fixed rows; empty: typed
        std::optional<Pesquisa> pesquisa = {};  // the "..." search; its result goes into the column
        QString descricao = {};              // the column its code's description is shown from
        std::function<void()> saida = {};    // the typed value's lookup; raises to keep the focus
    };

    LinhaNovaGrade(Session& session, Dataset& linhas, const QString& nome, std::vector<Campo> campos,
                   QWidget* parent = nullptr);
    ~LinhaNovaGrade() override;

    // The controls show the row's values (a row being added tells them nothing by itself).
    void Recarrega();
    // The first field takes the focus.
    void Foca();
    QWidget* Controle(const QString& coluna) const;
    QToolButton* Botao(const QString& coluna) const;

private:
    void pesquisa(const Campo& campo, QLineEdit* edit);
    // The field's exit rule; the row shows what it wrote, refused or not.
    void sai(const Campo& campo);
    Session& session_;
    Dataset& linhas_;
    std::vector<Campo> campos_;
    int listener_ = 0;
};

} // namespace praxo
