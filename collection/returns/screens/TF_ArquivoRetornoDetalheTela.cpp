/*
 * Shows one bank return: its header from the list's current row, the imported lines and the run's
 * errors, with the actions a clerk has before processing. FormShow reads the header and calls
 * recarrega, which first works out whether the return is closed to changes and then reopens both
 * queries; estadoBotoes derives the controls from that result. Cell edits are written by
 * gravaLinha as each row is posted, while bulk actions update the table directly and then reload.
 * The header dataset belongs to the caller and must outlive the form.
 */
#include "TF_ArquivoRetornoDetalheTela.h"

#include "CorLinhaRetorno.h"
#include "TF_ArquivoRetorno.h"
#include "TF_ArquivoRetornoDetalheTitulo.h"

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/ExitRule.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExportaGrid.h"
#include "forms/base/FormErrors.h"
#include "forms/base/GridColumns.h"
#include "forms/base/ShownColumns.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/kvPesquisa.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The left joins keep lines that matched no title or no account. The rejection reason is taken in
// order: the line's own non-blank text, then, for a line not excluded and in state 'R', the newest
// unsettled log item of the same title, then the newest logged error with the same line number. A
// line without a title matches no log item, because a comparison with null is not true, and so
// falls through to the errors. Exclusion wins over the state in desc_situacao: an excluded line in
// state 'R' reads "Excluída". States other than 'O' and 'R' give null.
const QString kLinhas = QStringLiteral(
    "SELECT a.seleciona, a.linha, a.sequencial_titulo_receber, a.numero_conta_corrente, a.digito_conta_corrente,"
    "       a.numero_agencia, a.digito_agencia, a.numero_titulo, a.nosso_numero, a.nosso_numero_correspondente,"
    "       a.codigo_ocorrencia, a.descricao_ocorrencia, a.carteira_titulo, a.carteira_banco,"
    "       pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) AS valor_aberto, a.valor_pago,"
    "       a.valor_despesa, a.valor_acrescimo, a.valor_desconto, a.valor_bruto, a.motivo_protesto, a.valor_encargos,"
    "       a.codigo_empresa_banco, a.identificacao_empresa, a.data_credito, a.data_movimento, t.data_baixa,"
    "       a.seu_numero, a.obs_importacao,"
    // A line the settlement refused keeps its reason in the run's log (as the command line
    // prints it); a line the run rejected, in the run's errors.
    "       coalesce(nullif(trim(a.motivo_rejeicao), ''),"
    "                CASE WHEN coalesce(a.excluido, 0) = 0 AND a.situacao = 'R' THEN coalesce("
    "                  (SELECT i.motivo FROM praxo_fin.log_retorno_item i"
    "                     JOIN praxo_fin.log_retorno l ON l.id_log_retorno = i.id_log_retorno"
    "                    WHERE l.sequencial_retorno = a.sequencial_retorno"
    "                      AND i.sequencial_titulo_receber = a.sequencial_titulo_receber"
    "                      AND coalesce(i.liquidado, 0) = 0 AND i.motivo IS NOT NULL"
    "                    ORDER BY i.id_log_retorno_item DESC LIMIT 1),"
    "                  (SELECT e.mensagem FROM praxo_fin.log_retorno_erro e"
    "                     JOIN praxo_fin.log_retorno l ON l.id_log_retorno = e.id_log_retorno"
    "                    WHERE l.sequencial_retorno = a.sequencial_retorno AND e.linha = a.linha"
    "                    ORDER BY e.id_log_retorno_erro DESC LIMIT 1)) END) AS motivo_rejeicao,"
    "       CASE WHEN coalesce(a.excluido, 0) = 1 THEN 'Excluída'"
    "            WHEN a.situacao = 'O' THEN 'OK' WHEN a.situacao = 'R' THEN 'Rejeitado' END AS desc_situacao,"
    "       a.identificador_titulo_banco, a.processado, a.rejeitado, a.atualiza_nosso_numero, a.excluido,"
    "       a.id_arquivo_retorno, c.layout_retorno, c.nome"
    "  FROM praxo_fin.arquivo_retorno a"
    "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = a.sequencial_conta_corrente"
    "  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = a.sequencial_titulo_receber"
    " WHERE a.sequencial_retorno = :retorno ORDER BY a.linha, a.id_arquivo_retorno");

