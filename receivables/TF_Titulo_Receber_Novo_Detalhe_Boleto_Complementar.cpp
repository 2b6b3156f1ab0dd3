/*
 * Converts a receivable title into a complementary one with its own number, bank, account and due
 * date, and then undoes, details or prints the result. The form reads the original title from the
 * dataset it was given and refills its fields each time it is shown. The exit rules complete and
 * check the codes typed, and B_GravarClick checks bank and account once more before calling the
 * database function. The caption of B_Gravar holds the state: "&Gravar" before a conversion,
 * "&Desfazer" after one. Later actions find the generated title by querying from the original's
 * key, not from a stored result.
 */
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "ServicoBoletoPlugBoleto.h"
#include "TF_Titulo_Receber_Novo_Detalhe.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "TitleSearches.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "forms/base/CampoTela.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"

#include "database/BoletoHomologado.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/DisplayFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace praxo {

namespace {

// White and grey show whether the bank can be typed or is fixed by the collection species;
// EspecieCobrancaExit sets the colour together with the enabled state.
const QString kWhite = QStringLiteral("background-color: white;");
const QString kGrey = QStringLiteral("background-color: #d4d0c8;");

// The titles generated from a title: the destinations of the conversions it is an origin
// of, with the texts the detail window shows. The commitment is joined outer: a title
// converted with its commitment emptied must still be found, or it could not be undone.
const char* const kSqlTituloGerado = R"SQL(
SELECT t.*, cc.numero_conta,
       el.codigo_empresa || ' - ' || el.razao_social AS razao_social_empresa_origem,
       e.codigo_empresa || ' - ' || e.razao_social AS razao_social_empresa,
       et.codigo_especie || ' - ' || et.descricao AS descricao_especie_titulo,
       c.codigo_cliente || ' - ' || c.razao_social AS razao_social_cliente,
       ce.codigo_cliente || ' - ' || ce.razao_social AS emitente,
       r.codigo_representante || ' - ' || r.razao_social AS razao_social_representante,
       em.codigo_empenho || ' - ' || em.descricao AS descricao_empenho,
       oc.codigo_objeto_custo || ' - ' || oc.descricao AS descricao_objeto_custo,
       ec.id_especie_cobranca || ' - ' || ec.descricao AS descricao_especie_cobranca,
       b.codigo_banco || ' - ' || b.nome AS nome_banco,
       cc.numero_conta || ' - ' || cc.nome AS nome_conta_corrente,
       bc.codigo_banco || ' - ' || bc.nome AS nome_banco_correspondente,
       ccr.numero_conta || ' - ' || ccr.nome AS nome_conta_corres,
       i.codigo_indice || ' - ' || i.descricao AS descricao_indice,
       pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) AS valor_atualizado,
       substr(t.observacao, 1, 250) AS desc_observacao
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
  JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
  JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa
  JOIN praxo_fis.empresa el ON el.codigo_empresa = t.codigo_empresa_local
  LEFT JOIN praxo_ger.empenho em ON em.codigo_empenho = t.codigo_empenho
  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente
  LEFT JOIN praxo_fin.conta_corrente ccr ON ccr.sequencial_conta_corrente = t.seq_conta_correspondente
  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = t.banco_correspondente
  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco
  LEFT JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
  LEFT JOIN praxo_ger.objeto_custo oc ON oc.codigo_objeto_custo = t.codigo_objeto_custo
  LEFT JOIN praxo_fin.representante r ON r.codigo_representante = t.codigo_representante
  LEFT JOIN praxo_fin.cliente ce ON ce.codigo_cliente = t.codigo_cliente_emitente
  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = t.codigo_indice
 WHERE t.sequencial_titulo_receber IN (
       SELECT d.sequencial_titulo_destino
         FROM praxo_fin.item_conversao_receber o
         JOIN praxo_fin.item_conversao_receber d ON d.sequencial_conversao = o.sequencial_conversao
        WHERE o.sequencial_titulo_origem = :sequencial_titulo_receber AND d.sequencial_titulo_destino IS NOT NULL)
 ORDER BY t.sequencial_titulo_receber
)SQL";

// Digits only: the four code fields are numbers.
void somenteDigitos(QLineEdit* edit) {
    // The validator filters what is typed but not what setText writes. An empty field passes, so
    // the code that reads these fields still has to deal with blank, which converts to 0.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
}

} // namespace

// Splits a title number into prefix, instalment and suffix around its separators. "123-4" gives
// prefix "123", instalment 4 and no suffix. A number with no separator, such as "123", gives an
// empty prefix and instalment 123, a case PropoeNumero handles on its own.
NumeroParcelado DivideNumeroTitulo(const QString& numero, const QString& separador) {
    // Only the first character of the configured separator counts, with "-" standing in when none
    // is configured.
    const QString s = separador.isEmpty() ? QStringLiteral("-") : separador.left(1);
    QString f = numero;
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Slashes have become hyphens by now, so both marks end up as the one separator. Each
    // replacement swaps one character for one, which keeps positions in f valid in numero; the
    // prefix and suffix can then be cut from the original text with its own marks.
    f.replace(QLatin1Char('-'), s);
    // Positions as the database counts them, from 1; 0 when absent.
    const int primeiro = f.indexOf(s) + 1;
    // Stays 0 when there are fewer than three separators, which makes fim -1 and stands for "no
    // suffix" below.
    int terceiro = 0;
    for (int i = 0, n = 0; i < f.size(); ++i)
        if (f.mid(i, 1) == s && ++n == 3) {
            terceiro = i + 1;
            break;
        }
    const int inicio = primeiro + 1;
    const int fim = terceiro - 1;
    NumeroParcelado r;
    // The cut depends on how many characters fim takes when written out. For "123-4", inicio is 5
    // and fim is -1, two characters, so 3 are kept: "123". With no separator inicio is 1, the
    // result would be negative, and the bound makes the prefix empty.
    r.prefixo = numero.left(std::max(0, inicio - int(QString::number(fim).size())));
    if (fim > 0)
        r.sufixo = numero.mid(fim + 1, 100);
    // Without a third separator fim lies before inicio, and the piece runs from after the first
    // separator to the end of the text, up to 100 characters.
    const QString trecho = fim < inicio ? f.mid(inicio - 1, 100) : f.mid(inicio - 1, fim - inicio + 1);
    QString digitos;
    for (QChar c : trecho.trimmed())
        if (c.isDigit())
            digitos += c;
    // A piece without digits counts as instalment 1, so the next number proposed is 2. Digits
    // beyond the range of int make toInt return 0.
    r.parcela = digitos.isEmpty() ? 1 : digitos.toInt();
    return r;
}

