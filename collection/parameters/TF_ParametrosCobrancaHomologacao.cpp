// The homologation page of the parameter editor: the step buttons and their states, the
// terms of responsibility and the finish (or undo) confirmed by the current user's password.
#include "TF_Login.h"
#include "TF_ParametrosCobrancaDetalhe.h"

#include "SincronizacaoPlugBoleto.h"
#include "TitulosHomologacao.h"

#include "boleto/issuing/webservice/HttpPlugBoleto.h"

#include "database/ClausulaIn.h"
#include "database/CompanyRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/AsideFile.h"

#include <QCheckBox>
#include <QDir>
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

TF_ParametrosCobrancaDetalhe::EmissorBoletos& emissor() {
    static TF_ParametrosCobrancaDetalhe::EmissorBoletos e;
    return e;
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

} // namespace

void TF_ParametrosCobrancaDetalhe::montaHomologacao(QWidget* pagina) {
    auto* hl = new QVBoxLayout(pagina);
    GBX_HomologSync = new QGroupBox(QStringLiteral("Passo 1 - Sincronizar Conta Corrente e Convênio PlugBoleto"), pagina);
    GBX_HomologSync->setObjectName(QStringLiteral("GBX_HomologSync"));
    auto* l1 = new QHBoxLayout(GBX_HomologSync);
    B_Sync = botao(GBX_HomologSync, "B_Sync", QStringLiteral("Sincronizar"));
    B_Sync->setToolTip(QStringLiteral("Sincronizar Conta Corrente e Convênio com o PlugBoleto"));
    B_P1 = botao(GBX_HomologSync, "B_P1", QString());
    l1->addWidget(B_Sync);
    l1->addStretch();
    l1->addWidget(B_P1);
    hl->addWidget(GBX_HomologSync);
    GBX_HomologGerarBoletos = new QGroupBox(QStringLiteral("Passo 2 - Gerar Boletos"), pagina);
    GBX_HomologGerarBoletos->setObjectName(QStringLiteral("GBX_HomologGerarBoletos"));
    auto* l2 = new QHBoxLayout(GBX_HomologGerarBoletos);
    l2->addWidget(new QLabel(QStringLiteral("Salvar Em"), GBX_HomologGerarBoletos));
    EDT_SalvarBoletosEm = new QLineEdit(GBX_HomologGerarBoletos);
    EDT_SalvarBoletosEm->setObjectName(QStringLiteral("EDT_SalvarBoletosEm"));
    l2->addWidget(EDT_SalvarBoletosEm);
    B_GerarBoletos = botao(GBX_HomologGerarBoletos, "B_GerarBoletos", QStringLiteral("Gerar Boletos"));
    B_P2 = botao(GBX_HomologGerarBoletos, "B_P2", QString());
    l2->addWidget(B_GerarBoletos);
    l2->addStretch();
    l2->addWidget(B_P2);
    hl->addWidget(GBX_HomologGerarBoletos);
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
    auto* l5 = new QVBoxLayout(p5);
    CHK_Termo = new QCheckBox(QStringLiteral("Li e aceito os termos de responsabilidade da homologação"), p5);
    CHK_Termo->setObjectName(QStringLiteral("CHK_Termo"));
    l5->addWidget(CHK_Termo);
    B_FinalizarHomolog = botao(p5, "B_FinalizarHomolog", QStringLiteral("Finalizar Homologação"));
    l5->addWidget(B_FinalizarHomolog);
    PGC_Homolog->addTab(p5, QStringLiteral("Passo 5 - Finalizar Homologação"));
    hl->addWidget(PGC_Homolog);

    Usuario_admin = UsuarioPossuiPapel(session_, QStringLiteral("PRAXO_ADMIN"));
    LoginHomologacao = [this] {
        TF_Login_Homologacao login(session_, this);
        return RunModal(login) == QDialog::Accepted;
    };
    const std::pair<QToolButton*, int> passos[] = {{B_P1, 1}, {B_P2, 2}, {B_P3, 3}, {B_P4, 4}};
    for (const auto& [b, n] : passos)
        connect(b, &QToolButton::clicked, this, [this, n = n] { RunGuarded([this, n] { B_PClick(n); }); });
    connect(CHK_Termo, &QCheckBox::clicked, this, [this](bool on) {
        RunGuarded([this, on] {
            MarcaTermo(on);
            AtualizaBotoesPassos();
        });
    });
    connect(B_Sync, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_SyncClick(); }); });
    connect(B_GerarBoletos, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GerarBoletosClick(); }); });
    connect(B_FinalizarHomolog, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_FinalizarHomologClick(); }); });
}

