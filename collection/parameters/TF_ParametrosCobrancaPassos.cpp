// Steps 3 and 4 of the homologation page: the remittance and the return chosen by number,
// the remittance's file, the return's lines; and the actions the page keeps hidden (the
// web service's test remittance, the return's upload and the test-return processing).
#include "TF_ParametrosCobrancaDetalhe.h"

#include "PassosRemessaRetorno.h"
#include "ProcessamentoHomologacao.h"

#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"
#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/returns/InsercaoLinhaServico.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/NamedControls.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/Shell.h"
#include "platform/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) { return NamedButton(pai, nome, texto); }

// Stored names are shown as they are, never as markup or links.
QLabel* rotulo(QWidget* pai, const char* nome) { return NamedText(pai, nome); }

// The return lines of the grid: the columns the step shows, with their captions.
const char* kSqlLinhas = R"SQL(SELECT a.sequencial_titulo_receber, a.numero_titulo,
       CASE a.conciliado WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' END AS desc_conciliado,
       a.numero_conta_corrente, a.numero_agencia, a.nosso_numero, t.codigo_cliente, cl.razao_social,
       a.codigo_ocorrencia, a.descricao_ocorrencia, a.carteira_titulo,
       CASE a.situacao WHEN 'O' THEN 'OK' WHEN 'R' THEN 'REJEITADO' ELSE '' END AS desc_situacao
  FROM praxo_fin.arquivo_retorno a
  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber
  LEFT JOIN praxo_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente
 WHERE a.sequencial_retorno = :RETORNO
 ORDER BY a.linha, a.id_arquivo_retorno)SQL";

// Pairs each result column with its grid caption. AbreProcessaRetorno looks each name up after the
// query has run and skips one the result lacks, so an entry whose name differs from the query's
// alias simply loses its caption. A new column needs an entry both here and in the query.
const std::pair<const char*, const char*> kColunasLinhas[] = {
    {"SEQUENCIAL_TITULO_RECEBER", "Chave Título"}, {"NUMERO_TITULO", "Número Título"},
    {"DESC_CONCILIADO", "Conciliado"},           {"NUMERO_CONTA_CORRENTE", "Conta Corrente"},
    {"NUMERO_AGENCIA", "Agência"},                {"NOSSO_NUMERO", "Nosso Número"},
    {"CODIGO_CLIENTE", "Cliente"},                {"RAZAO_SOCIAL", "Razão Social"},
    {"CODIGO_OCORRENCIA", "Ocorrência"},          {"DESCRICAO_OCORRENCIA", "Descrição Ocorrência"},
    {"CARTEIRA_TITULO", "Carteira Título"},       {"DESC_SITUACAO", "Situação"},
};

} // namespace

