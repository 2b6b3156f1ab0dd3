/*
 * Edits barcode types and the list of fields that make up each one, and copies a type's
 * configuration to another bank. TF_TipoCodBar works on the caller's type row and owns the field
 * query, which its grid and the TF_Config_Boleto editor share. The field query is opened with the
 * key of the current type, so the type is saved before its fields are added or changed, and the
 * list is reopened afterwards. TF_Copia_Config_Boleto stands apart: it takes a target bank and
 * hands the copy to CopyBarcodeType.
 */
#include "TF_TipoCodBar.h"

#include "CodbarStore.h"
#include "GroupedFieldGrid.h"

#include "database/Session.h"
#include "forms/base/ExitRule.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "database/Query.h"
#include "platform/Dataset.h"
#include "platform/DatasetHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

using namespace modality;

namespace {
bool editing(const Dataset& d) { return d.State() == DatasetState::Edit || d.State() == DatasetState::Insert; }

// The edit with its search button beside it; F3 in the edit clicks the button.
QWidget* withSearch(QLineEdit* edit, QToolButton*& button, const char* name, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    button = new QToolButton(box);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    // A click on the button leaves the focus in the edit, so the search does not by itself count
    // as leaving the edit.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit, 1);
    row->addWidget(button);
    // WidgetShortcut makes F3 fire only while this edit has the focus, so several edits of one
    // window can each have their own F3.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edit, nullptr, nullptr, Qt::WidgetShortcut);
    QToolButton* b = button;
    QObject::connect(f3, &QShortcut::activated, b, [b] {
        // F3 obeys the button's state: a form that disables or hides the button turns the key off
        // with it.
        if (b->isEnabled() && !b->isHidden()) b->click();
    });
    return box;
}
} // namespace

TF_Config_Boleto::TF_Config_Boleto(Session& session, TCachedQuery& fields, QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), fields_(fields) {
    setObjectName(QStringLiteral("F_Config_Boleto"));
    setWindowTitle(QStringLiteral("Detalhes Pagamento Eletrônico"));
    auto* form = new QFormLayout(Body);
    auto* ordem = new TDBEdit(fields, QStringLiteral("ORDEM"), Body);
    DBEdit2 = new TDBEdit(fields, QStringLiteral("NOME_CAMPO"), Body);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    auto* descricao = new TDBEdit(fields, QStringLiteral("DESCRICAO"), Body);
    auto* posicao = new TDBEdit(fields, QStringLiteral("POSICAO"), Body);
    auto* tamanho = new TDBEdit(fields, QStringLiteral("TAMANHO"), Body);
    Tipo = new QComboBox(Body);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->addItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    form->addRow(QStringLiteral("Ordem"), ordem);
    form->addRow(QStringLiteral("Campo"), withSearch(DBEdit2, B_Campo, "B_Campo", Body));
    connect(B_Campo, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_CampoClick(); }); });
    form->addRow(QStringLiteral("Descrição"), descricao);
    form->addRow(QStringLiteral("Posição"), posicao);
    form->addRow(QStringLiteral("Tamanho"), tamanho);
    form->addRow(QStringLiteral(" Tipo "), Tipo);
    // activated comes only from the user's choice, not from setCurrentIndex, so filling the box in
    // OnShow does not put the row into edit. The item's position is the stored value: 0 for
    // "Código Barra", 1 for "Linha Digitável".
    connect(Tipo, &QComboBox::activated, this, [this](int index) {
        if (!editing(fields_)) fields_.Edit();
        fields_.FieldByName(QStringLiteral("TIPO")).SetAsInteger(index);
    });
    LigaSaida(DBEdit2, [this] { DBEdit2Exit(); });
    // Tipo is a plain combo box, not bound to the field, so each showing must load it from the
    // row. A value other than 1 shows the first item.
    OnShow = [this] {
        Tipo->setCurrentIndex(fields_.FieldByName(QStringLiteral("TIPO")).AsInteger() == 1 ? 1 : 0);
    };
    FirstTabField = DBEdit2;
}

