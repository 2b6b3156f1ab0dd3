/*
 * Composes a notification and writes one per ticked recipient. The caller opens the work with
 * gerenciarNotificacoes, which stores the process, table, company and entities, fills the sender
 * list and loads one grid row per entity. The in-memory dataset behind the grid holds ticks and
 * addresses, and anexos_ holds the attachments that the tree only mirrors. Sending turns the
 * ticked rows into a list, validates it, saves the addresses and then notifies. The two pickers
 * share one search dialog through pick.
 */
#include "TF_Notify.h"

#include "DataControls.h"
#include "FormErrors.h"
#include "TF_PesquisaGlobal2.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace praxo {

namespace {
QToolButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    return b;
}
} // namespace

// The order of the AddField calls is a contract: Seleciona, btnEnviarClick,
// alimentarListaNotificacoes and AppendRecord address the columns by position, 0 for the tick, 1
// code, 2 name, 3 addresses and 4 entity id. A field added in the middle would shift them all
// without a compile error. The dataset also has to exist before the grid that is built on it.
TF_Notify::TF_Notify(Session& session, QWidget* parent)
    : TF_Single_Form5(parent), session_(session), destinatarios_(std::make_unique<Dataset>(QStringLiteral("qryDestinatario"))) {
    setObjectName(QStringLiteral("F_Notify"));
    setWindowTitle(QStringLiteral("Notificação"));
    btnEnviar = AddToolButton(QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"), QStringLiteral("Enviar Notificação"));
    Dataset& d = *destinatarios_;
    d.AddField(QStringLiteral("SELECIONADO"), FieldType::Integer).DisplayLabel = QStringLiteral(" ");
    d.AddField(QStringLiteral("CODIGO_CLIENTE"), FieldType::Float).DisplayLabel = QStringLiteral("Código");
    d.AddField(QStringLiteral("RAZAO_SOCIAL"), FieldType::String, 100).DisplayLabel = QStringLiteral("Razão Social");
    d.AddField(QStringLiteral("EMAIL"), FieldType::Memo).DisplayLabel = QStringLiteral("e-mail");
    d.AddField(QStringLiteral("ID_ENTIDADE"), FieldType::Float);
    d.CreateDataSet();

    auto* grid = new QGridLayout(Body);
    cmbRemetente = new QComboBox(Body);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    cmbRemetente->setEditable(true);
    grid->addWidget(new QLabel(QStringLiteral("Remetente")), 0, 0);
    grid->addWidget(cmbRemetente, 0, 1, 1, 3);
    grdDestinatario = new TDBGrid(d, Body);
    grdDestinatario->setObjectName(QStringLiteral("grdDestinatario"));
    grdDestinatario->SetReadOnly(false);
    // Column 4 is ID_ENTIDADE. It stays in the dataset because the sending step needs it to find
    // the entity, but it is not shown to the user.
    grdDestinatario->setColumnHidden(4, true);
    grdDestinatario->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(grdDestinatario, 1, 0, 1, 4);
    btnEmailDestinatario = button(Body, QStringLiteral("btnEmailDestinatario"), QStringLiteral("..."));
    btnEmailDestinatario->setToolTip(QStringLiteral("Adicionar e-mail do destinatário"));
    grid->addWidget(btnEmailDestinatario, 2, 0);
    b_SelecionarTodos = button(Body, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = button(Body, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = button(Body, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));
    grid->addWidget(b_SelecionarTodos, 2, 1);
    grid->addWidget(b_DesmarcarTodos, 2, 2);
    grid->addWidget(b_InverterSelecao, 2, 3);
    edtAssunto = new QLineEdit(Body);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    grid->addWidget(new QLabel(QStringLiteral("Assunto")), 3, 0);
    grid->addWidget(edtAssunto, 3, 1, 1, 2);
    btnLocalizarAssunto = button(Body, QStringLiteral("btnLocalizarAssunto"), QStringLiteral("Selecionar o Assunto"));
    grid->addWidget(btnLocalizarAssunto, 3, 3);
    meMensagens = new QPlainTextEdit(Body);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    grid->addWidget(new QLabel(QStringLiteral("Mensagem")), 4, 0, Qt::AlignTop);
    grid->addWidget(meMensagens, 4, 1, 1, 3);
    pnlAnexo = new QWidget(Body);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto* anexo = new QGridLayout(pnlAnexo);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setRootIsDecorated(false);
    btnAnexarArquivo = button(pnlAnexo, QStringLiteral("btnAnexarArquivo"), QStringLiteral("Anexar Arquivo"));
    btnRemoverAnexo = button(pnlAnexo, QStringLiteral("btnRemoverAnexo"), QStringLiteral("Remover Anexo"));
    anexo->addWidget(new QLabel(QStringLiteral("Anexo")), 0, 0);
    anexo->addWidget(lvAnexos, 1, 0, 1, 2);
    anexo->addWidget(btnAnexarArquivo, 2, 0);
    anexo->addWidget(btnRemoverAnexo, 2, 1);
    grid->addWidget(pnlAnexo, 5, 0, 1, 4);

    // btnEnviarClick catches the exceptions of its sending step itself, while the handlers that
    // touch files or run queries are wrapped in RunGuarded, so that nothing they throw travels up
    // through the Qt signal.
    connect(btnEnviar, &QToolButton::clicked, this, &TF_Notify::btnEnviarClick);
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { Seleciona(1); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { Seleciona(0); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { Seleciona(-1); });
    connect(btnAnexarArquivo, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnAnexarArquivoClick(); }); });
    connect(btnRemoverAnexo, &QToolButton::clicked, this, &TF_Notify::btnRemoverAnexoClick);
    connect(btnEmailDestinatario, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnEmailDestinatarioClick(); }); });
    connect(btnLocalizarAssunto, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnLocalizarAssuntoClick(); }); });
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(session_, this);
    resize(680, 560);
}

