/*
 * Checks the inputs of the boleto dialog, issues the boleto by one of two roads and reports the
 * outcome to the list and editor screens. setSequencialTitulo must run before the dialog is shown,
 * since FormShowBoleto and the later queries look the title up by that key. Preview and print both
 * enter VisualizaImprime, which asks tipoRemessa whether estradaWebService or estradaMotor does
 * the work. NovoBoletoGerado is shared by the engine road and B_EnviaClick, so a boleto already
 * made is not generated again there. In batch mode failures end as a rejected dialog; otherwise
 * they reach the caller as Abort.
 */
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "ServicoBoletoPlugBoleto.h"

#include "TF_Rel_DivergenciaHomologacao.h"
#include "TF_Titulo_Receber_Novo.h"
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "boleto/issuing/emissao/ConsultaTitulosBoleto.h"
#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "forms/base/FormErrors.h"

#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// White marks an input that takes part, grey one that is out of the way. Grey does not imply
// read-only: habilitaOpcaoValorDocumento leaves a grey date editable.
const QString kWhite = QStringLiteral("background-color: white;");
const QString kButtonFace = QStringLiteral("background-color: #d4d0c8;");

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(Session& session, TF_Titulo_Receber_Novo* lista,
                                                                           TF_Titulo_Receber_Novo_Detalhe* editor,
                                                                           QWidget* parent)
    : TF_Print_Form5(parent), session_(session), lista_(lista), editor_(editor) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setWindowTitle(QStringLiteral("Impressão Boleto"));
    SetToolButtonVisible(B_Exportar, false);
    SetToolButtonVisible(B_Envia, true);
    auto* form = new QFormLayout(Body);
    edtDataBase = new QLineEdit(Body);
    edtDataBase->setObjectName(QStringLiteral("edtDataBase"));
    edtDataBase->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    form->addRow(QStringLiteral("Data Base"), edtDataBase);
    mmJustificativa = new QPlainTextEdit(Body);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    form->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    rdgValorDocumento = new QGroupBox(QStringLiteral("Valor Documento"), Body);
    rdgValorDocumento->setObjectName(QStringLiteral("rdgValorDocumento"));
    auto* opcoes = new QVBoxLayout(rdgValorDocumento);
    // The button ids come from the same counter as the positions in ValorDocumentoItens, so a
    // checked id of 2 and item 2 are both "Valor Atualizado". Adding or reordering captions
    // changes the meaning of the number sent to the queries as OPCAO_VALOR.
    grupoValor_ = new QButtonGroup(this);
    int i = 0;
    for (const char* caption : {"Valor Original", "Valor Em Aberto", "Valor Atualizado"}) {
        auto* item = new QRadioButton(QString::fromUtf8(caption), rdgValorDocumento);
        item->setObjectName(QStringLiteral("rdgValorDocumento_%1").arg(i));
        opcoes->addWidget(item);
        grupoValor_->addButton(item, i++);
        ValorDocumentoItens << item;
    }
    form->addRow(rdgValorDocumento);
    // Qt emits idClicked for a click but not for setChecked, so SetValorDocumento can change the
    // option without moving the base date.
    connect(grupoValor_, &QButtonGroup::idClicked, this, [this](int id) { RunGuarded([this, id] { ValorDocumentoClick(id); }); });

    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (editor_)
        editor_->vMostrouTelaImpressaoBoleto = false;
    emissor_ = std::make_unique<boleto::TF_eDocImpressaoBoleto>(session_);
    // The issuing form calls back here to show its divergence report over this dialog. Capturing
    // this is sound because the dialog owns emissor_.
    emissor_->ImprimeDivergenciaHomologacao = [this](Session& s) {
        TF_Rel_DivergenciaHomologacao::MostraDivergenciaHomologacao(s, this);
    };
    FSQLPlugBoleto = boleto::SqlParametrosPlugBoleto();
    parametrosPlugBoleto_ = std::make_unique<Query>(session_, QStringLiteral("Q_ParametrosPlugBoleto"));
    obsBanco_ = std::make_unique<Query>(session_, QStringLiteral("Q_Obs_Banco"));
    obsBanco_->SQL = SqlObsBanco();
    solicitaPlugBoleto_ = std::make_unique<Query>(session_, QStringLiteral("Q_SolicitaPlugBoleto"));
    // The value is the one registered (by the value option), so that the boleto kept on the
    // title carries the amount the payer is charged.
    solicitaPlugBoleto_->SQL = SqlSolicitaPlugBoleto();
    // The operations are copied at construction, so binding ServicoPadrao later does not reach a
    // dialog that already exists. The test looks at envia alone; a binding has to fill imprime and
    // pdf too, because calling an empty std::function throws.
    Servico = ServicoPadrao().envia ? ServicoPadrao() : ServicoPlugBoleto(session_);
    EventoVisualizaFilho = [this] { VisualizaImprime(true); };
    EventoImprimeFilho = [this] { VisualizaImprime(false); };
    connect(B_Envia, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_EnviaClick(); }); });
    resize(420, 280);
}