// The lines grid's columns in their order; every other column stays out of sight.
const std::vector<std::pair<QString, QString>> kColunas = {
    {QStringLiteral("SELECIONA"), QStringLiteral("Excluir")},
    {QStringLiteral("LINHA"), QStringLiteral("Linha")},
    {QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave Título")},
    {QStringLiteral("NUMERO_CONTA_CORRENTE"), QStringLiteral("Nº C/C")},
    {QStringLiteral("DIGITO_CONTA_CORRENTE"), QStringLiteral("Dig. C/C")},
    {QStringLiteral("NUMERO_AGENCIA"), QStringLiteral("Nº Agência")},
    {QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("Dig. Agência")},
    {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Nº Título")},
    {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso Nº")},
    {QStringLiteral("NOSSO_NUMERO_CORRESPONDENTE"), QStringLiteral("Nosso Nº Corresp.")},
    {QStringLiteral("CODIGO_OCORRENCIA"), QStringLiteral("Ocorrência")},
    {QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("Descrição da Ocorrência")},
    {QStringLiteral("CARTEIRA_TITULO"), QStringLiteral("Carteira Título")},
    {QStringLiteral("CARTEIRA_BANCO"), QStringLiteral("Carteira Banco")},
    {QStringLiteral("VALOR_ABERTO"), QStringLiteral("Valor Aberto")},
    {QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago")},
    {QStringLiteral("VALOR_DESPESA"), QStringLiteral("Valor Despesas")},
    {QStringLiteral("VALOR_ACRESCIMO"), QStringLiteral("Valor Acréscimo")},
    {QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Valor Desconto")},
    {QStringLiteral("VALOR_BRUTO"), QStringLiteral("Valor Bruto")},
    {QStringLiteral("MOTIVO_PROTESTO"), QStringLiteral("Motivo Protesto")},
    {QStringLiteral("VALOR_ENCARGOS"), QStringLiteral("Valor Encargos")},
    {QStringLiteral("CODIGO_EMPRESA_BANCO"), QStringLiteral("Cód. da Empresa no Banco")},
    {QStringLiteral("IDENTIFICACAO_EMPRESA"), QStringLiteral("Id. da Empresa Cobradora")},
    {QStringLiteral("DATA_CREDITO"), QStringLiteral("Data Crédito")},
    {QStringLiteral("DATA_MOVIMENTO"), QStringLiteral("Data Movimento")},
    {QStringLiteral("DATA_BAIXA"), QStringLiteral("Data Baixa")},
    {QStringLiteral("SEU_NUMERO"), QStringLiteral("Seu Nº")},
    {QStringLiteral("OBS_IMPORTACAO"), QStringLiteral("Observação da Importação")},
    {QStringLiteral("MOTIVO_REJEICAO"), QStringLiteral("Motivo Rejeição")},
    {QStringLiteral("DESC_SITUACAO"), QStringLiteral("Situação")},
    {QStringLiteral("IDENTIFICADOR_TITULO_BANCO"), QStringLiteral("Identificador Título Factoring")},
};

// What a clerk may change in a line before processing; each change is written at once.
const QStringList kEditaveis = {QStringLiteral("SELECIONA"), QStringLiteral("CARTEIRA_TITULO"),
                                QStringLiteral("CARTEIRA_BANCO"), QStringLiteral("MOTIVO_PROTESTO"),
                                QStringLiteral("IDENTIFICADOR_TITULO_BANCO")};

// The amount columns, which the constructor gives the currency pattern; an amount added to kLinhas
// needs an entry here to be shown alike.
const char* const kValores[] = {"VALOR_ABERTO",    "VALOR_PAGO",     "VALOR_DESPESA", "VALOR_ACRESCIMO",
                                "VALOR_DESCONTO",  "VALOR_BRUTO",    "VALOR_ENCARGOS"};
// Keys and codes: they are numbers to the database but take the plain format instead of the
// currency one.
const char* const kNumeros[] = {"CODIGO_EMPRESA_BANCO", "CARTEIRA_TITULO", "CARTEIRA_BANCO",
                                "IDENTIFICADOR_TITULO_BANCO", "SEQUENCIAL_TITULO_RECEBER", "LINHA",
                                "CODIGO_OCORRENCIA"};

// The position here is the radio button's id in layouts_, so reordering the entries changes what
// each id means. The constructor's loop is fixed at four entries.
const char* const kLayouts[] = {"CNAB240 Febraban", "CNAB 400", "CNAB 444", "CNAB240 Autbank"};

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The button shows only a symbol, so the hint doubles as its accessible name; a screen reader
// would otherwise have just the symbol to read.
QToolButton* botaoSelecao(QWidget* pai, const char* nome, const QString& simbolo, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(simbolo);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

} // namespace

// For a caller whose company is settled: the number is copied into a function that returns the
// same value on each call, and the other constructor does all the work.
TF_ArquivoRetornoDetalheTela::TF_ArquivoRetornoDetalheTela(Session& session, TCachedQuery& cabecalho, int empresa,
                                                           QWidget* parent)
    : TF_ArquivoRetornoDetalheTela(session, cabecalho, [empresa] { return empresa; }, parent) {}

// Takes the company as a function, which FormShow calls on each showing, so a form kept between
// showings follows the caller's current choice. The queries are created before any widget because
// the grids are built on them. Nothing is opened here; the data comes with FormShow.
TF_ArquivoRetornoDetalheTela::TF_ArquivoRetornoDetalheTela(Session& session, TCachedQuery& cabecalho,
                                                           std::function<int()> empresa, QWidget* parent)
    : TCF_DetailGrid7(parent), session_(session), cabecalho_(cabecalho), empresa_(std::move(empresa)) {
    setObjectName(QStringLiteral("F_ArquivoRetornoDetalhe"));
    setWindowTitle(QStringLiteral("Importação do Arquivo Retorno"));
    linhas_ = std::make_unique<Query>(session_, QStringLiteral("cdsRetorno"));
    linhas_->SQL = kLinhas;
    erros_ = std::make_unique<Query>(session_, QStringLiteral("cdsErros"));
    erros_->SQL = QStringLiteral(
        "SELECT e.linha, e.mensagem FROM praxo_fin.log_retorno_erro e"
        "  JOIN praxo_fin.log_retorno l ON l.id_log_retorno = e.id_log_retorno"
        " WHERE l.sequencial_retorno = :retorno ORDER BY e.id_log_retorno_erro");
    // How the lines show, kept by column name across every opening.
    SetColumnLook(*linhas_, QStringLiteral("SELECIONA"), {{}, {}, QStringLiteral("1")});
    // The looks are tied to the column names, not to the field objects, so they can be set now,
    // before the first opening has created any field.
    for (const char* campo : kValores)
        SetColumnLook(*linhas_, QLatin1String(campo), {{}, QStringLiteral("R$ ,0.00;R$ - ,0.00"), {}});
    for (const char* campo : kNumeros)
        SetColumnLook(*linhas_, QLatin1String(campo), {{}, QLatin1String(PlainNumberFormat), {}});
    SetColumnLook(*erros_, QStringLiteral("LINHA"), {QStringLiteral("Linha"), QLatin1String(PlainNumberFormat), {}});
    SetColumnLook(*erros_, QStringLiteral("MENSAGEM"), {QStringLiteral("Mensagem de Erro"), {}, {}});

    auto* corpo = new QVBoxLayout(Body);
    auto* barra = new QHBoxLayout;
    B_ImportarArquivo = botao(Body, "B_ImportarArquivo", QStringLiteral("&Importar Arquivo"));
    B_ProcessarRetorno = botao(Body, "B_ProcessarRetorno", QStringLiteral("&Processar Retorno"));
    // Nothing is loaded yet. From the first showing on, estadoBotoes enables it when the return
    // has lines and is still changeable.
    B_ProcessarRetorno->setEnabled(false);
    barra->addWidget(B_ImportarArquivo);
    barra->addWidget(B_ProcessarRetorno);
    barra->addStretch();
    corpo->addLayout(barra);

    auto* cabecalhoLayout = new QHBoxLayout;
    auto* campos = new QFormLayout;
    lblRetorno = new QLabel(Body);
    lblRetorno->setObjectName(QStringLiteral("lblRetorno"));
    lblData = new QLabel(Body);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblBanco = new QLabel(Body);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    lblArquivo = new QLabel(Body);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    // Bound to the caller's header dataset, so typing an account here edits the return's own row
    // in the list. This is the one control of the form that watches a dataset the form does not
    // own.
    DBEContaCorrente = new TDBEdit(cabecalho_, QStringLiteral("NUMERO_CONTA"), Body);
    DBEContaCorrente->setObjectName(QStringLiteral("DBEContaCorrente"));
    DBEContaCorrente->setMaximumWidth(140);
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
    conta->addWidget(lblNomeConta, 1);
    campos->addRow(QStringLiteral("Nº Retorno"), lblRetorno);
    campos->addRow(QStringLiteral("Data"), lblData);
    campos->addRow(QStringLiteral("Banco"), lblBanco);
    campos->addRow(QStringLiteral("Arquivo"), lblArquivo);
    campos->addRow(QStringLiteral("Conta Corrente"), conta);
    rgLayout = new QGroupBox(QStringLiteral("Layout do Arquivo"), Body);
    rgLayout->setObjectName(QStringLiteral("rgLayout"));
    // The layout is displayed, not chosen: the group starts disabled and estadoBotoes leaves it
    // that way.
    rgLayout->setEnabled(false);
    layouts_ = new QButtonGroup(rgLayout);
    auto* opcoes = new QVBoxLayout(rgLayout);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kLayouts[i]), rgLayout);
        // The explicit id ties the button to its place in kLayouts: id 0 is "CNAB240 Febraban" and
        // id 3 "CNAB240 Autbank".
        layouts_->addButton(r, i);
        opcoes->addWidget(r);
    }
    // Id 1, "CNAB 400", is the choice until another button is checked.
    layouts_->button(1)->setChecked(true);
    cabecalhoLayout->addLayout(campos, 1);
    cabecalhoLayout->addWidget(rgLayout);
    corpo->addLayout(cabecalhoLayout);

    // A QSplitter takes its child widgets in as panes in the order they are created, so painel
    // comes on top and grdErros, created later with the same parent, below it. That is why neither
    // is added by a call.
    auto* divisor = new QSplitter(Qt::Vertical, Body);
    auto* painel = new QWidget(divisor);
    painel->setObjectName(QStringLiteral("pnlTitulos"));
    auto* painelLayout = new QHBoxLayout(painel);
    auto* gradeLayout = new QVBoxLayout;
    lblBandaRetorno = new QLabel(QStringLiteral("Pressione <F3> para pesquisar nas colunas Destacadas"), painel);
    lblBandaRetorno->setObjectName(QStringLiteral("lblBandaRetorno"));
    lblBandaRetorno->setTextFormat(Qt::PlainText);
    lblBandaRetorno->setAlignment(Qt::AlignCenter);
    gradeLayout->addWidget(lblBandaRetorno);
    grdRetorno = new TDBGrid(*linhas_, painel);
    grdRetorno->setObjectName(QStringLiteral("grdRetorno"));
    // The condition goes to the delegate as a function, so its answer follows the bank of the
    // current return and the state of processou_ rather than their values at construction. The
    // this-> is required: in this constructor the plain name cabecalho means the dataset
    // parameter, which hides the method.
    grdRetorno->setItemDelegate(new CorLinhaRetorno(grdRetorno, [this] {
        return !processou_ && this->cabecalho("CODIGO_BANCO").toInt() == 341;
    }));
    gradeLayout->addWidget(grdRetorno, 1);
    auto* selecao = new QHBoxLayout;
    SpeedButton1 = botaoSelecao(painel, "SpeedButton1", QStringLiteral("☑"), QStringLiteral("Selecionar Todos"));
    SpeedButton2 = botaoSelecao(painel, "SpeedButton2", QStringLiteral("☐"), QStringLiteral("Desmarcar Todos"));
    SpeedButton3 = botaoSelecao(painel, "SpeedButton3", QStringLiteral("⇄"), QStringLiteral("Inverter Seleção"));
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        selecao->addWidget(b);
    selecao->addStretch();
    gradeLayout->addLayout(selecao);
    painelLayout->addLayout(gradeLayout, 1);
    auto* lado = new QVBoxLayout;
    B_Corrige = botao(painel, "B_Corrige", QStringLiteral("&Corrige"));
    B_Corrige->setEnabled(false);
    btnDetalhes = botao(painel, "btnDetalhes", QStringLiteral("&Detalhes"));
    btnExcluir = botao(painel, "btnExcluir", QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Exclui do processamento as linhas marcadas em \"Excluir\""));
    b_SelecionarTodos = botao(painel, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botao(painel, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botao(painel, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    btnExportaExcel = botao(painel, "btnExportaExcel", QStringLiteral("Exportar"));
    btnExportaExcel->setToolTip(QStringLiteral("Exportar"));
    for (QPushButton* b :
         {B_Corrige, btnDetalhes, btnExcluir, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel})
        lado->addWidget(b);
    lado->addWidget(new QLabel(QStringLiteral("<span style='color:red'>■</span> Título já liquidado"), painel));
    lado->addWidget(new QLabel(QStringLiteral("<span style='color:gray'>■</span> Linha excluída"), painel));
    lblExcluir = new QLabel(QStringLiteral("A linha marcada em \"Excluir\" sai do processamento: ao processar (ou em "
                                           "\"Excluir\") ela é excluída, e não é verificada nem baixada."),
                            painel);
    lblExcluir->setObjectName(QStringLiteral("lblExcluir"));
    lblExcluir->setWordWrap(true);
    lblExcluir->setMaximumWidth(170);
    lado->addWidget(lblExcluir);
    lado->addStretch();
    painelLayout->addLayout(lado);
    grdErros = new TDBGrid(*erros_, divisor);
    grdErros->setObjectName(QStringLiteral("grdErros"));
    // The whole error grid is read-only. In the lines grid the limit is set per field instead, in
    // mostraColunas, since some of its columns may be edited.
    grdErros->SetReadOnly(true);
    corpo->addWidget(divisor, 1);

    connect(B_ImportarArquivo, &QPushButton::clicked, this, [this] { RunGuarded([this] { B_ImportarArquivoClick(); }); });
    connect(B_ProcessarRetorno, &QPushButton::clicked, this, [this] { RunGuarded([this] { B_ProcessarRetornoClick(); }); });
    LigaSaida(DBEContaCorrente, [this] { DBEContaCorrenteExit(); });
    // Each bulk action has two buttons, one beside the grid and one below it. Both are connected
    // to the same method, and estadoBotoes must list both, or one would stay enabled on a
    // processed return.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{b_SelecionarTodos, SpeedButton1})
        connect(b, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { SelecionarLinhas(1); }); });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{b_DesmarcarTodos, SpeedButton2})
        connect(b, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { SelecionarLinhas(0); }); });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{b_InverterSelecao, SpeedButton3})
        connect(b, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { b_InverterSelecaoClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnExcluirClick(); }); });
    connect(B_Corrige, &QPushButton::clicked, this, [this] { RunGuarded([this] { B_CorrigeClick(); }); });
    connect(btnExportaExcel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnExportaExcelClick(); }); });
    // Whether a line can be corrected depends on that line alone, so the button is worked out
    // again at each move of the cursor.
    linhas_->AfterScroll = [this](Dataset&) { B_Corrige->setEnabled(PodeCorrigir()); };
    // Each opening goes through here, so the choice of columns and their read-only flags are
    // renewed after every reload.
    linhas_->AfterOpen = [this](Dataset&) { mostraColunas(); };
    // The post itself only closes the edit in the dataset; gravaLinha is what carries the changed
    // line to the table.
    linhas_->AfterPost = [this](Dataset&) { gravaLinha(); };

    // The account search: the active accounts of the return's bank, of the return's company
    // or of its branch companies; choosing one runs the same checks as leaving the edit.
    TkvPesquisa::TQuarlend& pesquisa = kvPesquisa1->QuarlendOptions;
    pesquisa.Connection = &session_;
    // The first column is the account number that goes back into the edit, the second the name
    // shown in lblNomeConta; the third only appears in the search. Result and ResultDesc refer to
    // these positions, so reordering the select list means changing them too.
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
    // The bank and company are read from the header when the search asks for them, so they belong
    // to the return shown at that moment. Without a header row both become 0.
    kvPesquisa1->OnParam = [this](TkvPesquisa& b) {
        b.QuarlendOptions.Parametros.Set(QStringLiteral("CODIGO_BANCO"), this->cabecalho("CODIGO_BANCO").toInt())
            .Set(QStringLiteral("CODIGO_EMPRESA"), this->cabecalho("CODIGO_EMPRESA").toInt());
    };
    kvPesquisa1->OnClick = [this] { DBEContaCorrenteExit(); };
    connect(btnDetalhes, &QPushButton::clicked, this, [this] {
        if (linhas_->IsEmpty())
            return;
        // The dialog gets copies of the key, state and reason before it runs, so it does not
        // depend on the cursor of the lines. It lives on the stack and ends with this handler.
        TF_ArquivoRetornoDetalheTitulo detalhe(session_, this);
        detalhe.chave_titulo = linhas_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        detalhe.situacao_linha = linhas_->FieldByName(QStringLiteral("DESC_SITUACAO")).AsString();
        detalhe.motivo_linha = linhas_->FieldByName(QStringLiteral("MOTIVO_REJEICAO")).AsString();
        RunModal(detalhe);
    });
    // From here on the grid's events pass through this form's eventFilter before the grid sees
    // them.
    grdRetorno->installEventFilter(this);
    // Goes through the button, so a double click and the button share one path and one enabled
    // state: on a return without lines neither opens anything.
    grdRetorno->OnDblClick = [this] {
        if (btnDetalhes->isEnabled())
            btnDetalhes->click();
    };
    OnShow = [this] { FormShow(); };
    resize(1000, 640);
}