// An empty name passes here without a message. A name that is not an instruction column shows the
// error, but the exit itself does not stop the row from being saved; the field query's BeforePost
// does that.
void TF_Config_Boleto::DBEdit2Exit() {
    const QString name = DBEdit2->text();
    if (name.isEmpty()) return;
    if (!IsInstructionColumn(session_, name)) {
        ShowError(QStringLiteral("Nome de Campo Inválido!"));
        return;
    }
    // Only a new row with no description takes the column name as its description; a text already
    // typed, or a row being modified, is left alone.
    if (fields_.State() == DatasetState::Insert && fields_.FieldByName(QStringLiteral("DESCRICAO")).AsString().isEmpty())
        fields_.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(name);
}

void TF_Config_Boleto::B_CampoClick() {
    DBEdit2->setFocus();
    const QVariant chosen = AbrePesquisa(session_, this, {QStringLiteral(
        "SELECT /*PRG# 3496*/ upper(column_name) AS \"Nome do Campo\"\n"
        "  FROM information_schema.columns\n"
        " WHERE table_schema = 'praxo_fin' AND table_name = 'titulo_pagar_modalidade'\n"
        " ORDER BY ordinal_position"), 1, false});
    if (chosen.isNull()) return;
    // The field can be written only in an editing state, and the row may still be in browse. The
    // choice goes into the field, not the edit, hence the Reload at the end.
    if (!editing(fields_)) fields_.Edit();
    fields_.FieldByName(QStringLiteral("NOME_CAMPO")).SetAsString(chosen.toString());
    DBEdit2->Reload();
}

