/*
 * Edits one bank: its own fields, the cheque layout and three child lists, of barcode types,
 * statement entries and financial products. The bank's row belongs to the caller's query, while
 * the child queries live here and are reopened for the current bank when the form is shown. Bound
 * controls work on the bank's row; the list buttons open dialogs on the child queries, whose hooks
 * fill in keys and refuse bad rows. Several list actions first save the bank through
 * gravaBancoAntes, so that child rows refer to a bank already stored.
 */
#include "TF_Banco_Detalhe.h"

#include "BankRules.h"
#include "TF_Banco_Detalhe_Extrato_Bancario.h"
#include "TF_Detalhe_Banco_Cheque.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/ExitRule.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "payables/modality/TF_TipoCodBar.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// Insert counts as editing too, so callers that test this before Edit() leave a new row in its
// Insert state.
bool editando(const Dataset& d) { return d.State() == DatasetState::Edit || d.State() == DatasetState::Insert; }

QToolButton* botao(QWidget* parent, const char* nome, const QString& texto) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    return b;
}

// A part of the cheque drawing: its caption is a sample of what the bank prints, shown as it
// stands, so no letter of it is underlined or taken as a shortcut.
QToolButton* amostra(QWidget* parent, const char* nome, QString texto) {
    // The parameter is a copy, so the caller's text is untouched: "No&me da Empresa" becomes "Nome
    // da Empresa".
    return botao(parent, nome, texto.remove(QLatin1Char('&')));
}

// A child list: its grid and its buttons under it.
QWidget* pagina(QTabWidget* tabs, const QString& titulo, TDBGrid* grid, std::initializer_list<QToolButton*> botoes) {
    // The grid and buttons come in as children of Body and move to the new page here. The stretch
    // after the buttons keeps them to the left.
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    grid->setParent(page);
    layout->addWidget(grid);
    auto* linha = new QHBoxLayout;
    for (QToolButton* b : botoes) {
        b->setParent(page);
        linha->addWidget(b);
    }
    linha->addStretch();
    layout->addLayout(linha);
    tabs->addTab(page, titulo);
    return page;
}

} // namespace

