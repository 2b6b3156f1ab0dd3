#include "TF_ArquivoRetornoDetalheTela.h"

#include "CorLinhaRetorno.h"
#include "TF_ArquivoRetornoDetalheTitulo.h"

#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnFile.h"
#include "collection/readers/ReturnLayoutCheck.h"
#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/returns/ProcessamentoRetorno.h"
#include "collection/returns/RegistroImportacao.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_Print_Form5.h"
#include "forms/base/kvPesquisa.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

const QString kLinhas = QStringLiteral(
    "SELECT a.seleciona, a.linha, a.sequencial_titulo_receber, a.numero_conta_corrente, a.digito_conta_corrente,"
    "       a.numero_agencia, a.digito_agencia, a.numero_titulo, a.nosso_numero, a.nosso_numero_correspondente,"
    "       a.codigo_ocorrencia, a.descricao_ocorrencia, a.carteira_titulo, a.carteira_banco,"
    "       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto, a.valor_pago,"
    "       a.valor_despesa, a.valor_acrescimo, a.valor_desconto, a.valor_bruto, a.motivo_protesto, a.valor_encargos,"
    "       a.codigo_empresa_banco, a.identificacao_empresa, a.data_credito, a.data_movimento, t.data_baixa,"
    "       a.seu_numero, a.obs_importacao, a.motivo_rejeicao,"
    "       CASE a.situacao WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' END AS desc_situacao,"
    "       a.identificador_titulo_banco, a.processado, a.rejeitado, a.atualiza_nosso_numero, a.excluido,"
    "       a.id_arquivo_retorno, c.layout_retorno, c.nome"
    "  FROM praxo_fin.arquivo_retorno a"
    "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = a.sequencial_conta_corrente"
    "  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber"
    " WHERE a.sequencial_retorno = :retorno ORDER BY a.linha, a.id_arquivo_retorno");

const QString kErros = QStringLiteral(
    "SELECT e.linha, e.mensagem FROM praxo_fin.log_retorno_erro e"
    "  JOIN praxo_fin.log_retorno l ON l.id_log_retorno = e.id_log_retorno"
    " WHERE l.sequencial_retorno = :retorno ORDER BY e.id_log_retorno_erro");

const char* const kLayouts[] = {"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"};

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