// Deleted by hand because members are destroyed before the QObject base deletes child widgets.
// Left to Qt, the grid would outlive destinatarios_ and hold a reference to a dataset that is
// gone.
TF_Notify::~TF_Notify() { delete grdDestinatario; }  // the grid reads the dataset

// Parameters go in before Open, because Open runs the statement at once. The fixed positions count
// from 1: the first column is returned, the second is preselected for the search and the third
// operator of the dialog's list is the default. Statements passed here must therefore select the
// wanted value first and the most searched column second.
QVariant TF_Notify::pick(const QString& sql, const QStringList& labels, const Params& params) {
    Query& query = F_PesquisaGlobal2->DialogQuery();
    for (const auto& [name, value] : params.Items())
        query.ParamByName(name, value);
    // The dialog reopens its query for each search and title sort, so the labels are set from the
    // open hook and not once. They are captured by value, and the shorter of the label list and
    // the field list ends the loop.
    query.AfterOpen = [labels](Dataset& d) {
        for (int i = 0; i < labels.size() && i < d.FieldCount(); ++i)
            d.Fields(i).DisplayLabel = labels[i];
    };
    // Clears the hook however pick is left, an exception from Open included, so that the labels of
    // one picker do not show up on the columns of the next.
    struct Forget {
        Query& query;
        ~Forget() { query.AfterOpen = nullptr; }
    } forget{query};
    return F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
}