// Order matters: build() binds grids to the child queries and the two dialogs take them by
// reference, so the queries come first. The hooks are set before F_TipoCodBar exists, which works
// because they read the pointer when they run, not when they are assigned.
TF_Banco_Detalhe::TF_Banco_Detalhe(Session& session, TCachedQuery& bancos, QWidget* parent)
    : TF_DetailGrid2(parent), session_(session), bancos_(bancos) {
    setObjectName(QStringLiteral("F_Banco_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Banco"));
    Q_TipoCodBar = std::make_unique<TCachedQuery>(session, QStringLiteral("Q_TipoCodBar"));
    // The SQL comment after t.* runs to the end of its line, so the newline before FROM must stay;
    // without it FROM would become part of the comment.
    Q_TipoCodBar->SQL = QStringLiteral("SELECT t.* --PRG# 3467\n  FROM praxo_fin.tipo_codbar t\n"
                                       " WHERE t.codigo_banco = :codigo_banco\n ORDER BY t.id_tipo_codbar");
    Q_TipoCodBar->UpdateTable = QStringLiteral("praxo_fin.tipo_codbar");
    Q_TipoCodBar->KeyFields = {QStringLiteral("id_tipo_codbar")};
    Q_Extrato = std::make_unique<TCachedQuery>(session, QStringLiteral("Q_Extrato"));
    // The history table is joined twice, as c for the credit code and as d for the debit code.
    // Left joins keep an entry that has just one of the two, and the id in the ORDER BY settles
    // the order of entries with equal text.
    Q_Extrato->SQL = QStringLiteral(
        "SELECT h.historico_correspondente, h.codigo_historico_bancario, c.descricao AS desc_hist_cre,"
        "       h.codigo_historico_bancario_deb, d.descricao AS desc_hist_deb, h.forma_busca_hist_bancario,"
        "       h.atualiza_extrato, h.id_histor_conciliacao_extrato, h.codigo_banco"
        "  FROM praxo_fin.historico_conciliacao_extrato h"
        "  LEFT JOIN praxo_fin.historico_bancario c ON c.codigo_historico_bancario = h.codigo_historico_bancario"
        "  LEFT JOIN praxo_fin.historico_bancario d ON d.codigo_historico_bancario = h.codigo_historico_bancario_deb"
        " WHERE h.codigo_banco = :codigo_banco ORDER BY h.historico_correspondente, h.id_histor_conciliacao_extrato");
    Q_Extrato->UpdateTable = QStringLiteral("praxo_fin.historico_conciliacao_extrato");
    Q_Extrato->KeyFields = {QStringLiteral("id_histor_conciliacao_extrato")};
    Q_Produto = std::make_unique<TCachedQuery>(session, QStringLiteral("Q_Produto"));
    Q_Produto->SQL = QStringLiteral(
        "SELECT b.id_produto_financeiro, p.descricao, b.id_banco_produto_financeiro, b.codigo_banco"
        "  FROM praxo_fin.banco_produto_financeiro b"
        "  JOIN praxo_fin.produto_financeiro p ON p.id_produto_financeiro = b.id_produto_financeiro"
        " WHERE b.codigo_banco = :codigo_banco ORDER BY b.id_produto_financeiro");
    Q_Produto->UpdateTable = QStringLiteral("praxo_fin.banco_produto_financeiro");
    // The key is the id of the link row: a write by product id would also reach the same product's
    // rows under other banks.
    Q_Produto->KeyFields = {QStringLiteral("id_banco_produto_financeiro")};
    // Joined descriptions are shown, never written.
    auto somenteLeitura = [](const QStringList& campos) {
        // The names are captured by copy, because the argument is gone by the time a query opens.
        return [campos](Dataset& d) {
            for (const QString& c : campos)
                if (Field* f = d.FindField(c))
                    f->ProviderFlags = 0;
        };
    };
    Q_Extrato->AfterOpen = somenteLeitura({QStringLiteral("DESC_HIST_CRE"), QStringLiteral("DESC_HIST_DEB")});
    Q_Produto->AfterOpen = somenteLeitura({QStringLiteral("DESCRICAO")});

    Q_TipoCodBar->AfterInsert = [this](Dataset& d) {
        // The key comes from the sequence at insert time, so the check for another default has it
        // before the row is stored. A double holds whole numbers exactly up to 2^53, so ids below
        // that survive the conversion.
        d.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))
            .SetAsFloat(session_.SelectOne(QStringLiteral("SELECT nextval('praxo_fin.sq_tipo_codbar')")).toDouble());
        d.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(codigoBanco());
        d.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).SetAsInteger(0);
    };
    Q_TipoCodBar->BeforePost = [this](Dataset& d) {
        // The dialog's check box decides, not the field. The row's own id goes along so that it is
        // not counted as its own rival: type 7 marked as default passes unless some type of this
        // bank other than 7 is the default.
        const bool padrao = F_TipoCodBar->Chk_Padrao->isChecked();
        if (padrao && banco::ExisteOutroCodBarPadrao(session_, codigoBanco(),
                                                     qint64(d.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat()))) {
            ShowInformation(QStringLiteral(
                "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
            throw Abort();
        }
        if (padrao)
            d.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).SetAsInteger(1);
    };
    Q_Extrato->AfterInsert = [this](Dataset& d) {
        d.FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))
            .SetAsFloat(session_.SelectOne(QStringLiteral("SELECT nextval('praxo_fin.sq_histor_conciliacao_extrato')"))
                            .toDouble());
        d.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(codigoBanco());
        d.FieldByName(QStringLiteral("ATUALIZA_EXTRATO")).SetAsInteger(1);
        d.FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).SetAsInteger(0);
    };
    Q_Extrato->BeforePost = [](Dataset& d) {
        // Trimming first makes a text of blanks count as empty.
        if (d.FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE")).AsString().trimmed().isEmpty()) {
            ShowInformation(QStringLiteral("Campo descrição precisa ser preenchido."));
            throw Abort();
        }
    };
    build();
    F_TipoCodBar = new TF_TipoCodBar(session, *Q_TipoCodBar, this);
    F_Extrato = new TF_Banco_Detalhe_Extrato_Bancario(session, *Q_Extrato, this);
    // The same editor serves whichever bank is current, so on showing, the child lists may still
    // hold another bank's rows and are loaded again.
    OnShow = [this] {
        abreFilhos();
        // For a new bank the || ends at its first test and the database is not asked. An existing
        // bank with a boleto homologation gets its code, name and correspondent box locked.
        HabilitaCamposBanco(bancos_.State() == DatasetState::Insert ||
                            !banco::ExisteHomologacaoBanco(session_, codigoBanco()));
        // This box is not bound to the dataset, so it is loaded by hand. setChecked does not emit
        // clicked, so loading it does not reach the handler in build() that puts the bank in edit.
        Chk_Correspondente->setChecked(bancos_.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).AsInteger() == 1);
    };
    FirstTabField = DBEdit_Codigo;
    // A bank is its code and its name.
    Obrigatorio(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"));
    Obrigatorio(QStringLiteral("NOME"), QStringLiteral("Nome"));
}

// The QWidget base deletes its children after the unique_ptr members are destroyed, hence the
// deletes by hand. Qt takes a deleted child off its parent's list, so it is not deleted a second
// time.
TF_Banco_Detalhe::~TF_Banco_Detalhe() {
    // Grids and dialogs read the child queries, which go with the members.
    delete F_TipoCodBar;
    delete F_Extrato;
    delete grdTipoCodBar;
    delete grdExtrato;
    delete grdProduto;
}

