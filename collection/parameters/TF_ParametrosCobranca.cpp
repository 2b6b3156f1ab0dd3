/*
 * Lists the collection accounts of one company and keeps that company's general collection
 * parameters, with the lock that closes them to changes. The company combo feeds both datasets
 * through their BeforeOpen handlers, so a new choice counts only after closing and reopening them.
 * Creating, changing and deleting a row all pass through comEditor, which lends the list's table
 * to the detail editor and reloads it afterwards. The general parameters stay in edit while shown
 * and are written by the lock button, after a login. Deleting needs a click on a row whose account
 * has no homologation.
 */
#include "TF_ParametrosCobranca.h"

#include "ControlesLigados.h"
#include "InstrucoesParametro.h"
#include "TF_Login.h"
#include "TF_ParametrosCobrancaDetalhe.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The rows as a derived table, so that the filter's criteria name the list's own columns.
const char* kSqlLista = R"SQL(SELECT * FROM (SELECT P.*,
       B.CODIGO_BANCO, B.NOME AS NOME_BANCO,
       A.CODIGO_AGENCIA || '-' || COALESCE(A.DIGITO, '') AS AGENCIA,
       CR.NUMERO_CONTA || '-' || COALESCE(CR.DIGITO, '') AS CONTA,
       CR.DIGITO AS DIGITO_CONTA,
       P.ID_ESPECIE_COBRANCA AS CODIGO_CONVENIO,
       CASE WHEN ESP.ID_ESPECIE_COBRANCA IS NULL THEN '' ELSE ESP.ID_ESPECIE_COBRANCA || ' - ' || ESP.DESCRICAO END AS CONVENIO,
       CASE P.TIPO_COBRANCA_CONTA WHEN 'S' THEN 'Quarlend' WHEN 'P' THEN 'PlugBoleto' END AS TIPO,
       CASE WHEN HB.DATA_HOMOLOGACAO IS NULL THEN 'NÃO' ELSE 'SIM' END AS DESC_HOMOLOGADA,
       HB.DATA_HOMOLOGACAO AS DATA_HOMOLOGACAO_CONTA,
       CASE P.LAYOUT_REMESSA WHEN 0 THEN '240' WHEN 1 THEN '400' WHEN 2 THEN '444' WHEN 3 THEN '240' END AS PADRAO_CNAB,
       CASE WHEN P.HOMOLOGADA = 1 THEN 'Sim' ELSE 'Não' END AS IS_HOMOLOGADA,
       CASE WHEN P.HOMOLOGADA = 1 THEN 'HOMOLOGADA' ELSE 'EM HOMOLOGAÇÃO' END AS SITUACAO_DESC,
       ET.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA,
       EMP.DESCRICAO AS DESCRICAO_EMPENHO,
       IC.DESCRICAO AS DESCRICAO_INSTRUCAO_TITULO,
       EST.NOME AS DESCRICAO_UF,
       CCR.NUMERO_CONTA AS NUMERO_CONTA_CREDITO, CCR.NOME AS NOME_CONTA_CREDITO,
       TXT.NOME AS DESCRICAO_AUTO_TEXTO,
       P.HOMOLOGADA AS CONTA_HOMOLOGADA,
       CASE WHEN C.CODIGO_CARTEIRA IS NULL THEN '' ELSE C.CODIGO_CARTEIRA || ' - ' || C.DESCRICAO END AS DESCRICAO_CARTEIRA,
       R.NUMERO_REMESSA,
       CR.SEQ_CONTA_CORRESPONDENTE, CR.NUMERO_CONTA, CR.DIGITO, CR.NOME AS NOME_CONTA,
       A.CODIGO_AGENCIA, A.NOME AS NOME_AGENCIA
  FROM PRAXO_FIN.PARAMETROS_COBRANCA P
  JOIN PRAXO_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
  JOIN PRAXO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA
  JOIN PRAXO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO
  JOIN PRAXO_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  JOIN PRAXO_FIN.CARTEIRA C ON C.CODIGO_CARTEIRA = P.CODIGO_CARTEIRA
  JOIN PRAXO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CR.CODIGO_EMPRESA
  JOIN PRAXO_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO::text = P.CODIGO_EMPENHO
  LEFT JOIN PRAXO_FIN.HOMOLOGACAO_BOLETO HB ON HB.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
                                          AND HB.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN PRAXO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = P.ESPECIE_COBRANCA
  LEFT JOIN PRAXO_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_COBRANCA
  LEFT JOIN PRAXO_MAT.ESTADO EST ON EST.UF = CR.UF
  LEFT JOIN PRAXO_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = P.SEQ_CONTA_CREDITO
  LEFT JOIN PRAXO.AUTO_TEXTO TXT ON TXT.ID_AUTO_TEXTO = CR.ID_AUTO_TEXTO
  LEFT JOIN PRAXO_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = P.SEQUENCIAL_REMESSA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) L
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY L.CODIGO_BANCO, L.NUMERO_CONTA, L.ID_ESPECIE_COBRANCA, L.TIPO_COBRANCA_CONTA)SQL";

