// The title editor's pages of lists: collection instructions (with their checks before
// saving and deleting and the button states), follow-up comments and observation lines.
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "InstructionMessages.h"
#include "TF_Acompanhamento_Titulo_Receber.h"
#include "TF_Titulo_Receber_Novo.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "TF_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "TitleQuery.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"

#include "database/CompanyRoutines.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/RecordChanges.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/DatasetHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

struct Coluna {
    const char* field;
    const char* caption;  // empty: the column is hidden
};

// Captions and visibility of a grid's columns, applied each time its dataset opens.
void aplicaColunas(TDBGrid* grid, Dataset& d, std::initializer_list<Coluna> colunas) {
    // The dataset's field index doubles as the grid's column index. A field that the list does not
    // name, or names with an empty caption, ends up hidden.
    for (int i = 0; i < d.FieldCount(); ++i) {
        bool visivel = false;
        for (const Coluna& c : colunas)
            if (d.Fields(i).FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0 && *c.caption) {
                d.Fields(i).DisplayLabel = QString::fromUtf8(c.caption);
                visivel = true;
            }
        // Labels are set even when there is no grid yet; only the hiding of columns needs one.
        if (grid)
            grid->setColumnHidden(i, !visivel);
    }
}

// Only the listed columns are written back by the update object.
void somenteAtualiza(Dataset& d, std::initializer_list<const char*> colunas) {
    // The flag is cleared as well as set, so a column missing from the list is kept out of updates
    // whatever its earlier state. The other provider flags are left alone.
    for (int i = 0; i < d.FieldCount(); ++i) {
        bool grava = false;
        for (const char* c : colunas)
            grava = grava || d.Fields(i).FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
        if (grava)
            d.Fields(i).ProviderFlags |= pfInUpdate;
        else
            d.Fields(i).ProviderFlags &= ~unsigned(pfInUpdate);
    }
}

// Active is asked first, so a closed dataset counts as having no row and IsEmpty is not called on
// it.
bool temLinha(const Dataset& d) { return d.Active() && !d.IsEmpty(); }

// The parent widget owns the button, so callers keep plain pointers. The object name is the same
// as the member's name, and the texts are read as UTF-8 because of their accents.
QToolButton* botao(QWidget* parent, QHBoxLayout* barra, const char* nome, const char* caption, const char* hint = "") {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(QString::fromUtf8(hint));
    barra->addWidget(b);
    return b;
}

void mensagemSistema(const QString& texto) {
    Dialogs().Message(MessageKind::Information, QStringLiteral("Mensagem do Sistema"), texto, mbOK, mbOK);
}

} // namespace