// Reads the row as it stands, unsaved change included: with a stored 10 changed to 20 this gives
// 20, and 10 has to come from OldValue.
int TF_Banco_Detalhe::codigoBanco() const { return bancos_.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(); }

// Builds the pages and then connects the signals. The child queries must exist by now, and the
// tabs appear in the order they are added.
void TF_Banco_Detalhe::build() {
    auto* layout = new QVBoxLayout(Body);
    auto* cabecalho = new QFormLayout;
    DBEdit_Codigo = new TDBEdit(bancos_, QStringLiteral("CODIGO_BANCO"), Body);
    DBEdit_Codigo->setObjectName(QStringLiteral("DBEdit_Codigo"));
    DBEdit_Nome = new TDBEdit(bancos_, QStringLiteral("NOME"), Body);
    DBEdit_Nome->setObjectName(QStringLiteral("DBEdit_Nome"));
    DBEdit_HomePage = new TDBEdit(bancos_, QStringLiteral("HOME_PAGE"), Body);
    DBEdit_HomePage->setObjectName(QStringLiteral("DBEdit_HomePage"));
    Chk_Correspondente = new QCheckBox(QStringLiteral("Banco Correspondente"), Body);
    Chk_Correspondente->setObjectName(QStringLiteral("Chk_Correspondente"));
    cabecalho->addRow(QStringLiteral("Banco"), DBEdit_Codigo);
    cabecalho->addRow(QStringLiteral("Nome"), DBEdit_Nome);
    cabecalho->addRow(QStringLiteral("Página Web"), DBEdit_HomePage);
    cabecalho->addRow(Chk_Correspondente);
    layout->addLayout(cabecalho);
    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    auto edit = [this](QWidget* pai, const char* nome, const char* campo, int maximo) {
        auto* e = new TDBEdit(bancos_, QLatin1String(campo), pai);
        e->setObjectName(QLatin1String(nome));
        if (maximo > 0)
            e->setMaxLength(maximo);
        return e;
    };
    auto* pagamento = new QWidget(PageControl1);
    auto* fp = new QFormLayout(pagamento);
    DBEdit_Remessa = edit(pagamento, "DBEdit_Remessa", "REMESSA_PAGAMENTO_ELETRONICO", 100);
    DBEdit_Retorno = edit(pagamento, "DBEdit_Retorno", "RETORNO_PAGAMENTO_ELETRONICO", 100);
    DBComboBox_Leiaute = new TDBComboBox(bancos_, QStringLiteral("LEIAUTE_PAGFOR"), pagamento);
    DBComboBox_Leiaute->setObjectName(QStringLiteral("DBComboBox_Leiaute"));
    DBComboBox_Leiaute->SetItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                                  QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")});
    DBEdit_ISPB = edit(pagamento, "DBEdit_ISPB", "CODIGO_ISPB", 8);
    // The count starts at 0 so the box can be emptied and typed digit by digit; a letter or a
    // ninth character is refused.
    DBEdit_ISPB->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), DBEdit_ISPB));
    DBEdit_VersaoLayout = edit(pagamento, "DBEdit_VersaoLayout", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 3);
    DBEdit_Densidade = edit(pagamento, "DBEdit_Densidade", "DENSIDADE_GRAVACAO_PAGFOR", 5);
    DBEdit_NumeroInicial = edit(pagamento, "DBEdit_NumeroInicial", "NUMERO_INICIAL_REMESSA_PAGFOR", 5);
    fp->addRow(QStringLiteral("Gera Remessa"), DBEdit_Remessa);
    fp->addRow(QStringLiteral("Processa Retorno"), DBEdit_Retorno);
    fp->addRow(QStringLiteral("Leiaute"), DBComboBox_Leiaute);
    fp->addRow(QStringLiteral("Codigo ISPB"), DBEdit_ISPB);
    fp->addRow(QStringLiteral("Versão Layout Arquivo"), DBEdit_VersaoLayout);
    fp->addRow(QStringLiteral("Densidade Gravação Remessa"), DBEdit_Densidade);
    fp->addRow(QStringLiteral("Número Inícial Remessa"), DBEdit_NumeroInicial);
    PageControl1->addTab(pagamento, QStringLiteral("Pagamento Eletrônico"));
    // Export names are kept in lower case, as the host looks them up.
    for (TDBEdit* e : {DBEdit_Remessa, DBEdit_Retorno})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            // The test also ends the recursion: the emit below comes back to this handler with the
            // text already in lower case and goes no further.
            if (t != t.toLower()) {
                // setText moves the cursor to the end, so the position is put back. Typing B
                // between a and c gives "aBc" with the cursor at 2, then "abc" with the cursor
                // still at 2.
                const int pos = e->cursorPosition();
                e->setText(t.toLower());
                e->setCursorPosition(pos);
                // setText does not emit textEdited, so it is sent by hand; otherwise listeners to
                // that signal would be left with the capitals.
                emit e->textEdited(e->text());
            }
        });

    auto* cheque = new QWidget(PageControl1);
    cheque->setObjectName(QStringLiteral("TabSheet_Cheque"));
    auto* gc = new QGridLayout(cheque);
    DBEdit_QtdLinhas = edit(cheque, "DBEdit_QtdLinhas", "QUANTIDADE_LINHAS", 3);
    DBEdit_Largura = edit(cheque, "DBEdit_Largura", "LARGURA", 3);
    DBEdit_DigitoImpressora = edit(cheque, "DBEdit_DigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE", 2);
    DBEdit_QtdCheques = edit(cheque, "DBEdit_QtdCheques", "QUANTIDADE_CHEQUES", 2);
    // The comma keeps a label and its field on one line: labels in columns 0 and 2, fields in 1
    // and 3. The drawing added later spans the four columns.
    gc->addWidget(new QLabel(QStringLiteral("Quantidade Linhas"), cheque), 0, 0), gc->addWidget(DBEdit_QtdLinhas, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Largura"), cheque), 0, 2), gc->addWidget(DBEdit_Largura, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("Digito Impressora"), cheque), 1, 0), gc->addWidget(DBEdit_DigitoImpressora, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Quantidade Cheques"), cheque), 1, 2), gc->addWidget(DBEdit_QtdCheques, 1, 3);
    auto* desenho = new QFrame(cheque);
    desenho->setObjectName(QStringLiteral("Panel_Cheque"));
    desenho->setFrameShape(QFrame::Box);
    desenho->setStyleSheet(QStringLiteral("#Panel_Cheque { background: #FFFDE8; }"));
    auto* gd = new QGridLayout(desenho);
    b_Valor = amostra(desenho, "b_Valor", QStringLiteral("&R$ 1.234,78"));
    b_Extenso1 = amostra(desenho, "b_Extenso1", QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "));
    // Without its ampersand the text has 14 characters, so with the 40 asterisks the caption is 54
    // long.
    b_Extenso2 = amostra(desenho, "b_Extenso2", QStringLiteral("&Oito Centavos)") + QString(40, QLatin1Char('*')));
    b_Nominal = amostra(desenho, "b_Nominal", QStringLiteral("No&me da Empresa"));
    b_Data = amostra(desenho, "b_Data", QStringLiteral("C&idade, Dia de Mês "));
    b_Ano = amostra(desenho, "b_Ano", QStringLiteral("&Ano"));
    b_Vencimento = amostra(desenho, "b_Vencimento", QStringLiteral("&Vencimento"));
    gd->addWidget(b_Vencimento, 0, 0), gd->addWidget(b_Valor, 0, 3, Qt::AlignRight);
    gd->addWidget(new QLabel(QStringLiteral("Pague por este cheque"), desenho), 1, 0);
    gd->addWidget(b_Extenso1, 1, 1, 1, 3, Qt::AlignLeft);
    gd->addWidget(b_Extenso2, 2, 0, 1, 4, Qt::AlignLeft);
    gd->addWidget(new QLabel(QStringLiteral("Nominal a"), desenho), 3, 0), gd->addWidget(b_Nominal, 3, 1, 1, 3, Qt::AlignLeft);
    gd->addWidget(b_Data, 4, 2, Qt::AlignRight), gd->addWidget(b_Ano, 4, 3, Qt::AlignLeft);
    gd->addWidget(new QLabel(QStringLiteral("Assinatura"), desenho), 5, 3, Qt::AlignRight);
    gc->addWidget(desenho, 2, 0, 1, 4);
    PageControl1->addTab(cheque, QStringLiteral("Cheque"));
    // Handlers may stop by throwing, and Qt does not support an exception leaving a slot, hence
    // RunGuarded around the call. A new part of the drawing needs an entry here and a branch in
    // AbreCheque, which goes by the button's pointer.
    for (QToolButton* b : {b_Valor, b_Extenso1, b_Extenso2, b_Nominal, b_Data, b_Ano, b_Vencimento})
        connect(b, &QToolButton::clicked, this, [this, b] { RunGuarded([this, b] { AbreCheque(b); }); });

    grdTipoCodBar = new TDBGrid(*Q_TipoCodBar, Body);
    grdTipoCodBar->setObjectName(QStringLiteral("grdTipoCodBar"));
    bt_AdicionaTpCodBar = botao(Body, "bt_AdicionaTpCodBar", QStringLiteral("Adiciona"));
    bt_ModificaTpCodBar = botao(Body, "bt_ModificaTpCodBar", QStringLiteral("Modifica"));
    bt_ExcluirTpCodBar = botao(Body, "bt_ExcluirTpCodBar", QStringLiteral("Exclui"));
    b_copiaTpCodBar = botao(Body, "b_copiaTpCodBar", QStringLiteral("&Copia"));
    pagina(PageControl1, QStringLiteral("Tipos de Códigos de Barra"), grdTipoCodBar,
           {bt_AdicionaTpCodBar, bt_ModificaTpCodBar, bt_ExcluirTpCodBar, b_copiaTpCodBar});
    grdExtrato = new TDBGrid(*Q_Extrato, Body);
    grdExtrato->setObjectName(QStringLiteral("grdExtrato"));
    bt_AdicionaExtrato = botao(Body, "bt_AdicionaExtrato", QStringLiteral("&Adiciona"));
    bt_ModificaExtrato = botao(Body, "bt_ModificaExtrato", QStringLiteral("&Modifica"));
    bt_ExcluiExtrato = botao(Body, "bt_ExcluiExtrato", QStringLiteral("&Exclui"));
    pagina(PageControl1, QStringLiteral("Extrato Bancário"), grdExtrato,
           {bt_AdicionaExtrato, bt_ModificaExtrato, bt_ExcluiExtrato});
    grdProduto = new TDBGrid(*Q_Produto, Body);
    grdProduto->setObjectName(QStringLiteral("grdProduto"));
    bt_AdicionaProduto = botao(Body, "bt_AdicionaProduto", QStringLiteral("Adiciona"));
    bt_ExcluiProduto = botao(Body, "bt_ExcluiProduto", QStringLiteral("Exclui"));
    pagina(PageControl1, QStringLiteral("Produtos Financeiros"), grdProduto, {bt_AdicionaProduto, bt_ExcluiProduto});
    for (TDBGrid* g : {grdTipoCodBar, grdExtrato, grdProduto}) {
        // Typing in the cells is off: rows change through the buttons, so the steps in their
        // handlers are not bypassed.
        g->SetReadOnly(true);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    // Captures this and h by value, as the connection outlives build(); the checked flag of the
    // signal is dropped.
    auto liga = [this](QToolButton* b, void (TF_Banco_Detalhe::*h)()) {
        connect(b, &QToolButton::clicked, this, [this, h] { RunGuarded([this, h] { (this->*h)(); }); });
    };
    liga(bt_AdicionaTpCodBar, &TF_Banco_Detalhe::bt_AdicionaTpCodBarClick);
    liga(bt_ModificaTpCodBar, &TF_Banco_Detalhe::bt_ModificaTpCodBarClick);
    liga(bt_ExcluirTpCodBar, &TF_Banco_Detalhe::bt_ExcluirTpCodBarClick);
    liga(b_copiaTpCodBar, &TF_Banco_Detalhe::b_copiaTpCodBarClick);
    liga(bt_AdicionaExtrato, &TF_Banco_Detalhe::bt_AdicionaExtratoClick);
    liga(bt_ModificaExtrato, &TF_Banco_Detalhe::bt_ModificaExtratoClick);
    liga(bt_ExcluiExtrato, &TF_Banco_Detalhe::bt_ExcluiExtratoClick);
    liga(bt_AdicionaProduto, &TF_Banco_Detalhe::bt_AdicionaProdutoClick);
    liga(bt_ExcluiProduto, &TF_Banco_Detalhe::bt_ExcluiProdutoClick);
    // A double click calls the method and not the button, so a disabled or hidden button does not
    // stop it here; bt_ModificaTpCodBarClick tests the button itself.
    grdTipoCodBar->OnDblClick = [this] { RunGuarded([this] { bt_ModificaTpCodBarClick(); }); };
    grdExtrato->OnDblClick = [this] { RunGuarded([this] { bt_ModificaExtratoClick(); }); };
    LigaSaida(DBEdit_Codigo, [this] { DBEdit_CodigoExit(); });
    // clicked comes from a click and not from setChecked, so loading the box cannot dirty the
    // bank. The row is put in edit before the field is written; a new row stays in Insert.
    connect(Chk_Correspondente, &QCheckBox::clicked, this, [this](bool on) {
        if (!editando(bancos_))
            bancos_.Edit();
        bancos_.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).SetAsInteger(on ? 1 : 0);
    });
}