// The queries are members and are destroyed right after this body, while child widgets go only
// later, in the QWidget base. Without the explicit deletes the grids would still be alive when
// their datasets are gone.
TF_ArquivoRetornoDetalheTela::~TF_ArquivoRetornoDetalheTela() {
    // The grids and the account edit watch their datasets: they go first.
    delete grdRetorno;
    delete grdErros;
    delete DBEContaCorrente;
    // The looks were registered against these two queries, so they are dropped while the queries
    // still exist.
    ForgetColumnLooks(*linhas_);
    ForgetColumnLooks(*erros_);
}

// Reads one column of the header's current row. With the dataset closed, no row, or no such column
// it returns an invalid QVariant, which callers can use unchecked: toInt and toLongLong give 0,
// toString an empty text, and isNull is true. FormShow relies on the last one to see that a return
// has no account yet.
QVariant TF_ArquivoRetornoDetalheTela::cabecalho(const char* campo) const {
    // A new return is the row being inserted, also into a list still empty.
    const bool temLinha =
        cabecalho_.Active() && (!cabecalho_.IsEmpty() || cabecalho_.State() == DatasetState::Insert);
    const Field* f = temLinha ? cabecalho_.FindField(QLatin1String(campo)) : nullptr;
    return f ? f->Value() : QVariant();
}