parametros::EstadoPassos TF_ParametrosCobrancaDetalhe::EstadoDosPassos() const {
    parametros::EstadoPassos e;
    for (int n = 1; n <= 5; ++n)
        e.passo[std::size_t(n)] = table_.FieldByName(QStringLiteral("PASSO%1").arg(n)).AsInteger();
    const QString tipo = table_.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString().trimmed();
    e.web = tipo == QLatin1String("PM") || tipo == QLatin1String("PA");
    e.sm = tipo == QLatin1String("SM");
    e.homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    e.termo = table_.FieldByName(QStringLiteral("TERMO_RESPONSABILIDADE")).AsInteger() == 1;
    e.admin = Usuario_admin;
    if (e.homologada && !e.admin)
        e.titulosReais = session_
                             .SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE id_especie_cobranca = :e "
                                                         "AND sequencial_conta_corrente = :c AND COALESCE(homologacao, 0) = 0"),
                                          {{QStringLiteral("e"), table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()},
                                           {QStringLiteral("c"), table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()}})
                             .toInt();
    return e;
}

void TF_ParametrosCobrancaDetalhe::gravaEEdita() {
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    Grava();
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
}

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

void TF_ParametrosCobrancaDetalhe::AlternaPasso(int n) {
    gravacao_.VerificaMensagemGerarObservacaoPadraoVariaveis = 0;
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const bool feito = table_.FieldByName(QStringLiteral("PASSO%1").arg(n)).AsInteger() != 0;
    MarcaPasso(n, feito ? QStringLiteral("D") : QStringLiteral("C"));
    AtualizaBotoesPassos();
}

