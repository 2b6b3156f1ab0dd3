#include "TF_DevolucaoDigitacaoPedido.h"

#include "GridColumns.h"

#include "TF_DevolucaoMercadoria.h"
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "database/LookupRoutines.h"
#include "database/RecordChanges.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Errors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_DevolucaoDigitacaoPedido*& F_DevolucaoDigitacaoPedido() {
    static TF_DevolucaoDigitacaoPedido* current = nullptr;
    return current;
}

namespace {

TF_DevolucaoMercadoriaAssistente& assistenteAtual() {
    TF_DevolucaoMercadoriaAssistente* a = AssistenteAtual();
    if (!a)
        throw Error(QStringLiteral("O assistente de devolução não foi criado."));
    return *a;
}

} // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(Session& session, QWidget* parent)
    : TF_DetailGrid2(parent), Q_Pedido(assistenteAtual().Q_Pedido), Q_Item_Pedido(session), session_(session),
      assistente_(assistenteAtual()) {
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setWindowTitle(QStringLiteral("Digitação Pedido"));
    build();
    assistente_.Registro.entrada = &estado_;
    F_DevolucaoDigitacaoPedido() = this;
    OnShow = [this] { mostra(); };
    Q_Item_Pedido.BeforePost = [this](Dataset&) { VerificaItem(); };
    Q_Item_Pedido.AfterPost = [this](Dataset&) { depoisDeGravarItem(); };
    Q_Item_Pedido.BeforeInsert = [](Dataset&) { throw Abort(); };  // rows come only from the two actions
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    delete DBGrid1;  // it watches the item list, which goes before the widgets do
    if (assistente_.Registro.entrada == &estado_)
        assistente_.Registro.entrada = nullptr;
    if (F_DevolucaoDigitacaoPedido() == this)
        F_DevolucaoDigitacaoPedido() = nullptr;
}

QVariant TF_DevolucaoDigitacaoPedido::cab(const QString& campo) const { return Q_Pedido.FieldByName(campo).Value(); }

void TF_DevolucaoDigitacaoPedido::defineCab(const QString& campo, const QVariant& valor) {
    if (Q_Pedido.State() == DatasetState::Browse)
        Q_Pedido.Edit();
    Q_Pedido.FieldByName(campo).SetValue(valor);
}

bool TF_DevolucaoDigitacaoPedido::cabecalhoAlterado() const { return RegistroAlterado(&Q_Pedido); }

void TF_DevolucaoDigitacaoPedido::recusa(MessageKind tipo, const QString& mensagem, QWidget* foco) {
    Dialogs().Message(tipo, CaptionFor(tipo), mensagem, mbOK, mbOK);
    if (foco && isVisible())
        foco->setFocus();
    throw Abort();
}

