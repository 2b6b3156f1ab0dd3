/*
 * Guides the clerk through a goods return as a stack of twelve pages, numbered 0 to 11, whose
 * route depends on the return kind in the shared returns list. The build method creates the pages
 * and wires their buttons by object name; FormShow picks the first page, and the handlers then
 * change page with vai and open the way forward by enabling buttons once a step has run.
 * B_GerarPedidoClick registers the return in the database, and later steps open neighbouring
 * screens for instructions, write-offs, the new order and titles. finaliza and cancela close the
 * dialog and record the outcome in the list.
 */
#include "TF_DevolucaoMercadoriaAssistente.h"

#include "NeighbourScreens.h"
#include "ReturnedOrderSummary.h"
#include "StepGuards.h"
#include "TF_DevolucaoMercadoria.h"

#include "database/ClausulaIn.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TNumEdit.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// These captions also carry state: concluir compares a button's text with kConcluir to decide
// whether a click ends the wizard, and botao uses them to place a button. Change the wording here
// only, never on a single button.
const QString kConcluir = QStringLiteral("&Concluir");
const QString kAvancar = QStringLiteral("&Avançar >");

// Prints a key held as a double in full digits. 1234567 gives "1234567", where the default number
// format would give "1.23457e+06".
QString numero(double v) { return QString::number(v, 'f', 0); }

// F3 on a lookup edit presses its search button.
class TeclaF3 : public QObject {
public:
    // sai may be an empty function, in which case Enter is left alone. The parent owns the filter,
    // so it lives as long as the wizard.
    TeclaF3(QObject* parent, std::function<void()> busca, std::function<void()> sai)
        : QObject(parent), busca_(std::move(busca)), sai_(std::move(sai)) {}
    // Returning true swallows the key, so the edit does not see it; false lets it through.
    // Key_Return is the main Enter key and Key_Enter the one on the numeric keypad.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F3) {
            busca_();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && sai_) {
            sai_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> busca_, sai_;
};

} // namespace

// Gives null when no wizard is registered, and also when the registered object is of another type,
// so callers must test the result.
TF_DevolucaoMercadoriaAssistente* AssistenteAtual() {
    return dynamic_cast<TF_DevolucaoMercadoriaAssistente*>(F_DevolucaoMercadoriaAssistente());
}

// Q_Pedido is initialised from a member of Registro, so Registro has to be declared before it in
// the class: members are built in declaration order, whatever order is written here.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(Session& session, QWidget* parent)
    : QDialog(parent), Registro(session, pedido), Q_Pedido(Registro.Q_Pedido), session_(session) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setWindowTitle(QStringLiteral("Assistente - Devolução Mercadoria"));
    // With CustomizeWindowHint the window gets just the parts named here, and a close button is
    // not among them. The clerk leaves through the page buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    build();
    F_DevolucaoMercadoriaAssistente() = this;
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    // Cleared only while it still points here; a wizard created later may have taken the place,
    // and its registration must survive.
    if (F_DevolucaoMercadoriaAssistente() == this)
        F_DevolucaoMercadoriaAssistente() = nullptr;
}

// Gives callers a reference they need not test for null. Tipo and Integral go through it too, so
// they throw as well when no returns list is open.
TF_DevolucaoMercadoria& TF_DevolucaoMercadoriaAssistente::lista() const {
    TF_DevolucaoMercadoria* l = F_DevolucaoMercadoria();
    if (!l)
        throw Error(QStringLiteral("Nenhuma devolução de produtos está aberta."));
    return *l;
}

int TF_DevolucaoMercadoriaAssistente::Tipo() const { return lista().VeveveRadioGroup1.ItemIndex; }
bool TF_DevolucaoMercadoriaAssistente::Integral() const { return lista().VeveveRadioGroup2.ItemIndex == 1; }

// Buttons are found by object name when needed instead of being kept as members. A misspelt name
// throws at once rather than leaving a button without effect.
QToolButton* TF_DevolucaoMercadoriaAssistente::Botao(const QString& name) const {
    auto* b = findChild<QToolButton*>(name);
    if (!b)
        throw Error(QStringLiteral("Botão %1 inexistente.").arg(name));
    return b;
}

// index only names the page. The real position comes from the order of the addWidget calls, so
// pages must be created in number order or vai would show the wrong one. Each page gets two named
// rows: "acoes" for what the step does and "nav" for moving between pages.
QWidget* TF_DevolucaoMercadoriaAssistente::pagina(int index, const QStringList& textos) {
    auto* page = new QWidget(Notebook1);
    page->setObjectName(QStringLiteral("Pagina%1").arg(index));
    auto* layout = new QVBoxLayout(page);
    for (const QString& t : textos)
        layout->addWidget(new QLabel(t, page));
    auto* acoes = new QHBoxLayout;
    acoes->setObjectName(QStringLiteral("acoes"));
    layout->addLayout(acoes);
    layout->addStretch();
    auto* nav = new QHBoxLayout;
    nav->setObjectName(QStringLiteral("nav"));
    nav->addStretch();
    layout->addLayout(nav);
    Notebook1->addWidget(page);
    return page;
}

QToolButton* TF_DevolucaoMercadoriaAssistente::botao(QWidget* page, const QString& name, const QString& caption) {
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The caption decides the row: back, next, finish and cancel go to "nav", the others to
    // "acoes". "< &Voltar" lands at the bottom, for example, while "&Instrução" lands beside the
    // step's own fields.
    const bool navegacao = caption.contains(QLatin1String("&Voltar")) || caption.contains(QLatin1String("&Avançar")) ||
                           caption == kConcluir || caption == QLatin1String("&Cancelar");
    auto* layout = page->findChild<QHBoxLayout*>(navegacao ? QStringLiteral("nav") : QStringLiteral("acoes"));
    layout->addWidget(b);
    return b;
}

// Looks the button up at once and throws when it is missing, so build creates every page before it
// wires the first button. Clicks run through RunGuarded, so handlers may throw to stop what they
// are doing.
void TF_DevolucaoMercadoriaAssistente::liga(const QString& name, std::function<void()> acao) {
    connect(Botao(name), &QToolButton::clicked, this, [acao] { RunGuarded(acao); });
}