// Defaulted here and not in the header, because the unique_ptr members hold types the header only
// forward-declares.
TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

// Returns a reference to one static object, so a program binds its operations by assigning to the
// result, and the binding holds for the dialogs created afterwards.
TF_Titulo_Receber_Novo_Detalhe_Boleto::WebService& TF_Titulo_Receber_Novo_Detalhe_Boleto::ServicoPadrao() {
    // Empty unless a program binds other operations: new dialogs then use the boleto
    // web-service client on their own session.
    static WebService servico;
    return servico;
}

// Keeps the key and replaces the contents of the session's list 10 with this one title; without
// the clearing, a title from an earlier call would stay beside it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double titulo) {
    SequencialTitulo = titulo;
    LimpaClausulaIn(session_, 10);
    InsereClausulaIn(session_, 10, titulo);
}

// checkedId is -1 while no option is checked; the lower bound turns that into 0, "Valor Original".
int TF_Titulo_Receber_Novo_Detalhe_Boleto::ValorDocumento() const { return std::max(0, grupoValor_->checkedId()); }

// An option outside 0 to 2 is ignored and the present choice stays.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::SetValorDocumento(int opcao) {
    if (opcao >= 0 && opcao < ValorDocumentoItens.size())
        ValorDocumentoItens[opcao]->setChecked(true);
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBase() const { return ParseDate(edtDataBase->text().trimmed()); }

// An invalid date empties the field, which is how the enabling methods clear it with an empty
// QDate.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::SetDataBase(const QDate& data) {
    edtDataBase->setText(data.isValid() ? FormatDate(data) : QString());
}

// The two flags are independent. The first sets read-only, which entradaValida reads as a sign to
// skip its checks; the second sets the colour and whether Tab reaches the field, since ClickFocus
// leaves it reachable by mouse only.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::estiloDataBase(bool editavel, bool naOrdem) {
    edtDataBase->setReadOnly(!editavel);
    edtDataBase->setStyleSheet(naOrdem ? kWhite : kButtonFace);
    edtDataBase->setFocusPolicy(naOrdem ? Qt::StrongFocus : Qt::ClickFocus);
}

// True is the restricted state: the value group is locked on option 0 and the date is cleared.
// False gives today's server date and a free choice of value. The date stays editable either way,
// so entradaValida still asks for a date and a justification.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        // The base date stays editable, only out of the way.
        SetDataBase({});
        estiloDataBase(true, false);
    } else {
        SetDataBase(DataHoraServidor(session_).date());
        estiloDataBase(true, true);
    }
    SetValorDocumento(0);
    rdgValorDocumento->setEnabled(!habilitar);
}

// Switches the whole set of inputs. With false the date becomes read-only and empty, so
// entradaValida(false, ...) lets the title through without a justification and dataEmissao falls
// back to the server's date.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    if (habilitar) {
        SetDataBase(DataHoraServidor(session_).date());
        estiloDataBase(true, true);
    } else {
        SetDataBase({});
        estiloDataBase(false, false);
    }
    SetValorDocumento(0);
    rdgValorDocumento->setEnabled(habilitar);
    mmJustificativa->setEnabled(habilitar);
    mmJustificativa->setStyleSheet(habilitar ? kWhite : kButtonFace);
}

// The inputs are reset on every show event, so text or dates set beforehand do not survive into
// the shown dialog.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::showEvent(QShowEvent* event) {
    TF_Print_Form5::showEvent(event);
    RunGuarded([this] { FormShowBoleto(); });
}

