/*
 * Edits one collection instruction of the title editor's dataset and applies the rules that follow
 * from its code. The edits are bound straight to that dataset, so values land in the editor's row
 * as they are entered. Whether a code is typed or picked from the search, it passes through
 * CodigoExit, which checks it, fills the description and decides how the complement may be
 * entered. The states of the instruction row and of the title row together decide which fields are
 * open when the window is shown.
 */
#include "TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "InstructionMessages.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace praxo {
namespace {

const QString kWindow = QStringLiteral("background-color: white;");
const QString kMenu = QStringLiteral("background-color: #f0f0f0;");

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(Session& session, TCachedQuery& instrucoes,
                                                                                   Dataset& titulo, QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), titulo_(titulo) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setWindowTitle(QStringLiteral("Detalhes Instrução"));
    // MainTable points at the caller's dataset; set, CodigoExit and the search all work through
    // it.
    MainTable = &instrucoes;
    pesquisa_ = new TF_PesquisaGlobal(session_, this);
    auto* form = new QFormLayout(Body);
    // Creates an edit bound to one column and gives it an object name; placing it in the form is
    // left to the caller.
    auto edit = [&](const char* name, const char* field) {
        auto* e = new TDBEdit(instrucoes, QLatin1String(field), Body);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    DBEdit_DATA = edit("DBEdit_DATA", "DATA");
    form->addRow(QStringLiteral("Data"), DBEdit_DATA);
    DBEdit1 = edit("DBEdit1", "CODIGO_INSTRUCAO_COBRANCA");
    b_instrucao = new QToolButton(Body);
    b_instrucao->setObjectName(QStringLiteral("b_instrucao"));
    b_instrucao->setText(QStringLiteral("..."));
    DBEdit_DESCRICAO = edit("DBEdit_DESCRICAO", "DESCRICAO");
    // The description is never typed: CodigoExit writes it from the instruction found, and the
    // field is skipped when tabbing.
    DBEdit_DESCRICAO->setReadOnly(true);
    DBEdit_DESCRICAO->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addWidget(DBEdit1);
    linha->addWidget(b_instrucao);
    linha->addWidget(DBEdit_DESCRICAO, 1);
    form->addRow(QStringLiteral("Instrução"), linha);
    DBEdit2 = edit("DBEdit2", "COMPLEMENTO");
    form->addRow(QStringLiteral("Complemento"), DBEdit2);
    DBMemo_OBSERVACAO = edit("DBMemo_OBSERVACAO", "OBSERVACAO");
    DBMemo_OBSERVACAO->setMaxLength(1024);
    form->addRow(QStringLiteral("Observação"), DBMemo_OBSERVACAO);
    FirstTabField = DBEdit_DATA;
    DBEdit1->installEventFilter(this);
    // The code rule is skipped while the window is hidden or the field is read-only, so leaving
    // the field then causes no lookup or message.
    LigaSaida(DBEdit1, [this] {
        if (isVisible() && !DBEdit1->isReadOnly())
            CodigoExit();
    });
    // The click ends in CodigoExit, which can throw Abort, so it runs inside RunGuarded.
    connect(b_instrucao, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_instrucaoClick(); }); });
    OnShow = [this] { FormShowInstrucao(); };
    resize(560, 220);
}

// Writes a field from code and then reloads the edits bound to it, so the screen follows the row.
// A null value clears the field instead of storing a value. Column names are matched without
// regard to case.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::set(const QString& field, const QVariant& value) {
    Field& f = MainTable->FieldByName(field);
    if (value.isNull())
        f.Clear();
    else
        f.SetValue(value);
    for (TDBEdit* e : {DBEdit_DATA, DBEdit1, DBEdit_DESCRICAO, DBEdit2, DBMemo_OBSERVACAO})
        if (e->DataField().compare(field, Qt::CaseInsensitive) == 0)
            e->Reload();
}

// Opens the fields according to the two row states. The observation is not touched here, so it
// stays available on an existing instruction while the others are locked.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShowInstrucao() {
    const bool novo = MainTable->State() == DatasetState::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_DATA, DBEdit1, DBEdit2, DBEdit_DESCRICAO, b_instrucao})
        w->setEnabled(novo);
    const DatasetState titulo = titulo_.State();
    // An instruction added to a title that is itself being inserted takes the server's date, with
    // the time at midnight, and the user cannot change it. When the title is being edited the date
    // is locked too, but not filled in. In other title states a new instruction keeps its date
    // open.
    if (titulo == DatasetState::Insert) {
        if (novo)
            set(QStringLiteral("DATA"), QDateTime(DataHoraServidor(session_).date(), QTime()));
        DBEdit_DATA->setEnabled(false);
    } else if (titulo == DatasetState::Edit) {
        DBEdit_DATA->setEnabled(false);
    }
    for (TDBEdit* e : {DBEdit_DATA, DBEdit1, DBEdit_DESCRICAO, DBEdit2, DBMemo_OBSERVACAO})
        e->Reload();
    // The focus is requested only when the code can take it, which is the case for a new
    // instruction.
    if (DBEdit1->isEnabled() && isVisible())
        DBEdit1->setFocus();
}