// Builds the fields, the queries and the button wiring; the values come later, in
// FormShowComplementar. The dataset is held by reference, so it must outlive the form, and the
// title's company is already read from it here for the ledger search.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(Session& session,
                                                                                                   Dataset& titulo,
                                                                                                   QWidget* parent)
    : TF_Consult_Form5(parent), session_(session), titulo_(titulo),
      editor_(qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(parent)) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    SetToolButtonVisible(B_Localiza, false);
    SetToolButtonVisible(b_grafico, false);
    B_Gravar = AddToolButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar boleto complementar"),
                             b_detalhe);
    b_detalhe->setText(QStringLiteral("&Detalhes"));
    b_imprime->setText(QStringLiteral("&Imprime"));
    // The cast leaves editor_ null when the parent is some other window. The two settings are then
    // read from the configuration, and the later uses of editor_ test it first.
    if (editor_) {
        planoContasUnificado_ = editor_->plano_contas_unificado;
        utilizaEmpresaLocal_ = editor_->nUtilizaEmpresaLocal;
    } else {
        planoContasUnificado_ = BuscaConfig(session_, QStringLiteral("plano_contas_unificado")).toInt();
        utilizaEmpresaLocal_ = BuscaConfig(session_, QStringLiteral("utiliza_empresa_local")).toInt();
    }

    auto* grade = new QGridLayout(Body);
    txtCliente = new QLabel(Body);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    grade->addWidget(new QLabel(QStringLiteral("Cliente"), Body), 0, 0);
    grade->addWidget(txtCliente, 0, 1, 1, 3);
    edtTitulo = AddCampo(*grade, 1, session_, {QStringLiteral("&Título"), QStringLiteral("edtTitulo"), {}, {}, {}}).edit;
    // A code field with its search and the description beside it, which its exit rule writes.
    auto codigo = [&](int linha, const char* rotulo, const char* nome, const char* botao, const char* descricao,
                      std::optional<Pesquisa> pesquisa, void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)(),
                      QToolButton*& b, QLabel*& d) {
        // The search is optional: a field given one lets AddCampo create the button, while the
        // account field passes none and gets a bare button.
        std::optional<BuscaCampo> busca;
        if (pesquisa)
            busca = BuscaCampo{QLatin1String(botao), *pesquisa, 0};
        // The exit rule comes in as a member pointer, which lets one helper serve four fields with
        // different rules.
        const CampoWidgets w = AddCampo(*grade, linha, session_,
                                        {QString::fromUtf8(rotulo), QLatin1String(nome), {}, busca, [this, saida] { (this->*saida)(); }});
        somenteDigitos(w.edit);
        // The bare button has no action yet; the account's search is connected below because it
        // has to read the bank at the moment of the click.
        if (!w.botao) {
            b = BotaoPesquisa(w.edit, QLatin1String(botao));
            grade->addWidget(b, linha, 2);
        } else {
            b = w.botao;
        }
        d = new QLabel(Body);
        d->setObjectName(QLatin1String(descricao));
        grade->addWidget(d, linha, 3);
        return w.edit;
    };
    // The ledger search is fixed at construction with the plan setting and the title's company,
    // unlike the account search, which is built again for each click.
    edtContaContabil = codigo(2, "Conta &Contábil", "edtContaContabil", "btnContaContabil", "lblContaContabil",
                              PesquisaEmpenhoTitulo(planoContasUnificado_ == 1, campo(QStringLiteral("CODIGO_EMPRESA"))),
                              &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContaContabilExit, btnContaContabil,
                              lblContaContabil);
    edtEspecieCobranca = codigo(3, "&Espécie Cobrança", "edtEspecieCobranca", "btnEspecieCobranca", "lblEspecieCobranca",
                                PesquisaEspecieCobrancaTitulo(), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::EspecieCobrancaExit,
                                btnEspecieCobranca, lblEspecieCobranca);
    edtBanco = codigo(4, "&Banco", "edtBanco", "btnBanco", "lblBanco", PesquisaBancoTitulo(),
                      &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::BancoExit, btnBanco, lblBanco);
    // The account's search depends on the bank typed; its key is kept apart from the number.
    edtContaCorrente = codigo(5, "Conta C&orrente", "edtContaCorrente", "btnContaCorrente", "lblContaCorrente", std::nullopt,
                              &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContaCorrenteExit, btnContaCorrente,
                              lblContaCorrente);
    connect(btnContaCorrente, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            edtContaCorrente->setFocus();
            // A null key means nothing was chosen, and the account already in the field is then
            // left as it was.
            const QVariant chave = pesquisaContaCorrente(5);
            if (!chave.isNull())
                escolheConta(chave);
        });
    });
    edtDataVencimento = AddCampo(*grade, 6, session_, {QStringLiteral("Data &Vencimento"), QStringLiteral("edtDataVencimento"), {}, {}, {}}).edit;
    // With a mask, text() keeps the slashes even when no digit was typed, so an unfilled date is
    // not an empty string. B_GravarClick therefore judges the parsed date.
    edtDataVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    txtValor = new QLabel(Body);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    txtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rbAberto = new QRadioButton(QStringLiteral("Aberto"), Body);
    rbAberto->setObjectName(QStringLiteral("cxRadioGroupValor_0"));
    rbAtualizado = new QRadioButton(QStringLiteral("Atualizado"), Body);
    rbAtualizado->setObjectName(QStringLiteral("cxRadioGroupValor_1"));
    // The updated value is the starting choice and decides both the amount shown and the value
    // type sent when saving. FormShowComplementar does not reset it, so a choice lasts while the
    // form exists.
    rbAtualizado->setChecked(true);
    auto* valor = new QHBoxLayout;
    valor->addWidget(txtValor);
    valor->addWidget(rbAberto);
    valor->addWidget(rbAtualizado);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), Body), 7, 0);
    grade->addLayout(valor, 7, 1, 1, 3);
    grade->setColumnStretch(3, 1);
    // The two fields are watched for gaining focus, so that BancoEnter can note the bank before it
    // is edited.
    for (QLineEdit* e : {edtBanco, edtContaCorrente})
        e->installEventFilter(this);

    gerado_ = std::make_unique<Query>(session_, QStringLiteral("Q_TituloReceberGerado"));
    // A plain pointer to the query that gerado_ owns; it must not be deleted and is valid as long
    // as the form.
    Q_TituloReceberGerado = gerado_.get();
    Q_TituloReceberGerado->SQL = QString::fromUtf8(kSqlTituloGerado);
    for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
        SetColumnLook(*Q_TituloReceberGerado, QLatin1String(c), {{}, QStringLiteral(",0.00"), {}});
    SetColumnLook(*Q_TituloReceberGerado, QStringLiteral("MORA_DIARIA"), {{}, QStringLiteral(",0.0000"), {}});
    parametrosPlugBoleto_ = std::make_unique<Query>(session_, QStringLiteral("Q_ParametrosPlugBoleto"));
    // The boleto dialog's data, for titles of a registered collection species only.
    parametrosPlugBoleto_->SQL =
        QStringLiteral("SELECT p.* FROM (\n") + TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlParametrosPlugBoleto() +
        QStringLiteral(") p\n WHERE EXISTS (SELECT 1 FROM praxo_fin.titulo_receber t\n"
                       "                 JOIN praxo_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca\n"
                       "                WHERE t.sequencial_titulo_receber = p.sequencial_titulo_receber AND ec.tipo = 'CO')");
    // These statements are shared with the boleto dialog, so a change to their parameters or
    // columns there also affects habilitaQueriesPlugBoleto and b_imprimeClick here.
    obsBanco_ = std::make_unique<Query>(session_, QStringLiteral("Q_Obs_Banco"));
    obsBanco_->SQL = TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlObsBanco();
    solicitaPlugBoleto_ = std::make_unique<Query>(session_, QStringLiteral("Q_SolicitaPlugBoleto"));
    solicitaPlugBoleto_->SQL = TF_Titulo_Receber_Novo_Detalhe_Boleto::SqlSolicitaPlugBoleto();

    // The amount is redrawn on a click only; checking a button from code does not emit clicked,
    // which is why FormShowComplementar calls mostraValor itself.
    connect(rbAberto, &QRadioButton::clicked, this, [this] { RunGuarded([this] { mostraValor(); }); });
    connect(rbAtualizado, &QRadioButton::clicked, this, [this] { RunGuarded([this] { mostraValor(); }); });
    connect(B_Gravar, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GravarClick(); }); });
    connect(b_detalhe, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_detalheClick(); }); });
    connect(b_imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_imprimeClick(); }); });
    resize(620, 340);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