namespace {

// Both members point at string literals, which live as long as the program. The caption holds
// UTF-8, so it goes through fromUtf8 to keep its accents.
struct Coluna {
    const char* campo;
    const char* titulo;
};

// A list shows its columns under the captions of its editor's fields; the keys and the
// bank itself stay hidden.
void mostraColunas(TDBGrid& grade, Dataset& d, std::initializer_list<Coluna> colunas) {
    // Columns are reached by field index, so the dataset has to be open. The order of colunas
    // moves nothing: the grid keeps the query's order.
    for (int i = 0; i < d.FieldCount(); ++i)
        grade.setColumnHidden(i, true);
    for (const Coluna& c : colunas)
        if (Field* f = d.FindField(QLatin1String(c.campo))) {
            f->DisplayLabel = QString::fromUtf8(c.titulo);
            grade.setColumnHidden(f->Index(), false);
        }
}

} // namespace

// Closes each child query before binding the bank's code, so that Open runs it for the current
// bank. The column setup comes last because it needs the open queries.
void TF_Banco_Detalhe::abreFilhos() {
    for (TCachedQuery* q : {Q_TipoCodBar.get(), Q_Extrato.get(), Q_Produto.get()}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco"), codigoBanco());
        q->Open();
    }
    mostraColunasDasListas();
}

