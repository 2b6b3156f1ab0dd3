// The homologation page of the parameter editor: the step buttons and their states, the
// terms of responsibility and the finish (or undo) confirmed by the current user's password.
#include "TF_Login.h"
#include "TF_ParametrosCobrancaDetalhe.h"

#include "BoletosHomologacao.h"
#include "PassosRemessaRetorno.h"
#include "SincronizacaoPlugBoleto.h"
#include "TitulosHomologacao.h"

#include "boleto/issuing/webservice/HttpPlugBoleto.h"
#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"

#include "database/ClausulaIn.h"
#include "database/CompanyRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/NamedControls.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/AsideFile.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QFile>
#include <QLineEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) { return NamedButton(pai, nome, texto); }

// A text bound to a column of the row, shown as stored.
QLabel* texto(QWidget* pai, const char* nome) { return NamedText(pai, nome); }

} // namespace

// Builds steps 1 and 2 and the grid here and leaves the pages of steps 3 to 5 to their own
// methods. The connections come last because passos and acoes copy the button pointers: a button
// created after that point would be connected through a null or stale pointer.
void TF_ParametrosCobrancaDetalhe::montaHomologacao(QWidget* pagina) {
    auto* hl = new QVBoxLayout(pagina);
    GBX_HomologSync = new QGroupBox(QStringLiteral("Passo 1 - Sincronizar Conta Corrente e Convênio PlugBoleto"), pagina);
    GBX_HomologSync->setObjectName(QStringLiteral("GBX_HomologSync"));
    auto* l1 = new QGridLayout(GBX_HomologSync);
    B_Sync = botao(GBX_HomologSync, "B_Sync", QStringLiteral("Sincronizar"));
    B_Sync->setToolTip(QStringLiteral("Sincronizar Conta Corrente e Convênio com o PlugBoleto"));
    B_P1 = botao(GBX_HomologSync, "B_P1", QString());
    DBT_UsuarioSync = texto(GBX_HomologSync, "DBT_UsuarioSync");
    DBT_DataSync = texto(GBX_HomologSync, "DBT_DataSync");
    DBTArquivoSync = botao(GBX_HomologSync, "DBTArquivoSync", QString());
    DBTArquivoSync->setAutoRaise(true);
    l1->addWidget(B_Sync, 0, 0, 3, 1);
    l1->addWidget(new QLabel(QStringLiteral("Usuário"), GBX_HomologSync), 0, 1);
    l1->addWidget(DBT_UsuarioSync, 0, 2);
    l1->addWidget(new QLabel(QStringLiteral("Data"), GBX_HomologSync), 1, 1);
    l1->addWidget(DBT_DataSync, 1, 2);
    l1->addWidget(new QLabel(QStringLiteral("Arquivo"), GBX_HomologSync), 2, 1);
    l1->addWidget(DBTArquivoSync, 2, 2);
    l1->setColumnStretch(3, 1);
    l1->addWidget(B_P1, 0, 4, 3, 1);
    hl->addWidget(GBX_HomologSync);
    GBX_HomologGerarBoletos = new QGroupBox(QStringLiteral("Passo 2 - Gerar Boletos"), pagina);
    GBX_HomologGerarBoletos->setObjectName(QStringLiteral("GBX_HomologGerarBoletos"));
    auto* l2 = new QHBoxLayout(GBX_HomologGerarBoletos);
    l2->addWidget(new QLabel(QStringLiteral("Salvar Em"), GBX_HomologGerarBoletos));
    EDT_SalvarBoletosEm = new QLineEdit(GBX_HomologGerarBoletos);
    EDT_SalvarBoletosEm->setObjectName(QStringLiteral("EDT_SalvarBoletosEm"));
    l2->addWidget(EDT_SalvarBoletosEm);
    B_SalvarBoletosEm = botao(GBX_HomologGerarBoletos, "B_SalvarBoletosEm", QStringLiteral("..."));
    l2->addWidget(B_SalvarBoletosEm);
    B_GerarBoletos = botao(GBX_HomologGerarBoletos, "B_GerarBoletos", QStringLiteral("Gerar Boletos"));
    B_P2 = botao(GBX_HomologGerarBoletos, "B_P2", QString());
    l2->addWidget(B_GerarBoletos);
    l2->addStretch();
    l2->addWidget(B_P2);
    hl->addWidget(GBX_HomologGerarBoletos);
    GBX_BoletosGerados = new QGroupBox(QStringLiteral("Boletos Gerados"), pagina);
    GBX_BoletosGerados->setObjectName(QStringLiteral("GBX_BoletosGerados"));
    auto* lb = new QHBoxLayout(GBX_BoletosGerados);
    Q_BoletosHomolog = std::make_unique<Dataset>();
    DBG_BoletosHomolog = new TDBGrid(*Q_BoletosHomolog, GBX_BoletosGerados);
    DBG_BoletosHomolog->setObjectName(QStringLiteral("DBG_BoletosHomolog"));
    DBG_BoletosHomolog->SetReadOnly(true);
    lb->addWidget(DBG_BoletosHomolog, 1);
    auto* botoes = new QVBoxLayout;
    B_VisualizaBoleto = botao(GBX_BoletosGerados, "B_VisualizaBoleto", QStringLiteral("Visualizar"));
    B_DetalhesBoletoGerado = botao(GBX_BoletosGerados, "B_DetalhesBoletoGerado", QStringLiteral("Detalhes"));
    botoes->addWidget(B_VisualizaBoleto);
    botoes->addWidget(B_DetalhesBoletoGerado);
    botoes->addStretch();
    lb->addLayout(botoes);
    hl->addWidget(GBX_BoletosGerados, 1);
    PGC_Homolog = new QTabWidget(pagina);
    PGC_Homolog->setObjectName(QStringLiteral("PGC_Homolog"));
    auto* p3 = new QWidget(PGC_Homolog);
    p3->setObjectName(QStringLiteral("TS_Passo3"));
    montaPasso3(p3);
    PGC_Homolog->addTab(p3, QStringLiteral("Passo 3 - Gerar Remessa"));
    auto* p4 = new QWidget(PGC_Homolog);
    p4->setObjectName(QStringLiteral("TS_Passo4"));
    montaPasso4(p4);
    PGC_Homolog->addTab(p4, QStringLiteral("Passo 4 - Processar Retorno"));
    auto* p5 = new QWidget(PGC_Homolog);
    p5->setObjectName(QStringLiteral("TS_Passo5"));
    montaPasso5(p5);
    PGC_Homolog->addTab(p5, QStringLiteral("Passo 5 - Finalizar Homologação"));
    hl->addWidget(PGC_Homolog, 1);

    // Asked once when the page is built; EstadoDosPassos reuses the answer on each refresh, so a
    // role granted meanwhile counts only in a newly opened form.
    Usuario_admin = UsuarioPossuiPapel(session_, QStringLiteral("PRAXO_ADMIN"));
    LoginHomologacao = [this] {
        TF_Login_Homologacao login(session_, this);
        return RunModal(login) == QDialog::Accepted;
    };
    const std::pair<QToolButton*, int> passos[] = {{B_P1, 1}, {B_P2, 2}, {B_P3, 3}, {B_P4, 4}};
    // The init-capture copies the number into the handler: a structured binding cannot be captured
    // directly in C++17, and passos is gone once this method returns.
    for (const auto& [b, n] : passos)
        connect(b, &QToolButton::clicked, this, [this, n = n] { RunGuarded([this, n] { B_PClick(n); }); });
    // clicked reports only the user's action, so the setChecked in AtualizaBotoesPassos does not
    // come back here and save the row again.
    connect(CHK_Termo, &QCheckBox::clicked, this, [this](bool on) {
        RunGuarded([this, on] {
            MarcaTermo(on);
            AtualizaBotoesPassos();
        });
    });
    const std::pair<QToolButton*, void (TF_ParametrosCobrancaDetalhe::*)()> acoes[] = {
        {B_Sync, &TF_ParametrosCobrancaDetalhe::B_SyncClick},
        {DBTArquivoSync, &TF_ParametrosCobrancaDetalhe::DBTArquivoSyncClick},
        {B_SalvarBoletosEm, &TF_ParametrosCobrancaDetalhe::B_SalvarBoletosEmClick},
        {B_GerarBoletos, &TF_ParametrosCobrancaDetalhe::B_GerarBoletosClick},
        {B_VisualizaBoleto, &TF_ParametrosCobrancaDetalhe::B_VisualizaBoletoClick},
        {B_DetalhesBoletoGerado, &TF_ParametrosCobrancaDetalhe::B_DetalhesBoletoGeradoClick},
        {B_ExcluirTitulos, &TF_ParametrosCobrancaDetalhe::B_ExcluirTitulosClick},
        {B_FinalizarHomolog, &TF_ParametrosCobrancaDetalhe::B_FinalizarHomologClick}};
    for (const auto& [b, acao] : acoes)
        connect(b, &QToolButton::clicked, this, [this, acao = acao] { RunGuarded([this, acao] { (this->*acao)(); }); });
    DBG_BoletosHomolog->OnDblClick = [this] { RunGuarded([this] { B_DetalhesBoletoGeradoClick(); }); };
    // Connected after the pages were added, since adding the first tab already changes the current
    // index and would trigger a refresh in the middle of construction.
    connect(PGC_Homolog, &QTabWidget::currentChanged, this, [this] { RunGuarded([this] { AtualizaBotoesPassos(); }); });
}