void TF_DevolucaoMercadoriaAssistente::build() {
    auto* layout = new QVBoxLayout(this);
    ResumoPedido = new ReturnedOrderSummary(this);
    layout->addWidget(ResumoPedido);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    layout->addWidget(Notebook1);

    // Page 0 is not the first one shown; FormShow opens page 5 or 6. The numbers only identify
    // pages for vai.
    QWidget* p0 = pagina(0, {QStringLiteral("Clique no Botão Atualiza Pedido Devolvido para atualizar"),
                             QStringLiteral("os Valores de Desconto e quantidade devolvida no "),
                             QStringLiteral("Pedido que está sendo devolvido."),
                             QStringLiteral("Clique em Avançar  para continuar, e Cancelar para encerrar.")});
    B_GerarPedido = botao(p0, QStringLiteral("B_GerarPedido"), QStringLiteral("&Atualiza Pedido Devolvido"));
    botao(p0, QStringLiteral("SpeedButton1"), QStringLiteral("< &Voltar"));
    botao(p0, QStringLiteral("SpeedButton2"), kAvancar);
    botao(p0, QStringLiteral("SpeedButton25"), QStringLiteral("&Cancelar"));

    QWidget* p1 = pagina(1, {QStringLiteral("Clique no Botão Instrução para realizar o a Concessão de "),
                             QStringLiteral("Abatimento.")});
    // The texts say what the page is for, but the caption on SpeedButton3 changes with the route:
    // the next button's kConcluir is just its starting value.
    B_Instrucao = botao(p1, QStringLiteral("B_Instrucao"), QStringLiteral("&Instrução"));
    botao(p1, QStringLiteral("SpeedButton5"), QStringLiteral("< &Voltar"));
    botao(p1, QStringLiteral("SpeedButton3"), kConcluir);
    botao(p1, QStringLiteral("SpeedButton26"), QStringLiteral("&Cancelar"));

    QWidget* p2 = pagina(2, {QStringLiteral("Clique no Botão Instrução para realizar o a Devolução "),
                             QStringLiteral("Integral.")});
    botao(p2, QStringLiteral("SpeedButton6"), QStringLiteral("&Instrução"));
    botao(p2, QStringLiteral("SpeedButton9"), QStringLiteral("< &Voltar"));
    botao(p2, QStringLiteral("SpeedButton7"), kAvancar);
    botao(p2, QStringLiteral("SpeedButton28"), QStringLiteral("&Cancelar"));

    QWidget* p3 = pagina(3, {QStringLiteral("Clique no Botão Baixa Título para efetuar a Baixa do(s) "),
                             QStringLiteral("Título(s).")});
    B_BaixaTitulo = botao(p3, QStringLiteral("B_BaixaTitulo"), QStringLiteral("&Baixa Título"));
    botao(p3, QStringLiteral("SpeedButton12"), QStringLiteral("< &Voltar"));
    botao(p3, QStringLiteral("SpeedButton10"), kConcluir);
    botao(p3, QStringLiteral("SpeedButton29"), QStringLiteral("&Cancelar"));

    QWidget* p4 = pagina(4, {QStringLiteral("Clique no Botão Gerar Pedido para Gerar um Novo Pedido"),
                             QStringLiteral("para os produtos devolvidos.")});
    b_Pedido = botao(p4, QStringLiteral("b_Pedido"), QStringLiteral("&Gerar Pedido"));
    botao(p4, QStringLiteral("SpeedButton16"), QStringLiteral("< &Voltar"));
    botao(p4, QStringLiteral("SpeedButton15"), kAvancar);
    botao(p4, QStringLiteral("SpeedButton27"), QStringLiteral("&Cancelar"));

    QWidget* p5 = pagina(5, {QStringLiteral("Clique no Botão Instrução para realizar a Instrução desejada.")});
    botao(p5, QStringLiteral("SpeedButton4"), QStringLiteral("&Instrução"));
    botao(p5, QStringLiteral("SpeedButton11"), QStringLiteral("< &Voltar"));
    botao(p5, QStringLiteral("SpeedButton8"), kConcluir);
    botao(p5, QStringLiteral("SpeedButton30"), QStringLiteral("&Cancelar"));

    QWidget* p6 = pagina(6, {QStringLiteral("Informe o motivo da Devolução:"), QStringLiteral("Motivo")});
    CurrencyEdit1 = new TNumEdit(p6);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    // The field holds a code, not an amount, so it shows neither decimals nor a thousands
    // separator.
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->SetShowSeparator(false);
    CurrencyEdit1->clear();  // no reason until the clerk types or chooses one
    p6->findChild<QHBoxLayout*>(QStringLiteral("acoes"))->addWidget(CurrencyEdit1);
    botao(p6, QStringLiteral("SpeedButton17"), QStringLiteral("..."));
    Label16 = new QLabel(QStringLiteral("-"), p6);
    Label16->setObjectName(QStringLiteral("Label16"));
    p6->findChild<QHBoxLayout*>(QStringLiteral("acoes"))->addWidget(Label16);
    botao(p6, QStringLiteral("SpeedButton21"), QStringLiteral("Motivos"));
    botao(p6, QStringLiteral("SpeedButton14"), kAvancar);
    botao(p6, QStringLiteral("SpeedButton13"), QStringLiteral("&Cancelar"));

    QWidget* p7 = pagina(7, {QStringLiteral("Clique no botão abaixo para lançar o Título a Receber:")});
    botao(p7, QStringLiteral("SpeedButton20"), QStringLiteral("&Título a Receber"));
    botao(p7, QStringLiteral("SpeedButton19"), QStringLiteral("< &Voltar"));
    botao(p7, QStringLiteral("SpeedButton18"), kConcluir);
    botao(p7, QStringLiteral("SpeedButton31"), QStringLiteral("&Cancelar"));

    QWidget* p8 = pagina(8, {QStringLiteral("Se desejar tranportar os Produtos Expedidos do Pedido"),
                             QStringLiteral("Devolvido para o Pedido a ser Refaturado, clique no"),
                             QStringLiteral("botão abaixo.")});
    botao(p8, QStringLiteral("SpeedButton22"), QStringLiteral("Exportação dos Produtos Expedidos"));
    b_ExpManual = botao(p8, QStringLiteral("b_ExpManual"), QStringLiteral("Exportação dos Produtos - Manual"));
    botao(p8, QStringLiteral("SpeedButton24"), QStringLiteral("< &Voltar"));
    botao(p8, QStringLiteral("SpeedButton23"), kAvancar);
    botao(p8, QStringLiteral("SpeedButton32"), QStringLiteral("&Cancelar"));

    QWidget* p9 = pagina(9, {QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "),
                             QStringLiteral("Abatimento, ou no Botão Titulo Pagar para fazer um "),
                             QStringLiteral("lançamento no valor do desconto.")});
    botao(p9, QStringLiteral("SpeedButton33"), QStringLiteral("&Instrução"));
    botao(p9, QStringLiteral("SpeedButton37"), QStringLiteral("&Título Pagar"));
    botao(p9, QStringLiteral("SpeedButton35"), QStringLiteral("< &Voltar"));
    botao(p9, QStringLiteral("SpeedButton34"), kConcluir);
    botao(p9, QStringLiteral("SpeedButton36"), QStringLiteral("&Cancelar"));

    QWidget* p10 = pagina(10, {QStringLiteral("Informe o Pedido de Venda para Abatimento:"), QStringLiteral("Pedido")});
    CurrencyEdit2 = new TNumEdit(p10);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->SetDecimals(0);
    CurrencyEdit2->SetShowSeparator(false);
    // Read-only because the order must come from the search behind SpeedButton38, which offers
    // just the orders that qualify.
    CurrencyEdit2->setReadOnly(true);
    p10->findChild<QHBoxLayout*>(QStringLiteral("acoes"))->addWidget(CurrencyEdit2);
    botao(p10, QStringLiteral("SpeedButton38"), QStringLiteral("..."));
    botao(p10, QStringLiteral("SpeedButton40"), QStringLiteral("< &Voltar"));
    botao(p10, QStringLiteral("SpeedButton39"), kAvancar);
    botao(p10, QStringLiteral("SpeedButton41"), QStringLiteral("&Cancelar"));

    QWidget* p11 = pagina(11, {});
    auto* grupo = new QGroupBox(p11);
    grupo->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* gl = new QVBoxLayout(grupo);
    cxRadioGroup1Instrucao = new QRadioButton(QStringLiteral("Instrução"), grupo);
    cxRadioGroup1TituloPagar = new QRadioButton(QStringLiteral("Título a Pagar"), grupo);
    gl->addWidget(cxRadioGroup1Instrucao);
    gl->addWidget(cxRadioGroup1TituloPagar);
    // One option is checked from the start, so SpeedButton42 has a choice to act on even if the
    // clerk touches nothing.
    cxRadioGroup1Instrucao->setChecked(true);
    p11->findChild<QHBoxLayout*>(QStringLiteral("acoes"))->addWidget(grupo);
    botao(p11, QStringLiteral("SpeedButton43"), QStringLiteral("< &Voltar"));
    botao(p11, QStringLiteral("SpeedButton42"), kAvancar);
    botao(p11, QStringLiteral("SpeedButton44"), QStringLiteral("&Cancelar"));

    // F3 presses the button through click(), which does nothing on a disabled button, so the key
    // obeys the same state as the mouse. Enter runs the same check as leaving the field.
    CurrencyEdit1->installEventFilter(new TeclaF3(this, [this] { Botao(QStringLiteral("SpeedButton17"))->click(); },
                                                  [this] { RunExitRule(CurrencyEdit1, [this] { CurrencyEdit1Exit(); }); }));
    // The empty second function makes the filter ignore Enter here; the field is read-only, so
    // there is no typed value to check.
    CurrencyEdit2->installEventFilter(new TeclaF3(this, [this] { Botao(QStringLiteral("SpeedButton38"))->click(); }, {}));
    // The check applies only while page 6 is visible. Without that test, focus lost while another
    // page is shown or the dialog is closing could demand a reason.
    LigaSaida(CurrencyEdit1, [this] {
        if (Notebook1->currentIndex() == 6 && isVisible())
            CurrencyEdit1Exit();
    });

    // Reason page.
    liga(QStringLiteral("SpeedButton17"), [this] {
        CurrencyEdit1->setFocus();
        const QVariant codigo = pesquisa(
            QStringLiteral("select /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" "
                           "from praxo_ven.motivo_devolucao_venda"),
            1, 2, 1);
        // A null result means nothing was chosen, and the field keeps its value. After a choice
        // the exit check is called directly, so the description and the next button follow without
        // waiting for the focus to move.
        if (!codigo.isNull()) {
            CurrencyEdit1->SetValue(codigo.toDouble());
            CurrencyEdit1Exit();
        }
    });
    liga(QStringLiteral("SpeedButton21"), [this] { abreMotivos(); });
    liga(QStringLiteral("SpeedButton14"), [this] { SpeedButton14Click(); });
    liga(QStringLiteral("SpeedButton13"), [this] { cancela(); });

    // Rebate order page.
    liga(QStringLiteral("SpeedButton38"), [this] {
        CurrencyEdit2->setFocus();
        // A rebate order must belong to the same customer and representative as the returned order
        // and have at least one unpaid title. EXISTS lists an order once even if it has several
        // such titles.
        const QVariant representante = session_.SelectValue(
            QStringLiteral("SELECT codigo_representante FROM praxo_ven.pedido WHERE sequencial_pedido = :p"),
            {{QStringLiteral("p"), lista().sequencial_pedido}});
        const QVariant escolhido = pesquisa(
            QStringLiteral("SELECT /* PRG #5123 */ p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\", "
                           "p.sequencial_romaneio \"Romaneio\", p.data_emissao \"Emissão\" FROM praxo_ven.pedido p "
                           "WHERE p.codigo_cliente = %1 AND p.codigo_representante = %2 AND EXISTS (SELECT 1 FROM "
                           "praxo_fin.relacionamento_titulo_receber r JOIN praxo_fin.titulo_receber t ON "
                           "t.sequencial_titulo_receber = r.sequencial_titulo_receber WHERE r.sequencial_pedido = "
                           "p.sequencial_pedido AND t.data_baixa IS NULL)")
                .arg(numero(lista().codigo_cliente), numero(representante.toDouble())),
            1, 1, 1);
        if (!escolhido.isNull()) {
            // The read-only field has no exit rule of its own, so this call is what validates the
            // chosen order and opens SpeedButton39.
            CurrencyEdit2->SetValue(escolhido.toDouble());
            CurrencyEdit2Exit();
        }
    });
    // Reaches the update page with back open and next closed; next opens after B_GerarPedidoClick
    // has succeeded.
    liga(QStringLiteral("SpeedButton39"), [this] {
        vai(0);
        habilita(QStringLiteral("SpeedButton1"), true);
        habilita(QStringLiteral("SpeedButton2"), false);
    });
    liga(QStringLiteral("SpeedButton40"), [this] { vai(6); });

    // Update page.
    liga(QStringLiteral("B_GerarPedido"), [this] { B_GerarPedidoClick(); });
    liga(QStringLiteral("SpeedButton1"), [this] { vai(6); });
    liga(QStringLiteral("SpeedButton2"), [this] { SpeedButton2Click(); });

    // Instruction pages.
    for (const char* b : {"B_Instrucao", "SpeedButton4", "SpeedButton33"})
        liga(QString::fromLatin1(b), [this] { Instrucao(); });
    // The caption decides the route: with kConcluir the wizard ends, with kAvancar, which
    // SpeedButton2Click sets for kind 4, it goes on to page 7. The finish button there stays
    // closed until the receivable title screen has been opened.
    liga(QStringLiteral("SpeedButton3"), [this] {
        if (concluir(QStringLiteral("SpeedButton3")))
            return finaliza();
        vai(7);
        habilita(QStringLiteral("SpeedButton18"), false);
    });
    liga(QStringLiteral("SpeedButton8"), [this] {
        if (concluir(QStringLiteral("SpeedButton8")))
            return finaliza();
        vai(4);
        habilita(QStringLiteral("SpeedButton16"), true);
        habilita(QStringLiteral("SpeedButton15"), false);
    });
    for (const char* b : {"SpeedButton5", "SpeedButton11", "SpeedButton35"})
        liga(QString::fromLatin1(b), [this] {
            // Back from pages 1, 5 and 9. Kind 1 came through the choice on page 11 and returns
            // there; kind 2 starts on page 5, so there is nothing behind it; the kinds that passed
            // the update page return to page 0.
            const int tipo = Tipo();
            if (tipo == 1)
                vai(11);
            else if (tipo != 2 && tipo != 5)
                vai(0);
        });
    liga(QStringLiteral("SpeedButton6"), [this] { InstrucaoIntegral(); });
    // On page 3 the finish button stays closed until BaixaTitulo has run.
    liga(QStringLiteral("SpeedButton7"), [this] {
        vai(3);
        habilita(QStringLiteral("SpeedButton12"), true);
        habilita(QStringLiteral("SpeedButton10"), false);
    });
    // Goes back to the page the kind came through: page 4 for a full return of kind 1, page 0 for
    // a full return of kind 0. In other cases the page stays.
    liga(QStringLiteral("SpeedButton9"), [this] {
        if (Tipo() == 1 && Integral())
            vai(4);
        else if (Tipo() == 0 && Integral())
            vai(0);
    });

    // Write-off page.
    liga(QStringLiteral("B_BaixaTitulo"), [this] { BaixaTitulo(); });
    liga(QStringLiteral("SpeedButton10"), [this] { finaliza(); });
    liga(QStringLiteral("SpeedButton12"), [this] { vai(2); });

    // New order and shipped products.
    liga(QStringLiteral("b_Pedido"), [this] { NovoPedido(); });
    // The manual export is offered only when the setting calculo_faturamento is METODO_E. It is
    // read at each visit, so a changed setting shows the next time the page opens.
    liga(QStringLiteral("SpeedButton15"), [this] {
        vai(8);
        b_ExpManual->setVisible(BuscaConfig(session_, QStringLiteral("calculo_faturamento")).toString() ==
                                QLatin1String("METODO_E"));
    });
    liga(QStringLiteral("SpeedButton16"), [this] {
        if (Tipo() == 1)
            vai(0);
    });
    liga(QStringLiteral("SpeedButton22"), [this] { ExportacaoProdutos(); });
    liga(QStringLiteral("b_ExpManual"), [this] { abreExportacaoManual(); });
    // The road after the shipped products depends on the kind: 1 chooses between instruction and
    // payable on page 11, a full return of kind 0 goes to the full-return instruction on page 2,
    // and 7 goes to page 1. In other cases the page stays.
    liga(QStringLiteral("SpeedButton23"), [this] {
        const int tipo = Tipo();
        if (tipo == 1) {
            vai(11);
            // All three are enabled again because tituloPagar may have closed the back button on
            // an earlier visit.
            for (const char* b : {"SpeedButton42", "SpeedButton43", "SpeedButton44"})
                habilita(QString::fromLatin1(b), true);
        } else if (tipo == 0 && Integral()) {
            vai(2);
            habilita(QStringLiteral("SpeedButton9"), true);
            habilita(QStringLiteral("SpeedButton7"), false);
        } else if (tipo == 7) {
            voltaParaInstrucao();
        }
    });
    // The new-order screen has already been opened by now, so page 4 comes back as NovoPedido left
    // it: back closed, next open.
    liga(QStringLiteral("SpeedButton24"), [this] {
        vai(4);
        habilita(QStringLiteral("SpeedButton16"), false);
        habilita(QStringLiteral("SpeedButton15"), true);
    });

    // Receivable title page.
    liga(QStringLiteral("SpeedButton20"), [this] { TituloReceber(); });
    liga(QStringLiteral("SpeedButton18"), [this] { finaliza(); });
    // Next on page 1 is closed again, so the instruction screen has to be opened once more before
    // going on.
    liga(QStringLiteral("SpeedButton19"), [this] {
        vai(1);
        habilita(QStringLiteral("SpeedButton5"), true);
        habilita(QStringLiteral("SpeedButton3"), false);
    });

    // Instruction or refund payable after a classification.
    liga(QStringLiteral("SpeedButton37"), [this] { tituloPagar(Origem::Pagina9); });
    liga(QStringLiteral("SpeedButton34"), [this] { finaliza(); });

    // Choice after re-invoicing.
    liga(QStringLiteral("SpeedButton42"), [this] {
        if (concluir(QStringLiteral("SpeedButton42"))) {
            finaliza();
            lista().assistente_aberto = 0;
            return;
        }
        if (cxRadioGroup1Instrucao->isChecked())
            voltaParaInstrucao();
        else
            tituloPagar(Origem::Pagina11);
    });
    liga(QStringLiteral("SpeedButton43"), [this] { vai(8); });

    // These cancel buttons ask before they drop anything, while SpeedButton13 on the reason page
    // is wired straight to cancela.
    for (const char* b : {"SpeedButton25", "SpeedButton26", "SpeedButton27", "SpeedButton28", "SpeedButton29",
                          "SpeedButton30", "SpeedButton31", "SpeedButton32", "SpeedButton36", "SpeedButton41",
                          "SpeedButton44"})
        liga(QString::fromLatin1(b), [this] { CancelaComPergunta(); });
}