TF_ArquivoRetornoDetalheTela::TF_ArquivoRetornoDetalheTela(Session& session, Dataset& cabecalho, int empresa,
                                                           QWidget* parent)
    : TCF_DetailGrid7(parent), session_(session), cabecalho_(cabecalho), empresa_(empresa) {
    setObjectName(QStringLiteral("F_ArquivoRetornoDetalhe"));
    setWindowTitle(QStringLiteral("Importação do Arquivo Retorno"));
    linhas_ = std::make_unique<Query>(session_, QStringLiteral("cdsRetorno"));
    linhas_->SQL = kLinhas;
    erros_ = std::make_unique<Query>(session_, QStringLiteral("cdsErros"));
    erros_->SQL = kErros;

    auto* corpo = new QVBoxLayout(Body);
    auto* barra = new QHBoxLayout;
    B_ImportarArquivo = botao(Body, "B_ImportarArquivo", QStringLiteral("&Importar Arquivo"));
    B_ProcessarRetorno = botao(Body, "B_ProcessarRetorno", QStringLiteral("&Processar Retorno"));
    B_ProcessarRetorno->setEnabled(false);
    barra->addWidget(B_ImportarArquivo);
    barra->addWidget(B_ProcessarRetorno);
    barra->addStretch();
    corpo->addLayout(barra);

    auto* cabecalhoLayout = new QHBoxLayout;
    auto* campos = new QFormLayout;
    lblData = new QLabel(Body);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblBanco = new QLabel(Body);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    lblArquivo = new QLabel(Body);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    DBEContaCorrente = new QLineEdit(Body);
    DBEContaCorrente->setObjectName(QStringLiteral("DBEContaCorrente"));
    lblNomeConta = new QLabel(Body);
    lblNomeConta->setObjectName(QStringLiteral("lblNomeConta"));
    for (QLabel* l : {lblBanco, lblArquivo, lblNomeConta}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    kvPesquisa1 = new TkvPesquisa(Body);
    kvPesquisa1->setObjectName(QStringLiteral("kvPesquisa1"));
    auto* conta = new QHBoxLayout;
    conta->addWidget(DBEContaCorrente);
    conta->addWidget(kvPesquisa1);
    conta->addWidget(lblNomeConta);
    campos->addRow(QStringLiteral("Data"), lblData);
    campos->addRow(QStringLiteral("Banco"), lblBanco);
    campos->addRow(QStringLiteral("Arquivo"), lblArquivo);
    campos->addRow(QStringLiteral("Conta Corrente"), conta);
    rgLayout = new QGroupBox(QStringLiteral("Layout do Arquivo"), Body);
    rgLayout->setObjectName(QStringLiteral("rgLayout"));
    rgLayout->setEnabled(false);
    layouts_ = new QButtonGroup(rgLayout);
    auto* opcoes = new QVBoxLayout(rgLayout);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kLayouts[i]), rgLayout);
        layouts_->addButton(r, i);
        opcoes->addWidget(r);
    }
    layouts_->button(1)->setChecked(true);
    cabecalhoLayout->addLayout(campos, 1);
    cabecalhoLayout->addWidget(rgLayout);
    corpo->addLayout(cabecalhoLayout);

    auto* divisor = new QSplitter(Qt::Vertical, Body);
    auto* painel = new QWidget(divisor);
    painel->setObjectName(QStringLiteral("pnlTitulos"));
    auto* painelLayout = new QHBoxLayout(painel);
    grdRetorno = new TDBGrid(*linhas_, painel);
    grdRetorno->setObjectName(QStringLiteral("grdRetorno"));
    grdRetorno->SetReadOnly(true);
    grdRetorno->setItemDelegate(new CorLinhaRetorno(grdRetorno, [this] {
        return !processou_ && this->cabecalho("CODIGO_BANCO").toInt() == 341;
    }));
    painelLayout->addWidget(grdRetorno, 1);
    auto* lado = new QVBoxLayout;
    B_Corrige = botao(painel, "B_Corrige", QStringLiteral("&Corrige"));
    B_Corrige->setEnabled(false);
    btnDetalhes = botao(painel, "btnDetalhes", QStringLiteral("&Detalhes"));
    btnExcluir = botao(painel, "btnExcluir", QStringLiteral("&Excluir"));
    b_SelecionarTodos = botao(painel, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao(painel, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao(painel, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    btnExportaExcel = botao(painel, "btnExportaExcel", QStringLiteral("Exportar"));
    for (QPushButton* b :
         {B_Corrige, btnDetalhes, btnExcluir, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel})
        lado->addWidget(b);
    lado->addWidget(new QLabel(QStringLiteral("<span style='color:red'>&#9632;</span> Título já liquidado"), painel));
    lado->addWidget(new QLabel(QStringLiteral("<span style='color:gray'>&#9632;</span> Linha excluída"), painel));
    lado->addStretch();
    painelLayout->addLayout(lado);
    grdErros = new TDBGrid(*erros_, divisor);
    grdErros->setObjectName(QStringLiteral("grdErros"));
    grdErros->SetReadOnly(true);
    corpo->addWidget(divisor, 1);

    connect(B_ImportarArquivo, &QPushButton::clicked, this, [this] { B_ImportarArquivoClick(); });
    connect(B_ProcessarRetorno, &QPushButton::clicked, this, [this] { B_ProcessarRetornoClick(); });
    connect(DBEContaCorrente, &QLineEdit::editingFinished, this, [this] { DBEContaCorrenteExit(); });
    connect(b_SelecionarTodos, &QPushButton::clicked, this, [this] { SelecionarLinhas(1); });
    connect(b_DesmarcarTodos, &QPushButton::clicked, this, [this] { SelecionarLinhas(0); });
    connect(b_InverterSelecao, &QPushButton::clicked, this, [this] { b_InverterSelecaoClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(B_Corrige, &QPushButton::clicked, this, [this] { RunGuarded([this] { B_CorrigeClick(); }); });
    connect(btnExportaExcel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnExportaExcelClick(); }); });
    linhas_->AfterScroll = [this](Dataset&) { B_Corrige->setEnabled(PodeCorrigir()); };

    // The account search: the active accounts of the return's bank, of the company or of
    // its branch companies; choosing one runs the same checks as leaving the edit.
    TkvPesquisa::TQuarlend& pesquisa = kvPesquisa1->QuarlendOptions;
    pesquisa.Connection = &session_;
    pesquisa.SetSQL({QStringLiteral("SELECT c.numero_conta \"Conta\", c.nome \"Nome\","
                                    " c.sequencial_conta_corrente \"ID\""),
                     QStringLiteral("  FROM praxo_fin.conta_corrente c"
                                    "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"),
                     QStringLiteral(" WHERE a.codigo_banco = CAST(:CODIGO_BANCO AS integer) AND c.ativa = 'S'"
                                    "   AND (c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)"
                                    "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f"
                                    "             WHERE f.codigo_empresa_filial = CAST(:CODIGO_EMPRESA AS integer)))")});
    pesquisa.Result = 1;
    pesquisa.ResultDesc = 2;
    pesquisa.Description = lblNomeConta;
    pesquisa.MsgNotFound = QStringLiteral("Conta Não Encontrada");
    pesquisa.SetReturn(DBEContaCorrente);
    kvPesquisa1->OnParam = [this](TkvPesquisa& b) {
        b.QuarlendOptions.Parametros.Set(QStringLiteral("CODIGO_BANCO"), this->cabecalho("CODIGO_BANCO").toInt())
            .Set(QStringLiteral("CODIGO_EMPRESA"), empresa_);
    };
    kvPesquisa1->OnClick = [this] { DBEContaCorrenteExit(); };
    connect(btnDetalhes, &QPushButton::clicked, this, [this] {
        if (linhas_->IsEmpty())
            return;
        TF_ArquivoRetornoDetalheTitulo detalhe(session_, this);
        detalhe.chave_titulo = linhas_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        RunModal(detalhe);
    });
    grdRetorno->installEventFilter(this);
    grdRetorno->OnDblClick = [this] {
        if (btnDetalhes->isEnabled())
            btnDetalhes->click();
    };
    FormShow();
    resize(1000, 640);
}

TF_ArquivoRetornoDetalheTela::~TF_ArquivoRetornoDetalheTela() {
    // The grids watch the queries: they go first.
    delete grdRetorno;
    delete grdErros;
}

QVariant TF_ArquivoRetornoDetalheTela::cabecalho(const char* campo) const {
    const Field* f = cabecalho_.FindField(QLatin1String(campo));
    return f && !cabecalho_.IsEmpty() ? f->Value() : QVariant();
}

qint64 TF_ArquivoRetornoDetalheTela::retorno() const { return cabecalho("SEQUENCIAL_RETORNO").toLongLong(); }

bool TF_ArquivoRetornoDetalheTela::processado() const { return processadoBanco_; }

void TF_ArquivoRetornoDetalheTela::recarrega() {
    linhas_->ParamByName(QStringLiteral("retorno"), retorno());
    linhas_->Open();
    erros_->ParamByName(QStringLiteral("retorno"), retorno());
    erros_->Open();
    Query estado(session_);
    estado.SQL = QStringLiteral(
        "SELECT r.data, coalesce(r.excluido, 0) AS excluido, c.numero_conta, c.nome, c.layout_retorno,"
        "       r.sequencial_conta_corrente, b.nome AS nome_banco,"
        "       (SELECT max(coalesce(l.processado, 0)) FROM praxo_fin.log_retorno l"
        "         WHERE l.sequencial_retorno = r.sequencial_retorno) AS processado,"
        "       (SELECT l.arquivo FROM praxo_fin.log_retorno l WHERE l.sequencial_retorno = r.sequencial_retorno"
        "         ORDER BY l.id_log_retorno LIMIT 1) AS arquivo"
        "  FROM praxo_fin.retorno r JOIN praxo_fin.banco b ON b.codigo_banco = r.codigo_banco"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        " WHERE r.sequencial_retorno = :retorno");
    estado.ParamByName(QStringLiteral("retorno"), retorno());
    estado.Open();
    if (estado.IsEmpty())
        return;
    processadoBanco_ = estado.FieldByName(QStringLiteral("PROCESSADO")).AsInteger() > 0 ||
                       estado.FieldByName(QStringLiteral("EXCLUIDO")).AsInteger() > 0;
    lblData->setText(estado.FieldByName(QStringLiteral("DATA")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    lblBanco->setText(estado.FieldByName(QStringLiteral("NOME_BANCO")).AsString());
    lblArquivo->setText(estado.FieldByName(QStringLiteral("ARQUIVO")).AsString());
    DBEContaCorrente->setText(estado.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
    lblNomeConta->setText(estado.FieldByName(QStringLiteral("NOME")).AsString());
    const Field& layout = estado.FieldByName(QStringLiteral("LAYOUT_RETORNO"));
    if (!layout.IsNull() && layout.AsInteger() >= 0 && layout.AsInteger() < 4)
        layouts_->button(layout.AsInteger())->setChecked(true);
}

void TF_ArquivoRetornoDetalheTela::estadoBotoes() {
    const bool temLinhas = !linhas_->IsEmpty();
    DBEContaCorrente->setEnabled(!temLinhas && !processado());
    kvPesquisa1->setEnabled(DBEContaCorrente->isEnabled());
    B_Corrige->setEnabled(PodeCorrigir());
    B_ImportarArquivo->setEnabled(!processado());
    B_ProcessarRetorno->setEnabled(temLinhas && !processado());
    btnExcluir->setEnabled(temLinhas && !processado());
    btnDetalhes->setEnabled(temLinhas);
    for (QPushButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        b->setEnabled(temLinhas && !processado());
    B_Grava->setEnabled(!processado());
}

void TF_ArquivoRetornoDetalheTela::FormShow() {
    recarrega();
    estadoBotoes();
    if (processado() && linhas_->IsEmpty())
        ShowInformation(QStringLiteral("Esse Retorno não possui Histórico de Importação de Arquivo! "));
}

double TF_ArquivoRetornoDetalheTela::buscaSequencialContaCorrente(double numero) {
    Query q(session_);
    q.SQL = QStringLiteral(
        "SELECT cc.sequencial_conta_corrente FROM praxo_fin.conta_corrente cc"
        "  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia"
        " WHERE cc.numero_conta = :numero"
        "   AND (coalesce(CAST(:empresa AS integer), 0) = 0 OR cc.codigo_empresa = :empresa)"
        "   AND (coalesce(CAST(:banco AS integer), 0) = 0 OR ag.codigo_banco = :banco)");
    q.ParamByName(QStringLiteral("numero"), qlonglong(numero));
    q.ParamByName(QStringLiteral("empresa"), empresa_);
    q.ParamByName(QStringLiteral("banco"), cabecalho("CODIGO_BANCO").toInt());
    q.Open();
    if (q.IsEmpty()) {
        Dialogs().Message(MessageKind::Error, QStringLiteral("Atenção"),
                          QStringLiteral("Não existe uma conta com esse número, por favor, verifique!"), mbOK, mbOK);
        throw Abort();
    }
    if (q.RecordCount() > 1) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral("Atenção"),
                          QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."), mbOK,
                          mbOK);
        throw Abort();
    }
    return q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
}

void TF_ArquivoRetornoDetalheTela::DBEContaCorrenteExit() {
    bool ok = false;
    const double numero = DBEContaCorrente->text().trimmed().toDouble(&ok);
    if (!ok || numero == 0 || !linhas_->IsEmpty() || processado())
        return;
    try {
        const double chave = buscaSequencialContaCorrente(numero);
        Query q(session_);
        q.SQL = QStringLiteral("SELECT c.nome, c.layout_retorno FROM praxo_fin.conta_corrente c"
                               " WHERE c.sequencial_conta_corrente = :chave AND c.ativa = 'S'");
        q.ParamByName(QStringLiteral("chave"), qlonglong(chave));
        q.Open();
        if (q.IsEmpty()) {
            ShowError(QStringLiteral("Conta Corrente não encontrada! "));
            DBEContaCorrente->clear();
            lblNomeConta->clear();
            session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET sequencial_conta_corrente = NULL"
                                            " WHERE sequencial_retorno = :retorno"),
                             {{QStringLiteral("retorno"), retorno()}});
            return;
        }
        lblNomeConta->setText(q.FieldByName(QStringLiteral("NOME")).AsString());
        const int layout = q.FieldByName(QStringLiteral("LAYOUT_RETORNO")).AsInteger();
        if (layout >= 0 && layout < 4)
            layouts_->button(layout)->setChecked(true);
        session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET sequencial_conta_corrente = :conta"
                                        " WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("conta"), qlonglong(chave)}, {QStringLiteral("retorno"), retorno()}});
    } catch (const Abort&) {
    }
}

void TF_ArquivoRetornoDetalheTela::importa(const QString& arquivo) {
    Query conta(session_);
    conta.SQL = QStringLiteral("SELECT r.codigo_banco, r.codigo_empresa, r.sequencial_conta_corrente, c.numero_conta,"
                               "       coalesce(c.layout_retorno, 1) AS layout_retorno"
                               "  FROM praxo_fin.retorno r"
                               "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
                               " WHERE r.sequencial_retorno = :retorno");
    conta.ParamByName(QStringLiteral("retorno"), retorno());
    conta.Open();
    // The old lines go only together with a good read of the new file.
    Transaction transacao(session_);
    TF_ArquivoRetornoDetalhe form(&session_, nullptr);
    Dataset& h = form.Cabecalho();
    h.Append();
    h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(retorno());
    h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(conta.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger());
    h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(conta.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .SetAsLargeInt(conta.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt());
    h.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(conta.FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt());
    h.Post();
    form.LeCabecalho();
    form.rgLayout.ItemIndex = conta.FieldByName(QStringLiteral("LAYOUT_RETORNO")).AsInteger();
    form.ArquivoImportado = arquivo;
    const QString leitor = form.NomeLeitorRetorno();
    // A file that is not a return of the reader's layout is refused before anything goes.
    readers::VerificaLayoutRetorno(leitor, form.rgLayout.ItemIndex,
                                   conta.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(), arquivo);
    form.ExcluiLinhas();
    try {
        if (leitor.isEmpty())
            throw ErroCarregandoDll(QStringLiteral("erro tratado"));
        readers::ImportaRetorno(leitor, form);
        form.ConcluiLeitura();
    } catch (const ErroCarregandoDll&) {
        ShowError(QStringLiteral("Não foi possível Importar os títulos do arquivo retorno!"));
        return;   // rolled back: the old lines stay
    }
    GravaLogImportacao(form);
    transacao.Commit();
    ArquivoImportado = arquivo;
    ShowInformation(QStringLiteral("Processo de Importação de títulos do Arquivo concluído!"));
}

void TF_ArquivoRetornoDetalheTela::B_ImportarArquivoClick() {
    if (DBEContaCorrente->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Cota Corrente não informada! Por favor, verifique! "));
        return;
    }
    // The road is the account's: accounts registered at the boleto web service send the file
    // to the service; files of the outside boleto component are not read here.
    Query road(session_);
    road.SQL = QStringLiteral("SELECT trim(coalesce(c.tipo_remessa, '')) AS tipo, coalesce(c.utiliza_cobrebemx, 0) AS cobrebemx"
                              "  FROM praxo_fin.retorno r"
                              "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
                              " WHERE r.sequencial_retorno = :retorno");
    road.ParamByName(QStringLiteral("retorno"), retorno());
    road.Open();
    if (!road.IsEmpty()) {
        const QString tipo = road.FieldByName(QStringLiteral("TIPO")).AsString();
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
            enviaServicoBoletos();
            return;
        }
        if (road.FieldByName(QStringLiteral("COBREBEMX")).AsInteger() == 1) {
            ShowError(QStringLiteral("A conta lê seus retornos pelo componente de boletos CobreBemX, que não está "
                                     "disponível neste sistema."));
            return;
        }
    }
    if (!linhas_->IsEmpty() &&
        Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Confirmação ::."),
                          QStringLiteral("Deseja realmente sobrepor os registros já carregados?\r\r"
                                         "OBS: TODOS OS REGISTROS DESSE RETORNO SERÃO APAGADOS!"),
                          mbYes | mbNo, mbNo) != mbYes)
        return;
    const std::optional<QString> arquivo =
        Dialogs().ChooseFile(QStringLiteral("Arquivo de Retorno"), QString(), QString(), false);
    if (arquivo && !arquivo->isEmpty()) {
        try {
            importa(*arquivo);
        } catch (const Abort&) {
            // the reader has shown why; nothing was kept
        } catch (const Error& e) {
            ShowError(e.message());
        }
    }
    recarrega();
    estadoBotoes();
    if (B_ProcessarRetorno->isEnabled() && arquivo &&
        Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Confirmação ::."),
                          QStringLiteral("Deseja processar o retorno?"), mbYes | mbNo, mbNo) == mbYes)
        B_ProcessarRetornoClick();
}