// To be run after a child query is reopened, as abreFilhos and b_copiaTpCodBarClick do. Q_Extrato
// shows seven of its nine columns and Q_Produto two of its four; the row ids and the bank code
// stay hidden.
void TF_Banco_Detalhe::mostraColunasDasListas() {
    mostraColunas(*grdTipoCodBar, *Q_TipoCodBar,
                  {{"ID_TIPO_CODBAR", "Código"}, {"DESCRICAO", "Descrição"}, {"CODIGO_BARRA_PADRAO", "Padrão"}});
    mostraColunas(*grdExtrato, *Q_Extrato,
                  {{"HISTORICO_CORRESPONDENTE", "Descrição"},
                   {"CODIGO_HISTORICO_BANCARIO", "Histórico Bancário Crédito"},
                   {"DESC_HIST_CRE", "Descrição Crédito"},
                   {"CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Bancário Débito"},
                   {"DESC_HIST_DEB", "Descrição Débito"},
                   {"FORMA_BUSCA_HIST_BANCARIO", "Forma Busca"},
                   {"ATUALIZA_EXTRATO", "Atualiza Extrato"}});
    mostraColunas(*grdProduto, *Q_Produto, {{"ID_PRODUTO_FINANCEIRO", "Código"}, {"DESCRICAO", "Descrição"}});
}