void TF_Notify::btnEmailDestinatarioClick() {
    // Brings the dataset back to browse mode first, so the current row is settled before its code
    // is read and its address changed.
    Dataset& d = *destinatarios_;
    d.CheckBrowseMode();
    if (d.IsEmpty())
        return;
    const QString tipo = idProcesso == 1 ? QStringLiteral("FI") : idProcesso == 2 ? QStringLiteral("CP") : QStringLiteral("TODOS");
    const QVariant email = pick(QStringLiteral(
        "SELECT m.email,\n"
        "       CASE coalesce(m.tipo_mail, 'PE') WHEN 'FI' THEN 'Financeiro' WHEN 'FA' THEN 'Faturamento'\n"
        "            WHEN 'CO' THEN 'Comercial' WHEN 'EX' THEN 'Exportação' WHEN 'PE' THEN 'Pessoal'\n"
        "            WHEN 'CP' THEN 'Compras' ELSE 'Transferencia de Arquivos' END AS tipo_email\n"
        "  FROM praxo_ven.entidade_email m JOIN praxo_ven.entidade e ON e.id_entidade = m.id_entidade\n"
        " WHERE e.codigo_entidade = :codigo_cliente AND coalesce(m.tipo_mail, 'PE') <> :tipo_processo"),
        {QStringLiteral("Email"), QStringLiteral("Tipo de Email")},
        Params{{QStringLiteral("codigo_cliente"), d.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value()},
               {QStringLiteral("tipo_processo"), tipo}});
    if (email.isNull())
        return;
    const QString current = d.FieldByName(QStringLiteral("EMAIL")).AsString();
    // The picked address joins the existing ones with a semicolon, the same separator used when
    // the grid is filled: "A" plus a picked "B" becomes "A;B", while an empty cell becomes just
    // "B" with no leading separator.
    d.Edit();
    d.FieldByName(QStringLiteral("EMAIL")).SetAsString(current.isEmpty() ? email.toString()
                                                                          : current + QLatin1Char(';') + email.toString());
    d.Post();
}

void TF_Notify::btnLocalizarAssuntoClick() {
    const QVariant id = pick(QStringLiteral("SELECT id_auto_texto, assunto, mensagem FROM praxo.auto_texto\n"
                                            " WHERE id_processo_notificacao = :id_processo"),
                             {QStringLiteral("Código"), QStringLiteral("Assunto"), QStringLiteral("Mensagem")},
                             Params{{QStringLiteral("id_processo"), idProcesso}});
    if (id.isNull())
        return;
    // Reads one column of the chosen text by its id. The picker returns only the id, so subject
    // and message are fetched separately; the column names come from the literals below and not
    // from input.
    const auto read = [&](const char* column) {
        return BuscaValor(session_, QStringLiteral("praxo.auto_texto"), QString::fromLatin1(column),
                          QStringLiteral("id_auto_texto"), QString(), id)
            .toString();
    };
    edtAssunto->setText(read("assunto"));
    meMensagens->appendPlainText(read("mensagem"));
}

// Prepares the window for one process and must run before it is shown. The process is stored first
// because alimentarGridDestinatario chooses the address type from it. Recipients of an earlier
// call are emptied, but anexos_ is left as it is, so attachments added beforehand stay in place.
void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                                      const QVector<std::shared_ptr<TEntidade>>& entidades, double empresa,
                                      bool exibeAnexos) {
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = empresa;
    pnlAnexo->setVisible(exibeAnexos);
    // The message box takes a larger minimum height when the attachment panel is hidden, filling
    // the room it leaves.
    meMensagens->setMinimumHeight(exibeAnexos ? 248 : 378);
    destinatarios_->EmptyDataSet();
    Query remetente(session_, QStringLiteral("qryRemetente"));
    // The ordem column puts the default sender of the process ahead of the addresses of the
    // logged-in employee, so selecting index 0 below proposes the process default when there is
    // one. The user name is compared trimmed and in upper case on both sides.
    remetente.SQL = QStringLiteral(
        "SELECT remetente_default FROM (\n"
        "  SELECT 1 AS ordem, p.remetente_default FROM praxo.processo_notificacao p\n"
        "   WHERE p.id_processo_notificacao = :id_processo\n"
        "  UNION ALL\n"
        "  SELECT 2, e.email FROM praxo_ven.entidade_email e\n"
        "    JOIN praxo_rh.funcionario f ON f.id_entidade = e.id_entidade\n"
        "   WHERE upper(trim(f.username)) = upper(trim(:usuario))) r\n"
        " ORDER BY 1");
    remetente.ParamByName(QStringLiteral("id_processo"), idTipoProcesso);
    remetente.ParamByName(QStringLiteral("usuario"), UsuarioBanco(session_).trimmed());
    remetente.Open();
    cmbRemetente->clear();
    for (remetente.First(); !remetente.Eof(); remetente.Next())
        cmbRemetente->addItem(remetente.Fields(0).AsString());
    cmbRemetente->setCurrentIndex(0);
    entidades_ = entidades;
    alimentarGridDestinatario();
}