void TF_ParametrosCobrancaDetalhe::montaPasso5(QWidget* p5) {
    auto* l5 = new QVBoxLayout(p5);
    GBX_Termo = new QGroupBox(QStringLiteral("Termo de Responsabilidade"), p5);
    GBX_Termo->setObjectName(QStringLiteral("GBX_Termo"));
    auto* lt = new QGridLayout(GBX_Termo);
    CHK_Termo = new QCheckBox(QStringLiteral("Concordo que conferi atentamente todas as informações dessa tela, executei os Passos "
                                             "de 1 a 5 da Homologação e obtive o retorno  da validação bem sucedida do Banco."),
                              GBX_Termo);
    CHK_Termo->setObjectName(QStringLiteral("CHK_Termo"));
    DBT_UsuarioTermo = texto(GBX_Termo, "DBT_UsuarioTermo");
    DBT_DataTermo = texto(GBX_Termo, "DBT_DataTermo");
    lt->addWidget(CHK_Termo, 0, 0, 1, 4);
    lt->addWidget(new QLabel(QStringLiteral("Usuário"), GBX_Termo), 1, 0);
    lt->addWidget(DBT_UsuarioTermo, 1, 1);
    lt->addWidget(new QLabel(QStringLiteral("Data"), GBX_Termo), 1, 2);
    lt->addWidget(DBT_DataTermo, 1, 3);
    lt->setColumnStretch(3, 1);
    l5->addWidget(GBX_Termo);
    GBX_Finalizar = new QGroupBox(QStringLiteral("Finalizar"), p5);
    GBX_Finalizar->setObjectName(QStringLiteral("GBX_Finalizar"));
    auto* lf = new QGridLayout(GBX_Finalizar);
    DBT_DataHomolog = texto(GBX_Finalizar, "DBT_DataHomolog");
    DBT_UsuarioHomolog = texto(GBX_Finalizar, "DBT_UsuarioHomolog");
    B_ExcluirTitulos = botao(GBX_Finalizar, "B_ExcluirTitulos", QStringLiteral("Excluir Títulos"));
    B_ExcluirTitulos->setToolTip(QStringLiteral("Excluir Títulos de Teste"));
    B_ExcluirTitulos->setVisible(false);
    B_FinalizarHomolog = botao(GBX_Finalizar, "B_FinalizarHomolog", QStringLiteral("Finalizar Homologação"));
    lf->addWidget(new QLabel(QStringLiteral("Data"), GBX_Finalizar), 0, 0);
    lf->addWidget(DBT_DataHomolog, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Usuário"), GBX_Finalizar), 1, 0);
    lf->addWidget(DBT_UsuarioHomolog, 1, 1);
    lf->addWidget(B_ExcluirTitulos, 0, 2);
    lf->addWidget(B_FinalizarHomolog, 1, 2);
    lf->setColumnStretch(1, 1);
    l5->addWidget(GBX_Finalizar);
    l5->addStretch();
}

// Copies the row's flags into a plain value, which lets the rules in parametros decide without
// touching table_. The row has to be open, as the fields are read unconditionally.
parametros::EstadoPassos TF_ParametrosCobrancaDetalhe::EstadoDosPassos() const {
    parametros::EstadoPassos e;
    // Steps are indexed by their own number, so slot 0 stays unused and passo needs at least six
    // elements.
    for (int n = 1; n <= 5; ++n)
        e.passo[std::size_t(n)] = table_.FieldByName(QStringLiteral("PASSO%1").arg(n)).AsInteger();
    const QString tipo = table_.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString().trimmed();
    e.web = tipo == QLatin1String("PM") || tipo == QLatin1String("PA");
    e.sm = tipo == QLatin1String("SM");
    e.homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    e.termo = table_.FieldByName(QStringLiteral("TERMO_RESPONSABILIDADE")).AsInteger() == 1;
    e.admin = Usuario_admin;
    // The count is taken only for a homologated row seen by a user without the admin role, so
    // other refreshes avoid the query. A title whose homologacao is null counts as real, like one
    // holding 0.
    if (e.homologada && !e.admin)
        e.titulosReais = session_
                             .SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE id_especie_cobranca = :e "
                                                         "AND sequencial_conta_corrente = :c AND COALESCE(homologacao, 0) = 0"),
                                          {{QStringLiteral("e"), table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()},
                                           {QStringLiteral("c"), table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()}})
                             .toInt();
    return e;
}

