/*
 * Edits a single settlement line in a modal dialog and hands it back only when confirmed.
 * AlteraRegistro keeps a pointer to the caller's line and works on the copy edicao_, which
 * escreveCampos puts on screen and leCampos reads back. Leaving an amount goes through saiValor,
 * which checks that field, to Atualiza_Valor, which recomputes the gross or the net. B_GravaClick
 * repeats the reading and the computation, stores the line and then copies it to the caller;
 * B_SairClick2 leaves the caller's line untouched.
 */
#include "TF_Recebimento_Titulo_Banco_Detalhe.h"

#include "ControlesDialogo.h"
#include "PesquisasLiquidacao.h"

#include "LiquidacaoDados.h"

#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo::liquidacao {

namespace {

void Habilita(QWidget* w, bool on) {
    w->setEnabled(on);
    // Locked fields take the button-face colour, editable ones the window colour.
    w->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
}

} // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(ContextoLiquidacao& contexto, QWidget* parent)
    : TF_Global_Form5(parent, EnterRule::B), contexto_(contexto) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento Título"));
    B_Novo = AddToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
    B_Grava = AddToolButton(QStringLiteral("B_Grava"), QStringLiteral("Grava"));
    B_Sair2 = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("Sair"));
    // The editor works on a line handed to it, so there is nothing new to create; the button gets
    // no handler.
    B_Novo->setEnabled(false);

    auto* grade = new QGridLayout(Body);
    auto rotulo = [&](const QString& texto, int linha, int coluna) {
        grade->addWidget(new QLabel(texto, Body), linha, coluna);
    };
    // These five show the title's own data and are not read back by leCampos.
    E_Especie = Campo(Body, "E_Especie", true);
    E_Titulo = Campo(Body, "E_Titulo", true);
    E_Vencimento = Campo(Body, "E_Vencimento", true);
    E_Valor = Campo(Body, "E_Valor", true);
    E_Valor_Aberto = Campo(Body, "E_Valor_Aberto", true);
    rotulo(QStringLiteral("Espécie"), 0, 0), grade->addWidget(E_Especie, 0, 1);
    rotulo(QStringLiteral("Título"), 0, 2), grade->addWidget(E_Titulo, 0, 3);
    rotulo(QStringLiteral("Vencimento"), 1, 0), grade->addWidget(E_Vencimento, 1, 1);
    rotulo(QStringLiteral("Valor"), 1, 2), grade->addWidget(E_Valor, 1, 3);
    rotulo(QStringLiteral("Valor em Aberto"), 2, 0), grade->addWidget(E_Valor_Aberto, 2, 1);

    RB_Bruto = new QRadioButton(QStringLiteral("&Bruto"), Body);
    RB_Bruto->setObjectName(QStringLiteral("RB_Bruto"));
    RB_Liquido = new QRadioButton(QStringLiteral("&Líquido"), Body);
    RB_Liquido->setObjectName(QStringLiteral("RB_Liquido"));
    // Set before the toggled signal is connected, so mostra does not run during construction. Both
    // buttons share the parent Body, which makes them exclusive in Qt, and watching one of them is
    // enough to notice either choice.
    RB_Bruto->setChecked(true);
    grade->addWidget(RB_Bruto, 3, 0), grade->addWidget(RB_Liquido, 3, 2);
    VALOR_BRUTO = Campo(Body, "VALOR_BRUTO");
    VALOR_LIQUIDO = Campo(Body, "VALOR_LIQUIDO");
    grade->addWidget(VALOR_BRUTO, 3, 1), grade->addWidget(VALOR_LIQUIDO, 3, 3);

    ACRESCIMO1 = Campo(Body, "ACRESCIMO1");
    ACRESCIMO2 = Campo(Body, "ACRESCIMO2");
    DESCONTO1 = Campo(Body, "DESCONTO1");
    DESCONTO2 = Campo(Body, "DESCONTO2");
    CONTA_CA1 = Campo(Body, "CONTA_CA1");
    CONTA_CA2 = Campo(Body, "CONTA_CA2");
    CONTA_CD1 = Campo(Body, "CONTA_CD1");
    CONTA_CD2 = Campo(Body, "CONTA_CD2");
    L_CA1 = new QLabel(Body), L_CA2 = new QLabel(Body), L_CD1 = new QLabel(Body), L_CD2 = new QLabel(Body);
    L_CA1->setObjectName(QStringLiteral("L_CA1")), L_CA2->setObjectName(QStringLiteral("L_CA2"));
    L_CD1->setObjectName(QStringLiteral("L_CD1")), L_CD2->setObjectName(QStringLiteral("L_CD2"));
    SB_CA1 = BotaoPesquisa(CONTA_CA1, QStringLiteral("SB_CA1"));
    SB_CA2 = BotaoPesquisa(CONTA_CA2, QStringLiteral("SB_CA2"));
    SB_CD1 = BotaoPesquisa(CONTA_CD1, QStringLiteral("SB_CD1"));
    SB_CD2 = BotaoPesquisa(CONTA_CD2, QStringLiteral("SB_CD2"));
    // Rows 0 to 3 are taken above. The four passes of the loop use rows 4 to 7, which leaves row 8
    // for the date and row 9 for the note.
    int linha = 4;
    // Each tuple binds an amount to its account, search button and description label; a wrong
    // pairing here would put the chosen account beside another amount.
    for (auto [texto, valor, conta, botao, descricao] :
         {std::tuple{"Acréscimo", ACRESCIMO1, CONTA_CA1, SB_CA1, L_CA1}, std::tuple{"Acréscimo", ACRESCIMO2, CONTA_CA2, SB_CA2, L_CA2},
          std::tuple{"Desconto", DESCONTO1, CONTA_CD1, SB_CD1, L_CD1}, std::tuple{"Desconto", DESCONTO2, CONTA_CD2, SB_CD2, L_CD2}}) {
        rotulo(QString::fromUtf8(texto), linha, 0);
        grade->addWidget(valor, linha, 1);
        grade->addWidget(conta, linha, 2);
        grade->addWidget(botao, linha, 3);
        grade->addWidget(descricao, linha, 4);
        // The init-capture copies the pointer because C++17 does not allow a structured binding to
        // be captured by its bare name.
        connect(botao, &QToolButton::clicked, this, [this, conta = conta] { RunGuarded([this, conta] { PesquisaConta(conta); }); });
        LigaSaida(valor, [this, valor = valor] { saiValor(valor); });
        // Leaving an account only refreshes the descriptions; a missing account is refused later,
        // by B_GravaClick.
        connect(conta, &QLineEdit::editingFinished, this, [this] { descricoes(); });
        ++linha;
    }
    DATA = new QDateEdit(Body);
    DATA->setObjectName(QStringLiteral("DATA"));
    DATA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DATA->setCalendarPopup(true);
    rotulo(QStringLiteral("Data"), linha, 0), grade->addWidget(DATA, linha, 1);
    OBSERVACAO = Campo(Body, "OBSERVACAO");
    OBSERVACAO->setMaxLength(512);
    rotulo(QStringLiteral("Observações"), linha + 1, 0), grade->addWidget(OBSERVACAO, linha + 1, 1, 1, 4);

    // Gross and net have no account or search, so they are connected here instead of in the loop
    // above.
    for (QLineEdit* valor : {VALOR_BRUTO, VALOR_LIQUIDO})
        LigaSaida(valor, [this, valor] { saiValor(valor); });
    for (QLineEdit* valor : {VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2})
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The radio pair swaps which value is typed; it does not recompute.
    connect(RB_Bruto, &QRadioButton::toggled, this, [this](bool) { mostra(); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GravaClick(); }); });
    connect(B_Sair2, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_SairClick2(); }); });
}