// Refills the date, justification and value option but leaves styles and enabled states alone. A
// lock put on by habilitaOpcaoValorDocumento before showing therefore still holds, while the date
// it cleared is filled again.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShowBoleto() {
    SetDataBase(DataHoraServidor(session_).date());
    mmJustificativa->clear();
    SetValorDocumento(0);
    const QVariant enviar = session_.SelectValue(
        QStringLiteral("SELECT p.enviar_email_boleto FROM praxo_fin.parametros p\n"
                       "  JOIN praxo_fin.titulo_receber t ON t.codigo_empresa = p.codigo_empresa\n"
                       " WHERE t.sequencial_titulo_receber = :t"),
        {{QStringLiteral("t"), SequencialTitulo}});
    // A missing row or a null parameter converts to 0, so e-mail is offered only where the title's
    // company has the setting at 1. The button is disabled as well as hidden because B_EnviaClick
    // tests isEnabled.
    const bool comEmail = enviar.toInt() == 1;
    B_Envia->setEnabled(comEmail);
    SetToolButtonVisible(B_Envia, comEmail);
}

// Only "Valor Atualizado" moves the base date, to the later of the due date and today. With today
// at 10/05, a title due 20/05 gets 20/05 and one due 01/05 gets 10/05; a title without a due date
// gets today.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValorDocumentoClick(int opcao) {
    if (opcao != 2)
        return;
    const QDate vencimento = session_.SelectValue(QStringLiteral("SELECT data_vencimento_original FROM praxo_fin.titulo_receber "
                                                                 "WHERE sequencial_titulo_receber = :t"),
                                                  {{QStringLiteral("t"), SequencialTitulo}}).toDate();
    const QDateTime agora = DataHoraServidor(session_);
    SetDataBase(vencimento.isValid() && vencimento >= agora.date() ? vencimento : agora.date());
}

// Gives the reason as text so that each caller decides how to report it. With today at 10/05, a
// title due 20/05 refuses a base of 15/05, and one due 01/05 refuses 09/05 but takes 10/05. An
// empty base is an invalid QDate, which Qt orders before real dates, so it is refused too.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::motivoDataBase() const {
    if (ValorDocumento() != 2)
        return {};
    const QDate hoje = DataHoraServidor(session_).date();
    const QDate vencimento = session_.SelectValue(QStringLiteral("SELECT data_vencimento_original FROM praxo_fin.titulo_receber "
                                                                 "WHERE sequencial_titulo_receber = :t"),
                                                  {{QStringLiteral("t"), SequencialTitulo}}).toDate();
    const QDate base = DataBase();
    if (vencimento.isValid() && vencimento >= hoje) {
        if (base < vencimento)
            return QStringLiteral("A Data Base não pode ser menor que a data de vencimento!");
    } else if (base < hoje) {
        return QStringLiteral("A Data Base não pode ser menor que a data corrente!");
    }
    return {};
}