// A column the dataset does not have reads as a null value instead of an error. It then converts
// to an empty text, 0 or an invalid date, so the form also works over datasets with fewer columns.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::campo(const QString& nome) const {
    const Field* f = titulo_.FindField(nome);
    return f ? f->Value() : QVariant();
}

// Each showing starts again from the original title and overwrites what was typed before.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::showEvent(QShowEvent* event) {
    TF_Consult_Form5::showEvent(event);
    RunGuarded([this] { FormShowComplementar(); });
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::eventFilter(QObject* watched, QEvent* event) {
    // The focus event is observed and then passed on, so the field still handles it normally.
    if (event->type() == QEvent::FocusIn && (watched == edtBanco || watched == edtContaCorrente))
        BancoEnter();
    return TF_Consult_Form5::eventFilter(watched, event);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::done(int result) {
    // Closes the three web-service queries before the dialog ends. Q_TituloReceberGerado is not
    // among them.
    fechaQueriesPlugBoleto();
    TF_Consult_Form5::done(result);
}

// Does not return: it warns, moves the focus and throws Abort. ContaContabilExit depends on that,
// since after refusing a missing record its next check dereferences the same pointer.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::recusa(const QString& mensagem, QWidget* foco) {
    ShowWarning(mensagem);
    if (foco && isVisible())
        foco->setFocus();
    throw Abort();
}

// Returns the extra condition and, as a side effect, adds the parameter it needs to params.
// Callers store the text in a variable before passing params on, because the order in which
// arguments of a single call are evaluated is not fixed. Without local companies it adds neither
// condition nor parameter.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::filtroEmpresa(const QString& alias, const QVariant& empresa,
                                                                        Params& params) const {
    if (utilizaEmpresaLocal_ != 1)
        return {};
    params.Set(QStringLiteral("empresa"), empresa);
    return QStringLiteral(" AND ") + EmpresaOuFilialTitulo(alias);
}