void TF_ArquivoRetornoDetalheTela::enviaServicoBoletos() {
    const std::optional<QString> arquivo =
        Dialogs().ChooseFile(QStringLiteral("Arquivo de Retorno"), QString(), QString(), false);
    if (!arquivo || arquivo->isEmpty())
        return;
    try {
        // The file's text as the service takes it: every line ending with CR LF.
        QByteArray texto;
        const readers::ReturnFile linhas = readers::ReturnFile::FromBytes(ReadInputFile(*arquivo));
        for (int i = 0; i < linhas.LineCount(); ++i)
            texto.append(linhas.Line(i)).append("\r\n");
        // The old lines go only together with an upload the service took.
        Transaction transacao(session_);
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("retorno"), retorno()}});
        enviaArquivoRetorno(ConexoesPlugBoleto{session_}, cabecalho_, texto);
        transacao.Commit();
        ArquivoImportado = *arquivo;
    } catch (const Abort&) {
        // the upload has shown the service's answer; nothing was kept
    } catch (const Error& e) {
        ShowError(e.message());
    }
    recarrega();
    estadoBotoes();
}

void TF_ArquivoRetornoDetalheTela::B_ProcessarRetornoClick() {
    processou_ = true;
    try {
        ProcessamentoRetorno run(session_, retorno());
        run.ArquivoImportado = ArquivoImportado;
        run.Executa();
    } catch (const Error& e) {
        ShowError(e.message());
    }
    recarrega();
    estadoBotoes();
}