// Saves the row and leaves it open for writing, because callers go on setting fields straight
// afterwards, as B_SyncClick does with its stamps. An edit or insert already under way is saved as
// it stands.
void TF_ParametrosCobrancaDetalhe::gravaEEdita() {
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    Grava();
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
}

// Writes flag, user and time of a step together and saves them. Mode C completes the step, any
// other value undoes it and clears the stamps. Outside Edit and Insert it returns silently, which
// is why AlternaPasso opens the edit first.
void TF_ParametrosCobrancaDetalhe::MarcaPasso(int n, const QString& modo) {
    if (table_.State() != DatasetState::Edit && table_.State() != DatasetState::Insert)
        return;
    Field& passo = table_.FieldByName(QStringLiteral("PASSO%1").arg(n));
    Field& usuario = table_.FieldByName(QStringLiteral("USUARIO_PASSO%1").arg(n));
    Field& data = table_.FieldByName(QStringLiteral("DATA_PASSO%1").arg(n));
    if (modo == QLatin1String("C")) {
        passo.SetValue(1);
        usuario.SetValue(UsuarioBanco(session_));
        data.SetValue(LocalNow());
    } else {
        passo.SetValue(0);
        usuario.Clear();
        data.Clear();
    }
    gravaEEdita();
}

// Flips the step from its stored flag: PASSO2 at 1 is undone with D and becomes 0, at 0 it is
// completed with C and becomes 1. Callers that only want completion must check the flag
// themselves, as B_SyncClick does.
void TF_ParametrosCobrancaDetalhe::AlternaPasso(int n) {
    gravacao_.VerificaMensagemGerarObservacaoPadraoVariaveis = 0;
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const bool feito = table_.FieldByName(QStringLiteral("PASSO%1").arg(n)).AsInteger() != 0;
    MarcaPasso(n, feito ? QStringLiteral("D") : QStringLiteral("C"));
    AtualizaBotoesPassos();
}