// Turns the reason from motivoDataBase into a message and an Abort, for callers that want the
// check without printing.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    const QString motivo = motivoDataBase();
    if (motivo.isEmpty())
        return;
    ShowInformation(motivo);
    throw Abort();
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::entradaValida(bool exigeSempre, const QString& mensagemJustificativa) {
    // A read-only date means the inputs were switched off by HabilitaDesabilitaComponentes, so
    // there is nothing for the clerk to fill in. B_EnviaClick passes true and gets no such
    // exemption.
    if (!exigeSempre && edtDataBase->isReadOnly())
        return true;
    if (!DataBase().isValid()) {
        ShowWarning(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."));
        return false;
    }
    // The length is taken from the untrimmed text, so spaces and line breaks count: nine
    // characters are refused, ten accepted.
    if (mmJustificativa->toPlainText().size() < 10) {
        ShowWarning(mensagemJustificativa);
        return false;
    }
    return true;
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::dataEmissao() const {
    // A cleared base date (batch inputs disabled) issues at today's server date.
    return DataBase().isValid() ? DataBase() : DataHoraServidor(session_).date();
}

// Trimmed and upper-cased so that the comparisons with "PM" and "PA" hold however the type was
// typed. A title without an account yields no row and an empty text, which leads to the engine
// road.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::tipoRemessa() const {
    return session_.SelectValue(QStringLiteral("SELECT c.tipo_remessa FROM praxo_fin.titulo_receber t\n"
                                               "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
                                               " WHERE t.sequencial_titulo_receber = :t"),
                                {{QStringLiteral("t"), SequencialTitulo}})
        .toString()
        .trimmed()
        .toUpper();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::marcaErroHomologacao() {
    // Any title of the batch refused for its homologated settings makes the list show the
    // divergence report at the end; a later title that passes does not hide it.
    if (editor_ && emissor_->VDivergenciaHomologacao)
        editor_->vErroHomologacao = true;
}

// Runs in two modes. For a single title, a failure is shown and leaves as Abort. In a batch it
// ends the dialog as Rejected, except for an input the clerk can still correct, which returns with
// the dialog open.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::VisualizaImprime(bool visualiza) {
    emissor_->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // A batch reuses the dialog for title after title, so the flag is dropped here; otherwise
    // estradaMotor would reprint instead of generating.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        NovoBoletoGerado = false;
    if (!entradaValida(false, QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor "
                                             "verifique."))) {
        if (ImpressaoBoletoPelaTelaTituloReceber)
            return;
        throw Abort();
    }
    // The base date is checked before the choices go to the list: a batch never goes on
    // with a date its first title refused. The clerk corrects it in the shown dialog; a
    // title the batch drives records why it got no boleto.
    const QString motivo = motivoDataBase();
    if (!motivo.isEmpty()) {
        // A hidden dialog in batch mode is being driven by its caller, with no clerk to correct
        // the date. The reason goes to the list and the title is rejected without a message.
        if (ImpressaoBoletoPelaTelaTituloReceber && !isVisible()) {
            if (lista_)
                lista_->InsereInconsistencia(SequencialTitulo, motivo);
            done(Rejected);
            return;
        }
        ShowInformation(motivo);
        if (ImpressaoBoletoPelaTelaTituloReceber)
            return;
        throw Abort();
    }
    // The choices are handed over before issuing, so the list has them even when this first title
    // fails later on.
    if (lista_) {
        lista_->ImprimeVisualiza = visualiza ? QStringLiteral("V") : QStringLiteral("I");
        lista_->ImpressaoBoletoDataBase = DataBase();
        lista_->ImpressaoBoletoJustificativa = mmJustificativa->toPlainText();
        lista_->ImpressaoBoletoValorDocumento = ValorDocumento();
    }
    emissor_->Imprimir = visualiza ? 0 : 1;
    try {
        const QString tipo = tipoRemessa();
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA"))
            estradaWebService(visualiza);
        else
            estradaMotor(visualiza);
        // Reached when the road returns without throwing; after an error the value option keeps
        // its state, so the clerk can choose again.
        rdgValorDocumento->setEnabled(false);
        if (ImpressaoBoletoPelaTelaTituloReceber) {
            marcaErroHomologacao();
            done(Accepted);
        }
    } catch (const Abort&) {
        // In a batch an Abort just rejects the title; unlike the errors handled below, it adds no
        // inconsistency to the list.
        if (!ImpressaoBoletoPelaTelaTituloReceber)
            throw;
        marcaErroHomologacao();
        done(Rejected);
    } catch (const std::exception& e) {
        // A single title shows the error here and then throws Abort in its place, so the caller
        // has one signal for a failure already reported.
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            ShowError(QString::fromUtf8(e.what()));
            throw Abort();
        }
        marcaErroHomologacao();
        if (lista_)
            lista_->InsereInconsistencia(SequencialTitulo, QString::fromUtf8(e.what()));
        done(Rejected);
    }
}