void TF_DevolucaoDigitacaoPedido::build() {
    auto* layout = new QVBoxLayout(Body);
    auto* cabecalho = new QFormLayout;
    layout->addLayout(cabecalho);
    auto campo = [&](TDBEdit*& edit, const char* nome, const char* coluna, const QString& rotulo,
                     QToolButton** botao = nullptr, const char* nomeBotao = nullptr) {
        edit = new TDBEdit(Q_Pedido, QString::fromLatin1(coluna), Body);
        edit->setObjectName(QString::fromLatin1(nome));
        auto* linha = new QHBoxLayout;
        linha->addWidget(edit);
        auto* busca = new QToolButton(Body);
        busca->setObjectName(QString::fromLatin1(nomeBotao ? nomeBotao : "") );
        busca->setText(QStringLiteral("..."));
        linha->addWidget(busca);
        if (botao)
            *botao = busca;
        cabecalho->addRow(rotulo, linha);
    };
    campo(DBEdit2, "DBEdit2", "CODIGO_EMPRESA", QStringLiteral("Empresa"), nullptr, "SpeedButton1");
    campo(DBEdit7, "DBEdit7", "SEQUENCIAL_REGIAO_VENDA", QStringLiteral("Região"), nullptr, "SpeedButton2");
    campo(dbEquipeVenda, "dbEquipeVenda", "CODIGO_EQUIPE_VENDA", QStringLiteral("Equipe Venda"), nullptr, "b_EquipeVenda");
    campo(DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE", QStringLiteral("Agente"), nullptr, "b_representante");
    campo(DBEdit4, "DBEdit4", "CODIGO_ENTIDADE_CLIENTE", QStringLiteral("Cliente"), nullptr, "b_Cliente");
    campo(DBEdit9, "DBEdit9", "ID_SECAO_COMERCIAL", QStringLiteral("Seção"), nullptr, "b_secao");
    campo(DBEdit3, "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", QStringLiteral("Categoria"), nullptr, "B_Categoria");
    campo(DBEdit5, "DBEdit5", "NUMERO_TABELA", QStringLiteral("Tabela"), &B_TabelaPreco, "B_TabelaPreco");
    campo(DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("Condição"), nullptr, "B_CondicaoPagamento");
    campo(DBEdit11, "DBEdit11", "ID_ESPECIE_COBRANCA", QStringLiteral("Espécie"), nullptr, "B_EspeciePagamento");
    FirstTabField = DBEdit2;

    auto* botoes = new QHBoxLayout;
    b_adiciona = new QToolButton(Body);
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_adiciona->setText(QStringLiteral("&Adiciona Itens"));
    b_Composicao = new QToolButton(Body);
    b_Composicao->setObjectName(QStringLiteral("b_Composicao"));
    b_Composicao->setText(QStringLiteral("&Composição"));
    b_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    b_Composicao->setEnabled(false);
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_Composicao);
    botoes->addStretch();
    layout->addLayout(botoes);

    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* produtos = new QWidget(PageControl1);
    auto* pl = new QVBoxLayout(produtos);
    DBGrid1 = new TDBGrid(Q_Item_Pedido, produtos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(false);
    pl->addWidget(DBGrid1);
    SpeedButton4 = new QToolButton(produtos);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("Exclui"));
    pl->addWidget(SpeedButton4);
    PageControl1->addTab(produtos, QStringLiteral("&Produtos"));
    auto* obs = new QWidget(PageControl1);
    auto* ol = new QVBoxLayout(obs);
    auto* memo = new QPlainTextEdit(obs);
    memo->setObjectName(QStringLiteral("Memo1"));
    ol->addWidget(new QLabel(QStringLiteral("Obs. Romaneio"), obs));
    ol->addWidget(memo);
    Memo1 = memo;
    PageControl1->addTab(obs, QStringLiteral("&Observações"));
    layout->addWidget(PageControl1);

    b_devolucao = AddToolButton(QStringLiteral("b_devolucao"), QStringLiteral("&Devolução"));
    SetToolButtonVisible(b_devolucao, false);
    Q_Item_Pedido.AfterOpen = [this](Dataset&) {
        MostraColunas(*DBGrid1, {{"CODIGO_PRODUTO", "Produto"}, {"NOME", "Descrição"}, {"DATA_VALIDADE", "Validade"},
                                 {"QUANTIDADE", "Quantidade"}, {"TIPO_UNIDADE_MEDIDA", "Und"}, {"VALOR_UNITARIO", "Unitário"},
                                 {"VALOR_TOTAL", "Total"}});
    };

    auto guarda = [this](std::function<void()> acao) {
        return [this, acao] {
            try {
                acao();
            } catch (const Abort&) {
            } catch (const std::exception& e) {
                ShowFormError(e);
            }
        };
    };
    connect(b_adiciona, &QToolButton::clicked, this, guarda([this] { b_adicionaClick(); }));
    connect(b_Composicao, &QToolButton::clicked, this, guarda([this] { b_ComposicaoClick(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guarda([this] { SpeedButton4Click(); }));
    connect(DBEdit2, &QLineEdit::editingFinished, this, guarda([this] { EmpresaExit(); }));
    connect(DBEdit1, &QLineEdit::editingFinished, this, guarda([this] { RepresentanteExit(); }));
    connect(DBEdit4, &QLineEdit::editingFinished, this, guarda([this] { ClienteExit(); }));
    connect(DBEdit3, &QLineEdit::editingFinished, this, guarda([this] { CategoriaExit(); }));
    connect(DBEdit5, &QLineEdit::editingFinished, this, guarda([this] { TabelaPrecoExit(); }));
    connect(DBEdit6, &QLineEdit::editingFinished, this, guarda([this] { CondicaoExit(); }));
    connect(DBEdit11, &QLineEdit::editingFinished, this, guarda([this] { EspecieExit(); }));
}

QString TF_DevolucaoDigitacaoPedido::observacaoRomaneio() const {
    return static_cast<QPlainTextEdit*>(Memo1)->toPlainText();
}

bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        return BuscaConfig(session_, QStringLiteral("utiliza_tabela_preco")).toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void TF_DevolucaoDigitacaoPedido::mostra() {
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    const QVariant empresaLista = lista ? lista->DBLookupComboBox1.KeyValue : cab(QStringLiteral("CODIGO_EMPRESA"));
    Dataset par;
    session_.Select(par,
                    QStringLiteral("SELECT filtro_categoria_pedido, filtro_digitacao_pedido FROM praxo_ven.parametros "
                                   "WHERE codigo_empresa = :empresa"),
                    {{QStringLiteral("empresa"), empresaLista}});
    vFiltroCategoriaVenda = par.IsEmpty() ? 0 : par.FieldByName(QStringLiteral("FILTRO_CATEGORIA_PEDIDO")).AsInteger();
    vFiltro_digitacao_pedido = par.IsEmpty() ? QString() : par.FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO")).AsString();
    tabela_preco_descentralizada =
        session_.SelectValue(QStringLiteral("SELECT tabela_preco_descentralizada FROM praxo_ven.parametros "
                                            "WHERE codigo_empresa = :empresa"),
                             {{QStringLiteral("empresa"), cab(QStringLiteral("CODIGO_EMPRESA"))}})
            .toInt();
    LimiteItensPedido = BuscaConfig(session_, QStringLiteral("limite_itens_pedido")).toInt();
    estado_.visualizarPedidos =
        session_.SelectValue(QStringLiteral("SELECT visualizar_pedidos FROM praxo_rh.funcionario WHERE username LIKE :USUARIO"),
                             {{QStringLiteral("USUARIO"), session_.SelectOne(QStringLiteral("SELECT session_user")).toString()}})
            .toInt();
    reabreItens();
    const bool semTabelaCliente = cab(QStringLiteral("TABELA_CLIENTE")).isNull();
    B_TabelaPreco->setEnabled(semTabelaCliente);
    DBEdit5->setReadOnly(!semTabelaCliente);
    SetToolButtonVisible(b_devolucao, Historico_Pedido);
    PageControl1->setCurrentIndex(0);
    estado_.vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
    estado_.tabelaPrecoHabilitada = B_TabelaPreco->isEnabled();
    estado_.especie_pagamento_cliente = especie_pagamento_cliente;
    estado_.focaEquipeVenda = [this] {
        if (isVisible())
            dbEquipeVenda->setFocus();
    };
}

void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos() {}

void TF_DevolucaoDigitacaoPedido::reabreItens() {
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"), cab(QStringLiteral("SEQUENCIAL_PEDIDO")));
    Q_Item_Pedido.Open();
}

void TF_DevolucaoDigitacaoPedido::Consulta() {
    consulta_ = true;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(true);
        else if (qobject_cast<QToolButton*>(w) && w != B_Sair)
            w->setEnabled(false);
    }
    DBGrid1->SetReadOnly(true);
    B_Sair->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::gravaCabecalho() {
    if (Q_Pedido.State() == DatasetState::Edit || Q_Pedido.State() == DatasetState::Insert) {
        Q_Pedido.Post();
        Q_Pedido.ApplyToDatabase();
    }
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick() {
    TF_DetailGrid2::B_NovoClick();
    b_adiciona->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick() {
    if (Q_Pedido.State() == DatasetState::Browse)
        Q_Pedido.Edit();
    Grava();
    efetivado = true;  // only a saved order makes the close create the loading list
    done(Accepted);
}

bool TF_DevolucaoDigitacaoPedido::FormCloseQuery() {
    if (!TF_DetailGrid2::FormCloseQuery())
        return false;
    try {
        return fechamento();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        ShowFormError(e);
        return false;
    }
}

bool TF_DevolucaoDigitacaoPedido::fechamento() {
    const QVariant chave = cab(QStringLiteral("SEQUENCIAL_PEDIDO"));
    if (!Q_Item_Pedido.Active())
        reabreItens();
    if (consulta_) {
        // Consultation deletes nothing; a zero-priced item still asks.
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next())
            if (Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat() <= 0)
                return Confirm(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                              "excluído. Deseja continuar?"));
        return true;
    }
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    if (Q_Item_Pedido.IsEmpty() && assistente_.pedido != 0) {
        Transaction t(session_);
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido "
                                        "AND id_devolucao_pedido = :devolucao"),
                         {{QStringLiteral("pedido"), assistente_.pedido},
                          {QStringLiteral("devolucao"), lista ? lista->id_devolucao_pedido : 0.0}});
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.pedido WHERE sequencial_pedido = :pedido"),
                         {{QStringLiteral("pedido"), assistente_.pedido}});
        session_.Execute(QStringLiteral("DELETE FROM praxo.clausula_in WHERE chave = 0 AND numero = :pedido"),
                         {{QStringLiteral("pedido"), assistente_.pedido}});
        t.Commit();
        return true;
    }
    for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
        if (Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat() > 0)
            continue;
        if (!Confirm(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                                    "Deseja continuar?")))
            return false;
        // One question is enough: the whole order goes, and with it its place in key list 0.
        Transaction t(session_);
        const Params p{{QStringLiteral("pedido"), chave}};
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.item_pedido WHERE sequencial_pedido = :pedido"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo_ven.pedido WHERE sequencial_pedido = :pedido"), p);
        session_.Execute(QStringLiteral("DELETE FROM praxo.clausula_in WHERE chave = 0 AND numero = :pedido"), p);
        t.Commit();
        return true;
    }
    if (efetivado) {
        Transaction t(session_);
        const QVariant romaneio = session_.SelectOne(QStringLiteral("SELECT nextval('praxo_ven.sq_romaneio')"));
        session_.Execute(
            QStringLiteral("INSERT /*PRG #5122*/ INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida, "
                           "sequencial_regiao_venda, usuario_visto, observacoes, placa_veiculo, numero_lacre, "
                           "sequencial_transportadora, liberado) VALUES (:romaneio, :empresa, now(), :saida, :regiao, "
                           "session_user, :obs, :placa, :lacre, :transportadora, 1)"),
            {{QStringLiteral("romaneio"), romaneio},
             {QStringLiteral("empresa"), cab(QStringLiteral("CODIGO_EMPRESA"))},
             {QStringLiteral("saida"), cab(QStringLiteral("DATA_EMISSAO"))},
             {QStringLiteral("regiao"), cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))},
             {QStringLiteral("obs"), observacaoRomaneio()},
             {QStringLiteral("placa"), lista ? lista->placa_veiculo : QString()},
             {QStringLiteral("lacre"), lista ? lista->numero_lacre : QString()},
             {QStringLiteral("transportadora"), lista && lista->sequencial_transportadora != 0
                                                    ? QVariant(lista->sequencial_transportadora) : QVariant()}});
        session_.Execute(QStringLiteral("UPDATE /*PRG #5122*/ praxo_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = "
                                        ":romaneio WHERE sequencial_pedido IN (SELECT numero FROM praxo.clausula_in WHERE chave = 0)"),
                         {{QStringLiteral("romaneio"), romaneio}});
        t.Commit();
    }
    return true;
}

} // namespace praxo
