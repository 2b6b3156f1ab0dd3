/*
 * Builds the form that edits the current row of mapeamento_ and checks the two history codes
 * entered in it. The text and code edits are bound to the dataset, while the check box and the
 * combo are filled by carregaOpcoes at each show and written back by their own handlers. A typed
 * code is checked by HistoricoExit, and a code picked in BuscaHistorico is written to the row and
 * then goes through the same check, so both routes fill the description in one place. Each write
 * first makes sure that the row is in edit or insert; the row is not posted here.
 */
#include "TF_Banco_Detalhe_Extrato_Bancario.h"

#include "database/Session.h"
#include "forms/base/ExitRule.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "database/Query.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace praxo {

namespace {
// Edit() is called only when this is false, so a row being inserted stays an insert and an edit
// already begun is not started again.
bool editando(Dataset& d) { return d.State() == DatasetState::Edit || d.State() == DatasetState::Insert; }
} // namespace

// Both references are kept for the life of the form, so the session and the dataset must outlive
// it.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(Session& session, TCachedQuery& mapeamento,
                                                                     QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), mapeamento_(mapeamento) {
    setObjectName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    setWindowTitle(QStringLiteral("Banco Extrato Bancário"));
    auto* form = new QFormLayout(Body);
    DBEdit_Descricao = new TDBEdit(mapeamento, QStringLiteral("HISTORICO_CORRESPONDENTE"), Body);
    DBEdit_Descricao->setObjectName(QStringLiteral("DBEdit_Descricao"));
    DBEdit_HistCredito = new TDBEdit(mapeamento, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), Body);
    DBEdit_HistCredito->setObjectName(QStringLiteral("DBEdit_HistCredito"));
    DBEdit_DescCredito = new TDBEdit(mapeamento, QStringLiteral("DESC_HIST_CRE"), Body);
    DBEdit_DescCredito->setObjectName(QStringLiteral("DBEdit_DescCredito"));
    DBEdit_HistDebito = new TDBEdit(mapeamento, QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), Body);
    DBEdit_HistDebito->setObjectName(QStringLiteral("DBEdit_HistDebito"));
    DBEdit_DescDebito = new TDBEdit(mapeamento, QStringLiteral("DESC_HIST_DEB"), Body);
    DBEdit_DescDebito->setObjectName(QStringLiteral("DBEdit_DescDebito"));
    // The descriptions are results of HistoricoExit, not input: they can't be typed over, and Tab
    // passes from code to code without stopping on them.
    for (TDBEdit* e : {DBEdit_DescCredito, DBEdit_DescDebito}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    b_HistCredito = new QToolButton(Body);
    b_HistCredito->setObjectName(QStringLiteral("b_HistCredito"));
    b_HistDebito = new QToolButton(Body);
    b_HistDebito->setObjectName(QStringLiteral("b_HistDebito"));
    Chk_AtualizaExtrato = new QCheckBox(QStringLiteral("Atualiza Extrato"), Body);
    Chk_AtualizaExtrato->setObjectName(QStringLiteral("Chk_AtualizaExtrato"));
    Cb_FormaBusca = new QComboBox(Body);
    Cb_FormaBusca->setObjectName(QStringLiteral("Cb_FormaBusca"));
    // The item data is the number stored in FORMA_BUSCA_HIST_BANCARIO. carregaOpcoes selects by
    // index, so the order must keep index and data equal.
    Cb_FormaBusca->addItem(QStringLiteral("Texto Exato"), 0);
    Cb_FormaBusca->addItem(QStringLiteral("Texto Iniciado Por"), 1);
    auto linha = [this](TDBEdit* codigo, QToolButton* busca, TDBEdit* descricao) {
        auto* l = new QHBoxLayout;
        l->addWidget(codigo);
        l->addWidget(busca);
        l->addWidget(descricao, 1);
        return l;
    };
    form->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    form->addRow(QStringLiteral("Histórico Bancário Crédito"), linha(DBEdit_HistCredito, b_HistCredito, DBEdit_DescCredito));
    form->addRow(QStringLiteral("Histórico Bancário Débito"), linha(DBEdit_HistDebito, b_HistDebito, DBEdit_DescDebito));
    form->addRow(Chk_AtualizaExtrato);
    form->addRow(QStringLiteral("Forma Busca"), Cb_FormaBusca);
    FirstTabField = DBEdit_Descricao;

    // setText sends the cursor to the end, so its place is put back, or typing in the middle of
    // the text would jump. setText doesn't emit textEdited either, so the signal is emitted by
    // hand for the other listeners to get the upper-case text. That second call finds nothing to
    // change, which ends the recursion.
    connect(DBEdit_Descricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = DBEdit_Descricao->cursorPosition();
            DBEdit_Descricao->setText(t.toUpper());
            DBEdit_Descricao->setCursorPosition(pos);
            emit DBEdit_Descricao->textEdited(DBEdit_Descricao->text());
        }
    });
    LigaSaida(DBEdit_HistCredito, [this] { HistoricoExit(true); });
    LigaSaida(DBEdit_HistDebito, [this] { HistoricoExit(false); });
    connect(b_HistCredito, &QToolButton::clicked, this, [this] { RunGuarded([this] { BuscaHistorico(true); }); });
    connect(b_HistDebito, &QToolButton::clicked, this, [this] { RunGuarded([this] { BuscaHistorico(false); }); });
    // clicked and, for the combo below, activated come only from the user, so the setChecked and
    // setCurrentIndex of carregaOpcoes don't put the row into edit.
    connect(Chk_AtualizaExtrato, &QCheckBox::clicked, this, [this](bool on) {
        if (!editando(mapeamento_))
            mapeamento_.Edit();
        mapeamento_.FieldByName(QStringLiteral("ATUALIZA_EXTRATO")).SetAsInteger(on ? 1 : 0);
    });
    connect(Cb_FormaBusca, &QComboBox::activated, this, [this](int i) {
        if (!editando(mapeamento_))
            mapeamento_.Edit();
        mapeamento_.FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).SetAsInteger(Cb_FormaBusca->itemData(i).toInt());
    });
    OnShow = [this] {
        carregaOpcoes();
        DBEdit_Descricao->setFocus();
    };
}

