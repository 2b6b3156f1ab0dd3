/*
 * Collects the terms for splitting a payable title into instalments and passes them to
 * GeraParcelas once the user confirms. The caller fills Titulo, LocalTitulo, EmissaoTitulo and, if
 * wanted, AntesDeGerar, then calls Prepara, which puts the fields into their starting state.
 * ModoClick and OrigemClick keep the visible fields in step with the radio buttons. B_OKClick
 * checks the input, asks, generates, and leaves the result in v_new_sequencial and v_numero_titulo
 * for the caller.
 */
#include "TF_GerarParcelasContasPagar.h"

#include "forms/base/ExitRule.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/TF_PesquisaGlobal2.h"

#include "InstalmentGenerator.h"

#include "forms/base/FormErrors.h"

#include "database/LookupRoutines.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(Session& session, QWidget* parent)
    : TF_Single_Form(parent), session_(session) {
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setWindowTitle(QStringLiteral("Gerar Parcelas Contas Pagar"));
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, B_Sair);
    auto* g = new QGridLayout(Body);
    auto line = [this](const char* name) {
        auto* e = new QLineEdit(Body);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    Edit1 = line("Edit1");
    g->addWidget(new QLabel(QStringLiteral("Parcelas"), Body), 0, 0);
    g->addWidget(Edit1, 0, 1);
    // Radio buttons exclude each other within one parent, so the two group boxes let the due-date
    // mode and the origin be chosen independently.
    auto* modo = new QGroupBox(Body);
    modo->setObjectName(QStringLiteral("VeveveRadioGroup1"));
    auto* ml = new QHBoxLayout(modo);
    DataFixa = new QRadioButton(QStringLiteral("Data Fixa"), modo);
    DiaFixo = new QRadioButton(QStringLiteral("Dia Fixo"), modo);
    ProjecaoDias = new QRadioButton(QStringLiteral("Projeção Dias"), modo);
    for (QRadioButton* r : {DataFixa, DiaFixo, ProjecaoDias}) {
        ml->addWidget(r);
        // clicked is emitted for a user's click but not for setChecked, so code that checks a
        // button must call the handler itself, as Prepara does.
        connect(r, &QRadioButton::clicked, this, [this] { ModoClick(); });
    }
    g->addWidget(modo, 1, 0, 1, 4);
    cxDateEdit1 = line("cxDateEdit1");
    Edit2 = line("Edit2");
    Edit2->setText(QStringLiteral("30"));
    edtDiaFixo = line("edtDiaFixo");
    g->addWidget(new QLabel(QStringLiteral("Data"), Body), 2, 0);
    g->addWidget(cxDateEdit1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Prazo"), Body), 2, 2);
    g->addWidget(Edit2, 2, 3);
    g->addWidget(edtDiaFixo, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Parcela"), Body), 4, 0);
    Label7 = new QLabel(Body);
    Label7->setObjectName(QStringLiteral("Label7"));
    g->addWidget(Label7, 4, 1);
    auto* origem = new QGroupBox(Body);
    origem->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* ol = new QHBoxLayout(origem);
    ManterOrigem = new QRadioButton(QStringLiteral("Manter  Origem"), origem);
    Previsao = new QRadioButton(QStringLiteral("Previsão"), origem);
    for (QRadioButton* r : {ManterOrigem, Previsao}) {
        ol->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { OrigemClick(); });
    }
    g->addWidget(origem, 5, 0, 1, 4);
    Panel2 = new QWidget(Body);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pl = new QHBoxLayout(Panel2);
    EditEmpresaLocal = new QLineEdit(Panel2);
    EditEmpresaLocal->setObjectName(QStringLiteral("EditEmpresaLocal"));
    Label10 = new QLabel(Panel2);
    Label10->setObjectName(QStringLiteral("Label10"));
    cxDateEdit2 = new QLineEdit(Panel2);
    cxDateEdit2->setObjectName(QStringLiteral("cxDateEdit2"));
    pl->addWidget(new QLabel(QStringLiteral("Local"), Panel2));
    pl->addWidget(EditEmpresaLocal);
    B_Local = BotaoPesquisa(EditEmpresaLocal, QStringLiteral("B_Local"));
    pl->addWidget(B_Local);
    pl->addWidget(Label10);
    pl->addWidget(new QLabel(QStringLiteral("Emissão"), Panel2));
    pl->addWidget(cxDateEdit2);
    g->addWidget(Panel2, 6, 0, 1, 4);
    LigaSaida(EditEmpresaLocal, [this] { EditEmpresaLocalExit(); });
    connect(B_Local, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_LocalClick(); }); });
    // B_OKClick reports bad input by throwing Error or Abort, and an exception must not escape
    // from a Qt slot, hence RunGuarded.
    connect(B_OK, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_OKClick(); }); });
    // Refuses only an empty count when the field is left; whether the text is a whole number is
    // checked in B_OKClick.
    LigaSaida(Edit1, [this] {
        if (Edit1->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("Digite a quantidade de parcelas !"));
            throw Abort();
        }
    });
}

