/*
 * Settles the session's title lines with a list of cheques in a modal dialog. The lines are read
 * from and changed in the session's stored data, while the cheques live only in the Cheques vector
 * until B_OKClick passes them to GravaCheques. The handlers that change either list call carrega,
 * which refills both tables and totals, and those that change a count also call habilitaAdiciona.
 * Executa prepares the account and buttons, blocks in RunModal and answers gravado_, which
 * B_OKClick sets once the totals agree and any write has succeeded.
 */
#include "TF_Recebimento_Titulo_Cheque.h"

#include "ControlesDialogo.h"
#include "PainelConta.h"
#include "TF_Recebimento_Titulo_Banco_Detalhe.h"
#include "TF_Recebimento_Titulo_Cheque_Detalhe.h"

#include "database/Session.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo::liquidacao {

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(ContextoLiquidacao& contexto, QWidget* parent)
    : TFilter(parent), Detalhe(new TF_Recebimento_Titulo_Cheque_Detalhe(contexto, this)), contexto_(contexto),
      dados_(contexto.session), linhaEditor_(new TF_Recebimento_Titulo_Banco_Detalhe(contexto, this)) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    auto* corpo = new QVBoxLayout(Body);
    conta_ = new PainelConta(contexto, dados_, true, Body, this);
    // These members point at the panel's widgets, so the dialog and conta_ work on the same
    // account field.
    Edit3 = conta_->Edit3, SB_Conta = conta_->SB_Conta;
    L_Conta = conta_->L_Conta, L_Banco = conta_->L_Banco, L_Agencia = conta_->L_Agencia;
    auto* conta = new QGridLayout;
    conta_->Coloca(*conta, 0);
    corpo->addLayout(conta);

    auto* titulos = new QGroupBox(QStringLiteral("Títulos"), Body);
    auto* ct = new QVBoxLayout(titulos);
    // The column order must match the cells carrega writes; the same goes for DBGrid2 below.
    DBGrid1 = Grade(titulos, "DBGrid1",
                    {QStringLiteral("Espécie"), QStringLiteral("Título"), QStringLiteral("Valor"), QStringLiteral("Acréscimos"),
                     QStringLiteral("Descontos"), QStringLiteral("Líquido")});
    ct->addWidget(DBGrid1);
    auto* bt = new QHBoxLayout;
    B_ModificaTitulo = Botao(titulos, "B_ModificaTitulo", "Modifica");
    B_ExcluiTitulo = Botao(titulos, "B_ExcluiTitulo", "Exclui");
    L_TotalTitulos = Rotulo(titulos, "L_TotalTitulos");
    bt->addWidget(B_ModificaTitulo), bt->addWidget(B_ExcluiTitulo), bt->addStretch(), bt->addWidget(L_TotalTitulos);
    ct->addLayout(bt);
    corpo->addWidget(titulos);

    auto* cheques = new QGroupBox(QStringLiteral("Cheques"), Body);
    auto* cc = new QVBoxLayout(cheques);
    DBGrid2 = Grade(cheques, "DBGrid2",
                    {QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Cheque"),
                     QStringLiteral("Sacado"), QStringLiteral("Valor")});
    cc->addWidget(DBGrid2);
    auto* bc = new QHBoxLayout;
    B_Adiciona = Botao(cheques, "B_Adiciona", "Adiciona");
    B_ModificaCheque = Botao(cheques, "B_ModificaCheque", "Modifica");
    B_ExcluiCheque = Botao(cheques, "B_ExcluiCheque", "Exclui");
    L_TotalCheques = Rotulo(cheques, "L_TotalCheques");
    bc->addWidget(B_Adiciona), bc->addWidget(B_ModificaCheque), bc->addWidget(B_ExcluiCheque), bc->addStretch();
    bc->addWidget(L_TotalCheques);
    cc->addLayout(bc);
    corpo->addWidget(cheques);

    // The handlers can throw, and exceptions must not leave a Qt slot, so each one runs inside
    // RunGuarded.
    connect(B_Adiciona, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_AdicionaClick(); }); });
    connect(B_ModificaCheque, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ModificaChequeClick(); }); });
    connect(B_ExcluiCheque, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ExcluiChequeClick(); }); });
    connect(B_ModificaTitulo, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ModificaTituloClick(); }); });
    connect(B_ExcluiTitulo, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ExcluiTituloClick(); }); });
}