// Holds the conditions for completing a step by its button. Both look for a flag of 0, so undoing
// a step passes unquestioned.
void TF_ParametrosCobrancaDetalhe::B_PClick(int n) {
    const Field& passo = table_.FieldByName(QStringLiteral("PASSO%1").arg(n));
    // FBadSync stays true after a synchronisation that broke off. The default answer is No, so
    // only an explicit Yes completes step 1 in that state.
    if (n == 1 && FBadSync && passo.AsInteger() == 0 &&
        Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                          QStringLiteral("O Primeiro Passo não foi concluído com sucesso! Deseja mesmo continuar?"), mbYes | mbNo,
                          mbNo) != mbYes)
        throw Abort();
    if (n == 3 && table_.FieldByName(QStringLiteral("SEQUENCIAL_REMESSA")).AsString().trimmed().isEmpty() &&
        passo.AsInteger() == 0) {
        ShowWarning(QStringLiteral("Por Favor, informe o Número da Remessa!"));
        throw Abort();
    }
    AlternaPasso(n);
}

// Brings the whole page into line with the row: buttons, terms, finishing group, icons and texts.
// It has to run after a change to a step, the terms or the homologation, since the enabled states
// are computed from a snapshot taken here.
void TF_ParametrosCobrancaDetalhe::AtualizaBotoesPassos() {
    const parametros::EstadoPassos e = EstadoDosPassos();
    // The qualified name is required: the unqualified one would find this member first.
    const parametros::BotoesPassos b = parametros::AtualizaBotoesPassos(e);
    B_P1->setEnabled(b.p1);
    B_P2->setEnabled(b.p2);
    B_P3->setEnabled(b.p3);
    B_P4->setEnabled(b.p4);
    CHK_Termo->setEnabled(b.termo && !e.homologada);
    // Synchronising is offered only to the web types and only while steps 1 and 2 are both open;
    // undoing step 1 makes it available again if step 2 is open too.
    B_Sync->setEnabled(e.web && e.passo[1] == 0 && e.passo[2] == 0 && !e.homologada);
    // The folder and the generation stay open until the titles were made and sent.
    B_SalvarBoletosEm->setEnabled(b.p2 && e.passo[2] == 0 && e.passo[3] == 0 && !e.homologada);
    B_GerarBoletos->setEnabled(B_SalvarBoletosEm->isEnabled());
    EDT_SalvarBoletosEm->setEnabled(B_SalvarBoletosEm->isEnabled());
    // Step 5: the terms' record while they are accepted, the finish once they are or the
    // row is homologated.
    DBT_UsuarioTermo->setEnabled(e.termo && !e.homologada);
    DBT_DataTermo->setEnabled(e.termo && !e.homologada);
    GBX_Finalizar->setEnabled(e.termo || e.homologada);
    DBT_DataHomolog->setEnabled(GBX_Finalizar->isEnabled() && !e.homologada);
    DBT_UsuarioHomolog->setEnabled(GBX_Finalizar->isEnabled() && !e.homologada);
    // Depends on the rows loaded in Q_BoletosHomolog, so a changed list must be reopened before
    // this refresh, the order Fim uses.
    B_ExcluirTitulos->setEnabled(!Q_BoletosHomolog->IsEmpty() && e.homologada);
    {
        // Showing the stored value must not look like a change made by the user; the blocker
        // silences the box while it is set.
        const QSignalBlocker bloqueio(CHK_Termo);
        CHK_Termo->setChecked(e.termo);
    }
    // Each button describes what its click would do: with PASSO2 at 1, B_P2 gets "Desfazer passo
    // 2." and the reload icon; with 0, the completion text and the apply icon.
    for (auto [botao, n] : {std::pair{B_P1, 1}, {B_P2, 2}, {B_P3, 3}, {B_P4, 4}}) {
        const bool feito = e.passo[std::size_t(n)] == 1;
        botao->setToolTip(feito ? QStringLiteral("Desfazer passo %1.").arg(n) : QStringLiteral("Passo %1 concluído com sucesso!").arg(n));
        botao->setIcon(style()->standardIcon(feito ? QStyle::SP_BrowserReload : QStyle::SP_DialogApplyButton));
    }
    B_FinalizarHomolog->setEnabled(parametros::PodeFinalizarHomologacao(e));
    CarregaTextosHomologacao();
}

