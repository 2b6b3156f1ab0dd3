#include "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "TF_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"

#include "database/BoletoHomologado.h"
#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace praxo {

NumeroParcelado DivideNumeroTitulo(const QString& numero, const QString& separador) {
    const QString s = separador.isEmpty() ? QStringLiteral("-") : separador.left(1);
    QString f = numero;
    f.replace(QLatin1Char('/'), QLatin1Char('-'));
    f.replace(QLatin1Char('-'), s);
    // Positions as the database counts them, from 1; 0 when absent.
    const int primeiro = f.indexOf(s) + 1;
    int terceiro = 0;
    for (int i = 0, n = 0; i < f.size(); ++i)
        if (f.mid(i, 1) == s && ++n == 3) {
            terceiro = i + 1;
            break;
        }
    const int inicio = primeiro + 1;
    const int fim = terceiro - 1;
    NumeroParcelado r;
    r.prefixo = numero.left(std::max(0, inicio - int(QString::number(fim).size())));
    if (fim > 0)
        r.sufixo = numero.mid(fim + 1, 100);
    const QString trecho = fim < inicio ? f.mid(inicio - 1, 100) : f.mid(inicio - 1, fim - inicio + 1);
    QString digitos;
    for (QChar c : trecho.trimmed())
        if (c.isDigit())
            digitos += c;
    r.parcela = digitos.isEmpty() ? 1 : digitos.toInt();
    return r;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(Session& session,
                                                                                                   Dataset& titulo,
                                                                                                   QWidget* parent)
    : TF_Consult_Form5(parent), session_(session), titulo_(titulo) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    SetToolButtonVisible(B_Localiza, false);
    SetToolButtonVisible(b_grafico, false);
    B_Gravar = AddToolButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar boleto complementar"),
                             b_detalhe);
    b_detalhe->setText(QStringLiteral("&Detalhes"));
    b_imprime->setText(QStringLiteral("&Imprime"));
    auto* form = new QFormLayout(Body);
    auto edit = [&](const char* nome, const char* caption) {
        auto* e = new QLineEdit(Body);
        e->setObjectName(QLatin1String(nome));
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    txtCliente = new QLabel(Body);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    form->addRow(QStringLiteral("Cliente"), txtCliente);
    edtTitulo = edit("edtTitulo", "Título");
    edtContaContabil = edit("edtContaContabil", "Conta Contábil");
    edtEspecieCobranca = edit("edtEspecieCobranca", "Espécie Cobrança");
    edtBanco = edit("edtBanco", "Banco");
    edtContaCorrente = edit("edtContaCorrente", "Conta Corrente");
    edtDataVencimento = edit("edtDataVencimento", "Data Vencimento");
    txtValor = new QLabel(Body);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    rbAberto = new QRadioButton(QStringLiteral("Aberto"), Body);
    rbAberto->setObjectName(QStringLiteral("cxRadioGroupValor_0"));
    rbAtualizado = new QRadioButton(QStringLiteral("Atualizado"), Body);
    rbAtualizado->setObjectName(QStringLiteral("cxRadioGroupValor_1"));
    rbAtualizado->setChecked(true);
    auto* valor = new QHBoxLayout;
    valor->addWidget(txtValor);
    valor->addWidget(rbAberto);
    valor->addWidget(rbAtualizado);
    form->addRow(QStringLiteral("Valor"), valor);
    connect(rbAberto, &QRadioButton::clicked, this, [this] { mostraValor(); });
    connect(rbAtualizado, &QRadioButton::clicked, this, [this] { mostraValor(); });
    connect(edtContaCorrente, &QLineEdit::editingFinished, this, [this] {
        if (isVisible())
            ContaCorrenteExit();
    });
    connect(B_Gravar, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GravarClick(); }); });
    connect(b_imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_imprimeClick(); }); });
    resize(520, 320);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::campo(const QString& nome) const {
    const Field* f = titulo_.FindField(nome);
    return f ? f->Value() : QVariant();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::showEvent(QShowEvent* event) {
    TF_Consult_Form5::showEvent(event);
    RunGuarded([this] { FormShowComplementar(); });
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraValor() {
    const QVariant v = session_.SelectValue(rbAtualizado->isChecked() ? QStringLiteral("SELECT pkg_titulo_receber.valor_atualizado(:t)")
                                                                      : QStringLiteral("SELECT pkg_titulo_receber.valor_aberto(:t)"),
                                            {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}});
    txtValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), v.toDouble()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShowComplementar() {
    txtCliente->setText(campo(QStringLiteral("CODIGO_CLIENTE")).toString() + QStringLiteral(" - ") +
                        campo(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).toString());
    edtContaContabil->setText(campo(QStringLiteral("CODIGO_EMPENHO")).toString());
    edtEspecieCobranca->setText(campo(QStringLiteral("ID_ESPECIE_COBRANCA")).toString());
    const bool correspondente = !campo(QStringLiteral("BANCO_CORRESPONDENTE")).isNull();
    edtBanco->setText(campo(correspondente ? QStringLiteral("BANCO_CORRESPONDENTE") : QStringLiteral("CODIGO_BANCO")).toString());
    edtContaCorrente->setText(campo(correspondente ? QStringLiteral("NUMERO_CONTA_CORRES") : QStringLiteral("NUMERO_CONTA")).toString());
    v_sequencial_conta_corrente =
        campo(correspondente ? QStringLiteral("SEQ_CONTA_CORRESPONDENTE") : QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    mostraValor();
    const QDate hoje = DataHoraServidor(session_).date();
    const QDate vencimento = campo(QStringLiteral("DATA_VENCIMENTO")).toDate();
    edtDataVencimento->setText(FormatDate(hoje > vencimento ? hoje : vencimento));
    PropoeNumero();
    edtTitulo->setText(v_numero_titulo);
    const bool gerado = TituloGerado() > 0;
    B_Gravar->setText(gerado ? QStringLiteral("&Desfazer") : QStringLiteral("&Gravar"));
    b_detalhe->setEnabled(gerado);
    b_imprime->setEnabled(gerado);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PropoeNumero() {
    const QVariant empresa = campo(QStringLiteral("CODIGO_EMPRESA"));
    const QString separador = BuscaValor(session_, QStringLiteral("praxo_fin.parametros"), QStringLiteral("separador_sufixo_parcela"),
                                         QStringLiteral("codigo_empresa"), {}, empresa)
                                  .toString();
    QString numero = campo(QStringLiteral("NUMERO_TITULO")).toString();
    // The next instalment, moving on past numbers the client already has for this species.
    for (int voltas = 0; voltas < 1000; ++voltas) {
        const NumeroParcelado partes = DivideNumeroTitulo(numero, separador);
        const int p = partes.parcela + 1;
        const QString base = partes.prefixo.trimmed().isEmpty() ? QString::number(p) : partes.prefixo;
        v_numero_titulo = FormataNumeroTituloReceber(session_, empresa.toDouble(), base, p, {}, {});
        if (!partes.sufixo.isEmpty())
            v_numero_titulo += QLatin1Char('/') + partes.sufixo;
        const QVariant existente = session_.SelectValue(
            QStringLiteral("SELECT numero_titulo FROM praxo_fin.titulo_receber WHERE numero_titulo LIKE :n AND codigo_empresa = :e"
                           "   AND codigo_cliente = :c AND sequencial_especie_titulo = :s LIMIT 1"),
            {{QStringLiteral("n"), v_numero_titulo}, {QStringLiteral("e"), empresa},
             {QStringLiteral("c"), campo(QStringLiteral("CODIGO_CLIENTE"))},
             {QStringLiteral("s"), campo(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))}});
        if (existente.isNull())
            return;
        numero = existente.toString();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContaCorrenteExit() {
    // The number is looked up within the chosen bank only.
    Query q(session_, QStringLiteral("Q_ContaCorrente"));
    q.SQL = QStringLiteral(
        "SELECT c.sequencial_conta_corrente FROM praxo_fin.conta_corrente c\n"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia\n"
        " WHERE a.codigo_banco = CAST(nullif(:banco, '') AS integer) AND CAST(c.numero_conta AS text) = :conta\n"
        " ORDER BY c.sequencial_conta_corrente");
    q.ParamByName(QStringLiteral("banco"), edtBanco->text().trimmed());
    q.ParamByName(QStringLiteral("conta"), edtContaCorrente->text().trimmed());
    try {
        q.Open();
    } catch (const std::exception&) {
        v_sequencial_conta_corrente = 0;
        return;
    }
    if (q.RecordCount() >= 2) {
        ShowWarning(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada "
                                   "na pesquisa a seguir!"));
        v_sequencial_conta_corrente = 0;
        edtContaCorrente->clear();
        return;
    }
    v_sequencial_conta_corrente = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloGerado() {
    return session_
        .SelectValue(QStringLiteral("SELECT max(d.sequencial_titulo_destino) FROM praxo_fin.item_conversao_receber o\n"
                                    "  JOIN praxo_fin.item_conversao_receber d ON d.sequencial_conversao = o.sequencial_conversao\n"
                                    "  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_destino\n"
                                    " WHERE o.sequencial_titulo_origem = :t"),
                     {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}})
        .toDouble();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick() {
    if (B_Gravar->text() == QLatin1String("&Desfazer")) {
        desfaz();
        return;
    }
    const QString banco = edtBanco->text().trimmed();
    bool numero = false;
    banco.toInt(&numero);
    if (!numero || session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.banco WHERE codigo_banco = CAST(:b AS integer)"),
                                        {{QStringLiteral("b"), banco}}).toInt() == 0) {
        ShowWarning(QStringLiteral("Banco inválido! Verifique!"));
        if (isVisible())
            edtBanco->setFocus();
        throw Abort();
    }
    const bool daConta = v_sequencial_conta_corrente > 0 &&
                         session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.conta_corrente c\n"
                                                             "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia\n"
                                                             " WHERE a.codigo_banco = CAST(:b AS integer) AND c.sequencial_conta_corrente = :k\n"
                                                             "   AND CAST(c.numero_conta AS text) = :n"),
                                              {{QStringLiteral("b"), banco}, {QStringLiteral("k"), v_sequencial_conta_corrente},
                                               {QStringLiteral("n"), edtContaCorrente->text().trimmed()}}).toInt() > 0;
    if (!daConta) {
        ShowWarning(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
        if (isVisible())
            edtContaCorrente->setFocus();
        throw Abort();
    }
    const QDate vencimento = ParseDate(edtDataVencimento->text().trimmed());
    if (!vencimento.isValid())
        throw Error(QStringLiteral("Data de vencimento inválida: %1").arg(edtDataVencimento->text()));
    Transaction transacao(session_);
    session_.SelectValue(
        QStringLiteral("SELECT pkg_titulo_receber.gera_titulo_complementar(p_sequencial_titulo_receber => :t, p_numero_titulo => :n,"
                       " p_conta_contabil => :cc, p_especie_cobranca => :e, p_banco => :b, p_conta_corrente => :k,"
                       " p_data_vencimento => :v, p_origem_processo => :o, p_tipo_valor => :tv)"),
        {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}, {QStringLiteral("n"), edtTitulo->text().trimmed()},
         {QStringLiteral("cc"), edtContaContabil->text().trimmed()},
         {QStringLiteral("e"), edtEspecieCobranca->text().trimmed().toDouble()}, {QStringLiteral("b"), banco.toDouble()},
         {QStringLiteral("k"), v_sequencial_conta_corrente}, {QStringLiteral("v"), vencimento},
         {QStringLiteral("o"), v_origem_processo}, {QStringLiteral("tv"), rbAtualizado->isChecked() ? QStringLiteral("VT") : QStringLiteral("VA")}});
    transacao.Commit();
    const double gerado = TituloGerado();
    if (gerado <= 0)
        return;
    ShowInformation(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + QString::number(gerado, 'f', 0));
    B_Gravar->setText(QStringLiteral("&Desfazer"));
    b_detalhe->setEnabled(true);
    b_imprime->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::desfaz() {
    if (!Confirm(QStringLiteral("Deseja realmente desfazer a Conversão do Título?")))
        return;
    const double gerado = TituloGerado();
    if (session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :t"),
                             {{QStringLiteral("t"), gerado}}).toInt() > 0) {
        ShowError(QStringLiteral("Operação não permitida o boleto já foi impresso!"));
        return;
    }
    Transaction transacao(session_);
    session_.Execute(QStringLiteral("SELECT pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber => :t)"),
                     {{QStringLiteral("t"), campo(QStringLiteral("CHAVE"))}});
    transacao.Commit();
    if (TituloGerado() > 0)
        return;
    ShowInformation(QStringLiteral("Conversão desfeita com sucesso!"));
    B_Gravar->setText(QStringLiteral("&Gravar"));
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick() {
    const double gerado = TituloGerado();
    if (gerado <= 0)
        return;
    const bool comBoleto =
        session_.SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :t"),
                             {{QStringLiteral("t"), gerado}}).toInt() > 0;
    if (comBoleto) {
        boleto::TF_eDocImpressaoBoleto emissor(session_);
        emissor.Empresa = campo(QStringLiteral("CODIGO_EMPRESA")).toDouble();
        emissor.ImprimeBoletoGerado(gerado, true);
        return;
    }
    Query g(session_, QStringLiteral("Q_TituloReceberGerado"));
    g.SQL = QStringLiteral("SELECT coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente) AS conta, c.numero_conta,\n"
                           "       t.id_especie_cobranca FROM praxo_fin.titulo_receber t\n"
                           "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
                           " WHERE t.sequencial_titulo_receber = :t");
    g.ParamByName(QStringLiteral("t"), gerado);
    g.Open();
    if (!BoletoHomologado(session_, g.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), true,
                          g.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat(), g.FieldByName(QStringLiteral("CONTA")).AsFloat()))
        return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(session_, nullptr, nullptr, this);
    dialogo.setSequencialTitulo(gerado);
    const QVariant desconto = session_.SelectValue(
        QStringLiteral("SELECT desconto_abatimento_boleto FROM praxo_ven.parametros WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), campo(QStringLiteral("CODIGO_EMPRESA"))}});
    dialogo.habilitaOpcaoValorDocumento(desconto.toInt() == 1);
    RunModal(dialogo);
}

} // namespace praxo