// Builds the widgets of step 3 and wires them. It has to run before CarregaPassos34, which writes
// to these fields without testing that they exist.
void TF_ParametrosCobrancaDetalhe::montaPasso3(QWidget* p3) {
    auto* g = new QGridLayout(p3);
    g->addWidget(new QLabel(QStringLiteral("Número Remessa"), p3), 0, 0);
    EDT_NumeroRemessa = new QLineEdit(p3);
    EDT_NumeroRemessa->setObjectName(QStringLiteral("EDT_NumeroRemessa"));
    g->addWidget(EDT_NumeroRemessa, 0, 1);
    SpdB_GerarRemessa = botao(p3, "SpdB_GerarRemessa", QStringLiteral("..."));
    g->addWidget(SpdB_GerarRemessa, 0, 2);
    B_P3 = botao(p3, "B_P3", QString());
    g->addWidget(B_P3, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Arquivo"), p3), 1, 0);
    DBTArquivoRemessaGerado = botao(p3, "DBTArquivoRemessaGerado", QString());
    DBTArquivoRemessaGerado->setAutoRaise(true);
    g->addWidget(DBTArquivoRemessaGerado, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ultima Data Geração"), p3), 2, 0);
    LBL_DataRemessa = rotulo(p3, "LBL_DataRemessa");
    g->addWidget(LBL_DataRemessa, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Usuário"), p3), 3, 0);
    LBL_UsuarioRemessa = rotulo(p3, "LBL_UsuarioRemessa");
    g->addWidget(LBL_UsuarioRemessa, 3, 1);
    EDT_SalvarRemessaEm = new QLineEdit(p3);
    EDT_SalvarRemessaEm->setObjectName(QStringLiteral("EDT_SalvarRemessaEm"));
    B_SalvarRemessaEm = botao(p3, "B_SalvarRemessaEm", QStringLiteral("Salvar Em"));
    B_GeraArquivoHomolog = botao(p3, "B_GeraArquivoHomolog", QStringLiteral("Gerar Arquivo"));
    // These three controls exist and are wired but stay hidden: a child hidden explicitly is not
    // shown along with its parent. The column comes from the number of items already in the
    // layout, read before the widget is added. Ten items precede the loop, so the columns are 10 %
    // 3 = 1, then 11 % 3 = 2, then 12 % 3 = 0. Adding a widget above shifts them, but they remain
    // distinct.
    for (QWidget* w : {static_cast<QWidget*>(EDT_SalvarRemessaEm), static_cast<QWidget*>(B_SalvarRemessaEm),
                       static_cast<QWidget*>(B_GeraArquivoHomolog)}) {
        w->setVisible(false);
        g->addWidget(w, 4, g->count() % 3);
    }
    // The empty column 3 takes the spare width, which keeps B_P3 in column 4 against the right
    // edge. The empty row 5 takes the spare height, so the rows stay together at the top.
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);

    // The handlers stop themselves by throwing Abort, and Qt does not support an exception leaving
    // a slot, so each click goes through RunGuarded rather than calling its handler directly.
    connect(SpdB_GerarRemessa, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpdB_GerarRemessaClick(); }); });
    // Only a number typed since the row's was shown is looked up.
    ligaSaida(EDT_NumeroRemessa, [this] {
        // QLineEdit sets this flag when the user edits and clears it on setText. Merely passing
        // through the box therefore neither searches nor rewrites the row. After a typed number is
        // refused the flag stays set, so leaving the box again repeats the search.
        if (EDT_NumeroRemessa->isModified())
            NumeroRemessaExit();
    });
    connect(DBTArquivoRemessaGerado, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { DBTArquivoRemessaGeradoClick(); }); });
    connect(B_SalvarRemessaEm, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_SalvarRemessaEmClick(); }); });
    connect(B_GeraArquivoHomolog, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { B_GeraArquivoHomologClick(); }); });
}

// Builds the widgets of step 4 and the dataset behind its grid. Like montaPasso3, it must run
// before CarregaPassos34, which fills the labels and queries into Q_ProcessaRetorno.
void TF_ParametrosCobrancaDetalhe::montaPasso4(QWidget* p4) {
    auto* v = new QVBoxLayout(p4);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nº Retorno"), p4), 0, 0);
    EDT_SequencialRetorno = new QLineEdit(p4);
    EDT_SequencialRetorno->setObjectName(QStringLiteral("EDT_SequencialRetorno"));
    g->addWidget(EDT_SequencialRetorno, 0, 1);
    SpdB_ProcessarRetorno = botao(p4, "SpdB_ProcessarRetorno", QStringLiteral("..."));
    g->addWidget(SpdB_ProcessarRetorno, 0, 2);
    B_P4 = botao(p4, "B_P4", QString());
    g->addWidget(B_P4, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Nome do Arquivo"), p4), 1, 0);
    LBL_NomeArquivoRetorno = rotulo(p4, "LBL_NomeArquivoRetorno");
    g->addWidget(LBL_NomeArquivoRetorno, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data"), p4), 2, 0);
    LBL_DataRetorno = rotulo(p4, "LBL_DataRetorno");
    g->addWidget(LBL_DataRetorno, 2, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    // The dataset must exist before the grid, whose constructor takes a reference to it. It holds
    // no lines until AbreProcessaRetorno runs its query.
    Q_ProcessaRetorno = std::make_unique<Dataset>();
    DBG_ProcessaRetorno = new TDBGrid(*Q_ProcessaRetorno, p4);
    DBG_ProcessaRetorno->setObjectName(QStringLiteral("DBG_ProcessaRetorno"));
    DBG_ProcessaRetorno->SetReadOnly(true);
    v->addWidget(DBG_ProcessaRetorno);
    B_ImportarArquivoRetorno = botao(p4, "B_ImportarArquivoRetorno", QStringLiteral("Importar Arquivo"));
    B_ProcessarRetorno = botao(p4, "B_ProcessarRetorno", QStringLiteral("Processar Retorno"));
    // Hidden but still connected below, so making them visible is enough to bring the import and
    // the processing into use.
    B_ImportarArquivoRetorno->setVisible(false);
    B_ProcessarRetorno->setVisible(false);
    v->addWidget(B_ImportarArquivoRetorno);
    v->addWidget(B_ProcessarRetorno);

    connect(SpdB_ProcessarRetorno, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { SpdB_ProcessarRetornoClick(); }); });
    ligaSaida(EDT_SequencialRetorno, [this] {
        // Same guard as on the remittance number: only an edit by the user starts the lookup, not
        // the text written by CarregaPassos34.
        if (EDT_SequencialRetorno->isModified())
            SequencialRetornoExit();
    });
    connect(B_ImportarArquivoRetorno, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { B_ImportarArquivoRetornoClick(); }); });
    connect(B_ProcessarRetorno, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ProcessarRetornoClick(); }); });
}