void TF_ParametrosCobrancaDetalhe::B_PClick(int n) {
    const Field& passo = table_.FieldByName(QStringLiteral("PASSO%1").arg(n));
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

void TF_ParametrosCobrancaDetalhe::AtualizaBotoesPassos() {
    const parametros::EstadoPassos e = EstadoDosPassos();
    const parametros::BotoesPassos b = parametros::AtualizaBotoesPassos(e);
    B_P1->setEnabled(b.p1);
    B_P2->setEnabled(b.p2);
    B_P3->setEnabled(b.p3);
    B_P4->setEnabled(b.p4);
    CHK_Termo->setEnabled(b.termo && !e.homologada);
    B_Sync->setEnabled(e.web && e.passo[1] == 0 && e.passo[2] == 0 && !e.homologada);
    B_GerarBoletos->setEnabled(b.p2 && e.passo[2] == 0 && e.passo[3] == 0);
    EDT_SalvarBoletosEm->setEnabled(B_GerarBoletos->isEnabled());
    {
        const QSignalBlocker bloqueio(CHK_Termo);
        CHK_Termo->setChecked(e.termo);
    }
    for (auto [botao, n] : {std::pair{B_P1, 1}, {B_P2, 2}, {B_P3, 3}, {B_P4, 4}}) {
        const bool feito = e.passo[std::size_t(n)] == 1;
        botao->setToolTip(feito ? QStringLiteral("Desfazer passo %1.").arg(n) : QStringLiteral("Passo %1 concluído com sucesso!").arg(n));
        botao->setIcon(style()->standardIcon(feito ? QStyle::SP_BrowserReload : QStyle::SP_DialogApplyButton));
    }
    B_FinalizarHomolog->setEnabled(parametros::PodeFinalizarHomologacao(e));
}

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

void TF_ParametrosCobrancaDetalhe::MarcaHomologada(int flag) {
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const QString usuario = UsuarioBanco(session_);
    const QDateTime agora = LocalNow();
    const auto define = [&](const char* c, const QVariant& v) { table_.FieldByName(QString::fromLatin1(c)).SetValue(v); };
    define("HOMOLOGADA", flag);
    define("USUARIO_HOMOLOG", flag == 1 ? QVariant(usuario) : QVariant());
    define("DATA_HOMOLOG", flag == 1 ? QVariant(agora) : QVariant());
    if (flag == 1 && table_.FieldByName(QStringLiteral("PASSO5")).AsInteger() == 0) {
        define("PASSO5", 1);
        define("USUARIO_PASSO5", usuario);
        define("DATA_PASSO5", agora);
    }
    if (flag == 0) {
        for (const char* c : {"USUARIO_PASSO5", "DATA_PASSO5", "USUARIO_TERMO", "DATA_TERMO"})
            define(c, QVariant());
        define("PASSO5", 0);
        define("TERMO_RESPONSABILIDADE", 0);
    }
    const QVariant conta = table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value();
    const QVariant especie = table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    // The row, the account's homologation record and the test titles change in the save's
    // one transaction.
    OnCommit = [this, flag, conta, especie](bool) {
        AtualizaHomologacaoBoleto(flag, especie, conta);
        if (flag == 1)
            session_.Execute(QStringLiteral("CALL pkg_parametros_cobranca.excluititulohomolog(:c, :e)"),
                             {{QStringLiteral("c"), conta}, {QStringLiteral("e"), especie}});
    };
    struct Restaura {
        std::function<void(bool)>& f;
        ~Restaura() { f = [](bool) {}; }
    } restaura{OnCommit};
    gravaEEdita();
}

void TF_ParametrosCobrancaDetalhe::B_FinalizarHomologClick() {
    gravacao_.VerificaMensagemGerarObservacaoPadraoVariaveis = 0;
    const bool homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    Estado.SituacaoHomolocacao = homologada;
    struct Fim {
        parametros::EstadoEditor& e;
        ~Fim() { e.SituacaoHomolocacao = false; }
    } fim{Estado};
    if (!homologada) {
        // Every later boleto is checked against the key the test boletos stamped: without one
        // they would all diverge.
        const QVariant chave = session_.SelectValue(
            QStringLiteral("SELECT chave_boleto FROM praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = :c AND "
                           "id_especie_cobranca = :e AND COALESCE(chave_boleto, '') <> ''"),
            {{QStringLiteral("c"), table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()},
             {QStringLiteral("e"), table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()}});
        if (chave.isNull()) {
            ShowError(QStringLiteral("A homologação não pode ser finalizada: nenhum boleto de teste gravou as configurações "
                                     "desta conta. Gere os boletos de teste (Passo 2) e tente novamente."));
            throw Abort();
        }
    }
    gravaEEdita();
    if (LoginHomologacao && LoginHomologacao())
        MarcaHomologada(homologada ? 0 : 1);
    AjustaBotaoFinalizar();
    AtualizaBotoesPassos();
}

void TF_ParametrosCobrancaDetalhe::SetEmissorBoletos(EmissorBoletos e) { emissor() = std::move(e); }

void TF_ParametrosCobrancaDetalhe::B_GerarBoletosClick() {
    Dataset gerais;
    session_.Select(gerais,
                    QStringLiteral("SELECT n_prefixo_homolog, codigo_cliente_homolog, codigo_agente_homolog, codigo_moeda_homolog, "
                                   "conta_contabil_homolog, qt_titulos_homolog FROM praxo_fin.parametros WHERE codigo_empresa = :e"),
                    {{QStringLiteral("e"), gravacao_.Empresa}});
    static const std::pair<const char*, const char*> exigidos[] = {
        {"N_PREFIXO_HOMOLOG", "Por Favor, informe o Prefixo na aba de Parametros Gerais."},
        {"CODIGO_CLIENTE_HOMOLOG", "Por Favor, informe o Código do Cliente na aba de Parametros Gerais."},
        {"CODIGO_AGENTE_HOMOLOG", "Por Favor, informe o Código do Agente na aba de Parametros Gerais."},
        {"CODIGO_MOEDA_HOMOLOG", "Por Favor, informe o Código da Moeda na aba de Parametros Gerais."},
        {"CONTA_CONTABIL_HOMOLOG", "Por Favor, informe a Conta Contábil na aba de Parametros Gerais."},
        {"QT_TITULOS_HOMOLOG", "Por Favor, informe a Quantidade de Títulos na aba de Parametros Gerais."}};
    for (const auto& [coluna, mensagem] : exigidos)
        if (gerais.IsEmpty() || gerais.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed().isEmpty()) {
            ShowWarning(QString::fromUtf8(mensagem));
            throw Abort();
        }
    const QString pasta = EDT_SalvarBoletosEm->text().trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".::Atenção::."),
                          QStringLiteral("Caminho para salvar boletos vazio ou não existente. Por Favor, Verifique."), mbOK, mbOK);
        throw Abort();
    }
    parametros::PedidoTitulos pedido;
    pedido.empresa = gravacao_.Empresa;
    pedido.prefixo = gerais.FieldByName(QStringLiteral("N_PREFIXO_HOMOLOG")).AsString().trimmed();
    pedido.quantidade = gerais.FieldByName(QStringLiteral("QT_TITULOS_HOMOLOG")).AsInteger();
    pedido.cliente = gerais.FieldByName(QStringLiteral("CODIGO_CLIENTE_HOMOLOG")).Value();
    pedido.agente = gerais.FieldByName(QStringLiteral("CODIGO_AGENTE_HOMOLOG")).Value();
    pedido.moeda = gerais.FieldByName(QStringLiteral("CODIGO_MOEDA_HOMOLOG")).Value();
    const QList<qint64> titulos = parametros::GeraTitulosHomologacao(session_, table_, pedido);
    LimpaClausulaIn(session_, 10);
    for (qint64 t : titulos)
        InsereClausulaIn(session_, 10, double(t));
    struct Esvazia {
        Session& s;
        ~Esvazia() {
            try {
                LimpaClausulaIn(s, 10);
            } catch (...) {
            }
        }
    } esvazia{session_};
    if (emissor())
        emissor()(session_, gravacao_.Empresa);
    SalvaBoletosHomologacao();
}

