/*
 * Edits one received cheque in a modal dialog and copies the fields back to the caller's Cheque
 * when they pass the checks on save. Edita loads the fields, sets up the reader and runs the
 * dialog; its result is gravado_, which B_GravaClick alone sets to true. Magnetic lines reach
 * LeLinha by two routes, the Leitor signal and the exit from the code field, and both fill the
 * same widgets. The reader setting decides which fields can be typed in, so Edita reads it again
 * on each opening, before the dialog is shown.
 */
#include "TF_Recebimento_Titulo_Cheque_Detalhe.h"

#include "ControlesDialogo.h"
#include "PesquisasLiquidacao.h"
#include "receivables/TitleSearches.h"

#include "ContextoLiquidacao.h"
#include "LeitorCheque.h"

#include "database/Session.h"
#include "database/Query.h"
#include "database/SessionRoutines.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "routines/files/SystemRoutines.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace praxo::liquidacao {

// Builds the widgets and connects them; no cheque is loaded until Edita. Handlers that may throw
// run inside RunGuarded, because they query the database or leave through Abort.
TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(ContextoLiquidacao& contexto, QWidget* parent)
    : TF_Global_Form5(parent, EnterRule::B), Leitor(new LeitorCheque(this)), contexto_(contexto) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhe Recebimento Cheque"));
    B_Novo = AddToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
    B_Grava = AddToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Sair2 = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("Sair"));
    B_Configurar = AddToolButton(QStringLiteral("B_Configurar"), QStringLiteral("Configurar"));
    B_Novo->setEnabled(false);

    auto* g = new QGridLayout(Body);
    CODIGO_BANCO = Campo(Body, "CODIGO_BANCO");
    L_Banco = new QLabel(Body);
    L_Banco->setObjectName(QStringLiteral("L_Banco"));
    CODIGO_AGENCIA = Campo(Body, "CODIGO_AGENCIA");
    NUMERO_CONTA = Campo(Body, "NUMERO_CONTA");
    NUMERO_CHEQUE = Campo(Body, "NUMERO_CHEQUE");
    CODIGO_BARRA = Campo(Body, "CODIGO_BARRA");
    CODIGO_BARRA->setMaxLength(64);
    B_CodigoBarra = new QToolButton(Body);
    B_CodigoBarra->setObjectName(QStringLiteral("B_CodigoBarra"));
    B_CodigoBarra->setText(QStringLiteral("..."));
    L_Leitor = new QLabel(QStringLiteral("●"), Body);
    L_Leitor->setObjectName(QStringLiteral("L_Leitor"));
    L_Leitor->setToolTip(QStringLiteral("Leitor Desativado"));
    CODIGO_ESPECIE = Campo(Body, "CODIGO_ESPECIE");
    VENCIMENTO_ORIGINAL = new QDateEdit(Body);
    VENCIMENTO_ORIGINAL->setObjectName(QStringLiteral("VENCIMENTO_ORIGINAL"));
    VENCIMENTO = new QDateEdit(Body);
    VENCIMENTO->setObjectName(QStringLiteral("VENCIMENTO"));
    for (QDateEdit* d : {VENCIMENTO_ORIGINAL, VENCIMENTO}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    L_Cliente = new QLabel(Body);
    L_Cliente->setObjectName(QStringLiteral("L_Cliente"));
    PORTADOR = Campo(Body, "PORTADOR");
    VALOR = Campo(Body, "VALOR");
    // Next free grid row. linha increases it after placing a row, so l - 1 is the row just added:
    // "Código Barras" goes to row 0, l becomes 1, and L_Leitor lands in row 0, column 3.
    int l = 0;
    auto linha = [&](const QString& texto, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(texto, Body), l, 0);
        g->addWidget(a, l, 1);
        if (b)
            g->addWidget(b, l, 2);
        ++l;
    };
    linha(QStringLiteral("Código Barras"), CODIGO_BARRA, B_CodigoBarra);
    g->addWidget(L_Leitor, l - 1, 3);
    SB_Banco = BotaoPesquisa(CODIGO_BANCO, QStringLiteral("SB_Banco"));
    SB_Especie = BotaoPesquisa(CODIGO_ESPECIE, QStringLiteral("SB_Especie"));
    L_Especie = new QLabel(Body);
    L_Especie->setObjectName(QStringLiteral("L_Especie"));
    linha(QStringLiteral("Banco"), CODIGO_BANCO, SB_Banco);
    g->addWidget(L_Banco, l - 1, 3);
    linha(QStringLiteral("Agência"), CODIGO_AGENCIA);
    linha(QStringLiteral("Conta"), NUMERO_CONTA);
    linha(QStringLiteral("Cheque"), NUMERO_CHEQUE);
    linha(QStringLiteral("Espécie"), CODIGO_ESPECIE, SB_Especie);
    g->addWidget(L_Especie, l - 1, 3);
    linha(QStringLiteral("Vencimento Original"), VENCIMENTO_ORIGINAL);
    linha(QStringLiteral("Vencimento"), VENCIMENTO);
    linha(QStringLiteral("Sacado"), L_Cliente);
    linha(QStringLiteral("Portador"), PORTADOR);
    linha(QStringLiteral("Valor"), VALOR);

    LigaSaida(CODIGO_BANCO, [this] { CODIGO_BANCOExit(); });
    LigaSaida(CODIGO_ESPECIE, [this] { CODIGO_ESPECIEExit(); });
    connect(SB_Banco, &QToolButton::clicked, this, [this] { RunGuarded([this] { SB_BancoClick(); }); });
    connect(SB_Especie, &QToolButton::clicked, this, [this] { RunGuarded([this] { SB_EspecieClick(); }); });
    LigaSaida(CODIGO_BARRA, [this] { CODIGO_BARRAExit(); });
    // Unlocks the code field for typing by hand. CODIGO_BARRAExit locks it again once the typed
    // line has been accepted.
    connect(B_CodigoBarra, &QToolButton::clicked, this, [this] {
        Editavel(CODIGO_BARRA, true);
        CODIGO_BARRA->setFocus();
    });
    // Applies while a new cheque is being entered: a date before today is refused and the focus
    // returns, otherwise the date is copied to VENCIMENTO. A different VENCIMENTO therefore has to
    // be typed after this field. When an existing cheque is edited, the two dates stay
    // independent.
    connect(VENCIMENTO_ORIGINAL, &QDateEdit::editingFinished, this, [this] {
        if (!inserindo_)
            return;
        if (VENCIMENTO_ORIGINAL->date() < QDate::currentDate()) {
            ShowError(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
            VENCIMENTO_ORIGINAL->setFocus();
            return;
        }
        VENCIMENTO->setDate(VENCIMENTO_ORIGINAL->date());
    });
    connect(B_Grava, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GravaClick(); }); });
    // Leaves gravado_ false, so Edita reports that nothing was saved and the caller's cheque keeps
    // its values.
    connect(B_Sair2, &QToolButton::clicked, this, [this] { done(Rejected); });
    connect(B_Configurar, &QToolButton::clicked, this, [this] { RunGuarded([this] { configuraLeitor(); }); });
    // A line also gets through when the application has no active window at all, for instance
    // while another program has the focus. It is dropped when another window of this application
    // is the active one.
    connect(Leitor, &LeitorCheque::Linha, this, [this](const QString& linha) {
        // Lines are taken only while this dialog is the active window.
        if (isActiveWindow() || QApplication::activeWindow() == nullptr)
            RunGuarded([this, &linha] { LeLinha(linha); });
    });
    // The reader's state is told by the tooltip; the symbol itself does not change.
    connect(Leitor, &LeitorCheque::LampadaMudou, this, [this](bool ligada) {
        L_Leitor->setToolTip(ligada ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    });
}