// Redraws steps 3 and 4 from the current row of table_, including values not yet saved. Both exit
// rules finish here once the row holds its new values, so the screen follows the row and not what
// was typed.
void TF_ParametrosCobrancaDetalhe::CarregaPassos34() {
    const auto texto = [this](const char* c) { return table_.FieldByName(QString::fromLatin1(c)).AsString(); };
    // A null date gives empty text instead of a formatted default. In the format, MM is the month
    // and mm the minutes, and hh without an AM/PM mark counts to 23: 5 March 2024 at 2:07:09 pm is
    // shown as 05/03/2024 14:07:09.
    const auto data = [this](const char* c) {
        const Field& f = table_.FieldByName(QString::fromLatin1(c));
        return f.IsNull() ? QString() : f.AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    // NUMERO_REMESSA may be absent from the row's dataset, so it is looked up with FindField and
    // the box is left empty without it. NumeroRemessaExit makes the same test before writing the
    // field.
    EDT_NumeroRemessa->setText(table_.FindField(QStringLiteral("NUMERO_REMESSA")) ? texto("NUMERO_REMESSA") : QString());
    // Marks the number as the row's own, so that leaving the box does not search for it again.
    EDT_NumeroRemessa->setModified(false);
    DBTArquivoRemessaGerado->setText(texto("NOME_ARQUIVO_REMESSA"));
    LBL_DataRemessa->setText(data("DATA_REMESSA"));
    LBL_UsuarioRemessa->setText(texto("USUARIO_REMESSA"));
    EDT_SequencialRetorno->setText(texto("SEQUENCIAL_RETORNO"));
    EDT_SequencialRetorno->setModified(false);
    LBL_NomeArquivoRetorno->setText(texto("NOME_ARQUIVO_RETORNO"));
    LBL_DataRetorno->setText(data("DATA_RETORNO"));
    // Comes last because the grid depends on the row's SEQUENCIAL_RETORNO, which may just have
    // changed.
    AbreProcessaRetorno();
}

// Loads the lines of the return named by the row. When the row names none, the parameter is null,
// the SQL comparison with null matches nothing and the grid is left empty. The query runs first,
// then the captions are set on its fields, and the grid is reset last so that it shows both.
void TF_ParametrosCobrancaDetalhe::AbreProcessaRetorno() {
    session_.Select(*Q_ProcessaRetorno, QString::fromLatin1(kSqlLinhas),
                    {{QStringLiteral("RETORNO"), table_.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).Value()}});
    for (const auto& [coluna, titulo] : kColunasLinhas)
        if (Field* f = Q_ProcessaRetorno->FindField(QString::fromLatin1(coluna)))
            f->DisplayLabel = QString::fromUtf8(titulo);
    DBG_ProcessaRetorno->reset();
}

