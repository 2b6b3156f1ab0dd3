// The "Parâmetros Gerais" tab of the collection-parameter list: the coded fields of the two
// locked groups with their searches and descriptions, the abatement instruction that only
// "Liquidação - Instrução de Abatimento" keeps, and the homologation test titles' defaults,
// each checked and saved when its field is left.
#include "TF_ParametrosCobranca.h"

#include "ControlesLigados.h"

#include "database/Session.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/HabilitaControles.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace parametros {

// A field of the tab: its search (statement, result column, default operator, default
// field), the description it looks up (bound as :CODIGO) and, for a homologation default,
// the message that refuses a code that does not exist.
struct CampoGeral {
    // Names the column in Q_ParametrosGerais and, behind the prefix PNL_, the row's widget. Its
    // ending matters too: a name in _HOMOLOG is saved as soon as the field is left.
    const char* coluna;
    const char* rotulo;
    const char* botao;      // nullptr: a plain field
    const char* descricao;  // description column of Q_ParametrosGerais
    const char* sql;
    // Position of the result column in the select list, counted from 1: the account search lists
    // name, number and bank and uses 2, so the number is what reaches the field.
    int resultado;
    int operador;
    int campo;
    // Code and column are compared as text, so letters typed into a numeric code find no row
    // instead of failing a conversion. Stays nullptr for plain fields.
    const char* busca;  // the description by the field's code
    const char* erro;   // homologation defaults: the refusal of an unknown code
};

} // namespace parametros

namespace {

using parametros::CampoGeral;

// The click and exit handlers keep references to these entries, so the tables need static
// lifetime; an entry built on the stack would leave the handlers with a dangling reference.
const CampoGeral kImpressao[] = {
    {"ID_AUTO_TEXTO", "Auto Texto", "B_AutoTexto", "DESCRICAO_AUTOTEXTO",
     "SELECT id_auto_texto AS \"Código\", nome AS \"Descrição\", assunto AS \"Assunto\" FROM praxo.auto_texto "
     "ORDER BY id_auto_texto",
     1, 2, 2, "SELECT nome FROM praxo.auto_texto WHERE id_auto_texto::text = CAST(:CODIGO AS text)", nullptr},
};

// The two directory entries carry no search, description or refusal, so they get neither button
// nor exit rule. Should an account number match several rows, its lookup takes the name from the
// lowest sequencial_conta_corrente.
const CampoGeral kRemessaRetorno[] = {
    {"BANCO_PADRAO", "Banco Padrão", "B_BancoPadrao", "DESCRICAO_BANCO",
     "SELECT codigo_banco AS \"Código\", nome AS \"Nome\" FROM praxo_fin.banco", 1, 1, 1, "SELECT nome FROM praxo_fin.banco WHERE codigo_banco::text = CAST(:CODIGO AS text)", nullptr},
    {"CODIGO_HISTORICO", "Histórico", "B_Historico", "DESCRICAO_HISTORICO",
     "SELECT codigo_historico_bancario AS \"Código\", descricao AS \"Descrição\" FROM praxo_fin.historico_bancario", 1, 1, 1,
     "SELECT descricao FROM praxo_fin.historico_bancario WHERE codigo_historico_bancario::text = CAST(:CODIGO AS text)",
     nullptr},
    {"NUMERO_CONTA", "Conta Corrente", "B_ContaPadrao", "DESCRICAO_CONTA_CORRENTE",
     "SELECT c.nome AS \"Nome\", c.numero_conta AS \"Número\", b.nome AS \"Banco\" FROM praxo_fin.conta_corrente c "
     "JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
     "JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco",
     2, 1, 1, "SELECT nome FROM praxo_fin.conta_corrente WHERE numero_conta::text = CAST(:CODIGO AS text) "
     "ORDER BY sequencial_conta_corrente LIMIT 1",
     nullptr},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa", "B_TipoBaixa", "DESCRICAO_TIPO_BAIXA",
     "SELECT codigo_tipo_baixa AS \"Código\", descricao AS \"  Descricao\" FROM praxo_fin.tipo_baixa", 1, 1, 1, "SELECT descricao FROM praxo_fin.tipo_baixa WHERE codigo_tipo_baixa::text = CAST(:CODIGO AS text)", nullptr},
    {"DIRETORIO_REMESSA", "Direitório Remessa", nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr},
    {"DIRETORIO_RETORNO", "Diretório Retorno", nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr},
};