// Writes blank text for an inactive table, an absent column or a null value, so nothing remains on
// screen from a previous row or an undone step.
void TF_ParametrosCobrancaDetalhe::CarregaTextosHomologacao() {
    const auto mostra = [this](QWidget* w, const char* coluna) {
        const Field* f = table_.Active() ? table_.FindField(QString::fromLatin1(coluna)) : nullptr;
        QString t;
        if (f && !f->IsNull())
            t = f->DataType() == FieldType::DateTime ? f->AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : f->AsString();
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
        else if (auto* b = qobject_cast<QToolButton*>(w))
            b->setText(t);
    };
    mostra(DBT_UsuarioSync, "USUARIO_SINCRONIZACAO");
    mostra(DBT_DataSync, "DATA_SINCRONIZACAO");
    mostra(DBTArquivoSync, "NOME_ARQUIVO_SYNC");
    mostra(DBT_UsuarioTermo, "USUARIO_TERMO");
    mostra(DBT_DataTermo, "DATA_TERMO");
    mostra(DBT_DataHomolog, "DATA_HOMOLOG");
    mostra(DBT_UsuarioHomolog, "USUARIO_HOMOLOG");
}

// Accepting the terms is what completes step 5, so PASSO5 and TERMO_RESPONSABILIDADE move together
// with the same user and time. Unchecking sets both to 0, clears the four stamps, and saves at
// once.
void TF_ParametrosCobrancaDetalhe::MarcaTermo(bool marcado) {
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const QString usuario = UsuarioBanco(session_);
    const QDateTime agora = LocalNow();
    const auto define = [&](const char* c, const QVariant& v) { table_.FieldByName(QString::fromLatin1(c)).SetValue(v); };
    define("PASSO5", marcado ? 1 : 0);
    define("TERMO_RESPONSABILIDADE", marcado ? 1 : 0);
    define("USUARIO_PASSO5", marcado ? QVariant(usuario) : QVariant());
    define("DATA_PASSO5", marcado ? QVariant(agora) : QVariant());
    define("USUARIO_TERMO", marcado ? QVariant(usuario) : QVariant());
    define("DATA_TERMO", marcado ? QVariant(agora) : QVariant());
    gravacao_.VerificaMensagemGerarObservacaoPadraoVariaveis = 0;
    gravaEEdita();
}

