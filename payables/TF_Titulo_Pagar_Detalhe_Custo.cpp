/*
 * Edits one cost line of a payable title: its value, budget item or account, cost object, note and
 * accounting history. Codes may be typed or picked in a search, and a pick ends in the same exit
 * method as typing, which looks up the description and, for the item and the object, checks
 * permission. With the unified chart of accounts, the account found for the item also decides
 * whether the cost object is fixed, free or absent. The dialog works on the caller's dataset and
 * reads the title through a callback, so both must outlive it.
 */
#include "TF_Titulo_Pagar_Detalhe_Custo.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace praxo {
namespace {

// Field writes need one of these states; the methods test it first so that Edit is not called on a
// line already being edited or inserted.
bool editando(const Dataset& d) { return d.State() == DatasetState::Edit || d.State() == DatasetState::Insert; }

// The edit with its "..." beside it, in one row of the form.
QWidget* comBotao(QWidget* pai, QLineEdit* edit, QToolButton* botao, QLabel* descricao = nullptr) {
    auto* linha = new QWidget(pai);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit);
    l->addWidget(botao);
    if (descricao)
        l->addWidget(descricao, 1);
    return linha;
}

} // namespace

// The titulo callback answers a title field by name at the moment of the call, so company and
// value are read afresh rather than kept from construction.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(Session& session, TCachedQuery& linhas,
                                                             std::function<QVariant(const QString&)> titulo, QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), linhas_(linhas), titulo_(std::move(titulo)) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    MainTable = &linhas;
    auto* form = new QFormLayout(Body);
    // The edits are created under Body; those that belong in the group box or the history panel
    // are moved there by the setParent that follows.
    auto edit = [&](const char* name, const char* field) {
        auto* e = new TDBEdit(linhas, QLatin1String(field), Body);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    DBEdit1 = edit("DBEdit1", "VALOR");
    form->addRow(QStringLiteral("Valor"), DBEdit1);

    auto* destino = new QGroupBox(QStringLiteral("Destino"), Body);
    auto* d = new QFormLayout(destino);
    DBEdit2 = edit("DBEdit2", "CODIGO_OBJETO_CUSTO");
    DBEdit2->setParent(destino);
    b_objeto = BotaoPesquisa(DBEdit2, QStringLiteral("b_objeto"));
    d->addRow(QStringLiteral("Objeto Custo"), comBotao(destino, DBEdit2, b_objeto));
    DBEdit3 = edit("DBEdit3", "CODIGO_EMPENHO");
    DBEdit3->setParent(destino);
    b_empenho = BotaoPesquisa(DBEdit3, QStringLiteral("b_empenho"));
    Label3 = new QLabel(QStringLiteral("Empenho"), destino);
    Label3->setObjectName(QStringLiteral("Label3"));
    d->addRow(Label3, comBotao(destino, DBEdit3, b_empenho));
    L_Conta_Contabil = new QLabel(destino);
    L_Conta_Contabil->setObjectName(QStringLiteral("L_Conta_Contabil"));
    d->addRow(QString(), L_Conta_Contabil);
    form->addRow(destino);

    DBMemo1 = edit("DBMemo1", "OBSERVACAO");
    form->addRow(QStringLiteral("Observação"), DBMemo1);

    Panelhistorico = new QWidget(Body);
    Panelhistorico->setObjectName(QStringLiteral("Panelhistorico"));
    auto* h = new QFormLayout(Panelhistorico);
    h->setContentsMargins(0, 0, 0, 0);
    DBEdit4 = edit("DBEdit4", "CODIGO_HISTORICO");
    DBEdit4->setParent(Panelhistorico);
    btn_historico = BotaoPesquisa(DBEdit4, QStringLiteral("btn_historico"));
    lbDescricaoHistorico = new QLabel(Panelhistorico);
    lbDescricaoHistorico->setObjectName(QStringLiteral("lbDescricaoHistorico"));
    h->addRow(QStringLiteral("Histórico Contábil"), comBotao(Panelhistorico, DBEdit4, btn_historico, lbDescricaoHistorico));
    form->addRow(Panelhistorico);

    auto* totais = new QWidget(Body);
    auto* t = new QHBoxLayout(totais);
    t->setContentsMargins(0, 0, 0, 0);
    lbDistribuido = new QLabel(totais);
    lbDistribuido->setObjectName(QStringLiteral("lbDistribuido"));
    lbADistribuir = new QLabel(totais);
    lbADistribuir->setObjectName(QStringLiteral("lbADistribuir"));
    t->addWidget(new QLabel(QStringLiteral("Distribuído"), totais));
    t->addWidget(lbDistribuido);
    t->addWidget(new QLabel(QStringLiteral("A Distribuir"), totais));
    t->addWidget(lbADistribuir);
    t->addStretch();
    form->addRow(totais);

    FirstTabField = DBEdit1;
    // The handlers can throw Abort, and Qt does not support exceptions leaving a slot, so they run
    // inside RunGuarded.
    connect(b_objeto, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_objetoClick(); }); });
    connect(b_empenho, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_empenhoClick(); }); });
    connect(btn_historico, &QToolButton::clicked, this, [this] { RunGuarded([this] { btn_historicoClick(); }); });
    LigaSaida(DBEdit2, [this] { DBEdit2Exit(); });
    LigaSaida(DBEdit3, [this] { DBEdit3Exit(); });
    LigaSaida(DBEdit4, [this] { DBEdit4Exit(); });
    OnShow = [this] { formShow(); };
}