const CampoGeral kAbatimento = {
    "INSTRUCAO_ABATIMENTO_COBRANCA", "Instrução de Abatimento", "B_InstrucaoAbatimento", "DESCRICAO_ABATIMENTO_COBRANCA",
    "SELECT codigo_instrucao_cobranca AS \"Código\", descricao AS \"  Descrição\" FROM praxo_fin.instrucao_cobranca "
    "WHERE campo_modificacao = 'A' AND tipo_complemento = 'N'",
    1, 1, 1, "SELECT descricao FROM praxo_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca::text = CAST(:CODIGO AS text) "
    "AND campo_modificacao = 'A'",
    nullptr};

// Serves twice: it builds the homologation fields and is the list of columns
// GravaParametroHomologacao accepts. A new entry needs a name ending in _HOMOLOG, or leaving the
// field will not save it. Quantity and prefix have no lookup, so whatever is typed goes to the
// save.
const CampoGeral kHomologacao[] = {
    {"QT_TITULOS_HOMOLOG", "Quantidade de Títulos", nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr},
    {"CONTA_CONTABIL_HOMOLOG", "Conta Contábil", "B_ContaContabilHomolog", "DESC_CONTABIL_HOMOLOG",
     "SELECT c.codigo_conta_contabil AS \"Código\", c.descricao AS \"Descrição\" FROM praxo_fis.conta_contabil c "
     "WHERE c.ativa = 1 AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM "
     "praxo_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA)) "
     "AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0",
     1, 1, 2, "SELECT descricao FROM praxo_fis.conta_contabil WHERE codigo_conta_contabil::text = CAST(:CODIGO AS text)",
     "Conta Contábil não encontrada ou não existe. Por Favor, Verifique."},
    {"CODIGO_MOEDA_HOMOLOG", "Moeda", "B_MoedaHomolog", "DESC_MOEDA_HOMOLOG",
     "SELECT codigo_indice AS \"Código\", descricao AS \"Moeda\" FROM praxo_fin.indice", 1, 1, 2, "SELECT descricao FROM praxo_fin.indice WHERE codigo_indice::text = CAST(:CODIGO AS text)",
     "Moeda não encontrada ou não existe. Por Favor, Verifique."},
    {"CODIGO_AGENTE_HOMOLOG", "Agente", "B_AgenteHomolog", "DESC_AGENTE_HOMOLOG",
     "SELECT r.razao_social AS \"Razão Social\", r.codigo_representante AS \"Código\" FROM praxo_fin.representante r "
     "WHERE EXISTS (SELECT 1 FROM praxo_ven.v_entidade e WHERE e.id_entidade = r.id_entidade)",
     2, 1, 1, "SELECT razao_social FROM praxo_fin.representante WHERE codigo_representante::text = CAST(:CODIGO AS text)",
     "Agente não encontrado ou não existe. Por Favor, Verifique."},
    {"CODIGO_CLIENTE_HOMOLOG", "Cliente", "B_ClienteHomolog", "DESC_CLIENTE_HOMOLOG",
     "SELECT razao_social AS \"Razão Social\", codigo_cliente AS \"Código\", cgc AS \"CGC\" FROM praxo_fin.cliente", 2, 1, 1,
     "SELECT razao_social FROM praxo_fin.cliente WHERE codigo_cliente::text = CAST(:CODIGO AS text)",
     "Cliente não encontrado ou não existe. Por Favor, Verifique."},
    {"N_PREFIXO_HOMOLOG", "Prefixo Número", nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr},
};

// Writes a column only when there is a row to hold it. An inactive dataset is ignored, and so is
// an empty one unless a new row is being inserted; the caller gets no error.
void define(Dataset& d, const QString& coluna, const QVariant& valor) {
    if (!d.Active() || (d.IsEmpty() && d.State() != DatasetState::Insert))
        return;
    if (d.State() == DatasetState::Browse)
        d.Edit();
    d.FieldByName(coluna).SetValue(valor);
}

} // namespace