// Registers the title, requests its print and fetches the document, in that order. It does not
// consult NovoBoletoGerado, so each preview or print sends the title again.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::estradaWebService(bool visualiza) {
    Query& dados = *parametrosPlugBoleto_;
    auto abreDados = [&] {
        dados.Close();
        dados.SQL = FSQLPlugBoleto;
        dados.ParamByName(QStringLiteral("OPCAO_VALOR"), ValorDocumento());
        dados.ParamByName(QStringLiteral("DATA_BASE"), dataEmissao());
        dados.ParamByName(QStringLiteral("TITULO_RECEBER"), SequencialTitulo);
        dados.Open();
    };
    abreDados();
    if (dados.IsEmpty())
        throw Error(QStringLiteral("O título %1 não está em aberto ou sua espécie de cobrança não é do tipo Cobrança.")
                        .arg(SequencialTitulo, 0, 'f', 0));
    const QString numero = dados.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString().trimmed();
    // An empty number or a lone "." counts as no bank number yet. Numbers are generated for the
    // rows of the result, and the data is reopened because the open result still carries the old
    // ones.
    if (numero.isEmpty() || numero == QLatin1String(".")) {
        for (dados.First(); !dados.Eof(); dados.Next())
            GeraNossoNumero(dados.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
        abreDados();
    }
    obsBanco_->Close();
    obsBanco_->ParamByName(QStringLiteral("CODIGO_BANCO"), dados.FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    obsBanco_->ParamByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"),
                           dados.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value());
    // Taken before envia, which gets the dataset by non-const reference and may move or close it.
    const QVariant valor = dados.FieldByName(QStringLiteral("VALOR")).Value();
    Servico.envia(dados, *obsBanco_);
    // Opened after envia so that the integration id and bank number are read as they stand on the
    // title after registration.
    solicitaPlugBoleto_->Close();
    solicitaPlugBoleto_->ParamByName(QStringLiteral("TITULO_RECEBER"), SequencialTitulo);
    solicitaPlugBoleto_->ParamByName(QStringLiteral("VALOR"), valor);
    solicitaPlugBoleto_->Open();
    Servico.imprime(*solicitaPlugBoleto_, mmJustificativa->toPlainText());
    Servico.pdf(*solicitaPlugBoleto_, visualiza ? QStringLiteral("Open") : QStringLiteral("Print"));
    // Set last, so an error in any step above leaves the boleto counted as not made.
    NovoBoletoGerado = true;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::estradaMotor(bool visualiza) {
    if (NovoBoletoGerado) {
        // The boleto this dialog made is shown or printed again, never made twice.
        emissor_->ImprimeBoletoGerado(SequencialTitulo, visualiza);
        return;
    }
    // GerarBoleto is not passed the title; setSequencialTitulo has put it in list 10 of the
    // session that the emissor shares. The result is kept, so a refusal leaves the next click free
    // to try again.
    NovoBoletoGerado = emissor_->GerarBoleto(QStringLiteral("M"), visualiza ? QStringLiteral("V") : QStringLiteral("I"),
                                             ValorDocumento(), dataEmissao(), mmJustificativa->toPlainText(), true, true, false);
}

// Generates the boleto first if this dialog has not made one, then queues the e-mail notification.
// After an earlier preview or print only the notification is left to do, and the inputs are not
// checked again.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick() {
    if (!B_Envia->isEnabled())
        return;
    if (!NovoBoletoGerado) {
        if (!entradaValida(true, QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor "
                                                "verifique.")))
            throw Abort();
        NovoBoletoGerado = emissor_->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), ValorDocumento(), dataEmissao(),
                                                 mmJustificativa->toPlainText(), true, true, false);
        // Without a boleto there is nothing to notify, so the click ends here with no message of
        // its own.
        if (!NovoBoletoGerado)
            return;
        if (emissor_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ShowInformation(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"));
        else
            ShowError(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."));
        return;
    }
    if (emissor_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        ShowInformation(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"));
    else
        ShowError(QStringLiteral("Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo "
                                 "Financeiro está preenchido!"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumero(double titulo) {
    // Commits only a transaction of its own; a failure stops the click with its message.
    const bool propria = !session_.InTransaction();
    // Inside a caller's transaction the new number is neither committed nor rolled back here; that
    // stays with whoever opened it.
    if (propria)
        session_.StartTransaction();
    try {
        session_.Execute(QStringLiteral("CALL pkg_titulo_receber.geranossonumero(:t)"),
                         {{QStringLiteral("t"), qlonglong(titulo)}});
        if (propria)
            session_.Commit();
    } catch (...) {
        // The state is asked again because a failed Commit may already have ended the transaction.
        if (propria && session_.InTransaction())
            session_.Rollback();
        throw;
    }
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto() { return boleto::SqlParametrosPlugBoleto(); }

// The account's own text wins when its flag is 1, otherwise the bank's. The outer join keeps the
// bank's row when the account is null or unknown, and the casts give PostgreSQL a type for
// parameters bound as null.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco() {
    return QStringLiteral(
        "SELECT CASE WHEN c.utiliza_observacao_boleto = 1 THEN c.observacao_boleto ELSE b.observacao_boleto END AS observacao_boleto\n"
        "  FROM praxo_fin.banco b\n"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = CAST(:SEQ_CONTA_CORRENTE_DEFAULT AS bigint)\n"
        " WHERE b.codigo_banco = CAST(:CODIGO_BANCO AS integer)");
}

// The amount is passed in and handed back as a column, so the request carries the value read from
// the boleto data and not one worked out again from the title.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlSolicitaPlugBoleto() {
    return QStringLiteral(
        "SELECT t.sequencial_titulo_receber, CAST(:VALOR AS numeric) AS valor, t.id_integracao_plugboleto, t.numero_titulo_banco,\n"
        "       t.sequencial_conta_corrente AS seq_conta_corrente_default\n"
        "  FROM praxo_fin.titulo_receber t WHERE t.sequencial_titulo_receber = :TITULO_RECEBER");
}

} // namespace praxo