// The budget item is taken from the dataset and the account from Q_ContaContabil, not from the
// edits. In unified mode the account therefore has to be refreshed before this is called, or the
// query would filter by the previous one.
Params TF_Titulo_Pagar_Detalhe_Custo::parametros() const {
    return {{QStringLiteral("empresa"), titulo_(QStringLiteral("CODIGO_EMPRESA"))},
            {QStringLiteral("empenho"), linhas_.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString().trimmed()},
            {QStringLiteral("conta"), Q_ContaContabil.codigoContaContabil}};
}

// Never returns: after the message it moves the focus and throws Abort. Callers rely on this,
// since the lines after their check run just for an accepted code.
void TF_Titulo_Pagar_Detalhe_Custo::recusa(const QString& mensagem, QWidget* foco) {
    Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning), mensagem, mbOK, mbOK);
    if (foco)
        foco->setFocus();
    throw Abort();
}

// Prepares the dialog for the current line. The chart mode must be read first, because DBEdit2Exit
// and the captions depend on it, and the controls are enabled or disabled before DBEdit2Exit,
// which tests that state.
void TF_Titulo_Pagar_Detalhe_Custo::formShow() {
    B_Grava->setEnabled(true);
    plano_contas_unificado = BuscaConfig(session_, QStringLiteral("plano_contas_unificado")).toInt();
    // A line the accounting set ("A") keeps its budget item and cost object.
    const bool livre = linhas_.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, b_objeto, b_empenho})
        w->setEnabled(livre);
    // Drops the account found for a previously shown line, so it cannot reach this line's
    // parameters.
    Q_ContaContabil = {};
    if (linhas_.State() == DatasetState::Insert)
        L_Conta_Contabil->clear();
    else
        RunGuarded([this] { DBEdit2Exit(); });
    // An existing line gets its cost-object lock again from its stored item. A line being inserted
    // waits until an item is entered, when DBEdit3Exit does the same.
    if (linhas_.State() == DatasetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(linhas_.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString().trimmed());
    const bool unificado = plano_contas_unificado == 1;
    Label3->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado);
    // A missing parameter yields a null, which converts to 0 and keeps the history panel hidden.
    const QVariant historico = session_.SelectValue(QStringLiteral(
        "SELECT /*PRG #6101*/ h.valor_n visualiza FROM praxo_fis.parametro_contabil h\n"
        " WHERE h.nome = 'p$_visualiza_historico_titulo_pagar'"));
    Panelhistorico->setVisible(historico.toInt() == 1);
    // A new line's defaults are written while it is being inserted: show them.
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBMemo1})
        e->Reload();
    lbDescricaoHistorico->setText(linhas_.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString());
    MostraTotais();
}