void TF_Banco_Detalhe::HabilitaCamposBanco(bool habilita) {
    for (TDBEdit* e : {DBEdit_Codigo, DBEdit_Nome}) {
        // Read-only rather than disabled, so the text can still be selected and copied. The window
        // colour marks the lock, and an empty style sheet brings the normal look back. A check box
        // has no read-only state, so that one is disabled.
        e->setReadOnly(!habilita);
        e->setStyleSheet(habilita ? QString() : QStringLiteral("background: palette(window);"));
    }
    Chk_Correspondente->setEnabled(habilita);
}

// Gives a new bank its defaults. TF_Banco calls it from the AfterInsert hook of the shared query,
// so the values are in the row before it is posted and can still be changed.
void TF_Banco_Detalhe::BancosAfterInsert() {
    auto set = [this](const char* campo, const QVariant& v) { bancos_.FieldByName(QLatin1String(campo)).SetValue(v); };
    set("BANCO_CORRESPONDENTE", 0);
    set("LEIAUTE_PAGFOR", QStringLiteral("CNAB 240"));
    set("NUMERO_INICIAL_REMESSA_PAGFOR", QStringLiteral("1"));
    // These start at 0 and not at null. For the second and third cheque the list holds columns but
    // no lines.
    for (const char* c : {"QUANTIDADE_LINHAS", "LARGURA", "QUANTIDADE_CHEQUES", "IMPRESSAO_OITAVOS", "LINHA_VALOR",
                          "COLUNA_VALOR", "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2",
                          "LINHA_NOMINAL", "COLUNA_NOMINAL", "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO",
                          "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2",
                          "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
                          "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
                          "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3"})
        set(c, 0);
    set("ANO_QUANTIDADE_CASAS", 4);
    set("DESCRICAO_VENCIMENTO", QStringLiteral("BOM PARA "));
    set("TIPO_NUMERACAO_BOLETO", QStringLiteral("B"));
    set("NUMERO_DOCUMENTO_BOLETO", QStringLiteral("T"));
}

// Runs from the BeforePost hook that TF_Banco sets. The remittance number is normalised for new
// and changed banks alike; the check on the code is for an existing row, as a new one has no old
// code to leave behind.
void TF_Banco_Detalhe::BancosBeforePost() {
    Field& numero = bancos_.FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    numero.SetAsString(banco::NumeroInicialRemessa(numero.AsString()));
    if (bancos_.State() != DatasetState::Edit)
        return;
    // codigoBanco() already gives the new code, so references are sought under the old one.
    // Changing 1 to 2 looks for rows with 1; saving with 1 unchanged skips the search.
    const QVariant antigo = bancos_.FieldByName(QStringLiteral("CODIGO_BANCO")).OldValue();
    if (antigo.isNull() || antigo.toInt() == codigoBanco())
        return;
    // A code still in use elsewhere keeps its rows pointing at the old bank: refused.
    const QStringList usos = banco::ReferenciasAoBanco(session_, antigo.toInt());
    if (!usos.isEmpty()) {
        ShowError(QStringLiteral("O código do banco %1 não pode ser alterado: ainda é usado em %2.")
                      .arg(antigo.toInt())
                      .arg(usos.join(QStringLiteral(", "))));
        // Thrown before the post, so the changed code does not reach the database.
        throw Abort();
    }
}