TF_TipoCodBar::TF_TipoCodBar(Session& session, TCachedQuery& types, QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), types_(types) {
    setObjectName(QStringLiteral("F_TipoCodBar"));
    setWindowTitle(QStringLiteral("Tipo de CodBar"));
    auto* layout = new QVBoxLayout(Body);
    auto* header = new QFormLayout;
    auto* codigo = new TDBEdit(types, QStringLiteral("ID_TIPO_CODBAR"), Body);
    codigo->setReadOnly(true);
    dbDescricaoTipo = new TDBEdit(types, QStringLiteral("DESCRICAO"), Body);
    dbDescricaoTipo->setObjectName(QStringLiteral("dbDescricaoTipo"));
    Chk_Padrao = new QCheckBox(QStringLiteral("Padrão"), Body);
    Chk_Padrao->setObjectName(QStringLiteral("Chk_Padrao"));
    // clicked answers the user alone; the setChecked in OnShow does not raise it, so showing the
    // form leaves the type's state as it was.
    connect(Chk_Padrao, &QCheckBox::clicked, this, [this](bool on) {
        if (!editing(types_)) types_.Edit();
        types_.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).SetAsInteger(on ? 1 : 0);
    });
    header->addRow(QStringLiteral("Código"), codigo);
    header->addRow(QStringLiteral("Descrição"), dbDescricaoTipo);
    header->addRow(Chk_Padrao);
    layout->addLayout(header);

    Q_Config_Boleto = std::make_unique<TCachedQuery>(session, QStringLiteral("Q_Config_Boleto"));
    Q_Config_Boleto->SQL = QStringLiteral("Select /*PRG# 3467*/ sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem,"
                                          " descricao, nome_campo, posicao, tamanho, tipo, descricao_tipo From praxo_fin.v_config_boleto"
                                          " Where id_tipo_codbar = :id_tipo_codbar Order By tipo, ordem");
    // Rows are read from the view but written to this table by their key. DESCRICAO_TIPO, which
    // the grid groups by, is therefore taken out of the updates in AfterOpen.
    Q_Config_Boleto->UpdateTable = QStringLiteral("praxo_fin.config_boleto");
    Q_Config_Boleto->KeyFields = {QStringLiteral("sequencial_config_boleto")};
    // A new field gets its key from the sequence at once, belongs to the type now current in
    // types_, and starts as a "Código Barra" field (TIPO 0) with the order NextFieldOrder gives
    // for that type.
    Q_Config_Boleto->AfterInsert = [this](Dataset& d) {
        const qint64 tipo = types_.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsLargeInt();
        d.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
            .SetAsLargeInt(session_.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_config_boleto')")).toLongLong());
        d.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetAsLargeInt(tipo);
        d.FieldByName(QStringLiteral("TIPO")).SetAsInteger(0);
        d.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(NextFieldOrder(session_, tipo));
    };
    // The last check on the name, whichever way the row is posted. Unlike the edit's exit it also
    // refuses an empty name if IsInstructionColumn does, and the Abort keeps the row from being
    // posted.
    Q_Config_Boleto->BeforePost = [this](Dataset& d) {
        if (!IsInstructionColumn(session_, d.FieldByName(QStringLiteral("NOME_CAMPO")).AsString())) {
            ShowError(QStringLiteral("Nome de Campo Inválido!"));
            throw Abort();
        }
    };
    // The grid groups the fields by "Tipo": the barcode's apart from the typeable line's.
    grdCfgBoleto = new GroupedFieldGrid(*Q_Config_Boleto, QStringLiteral("DESCRICAO_TIPO"),
                                        {{QStringLiteral("ORDEM"), QStringLiteral("Ordem")},
                                         {QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo")},
                                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Campo")},
                                         {QStringLiteral("POSICAO"), QStringLiteral("Posição")},
                                         {QStringLiteral("TAMANHO"), QStringLiteral("Tamanho")}},
                                        QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), Body);
    grdCfgBoleto->setObjectName(QStringLiteral("grdCfgBoleto"));
    // Runs after each opening of the query, so the exclusion is renewed and the grid refilled by
    // ReabreCampos without further calls.
    Q_Config_Boleto->AfterOpen = [this](Dataset& d) {
        ExcludeFromUpdates(d, {"DESCRICAO_TIPO"});
        grdCfgBoleto->Recarrega();
    };
    layout->addWidget(grdCfgBoleto, 1);
    auto* buttons = new QHBoxLayout;
    // The object names are more than labels: ChamaCadastroConfigBoleto chooses its action by them,
    // so a renamed button would fall into the modify branch.
    for (const auto& [name, caption] : {std::pair{"bt_Adiciona", "Adiciona"}, {"bt_Modifica", "Modifica"}, {"bt_Excluir", "Exclui"}}) {
        auto* b = new QToolButton(Body);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        connect(b, &QToolButton::clicked, this, [this, b] { RunGuarded([&] { ChamaCadastroConfigBoleto(b); }); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    F_Config_Boleto = new TF_Config_Boleto(session, *Q_Config_Boleto, this);
    OnShow = [this] {
        Chk_Padrao->setChecked(types_.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).AsInteger() == 1);
        ReabreCampos();
    };
    FirstTabField = dbDescricaoTipo;
    resize(640, 420);
}

// Members are destroyed before QWidget deletes its children. Left to their parent, both widgets
// would outlive the query held by the unique_ptr, so they are deleted by hand here.
TF_TipoCodBar::~TF_TipoCodBar() {
    // The grid and the field editor read the field query: they go before it.
    delete grdCfgBoleto;
    delete F_Config_Boleto;
}

// The parameter is set before Open so that the list follows the type now current in types_; on a
// new type it must be called again once the key is known.
void TF_TipoCodBar::ReabreCampos() {
    Q_Config_Boleto->ParamByName(QStringLiteral("id_tipo_codbar"), types_.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsLargeInt());
    Q_Config_Boleto->Open();
}

// Deleting acts on the current field and only refills the grid. The other two buttons save the
// type, run the field editor and reopen the list; with an empty list, delete and modify open
// nothing.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(QObject* sender) {
    const QString name = sender->objectName();
    if (name == QLatin1String("bt_Excluir")) {
        if (!Q_Config_Boleto->IsEmpty()) {
            F_Config_Boleto->ExcluiRegistro(*Q_Config_Boleto);
            grdCfgBoleto->Recarrega();
        }
    } else {
        // A new type is saved first, so its fields have a type to belong to.
        if (editing(types_)) Grava();
        if (types_.State() == DatasetState::Browse) types_.Edit();
        // The key is taken before the editor runs because reopening the query loses the position.
        // After an addition the mark thus returns to the row that was current before, not to the
        // new one; an empty list gives a null key and no Locate.
        const QVariant current = Q_Config_Boleto->IsEmpty()
                                     ? QVariant()
                                     : Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).Value();
        if (name == QLatin1String("bt_Adiciona")) F_Config_Boleto->NovoRegistro(*Q_Config_Boleto);
        else if (!Q_Config_Boleto->IsEmpty()) F_Config_Boleto->AlteraRegistro(*Q_Config_Boleto);
        ReabreCampos();
        if (!current.isNull()) Q_Config_Boleto->Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), current);
        // The grid marks the row the next button acts on.
        grdCfgBoleto->MarcaAtual();
    }
    // Puts the type back into edit after either branch, so the header can be changed further
    // whatever the field work did to its state.
    if (types_.State() == DatasetState::Browse) types_.Edit();
}

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(Session& session, QWidget* parent) : TFilter(parent), session_(session) {
    setObjectName(QStringLiteral("F_Copia_Config_Boleto"));
    setWindowTitle(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* form = new QFormLayout(Body);
    L_BancoOrigem = new QLabel(Body);
    L_BancoOrigem->setObjectName(QStringLiteral("L_BancoOrigem"));
    L_TipoCodBarOrigem = new QLabel(Body);
    L_TipoCodBarOrigem->setObjectName(QStringLiteral("L_TipoCodBarOrigem"));
    edtBanco = new QLineEdit(Body);
    edtBanco->setObjectName(QStringLiteral("edtBanco"));
    L_BancoDestino = new QLabel(Body);
    L_BancoDestino->setObjectName(QStringLiteral("L_BancoDestino"));
    QFont bold = L_BancoDestino->font();
    bold.setBold(true);
    L_BancoDestino->setFont(bold);
    form->addRow(QStringLiteral("Banco Origem"), L_BancoOrigem);
    form->addRow(QStringLiteral("Tipo CodBar"), L_TipoCodBarOrigem);
    form->addRow(QStringLiteral("Banco Destino"), withSearch(edtBanco, b_banco, "b_banco", Body));
    connect(b_banco, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_bancoClick(); }); });
    form->addRow(QString(), L_BancoDestino);
    LigaSaida(edtBanco, [this] { edtBancoExit(); });
}