// Appends one ticked row per entity, with the addresses that match the process type joined by
// semicolons. For process 1, addresses A (FI), B (PE) and C (FI) give "A;C". A process other than
// 1 or 2 leaves the type empty, which matches nothing, so the address cell starts blank and is
// filled by hand or by the picker.
void TF_Notify::alimentarGridDestinatario() {
    const QString tipo = idProcesso == 1 ? QStringLiteral("FI") : idProcesso == 2 ? QStringLiteral("CP") : QString();
    Query entidade(session_, QStringLiteral("qryEntidade"));
    // The left join keeps an entity without addresses in the result, so its code and name still
    // reach the grid. A missing type counts as PE, as in the picker's statement.
    entidade.SQL = QStringLiteral(
        "SELECT e.codigo_entidade, e.nome, m.email, coalesce(m.tipo_mail, 'PE') AS tipo_mail\n"
        "  FROM praxo_ven.entidade e LEFT JOIN praxo_ven.entidade_email m ON m.id_entidade = e.id_entidade\n"
        " WHERE e.id_entidade = :id_entidade\n"
        " ORDER BY m.id_entidade_email");
    Dataset& d = *destinatarios_;
    for (const auto& ent : entidades_) {
        entidade.ParamByName(QStringLiteral("id_entidade"), ent->idEntidade);
        entidade.Open();
        QStringList emails;
        for (entidade.First(); !entidade.Eof(); entidade.Next())
            if (!tipo.isEmpty() && entidade.FieldByName(QStringLiteral("tipo_mail")).AsString() == tipo &&
                !entidade.FieldByName(QStringLiteral("email")).AsString().isEmpty())
                emails << entidade.FieldByName(QStringLiteral("email")).AsString();
        // The loop has run to the end of the result, so it goes back to the first row before code
        // and name are read; these repeat on each row of the entity.
        entidade.First();
        d.AppendRecord({1, entidade.FieldByName(QStringLiteral("codigo_entidade")).Value(),
                        entidade.FieldByName(QStringLiteral("nome")).Value(), emails.join(QLatin1Char(';')),
                        ent->idEntidade});
    }
    d.First();
}

// Adds to anexos_ only; the tree is updated by btnAnexarArquivoClick or rebuilt in showEvent. The
// file name without its path is the key, compared without case, so two files of the same name from
// different folders cannot both be attached. The entity id passed in replaces the one in the given
// record.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    for (const TAnexo& a : anexos_)
        if (a.nomeArquivo.compare(anexo.nomeArquivo, Qt::CaseInsensitive) == 0) {
            ShowWarning(QStringLiteral("ATENÇÃO: O Arquivo \" ") + anexo.nomeArquivo +
                        QStringLiteral("\" já foi anexado. Por favor verifique."));
            return false;
        }
    TAnexo copy = anexo;
    copy.idEntidade = idEntidade;
    anexos_ << copy;
    return true;
}

void TF_Notify::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    // Rebuilt from anexos_ on each show, so attachments added by the caller before the window
    // opened appear, and clearing first keeps a second show from listing them twice.
    lvAnexos->clear();
    for (const TAnexo& a : anexos_)
        lvAnexos->addTopLevelItem(new QTreeWidgetItem({a.nomeArquivo, a.tamanhoArquivo}));
}

void TF_Notify::btnAnexarArquivoClick() {
    const std::optional<QString> file = Dialogs().ChooseFile(QStringLiteral("Anexar Arquivo"), QString(), QStringLiteral("*.*"), false);
    if (!file || !QFileInfo::exists(*file))
        return;
    TAnexo anexo{QFileInfo(*file).fileName(), *file, getTamanhoArquivoFormatado(*file), 0};
    // The tree gets its row only when the name was accepted, which keeps it in step with anexos_.
    if (adicionarAnexo(anexo, 0))
        lvAnexos->addTopLevelItem(new QTreeWidgetItem({anexo.nomeArquivo, anexo.tamanhoArquivo}));
}

