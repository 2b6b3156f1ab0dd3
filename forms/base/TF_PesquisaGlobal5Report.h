// The report search dialog: the word search of TF_PesquisaGlobal5 over the caller's
// statement, an active/inactive filter on the statement's active-flag column and, on
// request, several rows ticked in the check column SEL. Ticking only changes the cached
// rows, never the database. Open answers a list of texts, or none on cancel.
#pragma once

#include "TF_PesquisaGlobal2.h"

#include <QStringList>

#include <optional>

class QCheckBox;

namespace praxo {

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;  // Contendo
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(Session& session, QWidget* parent = nullptr);

    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    TParametrosPesquisa parametrosPesquisa;

    std::optional<QStringList> Open();
    void B_PesquisaClick() override;
    // SEL of every row: 1, 0, or flipped.
    enum class Marca { Todos, Nenhum, Inverte };
    void MarcaLinhas(Marca marca);
    void ResetParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

protected:
    void afterOpen() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString baseStatement() const;
    void setSel(int row, int value);
    int selColumn() const;
    QString activeColumn_;  // the statement's active-flag column as the query names it
};

} // namespace praxo