void TF_ParametrosCobrancaDetalhe::B_SyncClick() {
    FBadSync = true;
    const HttpPlugBoleto http = criaHttpPlugBoleto();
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
    define("NOME_ARQUIVO_SYNC", QStringLiteral("arq_json_sincronizacao.txt_") +
                                    table_.FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA")).AsString());
    define("ARQUIVO_SYNC", r.respostas);
    gravaEEdita();
    ShowInformation(QStringLiteral("Dados Sincronizados com Sucesso!"));
    FBadSync = false;
    // A successful synchronisation completes the first step.
    if (table_.FieldByName(QStringLiteral("PASSO1")).AsInteger() == 0)
        AlternaPasso(1);
}

void TF_ParametrosCobrancaDetalhe::SalvaBoletosHomologacao() {
    const QString pasta = EDT_SalvarBoletosEm->text().trimmed();
    struct Aviso {
        QString pasta;
        ~Aviso() { ShowInformation(QStringLiteral("Boletos salvos em: ") + pasta); }
    } aviso{pasta};
    Dataset boletos;
    session_.Select(boletos,
                    QStringLiteral("SELECT b.boleto_impresso FROM praxo_fin.titulo_receber_boleto b JOIN praxo_fin.titulo_receber t "
                                   "ON t.sequencial_titulo_receber = b.sequencial_titulo_receber WHERE t.homologacao = 1 AND "
                                   "t.codigo_empresa = :empresa AND t.id_especie_cobranca = :especie AND "
                                   "COALESCE(t.seq_conta_correspondente, t.sequencial_conta_corrente) = :conta AND "
                                   "b.boleto_impresso IS NOT NULL ORDER BY t.numero_titulo, b.sequencial_titulo_receber_boleto"),
                    {{QStringLiteral("empresa"), gravacao_.Empresa},
                     {QStringLiteral("especie"), table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()},
                     {QStringLiteral("conta"), table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()}});
    const int total = boletos.RecordCount();
    const QString hoje = LocalNow().date().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('/'), QLatin1Char('-'));
    int k = 0;
    for (boletos.First(); !boletos.Eof(); boletos.Next()) {
        ++k;
        // The name is made here, never taken from stored data.
        WriteFileAside(QDir(pasta).filePath(QStringLiteral("boletoHomolog_%1-%2_%3.pdf").arg(k).arg(total).arg(hoje)),
                       boletos.Fields(0).AsBytes());
    }
}

void TF_ParametrosCobrancaDetalhe::AjustaBotaoFinalizar() {
    const bool homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    B_FinalizarHomolog->setText(homologada ? QStringLiteral("Desfazer Homologação") : QStringLiteral("Finalizar Homologação"));
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it)
        it.value()->setEnabled(!homologada && it.key() != QLatin1String("CODIGO_CARTEIRA"));
    DBM_OBSERVACAO_BOLETO->setEnabled(!homologada);
    B_Grava->setEnabled(!homologada);
    B_Sair->setEnabled(true);
}

} // namespace praxo