// Keeps a pointer to the caller's cheque, which must stay alive until the modal loop ends.
// inserindo is used by the date handler and by CODIGO_BARRAExit, so it is set before any field can
// be left. The return value comes from gravado_, not from the dialog's result code.
bool TF_Recebimento_Titulo_Cheque_Detalhe::Edita(Cheque& cheque, bool inserindo) {
    cheque_ = &cheque;
    inserindo_ = inserindo;
    gravado_ = false;
    CODIGO_BANCO->setText(cheque.codigoBanco);
    CODIGO_AGENCIA->setText(cheque.codigoAgencia);
    NUMERO_CONTA->setText(cheque.numeroConta);
    NUMERO_CHEQUE->setText(cheque.numeroCheque);
    CODIGO_BARRA->setText(cheque.codigoBarra);
    CODIGO_ESPECIE->setText(cheque.codigoEspecie);
    // A cheque without valid dates opens with today's date in their place.
    VENCIMENTO_ORIGINAL->setDate(cheque.vencimentoOriginal.isValid() ? cheque.vencimentoOriginal : QDate::currentDate());
    VENCIMENTO->setDate(cheque.vencimento.isValid() ? cheque.vencimento : QDate::currentDate());
    PORTADOR->setText(cheque.portador);
    VALOR->setText(FormataValor(cheque.valor));
    const QVariant cliente = contexto_.session.SelectValue(
        QStringLiteral("SELECT razao_social FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
        {{QStringLiteral("c"), QVariant::fromValue<qlonglong>(cheque.codigoCliente)}});
    L_Cliente->setText(cliente.toString());
    // Text set from code does not count as leaving a field, so the two name lookups are called
    // directly to fill the labels.
    CODIGO_BANCOExit();
    CODIGO_ESPECIEExit();

    utiliza_leitor_cheque = LiquidacaoDados(contexto_.session).Configuracao("utiliza_leitor_cheque") ? 1 : 0;
    const bool leitor = utiliza_leitor_cheque == 1;
    B_Configurar->setVisible(leitor);
    L_Leitor->setVisible(leitor);
    // With a reader in use, the four fields that a magnetic line fills are closed to typing. Kind,
    // dates, bearer and value are not on that line and stay open.
    for (QLineEdit* e : {CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE})
        Editavel(e, !leitor);
    SB_Banco->setEnabled(!leitor);
    if (!leitor) {
        Editavel(CODIGO_BARRA, false);
        B_CodigoBarra->setEnabled(false);
    } else {
        // When configuraLeitor fails it has already opened the code field for typing, and setting
        // the locks here would undo that. On success, type "L" gets an open field and a disabled
        // unlock button; other types get a locked field and an enabled button.
        if (configuraLeitor()) {
            const bool digita = Tipo_Leitor == QLatin1String("L");
            Editavel(CODIGO_BARRA, digita);
            B_CodigoBarra->setEnabled(!digita);
        }
        CODIGO_BARRA->setFocus();
    }
    RunModal(*this);
    return gravado_;
}

// Looks up this workstation's reader for the current company and opens the port when its type is
// "S". Edita calls it on opening and B_Configurar calls it again on request. True means that no
// error occurred, not that a port is open.
bool TF_Recebimento_Titulo_Cheque_Detalhe::configuraLeitor() {
    // Cleared first, so that a missing row or a failed query does not leave the type from an
    // earlier call.
    Tipo_Leitor.clear();
    try {
        Session& s = contexto_.session;
        Query q(s);
        q.SQL = QStringLiteral("SELECT coalesce(tipo_leitor, '') AS tipo_leitor, coalesce(porta_leitor, 'COM2') AS porta, "
                               "coalesce(bits_segundos_leitor, 0) AS bits, coalesce(bits_dados_leitor, 0) AS dados, "
                               "coalesce(bits_parada_leitor, 1)::float8 AS parada, coalesce(paridade_leitor, '') AS paridade, "
                               "coalesce(controle_fluxo_leitor, '') AS fluxo FROM praxo_pcp.parametro_balanca "
                               "WHERE codigo_empresa = :empresa AND estacao = :estacao");
        // The station name is compared in upper case, so the table must hold it that way: a
        // machine called "caixa1" matches a row with "CAIXA1".
        q.ParamByName(QStringLiteral("empresa"), EmpresaAtual(s)).ParamByName(QStringLiteral("estacao"), NomeEstacao().toUpper());
        q.Open();
        if (q.IsEmpty()) {
            Leitor->Fecha();
            return true;  // no row: no port; the code button unlocks typing
        }
        Tipo_Leitor = q.FieldByName(QStringLiteral("tipo_leitor")).AsString().trimmed();
        // Type "S" alone needs the serial port. For other types the port settings are not even
        // read.
        if (Tipo_Leitor != QLatin1String("S"))
            return true;
        const modality::ReaderSettings settings{q.FieldByName(QStringLiteral("porta")).AsString(),
                                                q.FieldByName(QStringLiteral("bits")).AsInteger(),
                                                q.FieldByName(QStringLiteral("dados")).AsInteger(),
                                                q.FieldByName(QStringLiteral("parada")).AsFloat(),
                                                q.FieldByName(QStringLiteral("paridade")).AsString(),
                                                q.FieldByName(QStringLiteral("fluxo")).AsString()};
        // A refused connection is thrown so that it shares the handler below with database errors:
        // same message, same fallback to typing.
        if (!Leitor->Conecta(settings))
            throw Error(MensagemLeitorCheque());
        return true;
    } catch (const std::exception&) {
        ShowError(MensagemLeitorCheque());
        // Typing stays possible.
        B_CodigoBarra->setEnabled(false);
        Editavel(CODIGO_BARRA, true);
        return false;
    }
}

// Parses the line before touching any widget, so a rejected line leaves the fields as they were.
// An accepted one overwrites bank, agency, cheque number, account and code, including values
// already there.
bool TF_Recebimento_Titulo_Cheque_Detalhe::LeLinha(const QString& linha) {
    const auto l = LeLinhaCmc7(linha);
    if (!l) {
        ShowError(MensagemTamanhoCmc7());
        CODIGO_BARRA->setFocus();
        return false;
    }
    CODIGO_BANCO->setText(l->codigoBanco);
    // Refreshes the bank's name at once, since filling the field from code does not run its exit
    // handler.
    CODIGO_BANCOExit();
    CODIGO_AGENCIA->setText(l->codigoAgencia);
    NUMERO_CHEQUE->setText(l->numeroCheque);
    NUMERO_CONTA->setText(l->numeroConta);
    CODIGO_BARRA->setText(l->codigoBarra);
    // Moves on to the first thing the magnetic line does not supply.
    if (VENCIMENTO_ORIGINAL->isEnabled())
        VENCIMENTO_ORIGINAL->setFocus();
    return true;
}

// Treats the content of the code field as a line from the reader. An empty field is accepted
// without reading, and a bad line returns false and leaves the field open for correction.
bool TF_Recebimento_Titulo_Cheque_Detalhe::CODIGO_BARRAExit() {
    const QString codigo = CODIGO_BARRA->text().trimmed();
    bool ok = true;
    // When no reader is in use and an existing cheque is being edited, the code is not read again,
    // so it cannot overwrite bank and account data typed by hand.
    if (!codigo.isEmpty() && (utiliza_leitor_cheque == 1 || inserindo_))
        ok = LeLinha(codigo);
    // An enabled button means that the field was unlocked by it, so it is locked again. With type
    // "L" the button is disabled and the field stays open for the next reading.
    if (ok && B_CodigoBarra->isEnabled())
        Editavel(CODIGO_BARRA, false);
    return ok;
}

// Shows the bank's name beside its code. The typed text is turned into a number by the database
// function; a code with no match empties the label and is not refused here.
void TF_Recebimento_Titulo_Cheque_Detalhe::CODIGO_BANCOExit() {
    const QVariant nome = contexto_.session.SelectValue(
        QStringLiteral("SELECT nome FROM praxo_fin.banco WHERE codigo_banco = praxo.texto_para_numero(:b)"),
        {{QStringLiteral("b"), CODIGO_BANCO->text().trimmed()}});
    L_Banco->setText(nome.toString());
}

// Same lookup for the kind, except that its code is compared as text, without conversion to a
// number.
void TF_Recebimento_Titulo_Cheque_Detalhe::CODIGO_ESPECIEExit() {
    const QVariant descricao = contexto_.session.SelectValue(
        QStringLiteral("SELECT descricao FROM praxo_fin.especie_titulo WHERE codigo_especie = :e"),
        {{QStringLiteral("e"), CODIGO_ESPECIE->text().trimmed()}});
    L_Especie->setText(descricao.toString());
}

// A null result means that nothing was chosen: the code stays as it was, and the focus returns to
// the field either way.
void TF_Recebimento_Titulo_Cheque_Detalhe::SB_BancoClick() {
    const QVariant codigo = AbrePesquisa(contexto_.session, this, PesquisaBancoCheque());
    if (!codigo.isNull()) {
        CODIGO_BANCO->setText(codigo.toString());
        CODIGO_BANCOExit();
    }
    CODIGO_BANCO->setFocus();
}

// Uses the search defined for the title's kind field. Cancelling it changes neither the code nor
// its label.
void TF_Recebimento_Titulo_Cheque_Detalhe::SB_EspecieClick() {
    const QVariant codigo = AbrePesquisa(contexto_.session, this, *PesquisaCampoTitulo(QStringLiteral("CODIGO_ESPECIE")));
    if (codigo.isNull())
        return;
    CODIGO_ESPECIE->setText(codigo.toString());
    CODIGO_ESPECIEExit();
}

// Runs the checks in sequence and copies to the caller's cheque after the last one. Each refusal
// shows its message and throws Abort before the first assignment, so the cheque is never left half
// updated and the dialog stays open.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick() {
    CommitFocusedEditor(*this);
    // A cheque without a code is accepted, but a code that is present must be readable. This also
    // means that the code LeLinha puts in the field has to pass the same parser again.
    if (!CODIGO_BARRA->text().trimmed().isEmpty() && !LeLinhaCmc7(CODIGO_BARRA->text())) {
        ShowError(MensagemTamanhoCmc7());
        CODIGO_BARRA->setFocus();
        throw Abort();
    }
    Centavos valor = 0;
    // The value is held in whole cents and must be above zero, so a cheque of 0 is refused just
    // like text that is not a number.
    if (!CentavosDigitados(VALOR->text(), valor) || valor <= 0) {
        ShowError(QStringLiteral("Valor do cheque inválido: \"%1\"").arg(VALOR->text()));
        VALOR->setFocus();
        throw Abort();
    }
    // Bank and cheque number are the required identification; agency, account, kind and bearer may
    // be left blank.
    if (CODIGO_BANCO->text().trimmed().isEmpty() || NUMERO_CHEQUE->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Informe o banco e o número do cheque !"));
        throw Abort();
    }
    // Today is still accepted: on the 10th, a due date of the 10th passes and the 9th is refused.
    // The check also covers existing cheques, so one that is already past due needs a new date
    // before it can be saved.
    if (VENCIMENTO->date() < QDate::currentDate()) {
        ShowError(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
        VENCIMENTO->setFocus();
        throw Abort();
    }
    cheque_->codigoBanco = CODIGO_BANCO->text().trimmed();
    cheque_->codigoAgencia = CODIGO_AGENCIA->text().trimmed();
    cheque_->numeroConta = NUMERO_CONTA->text().trimmed();
    cheque_->numeroCheque = NUMERO_CHEQUE->text().trimmed();
    cheque_->codigoBarra = CODIGO_BARRA->text().trimmed();
    cheque_->codigoEspecie = CODIGO_ESPECIE->text().trimmed();
    cheque_->vencimentoOriginal = VENCIMENTO_ORIGINAL->date();
    cheque_->vencimento = VENCIMENTO->date();
    cheque_->portador = PORTADOR->text().trimmed();
    cheque_->valor = valor;
    // Must be set before done, because Edita returns this flag as soon as the modal loop ends.
    gravado_ = true;
    L_Cliente->clear();
    done(Accepted);
}

} // namespace praxo::liquidacao