// Showing ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraValor() {
    // The column name has a second use: when the dataset lacks the column, its lower-case form
    // names the database function that computes the value, so VALOR_ABERTO becomes
    // pkg_titulo_receber.valor_aberto. Renaming one means renaming the other.
    const QString coluna = rbAtualizado->isChecked() ? QStringLiteral("VALOR_ATUALIZADO") : QStringLiteral("VALOR_ABERTO");
    QVariant v = campo(coluna);
    // The test is for a missing column, not a null value; a column that is present but null is
    // shown as 0,00 or its local form without asking the database.
    if (!titulo_.FindField(coluna))
        v = session_.SelectValue(QStringLiteral("SELECT pkg_titulo_receber.%1(:t)").arg(coluna.toLower()),
                                 {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}});
    txtValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble()));
}

// Fills the form from the original title and puts the buttons back in the state before a
// conversion. The number is proposed afresh here too, so titles saved since the last showing are
// taken into account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShowComplementar() {
    txtCliente->setText(campo(QStringLiteral("CODIGO_CLIENTE")).toString() + QStringLiteral(" - ") +
                        campo(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).toString());
    edtContaContabil->setText(campo(QStringLiteral("CODIGO_EMPENHO")).toString());
    edtEspecieCobranca->setText(campo(QStringLiteral("ID_ESPECIE_COBRANCA")).toString());
    // A title on a correspondent bank proposes the bank and account it was typed with; the
    // names shown are those of the bank and account proposed.
    const bool correspondente = !campo(QStringLiteral("BANCO_CORRESPONDENTE")).isNull();
    edtBanco->setText(campo(correspondente ? QStringLiteral("BANCO_CORRESPONDENTE") : QStringLiteral("CODIGO_BANCO")).toString());
    edtContaCorrente->setText(campo(correspondente ? QStringLiteral("NUMERO_CONTA_CORRES") : QStringLiteral("NUMERO_CONTA")).toString());
    // The key is kept beside the number because a number can belong to more than one account. A
    // title without an account gives 0.
    v_sequencial_conta_corrente =
        campo(correspondente ? QStringLiteral("SEQ_CONTA_CORRESPONDENTE") : QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    mostraValor();
    lblContaContabil->setText(campo(QStringLiteral("DESCRICAO_EMPENHO")).toString());
    lblEspecieCobranca->setText(campo(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")).toString());
    lblBanco->setText(campo(correspondente ? QStringLiteral("NOME_BANCO_CORRESPONDENTE") : QStringLiteral("NOME_BANCO")).toString());
    lblContaCorrente->setText(campo(correspondente ? QStringLiteral("NOME_CONTA_CORRES") : QStringLiteral("NOME_CONTA_CORRENTE")).toString());
    const QDate hoje = DataHoraServidor(session_).date();
    const QDate vencimento = campo(QStringLiteral("DATA_VENCIMENTO")).toDate();
    // Proposes the later of today and the original due date: with today at 10/05, a title due
    // 01/05 gets 10/05 and one due 20/05 keeps 20/05. A missing due date is an invalid QDate,
    // ordered before today, so it gives today.
    edtDataVencimento->setText(FormatDate(hoje > vencimento ? hoje : vencimento));
    PropoeNumero();
    edtTitulo->setText(v_numero_titulo);
    // Restores the caption that B_GravarClick tests, so after a new showing the button saves again
    // even if the last one ended with a conversion.
    B_Gravar->setText(QStringLiteral("&Gravar"));
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setEnabled(true);
}

// Looks for the next free instalment number and leaves it in v_numero_titulo. From "123-4" the
// first try is built from "123" and instalment 5; if the client already has that number for the
// same company and species, the search goes on from the number found.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PropoeNumero() {
    const QVariant empresa = campo(QStringLiteral("CODIGO_EMPRESA"));
    const QString separador = BuscaValor(session_, QStringLiteral("praxo_fin.parametros"), QStringLiteral("separador_sufixo_parcela"),
                                         QStringLiteral("codigo_empresa"), {}, empresa)
                                  .toString();
    // One query serves all the tries: company, client and species are bound once, and just the
    // number changes inside the loop. LIKE without a wildcard in the value acts as an equality
    // test.
    Query localiza(session_, QStringLiteral("Q_LocalizaTitulo"));
    localiza.SQL = QStringLiteral(
        "SELECT sequencial_titulo_receber, numero_titulo FROM praxo_fin.titulo_receber\n"
        " WHERE numero_titulo LIKE :NUMERO_TITULO AND codigo_empresa = :CODIGO_EMPRESA AND codigo_cliente = :CODIGO_CLIENTE\n"
        "   AND sequencial_especie_titulo = :SEQUENCIAL_ESPECIE_TITULO\n"
        " ORDER BY sequencial_titulo_receber LIMIT 1");
    localiza.ParamByName(QStringLiteral("CODIGO_EMPRESA"), empresa);
    localiza.ParamByName(QStringLiteral("CODIGO_CLIENTE"), campo(QStringLiteral("CODIGO_CLIENTE")));
    localiza.ParamByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), campo(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")));
    QString numero = campo(QStringLiteral("NUMERO_TITULO")).toString();
    // The next instalment, moving on past numbers the client already has for this species.
    for (int voltas = 0; voltas < 1000; ++voltas) {
        // The loop is capped at 1000 tries so that it ends even if no number comes free;
        // v_numero_titulo then holds the last one tried.
        const NumeroParcelado partes = DivideNumeroTitulo(numero, separador);
        const int p = partes.parcela + 1;
        // A number without a separator has no prefix, so the new instalment number serves as the
        // base too: "123" is split as instalment 123 and goes on with base "124".
        const QString base = partes.prefixo.trimmed().isEmpty() ? QString::number(p) : partes.prefixo;
        v_numero_titulo = FormataNumeroTituloReceber(session_, empresa.toDouble(), base, p, {}, {});
        // The suffix was cut off with the separator before it, so it is put back behind a slash,
        // whatever mark the original had.
        if (!partes.sufixo.isEmpty())
            v_numero_titulo += QLatin1Char('/') + partes.sufixo;
        localiza.ParamByName(QStringLiteral("NUMERO_TITULO"), v_numero_titulo);
        localiza.Open();
        if (localiza.IsEmpty())
            return;
        // The next try is derived from the number found in the database, so the following split
        // works on a title that exists.
        numero = localiza.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    }
}

// Field rules ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContaContabilExit() {
    // The field may be left empty, and saving then sends a null account. A code is checked in one
    // of two ways: with a unified plan as a ledger account of the company, otherwise as a
    // commitment on its own. Both require it to be active and enabled for financial use.
    const QString codigo = edtContaContabil->text().trimmed();
    if (codigo.isEmpty())
        return;
    lblContaContabil->setText(BuscaValor(session_, QStringLiteral("praxo_ger.empenho"), QStringLiteral("descricao"),
                                         QStringLiteral("codigo_empenho"), {}, codigo)
                                  .toString());
    // Setting 1 adds the detail screen's own check before the ledger rule; other non-zero
    // settings, or a form opened without that screen, go straight to the ledger rule.
    if (planoContasUnificado_ == 1 && editor_)
        editor_->verifica_conta_contabil(codigo);
    if (planoContasUnificado_ != 0) {
        // The commitment as the company's leaf ledger account; none reads as deactivated.
        Params p{{QStringLiteral("codigo"), codigo}, {QStringLiteral("empresa"), campo(QStringLiteral("CODIGO_EMPRESA"))}};
        auto q = AbreConsulta(session_,
                              QStringLiteral("SELECT e.ativo, e.tipo_empenho_financeiro\n"
                                             "  FROM praxo_ger.empenho e JOIN praxo_fis.conta_contabil cc ON cc.conta = e.codigo_empenho\n"
                                             " WHERE e.codigo_empenho = :codigo AND ") +
                                  EmpresaOuFilialTitulo(QStringLiteral("cc")) +
                                  QStringLiteral("\n   AND pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 LIMIT 1"),
                              p);
        // The query asks for an account with no children, so a code that has sub-accounts returns
        // no row and is refused with this same message.
        if (q->FieldByName(QStringLiteral("ativo")).AsInteger() == 0)
            recusa(QStringLiteral("Conta Contábil Desativada!!"), edtContaContabil);
        if (q->FieldByName(QStringLiteral("tipo_empenho_financeiro")).AsInteger() == 0)
            recusa(QStringLiteral("Conta Contábil não ativada para Financeiro!!"), edtContaContabil);
        return;
    }
    const auto r = BuscaRegistro(session_, QStringLiteral("praxo_ger.empenho"), QStringLiteral("ativo, tipo_empenho_financeiro"),
                                 QStringLiteral("codigo_empenho"), {}, codigo);
    // A missing record and an inactive one get the same refusal. The pointer can be used below
    // because recusa throws.
    if (!r || r->ParamByName(QStringLiteral("ATIVO")).toInt() == 0)
        recusa(QStringLiteral("Empenho Desativado!!"), edtContaContabil);
    if (r->ParamByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).toInt() == 0)
        recusa(QStringLiteral("Empenho não ativado para Financeiro!!"), edtContaContabil);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::EspecieCobrancaExit() {
    const QString especie = edtEspecieCobranca->text().trimmed();
    // With no species the label reads as all of them, and the bank and account stay as they are,
    // including a bank fixed by an earlier species.
    if (especie.isEmpty()) {
        lblEspecieCobranca->setText(QStringLiteral("< Todos >"));
        return;
    }
    const auto r = BuscaRegistro(session_, QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("descricao, tipo, codigo_banco"),
                                 QStringLiteral("id_especie_cobranca"), {}, especie.toLongLong());
    lblEspecieCobranca->setText(r ? r->ParamByName(QStringLiteral("DESCRICAO")) : QString());
    // The old account is dropped before the bank is applied, because BancoExit may fill in the new
    // bank's default account and a later clearing would erase it.
    limpaConta();
    // The bank is fixed when the species is of type "CO" and the title has no correspondent bank;
    // a title on a correspondent bank keeps its bank field open.
    const bool fixaBanco = r && r->ParamByName(QStringLiteral("TIPO")) == QLatin1String("CO") &&
                           campo(QStringLiteral("BANCO_CORRESPONDENTE")).isNull();
    if (fixaBanco) {
        // A registered collection species collects through its own bank.
        edtBanco->setText(r->ParamByName(QStringLiteral("CODIGO_BANCO")));
        // The order of these two calls matters. BancoExit compares the new bank with the one noted
        // earlier to decide on the default account, and BancoEnter then notes the new bank.
        // Swapped, the comparison would find no change; without the second call, a later exit
        // would replace the account again.
        BancoExit();
        BancoEnter();
    }
    // Comes after BancoExit, so if that refuses the species' bank by throwing, the field's enabled
    // state is not changed.
    edtBanco->setEnabled(!fixaBanco);
    edtBanco->setStyleSheet(fixaBanco ? kGrey : kWhite);
    btnBanco->setEnabled(!fixaBanco);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::BancoEnter() {
    // An empty field is noted as 0, so typing the first bank counts as a change.
    OldCodBanco = edtBanco->text().trimmed().toDouble();
}

// Checks the bank, shows its name and, where the configuration asks for it, proposes the bank's
// default account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::BancoExit() {
    const double codigo = edtBanco->text().trimmed().toDouble();
    // A blank or zero bank stops with Abort and no message, so code that calls this rule directly,
    // as EspecieCobrancaExit does, is interrupted as well.
    if (codigo == 0) {
        NewCodBanco = 0;
        lblBanco->clear();
        throw Abort();
    }
    const QVariant nome = BuscaValor(session_, QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"), QStringLiteral("codigo_banco"),
                                     {}, qlonglong(codigo));
    // A null covers both an unknown code and a bank stored without a name; either one is refused.
    if (nome.isNull())
        recusa(QStringLiteral("Banco inválido! Verifique!"), edtBanco);
    lblBanco->setText(nome.toString());
    NewCodBanco = codigo;
    // The default account is proposed only after a real change of bank. Going from bank 1 to 2
    // replaces the account, while leaving the field still at 1 keeps an account the clerk picked.
    if (BuscaConfig(session_, QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || NewCodBanco == OldCodBanco)
        return;
    // The bank's default account, of the title's company where accounts are the companies'.
    Params p{{QStringLiteral("banco"), qlonglong(codigo)}};
    const QString filtro = filtroEmpresa(QStringLiteral("cc"), campo(QStringLiteral("CODIGO_EMPRESA")), p);
    auto q = AbreConsulta(session_,
                          QStringLiteral("SELECT cc.sequencial_conta_corrente, cc.numero_conta, cc.nome\n"
                                         "  FROM praxo_fin.banco b\n"
                                         "  JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = b.seq_conta_corrente_default\n"
                                         " WHERE b.codigo_banco = :banco") + filtro,
                          p);
    // A bank without a default account, or whose default belongs to a company outside the filter,
    // leaves the account fields as they are.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("numero_conta")).IsNull())
        return;
    v_sequencial_conta_corrente = q->FieldByName(QStringLiteral("sequencial_conta_corrente")).AsFloat();
    edtContaCorrente->setText(q->FieldByName(QStringLiteral("numero_conta")).AsString());
    lblContaCorrente->setText(q->FieldByName(QStringLiteral("nome")).AsString());
}

// Number, name and key are cleared together, so that a key does not stay behind a field that looks
// empty.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::limpaConta() {
    edtContaCorrente->clear();
    lblContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
}