void TF_Notify::btnRemoverAnexoClick() {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item)
        return;
    // The name is copied before the delete, since the text belongs to the item. Deleting the item
    // also takes it out of the tree. Matching by name removes one entry because adicionarAnexo
    // refuses repeats.
    const QString name = item->text(0);
    delete item;
    anexos_.erase(std::remove_if(anexos_.begin(), anexos_.end(), [&](const TAnexo& a) { return a.nomeArquivo == name; }),
                  anexos_.end());
}

void TF_Notify::Seleciona(int modo) {
    Dataset& d = *destinatarios_;
    d.CheckBrowseMode();
    for (int row = 0; row < d.RecordCount(); ++row) {
        const int now = d.ValueAt(row, 0).toInt();
        // Inverting treats a value other than 1 as unticked, so 1, 0, 1 becomes 0, 1, 0. Rows that
        // already hold the wanted value are not written.
        const int next = modo == -1 ? (now == 1 ? 0 : 1) : modo;
        if (now != next)
            d.SetValueAt(row, 0, next);
    }
}

// Builds one entry per ticked row; the subject, message, sender and attachments are the same in
// each, and only the recipient data differ. It reads the rows by index, so the grid's current row
// does not move.
QVector<TNotificacoes> TF_Notify::alimentarListaNotificacoes() {
    QVector<TNotificacoes> lista;
    Dataset& d = *destinatarios_;
    for (int row = 0; row < d.RecordCount(); ++row) {
        if (d.ValueAt(row, 0).toInt() != 1)
            continue;
        TNotificacoes n;
        n.assunto = edtAssunto->text();
        n.mensagem = meMensagens->toPlainText();
        n.remetente = cmbRemetente->currentText();
        n.destinatario = Field::TextOf(d.ValueAt(row, 3));
        n.tabela = vTabela;
        const double id = d.ValueAt(row, 4).toDouble();
        // Written in fixed notation without decimals because the default format for a double keeps
        // six digits: 1234567 would turn into 1.23457e+06 and no longer be usable as a key.
        n.chave = QString::number(id, 'f', 0);
        n.nome = Field::TextOf(d.ValueAt(row, 2));
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        n.ListaAnexos = anexos_;
        // Comparing doubles for equality works here because the id in the row was copied from the
        // same entity object.
        for (const auto& ent : entidades_)
            if (ent->idEntidade == id)
                n.Entidade = ent;
        lista << n;
    }
    return lista;
}

// Each step guards the next: confirmation, at least one tick, a valid list, then saving the
// addresses and notifying. The success flag is reset first, so a cancel or a fault reads as not
// sent through LastSendOk. An exception while saving or notifying skips the closing click, so the
// window and its text remain.
void TF_Notify::btnEnviarClick() {
    lastSendOk_ = false;
    if (!Confirm(QStringLiteral("Deseja Enviar as Notificações?")))
        return;
    destinatarios_->CheckBrowseMode();
    bool any = false;
    for (int row = 0; row < destinatarios_->RecordCount(); ++row)
        any = any || destinatarios_->ValueAt(row, 0).toInt() == 1;
    if (!any) {
        ShowWarning(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    try {
        QVector<TNotificacoes> lista = alimentarListaNotificacoes();
        // An empty text means the list is valid. Nothing has been written to the database at this
        // point, so returning here leaves no partial work behind.
        const QString fault = validarListaDeEmail(lista);
        if (!fault.isEmpty()) {
            // The window stays open with the user's text so the fault can be mended.
            ShowWarning(fault);
            return;
        }
        GravaEmailsEntidade(session_, lista);
        lastSendOk_ = notificar(session_, lista);
        if (lastSendOk_)
            ShowInformation(QStringLiteral("Notificações Geradas com Sucesso!"));
        B_Sair->click();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace praxo