// Changes the page and nothing else. Enabled states and captions stay as they were last set, so
// callers must set those of the target page themselves.
void TF_DevolucaoMercadoriaAssistente::vai(int page) { Notebook1->setCurrentIndex(page); }
void TF_DevolucaoMercadoriaAssistente::habilita(const QString& name, bool on) { Botao(name)->setEnabled(on); }
void TF_DevolucaoMercadoriaAssistente::legenda(const QString& name, const QString& caption) { Botao(name)->setText(caption); }
bool TF_DevolucaoMercadoriaAssistente::concluir(const QString& name) const { return Botao(name)->text() == kConcluir; }

// Opens page 1 ready for a fresh instruction: back open and finish closed until Instrucao has run.
// The caption is set again because the route of kind 4 turns it into kAvancar.
void TF_DevolucaoMercadoriaAssistente::voltaParaInstrucao() {
    vai(1);
    habilita(QStringLiteral("SpeedButton5"), true);
    legenda(QStringLiteral("SpeedButton3"), kConcluir);
    habilita(QStringLiteral("SpeedButton3"), false);
}

// The starting page is chosen here and not in the constructor, so the returns list must be filled
// by the time the dialog is shown, not when it is created.
void TF_DevolucaoMercadoriaAssistente::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// QDialog calls this for Escape and for a close request. Left empty, it keeps the wizard open, so
// the way out is through finaliza or cancela, which call QDialog::done themselves.
void TF_DevolucaoMercadoriaAssistente::reject() {}