// The key of the return on screen, read from the header each time. It is 0 while there is no row
// or the key is still null, and callers use "greater than 0" to tell that a number exists.
qint64 TF_ArquivoRetornoDetalheTela::retorno() const { return cabecalho("SEQUENCIAL_RETORNO").toLongLong(); }

// Answers from the value recarrega stored, without a query. It is as old as the last reload, so
// whatever changes the return's state must reload before asking. An excluded return also counts as
// processed.
bool TF_ArquivoRetornoDetalheTela::processado() const { return processadoBanco_; }

// Runs on each opening of the lines. It needs processadoBanco_ to be current already, because the
// read-only flags are set from it.
void TF_ArquivoRetornoDetalheTela::mostraColunas() {
    MostraColunas(*grdRetorno, kColunas);
    // Before processing a clerk may tick lines and correct a few columns; afterwards nothing.
    for (int i = 0; i < linhas_->FieldCount(); ++i) {
        Field& f = linhas_->Fields(i);
        // The comparison is case-sensitive, so the names in kEditaveis must be spelled exactly as
        // FieldName gives them; a name that differs in case would leave its column locked.
        f.ReadOnly = processado() || !kEditaveis.contains(f.FieldName());
    }
}

// Rereads everything the form shows from the database, in a fixed order: the state first, then the
// lines, then the errors. Opening the lines fires mostraColunas, which asks processado(); opened
// earlier, the fields would be locked or unlocked by the previous state. The current line is not
// restored here; mostraLinha does that. The buttons are left to the caller.
void TF_ArquivoRetornoDetalheTela::recarrega() {
    Query estado(session_);
    // One processed log is enough, whatever the others say, while the file name comes from the
    // oldest log. With log 10 (file A, not processed) and log 12 (file B, processed), the return
    // counts as processed and the label shows A.
    estado.SQL = QStringLiteral(
        "SELECT coalesce(r.excluido, 0) AS excluido,"
        "       (SELECT max(coalesce(l.processado, 0)) FROM praxo_fin.log_retorno l"
        "         WHERE l.sequencial_retorno = r.sequencial_retorno) AS processado,"
        "       (SELECT l.arquivo FROM praxo_fin.log_retorno l WHERE l.sequencial_retorno = r.sequencial_retorno"
        "         ORDER BY l.id_log_retorno LIMIT 1) AS arquivo"
        "  FROM praxo_fin.retorno r WHERE r.sequencial_retorno = :retorno");
    estado.ParamByName(QStringLiteral("retorno"), retorno());
    estado.Open();
    // A new return is not stored yet: nothing of it is processed.
    processadoBanco_ = !estado.IsEmpty() && (estado.FieldByName(QStringLiteral("PROCESSADO")).AsInteger() > 0 ||
                                             estado.FieldByName(QStringLiteral("EXCLUIDO")).AsInteger() > 0);
    lblArquivo->setText(estado.IsEmpty() ? QString() : estado.FieldByName(QStringLiteral("ARQUIVO")).AsString());
    // A parameter takes effect only at an opening, hence close, set and open for each query.
    linhas_->Close();
    linhas_->ParamByName(QStringLiteral("retorno"), retorno());
    linhas_->Open();
    erros_->Close();
    erros_->ParamByName(QStringLiteral("retorno"), retorno());
    erros_->Open();
}