// The sum comes from the database, so changes to lines not yet stored there do not count. For a
// title of 1000 with stored lines of 300 and 250 it shows 550 distributed and 450 to distribute.
// Without stored lines the sum is null and the whole value remains.
void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais() {
    const double valor = titulo_(QStringLiteral("VALOR")).toDouble();
    const QVariant soma = session_.SelectValue(
        QStringLiteral("SELECT sum(valor) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), titulo_(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    lbDistribuido->setText(FormatFloat(u",0.00", soma.toDouble()));
    lbADistribuir->setText(FormatFloat(u",0.00", soma.isNull() ? valor : valor - soma.toDouble()));
}

// Applies the account's rule to the cost object. With possuiCentroCusto 1 and possuiObjetoCusto 1,
// the account's own object is filled in and locked. With 1 and 3 the user chooses, so the field is
// unlocked. With possuiCentroCusto 0 the object is cleared and locked.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QString& empenho) {
    Q_ContaContabil = ContaDoEmpenho(session_, empenho, titulo_(QStringLiteral("CODIGO_EMPRESA")));
    if (!editando(linhas_))
        linhas_.Edit();
    // The field becomes read-only rather than disabled. DBEdit2Exit tests both conditions, so a
    // locked object skips the permission check too.
    auto trava = [this](bool travado) {
        b_objeto->setEnabled(!travado);
        DBEdit2->setReadOnly(travado);
    };
    if (Q_ContaContabil.possuiCentroCusto == 1 && Q_ContaContabil.possuiObjetoCusto == 1) {
        linhas_.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsString(Q_ContaContabil.codigoObjetoCusto);
        linhas_.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).SetAsString(Q_ContaContabil.descricaoObjetoCusto);
        trava(true);
    } else if (Q_ContaContabil.possuiCentroCusto != 0) {
        // A line from the accounting keeps the lock that formShow set; unlocking here would enable
        // its search button again.
        if (linhas_.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("A"))
            trava(false);
    } else {
        linhas_.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
        linhas_.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).Clear();
        trava(true);
    }
    // The branches may have written to the dataset, so the edit has to be refreshed to show the
    // new object.
    DBEdit2->Reload();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick() {
    DBEdit3->setFocus();
    const QVariant escolhido =
        AbrePesquisa(session_, this, {SqlEmpenhosPermitidos(plano_contas_unificado == 1, false), 2, true, parametros()});
    // A cancelled search leaves the line as it was and does not put it into edit state.
    if (escolhido.isNull())
        return;
    if (!editando(linhas_))
        linhas_.Edit();
    linhas_.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsString(escolhido.toString());
    // DBEdit3Exit reads the edit's text, not the field, so the reload must come before it or the
    // old code would be checked.
    DBEdit3->Reload();
    DBEdit3Exit();
}

// Checks the typed budget item, or account in unified mode, and stores its description. An empty
// code passes here without a message; B_GravaClick is where it is refused.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit() {
    const QString codigo = DBEdit3->text().trimmed();
    if (!DBEdit3->isEnabled() || codigo.isEmpty())
        return;
    const bool unificado = plano_contas_unificado == 1;
    // Must precede parametros, which copies the account found here. It may also fill, clear or
    // unlock the cost object before the permission check below.
    if (unificado)
        verifica_conta_contabil(codigo);
    Params p = parametros();
    p.Set(QStringLiteral("codigo"), codigo);
    // The last flag selects the form of the query that goes with the "codigo" parameter; no
    // matching row means the code is not permitted.
    if (ContaRegistros(session_, SqlEmpenhosPermitidos(unificado, true), p) == 0)
        recusa(unificado ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                                          "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                         : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                          "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
               DBEdit3);
    const QVariant descricao =
        session_.SelectValue(QStringLiteral("SELECT descricao FROM praxo_ger.empenho WHERE codigo_empenho = :c"), {{QStringLiteral("c"), codigo}});
    if (!editando(linhas_))
        linhas_.Edit();
    // Code 3101 with the description "Energia" becomes "(3101) Energia". Passing both values in
    // one arg call keeps a "%1" inside a description from being replaced.
    linhas_.FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).SetAsString(QStringLiteral("(%1) %2").arg(codigo, descricao.toString().trimmed()));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick() {
    DBEdit2->setFocus();
    const bool unificado = plano_contas_unificado == 1;
    // The user may have changed the item since the last look-up, and both the query's choice and
    // its parameters below depend on the account.
    if (unificado)
        Q_ContaContabil = ContaDoEmpenho(session_, linhas_.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString().trimmed(),
                                         titulo_(QStringLiteral("CODIGO_EMPRESA")));
    // The middle flag is true when possuiObjetoCusto is above 1: a value of 3 gives true, 1 gives
    // false. DBEdit2Exit must use the same test, so that a picked object is checked under the rule
    // that offered it.
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {SqlObjetosPermitidos(unificado, Q_ContaContabil.possuiObjetoCusto > 1, false), 2, true, parametros()});
    if (escolhido.isNull())
        return;
    if (!editando(linhas_))
        linhas_.Edit();
    linhas_.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsString(escolhido.toString());
    DBEdit2->Reload();
    DBEdit2Exit();
}