// Puts the wizard in its starting state. Kind 2 skips the reason and the update and begins at the
// instruction on page 5; other kinds begin at the reason on page 6 with next closed.
void TF_DevolucaoMercadoriaAssistente::FormShow() {
    // Zero stands for "no rebate order"; B_GerarPedidoClick turns it into null for the database.
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    B_GerarPedido->setEnabled(true);
    if (Tipo() == 2) {
        vai(5);
        habilita(QStringLiteral("SpeedButton11"), false);
        legenda(QStringLiteral("SpeedButton8"), kConcluir);
        habilita(QStringLiteral("SpeedButton8"), false);
    } else {
        vai(6);
        habilita(QStringLiteral("SpeedButton14"), false);
    }
    habilita(QStringLiteral("SpeedButton1"), false);
    // Set only after the page has been chosen. Tipo throws when no list is open, so in that case
    // this point is not reached.
    lista().assistente_aberto = 1;
    ResumoPedido->Mostra(session_, lista().sequencial_pedido);
}

// The search dialog lives only for this call. It gives back the chosen value, and callers take
// null to mean that nothing was picked.
QVariant TF_DevolucaoMercadoriaAssistente::pesquisa(const QString& sql, int resultado, int campo, int operador) {
    TF_PesquisaGlobal2 dialogo(session_, this);
    return dialogo.Open(sql, resultado, campo, operador, pgWordSearch);
}