void TF_Banco_Detalhe::DBEdit_CodigoExit() {
    if (!editando(bancos_))
        return;
    // An empty box, letters or a number too large for int leave numero false, and the code is
    // bound as null. In SQL a comparison with null is not true, so no bank matches; the 0 that
    // toInt returns would have been looked up as a real code.
    bool numero = false;
    const int codigo = DBEdit_Codigo->text().trimmed().toInt(&numero);
    const Params p{{QStringLiteral("codigo"), numero ? QVariant(codigo) : QVariant()}};
    const QVariant nome =
        session_.SelectValue(QStringLiteral("SELECT nome FROM praxo_fin.banco WHERE codigo_banco = :codigo"), p);
    const QVariant pagina =
        session_.SelectValue(QStringLiteral("SELECT home_page FROM praxo_fin.banco WHERE codigo_banco = :codigo"), p);
    bancos_.FieldByName(QStringLiteral("NOME")).SetValue(nome);
    bancos_.FieldByName(QStringLiteral("HOME_PAGE")).SetValue(pagina);
}

// Child rows carry the bank's code, so pending changes of the bank are saved before a child is
// touched; a new bank gets its row first. The state is tested again after the save, so that the
// bank ends up in edit whether or not Grava left it there.
void TF_Banco_Detalhe::gravaBancoAntes() {
    if (editando(bancos_))
        Grava();
    if (!editando(bancos_))
        bancos_.Edit();
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick() {
    gravaBancoAntes();
    if (bt_AdicionaTpCodBar->isEnabled() && !bt_AdicionaTpCodBar->isHidden())
        F_TipoCodBar->NovoRegistro(*Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick() {
    gravaBancoAntes();
    // The list is tested after the save, so the bank has been put in edit even when there is no
    // type to open.
    if (bt_ModificaTpCodBar->isEnabled() && !bt_ModificaTpCodBar->isHidden() && !Q_TipoCodBar->IsEmpty())
        F_TipoCodBar->AlteraRegistro(*Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick() {
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        ShowWarning(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"));
        throw Abort();
    }
    // Read while the row is still current; the same value serves the count and the delete of the
    // field rows.
    const qint64 tipo = qint64(Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat());
    const Params p{{QStringLiteral("tipo"), tipo}};
    // Counting first means the extra question appears when there are field rows to lose, and a No
    // leaves before a transaction starts.
    const bool temCampos =
        session_.SelectOne(QStringLiteral("SELECT count(*) FROM praxo_fin.config_boleto WHERE id_tipo_codbar = :tipo"), p)
            .toLongLong() > 0;
    if (temCampos &&
        !Confirm(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder "
                                "continuar?")))
        throw Abort();
    // The field rows go in the same transaction as the type, which the delete below
    // commits after its own confirmation; a No there rolls both back.
    session_.StartTransaction();
    try {
        if (temCampos)
            session_.Execute(QStringLiteral("DELETE FROM praxo_fin.config_boleto WHERE id_tipo_codbar = :tipo"), p);
        F_TipoCodBar->ExcluiRegistro(*Q_TipoCodBar);
    } catch (...) {
        // The error may come after the transaction has already ended, so the rollback is for one
        // that is still open. The error then goes on to the caller.
        if (session_.InTransaction())
            session_.Rollback();
        throw;
    }
    // Returning with the transaction still open means the delete was not committed. With 3 field
    // rows, a Yes to the first question and a No to the second, those 3 rows come back here.
    if (session_.InTransaction())
        session_.Rollback();
    // A bank already in Insert or Edit keeps its state and its pending values.
    if (bancos_.State() == DatasetState::Browse)
        bancos_.Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick() {
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        ShowWarning(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"));
        return;
    }
    // Kept in a variable because closing the query below loses the current row; it is both the
    // source of the copy and the row to return to.
    const double tipo = Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsFloat();
    TF_Copia_Config_Boleto copia(session_, this);
    copia.codigoBancoOrigem = codigoBanco();
    copia.idTipoCodBarOrigem = tipo;
    copia.L_BancoOrigem->setText(QString::number(codigoBanco()) + QStringLiteral(" - ") +
                                 bancos_.FieldByName(QStringLiteral("NOME")).AsString());
    copia.L_TipoCodBarOrigem->setText(QString::number(qint64(tipo)) + QStringLiteral(" - ") +
                                      Q_TipoCodBar->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    RunModal(copia);
    // Types copied into this same bank show up once the query runs again. It relies on the bank
    // code bound in abreFilhos, and the columns must be set up anew.
    Q_TipoCodBar->Close();
    Q_TipoCodBar->Open();
    mostraColunasDasListas();
    try {
        Q_TipoCodBar->Locate(QStringLiteral("ID_TIPO_CODBAR"), tipo);
    } catch (...) {
        // The list stays where it opened.
    }
}

void TF_Banco_Detalhe::bt_AdicionaExtratoClick() {
    gravaBancoAntes();
    F_Extrato->NovoRegistro(*Q_Extrato);
}

void TF_Banco_Detalhe::bt_ModificaExtratoClick() {
    // The bank is saved and put in edit even when the list turns out to be empty.
    gravaBancoAntes();
    if (!Q_Extrato->IsEmpty())
        F_Extrato->AlteraRegistro(*Q_Extrato);
}

void TF_Banco_Detalhe::bt_ExcluiExtratoClick() {
    gravaBancoAntes();
    if (!Q_Extrato->IsEmpty())
        F_Extrato->ExcluiRegistro(*Q_Extrato);
}

void TF_Banco_Detalhe::bt_AdicionaProdutoClick() {
    gravaBancoAntes();
    TF_PesquisaGlobal5 pesquisa(session_, this);
    // NOT EXISTS leaves out products already linked to this bank, so none is offered a second
    // time. For bank 5, %1 becomes 5, and a product linked to bank 6 alone is still offered.
    const QString sql = QStringLiteral(
                            "SELECT p.id_produto_financeiro AS \"Código\", p.descricao AS \"Descrição\""
                            "  FROM praxo_fin.produto_financeiro p"
                            " WHERE NOT EXISTS (SELECT 1 FROM praxo_fin.banco_produto_financeiro b"
                            "                    WHERE b.id_produto_financeiro = p.id_produto_financeiro"
                            "                      AND b.codigo_banco = %1)")
                            .arg(codigoBanco());  // an integer read from the row, never typed text
    const QVariant produto = pesquisa.Open(sql, 1, 2, 3, pgWordSearch);
    if (produto.isNull())
        return;
    Session& s = session_;
    // The order counts: the row is posted to the cached query, ApplyToDatabase writes it, Commit
    // makes it final, and CommitUpdates settles the cache last. Settling it before the commit
    // would treat the row as stored when the commit could still fail.
    Transaction t(s);
    Q_Produto->Append();
    Q_Produto->FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))
        .SetAsFloat(s.SelectOne(QStringLiteral("SELECT nextval('praxo_fin.sq_banco_produto_financeiro')")).toDouble());
    Q_Produto->FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO")).SetValue(produto);
    Q_Produto->FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(codigoBanco());
    // The list is not reopened, so the joined description is filled in by hand for the new row to
    // show it. Its ProviderFlags of 0 keep it out of the write.
    Q_Produto->FieldByName(QStringLiteral("DESCRICAO")).SetValue(
        s.SelectValue(QStringLiteral("SELECT descricao FROM praxo_fin.produto_financeiro WHERE id_produto_financeiro = :p"),
                      {{QStringLiteral("p"), produto}}));
    Q_Produto->Post();
    Q_Produto->ApplyToDatabase();
    t.Commit();
    Q_Produto->CommitUpdates();
}

void TF_Banco_Detalhe::bt_ExcluiProdutoClick() {
    // Unlike in gravaBancoAntes, pending changes of the bank are not saved here; it is just put in
    // edit, even if the answer below is No.
    if (!editando(bancos_))
        bancos_.Edit();
    if (Q_Produto->IsEmpty() || !Confirm(QStringLiteral("Deseja excluir o registro ?")))
        return;
    // Same order as when adding a product: apply, commit, then settle the cache.
    Transaction t(session_);
    Q_Produto->Delete();
    Q_Produto->ApplyToDatabase();
    t.Commit();
    Q_Produto->CommitUpdates();
}

void TF_Banco_Detalhe::AbreCheque(QToolButton* b) {
    std::unique_ptr<QDialog> d;
    // The last branch takes whatever is left, which among the seven connected buttons is
    // b_Vencimento. A new button without a branch of its own would open that dialog too.
    if (b == b_Valor)
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Valores>(bancos_, this);
    else if (b == b_Extenso1)
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Extenso>(bancos_, this);
    else if (b == b_Extenso2)
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Extenso2>(bancos_, this);
    else if (b == b_Nominal)
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Nominal>(bancos_, this);
    else if (b == b_Data)
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Data>(bancos_, this);
    else if (b == b_Ano)
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Ano>(bancos_, this);
    else
        d = std::make_unique<TF_Detalhe_Banco_Cheque_Vencimento>(bancos_, this);
    // d destroys the dialog when the function returns, which also takes it off this form's list of
    // children.
    RunModal(*d);
}

} // namespace praxo