// Takes 1 to finish and 0 to undo. The row's fields are set first, then the dependent work is hung
// on OnCommit, and finally gravaEEdita saves; the password check belongs to the caller.
void TF_ParametrosCobrancaDetalhe::MarcaHomologada(int flag) {
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const QString usuario = UsuarioBanco(session_);
    const QDateTime agora = LocalNow();
    const auto define = [&](const char* c, const QVariant& v) { table_.FieldByName(QString::fromLatin1(c)).SetValue(v); };
    define("HOMOLOGADA", flag);
    define("USUARIO_HOMOLOG", flag == 1 ? QVariant(usuario) : QVariant());
    define("DATA_HOMOLOG", flag == 1 ? QVariant(agora) : QVariant());
    // If step 5 was already done, its user and time are kept; only an open step gets stamped with
    // the finishing user.
    if (flag == 1 && table_.FieldByName(QStringLiteral("PASSO5")).AsInteger() == 0) {
        define("PASSO5", 1);
        define("USUARIO_PASSO5", usuario);
        define("DATA_PASSO5", agora);
    }
    // Undoing reopens step 5 and withdraws the terms but leaves steps 1 to 4 as they were, so the
    // terms have to be accepted anew.
    if (flag == 0) {
        for (const char* c : {"USUARIO_PASSO5", "DATA_PASSO5", "USUARIO_TERMO", "DATA_TERMO"})
            define(c, QVariant());
        define("PASSO5", 0);
        define("TERMO_RESPONSABILIDADE", 0);
    }
    // Taken before the save and captured by value, so the commit work does not depend on where
    // table_ stands by then.
    const QVariant conta = table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value();
    const QVariant especie = table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    // The row, the account's homologation record and the test titles change in the save's
    // one transaction.
    OnCommit = [this, flag, conta, especie](bool) {
        AtualizaHomologacaoBoleto(flag, especie, conta);
        if (flag == 1)
            parametros::ExcluiTitulosHomologacao(session_, conta.toLongLong(), especie);
    };
    // Resets OnCommit on each way out, an exception included. Left in place, it would repeat the
    // homologation update and the deletion at the next ordinary save. A do-nothing function is
    // used since calling an empty std::function throws.
    struct Restaura {
        std::function<void(bool)>& f;
        ~Restaura() { f = [](bool) {}; }
    } restaura{OnCommit};
    gravaEEdita();
}