// Datasets ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::criaConsultasPaginas() {
    // The unique_ptr owns the query and Q_Instrucao is a plain pointer to the same object; the
    // other two queries follow the same pattern. This must run before the montaPagina methods,
    // which dereference these pointers to build their grids.
    instrucoes_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_Instrucao"));
    Q_Instrucao = instrucoes_.get();
    // The left joins keep instructions that have no remittance or return, with nulls in those
    // columns, and AtualizaBotoesInstrucao relies on these nulls. Approval rows of type V and type
    // A each give a user and a date, both taken from the latest row of that type.
    Q_Instrucao->SQL = QStringLiteral(
        "SELECT it.sequencial_instrucao_receber, it.data, it.usuario_criacao AS username, it.codigo_instrucao_cobranca,\n"
        "       ic.descricao, it.complemento, substr(it.observacao, 1, 250) AS observacao_mostrar, r.numero_remessa,\n"
        "       it.sequencial_retorno, r.data_remessa, rt.data AS data_retorno,\n"
        "       (SELECT a.usuario FROM praxo_fin.titulo_pagar_aprovacao a\n"
        "         WHERE a.sequencial_instrucao_receber = it.sequencial_instrucao_receber AND a.tipo = 'V'\n"
        "         ORDER BY a.data DESC LIMIT 1) AS usuario_visto,\n"
        "       (SELECT to_char(max(a.data), 'DD/MM/YYYY HH24:MI:SS') FROM praxo_fin.titulo_pagar_aprovacao a\n"
        "         WHERE a.sequencial_instrucao_receber = it.sequencial_instrucao_receber AND a.tipo = 'V') AS data_visto,\n"
        "       (SELECT a.usuario FROM praxo_fin.titulo_pagar_aprovacao a\n"
        "         WHERE a.sequencial_instrucao_receber = it.sequencial_instrucao_receber AND a.tipo = 'A'\n"
        "         ORDER BY a.data DESC LIMIT 1) AS usuario_aprovacao,\n"
        "       (SELECT to_char(max(a.data), 'DD/MM/YYYY HH24:MI:SS') FROM praxo_fin.titulo_pagar_aprovacao a\n"
        "         WHERE a.sequencial_instrucao_receber = it.sequencial_instrucao_receber AND a.tipo = 'A') AS data_aprovacao,\n"
        "       it.data_criacao, it.usuario, it.sequencial_titulo_receber, it.situacao_aprovacao,\n"
        "       it.id_boletim_ocorrencia_dev, it.observacao, ic.necessita_aprovacao, ic.campo_modificacao\n"
        "  FROM praxo_fin.instrucao_titulo it\n"
        "  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
        "  LEFT JOIN praxo_fin.remessa r ON r.sequencial_remessa = it.sequencial_remessa\n"
        "  LEFT JOIN praxo_fin.retorno rt ON rt.sequencial_retorno = it.sequencial_retorno\n"
        " WHERE it.sequencial_titulo_receber = :sequencial\n"
        " ORDER BY it.data_criacao, it.sequencial_instrucao_receber");
    Q_Instrucao->UpdateTable = QStringLiteral("praxo_fin.instrucao_titulo");
    Q_Instrucao->KeyFields = {QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER")};
    Q_Instrucao->AfterOpen = [this](Dataset& d) {
        // The query mixes in columns of joined tables and computed ones, which the update of
        // instrucao_titulo could not write. Approval state and remittance data are read here but
        // never saved from this page.
        somenteAtualiza(d, {"SEQUENCIAL_INSTRUCAO_RECEBER", "CODIGO_INSTRUCAO_COBRANCA", "SEQUENCIAL_TITULO_RECEBER", "DATA",
                            "USUARIO", "COMPLEMENTO", "OBSERVACAO", "DATA_CRIACAO"});
        // Columns not named here, such as NECESSITA_APROVACAO and ID_BOLETIM_OCORRENCIA_DEV, are
        // hidden but still loaded, because the button rules and the checks read them.
        aplicaColunas(Grid_Instrucao, d,
                      {{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave"}, {"DATA", "Data"}, {"USERNAME", "Usuário"},
                       {"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"DESCRICAO", "Descrição"}, {"COMPLEMENTO", "Complemento"},
                       {"OBSERVACAO_MOSTRAR", "Observação"}, {"NUMERO_REMESSA", "Remessa"}, {"SEQUENCIAL_RETORNO", "Retorno"},
                       {"DATA_REMESSA", "Data Remessa"}, {"DATA_RETORNO", "Data Retorno"}, {"USUARIO_VISTO", "Usuário Visto"},
                       {"DATA_VISTO", "Data Visto"}, {"USUARIO_APROVACAO", "Usuário Aprovação"},
                       {"DATA_APROVACAO", "Data Aprovação"}, {"DATA_CRIACAO", "Data Criação"}});
        // Run on open as well as on scroll, so that a title without instructions gets its Modify
        // and Delete buttons disabled.
        AtualizaBotoesInstrucao();
    };
    Q_Instrucao->AfterScroll = [this](Dataset&) { AtualizaBotoesInstrucao(); };
    Q_Instrucao->AfterInsert = [this](Dataset& d) {
        // The server time is read once, so both dates of a new row are equal. DATA_CRIACAO is also
        // what verificaExclusaoInstrucao compares to find the latest instruction.
        const QDateTime agora = DataHoraServidor(session_);
        d.FieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER"))
            .SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_instrucao_titulo")));
        // The title's key is copied at the moment of insertion, which is why
        // AdicionaInstrucaoClick saves a changed title before it opens a new instruction.
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(value(QStringLiteral("CHAVE")));
        d.FieldByName(QStringLiteral("USUARIO")).SetValue(CodigoUsuarioBanco(session_));
        // Fills the grid's user column for the new row only; it is not among the updated columns.
        // The column that is saved, USUARIO, takes the user's code instead.
        d.FieldByName(QStringLiteral("USERNAME")).SetValue(UsuarioBanco(session_));
        d.FieldByName(QStringLiteral("DATA")).SetValue(agora);
        d.FieldByName(QStringLiteral("DATA_CRIACAO")).SetValue(agora);
    };
    // Both checks refuse by throwing Abort out of the handler, so they apply to a post or delete
    // of this dataset whichever code starts it.
    Q_Instrucao->BeforePost = [this](Dataset& d) { validaInstrucao(d); };
    Q_Instrucao->BeforeDelete = [this](Dataset& d) { verificaExclusaoInstrucao(d); };

    comentarios_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_Comentario"));
    Q_Comentario = comentarios_.get();
    // The newest comment comes first, and the id settles the order of comments that share a date.
    // The text is selected twice, once cut for the grid and once whole for editing.
    Q_Comentario->SQL = QStringLiteral(
        "SELECT c.data_ocorrencia, substr(c.comentario, 1, 200) AS comentario_mostrar, c.data_prox_ocorrencia, c.usuario,\n"
        "       c.comentario, c.id_comentario_titulo_receber, c.sequencial_titulo_receber, c.id_ocorrencia_titulo_receber,\n"
        "       c.sequencial_cheque_pre\n"
        "  FROM praxo_fin.comentario_titulo_receber c\n"
        " WHERE c.sequencial_titulo_receber = :sequencial_titulo_receber\n"
        " ORDER BY c.data_ocorrencia DESC, c.id_comentario_titulo_receber DESC");
    Q_Comentario->UpdateTable = QStringLiteral("praxo_fin.comentario_titulo_receber");
    Q_Comentario->KeyFields = {QStringLiteral("ID_COMENTARIO_TITULO_RECEBER")};
    Q_Comentario->AfterOpen = [this](Dataset& d) {
        // The grid shows the first 200 characters; the whole comment is what is written.
        ExcludeFromUpdates(d, {"COMENTARIO_MOSTRAR"});
        aplicaColunas(Grid_Comentario, d,
                      {{"DATA_OCORRENCIA", "Data"}, {"COMENTARIO_MOSTRAR", "Comentário"},
                       {"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento"}, {"USUARIO", "Usuário"}});
    };
    Q_Comentario->AfterInsert = [this](Dataset& d) {
        d.FieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
            .SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_comentario_titulo_receber")));
        // This date comes from the workstation's clock, while an instruction takes the server's
        // time.
        d.FieldByName(QStringLiteral("DATA_OCORRENCIA")).SetValue(QDateTime::currentDateTime());
        d.FieldByName(QStringLiteral("USUARIO")).SetValue(UsuarioBanco(session_));
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(value(QStringLiteral("CHAVE")));
    };
    Q_Comentario->BeforePost = [](Dataset& d) {
        // Refreshes the grid's copy from the edited text, with the same cut as the query's substr,
        // so a comment of 450 characters shows its first 200 without the list being reopened.
        const QString texto = d.FieldByName(QStringLiteral("COMENTARIO")).AsString();
        d.FieldByName(QStringLiteral("COMENTARIO_MOSTRAR")).SetValue(texto.left(200));
    };

    observacoes_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_Observacao"));
    Q_Observacao = observacoes_.get();
    Q_Observacao->SQL = QStringLiteral(
        "SELECT o.observacao1, o.observacao2, o.observacao3, o.observacao4, o.id_titulo_receber_observacao,\n"
        "       o.sequencial_titulo_receber\n"
        "  FROM praxo_fin.titulo_receber_observacao o\n"
        " WHERE o.sequencial_titulo_receber = :sequencial\n"
        " ORDER BY o.id_titulo_receber_observacao");
    Q_Observacao->UpdateTable = QStringLiteral("praxo_fin.titulo_receber_observacao");
    Q_Observacao->KeyFields = {QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO")};
    Q_Observacao->AfterOpen = [this](Dataset& d) {
        // The table has four generic text columns, and these captions are what tells day, invoice
        // number, series and amount apart. The two key columns are not named and stay hidden.
        aplicaColunas(Grid_Observacao, d,
                      {{"OBSERVACAO1", "Dia"}, {"OBSERVACAO2", "Nota Nº"}, {"OBSERVACAO3", "Série"}, {"OBSERVACAO4", "Valor"}});
    };
    Q_Observacao->AfterInsert = [this](Dataset& d) {
        d.FieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
            .SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_titulo_receber_observacao")));
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(value(QStringLiteral("CHAVE")));
    };
    // Only complete lines stay: one without a day or an amount goes at once.
    Q_Observacao->AfterPost = [](Dataset& d) {
        // A day made only of spaces counts as missing, while an amount of 0 is not null and keeps
        // the line. A line with day "12" and no amount is therefore deleted right after it is
        // posted, before aplicaObservacoes sends the lines to the database.
        if (d.FieldByName(QStringLiteral("OBSERVACAO1")).AsString().trimmed().isEmpty() ||
            d.FieldByName(QStringLiteral("OBSERVACAO4")).IsNull())
            d.Delete();
    };
}

// Pages -------------------------------------------------------------------------------------

QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaInstrucoes() {
    TabSheet_Instrucoes = new QWidget(PageControl1);
    TabSheet_Instrucoes->setObjectName(QStringLiteral("TabSheet_Instrucoes"));
    auto* layout = new QVBoxLayout(TabSheet_Instrucoes);
    Grid_Instrucao = new TDBGrid(*Q_Instrucao, TabSheet_Instrucoes);
    Grid_Instrucao->setObjectName(QStringLiteral("Grid_Instrucao"));
    // Rows are changed through the instruction dialog, not in the grid.
    Grid_Instrucao->SetReadOnly(true);
    Grid_Instrucao->setToolTip(QStringLiteral("Duplo clique para mostrar a observação"));
    layout->addWidget(Grid_Instrucao);
    auto* barra = new QHBoxLayout;
    b_adiciona_instrucao = botao(TabSheet_Instrucoes, barra, "b_adiciona_instrucao", "Adiciona");
    b_modifica_instrucao = botao(TabSheet_Instrucoes, barra, "b_modifica_instrucao", "Modifica");
    b_exclui_instrucao = botao(TabSheet_Instrucoes, barra, "b_exclui_instrucao", "Exclui");
    barra->addStretch();
    layout->addLayout(barra);
    auto* menu = new QMenu(Grid_Instrucao);
    menu->setObjectName(QStringLiteral("PopupMenu_Instrucao"));
    // The menu offers adding and deleting through the buttons themselves, so both ways run the
    // same handler. The actions are not disabled along with the buttons, hence the test of
    // isEnabled when one is triggered.
    for (QToolButton* b : {b_adiciona_instrucao, b_exclui_instrucao}) {
        QAction* a = menu->addAction(b->text());
        connect(a, &QAction::triggered, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    Grid_Instrucao->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal gives its position relative to the viewport, so the mapping
    // to the screen must start from the viewport and not from the grid.
    connect(Grid_Instrucao, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& p) { menu->popup(Grid_Instrucao->viewport()->mapToGlobal(p)); });
    Grid_Instrucao->OnDblClick = [this] { RunGuarded([this] { ObservacaoInstrucaoDblClick(); }); };
    // The handlers can throw Abort or a database error, and an exception must not travel through
    // Qt's signal delivery, so each one runs inside RunGuarded.
    connect(b_adiciona_instrucao, &QToolButton::clicked, this, [this] { RunGuarded([this] { AdicionaInstrucaoClick(); }); });
    connect(b_modifica_instrucao, &QToolButton::clicked, this, [this] { RunGuarded([this] { ModificaInstrucaoClick(); }); });
    connect(b_exclui_instrucao, &QToolButton::clicked, this, [this] { RunGuarded([this] { ExcluiInstrucaoClick(); }); });
    // Created together with the page because validaInstrucao and the click handlers dereference
    // the dialog without testing it. It works on the same instruction dataset as the grid.
    F_Titulo_Receber_Novo_Detalhe_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(session_, *Q_Instrucao,
                                                                                           *lista_.Q_Titulo_Receber, this);
    return TabSheet_Instrucoes;
}

QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaComentarios() {
    TabSheet_Comentarios = new QWidget(PageControl1);
    TabSheet_Comentarios->setObjectName(QStringLiteral("TabSheet_Comentarios"));
    auto* layout = new QVBoxLayout(TabSheet_Comentarios);
    Grid_Comentario = new TDBGrid(*Q_Comentario, TabSheet_Comentarios);
    Grid_Comentario->setObjectName(QStringLiteral("Grid_Comentario"));
    Grid_Comentario->SetReadOnly(true);
    Grid_Comentario->setToolTip(QStringLiteral("Duplo clique para visualizar o comentário"));
    layout->addWidget(Grid_Comentario);
    auto* barra = new QHBoxLayout;
    b_adiciona_comentario = botao(TabSheet_Comentarios, barra, "b_adiciona_comentario", "Adiciona");
    b_modifica_comentario = botao(TabSheet_Comentarios, barra, "b_modifica_comentario", "Modifica",
                                  "O comentário só poderá ser alterado pelo mesmo usuário que criou.");
    b_exclui_comentario = botao(TabSheet_Comentarios, barra, "b_exclui_comentario", "Exclui",
                                "A exclusão só será possível caso os paramêtros de venda estejam configurados.");
    barra->addStretch();
    layout->addLayout(barra);
    // Viewing by double click goes through the Modify handler, so the rule that only the author
    // may open the comment applies here too.
    Grid_Comentario->OnDblClick = [this] { RunGuarded([this] { ModificaComentarioClick(); }); };
    connect(b_adiciona_comentario, &QToolButton::clicked, this, [this] { RunGuarded([this] { AdicionaComentarioClick(); }); });
    connect(b_modifica_comentario, &QToolButton::clicked, this, [this] { RunGuarded([this] { ModificaComentarioClick(); }); });
    connect(b_exclui_comentario, &QToolButton::clicked, this, [this] { RunGuarded([this] { ExcluiComentarioClick(); }); });
    // The comments are read again on each entry to the page, with the key the title has at that
    // moment.
    aoEntrarNaPagina(TabSheet_Comentarios, [this] { ReabreComentarios(); });
    // The dialog shares the grid's dataset, so a comment added or changed in it is a row of the
    // same list.
    F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(*Q_Comentario, this);
    return TabSheet_Comentarios;
}

QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaObservacoes() {
    TabSheet_Observacoes = new QWidget(PageControl1);
    TabSheet_Observacoes->setObjectName(QStringLiteral("TabSheet_Observacoes"));
    auto* layout = new QVBoxLayout(TabSheet_Observacoes);
    Grid_Observacao = new TDBGrid(*Q_Observacao, TabSheet_Observacoes);
    Grid_Observacao->setObjectName(QStringLiteral("Grid_Observacao"));
    // Unlike instructions and comments, these lines are typed straight into the grid, so there is
    // no dialog behind the buttons.
    Grid_Observacao->SetReadOnly(false);
    layout->addWidget(Grid_Observacao);
    auto* barra = new QHBoxLayout;
    b_adiciona_observacao = botao(TabSheet_Observacoes, barra, "b_adiciona_observacao", "Adiciona");
    b_modifica_observacao = botao(TabSheet_Observacoes, barra, "b_modifica_observacao", "Modifica");
    b_exclui_observacao = botao(TabSheet_Observacoes, barra, "b_exclui_observacao", "Exclui");
    barra->addStretch();
    layout->addLayout(barra);
    connect(b_adiciona_observacao, &QToolButton::clicked, this, [this] { RunGuarded([this] { AdicionaObservacaoClick(); }); });
    connect(b_modifica_observacao, &QToolButton::clicked, this, [this] { RunGuarded([this] { ModificaObservacaoClick(); }); });
    connect(b_exclui_observacao, &QToolButton::clicked, this, [this] { RunGuarded([this] { ExcluiObservacaoClick(); }); });
    return TabSheet_Observacoes;
}

// Instructions ------------------------------------------------------------------------------

bool TF_Titulo_Receber_Novo_Detalhe::ExisteInstrucaoCampo(const QString& campo) {
    // Counts the title's instructions whose kind changes the given field, ignoring case on both
    // sides. A title that has no key yet compares with null in SQL, matches nothing and so gives
    // false.
    const QVariant n = session_.SelectValue(
        QStringLiteral("SELECT count(*) FROM praxo_fin.instrucao_titulo it\n"
                       "  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
                       " WHERE it.sequencial_titulo_receber = :titulo AND upper(ic.campo_modificacao) = upper(:campo)"),
        {{QStringLiteral("titulo"), value(QStringLiteral("CHAVE"))}, {QStringLiteral("campo"), campo}});
    return n.toInt() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool habilita) {
    // The entry must already hold its edit and its button, since both are dereferenced here.
    CodeField& local = Campos[QStringLiteral("CODIGO_EMPRESA_LOCAL")];
    local.edit->setEnabled(habilita);
    local.button->setEnabled(habilita);
    local.edit->setStyleSheet(habilita ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: #f0f0f0;"));
}

void TF_Titulo_Receber_Novo_Detalhe::ReabreInstrucoes() {
    // The query is closed first so that Open runs it again with the current title's key instead of
    // keeping the previous title's rows.
    Q_Instrucao->Close();
    Q_Instrucao->ParamByName(QStringLiteral("sequencial"), value(QStringLiteral("CHAVE")));
    Q_Instrucao->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaBotoesInstrucao() {
    // The dataset's events can call this before the page has built its buttons, and then there is
    // nothing to set.
    if (!b_exclui_instrucao)
        return;
    const bool linha = temLinha(*Q_Instrucao);
    // An instruction can be deleted only while it is in no remittance and came from no return, and
    // not in consultation mode. A row with a remittance number and no return is already refused.
    const bool exclui = linha && Q_Instrucao->FieldByName(QStringLiteral("NUMERO_REMESSA")).IsNull() &&
                        Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull() && !lista_.consulta;
    b_exclui_instrucao->setEnabled(exclui);
    // Without the approval setting, any row can be modified. With it, a row is closed only when
    // its kind needs approval and its state is "A": a kind that needs approval but has another
    // state stays open, and so does an "A" on a kind that needs none.
    bool modifica = linha;
    if (linha && BuscaConfig(session_, QStringLiteral("aprovacao_pagamento")).toInt() != 0)
        modifica = !(Q_Instrucao->FieldByName(QStringLiteral("NECESSITA_APROVACAO")).AsInteger() == 1 &&
                     Q_Instrucao->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString().trimmed() == QLatin1String("A"));
    b_modifica_instrucao->setEnabled(modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::validaInstrucao(Dataset& d) {
    // The dialog is consulted even though this runs from the dataset: it takes the focus after an
    // error and decides whether a complement is required. The first check that fails ends the post
    // with Abort.
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& dlg = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const QVariant codigo = d.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    // A code of blanks counts as missing. This comes first because the lookup below searches by
    // the code.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        ShowError(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."));
        // The post may come while the dialog is closed or its code field is disabled, and then
        // there is no field to send the user back to.
        if (dlg.isVisible() && dlg.DBEdit1->isEnabled())
            dlg.DBEdit1->setFocus();
        throw Abort();
    }
    // One lookup brings the changed field, the description and the user's permission, the last
    // worked out by a database function for this code.
    const auto r = BuscaRegistro(
        session_, QStringLiteral("praxo_fin.instrucao_cobranca"),
        QStringLiteral("campo_modificacao, descricao, pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) AS permissao"),
        QStringLiteral("codigo_instrucao_cobranca"), {}, codigo);
    // Trimmed and put in upper case so that the comparison with a single letter below does not
    // depend on how the kind was registered.
    const QString campo = r ? r->ParamByName(QStringLiteral("CAMPO_MODIFICACAO")).trimmed().toUpper() : QString();
    const QString descricao = r ? r->ParamByName(QStringLiteral("DESCRICAO")) : QString();
    // A code that does not exist is refused with the same message as a missing permission, with an
    // empty description in it.
    if (!r || r->ParamByName(QStringLiteral("PERMISSAO")).toInt() == 0) {
        ShowInformation(MensagemSemPermissaoInstrucao(UsuarioBanco(session_), descricao));
        throw Abort();
    }
    // Kinds that change the collection type are refused here even for a user with permission, and
    // the message sends the user to the program that registers them.
    if (campo == QLatin1String("I")) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Atenção ::."),
                          QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a "
                                         "partir do programa específico para inclusão de instruções -> \"Cadastro de Instruções\""),
                          mbOK, mbOK);
        throw Abort();
    }
    // Keeps the grid's text in step with the edited observation. The whole text is copied, whereas
    // a reload brings only its first 250 characters.
    d.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).SetValue(d.FieldByName(QStringLiteral("OBSERVACAO")).Value());
    // A row that came from a financial return belongs to that program, so it can be neither saved
    // here nor, by the same test in verificaExclusaoInstrucao, deleted.
    if (!d.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        ShowError(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
                                 "(Devolução Financeira) para efetuar a manutenção da instrução."));
        throw Abort();
    }
    // The complement is demanded only when the user could have typed it: the dialog is open and
    // its field is enabled and writable. A post made while the dialog is closed passes without
    // one.
    const bool pedeComplemento = dlg.DBEdit2->isEnabled() && !dlg.DBEdit2->isReadOnly() && dlg.isVisible();
    if (pedeComplemento && d.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().isEmpty()) {
        ShowError(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."));
        throw Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::verificaExclusaoInstrucao(Dataset& d) {
    const QVariant codigo = d.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    // If the lookup finds no value the conversion gives 0, so the check on order applies only to
    // kinds explicitly marked with 1.
    const bool atualiza = BuscaValor(session_, QStringLiteral("praxo_fin.instrucao_cobranca"), QStringLiteral("atualiza_titulo"),
                                     QStringLiteral("codigo_instrucao_cobranca"), {}, codigo)
                              .toInt() == 1;
    if (atualiza) {
        // Instructions that update the title are undone last in, first out.
        const QVariant ultima = session_.SelectValue(
            QStringLiteral("SELECT max(it.data_criacao) FROM praxo_fin.instrucao_titulo it\n"
                           "  JOIN praxo_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
                           " WHERE it.sequencial_titulo_receber = :titulo AND ic.atualiza_titulo = 1"),
            {{QStringLiteral("titulo"), d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value()}});
        // Compares creation times, not keys. With two updating instructions of 09:00 and 10:00,
        // deleting the first is refused because the maximum is 10:00; once the second is gone, the
        // maximum becomes 09:00 and the first can go. Instructions that do not update the title
        // are left out of the maximum and do not block anything.
        if (!ultima.isNull() && ultima.toDateTime() != d.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime()) {
            ShowError(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                                     "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá "
                                     "ser a primeira a ser excluída."));
            throw Abort();
        }
    }
    // This test is outside the block above, so it also covers kinds that do not update the title.
    if (!d.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        ShowError(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
                                 "(Devolução Financeira) para efetuar a manutenção da instrução."));
        throw Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::salvaTituloEmEdicao(bool somenteAlterado) {
    // A title that is only being viewed has nothing to save, and it is not put into edit here.
    if (!inEdit())
        return;
    // With somenteAlterado false the title is saved in any case. With true it is saved only if it
    // is not a return title and its record has changed, so an untouched title stays in edit
    // without being written.
    if (!somenteAlterado || (!TituloDevolucao() && RegistroAlterado(lista_.Q_Titulo_Receber)))
        Grava();
    // Saving may take the title out of edit, and the user is still in the middle of editing it.
    if (!inEdit())
        lista_.Q_Titulo_Receber->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaRegrasInstrucao() {
    // Field letters stand for what an instruction changes: one of kind "L" closes the local
    // company and one of kind "T" closes the discount. Because the database is asked again after
    // adding and deleting, removing the last such instruction opens the field again.
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    // The refresh after an instruction can leave the title outside edit, so it is reopened,
    // provided there is a row to edit.
    if (!inEdit() && lista_.Q_Titulo_Receber->Active() && !lista_.Q_Titulo_Receber->IsEmpty())
        lista_.Q_Titulo_Receber->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::AdicionaInstrucaoClick() {
    // Read before saving, since the save ends the insert state and the test below would no longer
    // know that the title was new.
    const bool novo = lista_.Q_Titulo_Receber->State() == DatasetState::Insert;
    salvaTituloEmEdicao(true);
    if (novo || !Q_Instrucao->Active())
        ReabreInstrucoes();  // a title saved just now has its key
    // Set before each use of the dialog, so that once the instruction is committed the title is
    // read again with what the instruction changed in it.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(*Q_Instrucao);
    // Raises the flag when the title's updated value is exactly 0 after the dialog. Null is tested
    // on its own because it would also convert to 0, and FindField covers a list query without
    // that column.
    if (lista_.Q_Titulo_Receber->Active() && !lista_.Q_Titulo_Receber->IsEmpty() &&
        lista_.Q_Titulo_Receber->FindField(QStringLiteral("VALOR_ATUALIZADO")) &&
        !value(QStringLiteral("VALOR_ATUALIZADO")).isNull() && value(QStringLiteral("VALOR_ATUALIZADO")).toDouble() == 0)
        gerou_abatimento_integral = 1;
    // Runs even if the dialog was cancelled, because the title may have left edit when it was
    // saved above.
    aplicaRegrasInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::ModificaInstrucaoClick() {
    if (!temLinha(*Q_Instrucao))
        return;
    // Passing false saves the title even when nothing in it changed, unlike when an instruction is
    // added.
    salvaTituloEmEdicao(false);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(*Q_Instrucao);
    if (!inEdit() && lista_.Q_Titulo_Receber->Active() && !lista_.Q_Titulo_Receber->IsEmpty())
        lista_.Q_Titulo_Receber->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::ExcluiInstrucaoClick() {
    // The state of the button carries the rule on remittance, return and consultation mode, so it
    // is tested again for calls that do not come from a click.
    if (!temLinha(*Q_Instrucao) || !b_exclui_instrucao->isEnabled())
        return;
    Query q(session_, QStringLiteral("Q_PermissaoExcluir"));
    // Two separate rights are read in one row: the employee's general right to delete instructions
    // and the permission for this instruction code. Without a FROM the select always gives one
    // row, and an unknown employee shows up as null in the first column.
    q.SQL = QStringLiteral(
        "SELECT (SELECT f.permite_excluir_instrucoes FROM praxo_rh.funcionario f\n"
        "         WHERE upper(f.username) = upper(trim(:usuario)) LIMIT 1) AS permite_excluir_instrucoes,\n"
        "       pkg_instrucao_cobranca.permissao_usuario(:codigo) AS permissao");
    q.ParamByName(QStringLiteral("usuario"), UsuarioBanco(session_));
    q.ParamByName(QStringLiteral("codigo"), Q_Instrucao->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value());
    q.Open();
    // The general right must be exactly 1, while the permission on the code only has to differ
    // from 0. Rules about the instruction itself, such as the order of deletion, are left to
    // verificaExclusaoInstrucao, which runs before the dataset deletes.
    if (q.FieldByName(QStringLiteral("PERMITE_EXCLUIR_INSTRUCOES")).AsInteger() != 1) {
        ShowInformation(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"));
        throw Abort();
    }
    if (q.FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        ShowInformation(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioBanco(session_) +
                        QStringLiteral("\", não tem permissão na instrução de cobrança.  Por favor, verifique!"));
        throw Abort();
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool) { AtualizaTituloReceber(); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(*Q_Instrucao);
    // After the deletion another row, or none, is current, so the buttons must be worked out
    // again.
    AtualizaBotoesInstrucao();
    aplicaRegrasInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::ObservacaoInstrucaoDblClick() {
    // The grid shows only the start of the text, and without any text there is nothing worth
    // opening.
    if (!temLinha(*Q_Instrucao) || Q_Instrucao->FieldByName(QStringLiteral("OBSERVACAO")).AsString().isEmpty())
        return;
    TF_Titulo_Receber_Novo_Observacao_Instrucao viewer(*Q_Instrucao, this);
    // The viewer is given the live dataset, so the memo is locked to keep a reading window from
    // changing the instruction.
    viewer.DBMemo_OBSERVACAO->setReadOnly(true);
    RunModal(viewer);
}

// Comments ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::ReabreComentarios() {
    // Closed first for the same reason as the instructions: the new key takes effect only when the
    // query is opened again.
    Q_Comentario->Close();
    Q_Comentario->ParamByName(QStringLiteral("sequencial_titulo_receber"), value(QStringLiteral("CHAVE")));
    Q_Comentario->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::AdicionaComentarioClick() {
    // Normally entering the page has already opened the list; this covers a call made before that,
    // since a row cannot be added to a closed dataset.
    if (!Q_Comentario->Active())
        ReabreComentarios();
    F_Acompanhamento_Titulo_Receber->NovoRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::ModificaComentarioClick() {
    if (!temLinha(*Q_Comentario))
        return;
    // The comparison is exact, including case, with the name that AfterInsert stored when the
    // comment was created.
    if (Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString() != UsuarioBanco(session_)) {
        mensagemSistema(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"));
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(*Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::ExcluiComentarioClick() {
    if (!temLinha(*Q_Comentario))
        return;
    Query q(session_, QStringLiteral("QParametroVenda"));
    // The left join keeps the company's parameters even when the user is not on its collection
    // list; the user column is then null, which the test below reads as "not listed".
    q.SQL = QStringLiteral(
        "SELECT p.bo_permite_usuario_excluir, p.bo_permite_outros_excluir, u.usuario\n"
        "  FROM praxo_ven.parametros p\n"
        "  LEFT JOIN praxo_ven.parametros_usuario_cobranca u\n"
        "    ON u.codigo_empresa = p.codigo_empresa AND upper(u.usuario) = upper(:USUARIO)\n"
        " WHERE p.codigo_empresa = :CODIGO_EMPRESA");
    const QString usuario = UsuarioBanco(session_);
    q.ParamByName(QStringLiteral("USUARIO"), usuario);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"), value(QStringLiteral("CODIGO_EMPRESA")));
    q.Open();
    const bool proprio = Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString() == usuario;
    // There are two ways in: an author deletes their own comment if the first flag is 1, and a
    // listed collection user deletes anyone's if the second is 1. With flags 1 and 0, a listed
    // user can still remove only their own. A company without a parameter row permits neither.
    const bool permitido =
        !q.IsEmpty() && ((q.FieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).AsInteger() == 1 && proprio) ||
                         (q.FieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).AsInteger() == 1 &&
                          !q.FieldByName(QStringLiteral("USUARIO")).IsNull()));
    if (!permitido) {
        mensagemSistema(QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de "
                                       "\"Crédito e Cobrança\" nos Parâmetros de Vendas!"));
        return;
    }
    int resposta = 0;
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(*Q_Comentario, true, resposta);
}

// Observations ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::ReabreObservacoes() {
    TabSheet_Observacoes->setEnabled(true);
    // The page must already have been added to PageControl1 for its index to be found.
    const int pagina = PageControl1->indexOf(TabSheet_Observacoes);
    // The tab appears only when a cooperative code is configured, but the lines are loaded either
    // way, so aplicaObservacoes finds the dataset open even with the tab hidden.
    PageControl1->setTabVisible(pagina, BuscaConfig(session_, QStringLiteral("codigo_cooperativa")).toInt() != 0);
    Q_Observacao->Close();
    Q_Observacao->ParamByName(QStringLiteral("sequencial"), value(QStringLiteral("CHAVE")));
    Q_Observacao->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaObservacoes() {
    if (!Q_Observacao->Active())
        return;
    // A line still being typed is posted first, since otherwise it would not be among the changes
    // sent. Posting also runs the AfterPost rule, so an incomplete line is dropped here and not
    // written.
    if (Q_Observacao->State() == DatasetState::Edit || Q_Observacao->State() == DatasetState::Insert)
        Q_Observacao->Post();
    // No transaction is started or ended here, unlike in ExcluiObservacaoClick, so that stays with
    // the caller.
    Q_Observacao->ApplyToDatabase();
}

void TF_Titulo_Receber_Novo_Detalhe::AdicionaObservacaoClick() {
    // A new title is saved before its first line, because the line copies the title's key when it
    // is inserted. Return titles are not saved from here.
    if (lista_.Q_Titulo_Receber->State() == DatasetState::Insert && !TituloDevolucao()) {
        Grava();
        if (!inEdit())
            lista_.Q_Titulo_Receber->Edit();
    }
    // Opened only after the save above, so that the query's parameter takes the key of the saved
    // title.
    if (!Q_Observacao->Active())
        ReabreObservacoes();
    // Appending runs AfterInsert, which gives the line its own key and the title's before the user
    // types anything.
    Q_Observacao->Append();
    Grid_Observacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::ModificaObservacaoClick() {
    if (!temLinha(*Q_Observacao))
        return;
    Q_Observacao->Edit();
    Grid_Observacao->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::ExcluiObservacaoClick() {
    if (!temLinha(*Q_Observacao))
        return;
    // Asked once, so that starting, committing and rolling back all follow the same answer. For a
    // return title none of the three happens here, and the deletion joins whatever transaction
    // surrounds it.
    const bool devolucao = TituloDevolucao();
    // An already open transaction is used as it is and not nested, and the commit below ends that
    // one as well.
    if (!devolucao && !session_.InTransaction())
        session_.StartTransaction();
    try {
        // The deletion is made in the cached rows first, and ApplyToDatabase then sends it to the
        // table.
        Q_Observacao->Delete();
        Q_Observacao->ApplyToDatabase();
        if (!devolucao && session_.InTransaction())
            session_.Commit();
    } catch (...) {
        // The database is undone first and the cached rows next, so the line comes back in the
        // grid and matches the table again. The exception goes on to the RunGuarded around the
        // click.
        if (!devolucao && session_.InTransaction())
            session_.Rollback();
        Q_Observacao->CancelUpdates();
        throw;
    }
    // Done only after the commit: it settles the cached deletion so it is no longer pending, and
    // doing it earlier would leave CancelUpdates nothing to restore after a failure.
    Q_Observacao->CommitUpdates();
}

} // namespace praxo
