/*
 * Lists return reasons by active state and edits them in a detail dialog that works on the list's
 * own cached query. The list screen sets up the SQL, a new row's defaults and the derived Sim/Não
 * texts, and its buttons pass the query to the dialog. The dialog's check boxes and sector combo
 * are not data-bound: a dataset listener copies the row into them and user changes are written
 * back, with carregando_ keeping a load from being taken for an edit. Closing the dialog calls
 * AoFechar, which requeries the list, so a reason whose active state was changed and saved leaves
 * the current filter.
 */
#include "TF_MotivoDevolucao.h"

#include "forms/base/ShownColumns.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// Names are in upper case because AfterOpen compares them with the upper-cased field name. The two
// computed Sim/Não columns must stay out, since the table has no such columns to write.
const QStringList kGravadas = {"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO", "QUEBRA_PESO", "CONFIRMAR_MOTIVO",
                               "ID_SETOR_OCORRENCIA_DEVOLUCAO", "ATIVO"};

// Follows the CASE expressions of the SELECT for numbers: 0 gives "Não" and anything else, 2 for
// example, gives "Sim".
QString simNao(const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(Session& session, QWidget* parent)
    : TF_EntryGrid2(parent), Q_MotivoDevolucao(session, QStringLiteral("Q_MotivoDevolucao")) {
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    setWindowTitle(QStringLiteral("Motivo Devolução"));
    Q_MotivoDevolucao.SQL = QStringLiteral(
        "SELECT /*PRG#5134*/ codigo_motivo_devolucao_venda, descricao, quebra_peso,\n"
        "       CASE WHEN quebra_peso = 0 THEN 'Não' ELSE 'Sim' END AS descricao_quebra_peso,\n"
        "       confirmar_motivo, CASE WHEN confirmar_motivo = 0 THEN 'Não' ELSE 'Sim' END AS descricao_confirmar,\n"
        "       id_setor_ocorrencia_devolucao, ativo, gera_entrada_estoque, efetua_abatimento_titulo, codigo_baixa_devolucao,\n"
        "       deduzir_cota_venda, gera_debito_comissao_agente, instrucao_cobranca_com_envio, instrucao_cobranca_sem_envio\n"
        "  FROM praxo_ven.motivo_devolucao_venda\n"
        " WHERE ativo = :ATIVO\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY codigo_motivo_devolucao_venda");
    Q_MotivoDevolucao.UpdateTable = QStringLiteral("praxo_ven.motivo_devolucao_venda");
    Q_MotivoDevolucao.KeyFields = {QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")};
    MainTable = &Q_MotivoDevolucao;
    // Runs on each open, so the titles, write flags and required mark are set again after every
    // Reabre.
    Q_MotivoDevolucao.AfterOpen = [this](Dataset& d) {
        MostraColunas(*Grid, {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código"}, {"DESCRICAO", "Descrição"},
                              {"DESCRICAO_QUEBRA_PESO", "Quebra de Peso"}, {"DESCRICAO_CONFIRMAR", "Confirmar Motivo"}});
        // Only the register's own columns are written; the others belong elsewhere.
        for (int i = 0; i < d.FieldCount(); ++i)
            if (!kGravadas.contains(d.Fields(i).FieldName().toUpper()))
                d.Fields(i).ProviderFlags = 0;
        d.FieldByName(QStringLiteral("DESCRICAO")).Required = true;  // a reason without a description is refused
    };
    // The key is drawn when the row is created, not when it is saved. Both display texts are
    // filled by hand because a new row has not passed through the SELECT that computes them.
    Q_MotivoDevolucao.OnNewRecord = [&session](Dataset& d) {
        d.FieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"))
            .SetValue(qint64(ProximoSequencial(session, QStringLiteral("praxo_ven.sq_motivo_devolucao_venda"))));
        d.FieldByName(QStringLiteral("QUEBRA_PESO")).SetValue(0);
        d.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).SetValue(QStringLiteral("Não"));
        d.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).SetValue(1);
        d.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR")).SetValue(QStringLiteral("Sim"));
        d.FieldByName(QStringLiteral("ATIVO")).SetValue(1);
    };
    // Recomputes the display texts from the flags, so the grid agrees with the edited row before
    // any requery: changing QUEBRA_PESO from 0 to 1 turns its text from "Não" to "Sim".
    Q_MotivoDevolucao.BeforePost = [](Dataset& d) {
        d.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO")).SetValue(simNao(d.FieldByName(QStringLiteral("QUEBRA_PESO")).Value()));
        d.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))
            .SetValue(simNao(d.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).Value()));
    };

    auto* layout = new QVBoxLayout(Body);
    auto* grupo = new QGroupBox(Body);
    grupo->setObjectName(QStringLiteral("rdgAtivos"));
    auto* gl = new QHBoxLayout(grupo);
    rdgAtivo = new QRadioButton(QStringLiteral("Ativo"), grupo);
    rdgAtivo->setObjectName(QStringLiteral("rdgAtivo"));
    rdgInativo = new QRadioButton(QStringLiteral("Inativo"), grupo);
    rdgInativo->setObjectName(QStringLiteral("rdgInativo"));
    rdgAtivo->setChecked(true);
    gl->addWidget(rdgAtivo);
    gl->addWidget(rdgInativo);
    layout->addWidget(grupo);
    Grid = new TDBGrid(Q_MotivoDevolucao, Body);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    // Going through the button means a double click does nothing while B_Altera is disabled.
    Grid->OnDblClick = [this] { B_Altera->click(); };
    Grid->OnTitleClick = [this](const QString& f) { RunGuarded([&] { OnCliqueTitulo(f); }); };
    layout->addWidget(Grid);
    B_Print->setEnabled(true);
    // clicked is used because toggled would fire for both buttons on one switch and reopen the
    // list twice. It also stays silent on setChecked, so the initial choice above runs no query.
    for (QRadioButton* r : {rdgAtivo, rdgInativo})
        connect(r, &QRadioButton::clicked, this, [this] {
            RunGuarded([this] {
                Reabre();
                Grid->setFocus();
            });
        });
    // The dialog keeps a reference to Q_MotivoDevolucao and edits the row the grid stands on.
    F_MotivoDevolucaoDetalhe = new TF_MotivoDevolucaoDetalhe(session, Q_MotivoDevolucao, this);
    F_MotivoDevolucaoDetalhe->AoFechar = [this] {
        Reabre();
        Grid->setFocus();
    };
}