// Takes the account by its key, which a number alone may not identify, and then looks up the
// number and name to show. If the key has no record the texts come out empty while the key is
// kept; B_GravarClick checks it against bank and number before saving.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::escolheConta(const QVariant& chave) {
    v_sequencial_conta_corrente = chave.toDouble();
    const auto r = BuscaRegistro(session_, QStringLiteral("praxo_fin.conta_corrente"), QStringLiteral("numero_conta, nome"),
                                 QStringLiteral("sequencial_conta_corrente"), {}, chave);
    edtContaCorrente->setText(r ? r->ParamByName(QStringLiteral("NUMERO_CONTA")) : QString());
    lblContaCorrente->setText(r ? r->ParamByName(QStringLiteral("NOME")) : QString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContaCorrenteExit() {
    const QString numero = edtContaCorrente->text().trimmed();
    // An empty field, a zero and a number too long for the type all convert to 0 and mean no
    // account. The key is cleared too, so the previous one is not carried on.
    if (numero.toLongLong() == 0) {
        v_sequencial_conta_corrente = 0;
        lblContaCorrente->clear();
        return;
    }
    try {
        // The accounts with that number in the bank's agencies. The key and name are taken
        // within the bank too, so the key never names another bank's account.
        Params p{{QStringLiteral("banco"), edtBanco->text().trimmed().toLongLong()}, {QStringLiteral("numero"), numero.toLongLong()}};
        const QString filtro = filtroEmpresa(QStringLiteral("cc"), campo(QStringLiteral("CODIGO_EMPRESA_LOCAL")), p);
        auto q = AbreConsulta(session_,
                              QStringLiteral("SELECT cc.sequencial_conta_corrente, cc.nome FROM praxo_fin.conta_corrente cc\n"
                                             "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
                                             " WHERE a.codigo_banco = :banco AND cc.numero_conta = :numero") +
                                  filtro + QStringLiteral("\n ORDER BY cc.sequencial_conta_corrente"),
                              p);
        // One match sets the key and name. No match sets the key to 0 and empties the name but
        // leaves the typed number visible for correction. Two or more cannot be told apart by
        // number and go on to the search.
        if (q->RecordCount() < 2) {
            v_sequencial_conta_corrente = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("sequencial_conta_corrente")).AsFloat();
            lblContaCorrente->setText(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("nome")).AsString());
            return;
        }
        ShowWarning(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada "
                                   "na pesquisa a seguir!"));
        const QVariant chave = pesquisaContaCorrente(5);
        // Leaving the search without a choice clears the account, since the typed number remains
        // ambiguous.
        if (chave.isNull())
            limpaConta();
        else
            escolheConta(chave);
    } catch (const std::exception&) {
        // A standard exception from the lookup or the search is not passed on; it leaves the
        // account empty, to be typed or searched again.
        limpaConta();
    }
}