// Reloads and returns to the line with the given id, for actions that change a single line. The
// order matters: a cursor placed before the reload would be lost when the query reopens.
void TF_ArquivoRetornoDetalheTela::mostraLinha(qint64 id) {
    recarrega();
    linhas_->Locate(QStringLiteral("ID_ARQUIVO_RETORNO"), id);
    estadoBotoes();
}

// Sets the controls from three facts: whether there are lines, whether the return may still
// change, and whether its account is fixed. The account can be edited only while no line has been
// imported, as the existing lines carry the account of their import. Call it after recarrega and
// after contaFixa_ is set, since it only reads what they left. With lines and an unprocessed
// return, for example, processing is enabled and the account edit is not.
void TF_ArquivoRetornoDetalheTela::estadoBotoes() {
    const bool temLinhas = !linhas_->IsEmpty();
    const bool alteravel = !processado();
    DBEContaCorrente->setEnabled(alteravel && !temLinhas && !contaFixa_);
    kvPesquisa1->setEnabled(DBEContaCorrente->isEnabled());
    B_Corrige->setEnabled(PodeCorrigir());
    B_ImportarArquivo->setEnabled(alteravel);
    B_ProcessarRetorno->setEnabled(temLinhas && alteravel);
    btnExcluir->setEnabled(temLinhas && alteravel);
    btnDetalhes->setEnabled(temLinhas);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{b_SelecionarTodos, b_DesmarcarTodos,
                                                                       b_InverterSelecao, SpeedButton1, SpeedButton2,
                                                                       SpeedButton3})
        b->setEnabled(temLinhas && alteravel);
    B_Grava->setEnabled(alteravel);
    B_Novo->setEnabled(alteravel);
    Novo1->setEnabled(alteravel);
    Grava1->setEnabled(alteravel);
    // Typing into a cell changes it; a double click opens the line's details.
    grdRetorno->setEditTriggers(alteravel ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                                QAbstractItemView::SelectedClicked
                                          : QAbstractItemView::NoEditTriggers);
}