// Lets the user pick a remittance from a search window and then treats the choice as if its number
// had been typed, so that NumeroRemessaExit remains the one place that copies a remittance into
// the row.
void TF_ParametrosCobrancaDetalhe::SpdB_GerarRemessaClick() {
    if (!SpdB_GerarRemessa->isEnabled())
        return;
    TF_PesquisaGlobal5 pesquisa(session_, this);
    // Integers of the row, never typed text.
    const QString sql = parametros::SqlPesquisaRemessas()
                            .replace(QStringLiteral(":CONTA"), QString::number(Estado.SequencialCC))
                            .replace(QStringLiteral(":EMPRESA"), QString::number(gravacao_.Empresa));
    const QVariant numero = pesquisa.Open(sql, 2, 2, 2, pgWordSearch);
    // Nothing was chosen: the box and the row keep what they had.
    if (numero.isNull())
        return;
    EDT_NumeroRemessa->setText(numero.toString());
    // setText has just cleared the modified flag, so the check made on leaving the box would skip
    // this number. The rule is therefore run explicitly.
    RunExitRule(EDT_NumeroRemessa, [this] { NumeroRemessaExit(); }, true);
}

// Copies the remittance with the typed number into the row. Empty text clears the row's remittance
// fields and redraws. A number that is not found clears them too, then reports the error and
// aborts. Only a remittance that was found reaches gravaEEdita.
void TF_ParametrosCobrancaDetalhe::NumeroRemessaExit() {
    // Fields can be set only while the dataset is being edited. A row already in edit or insert
    // keeps its state, and with it the changes still pending.
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const auto define = [&](const char* c, const QVariant& v) { table_.FieldByName(QString::fromLatin1(c)).SetValue(v); };
    const auto limpa = [&] {
        for (const char* c : {"SEQUENCIAL_REMESSA", "DATA_REMESSA", "USUARIO_REMESSA", "NOME_ARQUIVO_REMESSA"})
            define(c, QVariant());
    };
    const QString texto = EDT_NumeroRemessa->text().trimmed();
    if (texto.isEmpty()) {
        limpa();
        CarregaPassos34();
        return;
    }
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    // Text that is not a whole number, such as 12a, never reaches the database: it gives an empty
    // result and so the same message as an unknown number. The search is limited to the current
    // account and company.
    const std::optional<parametros::RemessaHomologacao> r =
        ok ? parametros::LocalizaRemessaHomologacao(session_, Estado.SequencialCC, gravacao_.Empresa, numero) : std::nullopt;
    if (!r) {
        // Cleared before the message, so that the row does not keep the previous remittance after
        // the new number was refused.
        limpa();
        ShowError(QStringLiteral("Remessa não encontrada para a conta informada! Por favor, verifique!"));
        throw Abort();
    }
    define("SEQUENCIAL_REMESSA", r->sequencial);
    define("DATA_REMESSA", r->dataEnvio);
    define("USUARIO_REMESSA", r->usuario);
    define("NOME_ARQUIVO_REMESSA", r->nomeArquivo);
    if (Field* n = table_.FindField(QStringLiteral("NUMERO_REMESSA")))
        n->SetValue(numero);
    gravaEEdita();
    CarregaPassos34();
}

// Writes the row's remittance to a file and opens it with the system. Type PA is refused at once,
// as it has no file to offer. A failure to write and a failure to open give the user the same
// message.
void TF_ParametrosCobrancaDetalhe::DBTArquivoRemessaGeradoClick() {
    if (table_.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString().trimmed() == QLatin1String("PA")) {
        ShowInformation(QStringLiteral("Arquivo de Remessa para PlugBoleto Automático não está disponível."));
        throw Abort();
    }
    // The remittance the row names, whichever is the newest.
    const Field& remessa = table_.FieldByName(QStringLiteral("SEQUENCIAL_REMESSA"));
    // No remittance chosen yet: the click does nothing and shows no error.
    if (remessa.IsNull())
        return;
    QString caminho;
    try {
        caminho = parametros::GravaArquivoRemessa(session_, remessa.AsLargeInt());
    } catch (const Error&) {
        ShowError(QStringLiteral("Erro ao Abrir o Arquivo de Remessa!"));
        throw Abort();
    }
    // An empty path means there is no file to open, which is not treated as an error.
    if (caminho.isEmpty())
        return;
    if (!Shell().Open(caminho)) {
        ShowError(QStringLiteral("Erro ao Abrir o Arquivo de Remessa!"));
        throw Abort();
    }
}