bool TF_Recebimento_Titulo_Cheque::Executa() {
    const bool novo = operacao_cheque == QLatin1String("N");
    // Only operation "N" may add or remove; with another value existing lines and cheques can
    // still be modified.
    B_Adiciona->setEnabled(novo), B_ExcluiCheque->setEnabled(novo), B_ExcluiTitulo->setEnabled(novo);
    carrega();
    if (const auto tipo = dados_.Tipo(contexto_.tipoBaixa)) {
        Edit3->setText(tipo->numeroConta);
        Editavel(Edit3, tipo->permiteAlterarConta);
    }
    // Read after the settlement type has been applied, so the search is offered only when the
    // account may be typed.
    SB_Conta->setEnabled(!Edit3->isReadOnly());
    conta_->Edit3Exit(false);
    // Cleared before showing, so a cancelled dialog answers false.
    gravado_ = false;
    RunModal(*this);
    return gravado_;
}

// Rebuilds both tables from their sources: titles from the stored lines, cheques from the vector
// in memory. Row numbers equal vector indexes in both, and the handlers rely on that.
void TF_Recebimento_Titulo_Cheque::carrega() {
    linhas_ = dados_.Linhas();
    DBGrid1->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const LinhaLiquidacao& l = linhas_[size_t(i)];
        const auto t = dados_.Titulo(l.titulo);
        Preenche(DBGrid1, i,
                 {t ? t->codigoEspecie : QString(), t ? t->numeroTitulo : QString(), FormataValor(l.bruto),
                  FormataValor(l.Acrescimos()), FormataValor(l.Descontos()), FormataValor(l.liquido)});
    }
    // An existing selection is kept, because B_AdicionaClick copies the customer from the current
    // title; the first row is chosen only when none is current.
    if (!linhas_.empty() && DBGrid1->currentRow() < 0)
        DBGrid1->selectRow(0);
    L_TotalTitulos->setText(FormataValor(dados_.TotalLiquido()));
    DBGrid2->setRowCount(int(Cheques.size()));
    Centavos total = 0;
    for (int i = 0; i < int(Cheques.size()); ++i) {
        const Cheque& c = Cheques[size_t(i)];
        // Runs one query per cheque at each reload. A customer that is not found gives an invalid
        // value, which shows as blank text.
        const QVariant cliente = contexto_.session.SelectValue(
            QStringLiteral("SELECT razao_social FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
            {{QStringLiteral("c"), QVariant::fromValue<qlonglong>(c.codigoCliente)}});
        Preenche(DBGrid2, i,
                 {c.codigoBanco, c.codigoAgencia, c.numeroConta, c.numeroCheque, cliente.toString(), FormataValor(c.valor)});
        total += c.valor;
    }
    L_TotalCheques->setText(FormataValor(total));
}

// With two titles the button is on while there is no cheque and goes off after the first. With one
// title it stays on however many cheques there are. It has to be called after carrega, which
// refreshes linhas_.
void TF_Recebimento_Titulo_Cheque::habilitaAdiciona() {
    // Two or more titles are paid with exactly one cheque.
    B_Adiciona->setEnabled(operacao_cheque == QLatin1String("N") && !(linhas_.size() >= 2 && !Cheques.empty()));
}