// Sets enabled state, read-only state and colour together, so that a later code fully replaces
// what an earlier one left. With a mask the field shows the hint "dd/mm/aaaa"; without one the
// hint is removed.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::complemento(bool habilitado, const QString& mascara) {
    DBEdit2->setEnabled(habilitado);
    DBEdit2->setReadOnly(!habilitado);
    DBEdit2->setStyleSheet(habilitado ? kWindow : kMenu);
    // The mask the complement is typed in ("99/99/0000" for a date); kept as the edit's
    // hint, the field takes the text as typed.
    DBEdit2->setProperty("mascara", mascara);
    DBEdit2->setPlaceholderText(mascara.isEmpty() ? QString() : QStringLiteral("dd/mm/aaaa"));
}

// Looks up the typed code and applies its rules to the complement and the description. It writes
// to the row, so it does nothing unless the row is in insert or edit state.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::CodigoExit() {
    if (!MainTable || (MainTable->State() != DatasetState::Insert && MainTable->State() != DatasetState::Edit))
        return;
    const QVariant codigo = MainTable->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        set(QStringLiteral("COMPLEMENTO"), {});
        return;
    }
    // The SQL casts the parameter to integer, and text such as "12a" would make that cast fail. It
    // is sent as -1 instead, so a mistyped code ends in the ordinary "not valid" message below.
    bool numero = false;
    codigo.toString().trimmed().toLongLong(&numero);
    Query q(session_, QStringLiteral("Q_InstrucaoCobranca"));
    q.SQL = QStringLiteral(
        "SELECT ic.tipo_complemento, ic.descricao, coalesce(ic.complemento, 0) AS complemento,\n"
        "       pkg_instrucao_cobranca.permissao_usuario(ic.codigo_instrucao_cobranca) AS permissao\n"
        "  FROM praxo_fin.instrucao_cobranca ic\n"
        " WHERE ic.codigo_instrucao_cobranca = CAST(:codigo AS integer) AND ic.visivel_titulo_receber = 1");
    q.ParamByName(QStringLiteral("codigo"), numero ? codigo.toString().trimmed() : QStringLiteral("-1"));
    q.Open();
    if (q.IsEmpty()) {
        ShowError(QStringLiteral("A instrução de cobrança informada não é válida."));
        if (isVisible())
            DBEdit1->setFocus();
        return;
    }
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // A missing permission throws Abort instead of returning, which also stops whatever called
    // this method. The description and complement have not been changed by then.
    if (q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        ShowInformation(MensagemSemPermissaoInstrucao(UsuarioBanco(session_), descricao));
        throw Abort();
    }
    const QString tipo = q.FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed();
    // COMPLEMENTO here is the instruction's flag, not the row's text. With 1 the field opens, with
    // a date mask for type "D"; otherwise the row gets "." and the field is disabled.
    if (q.FieldByName(QStringLiteral("COMPLEMENTO")).AsInteger() == 1) {
        complemento(true, tipo == QLatin1String("D") ? QStringLiteral("99/99/0000") : QString());
        if (tipo == QLatin1String("V")) {
            set(QStringLiteral("COMPLEMENTO"), QStringLiteral("."));
            // This must follow the call to complemento, which has just made the field writable.
            // Type "V" thus keeps its "." in an enabled but read-only field.
            DBEdit2->setReadOnly(true);
        }
    } else {
        set(QStringLiteral("COMPLEMENTO"), QStringLiteral("."));
        complemento(false, {});
    }
    set(QStringLiteral("DESCRICAO"), descricao);
}

// Lets the user search among the instructions that are visible for receivables and permitted to
// them, the same two conditions CodigoExit checks.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick() {
    if (isVisible())
        DBEdit1->setFocus();
    Query& q = pesquisa_->DialogQuery();
    // The search object is kept for the life of the window, so parameters from an earlier search
    // are dropped before the new SQL is set.
    q.Parameters() = Params{};
    q.SQL = QStringLiteral(
        "SELECT ic.descricao AS \"Descrição\", ic.codigo_instrucao_cobranca AS \"Código\"\n"
        "  FROM praxo_fin.instrucao_cobranca ic\n"
        " WHERE upper(ic.descricao) LIKE upper(:wordsearch) AND ic.visivel_titulo_receber = 1\n"
        "   AND pkg_instrucao_cobranca.permissao_usuario(ic.codigo_instrucao_cobranca) = 1\n"
        " ORDER BY ic.descricao");
    // The starting pattern "%" matches every description, so the list opens unfiltered.
    q.ParamByName(QStringLiteral("wordsearch"), QStringLiteral("%"));
    // The result is the second selected column, the code; reordering the SELECT means changing
    // this number.
    pesquisa_->ResultField = 2;
    pesquisa_->WordSearch = true;
    const QVariant escolhido = pesquisa_->Open();
    if (escolhido.isNull())
        return;
    // A row that is only being browsed has to enter edit state before set can write to it, and
    // CodigoExit would otherwise return at once.
    if (MainTable->State() == DatasetState::Browse)
        MainTable->Edit();
    set(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), escolhido);
    // The code was written by the program and not typed, so its rules are run here explicitly.
    CodigoExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick() {
    if (isVisible() && DBEdit1->isEnabled())
        DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

// F3 in the code field acts as a click on the search button. The key is consumed even when the
// button is disabled, so it goes no further.
bool TF_Titulo_Receber_Novo_Detalhe_Instrucao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBEdit1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (b_instrucao->isEnabled())
            b_instrucao->click();
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

} // namespace praxo
