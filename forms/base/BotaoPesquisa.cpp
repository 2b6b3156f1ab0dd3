/*
 * Gives a code field its search button and runs the search dialog behind it. The button and its F3
 * filter only trigger a click; the caller connects that click to AbrePesquisa, which picks one of
 * two dialogs and returns the chosen value.
 */
#include "BotaoPesquisa.h"

#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"

#include "database/Query.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

namespace {

// F3 in the field clicks the button while it is enabled; the key goes no further.
class TeclaPesquisa : public QObject {
public:
    // Owned by the button, so the filter goes away together with the button it points to.
    explicit TeclaPesquisa(QToolButton* botao) : QObject(botao), botao_(botao) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F3)
            return QObject::eventFilter(objeto, evento);
        if (botao_->isEnabled())
            botao_->click();
        // F3 is consumed even when the button is disabled.
        return true;
    }

private:
    QToolButton* botao_;
};

} // namespace

QToolButton* BotaoPesquisa(QLineEdit* campo, const QString& nome) {
    auto* botao = new QToolButton(campo->parentWidget());
    botao->setObjectName(nome);
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(QStringLiteral("Pesquisa (F3)"));
    botao->setFocusPolicy(Qt::NoFocus);
    campo->installEventFilter(new TeclaPesquisa(botao));
    return botao;
}

QVariant AbrePesquisa(Session& session, QWidget* pai, const Pesquisa& pesquisa) {
    // A preselected column, counted from 1, selects the dialog that takes the statement through
    // Open; zero falls through to the older one, configured through its query and members.
    if (pesquisa.campoPadrao > 0) {
        TF_PesquisaGlobal5 dialogo(session, pai);
        dialogo.setObjectName(QStringLiteral("F_PesquisaGlobal5"));
        dialogo.DialogQuery().Parameters() = pesquisa.parametros;
        return dialogo.Open(pesquisa.sql, pesquisa.resultado, pesquisa.campoPadrao, pesquisa.operadorPadrao,
                            pesquisa.palavra ? pgWordSearch : pgSingle);
    }
    TF_PesquisaGlobal dialogo(session, pai);
    dialogo.setObjectName(QStringLiteral("F_PesquisaGlobal"));
    Query& q = dialogo.DialogQuery();
    q.Parameters() = pesquisa.parametros;
    q.SQL = pesquisa.sql;
    // The statement's :WordSearch needs a value before the dialog opens; % matches any text.
    if (pesquisa.palavra)
        q.ParamByName(QStringLiteral("WordSearch"), QStringLiteral("%"));
    dialogo.ResultField = pesquisa.resultado;
    dialogo.WordSearch = pesquisa.palavra;
    return dialogo.Open();
}

} // namespace praxo