// Checks the reason and shows its description. The next button is closed before the throw and
// opened after the lookup, so it follows the latest check.
void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit() {
    const double codigo = CurrencyEdit1->Value();
    if (codigo == 0) {
        ShowInformation(QStringLiteral("É necessário informar o motivo da Devolução! "));
        CurrencyEdit1->setFocus();
        habilita(QStringLiteral("SpeedButton14"), false);
        // Abort unwinds through the caller as well; this is what keeps SpeedButton14Click from
        // changing page when no reason is given.
        throw Abort();
    }
    Label16->setText(session_.SelectValue(QStringLiteral("SELECT descricao FROM praxo_ven.motivo_devolucao_venda "
                                                         "WHERE codigo_motivo_devolucao_venda = :c"),
                                          {{QStringLiteral("c"), codigo}})
                         .toString());
    habilita(QStringLiteral("SpeedButton14"), true);
}

// A tool button takes focus by Tab but not by mouse click, so clicking it does not make the reason
// field run its exit rule. The check therefore has to be repeated here.
void TF_DevolucaoMercadoriaAssistente::SpeedButton14Click() {
    CurrencyEdit1Exit();  // a code cleared after a good one must not pass
    switch (Tipo()) {
    case 0: case 1: case 3: case 4: case 6: case 7:
        vai(0);
        habilita(QStringLiteral("SpeedButton1"), true);
        habilita(QStringLiteral("SpeedButton2"), false);
        break;
    // Kind 8 first needs the order that receives the rebate, so it passes through page 10 before
    // the update. Its next button waits for CurrencyEdit2Exit.
    case 8:
        vai(10);
        habilita(QStringLiteral("SpeedButton39"), false);
        habilita(QStringLiteral("SpeedButton40"), true);
        habilita(QStringLiteral("SpeedButton41"), true);
        break;
    default:
        break;
    }
}

// Tests the chosen order against the same conditions as the search, this time with bound values. A
// match is remembered and opens SpeedButton39; without one the button closes, so an order
// remembered earlier cannot be carried forward from this page.
void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit() {
    const double valor = CurrencyEdit2->Value();
    // Zero or less means no order is chosen; the button and the remembered order stay untouched.
    if (valor <= 0)
        return;
    const QVariant representante = session_.SelectValue(
        QStringLiteral("SELECT codigo_representante FROM praxo_ven.pedido WHERE sequencial_pedido = :p"),
        {{QStringLiteral("p"), lista().sequencial_pedido}});
    // Q_ValidaPedido
    const QVariant achou = session_.SelectValue(
        QStringLiteral("SELECT /* PRG #5123 */ p.sequencial_pedido FROM praxo_ven.pedido p "
                       "WHERE p.codigo_cliente = :codigo_cliente AND p.codigo_representante = :codigo_representante "
                       "AND p.sequencial_pedido = :sequencial_pedido AND EXISTS (SELECT 1 FROM "
                       "praxo_fin.relacionamento_titulo_receber r JOIN praxo_fin.titulo_receber t ON "
                       "t.sequencial_titulo_receber = r.sequencial_titulo_receber WHERE r.sequencial_pedido = "
                       "p.sequencial_pedido AND t.data_baixa IS NULL)"),
        {{QStringLiteral("codigo_cliente"), lista().codigo_cliente},
         {QStringLiteral("codigo_representante"), representante},
         {QStringLiteral("sequencial_pedido"), valor}});
    if (!achou.isNull())
        sequencial_pedido_abatimento = valor;
    habilita(QStringLiteral("SpeedButton39"), !achou.isNull());
}

// Returns a two-element list, order key at index 0 and invoice key at index 1, or a null value
// when no distribution qualifies. Instrucao uses the first element and notaDaDevolucao the second,
// so their order must not change.
QVariant TF_DevolucaoMercadoriaAssistente::pedidoAgrupado() {
    // Q_PedidoAgrupado: the distribution's order that holds the invoice and has titles.
    Dataset rows;
    // When the order belongs to several distributions, the ordering makes the one with the lowest
    // id win, because only the first row is read.
    session_.Select(
        rows,
        QStringLiteral("SELECT /* PRG #5123 */ d.sequencial_pedido, n.sequencial_nota_saida, n.numero_nota AS nota_saida, "
                       "n.valor_total FROM praxo_ven.distribuicao_pedido d JOIN praxo_ven.item_distribuicao_pedido i "
                       "ON i.id_distribuicao_pedido = d.id_distribuicao_pedido JOIN praxo_ven.nota_saida n "
                       "ON n.sequencial_pedido = d.sequencial_pedido WHERE i.sequencial_pedido = :sequencial_pedido "
                       "AND EXISTS (SELECT 1 FROM praxo_fin.relacionamento_titulo_receber r JOIN praxo_fin.titulo_receber t "
                       "ON t.sequencial_titulo_receber = r.sequencial_titulo_receber WHERE r.sequencial_pedido = "
                       "d.sequencial_pedido) ORDER BY d.id_distribuicao_pedido"),
        {{QStringLiteral("sequencial_pedido"), lista().sequencial_pedido}});
    if (rows.IsEmpty())
        return {};
    return QVariantList{rows.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value(),
                        rows.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).Value()};
}

// The invoice on which the return is registered. A grouped order, with pedido_agrupado equal to 1,
// uses the invoice of its distribution's order; if none is found, or the order is not grouped, the
// invoice from the returns list is used.
QVariant TF_DevolucaoMercadoriaAssistente::notaDaDevolucao() {
    if (lista().pedido_agrupado != 1)
        return lista().sequencial_nota_saida;
    const QVariant agrupado = pedidoAgrupado();
    return agrupado.isNull() ? QVariant(lista().sequencial_nota_saida) : agrupado.toList().at(1);
}