// Checks the cost object when the user can change it, then shows the resulting account. A disabled
// field, or a read-only one holding a code, skips the check and goes straight to the account; this
// is how formShow gets the label for a line from the accounting.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit() {
    const QString codigo = DBEdit2->text().trimmed();
    if (DBEdit2->isEnabled() && !DBEdit2->isReadOnly() && !codigo.isEmpty()) {
        const bool unificado = plano_contas_unificado == 1;
        if (unificado)
            Q_ContaContabil = ContaDoEmpenho(session_, linhas_.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString().trimmed(),
                                             titulo_(QStringLiteral("CODIGO_EMPRESA")));
        Params p = parametros();
        p.Set(QStringLiteral("codigo"), codigo);
        if (ContaRegistros(session_, SqlObjetosPermitidos(unificado, Q_ContaContabil.possuiObjetoCusto > 1, true), p) == 0)
            recusa(unificado ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                              "pode não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de "
                                              "Conta Contábil!")
                             : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                              "pode não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"),
                   DBEdit2);
        const QVariant descricao = session_.SelectValue(
            QStringLiteral("SELECT descricao FROM praxo_ger.objeto_custo WHERE codigo_objeto_custo = :c"), {{QStringLiteral("c"), codigo}});
        if (!editando(linhas_))
            linhas_.Edit();
        linhas_.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).SetAsString(descricao.toString());
    } else if (DBEdit2->isEnabled() && codigo.isEmpty()) {
        // Without an object in an enabled field no account is looked up, and the label keeps its
        // present text.
        return;
    }
    mostraConta();
}

// The account the line posts to: its number and description.
void TF_Titulo_Pagar_Detalhe_Custo::mostraConta() {
    // The database function derives the account from item, company and object. The same account
    // number may exist in several companies; the descending order puts a row of the title's
    // company ahead of another company's, which serves as fallback. The coalesce keeps a missing
    // description from turning the whole text null. No match leaves the label empty.
    const QVariant conta = session_.SelectValue(
        QStringLiteral("SELECT c.conta || ' - ' || coalesce(c.descricao, '') FROM praxo_fis.conta_contabil c\n"
                       " WHERE c.conta = praxo_fin.procura_conta_empenho(:empenho, CAST(:empresa AS integer), :objeto)\n"
                       " ORDER BY c.codigo_empresa = CAST(:empresa AS integer) DESC LIMIT 1"),
        {{QStringLiteral("empenho"), linhas_.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString().trimmed()},
         {QStringLiteral("empresa"), titulo_(QStringLiteral("CODIGO_EMPRESA"))},
         {QStringLiteral("objeto"), linhas_.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsString().trimmed()}});
    L_Conta_Contabil->setText(conta.toString());
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick() {
    DBEdit4->setFocus();
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {QStringLiteral("SELECT h.codigo_historico AS \"Código\", h.descricao AS \"Descrição\" FROM praxo_fis.historico h\n"
                        " WHERE h.descricao ILIKE :WordSearch ORDER BY h.descricao"),
         1, true, {}});
    if (escolhido.isNull())
        return;
    if (!editando(linhas_))
        linhas_.Edit();
    linhas_.FieldByName(QStringLiteral("CODIGO_HISTORICO")).SetValue(escolhido);
    // The line holds both the history's code and its key, so the key is looked up from the picked
    // code to keep the two in step.
    linhas_.FieldByName(QStringLiteral("ID_HISTORICO"))
        .SetValue(BuscaValor(session_, QStringLiteral("praxo_fis.historico"), QStringLiteral("id_historico"),
                             QStringLiteral("codigo_historico"), {}, escolhido));
    DBEdit4->Reload();
    DBEdit4Exit();
}

// Looks up the description of the typed history code without refusing anything. "12" is searched
// as 12; an empty text, "12a" or a number too large for an int fails the conversion, and the
// description is blanked.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit() {
    const QString codigo = DBEdit4->text().trimmed();
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    const QVariant descricao = numero ? BuscaValor(session_, QStringLiteral("praxo_fis.historico"), QStringLiteral("descricao"),
                                                   QStringLiteral("codigo_historico"), {}, valor)
                                      : QVariant();
    // Unlike the other exits, this one does not call Edit, so merely leaving the field does not
    // put a line that is being viewed into edit state.
    if (editando(linhas_))
        linhas_.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).SetValue(descricao);
    lbDescricaoHistorico->setText(descricao.toString());
}

// Refuses a line without a budget item before the base class saves. The Abort keeps the inherited
// save from running, and the focus returns to the field to be filled in.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick() {
    if (DBEdit3->text().trimmed().isEmpty()) {
        Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information), QStringLiteral("Cadastre um empenho válido!"),
                          mbOK, mbOK);
        DBEdit3->setFocus();
        throw Abort();
    }
    TF_DetailGrid2::B_GravaClick();
}

} // namespace praxo