// Builds one labelled row and returns its container, so that a caller can hide the edit, button
// and description together. The handlers capture c by reference: it must outlive the form's
// widgets.
QWidget* TF_ParametrosCobranca::campoGeral(QFormLayout& form, QWidget* pai, const parametros::CampoGeral& c) {
    auto* linha = new QWidget(pai);
    linha->setObjectName(QStringLiteral("PNL_") + QString::fromLatin1(c.coluna));
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new TDBEdit(Q_ParametrosGerais, QString::fromLatin1(c.coluna), linha);
    h->addWidget(edit);
    form.addRow(QString::fromUtf8(c.rotulo), linha);
    if (c.descricao) {
        QToolButton* botao = BotaoPesquisa(edit, QString::fromLatin1(c.botao));
        h->addWidget(botao);
        auto* descricao = new TDBEdit(Q_ParametrosGerais, QString::fromLatin1(c.descricao), linha);
        descricao->setReadOnly(true);
        descricao->setFocusPolicy(Qt::NoFocus);
        h->addWidget(descricao, 1);
        connect(botao, &QToolButton::clicked, this, [this, edit, &c] {
            RunGuarded([&] {
                edit->setFocus();
                TF_PesquisaGlobal5 pesquisa(session_, this);
                // Bound for each search, though of the statements above only the one for
                // CONTA_CONTABIL_HOMOLOG mentions it.
                pesquisa.DialogQuery().ParamByName(QStringLiteral("EMPRESA"), Empresa());
                const QVariant escolhido =
                    pesquisa.Open(QString::fromUtf8(c.sql), c.resultado, c.campo, c.operador, pgWordSearch);
                if (escolhido.isNull())
                    return;
                // The choice goes through the dataset first, because SaidaCampoGeral reads the
                // text of the bound edit and not escolhido.
                define(Q_ParametrosGerais, QString::fromLatin1(c.coluna), escolhido);
                edit->setFocus();
                // Focus is still in the edit, so the exit rule is run by hand: the description,
                // and for a homologation default the save, follow the choice at once.
                RunExitRule(edit, [&] { SaidaCampoGeral(c, edit); });
            });
        });
    }
    // The test on the ending brings in QT_TITULOS_HOMOLOG and N_PREFIXO_HOMOLOG, which have
    // neither description nor refusal but are still saved on leaving. The directory fields fail
    // all three tests.
    if (c.descricao || c.erro || QByteArray(c.coluna).endsWith("_HOMOLOG"))
        LigaSaida(edit, [this, edit, &c] {
            // A locked field is skipped, so passing through it neither runs a lookup nor writes
            // anything.
            if (edit->isEnabled())
                SaidaCampoGeral(c, edit);
        });
    return linha;
}