// The final condition leaves out a company whose listed parameters are all null, so an empty
// result means either no row or nothing filled in. The casts to text are needed because COALESCE
// wants a single type. The left joins only add descriptions and cannot make the row disappear.
const char* kSqlGerais = R"SQL(SELECT P.CODIGO_EMPRESA, P.IMPRIME_BOLETO_LASER, P.IMPRIME_COMPROVANTE_ENTREGA, P.ENVIAR_EMAIL_BOLETO,
       P.ID_AUTO_TEXTO, P.BANCO_PADRAO, P.CODIGO_HISTORICO, P.SEQUENCIAL_CONTA_CORRENTE, P.CODIGO_TIPO_BAIXA,
       P.DIRETORIO_REMESSA, P.DIRETORIO_RETORNO, P.TIPO_ACRESCIMO_COBRANCA, P.TIPO_DESCONTO_COBRANCA,
       P.INSTRUCAO_ABATIMENTO_COBRANCA, P.PARAMETROS_COB_BLOQUEADOS, P.N_PREFIXO_HOMOLOG, P.QT_TITULOS_HOMOLOG,
       P.CODIGO_CLIENTE_HOMOLOG, P.CODIGO_AGENTE_HOMOLOG, P.CODIGO_MOEDA_HOMOLOG, P.CONTA_CONTABIL_HOMOLOG,
       TXT.NOME AS DESCRICAO_AUTOTEXTO, B.NOME AS DESCRICAO_BANCO, H.DESCRICAO AS DESCRICAO_HISTORICO,
       CC.NUMERO_CONTA, CC.NOME AS DESCRICAO_CONTA_CORRENTE, TB.DESCRICAO AS DESCRICAO_TIPO_BAIXA,
       IC.DESCRICAO AS DESCRICAO_ABATIMENTO_COBRANCA, CL.RAZAO_SOCIAL AS DESC_CLIENTE_HOMOLOG,
       RP.RAZAO_SOCIAL AS DESC_AGENTE_HOMOLOG, IND.DESCRICAO AS DESC_MOEDA_HOMOLOG,
       CTB.DESCRICAO AS DESC_CONTABIL_HOMOLOG
  FROM PRAXO_FIN.PARAMETROS P
  LEFT JOIN PRAXO.AUTO_TEXTO TXT ON TXT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO
  LEFT JOIN PRAXO_FIN.BANCO B ON B.CODIGO_BANCO = P.BANCO_PADRAO
  LEFT JOIN PRAXO_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = P.CODIGO_HISTORICO
  LEFT JOIN PRAXO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN PRAXO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA
  LEFT JOIN PRAXO_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = P.INSTRUCAO_ABATIMENTO_COBRANCA
  LEFT JOIN PRAXO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE_HOMOLOG
  LEFT JOIN PRAXO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_AGENTE_HOMOLOG
  LEFT JOIN PRAXO_FIN.INDICE IND ON IND.CODIGO_INDICE = P.CODIGO_MOEDA_HOMOLOG
  LEFT JOIN PRAXO_FIS.CONTA_CONTABIL CTB ON CTB.CODIGO_CONTA_CONTABIL::text = P.CONTA_CONTABIL_HOMOLOG
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND COALESCE(P.BANCO_PADRAO::text, P.CODIGO_HISTORICO::text, CC.NUMERO_CONTA::text, P.CODIGO_TIPO_BAIXA::text,
                P.TIPO_DESCONTO_COBRANCA, P.DIRETORIO_REMESSA, P.DIRETORIO_RETORNO, P.TIPO_ACRESCIMO_COBRANCA) IS NOT NULL)SQL";

} // namespace