// The search is limited to the bank typed at that moment and, where local companies are in use, to
// the title's local company. A null result means no account was chosen; callers treat any other
// value as the account's key.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno) {
    const std::optional<QVariant> empresa =
        utilizaEmpresaLocal_ == 1 ? std::optional<QVariant>(campo(QStringLiteral("CODIGO_EMPRESA_LOCAL"))) : std::nullopt;
    return AbrePesquisa(session_, this, PesquisaContaCorrenteTitulo(edtBanco->text().trimmed().toLongLong(), empresa, colunaRetorno));
}

// The conversion ---------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::reabreGerado() {
    // Closed and opened again so that the result reflects the database after a conversion or its
    // undoing, and not what an earlier call read. The parameter is the original title's key.
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName(QStringLiteral("sequencial_titulo_receber"), campo(QStringLiteral("CHAVE")));
    Q_TituloReceberGerado->Open();
}

// Returns 0 when the original has no generated title. Should there be several, the query's order
// makes it the one with the lowest key. The query stays open on that row, which b_imprimeClick and
// habilitaQueriesPlugBoleto then read.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloGerado() {
    reabreGerado();
    return Q_TituloReceberGerado->IsEmpty() ? 0 : Q_TituloReceberGerado->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick() {
    // The caption is the state flag, so changing this text, here or where it is set, would make
    // the button save when it should undo.
    if (B_Gravar->text() == QLatin1String("&Desfazer")) {
        desfaz();
        return;
    }
    const qlonglong banco = edtBanco->text().trimmed().toLongLong();
    // Checked again although BancoExit has its own check, because this one reads the field as it
    // stands at the moment of saving.
    if (BuscaValor(session_, QStringLiteral("praxo_fin.banco"), QStringLiteral("codigo_banco"), QStringLiteral("codigo_banco"), {}, banco)
            .isNull()) {
        ShowWarning(QStringLiteral("Banco inválido! Verifique!"));
        // A bank fixed by the collection species is disabled and cannot take the focus.
        if (isVisible() && edtBanco->isEnabled())
            edtBanco->setFocus();
        throw Abort();
    }
    // The account saved is the one the bank and number name: the only one with that number
    // in the bank's agencies, or, where several share it, the one chosen among them. A key
    // left from another bank is never written.
    Params p{{QStringLiteral("banco"), banco}, {QStringLiteral("numero"), edtContaCorrente->text().trimmed().toLongLong()}};
    const QString filtro = filtroEmpresa(QStringLiteral("cc"), campo(QStringLiteral("CODIGO_EMPRESA_LOCAL")), p);
    auto contas = AbreConsulta(session_,
                               QStringLiteral("SELECT cc.sequencial_conta_corrente FROM praxo_fin.conta_corrente cc\n"
                                              "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
                                              " WHERE a.codigo_banco = :banco AND cc.numero_conta = :numero") + filtro,
                               p);
    // A single match overrides whatever key was held. With several, the held key must be among
    // them: if number 55 belongs to accounts 10 and 12, a held 12 is accepted and a held 7
    // refused. With no match the loop does not run and the account is refused.
    bool daConta = contas->RecordCount() == 1;
    if (daConta)
        v_sequencial_conta_corrente = contas->Fields(0).AsFloat();
    for (contas->First(); !daConta && !contas->Eof(); contas->Next())
        daConta = contas->Fields(0).AsFloat() == v_sequencial_conta_corrente;
    if (!daConta) {
        ShowWarning(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
        if (isVisible())
            edtContaCorrente->setFocus();
        throw Abort();
    }
    const QDate vencimento = ParseDate(edtDataVencimento->text().trimmed());
    // An impossible or unfilled date is raised as an error that repeats the text typed.
    if (!vencimento.isValid())
        throw Error(QStringLiteral("Data de vencimento inválida: %1").arg(edtDataVencimento->text()));
    const QString empenho = edtContaContabil->text().trimmed();
    // Opened after the checks, so a refusal above leaves no transaction behind, and Commit is
    // reached only when the database function returned without an error.
    Transaction transacao(session_);
    // The function works from the original title's key and the number as it stands in the field,
    // which the clerk may have changed from the one proposed. An empty ledger code or species goes
    // as null, not as 0 or an empty text. "VT" asks for the updated value and "VA" for the open
    // one.
    session_.SelectValue(
        QStringLiteral("SELECT pkg_titulo_receber.gera_titulo_complementar(p_sequencial_titulo_receber => :t, p_numero_titulo => :n,"
                       " p_conta_contabil => :cc, p_especie_cobranca => :e, p_banco => :b, p_conta_corrente => :k,"
                       " p_data_vencimento => :v, p_origem_processo => :o, p_tipo_valor => :tv)"),
        {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}, {QStringLiteral("n"), edtTitulo->text().trimmed()},
         {QStringLiteral("cc"), empenho.isEmpty() ? QVariant() : QVariant(empenho)},
         {QStringLiteral("e"), edtEspecieCobranca->text().trimmed().isEmpty() ? QVariant() : QVariant(edtEspecieCobranca->text().trimmed().toLongLong())},
         {QStringLiteral("b"), banco}, {QStringLiteral("k"), v_sequencial_conta_corrente}, {QStringLiteral("v"), vencimento},
         {QStringLiteral("o"), v_origem_processo},
         {QStringLiteral("tv"), rbAtualizado->isChecked() ? QStringLiteral("VT") : QStringLiteral("VA")}});
    transacao.Commit();
    // The outcome is read back from the conversion records, not from the function's return value.
    // If no generated title is found, the button stays on saving and no success is announced.
    const double gerado = TituloGerado();
    if (gerado <= 0)
        return;
    ShowInformation(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + QString::number(gerado, 'f', 0));
    B_Gravar->setText(QStringLiteral("&Desfazer"));
    b_detalhe->setEnabled(true);
    b_imprime->setEnabled(true);
}