// Registers the return and its items after a confirmation, then sets the buttons by the outcome.
// Answering no changes nothing, and the update button stays available.
void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick() {
    TF_DevolucaoMercadoria& l = lista();
    if (Confirm(QStringLiteral("Confirma atualização do pedido? "))) {
        // CheckBox1 takes precedence over the kind: a kind 1 return gives "R", but "Q" when the
        // box is checked. The letter stays in the member because Instrucao later tests it for "O".
        if (l.CheckBox1.Checked)
            tipo_devolucao = QStringLiteral("Q");
        else
            switch (Tipo()) {
            case 1: tipo_devolucao = QStringLiteral("R"); break;
            case 3: case 4: tipo_devolucao = QStringLiteral("B"); break;
            case 8: tipo_devolucao = QStringLiteral("O"); break;
            default: tipo_devolucao = QStringLiteral("D"); break;
            }
        // Builds a null that still has the type double, so an absent rebate order reaches the
        // procedure as a null number and not as order 0.
        const QVariant abatimento = sequencial_pedido_abatimento != 0 ? QVariant(sequencial_pedido_abatimento)
                                                                      : QVariant(QMetaType(QMetaType::Double));
        try {
            // The return and every returned item in one transaction: a retry never
            // registers the return twice.
            Transaction transacao(session_);
            // The returned key ties each item call below to this return, so the header has to be
            // registered first.
            const QVariant id = session_.SelectOne(
                QStringLiteral("SELECT /* PRG #5123 */ pkg_devolucao_pedido.inclui_devolucao(:P_SEQUENCIAL_PEDIDO, "
                               ":P_SEQUENCIAL_NOTA_SAIDA, :P_CODIGO_MOTIVO_DEVOLUCAO, :P_TIPO_DEVOLUCAO, "
                               ":P_SEQUENCIAL_PEDIDO_ABATIMENTO) AS p_id_devolucao_pedido"),
                {{QStringLiteral("P_SEQUENCIAL_PEDIDO"), l.sequencial_pedido},
                 {QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), notaDaDevolucao()},
                 {QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO"), CurrencyEdit1->Value()},
                 {QStringLiteral("P_TIPO_DEVOLUCAO"), tipo_devolucao},
                 {QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"), abatimento}});
            Dataset& itens = l.Q_WorkItemPedido;
            // The same reason, letter and rebate order go with each item; only product, discount
            // and quantity change from row to row.
            for (itens.First(); !itens.Eof(); itens.Next())
                session_.Execute(
                    QStringLiteral("CALL /* PRG #5123 */ pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, "
                                   ":sequencial_pedido, :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, "
                                   ":desconto, :quantidade_devolvida, :sequencial_pedido_abatimento)"),
                    {{QStringLiteral("id_devolucao_pedido"), id},
                     {QStringLiteral("sequencial_pedido"), l.sequencial_pedido},
                     {QStringLiteral("codigo_motivo_devolucao"), CurrencyEdit1->Value()},
                     {QStringLiteral("sequencial_produto"), itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value()},
                     {QStringLiteral("tipo_devolucao"), tipo_devolucao},
                     {QStringLiteral("desconto"), itens.FieldByName(QStringLiteral("DESCONTO")).Value()},
                     {QStringLiteral("quantidade_devolvida"), itens.FieldByName(QStringLiteral("QUANTIDADE")).Value()},
                     {QStringLiteral("sequencial_pedido_abatimento"), abatimento}});
            // What follows runs only if no call has thrown. The key is therefore copied to the
            // list, and next opened, for a committed return only; tituloPagar needs that key
            // later.
            transacao.Commit();
            l.id_devolucao_pedido = id.toDouble();
            ShowInformation(QStringLiteral("Processamento Concluído!"));
            atualiza_item = true;
            habilita(QStringLiteral("SpeedButton1"), false);
            habilita(QStringLiteral("SpeedButton2"), true);
        } catch (const std::exception& e) {
            // After a failure back is open and next closed, so the clerk can correct the reason or
            // simply try the update again.
            atualiza_item = false;
            habilita(QStringLiteral("SpeedButton2"), false);
            habilita(QStringLiteral("SpeedButton1"), true);
            // The program's own Error carries its text as a QString; other exceptions offer just
            // what(), whose bytes are read as UTF-8.
            const auto* erro = dynamic_cast<const Error*>(&e);
            const QString texto = erro ? erro->message() : QString::fromUtf8(e.what());
            Dialogs().ErrorWindow(QStringLiteral("O pedido devolvido não foi atualizado: ") + texto, texto);
        }
    }
    // After a success the update button goes off, so a second click cannot register the same
    // return again.
    B_GerarPedido->setEnabled(!atualiza_item);
}

// Sends each kind down its own path after the update. Every target page is prepared here, since
// vai alone would leave its buttons as an earlier visit left them.
void TF_DevolucaoMercadoriaAssistente::SpeedButton2Click() {
    switch (Tipo()) {
    case 0: case 3:
        voltaParaInstrucao();
        break;
    // Kind 1 replaces the order, so it goes to page 4; next stays closed until NovoPedido has run.
    case 1:
        vai(4);
        habilita(QStringLiteral("SpeedButton16"), true);
        legenda(QStringLiteral("SpeedButton15"), kAvancar);
        habilita(QStringLiteral("SpeedButton15"), false);
        break;
    // Kind 4 depends on the category of the returned order. Operation "B" ends the wizard at once;
    // anything else, a missing category included, goes to page 1 with the caption that leads on to
    // the receivable title on page 7.
    case 4: {
        // Q_Verifica_Categoria
        const QVariant operacao = session_.SelectValue(
            QStringLiteral("SELECT /* PRG #5123 */ c.operacao AS operacao_categoria FROM praxo_ven.pedido p "
                           "JOIN praxo_ven.categoria_pedido c ON c.sequencial_categoria_pedido = p.sequencial_categoria_pedido "
                           "WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO"),
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), lista().sequencial_pedido}});
        if (operacao.toString() == QLatin1String("B"))
            return finaliza();
        vai(1);
        habilita(QStringLiteral("SpeedButton5"), true);
        legenda(QStringLiteral("SpeedButton3"), kAvancar);
        habilita(QStringLiteral("SpeedButton3"), false);
        break;
    }
    case 6:
        vai(9);
        habilita(QStringLiteral("SpeedButton33"), true);
        habilita(QStringLiteral("SpeedButton37"), true);
        break;
    // The first click opens the payable title. If one is saved, tituloPagar sets the caption to
    // kConcluir, and the second click takes the other branch and ends.
    case 7:
        if (concluir(QStringLiteral("SpeedButton2")))
            finaliza();
        else
            tituloPagar(Origem::Pagina0);
        break;
    // Kind 8 needs only the instruction, over the titles of the rebate order, and finishes on page
    // 5.
    case 8:
        vai(5);
        habilita(QStringLiteral("SpeedButton11"), true);
        legenda(QStringLiteral("SpeedButton8"), kConcluir);
        habilita(QStringLiteral("SpeedButton8"), false);
        break;
    default:
        break;
    }
}