void TF_Copia_Config_Boleto::b_bancoClick() {
    edtBanco->setFocus();
    const QVariant chosen = AbrePesquisa(session_, this, {QStringLiteral(
        "SELECT /*PRG #3564*/ nome AS \"Nome\", codigo_banco AS \"Código\"\n"
        "  FROM praxo_fin.banco\n"
        " WHERE upper(nome) LIKE :WordSearch"), 2});
    if (chosen.isNull()) return;
    edtBanco->setText(chosen.toString());
    // setText does not make the user leave the edit, so the exit is called directly; otherwise the
    // label would still name the previous bank.
    edtBancoExit();
}

void TF_Copia_Config_Boleto::edtBancoExit() {
    // toInt gives 0 for empty or non-numeric text such as "12x", and 0 clears the label without
    // asking the database.
    const int banco = edtBanco->text().trimmed().toInt();
    L_BancoDestino->setText(banco == 0 ? QString()
                                       : session_.SelectValue(QStringLiteral("SELECT nome FROM praxo_fin.banco WHERE codigo_banco = :b"),
                                                              {{QStringLiteral("b"), banco}})
                                             .toString());
}

void TF_Copia_Config_Boleto::B_OKClick() {
    TFilter::B_OKClick();  // the dialog closes whatever follows
    try {
        // The copy receives the edit's text as it stands, not the number edtBancoExit parsed for
        // the label. A failure raised as Error becomes a warning box; by then the dialog has
        // already been told to close.
        CopyBarcodeType(session_, qint64(idTipoCodBarOrigem), edtBanco->text());
    } catch (const Error& e) {
        ShowWarning(e.message());
    }
}

} // namespace praxo