void TF_ArquivoRetornoDetalheTela::SelecionarLinhas(int valor) {
    session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = :valor"
                                    " WHERE sequencial_retorno = :retorno"),
                     {{QStringLiteral("valor"), valor}, {QStringLiteral("retorno"), retorno()}});
    recarrega();
}

void TF_ArquivoRetornoDetalheTela::b_InverterSelecaoClick() {
    session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = CASE WHEN seleciona = 1 THEN 0 ELSE 1 END"
                                    " WHERE sequencial_retorno = :retorno"),
                     {{QStringLiteral("retorno"), retorno()}});
    recarrega();
}

void TF_ArquivoRetornoDetalheTela::btnExcluirClick() {
    if (linhas_->IsEmpty()) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Nenhum registro selecionado para ser excluído!"), mbOK, mbOK);
        return;
    }
    if (Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Confirmação de Exclusão ::."),
                          QStringLiteral("Deseja realmente excluir o registro selecionado?"), mbYes | mbNo,
                          mbNo) != mbYes)
        return;
    const qint64 excluidas = session_.Execute(
        QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = 0, excluido = 1"
                       " WHERE sequencial_retorno = :retorno AND seleciona = 1"),
        {{QStringLiteral("retorno"), retorno()}});
    if (excluidas == 0)
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Nenhum registro selecionado para ser excluído!"), mbOK, mbOK);
    recarrega();
    estadoBotoes();
}