void TF_Recebimento_Titulo_Cheque::B_AdicionaClick() {
    // Executa enables the button from the operation alone, so the one-cheque rule is tested again
    // here and the button is corrected.
    if (linhas_.size() >= 2 && !Cheques.empty()) {
        habilitaAdiciona();
        return;
    }
    // A new cheque takes the account the check found.
    if (conta_->Sequencial() == 0 && !conta_->Confere())
        return;
    Cheque c;
    // currentRow is -1 when no row is current; the first title is used then.
    const int atual = qMax(0, DBGrid1->currentRow());
    if (!linhas_.empty()) {
        // The cheque starts with the customer, empenho and representative of the selected title;
        // if the title is not found they keep their initial values.
        if (const auto t = dados_.Titulo(linhas_[size_t(atual)].titulo)) {
            c.codigoCliente = t->codigoCliente;
            c.codigoEmpenho = t->codigoEmpenho;
            c.codigoRepresentante = t->codigoRepresentante;
        }
    }
    // The species comes from the company's parameters; without a matching row the value is invalid
    // and codigoEspecie becomes an empty string.
    const QVariant especie = contexto_.session.SelectValue(
        QStringLiteral("SELECT e.codigo_especie FROM praxo_fin.parametros p JOIN praxo_fin.especie_titulo e "
                       "ON e.sequencial_especie_titulo = p.sequencial_especie_cheque WHERE p.codigo_empresa = :e"),
        {{QStringLiteral("e"), contexto_.empresaLocal}});
    c.codigoEspecie = especie.toString();
    c.contaCorrente = conta_->Sequencial();
    // The first cheque is offered the lines' whole net total.
    if (Cheques.empty())
        c.valor = dados_.TotalLiquido();
    // The cheque joins the list only when its editor confirms it; nothing is written to the
    // database by this handler.
    if (Detalhe->Edita(c, true))
        Cheques.push_back(c);
    carrega();
    habilitaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::B_ModificaChequeClick() {
    const int i = LinhaEscolhida(DBGrid2, Cheques.size());
    if (i < 0)
        return;
    Detalhe->B_Novo->setEnabled(false);
    // The editor gets a copy, so a cancelled edit leaves the listed cheque unchanged.
    Cheque c = Cheques[size_t(i)];
    if (Detalhe->Edita(c, false))
        Cheques[size_t(i)] = c;
    // The number of cheques is the same as before, so the add button needs no new decision.
    carrega();
}

void TF_Recebimento_Titulo_Cheque::B_ExcluiChequeClick() {
    const int i = LinhaAExcluir(DBGrid2, Cheques.size());
    if (i < 0)
        return;
    Cheques.erase(Cheques.begin() + i);
    carrega();
    // Removing the only cheque of several titles makes adding possible again.
    habilitaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::B_ModificaTituloClick() {
    const int i = LinhaEscolhida(DBGrid1, linhas_.size());
    if (i < 0)
        return;
    // The editor holds a reference to this element, so the reload, which replaces linhas_, has to
    // wait until it returns.
    linhaEditor_->AlteraRegistro(linhas_[size_t(i)]);
    carrega();
}

void TF_Recebimento_Titulo_Cheque::B_ExcluiTituloClick() {
    const int i = LinhaAExcluir(DBGrid1, linhas_.size());
    if (i < 0)
        return;
    dados_.ExcluiLinha(linhas_[size_t(i)].titulo);
    carrega();
    // Going from two titles to one lifts the one-cheque limit, so the button may come back on.
    habilitaAdiciona();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick() {
    RunGuarded([this] {
        // Summed from the list itself, not taken from L_TotalCheques, which holds only formatted
        // text.
        Centavos cheques = 0;
        for (const Cheque& c : Cheques)
            cheques += c.valor;
        // The totals are compared as they are shown, to the cent.
        if (FormataValor(dados_.TotalLiquido()) != FormataValor(cheques)) {
            ShowWarning(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                                       "Processamento Cancelado."));
            throw Abort();
        }
        // Equal totals do not prove there is something to settle: with both lists empty, zero
        // matches zero and the comparison above passes.
        if (Cheques.empty() || linhas_.empty())
            throw Error(QStringLiteral("Nenhum título ou cheque para a baixa !"));
        // With another operation nothing is written here; the dialog still closes as accepted and
        // the edited cheques remain in Cheques.
        if (operacao_cheque == QLatin1String("N"))
            dados_.GravaCheques(Cheques, contexto_.dataBase, contexto_.empresaLocal, contexto_.tipoBaixa);
        // Set after the write, so an exception from GravaCheques leaves it false and skips done,
        // keeping the cheques in the open dialog.
        gravado_ = true;
        contexto_.reativaSql();
        done(Accepted);
    });
}

// gravado_ needs no reset here, since Executa cleared it before showing. Changes made to the title
// lines meanwhile are not undone.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick() {
    // Nothing was written: the cheques were only kept here.
    Cheques.clear();
    done(Rejected);
}

} // namespace praxo::liquidacao