// Wires the datasets before building the widgets. The handlers refer to widgets made further down,
// so no dataset may be opened until the constructor has finished.
TF_ParametrosCobranca::TF_ParametrosCobranca(Session& session, QWidget* parent)
    : TF_EntryGrid5(session, parent),
      Q_ParametrosCobranca(session, QStringLiteral("MainTable"), QStringLiteral("praxo_fin.parametros_cobranca"),
                           QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"), parametros::InstrucoesLinha()),
      Q_Empresa(session, QStringLiteral("Q_Empresa")),
      Q_ParametrosGerais(session, QStringLiteral("Q_ParametrosGerais")),
      Gravacao(session),
      session_(session) {
    setObjectName(QStringLiteral("F_ParametrosCobranca"));
    setWindowTitle(QStringLiteral("Parâmetros de Cobrança"));
    MainTable = &Q_ParametrosCobranca;
    // A parameter row is listed only when its account, agency, bank, collection kind, carteira,
    // company and empenho are all found, as these are inner joins. The left-joined descriptions
    // just stay empty when missing.
    Q_ParametrosCobranca.SQL = QString::fromUtf8(kSqlLista);
    Q_ParametrosCobranca.SetCachedUpdates(true);
    // Runs at each opening and takes the company chosen at that moment.
    Q_ParametrosCobranca.BeforeOpen = [this](Dataset&) {
        Q_ParametrosCobranca.ParamByName(QStringLiteral("CODIGO_EMPRESA"), Empresa());
    };
    // Both keys are drawn as soon as the row is created, before the defaults are applied, so the
    // new row has its identity before it is posted.
    Q_ParametrosCobranca.OnNewRecord = [this](Dataset& d) {
        d.FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"))
            .SetValue(qint64(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_parametros_cobranca"))));
        d.FieldByName(QStringLiteral("CODIGO_CARTEIRA"))
            .SetValue(qint64(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_carteira"))));
        parametros::AplicaPadroes(d);
    };
    // The chosen company and the session's company can differ, since the combo offers other
    // permitted ones. Both are refreshed here so that the rules in AntesDeGravar see the values of
    // this post.
    Q_ParametrosCobranca.BeforePost = [this](Dataset& d) {
        Gravacao.Empresa = Empresa();
        Gravacao.EmpresaAtual = EmpresaAtual(session_);
        Gravacao.AntesDeGravar(d);
    };
    Q_ParametrosCobranca.AfterOpen = [this](Dataset& d) {
        // The grid's columns: account, agreement and homologation.
        static const std::pair<const char*, const char*> colunas[] = {
            {"CODIGO_BANCO", "Banco"}, {"NOME_BANCO", "Nome"}, {"AGENCIA", "Agência"}, {"CONTA", "Conta"},
            {"TIPO", "Tipo"}, {"CODIGO_CONVENIO", "Código"}, {"CONVENIO", "Descrição"}, {"IS_HOMOLOGADA", "Homologada"},
            {"USUARIO_HOMOLOG", "Usuário"}, {"DATA_HOMOLOG", "Data"}, {"PADRAO_CNAB", "Padrão CNAB"}};
        // The query returns far more columns than the grid should show, so all are hidden first
        // and the listed ones are then brought back.
        for (int i = 0; i < d.FieldCount(); ++i)
            CXG_ContasDeCobranca->setColumnHidden(i, true);
        int visual = 0;
        for (const auto& [campo, titulo] : colunas) {
            const int i = d.FieldIndex(QString::fromLatin1(campo));
            // A column absent from the result is skipped without using up a position: without
            // CONTA, TIPO would take position 3 instead of 4.
            if (i < 0)
                continue;
            d.Fields(i).DisplayLabel = QString::fromUtf8(titulo);
            CXG_ContasDeCobranca->setColumnHidden(i, false);
            QHeaderView* h = CXG_ContasDeCobranca->horizontalHeader();
            // moveSection expects visual positions, while i is the logical column; visualIndex
            // translates it, which matters because earlier moves have already shifted the
            // sections.
            h->moveSection(h->visualIndex(i), visual++);
        }
    };
    Q_ParametrosCobranca.AfterPost = [this](Dataset&) {
        Ativa_Desativa_Botoes();
        // The pointer is set only while comEditor runs, so a post made with no editor open skips
        // this.
        if (F_ParametrosCobrancaDetalhe)
            F_ParametrosCobrancaDetalhe->Pr_AtualizaNumeroBoleto();
    };
    listenerMain_ = Q_ParametrosCobranca.AddListener([this](DatasetEvent event, int) {
        // A row reached without clicking it may not be deleted until it is clicked.
        if (event == DatasetEvent::CurrentChanged && excluiPermitido_) {
            // Cleared before the buttons are refreshed, because Ativa_Desativa_Botoes reads it.
            excluiPermitido_ = false;
            Ativa_Desativa_Botoes();
        }
        // Row and position changes are left out here; a move that withdraws the delete permission
        // has already refreshed the buttons above.
        if (event != DatasetEvent::RowChanged && event != DatasetEvent::CurrentChanged)
            Ativa_Desativa_Botoes();
    });

    // Only companies the database permits to the user are offered. Company 3 is shown as (03) and
    // its name, and because of the two digits sorting by that text follows the number up to 99.
    Q_Empresa.SQL = QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || to_char(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL AS RAZAO_SOCIAL "
        "FROM PRAXO_FIS.EMPRESA WHERE PRAXO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    Q_ParametrosGerais.SQL = QString::fromUtf8(kSqlGerais);
    Q_ParametrosGerais.BeforeOpen = [this](Dataset&) {
        Q_ParametrosGerais.ParamByName(QStringLiteral("CODIGO_EMPRESA"), Empresa());
    };

    auto* layout = new QVBoxLayout(Body);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Empresa"), Body));
    DBLKEmpresa = new QComboBox(Body);
    DBLKEmpresa->setObjectName(QStringLiteral("DBLKEmpresa"));
    topo->addWidget(DBLKEmpresa, 1);
    layout->addLayout(topo);
    PGC_Principal = new QTabWidget(Body);
    PGC_Principal->setObjectName(QStringLiteral("PGC_Principal"));
    layout->addWidget(PGC_Principal);

    auto* contas = new QWidget(PGC_Principal);
    contas->setObjectName(QStringLiteral("TS_ContasDeCobranca"));
    auto* cl = new QVBoxLayout(contas);
    CXG_ContasDeCobranca = new TDBGrid(Q_ParametrosCobranca, contas);
    CXG_ContasDeCobranca->setObjectName(QStringLiteral("CXG_ContasDeCobranca"));
    // Goes through the button, so a double click does nothing while the button is disabled.
    CXG_ContasDeCobranca->OnDblClick = [this] { B_Altera->click(); };
    connect(CXG_ContasDeCobranca, &QAbstractItemView::clicked, this, [this] {
        RunGuarded([this] {
            // The click is what grants the delete permission, and it lasts until the current row
            // changes. An empty list never grants it, and the test for emptiness must come first
            // because the field is read from the current row.
            excluiPermitido_ = !Q_ParametrosCobranca.IsEmpty() &&
                               ContaSemHomologacao(Q_ParametrosCobranca.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            Ativa_Desativa_Botoes();
        });
    });
    Grid = CXG_ContasDeCobranca;
    cl->addWidget(CXG_ContasDeCobranca);
    PGC_Principal->addTab(contas, QStringLiteral("Contas de Cobrança"));

    montaParametrosGerais();

    // Held as a replaceable function: B_BloqueioClick treats an unset one as a refused login. The
    // dialog lives only for the call, and anything but Accepted counts as refusal.
    LoginBloqueio = [this] {
        TF_Login_ParametrosCobranca login(session_, this);
        return RunModal(login) == QDialog::Accepted;
    };
    connect(B_Bloqueio, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_BloqueioClick(); }); });
    // Qt sends activated only when the user chooses an item, so filling the combo and setting its
    // index in FormShow does not start a reload.
    connect(DBLKEmpresa, &QComboBox::activated, this, [this] { RunGuarded([this] { Reabre(); }); });
    connect(PGC_Principal, &QTabWidget::currentChanged, this, [this](int i) {
        // Index 1 is the tab after Contas de Cobrança; entering it reads the general parameters
        // again.
        if (i == 1)
            RunGuarded([this] { AbreParametrosGerais(); });
    });
}

// The listener goes first because it captures this form and touches its buttons. The tabs are
// deleted by hand because the child widgets would otherwise be destroyed by the base class, after
// the dataset members are gone.
TF_ParametrosCobranca::~TF_ParametrosCobranca() {
    Q_ParametrosCobranca.RemoveListener(listenerMain_);
    // The grid and the bound edits go before the datasets they watch.
    delete PGC_Principal;
    // Grid pointed to a widget inside the deleted tabs, so it is cleared before the base
    // destructor runs.
    Grid = nullptr;
}

// Gives 0 when no company is selected; the queries and updates then run with company 0.
int TF_ParametrosCobranca::Empresa() const {
    return DBLKEmpresa->currentIndex() < 0 ? 0 : DBLKEmpresa->currentData().toInt();
}

// Prepares the form in a fixed order: companies first, then the selection, then the datasets that
// depend on it, and the state of groups and buttons last, since that is read from the open row.
void TF_ParametrosCobranca::FormShow() {
    const int atual = EmpresaAtual(session_);
    Q_Empresa.Open();
    DBLKEmpresa->clear();
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
        DBLKEmpresa->addItem(Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                             Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    // findData gives -1 when the session's company is not among the permitted ones; the combo then
    // shows nothing and Empresa() returns 0.
    DBLKEmpresa->setCurrentIndex(DBLKEmpresa->findData(atual));
    TF_EntryGrid5::FormShow();
    Q_ParametrosGerais.Open();
    // The row is put in edit straight away because B_BloqueioClick saves only when the dataset is
    // in that state. An empty dataset is left alone, as there is no row to edit.
    if (!Q_ParametrosGerais.IsEmpty())
        Q_ParametrosGerais.Edit();
    habilitaGrupos();
    AplicaFormaDesconto(false);
    AtualizaBotaoBloqueio();
    VerificaMensagemGerarObservacaoPadraoVariaveis = 1;
    excluiPermitido_ = false;
    Ativa_Desativa_Botoes();
}

// Narrows what the base class decides, so the base call must come first. Delete needs both the
// base's consent and the permission from the last click, and the menu item copies the button's
// final state.
void TF_ParametrosCobranca::Ativa_Desativa_Botoes() {
    TF_EntryGrid5::Ativa_Desativa_Botoes();
    B_Exclui->setEnabled(B_Exclui->isEnabled() && excluiPermitido_);
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

// Searches by account alone, so a homologation under one agreement blocks deletion for the
// account's other parameter rows too. No row found gives a null value and therefore true.
bool TF_ParametrosCobranca::ContaSemHomologacao(const QVariant& conta) {
    return session_
        .SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.homologacao_boleto WHERE sequencial_conta_corrente = :conta LIMIT 1"),
                     {{QStringLiteral("conta"), conta}})
        .isNull();
}

// Reloads both datasets for the company now chosen. The last three calls read the general
// parameters, so they must follow the reopening.
void TF_ParametrosCobranca::Reabre() {
    Q_ParametrosCobranca.Close();
    Q_ParametrosCobranca.Open();
    Q_ParametrosGerais.Close();
    Q_ParametrosGerais.Open();
    if (!Q_ParametrosGerais.IsEmpty())
        Q_ParametrosGerais.Edit();
    habilitaGrupos();
    AplicaFormaDesconto(false);
    AtualizaBotaoBloqueio();
}

// The groups can be edited only when there is a row and its lock is 0. Active is tested first so
// that no field is read from a closed dataset.
void TF_ParametrosCobranca::habilitaGrupos() {
    const bool aberto = Q_ParametrosGerais.Active() && !Q_ParametrosGerais.IsEmpty() &&
                        Q_ParametrosGerais.FieldByName(QStringLiteral("PARAMETROS_COB_BLOQUEADOS")).AsInteger() == 0;
    GBX_ImpressaoBoleto->setEnabled(aberto);
    GBX_RemessaRetorno->setEnabled(aberto);
}

// Derives caption, hint and availability from the stored lock, not from a flag of the form. It
// must therefore be called after the dataset is reopened, or the button would still offer the
// previous action.
void TF_ParametrosCobranca::AtualizaBotaoBloqueio() {
    const bool bloqueado = Q_ParametrosGerais.Active() && !Q_ParametrosGerais.IsEmpty() &&
                           Q_ParametrosGerais.FieldByName(QStringLiteral("PARAMETROS_COB_BLOQUEADOS")).AsInteger() == 1;
    B_Bloqueio->setText(bloqueado ? QStringLiteral("Desbloquear") : QStringLiteral("Gravar e Bloquear"));
    B_Bloqueio->setToolTip(bloqueado ? QStringLiteral("Clique no cadeado para fazer alterações.")
                                     : QStringLiteral("Clique no Cadeado para gravar e evitar alterações."));
    B_Bloqueio->setEnabled(Q_ParametrosGerais.Active() && !Q_ParametrosGerais.IsEmpty());
}

// Rereads the general parameters and leaves them in edit. With no row it warns the user and turns
// the lock button off, so the lock cannot be used without something to save.
void TF_ParametrosCobranca::AbreParametrosGerais() {
    Q_ParametrosGerais.Close();
    Q_ParametrosGerais.Open();
    AplicaFormaDesconto(false);
    if (!Q_ParametrosGerais.IsEmpty()) {
        Q_ParametrosGerais.Edit();
        B_Bloqueio->setEnabled(true);
        return;
    }
    Dialogs().Message(MessageKind::Warning, QStringLiteral(".::Atenção::."),
                      QStringLiteral("Atenção! Não existem parâmetros cadastrados para essa empresa. Para prosseguir, é "
                                     "necessário cadastrar os parâmetros financeiros primeiro. Por Favor, Verifique!"),
                      mbOK, mbOK);
    B_Bloqueio->setEnabled(false);
}

// Turns the account number in the row into the account's key. An empty number returns 0 without a
// search, and when several accounts share a number the lowest key wins. The text is converted to a
// number first, so 00123 finds account 123. An unknown number is reported here and Abort is
// thrown, which stops the save in GravaBloqueioParametros.
qint64 TF_ParametrosCobranca::SequencialContaPadrao() {
    const Field& numero = Q_ParametrosGerais.FieldByName(QStringLiteral("NUMERO_CONTA"));
    if (numero.AsString().trimmed().isEmpty())
        return 0;
    const QVariant conta = session_.SelectValue(
        QStringLiteral("SELECT sequencial_conta_corrente FROM praxo_fin.conta_corrente WHERE numero_conta = :numero_conta "
                       "ORDER BY sequencial_conta_corrente LIMIT 1"),
        {{QStringLiteral("numero_conta"), numero.AsString().trimmed().toLongLong()}});
    if (conta.isNull()) {
        ShowError(QStringLiteral("Conta Corrente Inexistente !"));
        throw Abort();
    }
    return conta.toLongLong();
}

// Flips the lock and stores the general parameters of the chosen company, taking the values from
// the dataset's current row. If a transaction is already open it joins it and leaves commit and
// rollback to whoever opened it; otherwise it starts and ends its own.
void TF_ParametrosCobranca::GravaBloqueioParametros() {
    const Dataset& g = Q_ParametrosGerais;
    const auto v = [&](const char* c) { return g.FieldByName(QString::fromLatin1(c)).Value(); };
    // The lock and the two groups are written together, or not at all.
    const bool propria = !session_.InTransaction();
    if (propria)
        session_.StartTransaction();
    try {
        // The new lock is the opposite of the one in the row: 0 becomes 1 and any other value
        // becomes 0. The row must still hold the old value here, so the dataset may not be
        // reopened before this call.
        session_.Execute(QStringLiteral("UPDATE praxo_fin.parametros SET parametros_cob_bloqueados = :PB WHERE codigo_empresa = :EMPRESA"),
                         {{QStringLiteral("PB"), g.FieldByName(QStringLiteral("PARAMETROS_COB_BLOQUEADOS")).AsInteger() == 0 ? 1 : 0},
                          {QStringLiteral("EMPRESA"), Empresa()}});
        // Can throw Abort after the lock has been updated; with an own transaction, the rollback
        // below undoes that update as well.
        const qint64 conta = SequencialContaPadrao();
        const bool abatimento = g.FieldByName(QStringLiteral("TIPO_DESCONTO_COBRANCA")).AsString().trimmed() == QLatin1String("I");
        // Laser printing is written as 1 whatever the row holds, while the other columns take
        // their values from the row.
        session_.Execute(
            QStringLiteral("UPDATE praxo_fin.parametros SET imprime_boleto_laser = 1, imprime_comprovante_entrega = :IMPRIME_COMPROVANTE_ENTREGA, "
                           "enviar_email_boleto = :ENVIAR_EMAIL_BOLETO, id_auto_texto = :ID_AUTO_TEXTO, banco_padrao = :BANCO_PADRAO, "
                           "codigo_historico = :CODIGO_HISTORICO, sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE, "
                           "codigo_tipo_baixa = :CODIGO_TIPO_BAIXA, diretorio_remessa = :DIRETORIO_REMESSA, "
                           "diretorio_retorno = :DIRETORIO_RETORNO, tipo_desconto_cobranca = :TIPO_DESCONTO_COBRANCA, "
                           "tipo_acrescimo_cobranca = :TIPO_ACRESCIMO_COBRANCA, "
                           "instrucao_abatimento_cobranca = :INSTRUCAO_ABATIMENTO_COBRANCA WHERE codigo_empresa = :CODIGO_EMPRESA"),
            {{QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"), v("IMPRIME_COMPROVANTE_ENTREGA")},
             {QStringLiteral("ENVIAR_EMAIL_BOLETO"), v("ENVIAR_EMAIL_BOLETO")},
             {QStringLiteral("ID_AUTO_TEXTO"), v("ID_AUTO_TEXTO")},
             {QStringLiteral("BANCO_PADRAO"), v("BANCO_PADRAO")},
             {QStringLiteral("CODIGO_HISTORICO"), v("CODIGO_HISTORICO")},
             {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta},
             {QStringLiteral("CODIGO_TIPO_BAIXA"), v("CODIGO_TIPO_BAIXA")},
             {QStringLiteral("DIRETORIO_REMESSA"), v("DIRETORIO_REMESSA")},
             {QStringLiteral("DIRETORIO_RETORNO"), v("DIRETORIO_RETORNO")},
             {QStringLiteral("TIPO_DESCONTO_COBRANCA"), v("TIPO_DESCONTO_COBRANCA")},
             {QStringLiteral("TIPO_ACRESCIMO_COBRANCA"), v("TIPO_ACRESCIMO_COBRANCA")},
             {QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA"), abatimento ? v("INSTRUCAO_ABATIMENTO_COBRANCA") : QVariant()},
             {QStringLiteral("CODIGO_EMPRESA"), Empresa()}});
        if (propria)
            session_.Commit();
    } catch (...) {
        // The second test avoids a rollback when the transaction has already ended, for instance
        // during a failed commit.
        if (propria && session_.InTransaction())
            session_.Rollback();
        throw;
    }
}

// Locks or unlocks after a successful login, saving the general parameters either way. A refused
// login saves nothing and falls through to the reload at the end, which shows the stored values
// again.
void TF_ParametrosCobranca::B_BloqueioClick() {
    const bool aceito = LoginBloqueio && LoginBloqueio();
    if (aceito && Q_ParametrosGerais.State() == DatasetState::Edit) {
        // Ends the edit before GravaBloqueioParametros reads the values, so that it sees a
        // finished row.
        Q_ParametrosGerais.Post();
        try {
            GravaBloqueioParametros();
        } catch (...) {
            // After a failure both datasets are read again, so the screen shows what the database
            // holds, and the parameters return to edit for another try. The exception then goes on
            // to the RunGuarded of the button's click.
            Q_ParametrosCobranca.Close();
            Q_ParametrosCobranca.Open();
            AbreParametrosGerais();
            throw;
        }
        Q_ParametrosCobranca.Close();
        Q_ParametrosCobranca.Open();
    }
    Q_ParametrosGerais.Close();
    Q_ParametrosGerais.Open();
    if (!Q_ParametrosGerais.IsEmpty())
        Q_ParametrosGerais.Edit();
    // These calls read the lock just reloaded, so the caption and the groups follow the new state.
    AtualizaBotaoBloqueio();
    habilitaGrupos();
    AplicaFormaDesconto(false);
}

// Common frame for creating, changing and deleting: sets the companies for the saving rules, makes
// the editor, runs the action and reloads the list. If the action throws, the reload is skipped,
// but the editor and its pointer are still cleaned up.
void TF_ParametrosCobranca::comEditor(const std::function<void(TF_ParametrosCobrancaDetalhe&)>& acao) {
    Gravacao.Empresa = Empresa();
    Gravacao.EmpresaAtual = EmpresaAtual(session_);
    std::unique_ptr<TF_ParametrosCobrancaDetalhe> editor(
        new TF_ParametrosCobrancaDetalhe(session_, Q_ParametrosCobranca, Gravacao, this));
    F_ParametrosCobrancaDetalhe = editor.get();
    // Clears the pointer on every way out, exceptions included. Being declared after the editor it
    // is destroyed first, so AfterPost can never reach an editor already deleted.
    struct Limpa {
        TF_ParametrosCobranca* lista;
        ~Limpa() { lista->F_ParametrosCobrancaDetalhe = nullptr; }
    } limpa{this};
    acao(*editor);
    // Back to the list: the saved rows with their looked-up columns.
    const QVariant chave = Q_ParametrosCobranca.Active() && !Q_ParametrosCobranca.IsEmpty()
                               ? Q_ParametrosCobranca.FieldByName(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA")).Value()
                               : QVariant();
    // Reloads only when no edit is open and no cached update is waiting, so that unsaved work is
    // not replaced by the stored rows.
    if (Q_ParametrosCobranca.State() == DatasetState::Browse && !Q_ParametrosCobranca.UpdatesPending()) {
        Q_ParametrosCobranca.Close();
        Q_ParametrosCobranca.Open();
        // Reopening loses the position, so the row is found again by the key noted above; an empty
        // list has no key and skips this.
        if (!chave.isNull())
            Q_ParametrosCobranca.Locate(QStringLiteral("SEQUENCIAL_PARAMETRO_COBRANCA"), chave);
    }
}

// The editor receives the list's own table, so the handlers set in the constructor for new rows
// and posts serve it too.
void TF_ParametrosCobranca::B_NovoClick() {
    comEditor([this](TF_ParametrosCobrancaDetalhe& e) { e.NovoRegistro(Q_ParametrosCobranca); });
}

void TF_ParametrosCobranca::B_AlteraClick() {
    // Needed because a double click on the grid also leads here; with no row the user is told and
    // the focus returns to the grid.
    if (Q_ParametrosCobranca.IsEmpty()) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: ATENÇÃO ::."), QStringLiteral("Selecione a Contas de Cobrança!."),
                          mbOK, mbOK);
        CXG_ContasDeCobranca->setFocus();
        return;
    }
    comEditor([this](TF_ParametrosCobrancaDetalhe& e) { e.AlteraRegistro(Q_ParametrosCobranca); });
}

// Asks the database again instead of relying on the button, because a homologation may have been
// recorded since the click that enabled it.
void TF_ParametrosCobranca::B_ExcluiClick() {
    if (Q_ParametrosCobranca.IsEmpty())
        return;
    // An account whose boletos were homologated keeps its parameter rows (the button is off).
    if (!ContaSemHomologacao(Q_ParametrosCobranca.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value()))
        return;
    comEditor([this](TF_ParametrosCobrancaDetalhe& e) {
        int retorno = 0;
        e.ExcluiRegistro(Q_ParametrosCobranca, true, retorno);
    });
}

} // namespace praxo