// With no row to read, the two controls keep what they showed before. An empty dataset still
// passes while its first row is being inserted. In both fields only 1 selects the second choice;
// another value shows as unchecked or "Texto Exato".
void TF_Banco_Detalhe_Extrato_Bancario::carregaOpcoes() {
    if (!mapeamento_.Active() || (mapeamento_.IsEmpty() && !editando(mapeamento_)))
        return;
    Chk_AtualizaExtrato->setChecked(mapeamento_.FieldByName(QStringLiteral("ATUALIZA_EXTRATO")).AsInteger() == 1);
    Cb_FormaBusca->setCurrentIndex(mapeamento_.FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).AsInteger() == 1 ? 1 : 0);
}

// Checks the code in the edit and copies the description of its history into the row. An empty
// code is accepted and clears the description. A refused code shows a message, takes the focus
// back to the edit and leaves by throwing Abort, so callers must let that exception through.
bool TF_Banco_Detalhe_Extrato_Bancario::HistoricoExit(bool credito) {
    TDBEdit* edit = credito ? DBEdit_HistCredito : DBEdit_HistDebito;
    const QString descricao = credito ? QStringLiteral("DESC_HIST_CRE") : QStringLiteral("DESC_HIST_DEB");
    if (!editando(mapeamento_))
        mapeamento_.Edit();
    const QString codigo = edit->text().trimmed();
    if (codigo.isEmpty()) {
        mapeamento_.FieldByName(descricao).Clear();
        return true;
    }
    // The LEFT JOIN still finds a history that has no matching especie_movimento row; it is then
    // refused by the type check and not reported as inexistent.
    Query q(session_);
    q.SQL = QStringLiteral("SELECT h.descricao, e.tipo FROM praxo_fin.historico_bancario h"
                           "  LEFT JOIN praxo_fin.especie_movimento e ON e.codigo_especie_movimento = h.codigo_especie_movimento"
                           " WHERE h.codigo_historico_bancario = :codigo");
    // A text such as "12a" fails toInt and the query is never opened. The test of numero must stay
    // before q.Eof(), which would otherwise be asked of a closed query.
    bool numero = false;
    q.ParamByName(QStringLiteral("codigo"), codigo.toInt(&numero));
    if (numero)
        q.Open();
    if (!numero || q.Eof()) {
        ShowInformation(QStringLiteral("Histórico Bancário Inexistente."));
        edit->setFocus();
        throw Abort();
    }
    const QString tipo = q.FieldByName(QStringLiteral("tipo")).AsString();
    if (tipo != (credito ? QLatin1String("C") : QLatin1String("D"))) {
        ShowInformation(credito ? QStringLiteral("Histórico Bancário não é do tipo 'Crédito'.")
                                : QStringLiteral("Histórico Bancário não é do tipo 'Débito'."));
        edit->setFocus();
        throw Abort();
    }
    mapeamento_.FieldByName(descricao).SetAsString(q.FieldByName(QStringLiteral("descricao")).AsString());
    return true;
}

// The search lists only histories of the wanted type, "C" for credit and "D" for debit. A null
// result means that nothing was chosen, and the row is left as it was, without entering edit.
void TF_Banco_Detalhe_Extrato_Bancario::BuscaHistorico(bool credito) {
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {QStringLiteral("SELECT h.descricao AS \"Descrição\", h.codigo_historico_bancario AS \"Código\""
                        "  FROM praxo_fin.historico_bancario h"
                        "  JOIN praxo_fin.especie_movimento e ON e.codigo_especie_movimento = h.codigo_especie_movimento"
                        " WHERE e.tipo = :tipo AND upper(h.descricao) LIKE :WordSearch ORDER BY h.descricao"),
         2, true, Params{{QStringLiteral("tipo"), credito ? QStringLiteral("C") : QStringLiteral("D")}}});
    if (escolhido.isNull())
        return;
    if (!editando(mapeamento_))
        mapeamento_.Edit();
    mapeamento_.FieldByName(credito ? QStringLiteral("CODIGO_HISTORICO_BANCARIO")
                                    : QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"))
        .SetAsInteger(escolhido.toInt());
    (credito ? DBEdit_HistCredito : DBEdit_HistDebito)->Reload();
    // HistoricoExit reads the text of the edit and not the field, so the Reload above has to come
    // first; otherwise the previous code would be checked and described.
    HistoricoExit(credito);
}

} // namespace praxo