// The caller's line must stay in place until this returns, because B_GravaClick writes through the
// stored pointer. The same dialog object can be opened again for other lines.
int TF_Recebimento_Titulo_Banco_Detalhe::AlteraRegistro(LinhaLiquidacao& linha) {
    linha_ = &linha;
    edicao_ = linha;
    // Reset before showing, so any way of closing other than a successful "Grava" answers 0.
    Tag = 0;
    LiquidacaoDados dados(contexto_.session);
    if (auto t = dados.Titulo(linha.titulo)) {
        E_Especie->setText(t->codigoEspecie);
        E_Titulo->setText(t->numeroTitulo);
        E_Vencimento->setText(t->vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        E_Valor->setText(FormataValor(t->valor));
        E_Valor_Aberto->setText(FormataValor(t->valorAberto));
    }
    escreveCampos(edicao_);
    const PermissoesLinha p = dados.Permissoes(contexto_.empresaLocal);
    // An addition or discount is open only if the company permits it and the opener has not
    // limited the editor to accounts. With valorA1 granted but somenteContas_ on, ACRESCIMO1 is
    // locked while CONTA_CA1 still follows contaCa1.
    const bool valores = !somenteContas_;
    Habilita(CONTA_CA1, p.contaCa1), Habilita(CONTA_CA2, p.contaCa2);
    Habilita(CONTA_CD1, p.contaCd1), Habilita(CONTA_CD2, p.contaCd2);
    SB_CA1->setEnabled(p.contaCa1), SB_CA2->setEnabled(p.contaCa2);
    SB_CD1->setEnabled(p.contaCd1), SB_CD2->setEnabled(p.contaCd2);
    Habilita(ACRESCIMO1, valores && p.valorA1), Habilita(ACRESCIMO2, valores && p.valorA2);
    Habilita(DESCONTO1, valores && p.valorD1), Habilita(DESCONTO2, valores && p.valorD2);
    // Locked unless the opener has called HabilitaData(true) beforehand.
    Habilita(DATA, habilitaData_);
    RB_Bruto->setEnabled(valores);
    RB_Liquido->setEnabled(valores);
    // Called directly because the radio choice carries over from the previous opening, so no
    // toggled signal need arrive to set the two fields.
    mostra();
    descricoes();
    // Decided after the locks are set, since a disabled widget cannot take the keyboard focus.
    if (DATA->isEnabled())
        DATA->setFocus();
    else
        (RB_Bruto->isChecked() ? VALOR_BRUTO : VALOR_LIQUIDO)->setFocus();
    RunModal(*this);
    return Tag;
}

// Opens the one of gross and net that is typed and locks the one that is computed; in
// accounts-only mode both are locked.
void TF_Recebimento_Titulo_Banco_Detalhe::mostra() {
    const bool bruto = RB_Bruto->isChecked();
    Habilita(VALOR_BRUTO, bruto && !somenteContas_);
    Habilita(VALOR_LIQUIDO, !bruto && !somenteContas_);
}

void TF_Recebimento_Titulo_Banco_Detalhe::escreveCampos(const LinhaLiquidacao& l) {
    VALOR_BRUTO->setText(FormataValor(l.bruto));
    VALOR_LIQUIDO->setText(FormataValor(l.liquido));
    ACRESCIMO1->setText(FormataValor(l.acrescimo1));
    ACRESCIMO2->setText(FormataValor(l.acrescimo2));
    DESCONTO1->setText(FormataValor(l.desconto1));
    DESCONTO2->setText(FormataValor(l.desconto2));
    CONTA_CA1->setText(l.contaCa1);
    CONTA_CA2->setText(l.contaCa2);
    CONTA_CD1->setText(l.contaCd1);
    CONTA_CD2->setText(l.contaCd2);
    // A line without a valid date is offered the base date, which leCampos then reads back as the
    // line's own.
    DATA->setDate(l.data.isValid() ? l.data : contexto_.dataBase);
    OBSERVACAO->setText(l.observacao);
}

// Leaving an amount whose text is not one refuses it, naming the field; a bad text left in
// another amount is named where that one is left, or by "Grava".
void TF_Recebimento_Titulo_Banco_Detalhe::saiValor(QLineEdit* campo) {
    // Reads into a scratch copy that is dropped afterwards; this step only checks the text, and
    // Atualiza_Valor does the real update.
    LinhaLiquidacao l = edicao_;
    QString erro;
    if (!leCampos(l, erro, campo)) {
        ShowError(erro);
        throw Abort();
    }
    Atualiza_Valor();
}

// Stops at the first bad amount, when l may already hold the amounts read before it. Callers
// therefore pass a copy of edicao_ and drop it on failure.
bool TF_Recebimento_Titulo_Banco_Detalhe::leCampos(LinhaLiquidacao& l, QString& erro, const QLineEdit* somente) const {
    // The table points into l, so a new amount needs just one more row to be read, checked and
    // named in the message.
    const struct {
        QLineEdit* campo;
        Centavos* valor;
        const char* nome;
    } valores[] = {{VALOR_BRUTO, &l.bruto, "Bruto"},          {VALOR_LIQUIDO, &l.liquido, "Líquido"},
                   {ACRESCIMO1, &l.acrescimo1, "Acréscimo 1"}, {ACRESCIMO2, &l.acrescimo2, "Acréscimo 2"},
                   {DESCONTO1, &l.desconto1, "Desconto 1"},    {DESCONTO2, &l.desconto2, "Desconto 2"}};
    for (const auto& v : valores) {
        if (somente && v.campo != somente)
            continue;
        if (!CentavosDigitados(v.campo->text(), *v.valor)) {
            erro = QStringLiteral("Valor inválido em %1: \"%2\"").arg(QString::fromUtf8(v.nome), v.campo->text());
            return false;
        }
    }
    // A single-field check ends here and leaves accounts, date and note in l as they were.
    if (somente)
        return true;
    l.contaCa1 = CONTA_CA1->text().trimmed();
    l.contaCa2 = CONTA_CA2->text().trimmed();
    l.contaCd1 = CONTA_CD1->text().trimmed();
    l.contaCd2 = CONTA_CD2->text().trimmed();
    l.data = DATA->date();
    l.observacao = OBSERVACAO->text();
    return true;
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    LinhaLiquidacao l = edicao_;
    QString erro;
    if (!leCampos(l, erro))
        return;  // the bad text stays for the user to correct; "Grava" names it
    // The typed side leads and the other is derived from it: with RB_Bruto checked the net is
    // recomputed, otherwise the gross.
    AtualizaValor(l, RB_Bruto->isChecked() ? ValorDigitado::Bruto : ValorDigitado::Liquido);
    // Keeps accounts, date and note as well as the amounts, since leCampos read the whole form.
    edicao_ = l;
    // Every amount reads as money once it is taken ("3,5" is "3,50").
    VALOR_BRUTO->setText(FormataValor(l.bruto));
    VALOR_LIQUIDO->setText(FormataValor(l.liquido));
    ACRESCIMO1->setText(FormataValor(l.acrescimo1));
    ACRESCIMO2->setText(FormataValor(l.acrescimo2));
    DESCONTO1->setText(FormataValor(l.desconto1));
    DESCONTO2->setText(FormataValor(l.desconto2));
}

void TF_Recebimento_Titulo_Banco_Detalhe::descricoes() {
    LiquidacaoDados dados(contexto_.session);
    L_CA1->setText(dados.DescricaoConta(CONTA_CA1->text(), contexto_.empresaLocal));
    L_CA2->setText(dados.DescricaoConta(CONTA_CA2->text(), contexto_.empresaLocal));
    L_CD1->setText(dados.DescricaoConta(CONTA_CD1->text(), contexto_.empresaLocal));
    L_CD2->setText(dados.DescricaoConta(CONTA_CD2->text(), contexto_.empresaLocal));
}

// A search closed without a choice leaves the account as it was.
void TF_Recebimento_Titulo_Banco_Detalhe::PesquisaConta(QLineEdit* campo) {
    campo->setFocus();
    const QVariant conta = AbrePesquisa(contexto_.session, this, PesquisaContaContabil(contexto_.empresaLocal));
    if (conta.isNull())
        return;
    campo->setText(conta.toString());
    // setText does not emit editingFinished, so the descriptions have to be refreshed by hand.
    descricoes();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick() {
    CommitFocusedEditor(*this);
    // Work stays in a local copy until the line is stored, so a refusal or a failed write changes
    // neither edicao_ nor the caller's line.
    LinhaLiquidacao l = edicao_;
    QString erro;
    if (!leCampos(l, erro)) {
        ShowError(erro);
        throw Abort();
    }
    // Computed again because switching between gross and net recomputes nothing, and
    // Atualiza_Valor gives up quietly while some amount is unreadable.
    AtualizaValor(l, RB_Bruto->isChecked() ? ValorDigitado::Bruto : ValorDigitado::Liquido);
    // An empty answer means no account is missing; otherwise the text is the message to show.
    const QString falta = ContaFaltando(l);
    if (!falta.isEmpty()) {
        ShowError(falta);
        throw Abort();
    }
    // Return mode keeps the edits for the return's own transaction; ordinary mode writes them.
    if (OnGrava)
        OnGrava(l);
    else if (!contexto_.devolucao)
        LiquidacaoDados(contexto_.session).AtualizaLinha(l, contexto_.empresaLocal);
    // Reached only after the chosen write, if any, returned without throwing, so the caller's copy
    // does not run ahead of what was stored.
    edicao_ = l;
    *linha_ = l;
    // Set before closing, because AlteraRegistro answers Tag as soon as RunModal returns.
    Tag = 1;
    done(Accepted);
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick2() {
    Tag = 0;
    done(Rejected);
}

} // namespace praxo::liquidacao