// The return's counterpart of SpdB_GerarRemessaClick: the key picked in the search goes into the
// box and through SequencialRetornoExit.
void TF_ParametrosCobrancaDetalhe::SpdB_ProcessarRetornoClick() {
    if (!SpdB_ProcessarRetorno->isEnabled())
        return;
    TF_PesquisaGlobal5 pesquisa(session_, this);
    const QString sql = parametros::SqlPesquisaRetornos()
                            .replace(QStringLiteral(":CONTA"), QString::number(Estado.SequencialCC))
                            .replace(QStringLiteral(":EMPRESA"), QString::number(gravacao_.Empresa));
    const QVariant retorno = pesquisa.Open(sql, 1, 2, 2, pgWordSearch);
    if (retorno.isNull())
        return;
    EDT_SequencialRetorno->setText(retorno.toString());
    // Run explicitly for the same reason as in step 3: the text set by code does not count as
    // modified.
    RunExitRule(EDT_SequencialRetorno, [this] { SequencialRetornoExit(); }, true);
}

// Follows the same three paths as NumeroRemessaExit, with the typed value taken as the return's
// key. CarregaPassos34 at the end also reloads the grid, so the lines shown belong to the return
// just chosen.
void TF_ParametrosCobrancaDetalhe::SequencialRetornoExit() {
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    const auto define = [&](const char* c, const QVariant& v) { table_.FieldByName(QString::fromLatin1(c)).SetValue(v); };
    const auto limpa = [&] {
        for (const char* c : {"SEQUENCIAL_RETORNO", "DATA_RETORNO", "USUARIO_RETORNO", "NOME_ARQUIVO_RETORNO"})
            define(c, QVariant());
    };
    const QString texto = EDT_SequencialRetorno->text().trimmed();
    if (texto.isEmpty()) {
        limpa();
        CarregaPassos34();
        return;
    }
    bool ok = false;
    const qint64 chave = texto.toLongLong(&ok);
    // Text that does not convert to an integer skips the query and is reported as not found.
    const std::optional<parametros::RetornoHomologacao> r =
        ok ? parametros::LocalizaRetornoHomologacao(session_, chave) : std::nullopt;
    if (!r) {
        limpa();
        ShowError(QStringLiteral("Retorno não encontrado para a conta informada! Por favor, verifique!"));
        throw Abort();
    }
    define("SEQUENCIAL_RETORNO", r->sequencial);
    define("DATA_RETORNO", r->data);
    // The user comes from the current session, not from the return that was found, unlike the
    // remittance, whose user is read from its own record.
    define("USUARIO_RETORNO", UsuarioBanco(session_));
    define("NOME_ARQUIVO_RETORNO", r->nomeArquivo);
    gravaEEdita();
    CarregaPassos34();
}

// Asks for a file name but keeps only its folder, ending in a separator. On Linux, choosing
// /dados/remessas/TESTE.REM leaves /dados/remessas/ in the box. Cancelling keeps the folder
// already there.
void TF_ParametrosCobrancaDetalhe::B_SalvarRemessaEmClick() {
    const std::optional<QString> arquivo =
        Dialogs().ChooseFile(QStringLiteral("Salvar Em"), QStringLiteral("REMESSA.REM"), QStringLiteral("REM (*.REM)"), true);
    if (!arquivo || arquivo->isEmpty())
        return;
    EDT_SalvarRemessaEm->setText(QFileInfo(*arquivo).absolutePath() + QDir::separator());
}