// Picks the parameter column for the kind. The order of the tests matters: a kind 0 return with
// CheckBox1 checked must take the first branch before the partial and full ones are tried. Kind 0,
// unchecked and partial, gives codigo_instrucao_parcial; kind 8 gives
// devolucao_outra_venda_s_envio.
QVariant TF_DevolucaoMercadoriaAssistente::codigoInstrucao() const {
    const TF_DevolucaoMercadoria& l = lista();
    const int tipo = Tipo();
    QString coluna;
    if ((tipo == 0 && l.CheckBox1.Checked) || tipo == 6)
        coluna = QStringLiteral("classificacao_sem_envio");
    else if ((tipo == 0 || tipo == 1) && !Integral())
        coluna = QStringLiteral("codigo_instrucao_parcial");
    else if (tipo == 0 || tipo == 1)
        coluna = QStringLiteral("codigo_instrucao_integral");
    else if (tipo == 3 || tipo == 4)
        coluna = QStringLiteral("codigo_bonificacao");
    else if (tipo == 8)
        coluna = QStringLiteral("devolucao_outra_venda_s_envio");
    else
        return {};
    // A column absent from the map gives a null value, as the kinds without a column do, and
    // abreInstrucao then presets no instruction.
    return l.Q_Parametros.value(coluna);
}

// The instruction screen over the titles of `pedidoTitulos`, with the wizard's own choices
// locked and `codigo` preset when there is one.
void TF_DevolucaoMercadoriaAssistente::abreInstrucao(const QVariant& pedidoTitulos, const QStringList& desabilitados,
                                                     const QVariant& codigo) {
    std::unique_ptr<vizinhos::TF_Instrucao_Titulo> tela = vizinhos::CriaInstrucao(this, session_);
    tela->devolucao = true;
    tela->Q_Titulo_SQL = lista().Q_InstrucaoTitulo;
    // Fills the :SEQUENCIAL_PEDIDO parameter of the list's query. The order whose titles are shown
    // may differ from the returned one, which is why callers pass it in.
    tela->Q_Titulo_Params.Set(QStringLiteral("SEQUENCIAL_PEDIDO"), pedidoTitulos);
    tela->Desabilitados = desabilitados;
    // The description is looked up as well, so the screen opens showing code and text together.
    // Without a code both fields keep the values the screen was created with.
    if (!codigo.isNull()) {
        tela->Edit_Instrucao = codigo.toString();
        tela->Lb_Instrucao = session_.SelectValue(QStringLiteral("SELECT descricao FROM praxo_fin.instrucao_cobranca "
                                                                 "WHERE codigo_instrucao_cobranca = :c"),
                                                  {{QStringLiteral("c"), codigo}})
                                 .toString();
    }
    tela->ShowModal();
    tela->devolucao = false;
}

// The instruction step shared by pages 1, 5 and 9. It turns off the payable button of page 9, as
// tituloPagar does with the instruction button there, so choosing one closes the other.
void TF_DevolucaoMercadoriaAssistente::Instrucao() {
    habilita(QStringLiteral("SpeedButton37"), false);
    // Sets the buttons of all three pages, because the step does not know which one called it; a
    // change on a hidden page has no effect on the clerk. The instruction screen reports no
    // result, so finish opens even if nothing was applied there.
    auto depois = [this] {
        habilita(QStringLiteral("SpeedButton5"), false);
        habilita(QStringLiteral("SpeedButton3"), true);
        habilita(QStringLiteral("SpeedButton8"), true);
        habilita(QStringLiteral("SpeedButton35"), false);
        habilita(QStringLiteral("SpeedButton34"), true);
    };
    RunThenAlways(
        [&] {
            TF_DevolucaoMercadoria& l = lista();
            // Chooses whose titles are listed. Letter "O" uses the rebate order; a grouped order
            // uses its distribution's order; otherwise the returned order itself is used. If order
            // 500 is grouped under order 620, the titles of 620 are shown, and those of 500 when
            // no distribution is found.
            QVariant pedidoTitulos = l.sequencial_pedido;
            if (tipo_devolucao == QLatin1String("O"))
                pedidoTitulos = sequencial_pedido_abatimento;
            else if (l.pedido_agrupado == 1) {
                const QVariant agrupado = pedidoAgrupado();
                if (!agrupado.isNull())
                    pedidoTitulos = agrupado.toList().at(0);
            }
            abreInstrucao(pedidoTitulos,
                          {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("CheckBox1"),
                           QStringLiteral("DBLookupComboBox1"), QStringLiteral("B_Pesquisa"), QStringLiteral("b_seleciona")},
                          codigoInstrucao());
        },
        depois);
}

// The step of page 2. Unlike Instrucao it always lists the titles of the returned order and locks
// fewer controls. Only kinds 0 and 1 preset a code; for others it stays null.
void TF_DevolucaoMercadoriaAssistente::InstrucaoIntegral() {
    auto depois = [this] {
        habilita(QStringLiteral("SpeedButton9"), false);
        habilita(QStringLiteral("SpeedButton7"), true);
    };
    RunThenAlways(
        [&] {
            TF_DevolucaoMercadoria& l = lista();
            const int tipo = Tipo();
            QVariant codigo;
            if (tipo == 0 || tipo == 1)
                codigo = l.Q_Parametros.value(Integral() ? QStringLiteral("codigo_instrucao_integral")
                                                         : QStringLiteral("codigo_instrucao_parcial"));
            abreInstrucao(l.sequencial_pedido,
                          {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("B_Pesquisa")}, codigo);
        },
        depois);
}

// Opens the receipt screen for the customer of the return. Afterwards back is closed and finish
// open, whether or not a title was written off, because the screen gives no result to test.
void TF_DevolucaoMercadoriaAssistente::BaixaTitulo() {
    auto depois = [this] {
        habilita(QStringLiteral("SpeedButton12"), false);
        habilita(QStringLiteral("SpeedButton10"), true);
    };
    RunThenAlways(
        [&] {
            TF_DevolucaoMercadoria& l = lista();
            std::unique_ptr<vizinhos::TF_Recebimento_Titulo> tela = vizinhos::CriaRecebimento(this, session_);
            tela->devolucao = true;
            // Only kinds 0 and 1 count as full returns here; other kinds pass false even when
            // "Integral" is selected.
            tela->devolucao_integral = (Tipo() == 0 || Tipo() == 1) && Integral();
            tela->DataBase = QDate::currentDate();
            tela->ComboBox1 = 2;
            tela->Edit2 = numero(l.codigo_cliente);
            tela->Label2 = session_.SelectValue(QStringLiteral("SELECT razao_social FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
                                                {{QStringLiteral("c"), l.codigo_cliente}})
                               .toString();
            // The preset fields are locked along with the others listed, so the clerk cannot move
            // the receipt to another customer or date.
            tela->Desabilitados = {QStringLiteral("DBLookupComboBox1"), QStringLiteral("DBLookupComboBox3"),
                                   QStringLiteral("DataBase"),          QStringLiteral("ComboBox1"),
                                   QStringLiteral("Edit2"),             QStringLiteral("Edit_Mes"),
                                   QStringLiteral("b_cliente")};
            tela->ShowModal();
            tela->devolucao = false;
        },
        depois);
}

// Loads the returned order into the order record, then opens the order entry on it. Once that has
// run, going back to page 4's predecessor is closed and the way to the shipped products is open.
void TF_DevolucaoMercadoriaAssistente::NovoPedido() {
    auto depois = [this] {
        habilita(QStringLiteral("SpeedButton16"), false);
        habilita(QStringLiteral("SpeedButton15"), true);
    };
    RunThenAlways(
        [&] {
            Registro.Abre(lista().sequencial_pedido);
            // Key list 0 is cleared before the entry screen opens; doing it afterwards would also
            // remove what was put there during the entry.
            LimpaClausulaIn(session_, 0);
            abreDigitacaoPedido();
        },
        depois);
}

// A full return of kind 1 offers to move all boxes from the returned order to the new one, naming
// both in the question; answering no exports nothing. Other returns go straight to the export
// screen with false.
void TF_DevolucaoMercadoriaAssistente::ExportacaoProdutos() {
    const TF_DevolucaoMercadoria& l = lista();
    if (Tipo() == 1 && Integral()) {
        if (Confirm(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) para o pedido destino (%2) gerado?")
                        .arg(numero(l.sequencial_pedido), numero(pedido))))
            abreExportacao(true);
        return;
    }
    abreExportacao(false);
}