// Brings the dialog back to one instalment, projected by days, with the origin kept. Edit2 is not
// reset, so the term from an earlier use stays.
void TF_GerarParcelasContasPagar::Prepara(double valor, const QDate& base) {
    Edit1->setText(QStringLiteral("1"));
    // Brazilian format whatever the system locale: 1234.5 shows as 1.234,50.
    Label7->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2));
    cxDateEdit1->setText(FormatDate(base));
    ProjecaoDias->setChecked(true);
    ManterOrigem->setChecked(true);
    v_new_sequencial = 0;
    // setChecked does not emit clicked, so both handlers run here to set the visible fields.
    // OrigemClick also hides Panel2, which it relies on later to notice that the panel is being
    // opened.
    ModoClick();
    OrigemClick();
}

void TF_GerarParcelasContasPagar::ModoClick() {
    cxDateEdit1->setVisible(DataFixa->isChecked() || ProjecaoDias->isChecked());
    Edit2->setVisible(ProjecaoDias->isChecked());
    edtDiaFixo->setVisible(DiaFixo->isChecked());
}

void TF_GerarParcelasContasPagar::OrigemClick() {
    const bool previsao = Previsao->isChecked();
    // Fills in the title's company and issue date only when the panel goes from hidden to shown,
    // so a second click on the same option keeps what the user typed. isVisibleTo ignores whether
    // the dialog itself is on screen, so the test also works before it is shown.
    if (previsao && !Panel2->isVisibleTo(this)) {
        EditEmpresaLocal->setText(LocalTitulo);
        EditEmpresaLocalExit();
        cxDateEdit2->setText(EmissaoTitulo.isValid() ? FormatDate(EmissaoTitulo) : QString());
    }
    Panel2->setVisible(previsao);
}

// Shows the company name for the typed code in Label10; an empty code clears the name without a
// query.
void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    const QString codigo = EditEmpresaLocal->text().trimmed();
    Label10->setText(codigo.isEmpty() ? QString()
                                      : BuscaValor(session_, QStringLiteral("praxo_fis.empresa"), QStringLiteral("razao_social"),
                                                   QStringLiteral("codigo_empresa"), {}, codigo)
                                            .toString());
}

void TF_GerarParcelasContasPagar::B_LocalClick() {
    EditEmpresaLocal->setFocus();
    TF_PesquisaGlobal5 pesquisa(session_, this);
    // Offers only the companies listed in praxo.empresas_permitidas.
    const QVariant escolhido = pesquisa.Open(QStringLiteral("SELECT e.codigo_empresa AS \"Código Empresa\", e.razao_social AS \"Razão Social\"\n"
                                                            "  FROM praxo_fis.empresa e\n"
                                                            " WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM praxo.empresas_permitidas p)\n"
                                                            "/* Clausula WHERE */\n"
                                                            "/* Clausula ORDER BY */"),
                                             1, 2, 1, pgWordSearch);
    // No choice made: the code and name already in the fields stay.
    if (escolhido.isNull())
        return;
    EditEmpresaLocal->setText(escolhido.toString());
    // setText does not count as leaving the field, so the name is refreshed by hand.
    EditEmpresaLocalExit();
}