// Prepares the form for the header's current row. The state is loaded first, then contaFixa_ and
// the account, and only then the buttons, which depend on all of them. The focus comes last
// because it goes to the account edit only if that was left enabled.
void TF_ArquivoRetornoDetalheTela::FormShow() {
    processou_ = false;
    // Remembered now because the header leaves the insert state once it is posted, while
    // FormCloseQuery still has to know that the return was created in this showing.
    novo_ = cabecalho_.State() == DatasetState::Insert;
    recarrega();
    lblRetorno->setText(retorno() > 0 ? QString::number(retorno()) : QString());
    lblData->setText(cabecalho("DATA").toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    lblBanco->setText(cabecalho("NOME_BANCO").toString());
    DBEContaCorrente->Reload();
    // A return that came with its account keeps it; a new one gets it here.
    contaFixa_ = !cabecalho("NUMERO_CONTA").isNull();
    // The key is 0 when the header has no account.
    leConta(cabecalho("SEQUENCIAL_CONTA_CORRENTE").toDouble());
    estadoBotoes();
    // The import's file dialog starts in the company's return folder.
    if (TF_ArquivoRetorno* lista = F_ArquivoRetorno())
        lista->DiretorioRetorno = lista->PegarDiretorioRetorno(empresa_());
    // A processed return without lines has nothing to list, so the clerk is told why the grid is
    // empty. An unprocessed one is simply waiting for its import and gets no message.
    if (processado() && linhas_->IsEmpty())
        ShowInformation(QStringLiteral("Esse Retorno não possui Histórico de Importação de Arquivo! "));
    if (DBEContaCorrente->isEnabled())
        DBEContaCorrente->setFocus();
}

// Writes the current line after a post. The columns in this statement are the ones in kEditaveis:
// a column made editable there but not added here would look changed in the grid and return to its
// old value at the next reload. The return's key in the condition, beside the line's id, keeps the
// update inside the return on screen.
void TF_ArquivoRetornoDetalheTela::gravaLinha() {
    // Ticks and corrections typed into the grid are the line's: written at once.
    if (gravando_ || linhas_->IsEmpty())
        return;
    // Guards against entering again: a post raised while the line is being written returns at
    // once.
    gravando_ = true;
    try {
        session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = :seleciona,"
                                        " carteira_titulo = :carteira_titulo, carteira_banco = :carteira_banco,"
                                        " motivo_protesto = :motivo_protesto,"
                                        " identificador_titulo_banco = :identificador"
                                        " WHERE id_arquivo_retorno = :id AND sequencial_retorno = :retorno"),
                         {{QStringLiteral("seleciona"), linhas_->FieldByName(QStringLiteral("SELECIONA")).Value()},
                          {QStringLiteral("carteira_titulo"), linhas_->FieldByName(QStringLiteral("CARTEIRA_TITULO")).Value()},
                          {QStringLiteral("carteira_banco"), linhas_->FieldByName(QStringLiteral("CARTEIRA_BANCO")).Value()},
                          {QStringLiteral("motivo_protesto"), linhas_->FieldByName(QStringLiteral("MOTIVO_PROTESTO")).Value()},
                          {QStringLiteral("identificador"),
                           linhas_->FieldByName(QStringLiteral("IDENTIFICADOR_TITULO_BANCO")).Value()},
                          {QStringLiteral("id"), linhas_->FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsLargeInt()},
                          {QStringLiteral("retorno"), retorno()}});
    } catch (const Error& e) {
        // The grid shows the stored line again once the post is over.
        ShowError(e.message());
        // Reloading here would close the dataset from inside its own AfterPost. The zero timer
        // waits until control is back in the event loop, and with the form as its context it does
        // not fire if the form has been destroyed meanwhile.
        QTimer::singleShot(0, this, [this] { RunGuarded([this] { recarrega(); }); });
    }
    gravando_ = false;
}