// Opens a new payable title for the refund, links it to the return if one was saved, and then sets
// the buttons of the page named by origem. The update must have been committed before, since the
// link row uses its key.
void TF_DevolucaoMercadoriaAssistente::tituloPagar(Origem origem) {
    if (origem == Origem::Pagina9)
        habilita(QStringLiteral("SpeedButton33"), false);
    // Reset on each call, so a title saved on an earlier visit is not linked a second time. Zero
    // means that no title was saved.
    gerou_titulo = 0;
    {
        TF_DevolucaoMercadoria& l = lista();
        std::unique_ptr<vizinhos::TF_Titulo_Pagar> tela = vizinhos::CriaTituloPagar(this, session_);
        tela->Q_TituloPagar_Params.Set(QStringLiteral("empresa"), tela->PrimeiraEmpresa());
        tela->Q_TituloPagar_Params.Set(QStringLiteral("Chave"), 0);
        tela->AbreTitulos();
        tela->utiliza_devolucao = 1;
        tela->v_EmpresaDevolucao = l.DBLookupComboBox1.KeyValue.toDouble();
        tela->v_ClienteDevolucao = l.codigo_cliente_devolucao;
        tela->v_ValorDevolucao = l.valor_devolucao;
        tela->AtivaOuDesativa = true;
        tela->b_parcela_Enabled = false;
        tela->NovoTituloModal();
        // Read inside the block, because the screen is destroyed at its closing brace.
        gerou_titulo = tela->TituloAtual();
    }
    if (gerou_titulo != 0)
        session_.Execute(QStringLiteral("INSERT /*PRG #5123*/ INTO praxo_ven.devolucao_pedido_pagar "
                                        "(id_devolucao_pedido_pagar, id_devolucao_pedido, sequencial_titulo_pagar) VALUES "
                                        "(nextval('praxo_ven.sq_devolucao_pedido_pagar'), :devolucao, :titulo)"),
                         {{QStringLiteral("devolucao"), lista().id_devolucao_pedido},
                          {QStringLiteral("titulo"), gerou_titulo}});
    const bool salvo = gerou_titulo != 0;
    // After a save from page 0 the caption becomes kConcluir while back, cancel and update are
    // turned off, so the clerk can only finish. Without a save the caption is kAvancar, and the
    // next click opens the title screen again. Page 11 follows the same pattern but keeps cancel
    // open.
    switch (origem) {
    case Origem::Pagina0:
        legenda(QStringLiteral("SpeedButton2"), salvo ? kConcluir : kAvancar);
        habilita(QStringLiteral("SpeedButton2"), true);
        for (const char* b : {"SpeedButton1", "SpeedButton25", "B_GerarPedido"})
            habilita(QString::fromLatin1(b), !salvo);
        break;
    // Finish opens on page 9 in either case; only the back button depends on whether a title was
    // saved.
    case Origem::Pagina9:
        habilita(QStringLiteral("SpeedButton35"), !salvo);
        habilita(QStringLiteral("SpeedButton34"), true);
        break;
    case Origem::Pagina11:
        legenda(QStringLiteral("SpeedButton42"), salvo ? kConcluir : kAvancar);
        habilita(QStringLiteral("SpeedButton42"), true);
        habilita(QStringLiteral("SpeedButton43"), !salvo);
        habilita(QStringLiteral("SpeedButton44"), true);
        break;
    }
}

// Opens the receivable screen and starts a new title in it. Unlike tituloPagar it reads no title
// back and writes no link row.
void TF_DevolucaoMercadoriaAssistente::TituloReceber() {
    std::unique_ptr<vizinhos::TF_Titulo_Receber_Novo> tela = vizinhos::CriaTituloReceber(this, session_);
    tela->Q_Titulo_Receber_Params.Set(QStringLiteral("EMPRESA"), tela->PrimeiraEmpresa());
    tela->Q_Titulo_Receber_Params.Set(QStringLiteral("CHAVE"), 0);
    // The three status filters are all set to "S" before the query is opened.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        tela->Q_Titulo_Receber_Params.Set(QString::fromLatin1(p), QStringLiteral("S"));
    tela->AbreTitulos();
    titulo_devolucao = true;
    tela->B_NovoClick();
    // Finish opens once the new-title call has returned, without checking whether a title was
    // saved.
    habilita(QStringLiteral("SpeedButton18"), true);
}

// The flag is set before the dialog closes, so whoever waits for the dialog finds it already
// there. done is called on QDialog directly.
void TF_DevolucaoMercadoriaAssistente::finaliza() {
    lista().assistente_concluido = true;
    QDialog::done(QDialog::Accepted);
}

// Empties the list of returned items and closes as rejected. It does not touch the database, so a
// return already committed remains.
void TF_DevolucaoMercadoriaAssistente::cancela() {
    TF_DevolucaoMercadoria& l = lista();
    // At most one removal per item: a list that refuses to shrink cannot hold the wizard.
    for (int n = l.Q_WorkItemPedido.RecordCount(); n > 0 && !l.Q_WorkItemPedido.IsEmpty(); --n) {
        // RemoveItem deletes the current record, so the cursor goes to the first one before each
        // call. Three items take three passes, after which the list is empty.
        l.Q_WorkItemPedido.First();
        l.RemoveItem();
    }
    l.assistente_concluido = false;
    QDialog::done(QDialog::Rejected);
}

// The warning depends on whether the update was committed, since that part is not undone. No is
// the default answer, and anything but yes keeps the wizard open with its items.
void TF_DevolucaoMercadoriaAssistente::CancelaComPergunta() {
    const QString pergunta =
        atualiza_item ? QStringLiteral("O pedido devolvido já foi atualizado e não será desfeito! Deseja Continuar o Cancelamento? ")
                      : QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ");
    if (Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning), pergunta, mbYes | mbNo, mbNo) != mbYes)
        return;
    cancela();
}

} // namespace praxo