// One handler for both directions: check the test key if finishing, save, ask for the password,
// flip the flag, then unlock or lock the editor. The direction is fixed by the flag read at the
// start, before anything is saved.
void TF_ParametrosCobrancaDetalhe::B_FinalizarHomologClick() {
    gravacao_.VerificaMensagemGerarObservacaoPadraoVariaveis = 0;
    const bool homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    const bool propria = table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() != QLatin1String("P");
    Estado.SituacaoHomolocacao = homologada;
    // The destructor runs after normal completion and after an Abort alike. The list is reopened
    // before the buttons are refreshed because B_ExcluirTitulos depends on it. Errors are
    // swallowed, since one leaving a destructor would end the program.
    struct Fim {
        TF_ParametrosCobrancaDetalhe& f;
        ~Fim() {
            f.Estado.SituacaoHomolocacao = false;
            try {
                f.ReabreBoletosHomolog();
                f.AtualizaBotoesPassos();
            } catch (...) {
            }
        }
    } fim{*this};
    if (!homologada && propria) {
        // The own engine checks every later boleto against the key its test boletos stamped:
        // a homologation without one would refuse them all.
        const QVariant chave = session_.SelectValue(
            QStringLiteral("SELECT chave_boleto FROM praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = :c AND "
                           "id_especie_cobranca = :e AND COALESCE(chave_boleto, '') <> ''"),
            {{QStringLiteral("c"), table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()},
             {QStringLiteral("e"), table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()}});
        if (chave.isNull()) {
            ShowError(QStringLiteral("A homologação não pode ser finalizada: nenhum boleto de teste foi emitido para esta conta "
                                     "e convênio. Desfaça os passos até o Passo 2, gere os boletos e refaça os passos."));
            throw Abort();
        }
    }
    // Pending edits are saved before the password is asked, so they stay saved when the login is
    // cancelled.
    gravaEEdita();
    if (LoginHomologacao && LoginHomologacao())
        MarcaHomologada(homologada ? 0 : 1);
    // An undone homologation opens the editor again (the header's account stays locked)
    // under the rules of its groups and types.
    if (homologada && table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 0) {
        // The test above reads the flag again: after a refused login it is still 1 and the fields
        // stay locked. CODIGO_CARTEIRA alone is left disabled by this pass.
        for (auto it = controles_.cbegin(); it != controles_.cend(); ++it)
            it.value()->setEnabled(it.key() != QLatin1String("CODIGO_CARTEIRA"));
        DBM_OBSERVACAO_BOLETO->setEnabled(true);
        B_Grava->setEnabled(true);
        EDT_ContaCorrente->setEnabled(false);
        // Comes after the blanket enabling, so that the rules can close again what does not apply
        // to this row; the other way round, the loop would reopen it.
        AjustaGruposTela();
    }
    AjustaBotaoFinalizar();
}