// Undoes the conversion after the clerk confirms, unless the generated title already has a boleto.
// Both lookups go through the original's key, so this also works from freshly read data.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::desfaz() {
    if (!Confirm(QStringLiteral("Deseja realmente desfazer a Conversão do Título?")))
        return;
    const double gerado = TituloGerado();
    // One boleto record of the generated title is enough to refuse, and this is tested before the
    // transaction is opened.
    if (session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :t"),
                             {{QStringLiteral("t"), gerado}}).toInt() > 0) {
        ShowError(QStringLiteral("Operação não permitida o boleto já foi impresso!"));
        return;
    }
    Transaction transacao(session_);
    // The function gets the key of the original title, not that of the generated one.
    session_.Execute(QStringLiteral("SELECT pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber => :t)"),
                     {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}});
    transacao.Commit();
    // The result is verified by looking for the generated title again; while it is still found,
    // the buttons stay in the converted state.
    if (TituloGerado() > 0)
        return;
    ShowInformation(QStringLiteral("Conversão desfeita com sucesso!"));
    B_Gravar->setText(QStringLiteral("&Gravar"));
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick() {
    reabreGerado();
    // The detail window reads the same query object as this form, so the query is reopened first
    // and must stay open while the window runs.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza detalhe(*Q_TituloReceberGerado, this);
    RunModal(detalhe);
}