void TF_ParametrosCobrancaDetalhe::B_GeraArquivoHomologClick() {
    // Only an account that collects through the boleto web service sends a test batch.
    if (table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() != QLatin1String("P"))
        return;
    // The folder is checked before the remittance is generated, so a bad path stops the action
    // with nothing created. The empty text needs its own test because a QDir built from an empty
    // path stands for the current directory, which exists.
    const QString pasta = EDT_SalvarRemessaEm->text().trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists()) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".::Atenção::."),
                          QStringLiteral("Caminho para salvar remessa vazio ou não existente. Por Favor, Verifique."), mbOK, mbOK);
        throw Abort();
    }
    const QVariant especie = table_.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    const qint64 chave =
        parametros::GeraRemessaHomologacao(session_, gravacao_.Empresa, Estado.CodigoBanco, Estado.SequencialCC, especie);
    // Read after the generation and with the same company, account and ID_ESPECIE_COBRANCA value,
    // so both calls work on the same selection.
    const QStringList ids = parametros::IdsIntegracaoTitulos(session_, gravacao_.Empresa, Estado.SequencialCC, especie);
    const bool automatico = table_.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString().trimmed() == QLatin1String("PA");
    // The destructor refreshes the step buttons when the method ends, whether the sending returns
    // or throws. It is declared after the generation, so earlier exits do not refresh. Destructors
    // are noexcept by default: an exception leaving AtualizaBotoesPassos here would end the
    // program.
    struct Atualiza {
        TF_ParametrosCobrancaDetalhe* f;
        ~Atualiza() { f->AtualizaBotoesPassos(); }
    } atualiza{this};
    enviaRemessaPlugBoleto(ConexoesPlugBoleto{session_}, ids, chave, gravacao_.Empresa, automatico, pasta);
}

// Gives the return to work on: the one named by the row or, failing that, the latest for the
// company and bank. With equal dates the higher key wins, so of 41 and 42 it takes 42. Zero means
// there is none, and callers test for it.
qint64 TF_ParametrosCobrancaDetalhe::retornoEmUso() {
    const Field& doParametro = table_.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO"));
    if (!doParametro.IsNull())
        return doParametro.AsLargeInt();
    const QVariant novo = session_.SelectValue(
        QStringLiteral("SELECT sequencial_retorno FROM praxo_fin.retorno WHERE codigo_empresa = :E AND codigo_banco = :B "
                       "ORDER BY data DESC, sequencial_retorno DESC LIMIT 1"),
        {{QStringLiteral("E"), gravacao_.Empresa}, {QStringLiteral("B"), Estado.CodigoBanco}});
    return novo.isNull() ? 0 : novo.toLongLong();
}

// Imports a return in one of three ways. If the service already holds the file, only its result is
// read again. Otherwise an account of type P chooses and uploads a file, and any other account
// just gets a return row.
void TF_ParametrosCobrancaDetalhe::B_ImportarArquivoRetornoClick() {
    // Asked only when the grid already shows lines. No is the default button, and anything but Yes
    // leaves the lines untouched.
    if (!Q_ProcessaRetorno->IsEmpty() &&
        Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Deseja realmente sobrepor os registros já carregados?\r\rOBS: TODOS OS REGISTROS "
                                         "DESSE RETORNO SERÃO APAGADOS!"),
                          mbYes | mbNo, mbNo) != mbYes)
        throw Abort();
    qint64 retorno = retornoEmUso();
    if (retorno > 0 && !buscaTokenRetorno(session_, retorno).isEmpty()) {
        // The service already has this file: only its result is read again.
        Dataset cabecalho;
        session_.Select(cabecalho, QStringLiteral("SELECT * FROM praxo_fin.retorno WHERE sequencial_retorno = :R"),
                        {{QStringLiteral("R"), retorno}});
        // One statement inserts the lines matched to a title, the other those without a match.
        // Only their SQL is set here; both are handed to consultaRetornoPlugBoleto.
        Query conciliado(session_), naoConciliado(session_);
        conciliado.SQL = SqlInsereLinhaConciliada();
        naoConciliado.SQL = SqlInsereLinhaNaoConciliada();
        consultaRetornoPlugBoleto(ConexoesPlugBoleto{session_}, cabecalho, conciliado, naoConciliado);
        AbreProcessaRetorno();
        ShowInformation(QStringLiteral("Processo de Consulta de títulos no Plug Boleto concluído!"));
        // Ends the action after a successful reading. Without it the code would go on to ask for a
        // file and upload it.
        throw Abort();
    }
    DiretorioRetorno = session_
                           .SelectValue(QStringLiteral("SELECT diretorio_retorno FROM praxo_fin.parametros WHERE codigo_empresa = :E"),
                                        {{QStringLiteral("E"), gravacao_.Empresa}})
                           .toString();
    if (table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() == QLatin1String("P"))
        ImportaRetornoHomologacao();
    else
        garanteRetorno();
}