void TF_ParametrosCobrancaDetalhe::B_SyncClick() {
    // Set first and cleared only after the last save of the stamps: an exception in between leaves
    // it true, and B_PClick then warns before step 1 is completed by hand.
    FBadSync = true;
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    // NUMERO_REMESSA is passed as null if the query has no such column. The last argument lets the
    // synchronisation save the row while it runs.
    const parametros::ResultadoSincronizacao r = parametros::SincronizaPlugBoleto(
        session_, http, table_.FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA")).Value().toLongLong(),
        Estado.SequencialCC, table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value(),
        table_.FindField(QStringLiteral("NUMERO_REMESSA")) ? table_.FieldByName(QStringLiteral("NUMERO_REMESSA")).Value()
                                                          : QVariant(),
        [this] { gravaEEdita(); });
    gravaEEdita();
    const auto define = [&](const char* c, const QVariant& v) { table_.FieldByName(QString::fromLatin1(c)).SetValue(v); };
    define("USUARIO_SINCRONIZACAO", UsuarioBanco(session_));
    define("DATA_SINCRONIZACAO", LocalNow());
    // For sequence 42 the stored name is arq_json_sincronizacao.txt_42; DBTArquivoSyncClick passes
    // it through NomeArquivoSeguro with .txt before writing the file.
    define("NOME_ARQUIVO_SYNC", QStringLiteral("arq_json_sincronizacao.txt_") +
                                    table_.FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA")).AsString());
    define("ARQUIVO_SYNC", r.respostas);
    gravaEEdita();
    ShowInformation(QStringLiteral("Dados Sincronizados com Sucesso!"));
    // AlternaPasso flips the step, so the flag test that follows keeps a done step 1 from being
    // undone by a further synchronisation.
    FBadSync = false;
    // A successful synchronisation completes the first step.
    if (table_.FieldByName(QStringLiteral("PASSO1")).AsInteger() == 0)
        AlternaPasso(1);
}

// Reads text and name from the database instead of table_, so it opens the last saved
// synchronisation and not pending values.
void TF_ParametrosCobrancaDetalhe::DBTArquivoSyncClick() {
    Dataset sync;
    session_.Select(sync,
                    QStringLiteral("SELECT arquivo_sync, nome_arquivo_sync FROM praxo_fin.parametros_cobranca WHERE "
                                   "sequencial_parametro_cobranca = :P"),
                    {{QStringLiteral("P"), table_.FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA")).Value()}});
    if (sync.IsEmpty() || sync.Fields(0).AsString().isEmpty())
        return;
    try {
        // The stored name is reduced to a plain text file of this user's private folder.
        const QString caminho =
            QDir(parametros::PastaPrivada()).filePath(NomeArquivoSeguro(sync.Fields(1).AsString(), QStringLiteral(".txt")));
        WriteFileAside(caminho, sync.Fields(0).AsString().toUtf8() + "\r\n");
        // A failed opening is thrown into the handler below, so writing and opening errors end in
        // the same message; the path in the exception is not shown to the user.
        if (!Shell().Open(caminho))
            throw Error(caminho);
    } catch (const std::exception&) {
        ShowError(QStringLiteral("Erro ao Abrir o Arquivo de Sincronização!"));
        throw Abort();
    }
}

// Sets the caption and, for a homologated row, locks the editor. It does not unlock: that is done
// in B_FinalizarHomologClick after an undo, so calling this for an open row changes the caption
// only.
void TF_ParametrosCobrancaDetalhe::AjustaBotaoFinalizar() {
    const bool homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    B_FinalizarHomolog->setText(homologada ? QStringLiteral("Desfazer Homologação") : QStringLiteral("Finalizar Homologação"));
    if (!homologada)
        return;
    // A homologated row is read-only: only "Sair" and the pages remain.
    for (QWidget* w : controles_)
        w->setEnabled(false);
    DBM_OBSERVACAO_BOLETO->setEnabled(false);
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    B_Sair->setEnabled(true);
}

} // namespace praxo