// Sets the tick on the whole return with one statement, 1 to select and 0 to clear, then reloads.
// Going through the grid would post each row and cost one update per line. Lines already excluded
// get the tick as well.
void TF_ArquivoRetornoDetalheTela::SelecionarLinhas(int valor) {
    session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = :valor"
                                    " WHERE sequencial_retorno = :retorno"),
                     {{QStringLiteral("valor"), valor}, {QStringLiteral("retorno"), retorno()}});
    recarrega();
}

void TF_ArquivoRetornoDetalheTela::b_InverterSelecaoClick() {
    // A null tick counts as not ticked: 1 becomes 0, while 0 and null both become 1.
    session_.Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = CASE WHEN seleciona = 1 THEN 0 ELSE 1 END"
                                    " WHERE sequencial_retorno = :retorno"),
                     {{QStringLiteral("retorno"), retorno()}});
    recarrega();
}

// Excludes the ticked lines after a confirmation whose default answer is No. The rows are not
// deleted: they are flagged and stay in the grid as "Excluída".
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
    // The ticks are counted by the update itself, from the table rather than from the grid. With 3
    // of 10 lines ticked it returns 3; with none it returns 0 and the clerk is warned. Clearing
    // seleciona in the same statement keeps the excluded lines out of the next exclusion.
    const qint64 excluidas = session_.Execute(
        QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET seleciona = 0, excluido = 1"
                       " WHERE sequencial_retorno = :retorno AND seleciona = 1"),
        {{QStringLiteral("retorno"), retorno()}});
    if (excluidas == 0)
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Nenhum registro selecionado para ser excluído!"), mbOK, mbOK);
    recarrega();
    // The reload may have changed what is allowed, so the buttons are set again.
    estadoBotoes();
}