// The grid and the dialog both refer to Q_MotivoDevolucao, a member destroyed before the base
// class deletes its child widgets. Deleting them here lets them go while the query still exists,
// which the dialog needs because its destructor removes a listener from it.
TF_MotivoDevolucao::~TF_MotivoDevolucao() {
    delete Grid;
    delete F_MotivoDevolucaoDetalhe;
}

// ATIVO gets a value before the base FormShow, in case the query is opened there. Reabre then
// binds it again from the radio buttons.
void TF_MotivoDevolucao::FormShow() {
    Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO"), 1);
    TF_EntryGrid2::FormShow();
    Reabre();
}

// A changed parameter only takes effect on a new open, hence close, bind, open. Inativo binds 0;
// otherwise 1 is bound.
void TF_MotivoDevolucao::Reabre() {
    Q_MotivoDevolucao.Close();
    Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO"), rdgInativo->isChecked() ? 0 : 1);
    Q_MotivoDevolucao.Open();
}

void TF_MotivoDevolucao::B_NovoClick() { F_MotivoDevolucaoDetalhe->NovoRegistro(Q_MotivoDevolucao); }
// With an empty list there is no current row to change, so the click is ignored; B_ExcluiClick
// does the same.
void TF_MotivoDevolucao::B_AlteraClick() {
    if (!Q_MotivoDevolucao.IsEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(Q_MotivoDevolucao);
}
void TF_MotivoDevolucao::B_ExcluiClick() {
    if (!Q_MotivoDevolucao.IsEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiRegistro(Q_MotivoDevolucao);
}

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(Session& session, TCachedQuery& table, QWidget* parent)
    : TF_DetailGrid2(parent), table_(table), session_(session) {
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    setWindowTitle(QStringLiteral("Motivo Devolução Detalhe"));
    auto* form = new QFormLayout(Body);
    auto* codigo = new TDBEdit(table, QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), Body);
    codigo->setReadOnly(true);
    DBEdit1 = new TDBEdit(table, QStringLiteral("DESCRICAO"), Body);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    ckbQuebraPeso = new QCheckBox(QStringLiteral("Quebra de Peso"), Body);
    ckbQuebraPeso->setObjectName(QStringLiteral("ckbQuebraPeso"));
    ckbConfirmar = new QCheckBox(QStringLiteral("Confirmar Motivo na Recepção Física"), Body);
    ckbConfirmar->setObjectName(QStringLiteral("ckbConfirmar"));
    cmbSetorOcorrenciaDevolucao = new QComboBox(Body);
    cmbSetorOcorrenciaDevolucao->setObjectName(QStringLiteral("cmbSetorOcorrenciaDevolucao"));
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"), Body);
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    form->addRow(QStringLiteral("Código"), codigo);
    form->addRow(QStringLiteral("Descrição"), DBEdit1);
    form->addRow(ckbQuebraPeso);
    form->addRow(ckbConfirmar);
    form->addRow(QStringLiteral("Setor Ocorrência"), cmbSetorOcorrenciaDevolucao);
    form->addRow(ckbAtivo);
    FirstTabField = DBEdit1;

    // The one path from the unbound controls to the row. It ignores changes made by carrega and
    // puts a browsing table into edit before setting the field; a row already in edit or insert is
    // written directly. Unticking ckbAtivo on a browsed row therefore starts an edit and sets
    // ATIVO to 0.
    auto escreve = [this](const char* campo, const QVariant& valor) {
        if (carregando_ || !table_.Active())
            return;
        if (table_.State() == DatasetState::Browse)
            table_.Edit();
        table_.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
    };
    connect(ckbQuebraPeso, &QCheckBox::toggled, this, [escreve](bool on) { escreve("QUEBRA_PESO", on ? 1 : 0); });
    connect(ckbConfirmar, &QCheckBox::toggled, this, [escreve](bool on) { escreve("CONFIRMAR_MOTIVO", on ? 1 : 0); });
    connect(ckbAtivo, &QCheckBox::toggled, this, [escreve](bool on) { escreve("ATIVO", on ? 1 : 0); });
    // activated fires only on a user's choice, not when code fills the combo or selects an item.
    connect(cmbSetorOcorrenciaDevolucao, &QComboBox::activated, this, [this, escreve](int index) {
        escreve("ID_SETOR_OCORRENCIA_DEVOLUCAO", cmbSetorOcorrenciaDevolucao->itemData(index));
    });
    // Reloads the controls when the row or the state changes. The returned number is kept so the
    // destructor can remove the listener.
    listener_ = table.AddListener([this](DatasetEvent event, int) {
        if (event == DatasetEvent::StateChanged || event == DatasetEvent::CurrentChanged || event == DatasetEvent::Reset)
            carrega();
    });
}

// The listener captures this and the query outlives the dialog, so it must be removed here or a
// later event would call into a destroyed object.
TF_MotivoDevolucaoDetalhe::~TF_MotivoDevolucaoDetalhe() { table_.RemoveListener(listener_); }

// An empty table has no row to read, except during an insert, when the new row's defaults are
// shown. A sector missing from the combo makes findData return -1, which leaves nothing selected.
void TF_MotivoDevolucaoDetalhe::carrega() {
    if (!table_.Active() || (table_.IsEmpty() && table_.State() != DatasetState::Insert))
        return;
    carregando_ = true;
    ckbQuebraPeso->setChecked(table_.FieldByName(QStringLiteral("QUEBRA_PESO")).AsInteger() != 0);
    ckbConfirmar->setChecked(table_.FieldByName(QStringLiteral("CONFIRMAR_MOTIVO")).AsInteger() != 0);
    ckbAtivo->setChecked(table_.FieldByName(QStringLiteral("ATIVO")).AsInteger() != 0);
    cmbSetorOcorrenciaDevolucao->setCurrentIndex(
        cmbSetorOcorrenciaDevolucao->findData(table_.FieldByName(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO")).Value()));
    carregando_ = false;
}

void TF_MotivoDevolucaoDetalhe::showEvent(QShowEvent* event) {
    TF_DetailGrid2::showEvent(event);
    // An existing weight-loss reason keeps its flag: it can be set, never taken away.
    ckbQuebraPeso->setEnabled(!(table_.State() != DatasetState::Insert &&
                                table_.FieldByName(QStringLiteral("QUEBRA_PESO")).AsInteger() == 1));
    Dataset setores;
    session_.Select(setores, QStringLiteral("SELECT id_setor_ocorrencia_devolucao, descricao FROM "
                                            "praxo_ven.setor_ocorrencia_devolucao ORDER BY descricao"));
    // Refilled on every show, so sectors added meanwhile appear. The blank first item carries an
    // empty value, which lets the user clear the sector.
    carregando_ = true;
    cmbSetorOcorrenciaDevolucao->clear();
    cmbSetorOcorrenciaDevolucao->addItem(QString(), QVariant());
    for (setores.First(); !setores.Eof(); setores.Next())
        cmbSetorOcorrenciaDevolucao->addItem(setores.Fields(1).AsString(), setores.Fields(0).Value());
    carregando_ = false;
    // Clearing the combo lost its selection, so the row is loaded again now that the items exist.
    carrega();
}

// The base class may leave the dialog open, so AoFechar runs only when this call really took it
// from visible to hidden.
void TF_MotivoDevolucaoDetalhe::done(int result) {
    const bool aberto = isVisible();
    TF_DetailGrid2::done(result);
    if (aberto && !isVisible() && AoFechar)
        AoFechar();
}

} // namespace praxo