// The boleto of the generated title ---------------------------------------------------------

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double titulo) {
    // Reads the remittance type through the generated title's own account, which may differ from
    // the original's. A title without an account yields an empty text, and b_imprimeClick then
    // takes the engine road.
    return session_
        .SelectValue(QStringLiteral("SELECT c.tipo_remessa FROM praxo_fin.titulo_receber t\n"
                                    "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
                                    " WHERE t.sequencial_titulo_receber = :t"),
                     {{QStringLiteral("t"), titulo}})
        .toString()
        .trimmed();
}

// Prepares the boleto data and the bank message for the web service. Q_TituloReceberGerado must
// already be on the generated title, which b_imprimeClick ensures by calling TituloGerado first.
// The value option is fixed at 0, the original value.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::habilitaQueriesPlugBoleto() {
    Query& dados = *parametrosPlugBoleto_;
    dados.Close();
    dados.ParamByName(QStringLiteral("TITULO_RECEBER"), Q_TituloReceberGerado->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
    dados.ParamByName(QStringLiteral("OPCAO_VALOR"), 0);
    dados.ParamByName(QStringLiteral("DATA_BASE"), LocalNow().date());
    dados.Open();
    obsBanco_->Close();
    // The data can be empty, because its query accepts only species of type "CO". Null parameters
    // are bound in that case, and the message query then simply finds no bank.
    obsBanco_->ParamByName(QStringLiteral("CODIGO_BANCO"), dados.IsEmpty() ? QVariant() : dados.FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    obsBanco_->ParamByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"),
                           dados.IsEmpty() ? QVariant() : dados.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).Value());
    obsBanco_->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    for (Query* q : {parametrosPlugBoleto_.get(), obsBanco_.get(), solicitaPlugBoleto_.get()})
        q->Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick() {
    // Prints the generated title in one of three ways. Without a boleto yet, the boleto dialog
    // opens to make one. With one, the web service registers and prints it again for types "PM"
    // and "PA", and the issuing form shows the stored boleto for the other types.
    const QVariant empresa = campo(QStringLiteral("CODIGO_EMPRESA"));
    const QVariant descontoAbatimento = session_.SelectValue(
        QStringLiteral("SELECT desconto_abatimento_boleto FROM praxo_ven.parametros WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), empresa}});
    const double gerado = TituloGerado();
    if (gerado <= 0)
        return;
    const bool comBoleto =
        session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :t"),
                             {{QStringLiteral("t"), gerado}}).toInt() > 0;
    if (!comBoleto) {
        Dataset& g = *Q_TituloReceberGerado;
        // A correspondent account takes precedence over the title's own when asking whether the
        // account may issue boletos.
        const double conta = g.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).IsNull()
                                 ? g.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat()
                                 : g.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).AsFloat();
        // Created without list or editor, so the dialog has no screen to report to and runs in
        // single mode, where its failures are shown to the clerk.
        TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(session_, nullptr, nullptr, this);
        if (!BoletoHomologado(session_, g.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), true,
                              g.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat(), conta))
            return;
        // The key has to be set before the dialog is shown, because its show event already queries
        // the title.
        dialogo.setSequencialTitulo(gerado);
        // With the company's setting at 1 the value choice is locked on "Valor Original"; a null
        // setting or one with no record converts to 0 and leaves it free.
        dialogo.habilitaOpcaoValorDocumento(descontoAbatimento.toInt() == 1);
        RunModal(dialogo);
        return;
    }
    const QString tipo = TipoParametrizacao(gerado);
    if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
        // Registered again at the web service, then printed from there.
        const TF_Titulo_Receber_Novo_Detalhe_Boleto::WebService servico =
            TF_Titulo_Receber_Novo_Detalhe_Boleto::ServicoPadrao().envia ? TF_Titulo_Receber_Novo_Detalhe_Boleto::ServicoPadrao()
                                                                         : ServicoPlugBoleto(session_);
        // The queries are opened before envia, which reads them, and the print request is opened
        // after it so as to see the title as the registration left it.
        habilitaQueriesPlugBoleto();
        servico.envia(*parametrosPlugBoleto_, *obsBanco_);
        solicitaPlugBoleto_->Close();
        solicitaPlugBoleto_->ParamByName(QStringLiteral("TITULO_RECEBER"), gerado);
        // An empty result has no value to read, so the request is opened with a null amount.
        solicitaPlugBoleto_->ParamByName(QStringLiteral("VALOR"), parametrosPlugBoleto_->IsEmpty()
                                                                      ? QVariant()
                                                                      : parametrosPlugBoleto_->FieldByName(QStringLiteral("VALOR")).Value());
        solicitaPlugBoleto_->Open();
        // Goes straight to printing; there is no justification on this form, and the imprime step
        // that the dialog uses to pass one on is not called here.
        servico.pdf(*solicitaPlugBoleto_, QStringLiteral("Print"));
        return;
    }
    boleto::TF_eDocImpressaoBoleto emissor(session_);
    // This emissor serves a single print, and the company is set on it before the call. The last
    // argument asks for a preview, as it does in the dialog's engine road.
    emissor.Empresa = empresa.toDouble();
    emissor.ImprimeBoletoGerado(gerado, true);
}

} // namespace praxo
