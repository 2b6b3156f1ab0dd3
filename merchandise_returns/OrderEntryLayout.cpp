// The return-order entry's window: the header panels (each code edit with its search
// button and the description the exit looks up), the client's credit box, and the pages
// of items, notes and discounts below.
#include "TF_DevolucaoDigitacaoPedido.h"

#include "BoundText.h"
#include "forms/base/ShownColumns.h"

#include "forms/base/BotaoPesquisa.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The result is a TDBText bound to the column, handed back as a plain QLabel for the caller to lay
// out; parent owns it. The 220 pixel minimum keeps the line from shrinking when the column is
// empty.
QLabel* descricao(Dataset& dataset, const char* coluna, QWidget* parent) {
    auto* label = new TDBText(dataset, QString::fromLatin1(coluna), parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMinimumWidth(220);
    return label;
}

} // namespace

// The order matters. buildHeader and buildPages assign the edit and button members, and the
// connections at the end read those pointers, so a connect moved above them would get a widget
// that does not exist yet.
void TF_DevolucaoDigitacaoPedido::build() {
    auto* layout = new QVBoxLayout(Body);
    auto* topo = new QHBoxLayout;
    auto* cabecalho = new QWidget(Body);
    cabecalho->setObjectName(QStringLiteral("Panel_Cabecalho"));
    buildHeader(cabecalho);
    // The stretch of 1 gives spare width to the header; the side column, added later without a
    // stretch, stays at the size its contents ask for.
    topo->addWidget(cabecalho, 1);

    auto* lado = new QVBoxLayout;
    gbSituacaoCliente = new QGroupBox(QStringLiteral("Situação do Cliente"), Body);
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));
    auto* credito = new QFormLayout(gbSituacaoCliente);
    // The label is stored in no member here: the group box owns it, and its object name is the
    // handle for finding it again. It starts with no text. An empty rotulo makes the label take
    // the whole row instead of the field column.
    auto valor = [&](const char* nome, const QString& rotulo) {
        auto* l = new QLabel(gbSituacaoCliente);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (rotulo.isEmpty())
            credito->addRow(l);
        else
            credito->addRow(rotulo, l);
    };
    // The braces give an empty caption, so the client's status spans both columns above the four
    // captioned amounts.
    valor("lblSituacaoCliente", {});
    valor("lblLimitePedido", QStringLiteral("Limite p/ Pedido"));
    valor("lblLimiteCredito", QStringLiteral("Limite Crédito"));
    valor("lblDebito", QStringLiteral("Débito"));
    valor("lblSaldo", QStringLiteral("Saldo"));
    lado->addWidget(gbSituacaoCliente);

    auto* botoes = new QHBoxLayout;
    b_adiciona = new QToolButton(Body);
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_adiciona->setText(QStringLiteral("&Adiciona Itens"));
    b_Composicao = new QToolButton(Body);
    b_Composicao->setObjectName(QStringLiteral("b_Composicao"));
    b_Composicao->setText(QStringLiteral("&Composição"));
    b_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    // Nothing in this build enables the button again, so its click handler cannot run until other
    // code does so.
    b_Composicao->setEnabled(false);
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_Composicao);
    lado->addLayout(botoes);
    // The stretch takes the spare height, which holds the credit box and the two buttons at the
    // top beside a taller header.
    lado->addStretch();
    topo->addLayout(lado);
    layout->addLayout(topo);

    // This creates PageControl1 for the next line and SpeedButton4 for the connections below, so
    // it has to come before both.
    buildPages();
    layout->addWidget(PageControl1, 1);

    // The button is created and connected at once but starts hidden, so showing it later needs no
    // further wiring.
    b_devolucao = AddToolButton(QStringLiteral("b_devolucao"), QStringLiteral("&Devolução"));
    SetToolButtonVisible(b_devolucao, false);

    // This wraps an action so that it runs through RunGuarded and not directly from Qt's signal.
    // The returned lambda holds its own copy of the action, because the argument is gone once
    // build returns. It takes no parameters, so the checked flag that clicked sends is dropped. A
    // new button here should be wired the same way.
    auto guarda = [](std::function<void()> acao) {
        return [acao] { RunGuarded(acao); };
    };
    connect(b_adiciona, &QToolButton::clicked, this, guarda([this] { b_adicionaClick(); }));
    connect(b_Composicao, &QToolButton::clicked, this, guarda([this] { b_ComposicaoClick(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guarda([this] { SpeedButton4Click(); }));
    connect(b_devolucao, &QToolButton::clicked, this, guarda([this] { b_devolucaoClick(); }));
    // Qt emits clicked for a user's action but not for setChecked, so code can set this box from
    // the data without running the handler.
    connect(cbDataEntrega, &QCheckBox::clicked, this, guarda([this] { cbDataEntregaClick(); }));
    // This pairs an edit with the method that checks its code; the searches pass the same ten
    // methods. The table copies the pointers as they are now, so buildHeader must have run. It is
    // local to build, which is why the loop copies the method pointer into the lambda by value. A
    // new code field needs a row here, or typing in it is not checked by this route.
    const std::pair<TDBEdit*, void (TF_DevolucaoDigitacaoPedido::*)()> saidas[] = {
        {DBEdit2, &TF_DevolucaoDigitacaoPedido::EmpresaExit},        {DBEdit7, &TF_DevolucaoDigitacaoPedido::RegiaoExit},
        {dbEquipeVenda, &TF_DevolucaoDigitacaoPedido::EquipeVendaExit}, {DBEdit1, &TF_DevolucaoDigitacaoPedido::RepresentanteExit},
        {DBEdit4, &TF_DevolucaoDigitacaoPedido::ClienteExit},        {DBEdit9, &TF_DevolucaoDigitacaoPedido::SecaoExit},
        {DBEdit3, &TF_DevolucaoDigitacaoPedido::CategoriaExit},      {DBEdit5, &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit},
        {DBEdit6, &TF_DevolucaoDigitacaoPedido::CondicaoExit},       {DBEdit11, &TF_DevolucaoDigitacaoPedido::EspecieExit}};
    // A refused code keeps the focus in its field.
    for (const auto& [edit, saida] : saidas)
        LigaSaida(edit, [this, saida = saida] { (this->*saida)(); });
    DBEdit4->installEventFilter(this);  // Escape goes back to the agent
    // The ten search buttons must exist by now; painel assigned them while the header was built.
    ligaPesquisas();
    ligaGrade();
}

// The rows stand in the order of the painel calls. Qt's default tab order follows the order in
// which widgets are created, so moving a call changes both the look and the path of the Tab key.
// The edit and button arguments are references to members, which the lambda fills in.
void TF_DevolucaoDigitacaoPedido::buildHeader(QWidget* parent) {
    auto* grade = new QVBoxLayout(parent);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(2);
    // One panel a line: caption, code edit, its search button, the description it finds.
    auto painel = [&](const char* nomePainel, const QString& rotulo, TDBEdit*& edit, const char* nome, const char* coluna,
                      QToolButton*& botao, const char* nomeBotao, const char* colunaDescricao) {
        auto* p = new QWidget(parent);
        // A null name leaves the panel unnamed, as for agent, client, category, price table,
        // payment terms and charge kind.
        if (nomePainel)
            p->setObjectName(QString::fromLatin1(nomePainel));
        auto* linha = new QHBoxLayout(p);
        linha->setContentsMargins(0, 0, 0, 0);
        auto* legenda = new QLabel(rotulo, p);
        legenda->setMinimumWidth(110);
        // The assignment sets the caller's member, so it must precede the buddy and the search
        // button, which both take the edit.
        edit = new TDBEdit(Q_Pedido, QString::fromLatin1(coluna), p);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setMaximumWidth(110);
        legenda->setBuddy(edit);
        botao = BotaoPesquisa(edit, QString::fromLatin1(nomeBotao));
        linha->addWidget(legenda);
        linha->addWidget(edit);
        // Adding the button to the layout makes p its parent, whatever parent it was created with.
        linha->addWidget(botao);
        // Only the description stretches. The caption's minimum and the edit's maximum are both
        // 110 pixels, which keeps the columns lined up from row to row.
        linha->addWidget(descricao(Q_Pedido, colunaDescricao, p), 1);
        grade->addWidget(p);
        return p;
    };
    // The returned panel is needed here because the order number label is appended to the same
    // line, after the description.
    QWidget* empresa = painel("Panel_Empresa", QStringLiteral("Empresa"), DBEdit2, "DBEdit2", "CODIGO_EMPRESA", SpeedButton1,
                              "SpeedButton1", "RAZAO_SOCIAL");
    lblPedido = new QLabel(empresa);
    lblPedido->setObjectName(QStringLiteral("lblPedido"));
    QFont grande = lblPedido->font();
    // The size follows the application font: 10 points become 16, and 9 become 14.4, a fraction
    // that the floating-point setter keeps.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lblPedido->setFont(grande);
    empresa->layout()->addWidget(lblPedido);

    // This panel is kept in a member, like those of the sales team and the section, so other
    // methods can reach it directly. The parent widget owns all of them either way.
    Panel_RegiaoVenda = painel("Panel_RegiaoVenda", QStringLiteral("Região"), DBEdit7, "DBEdit7", "SEQUENCIAL_REGIAO_VENDA",
                               SpeedButton2, "SpeedButton2", "REGIAO_VENDA");

    // This line is built by hand because dates have no code to search. The issue date is display
    // text, while the delivery date can be edited.
    auto* datas = new QWidget(parent);
    datas->setObjectName(QStringLiteral("Panel_Data"));
    auto* linhaData = new QHBoxLayout(datas);
    linhaData->setContentsMargins(0, 0, 0, 0);
    auto* legendaEmissao = new QLabel(QStringLiteral("Emissão"), datas);
    legendaEmissao->setMinimumWidth(110);
    linhaData->addWidget(legendaEmissao);
    linhaData->addWidget(descricao(Q_Pedido, "DATA_EMISSAO", datas));
    // The check box is bound to no column. The date beside it is bound to DATA_ENTREGA, so any
    // link between the two has to come from cbDataEntregaClick or other code.
    cbDataEntrega = new QCheckBox(QStringLiteral("Data Entrega"), datas);
    cbDataEntrega->setObjectName(QStringLiteral("cbDataEntrega"));
    dtDataEntrega = new TDBEdit(Q_Pedido, QStringLiteral("DATA_ENTREGA"), datas);
    dtDataEntrega->setObjectName(QStringLiteral("dtDataEntrega"));
    dtDataEntrega->setMaximumWidth(110);
    linhaData->addWidget(cbDataEntrega);
    linhaData->addWidget(dtDataEntrega);
    linhaData->addStretch();
    grade->addWidget(datas);

    Panel_EquipeVenda = painel("Panel_EquipeVenda", QStringLiteral("Equipe Venda"), dbEquipeVenda, "dbEquipeVenda",
                               "CODIGO_EQUIPE_VENDA", b_EquipeVenda, "b_EquipeVenda", "DESCRICAO_EQUIPE_VENDA");
    // The edit holds the agent's entity code. The searches that depend on the agent filter by
    // another header column, CODIGO_REPRESENTANTE, so the two must not be swapped. The client row
    // has the same split with CODIGO_CLIENTE.
    painel(nullptr, QStringLiteral("Agente"), DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE", b_representante,
           "b_representante", "NOME_FANTASIA_REPRESENTANTE");
    painel(nullptr, QStringLiteral("Cliente"), DBEdit4, "DBEdit4", "CODIGO_ENTIDADE_CLIENTE", b_Cliente, "b_Cliente",
           "NOME_FANTASIA_CLIENTE");
    Panel_Secao = painel("Panel_Secao", QStringLiteral("Seção"), DBEdit9, "DBEdit9", "ID_SECAO_COMERCIAL", b_secao, "b_secao",
                         "DESCRICAO_SECAO_COMERCIAL");
    painel(nullptr, QStringLiteral("Categoria"), DBEdit3, "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", B_Categoria, "B_Categoria",
           "DESCRICAO_CATEGORIA");
    painel(nullptr, QStringLiteral("Tabela Preço"), DBEdit5, "DBEdit5", "NUMERO_TABELA", B_TabelaPreco, "B_TabelaPreco",
           "DESCRICAO_TABELA_PRECO");
    painel(nullptr, QStringLiteral("Cond. Pagamento"), DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", B_CondicaoPagamento,
           "B_CondicaoPagamento", "DESCRICAO_CONDICAO_PAGAMENTO");
    painel(nullptr, QStringLiteral("Espécie"), DBEdit11, "DBEdit11", "ID_ESPECIE_COBRANCA", B_EspeciePagamento,
           "B_EspeciePagamento", "DESCRICAO_ESPECIE_COBRANCA");
    // This has to follow the painel calls, since DBEdit2 gets its value in the first of them.
    FirstTabField = DBEdit2;
}

// The pages are only created and filled here; build puts the finished PageControl1 into the
// window.
void TF_DevolucaoDigitacaoPedido::buildPages() {
    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* produtos = new QWidget(PageControl1);
    produtos->setObjectName(QStringLiteral("TabProdutos"));
    auto* pl = new QVBoxLayout(produtos);
    // The grid works on Q_Item_Pedido, the order's items, while the other bound fields in this
    // window use Q_Pedido, the header.
    DBGrid1 = new TDBGrid(Q_Item_Pedido, produtos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(false);
    pl->addWidget(DBGrid1);
    auto* rodape = new QHBoxLayout;
    SpeedButton4 = new QToolButton(produtos);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("Exclui"));
    SpeedButton4->setToolTip(QStringLiteral("Exclui o item"));
    rodape->addWidget(SpeedButton4);
    rodape->addStretch();
    // The totals are plain labels bound to no dataset, so they stay blank until code writes to
    // them, and must be rewritten when the items change.
    auto total = [&](QLabel*& valor, const char* nome, const QString& rotulo) {
        rodape->addWidget(new QLabel(rotulo, produtos));
        valor = new QLabel(produtos);
        valor->setObjectName(QString::fromLatin1(nome));
        valor->setMinimumWidth(100);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rodape->addWidget(valor);
    };
    total(lblValorTotalPedido, "lblValorTotalPedido", QStringLiteral("Valor Total Pedido"));
    total(lblPesoTotalPedido, "lblPesoTotalPedido", QStringLiteral("Peso Total Pedido"));
    pl->addLayout(rodape);
    PageControl1->addTab(produtos, QStringLiteral("&Produtos"));

    auto* obs = new QWidget(PageControl1);
    obs->setObjectName(QStringLiteral("TabObservacoes"));
    auto* ol = new QVBoxLayout(obs);
    // The editors are created under obs because their group box does not exist yet; this moves
    // each into its box, which then owns it. Taking a QWidget lets bound memos and the plain
    // editor share the helper.
    auto nota = [&](const QString& titulo, QWidget* editor) {
        auto* grupo = new QGroupBox(titulo, obs);
        auto* gl = new QVBoxLayout(grupo);
        editor->setParent(grupo);
        gl->addWidget(editor);
        ol->addWidget(grupo);
    };
    memoObsFaturamento = new TDBMemo(Q_Pedido, QStringLiteral("OBSERVACAO_NOTA"), obs);
    memoObsExpedicao = new TDBMemo(Q_Pedido, QStringLiteral("OBSERVACAO"), obs);
    // Unlike the two memos above, this editor is bound to no column, so its text has to be loaded
    // and saved by code.
    auto* memo = new QPlainTextEdit(obs);
    memo->setObjectName(QStringLiteral("Memo1"));
    // Without this, Tab would insert a tab character and the keyboard user would be held in the
    // editor.
    memo->setTabChangesFocus(true);
    Memo1 = memo;
    nota(QStringLiteral("Obs. Faturamento"), memoObsFaturamento);
    nota(QStringLiteral("Obs. Expedição"), memoObsExpedicao);
    nota(QStringLiteral("Obs. Romaneio"), memo);
    PageControl1->addTab(obs, QStringLiteral("&Observações"));

    // This page is kept in a member while the other two are locals, so other methods can address
    // the tab itself.
    TabDescontos = new QWidget(PageControl1);
    TabDescontos->setObjectName(QStringLiteral("TabDescontos"));
    auto* dl = new QVBoxLayout(TabDescontos);
    auto desconto = [&](TDBEdit*& edit, const char* nome, const char* coluna, const QString& rotulo) {
        auto* linha = new QWidget(TabDescontos);
        // The row's name derives from the edit's: edDescontoEspecial sits in
        // Panel_edDescontoEspecial. Renaming the edit therefore renames its row too.
        linha->setObjectName(QStringLiteral("Panel_") + QString::fromLatin1(nome));
        auto* hl = new QHBoxLayout(linha);
        hl->setContentsMargins(0, 0, 0, 0);
        auto* legenda = new QLabel(rotulo, linha);
        legenda->setMinimumWidth(150);
        edit = new TDBEdit(Q_Pedido, QString::fromLatin1(coluna), linha);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setMaximumWidth(80);
        edit->setAlignment(Qt::AlignRight);
        legenda->setBuddy(edit);
        hl->addWidget(legenda);
        hl->addWidget(edit);
        // The percent sign is a separate label, so the edit's text stays a bare number for its
        // column.
        hl->addWidget(new QLabel(QStringLiteral("%"), linha));
        hl->addStretch();
        dl->addWidget(linha);
    };
    desconto(edDescontoPromocional, "edDescontoPromocional", "DESCONTO_PROMOCIONAL", QStringLiteral("Desconto Promocional"));
    desconto(edDescontoEspecial, "edDescontoEspecial", "DESCONTO_ESPECIAL", QStringLiteral("Desconto Especial"));
    // The caption and the column use different words here: what the user sees as the financial
    // discount is stored in DESCONTO_DUPLICATA.
    desconto(edDescontoDuplicata, "edDescontoDuplicata", "DESCONTO_DUPLICATA", QStringLiteral("Desconto Financeiro"));
    dl->addStretch();
    PageControl1->addTab(TabDescontos, QStringLiteral("Descontos"));
}

} // namespace praxo