// Makes sure there is a return row and that table_ points to it, and gives its key. An existing
// return is reused. The link is only set in the edited row, not posted here.
qint64 TF_ParametrosCobrancaDetalhe::garanteRetorno() {
    qint64 retorno = retornoEmUso();
    if (retorno == 0) {
        // The key is drawn from the sequence before the insert because it is needed again
        // afterwards, for table_ and for the caller. The name '.' stands until
        // ImportaRetornoHomologacao writes the real one, and LOCALTIMESTAMP(0) keeps whole
        // seconds.
        retorno = session_.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_retorno')")).toLongLong();
        session_.Execute(QStringLiteral("INSERT INTO PRAXO_FIN.RETORNO (SEQUENCIAL_RETORNO, CODIGO_EMPRESA, CODIGO_BANCO, DATA, "
                                        "SEQUENCIAL_CONTA_CORRENTE, NOME_ARQUIVO) VALUES (:R, :E, :B, LOCALTIMESTAMP(0), :C, '.')"),
                         {{QStringLiteral("R"), retorno},
                          {QStringLiteral("E"), gravacao_.Empresa},
                          {QStringLiteral("B"), Estado.CodigoBanco},
                          {QStringLiteral("C"), Estado.SequencialCC}});
    }
    // Filled only when empty, so a return already chosen is never replaced. This also links a
    // return found by retornoEmUso as the latest one, which AbreProcessaRetorno needs, since it
    // reads the key from this field.
    if (table_.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull()) {
        if (table_.State() == DatasetState::Browse)
            table_.Edit();
        table_.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetValue(retorno);
    }
    return retorno;
}

// Chooses a return file, uploads it and loads the lines the service read from it. The choice, the
// extension check and the reading of the file come before any database write.
void TF_ParametrosCobrancaDetalhe::ImportaRetornoHomologacao() {
    const QString pasta =
        session_
            .SelectValue(QStringLiteral("SELECT diretorio_retorno FROM praxo_fin.parametros WHERE codigo_empresa = :E"),
                         {{QStringLiteral("E"), gravacao_.Empresa}})
            .toString();
    const std::optional<QString> escolhido =
        Dialogs().ChooseFile(QStringLiteral("Importar Arquivo"), pasta, QStringLiteral("*.RET"), false);
    // A cancelled choice ends the import: no file chosen earlier is sent in its place.
    if (!escolhido || escolhido->isEmpty())
        throw Abort();
    const QFileInfo info(*escolhido);
    // suffix() is the text after the last dot, and the comparison is case-sensitive: banco.01.RET
    // passes, while banco.ret is refused.
    if (QLatin1Char('.') + info.suffix() != QLatin1String(".RET")) {
        ShowError(QStringLiteral("Extensão de arquivo inválida! Por favor, verifique!"));
        throw Abort();
    }
    const QByteArray conteudo = ReadInputFile(*escolhido);
    ArquivoImportado = *escolhido;
    // The return row is made only once a file was chosen: a cancelled import leaves none.
    const qint64 retorno = garanteRetorno();
    Dataset cabecalho;
    const auto abreCabecalho = [&] {
        session_.Select(cabecalho, QStringLiteral("SELECT * FROM praxo_fin.retorno WHERE sequencial_retorno = :R"),
                        {{QStringLiteral("R"), retorno}});
    };
    abreCabecalho();
    // The upload first: the folder, the name and the lines change only after the service
    // took the file, and the lines are replaced by its reading in one transaction.
    enviaArquivoRetorno(ConexoesPlugBoleto{session_}, cabecalho, conteudo);
    // Stored for the company so that the next import opens its file dialog in this folder.
    DiretorioRetorno = info.absolutePath();
    session_.Execute(QStringLiteral("UPDATE PRAXO_FIN.PARAMETROS SET DIRETORIO_RETORNO = :DIRETORIO WHERE CODIGO_EMPRESA = :EMPRESA"),
                     {{QStringLiteral("DIRETORIO"), DiretorioRetorno}, {QStringLiteral("EMPRESA"), gravacao_.Empresa}});
    session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET nome_arquivo = :N WHERE sequencial_retorno = :R"),
                     {{QStringLiteral("N"), ArquivoImportado}, {QStringLiteral("R"), retorno}});
    // The header is selected again because cabecalho still holds the row as it was before the
    // upload and the new file name.
    abreCabecalho();
    Query conciliado(session_), naoConciliado(session_);
    conciliado.SQL = SqlInsereLinhaConciliada();
    naoConciliado.SQL = SqlInsereLinhaNaoConciliada();
    consultaRetornoPlugBoleto(ConexoesPlugBoleto{session_}, cabecalho, conciliado, naoConciliado);
    AbreProcessaRetorno();
}