// Looks the code up, refreshes the description, refuses what must exist and, for the homologation
// columns only, saves. Refusals throw Abort before the save, so a rejected code does not reach the
// database through here.
void TF_ParametrosCobranca::SaidaCampoGeral(const parametros::CampoGeral& c, QLineEdit* edit) {
    const QString coluna = QString::fromLatin1(c.coluna);
    const QString codigo = edit->text().trimmed();
    const QVariant descricao = !c.busca || codigo.isEmpty()
                                   ? QVariant()
                                   : session_.SelectValue(QString::fromUtf8(c.busca), {{QStringLiteral("CODIGO"), codigo}});
    // Written even when null, so that the name of the previous code does not remain beside a new
    // or emptied one.
    if (c.descricao)
        define(Q_ParametrosGerais, QString::fromLatin1(c.descricao), descricao);
    // The one field outside the homologation group that refuses an unknown code. The typed text is
    // left for correction; an unknown bank or account merely ends up with a blank description.
    if (coluna == QLatin1String("ID_AUTO_TEXTO") && !codigo.isEmpty() && descricao.isNull()) {
        ShowWarning(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        throw Abort();
    }
    if (!coluna.endsWith(QLatin1String("_HOMOLOG")))
        return;
    // A homologation default is saved at once; a code that does not exist is cleared.
    if (c.erro && !codigo.isEmpty() && descricao.isNull()) {
        ShowError(QString::fromUtf8(c.erro));
        // Both the column and the edit are emptied, so the refused code does not linger in the
        // pending row or on screen. The Abort that follows skips the update of the parameter
        // table.
        define(Q_ParametrosGerais, coluna, {});
        edit->clear();
        throw Abort();
    }
    // An emptied field is stored as NULL, not as an empty string.
    GravaParametroHomologacao(coluna, codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

// Updates one column of the company's parameter row directly, without posting Q_ParametrosGerais,
// so other pending edits of the tab are not saved with it.
void TF_ParametrosCobranca::GravaParametroHomologacao(const QString& coluna, const QVariant& valor) {
    // The column is one of the tab's own fields, never typed text.
    bool conhecida = false;
    for (const CampoGeral& c : kHomologacao)
        conhecida = conhecida || coluna == QLatin1String(c.coluna);
    // A column name cannot be a bound parameter and is put into the statement as text; refusing
    // names outside the list is what keeps that text to fixed values.
    if (!conhecida)
        throw Error(QStringLiteral("Parâmetro de homologação desconhecido: %1").arg(coluna));
    session_.Execute(QStringLiteral("UPDATE praxo_fin.parametros SET %1 = :VALOR WHERE codigo_empresa = :EMPRESA").arg(coluna.toLower()),
                     {{QStringLiteral("VALOR"), valor}, {QStringLiteral("EMPRESA"), Empresa()}});
}

// limpa tells a user's change from a mere display: with false only the visibility is adjusted and
// a stored instruction survives.
void TF_ParametrosCobranca::AplicaFormaDesconto(bool limpa) {
    // The field is read only if a row exists; without one the result is false and the
    // instruction's row is hidden. Trimming lets a padded "I" match.
    const bool abatimento = Q_ParametrosGerais.Active() && !Q_ParametrosGerais.IsEmpty() &&
                            Q_ParametrosGerais.FieldByName(QStringLiteral("TIPO_DESCONTO_COBRANCA")).AsString().trimmed() ==
                                QLatin1String("I");
    MostraComRotulo(*PNL_Abatimento, abatimento);
    if (limpa && !abatimento) {
        define(Q_ParametrosGerais, QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA"), {});
        define(Q_ParametrosGerais, QStringLiteral("DESCRICAO_ABATIMENTO_COBRANCA"), {});
    }
}

void TF_ParametrosCobranca::montaParametrosGerais() {
    auto* gerais = new QWidget(PGC_Principal);
    gerais->setObjectName(QStringLiteral("TS_ParametrosGerais"));
    auto* gl = new QVBoxLayout(gerais);
    GBX_ImpressaoBoleto = new QGroupBox(QStringLiteral("Impressão Boleto"), gerais);
    GBX_ImpressaoBoleto->setObjectName(QStringLiteral("GBX_ImpressaoBoleto"));
    auto* fi = new QFormLayout(GBX_ImpressaoBoleto);
    // Iterating by reference matters: with a copy, the handlers made in campoGeral would refer to
    // a loop variable that is gone after the pass.
    for (const CampoGeral& c : kImpressao)
        campoGeral(*fi, GBX_ImpressaoBoleto, c);
    auto* comprovante = new TDBCheckFlag(Q_ParametrosGerais, QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"),
                                         QStringLiteral("Comprovante de Entrega"), GBX_ImpressaoBoleto);
    comprovante->setObjectName(QStringLiteral("DBCheck_IMPRIME_COMPROVANTE_ENTREGA"));
    fi->addRow(comprovante);
    auto* email = new TDBCheckFlag(Q_ParametrosGerais, QStringLiteral("ENVIAR_EMAIL_BOLETO"),
                                   QStringLiteral("Enviar Boleto por E-Mail"), GBX_ImpressaoBoleto);
    email->setObjectName(QStringLiteral("DBCheck_ENVIAR_EMAIL_BOLETO"));
    fi->addRow(email);
    gl->addWidget(GBX_ImpressaoBoleto);

    auto* abas = new QTabWidget(gerais);
    abas->setObjectName(QStringLiteral("PGC_ParametrosGerais"));
    gl->addWidget(abas);
    auto* remessa = new QWidget(abas);
    remessa->setObjectName(QStringLiteral("TS_ArquivosRemessaRetorno"));
    auto* rl = new QVBoxLayout(remessa);
    GBX_RemessaRetorno = new QGroupBox(QStringLiteral("Arquivos Remessa/Retorno"), remessa);
    GBX_RemessaRetorno->setObjectName(QStringLiteral("GBX_RemessaRetorno"));
    auto* fr = new QFormLayout(GBX_RemessaRetorno);
    for (const CampoGeral& c : kRemessaRetorno)
        campoGeral(*fr, GBX_RemessaRetorno, c);
    // The letters are the stored values and belong to this column alone: N here settles the title
    // only on late receipt, whereas in TIPO_DESCONTO_COBRANCA it means not settling it.
    auto* acrescimo = new TDBChoice(Q_ParametrosGerais, QStringLiteral("TIPO_ACRESCIMO_COBRANCA"),
                                    {{QStringLiteral("T"), QStringLiteral("Não Liquidar o Título")},
                                     {QStringLiteral("N"), QStringLiteral("Liquidar o Título Somente em Casos de Recebimento em Atraso")},
                                     {QStringLiteral("A"), QStringLiteral("Liquidação Acresimo 1")}},
                                    GBX_RemessaRetorno);
    acrescimo->setObjectName(QStringLiteral("RDG_FormaAcrescimo"));
    fr->addRow(QStringLiteral("Forma de Acrescimo"), acrescimo);
    auto* desconto = new TDBChoice(Q_ParametrosGerais, QStringLiteral("TIPO_DESCONTO_COBRANCA"),
                                   {{QStringLiteral("N"), QStringLiteral("Não Liquidar o Título")},
                                    {QStringLiteral("D"), QStringLiteral("Liquidação - Desconto 1")},
                                    {QStringLiteral("I"), QStringLiteral("Liquidação - Instrução de Abatimento")},
                                    {QStringLiteral("P"), QStringLiteral("Liquidação Parcial")}},
                                   GBX_RemessaRetorno);
    desconto->setObjectName(QStringLiteral("RDG_FormaDesconto"));
    fr->addRow(QStringLiteral("Forma de Desconto"), desconto);
    PNL_Abatimento = campoGeral(*fr, GBX_RemessaRetorno, kAbatimento);
    // activated fires for a user's choice, not when code changes the index, so loading a row
    // cannot empty its abatement instruction. AplicaFormaDesconto reads the dataset, which
    // therefore has to hold the new letter by then.
    connect(desconto, &QComboBox::activated, this, [this] { RunGuarded([this] { AplicaFormaDesconto(true); }); });
    rl->addWidget(GBX_RemessaRetorno);
    rl->addStretch();
    abas->addTab(remessa, QStringLiteral("Arquivos Remessa/Retorno"));

    auto* testes = new QWidget(abas);
    testes->setObjectName(QStringLiteral("TS_TestesHomologacao"));
    auto* tl = new QVBoxLayout(testes);
    auto* homolog = new QGroupBox(QStringLiteral("Títulos a Receber"), testes);
    homolog->setObjectName(QStringLiteral("GBX_TitulosHomologacao"));
    auto* fh = new QFormLayout(homolog);
    for (const CampoGeral& c : kHomologacao)
        campoGeral(*fh, homolog, c);
    tl->addWidget(homolog);
    tl->addStretch();
    abas->addTab(testes, QStringLiteral("Testes Homologação"));

    B_Bloqueio = new QToolButton(gerais);
    B_Bloqueio->setObjectName(QStringLiteral("B_Bloqueio"));
    B_Bloqueio->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    gl->addWidget(B_Bloqueio);
    gl->addStretch();
    PGC_Principal->addTab(gerais, QStringLiteral("Parâmetros Gerais"));
}

} // namespace praxo