bool TF_ArquivoRetornoDetalheTela::PodeCorrigir() const {
    if (linhas_->IsEmpty() || processado() || cabecalho("CODIGO_BANCO").toInt() != 341)
        return false;
    // The first reason, after its code ("21 - ...") when the import wrote one.
    QString motivo = linhas_->FieldByName(QStringLiteral("MOTIVO_REJEICAO")).AsString();
    if (const qsizetype traco = motivo.indexOf(QStringLiteral(" - ")); traco >= 0 && traco <= 4)
        motivo = motivo.mid(traco + 3);
    return linhas_->FieldByName(QStringLiteral("CODIGO_OCORRENCIA")).AsString().trimmed() == QLatin1String("16") &&
           motivo.left(32) == QStringLiteral("TÍTULO NÃO REGISTRADO NO SISTEMA");
}

void TF_ArquivoRetornoDetalheTela::B_CorrigeClick() {
    if (!PodeCorrigir())
        return;
    const qlonglong id = linhas_->FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsLargeInt();
    session_.Execute(
        QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET codigo_ocorrencia = 12,"
                       " descricao_ocorrencia = (SELECT ic.descricao FROM praxo_fin.instrucao_cobranca ic"
                       "   WHERE ic.codigo_instrucao_cobranca ="
                       "         pkg_instrucao_cobranca.troca_instrucao_cobranca(CAST(:banco AS integer), 12, 'RET'))"
                       " WHERE id_arquivo_retorno = :id AND sequencial_retorno = :retorno"),
        {{QStringLiteral("banco"), cabecalho("CODIGO_BANCO").toInt()},
         {QStringLiteral("id"), id},
         {QStringLiteral("retorno"), retorno()}});
    recarrega();
    linhas_->Locate(QStringLiteral("ID_ARQUIVO_RETORNO"), id);
    estadoBotoes();
}

void TF_ArquivoRetornoDetalheTela::btnExportaExcelClick() {
    if (!linhas_->Active() || linhas_->IsEmpty())
        return;
    const std::optional<QString> caminho =
        Dialogs().ChooseFile(QStringLiteral("Exportar"), QString(), QStringLiteral("Excel (*.xlsx)"), true);
    if (caminho && !caminho->isEmpty())
        EscreveXlsx(*linhas_, ComExtensao(*caminho, QStringLiteral(".xlsx")));
}

void TF_ArquivoRetornoDetalheTela::closeEvent(QCloseEvent* event) {
    // A return left without lines keeps no log.
    if (linhas_->IsEmpty() && retorno() > 0)
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("retorno"), retorno()}});
    TCF_DetailGrid7::closeEvent(event);
}

} // namespace praxo