// Processes the imported lines after three checks in order: the file was imported, the user
// confirms, and there is at least one line. Declining returns quietly, while the other two warn
// and abort.
void TF_ParametrosCobrancaDetalhe::B_ProcessarRetornoClick() {
    const qint64 retorno = table_.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).AsLargeInt();
    if (!parametros::RetornoImportado(session_, retorno)) {
        ShowWarning(QStringLiteral("É necessário importar o arquivo de retorno para processar. Por Favor, Verifique!"));
        throw Abort();
    }
    if (Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Confirmar Processamento do Retorno ::."),
                          QStringLiteral("Deseja realmente processar os títulos importados?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    if (parametros::LinhasRetorno(session_, retorno) == 0) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Não existe nenhum título importado para processar o retorno.\r\rImporte algum "
                                         "\"arquivo retorno\" para poder processá-lo !"),
                          mbOK, mbOK);
        throw Abort();
    }
    // The braced values are matched by position: return, account, bank, company. Swapping two of
    // these integers could still compile and would process the wrong data.
    const parametros::ResultadoRetornoHomologacao r = parametros::ProcessaRetornoHomologacao(
        session_, {retorno, Estado.SequencialCC, Estado.CodigoBanco, gravacao_.Empresa});
    // Reloaded before the result is examined, so the grid shows the lines as the processing left
    // them, even when an error follows.
    AbreProcessaRetorno();
    // Tested before the counts: a stop on an instruction's complement is reported by itself, with
    // the code to correct, and no totals are shown.
    if (r.complementoParou) {
        ShowError(QStringLiteral("Erro na Formatação do Tipo do Complemento da Instrução de Código %1! Por favor, verifique o "
                                 "Cadastro! ")
                      .arg(r.instrucaoComplementoInvalido));
        throw Abort();
    }
    // Only a run without inconsistencies disables the button and refreshes the steps. Otherwise
    // the button stays as it was, so the user can correct the lines and process again.
    if (r.inconsistentes == 0) {
        B_ProcessarRetorno->setEnabled(false);
        Dialogs().Message(MessageKind::Information, QStringLiteral(".:: Confirma Processamento Retorno ::."),
                          QStringLiteral("Processamento concluído!\rForam processadas %1 linhas.").arg(r.processadas), mbOK,
                          mbOK);
        AtualizaBotoesPassos();
        return;
    }
    // The reasons follow the system's message, one line each, so that nothing failed unseen.
    Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Inconsistências no Processamento de Retorno ::."),
                      QStringLiteral("Existe %1 linha(s) com inconsistência no Retorno.\rAcerte essas inconsistências e tente "
                                     "processar novamente.")
                              .arg(r.inconsistentes) +
                          (r.erros.isEmpty() ? QString() : QStringLiteral("\r\r") + r.erros.join(QLatin1Char('\r'))),
                      mbOK, mbOK);
}

} // namespace praxo