// Tells whether the current line may be corrected: the return is open, its bank is 341, the
// occurrence is 16 and the reason says the title is not registered. It is asked at each cursor
// move, so it works only from loaded data and runs no query.
bool TF_ArquivoRetornoDetalheTela::PodeCorrigir() const {
    if (linhas_->IsEmpty() || processado() || cabecalho("CODIGO_BANCO").toInt() != 341)
        return false;
    // The first reason, after its code ("21 - ...") when the import wrote one.
    QString motivo = linhas_->FieldByName(QStringLiteral("MOTIVO_REJEICAO")).AsString();
    // Only a separator within the first characters marks a code. In "21 - TÍTULO..." it is at
    // position 2, so the text from position 5 is kept. A dash further on belongs to the message
    // and leaves it whole. The value -1, for no separator, is ruled out by the lower bound.
    if (const qsizetype traco = motivo.indexOf(QStringLiteral(" - ")); traco >= 0 && traco <= 4)
        motivo = motivo.mid(traco + 3);
    // The comparison covers 32 characters, the exact length of the phrase, so a reason that
    // continues after it still matches. Changing the phrase means changing the 32.
    return linhas_->FieldByName(QStringLiteral("CODIGO_OCORRENCIA")).AsString().trimmed() == QLatin1String("16") &&
           motivo.left(32) == QStringLiteral("TÍTULO NÃO REGISTRADO NO SISTEMA");
}

// Turns the current line's occurrence from 16 into 12 and takes the description that belongs to
// the new code for this bank. Afterwards PodeCorrigir is false for the line, so it cannot be
// corrected twice.
void TF_ArquivoRetornoDetalheTela::B_CorrigeClick() {
    if (!PodeCorrigir())
        return;
    // Taken before the update because the reload in mostraLinha moves the cursor, and the id is
    // what finds the line again.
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
    mostraLinha(id);
}

void TF_ArquivoRetornoDetalheTela::btnExportaExcelClick() {
    // Active is tested first, so a query not opened yet is treated like an empty one and nothing
    // is exported.
    if (linhas_->Active() && !linhas_->IsEmpty())
        ExportaGridExcel(*grdRetorno);
}

// Runs before the form closes and leaves the final answer to the base class. The clean-up needs
// all four conditions: created in this showing, not processed, no lines, and a number to delete
// by. An older return opened without lines fails the first one and keeps its logs.
bool TF_ArquivoRetornoDetalheTela::FormCloseQuery() {
    // A return created here and left without lines keeps no log of a failed import; a
    // return only looked at keeps everything it has.
    if (novo_ && !processado() && linhas_->IsEmpty() && retorno() > 0)
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("retorno"), retorno()}});
    return TCF_DetailGrid7::FormCloseQuery();
}

} // namespace praxo