// Checks the input first, then asks, then runs AntesDeGerar and generates, so a typing error is
// reported before anything is saved.
void TF_GerarParcelasContasPagar::B_OKClick() {
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    // Tests only that the text is a whole number; the count goes to GeraParcelas as typed.
    if (!ok)
        throw Error(QStringLiteral("Parcelas: \"%1\" não é um número inteiro.").arg(Edit1->text()));
    // The 30 stands in the other two modes, where Edit2 is hidden and its text is not read.
    int prazo = 30;
    if (ProjecaoDias->isChecked()) {
        prazo = Edit2->text().trimmed().toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("Prazo: \"%1\" não é um número inteiro de dias.").arg(Edit2->text()));
    }
    const QDate base = ParseDate(cxDateEdit1->text().trimmed());
    if (!base.isValid())
        throw Error(QStringLiteral("Data: \"%1\" não é uma data válida.").arg(cxDateEdit1->text()));
    // No is the default button, and any answer but Yes leaves without touching the result of an
    // earlier run.
    if (Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Information),
                          QStringLiteral("Confirma a criação das parcelas?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    // Cleared before the hook, so an exception from AntesDeGerar cannot leave an earlier key
    // looking like a new result.
    v_new_sequencial = 0;
    // Runs before the request is filled, so a Titulo that the hook sets is the one used below. It
    // is outside the try block, so its errors reach the caller unchanged.
    if (AntesDeGerar)
        AntesDeGerar();
    PedidoParcelas pedido;
    pedido.titulo = Titulo;
    pedido.quantidade = n;
    // ProjecaoDias is what remains when neither of the other two buttons is checked.
    pedido.modo = DataFixa->isChecked() ? ModoVencimento::DataFixa
                  : DiaFixo->isChecked() ? ModoVencimento::DiaFixo
                                         : ModoVencimento::ProjecaoDias;
    pedido.base = base;
    pedido.prazoDias = prazo;
    pedido.previsao = Previsao->isChecked();
    // Local company and issue date are passed on only for forecasts; an empty company field leaves
    // empresaLocal at its default.
    if (pedido.previsao) {
        if (!EditEmpresaLocal->text().trimmed().isEmpty())
            pedido.empresaLocal = EditEmpresaLocal->text().trimmed().toInt();
        pedido.emissao = ParseDate(cxDateEdit2->text().trimmed());
    }
    ParcelasGeradas feitas;
    try {
        feitas = GeraParcelas(session_, pedido);
    } catch (const Error& e) {
        v_new_sequencial = 0;
        const QString message = QString::fromUtf8(e.what());
        // Expected refusals are recognised by their wording: the duplicate message, or any text
        // that starts with "É necessário". They are shown here and end in Abort. Rewording them
        // where they are raised would send them down the rethrow path instead.
        if (message == MensagemParcelaDuplicada() || message.startsWith(QStringLiteral("É necessário"))) {
            Dialogs().Message(message == MensagemParcelaDuplicada() ? MessageKind::Warning : MessageKind::Error,
                              CaptionFor(MessageKind::Warning), message, mbOK, mbOK);
            throw Abort();
        }
        // A bare throw passes on the original exception with its own type.
        throw;
    }
    // Reached only when generation succeeded; the key and number are those of the last instalment
    // created.
    v_new_sequencial = feitas.ultimaChave;
    v_numero_titulo = feitas.ultimoNumero;
    ShowInformation(QStringLiteral("Parcelas geradas com sucesso !"));
    Edit1->setFocus();
}

} // namespace praxo
