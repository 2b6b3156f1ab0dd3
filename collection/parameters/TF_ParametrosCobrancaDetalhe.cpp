/*
 * Builds and runs the window in which one row of billing parameters is edited. A static list of
 * column descriptions is turned into controls bound to table_, spread over tabs and kept in a map
 * by column name, and the later code finds a control through that map. Showing the window loads
 * the current row. Leaving the account field turns the typed number into the account key and bank
 * code, from which blank columns get the bank's defaults. Estado carries the account, the bank and
 * the validation flag to the saving object, which holds a pointer to it while the window lives.
 * The save button runs pending exits and checks before the base class stores the row.
 */
#include "TF_ParametrosCobrancaDetalhe.h"

#include "ControlesLigados.h"
#include "GradesContaRetorno.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/HabilitaControles.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QCompleter>
#include <QFormLayout>
#include <QStringListModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace praxo {

namespace {

// Selects the control montaPaginas creates for a column: a TDBEdit, a TDBCheckFlag or a TDBChoice.
// A new kind needs its own case in that switch, otherwise a null control goes into controles_.
enum class Tipo { Texto, Flag, Escolha };

// One row of the screen description. The pointers refer to string literals, so entries can be
// copied freely. pagina and coluna are read as Latin-1 and should stay plain ASCII, while rotulo
// is read as UTF-8 and may carry accents.
struct CampoTela {
    const char* pagina;  // object name of the page
    const char* coluna;
    const char* rotulo;
    Tipo tipo = Tipo::Texto;
    // Pairs of stored value and caption, read for Tipo::Escolha alone. The stored value comes
    // first: {2, "Descontada"} shows the word and stands for the number 2.
    TDBChoice::Items escolhas = {};
};

// Makes a text QVariant for choices whose stored code is a letter, such as "C" or "SM". Choices
// with number codes pass a plain integer instead, so the type of the value follows the kind of
// code.
QVariant s(const char* t) { return QString::fromLatin1(t); }

// The pages' bound controls, in screen order.
const std::vector<CampoTela>& campos() {
    // Built once, on the first call, and shared by later calls. pagina must be a name that
    // montaPaginas registers as a form page, because the layout found for it is used without a
    // null check. A column should appear once: a second entry would replace the first in
    // controles_.
    static const std::vector<CampoTela> lista = {
        {"TS_Convenio", "DESCRICAO", "Descrição *"},
        {"TS_Convenio", "CODIGO_CARTEIRA", "ID Carteira"},
        {"TS_Convenio", "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança", Tipo::Escolha,
         {{0, "Simples"}, {2, "Descontada"}, {4, "Vinculada"}, {1, "Caucionada"}, {3, "Vendor"}}},
        {"TS_Convenio", "IMPRIME_BOLETO", "Imprime Boleto", Tipo::Escolha, {{0, "No Banco"}, {1, "Na Empresa"}}},
        {"TS_Convenio", "IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento", Tipo::Escolha,
         {{s("C"), "Data Vencimento"}, {s("O"), "Data Vencimento Original"}}},
        {"TS_Convenio", "NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento", Tipo::Flag},
        {"TS_Convenio", "CARTEIRA_IMPRESSAO", "Carteira Boleto *"},
        {"TS_Convenio", "CARTEIRA_REMESSA", "Carteira Remessa"},
        {"TS_Convenio", "INSTRUCAO_1", "1º Instrução"},
        {"TS_Convenio", "INSTRUCAO_2", "2º Instrução"},
        {"TS_Convenio", "DIAS_PROTESTO", "Dias para Protesto"},
        {"TS_Convenio", "DIAS_DEVOLUCAO", "Dias para Devolução"},
        {"TS_Convenio", "DIAS_RECEB_APOS_VENCIMENTO", "Dias Para Recebimento Após Vencimento "},
        {"TS_Convenio", "VARIACAO", "Variação"},
        {"TS_Convenio", "ESPECIE_BOLETO", "Espécie Boleto"},
        {"TS_Convenio", "PREFIXO_BOLETO_CARTEIRA", "Prefixo Boleto"},
        {"TS_Convenio", "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
        {"TS_Convenio", "CODIGO_EMPRESA_BANCO", "Código Empresa no Banco"},
        {"TS_Convenio", "ESPECIE_COBRANCA", "Espécie *"},
        {"TS_Convenio", "CODIGO_EMPENHO", "Conta Contábil *"},
        {"TS_Convenio", "PERCENTUAL_MORA_DIARIA", "Mora Diária"},
        {"TS_Convenio", "MULTA", "Multa"},
        {"TS_Convenio", "CODIGO_INSTRUCAO_COBRANCA", "Instrução Registro *"},
        {"TS_Beneficiario", "NUMERO_DOCUMENTO_BOLETO", "Número do Documento", Tipo::Escolha,
         {{s("T"), "Título"}, {s("N"), "Nota"}, {s("P"), "Pedido"}}},
        {"TS_Beneficiario", "POSTO_AGENCIA", "Posto Agência"},
        {"TS_Beneficiario", "ACEITE_COBRANCA", "Aceite", Tipo::Escolha, {{s("S"), "S"}, {s("N"), "N"}}},
        {"TS_Beneficiario", "USO_BANCO_COBRANCA", "Uso do Banco"},
        {"TS_Beneficiario", "PREFIXO_BOLETO_CONTA", "Prefixo / Código Convênio"},
        {"TS_Beneficiario", "CIP", "CIP"},
        {"TS_Beneficiario", "LOCAL_PAGAMENTO", "Local de Pagamento"},
        {"TS_Beneficiario", "LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador", Tipo::Flag},
        {"TS_Beneficiario", "CODIGO_OPERACAO", "Operação"},
        {"TS_Beneficiario", "NOSSO_NUMERO_INI", "Início Faixa *"},
        {"TS_Beneficiario", "NOSSO_NUMERO_FIM", "Fim Faixa *"},
        {"TS_Beneficiario", "QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
        {"TS_Beneficiario", "FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa", Tipo::Flag},
        {"TS_Beneficiario", "NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para Nosso Número", Tipo::Flag},
        {"TS_Beneficiario", "CODIGO_CEDENTE", "Beneficiário"},
        {"TS_Beneficiario", "DIGITO_CEDENTE", "Dígito"},
        {"TS_Beneficiario", "CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
        {"TS_Beneficiario", "IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Beneficiário", Tipo::Flag},
        {"TS_Beneficiario", "NOME_BENEFICIARIO", "Nome"},
        {"TS_Beneficiario", "ENDERECO", "Endereço"},
        {"TS_Beneficiario", "NUMERO", "Número"},
        {"TS_Beneficiario", "BAIRRO", "Bairro"},
        {"TS_Beneficiario", "CIDADE", "Cidade"},
        {"TS_Beneficiario", "UF", "UF"},
        {"TS_Beneficiario", "CEP", "CEP"},
        {"TS_Beneficiario", "IMPRIME_SACADOR_AVALISTA", "Imprime Sacador / Avalista", Tipo::Flag},
        {"TS_Beneficiario", "SACADOR_AVALISTA", "Nome do Sacador / Avalista"},
        {"TS_Beneficiario", "TIPO_PESSOA_AVALISTA", "Tipo Pessoa", Tipo::Escolha, {{s("F"), "Física"}, {s("J"), "Jurídica"}}},
        {"TS_Beneficiario", "CPF_CNPJ_AVALISTA", "CPF/CNPJ"},
        {"TS_Beneficiario", "BOLETO_RESPONSABILIDADE", "Responsabilidade Instruções", Tipo::Escolha,
         {{s("B"), "Beneficiário"}, {s("S"), "Sacador / Avalista"}}},
        {"TS_Observacoes", "GERAR_OBS_PADRAO_VARIAVEIS",
         "Gerar observação padrão para as variáveis: <valor_abatimento>, <dias protesto> e campos Desconto, Mora Diária e "
         "Data Protesto",
         Tipo::Flag},
        {"TS_Remessa", "TIPO_REMESSA", "Tipo Remessa", Tipo::Escolha,
         {{s("SM"), "Quarlend Manual"}, {s("PM"), "PlugBoleto Manual"}, {s("PA"), "PlugBoleto Automático"}}},
        {"TS_Remessa", "TIPO_CNPJ_REMESSA", "CNPJ Inscrição Empresa", Tipo::Escolha,
         {{s("E"), "Empresa"}, {s("A"), "Agência"}, {s("S"), "Sacador/Avalista"}}},
        {"TS_Remessa", "NUMERACAO_REMESSA_ANUAL", "Reinicia Numeração Remessa Anualmente", Tipo::Flag},
        {"TS_Remessa", "REMESSA_COBRANCA_ELETRONICA", "Gera Remessa"},
        {"TS_Remessa", "PREFIXO_REMESSA", "Prefixo"},
        {"TS_Remessa", "IGNORAR_PREFIXO_REMESSA", "Ignorar Padrões do Sistema (Prefixo)", Tipo::Flag},
        {"TS_Remessa", "EXTENSAO_REMESSA", "Extensão"},
        {"TS_Remessa", "IGNORAR_EXTENSAO_REMESSA", "Ignorar Padrões do Sistema (Extensão)", Tipo::Flag},
        {"TS_Remessa", "VERSAO_LEIAUTE_ARQUIVO", "Versão Layout Arquivo"},
        {"TS_Remessa", "VERSAO_LEIAUTE_LOTE", "Versão Layout Lote"},
        {"TS_Remessa", "DENSIDADE_GRAVACAO", "Densidade Gravação Remessa"},
        {"TS_Remessa", "DIRETORIO_REMESSA_CONTA", "Diretório Remessa"},
        {"TS_Remessa", "GERAR_REMESSA_XML_NFE", "Gerar Remessa dos XMLs das NFEs", Tipo::Flag},
        {"TS_Remessa", "ID_AUTO_TEXTO", "Auto Texto"},
        {"TS_Remessa", "EMAIL_NOTIFICACAO", "E-Mail"},
        {"TS_Retorno", "NUMERO_CONTA_CREDITO", "Conta Crédito"},
        {"TS_Retorno", "RETORNO_DATA_BAIXA_TITULO", "Baixar o Título Com", Tipo::Escolha,
         {{s("C"), "Data Crédito na Conta"}, {s("D"), "Data Movimentação Bancária"}}},
        {"TS_Retorno", "VALOR_LIQUIDAR_RETORNO", "Valor a Liquidar", Tipo::Escolha,
         {{s("P"), "Valor Arquivo"}, {s("A"), "Valor Aberto Título"}}},
        {"TS_Retorno", "RETORNO_COBRANCA_ELETRONICA", "Processa Retorno"},
        {"TS_Retorno", "VALIDA_PREFIXO_EXT_RETORNO", "Validar Prefixo e Extensão do Arquivo", Tipo::Flag},
        {"TS_Retorno", "PREFIXO_RETORNO", "Prefixo"},
        {"TS_Retorno", "EXTENSAO_RETORNO", "Extensão"},
        {"TS_Retorno", "COBRANCA_CAUCIONADA", "Cobrança Caucionada", Tipo::Flag},
        {"TS_Retorno", "TIPO_COBRANCA_CAUCIONADA", "Tipo Cobrança", Tipo::Escolha,
         {{s("C"), "Por Conta"}, {s("A"), "Por Carteira"}}},
        {"TS_Retorno", "DIAS_CREDITO_CAUCIONADA", "Dias"},
    };
    return lista;
}

QString numeroTexto(qint64 v) { return QString::number(v); }

// The caption a control shows: its own (a check box), else the label tied to it or laid
// beside it in a form or grid; without "&", "*" and ":".
QString legendaDe(QWidget* w) {
    // Sources are tried in order, and a later one is used just when the text is still empty: the
    // check box caption, the buddy label, the form layout label, then the grid.
    QString texto;
    if (auto* check = qobject_cast<QCheckBox*>(w))
        texto = check->text();
    // The step sets p to null, so the body runs at most once. The loop serves as a condition that
    // also gives the parent a name.
    for (QWidget* p = w->parentWidget(); texto.isEmpty() && p; p = nullptr) {
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->buddy() == w)
                texto = l->text();
        // findChildren is recursive, so form layouts nested below the parent are searched too.
        // labelForField returns null for a widget the layout does not hold, and the cast then
        // skips it.
        for (QFormLayout* f : p->findChildren<QFormLayout*>())
            if (texto.isEmpty())
                if (auto* l = qobject_cast<QLabel*>(f->labelForField(w)))
                    texto = l->text();
        // Walks left from the control's cell to the nearest label in its row. The account type
        // sits at row 3, column 3, so column 2 is tried first and gives "Tipo", and the walk stops
        // before reaching "Padrão CNAB" in column 0.
        if (auto* g = qobject_cast<QGridLayout*>(p->layout()); texto.isEmpty() && g && g->indexOf(w) >= 0) {
            int row, column, rs, cs;
            g->getItemPosition(g->indexOf(w), &row, &column, &rs, &cs);
            for (int c = column - 1; c >= 0 && texto.isEmpty(); --c)
                if (QLayoutItem* item = g->itemAtPosition(row, c))
                    if (auto* l = qobject_cast<QLabel*>(item->widget()))
                        texto = l->text();
        }
    }
    texto.remove(QLatin1Char('&')).remove(QLatin1Char('*'));
    // Trimmed before the colon is removed, so that a colon followed by blanks is still at the end,
    // and trimmed again for blanks that stood before it. "Espécie *" loses the asterisk above and
    // comes out as "Espécie".
    return texto.trimmed().remove(QRegularExpression(QStringLiteral(":$"))).trimmed();
}

} // namespace

// Wires the shared state first, then builds the header, the pages and the controls that depend on
// them. The order matters: the lookups in controles_ after montaPaginas find nothing before it has
// run.
TF_ParametrosCobrancaDetalhe::TF_ParametrosCobrancaDetalhe(Session& session, TCachedQuery& table,
                                                           parametros::GravacaoParametro& gravacao, QWidget* parent)
    : TF_DetailGrid5(parent), session_(session), table_(table), gravacao_(gravacao) {
    setObjectName(QStringLiteral("F_ParametrosCobrancaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Parâmetros de Cobrança"));
    MainTable = &table;
    // These callbacks let the saving code move the focus, lock the header and name a field in its
    // messages without knowing this class. They capture this, so they must not be called after the
    // window is gone.
    Estado.Foca = [this](const QString& pagina, const QString& controle) { foca(pagina, controle); };
    Estado.BloqueiaCabecalho = [this] { BloqueiaCabecalho(); };
    Estado.RotuloDoCampo = [this](const QString& coluna) {
        for (QWidget* w : findChildren<QWidget*>()) {
            QString campo;
            if (auto* e = qobject_cast<TDBEdit*>(w))
                campo = e->DataField();
            else if (auto* c = qobject_cast<TDBComboBox*>(w))
                campo = c->DataField();
            else if (auto* f = qobject_cast<TDBCheckFlag*>(w))
                campo = f->DataField();
            else if (auto* o = qobject_cast<TDBChoice*>(w))
                campo = o->DataField();
            // Widgets without a bound column leave campo empty and so do not match a real column
            // name. A match without a caption does not end the search, and an empty string comes
            // back when nothing suitable is found.
            if (campo.compare(coluna, Qt::CaseInsensitive) == 0)
                if (const QString legenda = legendaDe(w); !legenda.isEmpty())
                    return legenda;
        }
        return QString();
    };
    // The saving object receives the address of a member, not a copy, so changes to Estado are
    // visible to it at once. The destructor takes the pointer back.
    gravacao_.Editor = &Estado;

    auto* layout = new QVBoxLayout(Body);
    auto* cabecalho = new QGroupBox(QStringLiteral("Conta Corrente"), Body);
    cabecalho->setObjectName(QStringLiteral("GBX_Cabecalho"));
    auto* grade = new QGridLayout(cabecalho);
    EDT_ContaCorrente = new QLineEdit(cabecalho);
    EDT_ContaCorrente->setObjectName(QStringLiteral("EDT_ContaCorrente"));
    B_ContaCorrente = BotaoPesquisa(EDT_ContaCorrente, QStringLiteral("B_ContaCorrente"));
    LBL_Banco = new QLabel(cabecalho);
    LBL_Banco->setObjectName(QStringLiteral("LBL_Banco"));
    LBL_Agencia = new QLabel(cabecalho);
    LBL_Agencia->setObjectName(QStringLiteral("LBL_Agencia"));
    LBL_NomeConta = new QLabel(cabecalho);
    LBL_NomeConta->setObjectName(QStringLiteral("LBL_NomeConta"));
    LBL_Digito = new QLabel(cabecalho);
    LBL_Digito->setObjectName(QStringLiteral("LBL_Digito"));
    // The two header choices are bound to the row like the page controls but are not in
    // controles_. Code that walks that map to reload or disable controls must therefore handle
    // them separately, as showEvent does.
    CXRDG_CNAB = new TDBChoice(table, QStringLiteral("LAYOUT_REMESSA"),
                               {{0, QStringLiteral("240 Febraban")}, {3, QStringLiteral("240 Autbank")},
                                {1, QStringLiteral("400")}, {2, QStringLiteral("444")}},
                               cabecalho);
    CXRDG_CNAB->setObjectName(QStringLiteral("CXRDG_CNAB"));
    DBCMB_TipoConta = new TDBChoice(table, QStringLiteral("TIPO_COBRANCA_CONTA"),
                                    {{QStringLiteral("S"), QStringLiteral("Quarlend")},
                                     {QStringLiteral("P"), QStringLiteral("PlugBoleto")}},
                                    cabecalho);
    DBCMB_TipoConta->setObjectName(QStringLiteral("DBCMB_TipoConta"));
    grade->addWidget(new QLabel(QStringLiteral("Conta *"), cabecalho), 0, 0);
    grade->addWidget(EDT_ContaCorrente, 0, 1);
    grade->addWidget(B_ContaCorrente, 0, 2);
    grade->addWidget(LBL_Digito, 0, 3);
    grade->addWidget(LBL_NomeConta, 0, 4);
    grade->addWidget(new QLabel(QStringLiteral("Banco"), cabecalho), 1, 0);
    grade->addWidget(LBL_Banco, 1, 1, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Agência"), cabecalho), 2, 0);
    grade->addWidget(LBL_Agencia, 2, 1, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Padrão CNAB"), cabecalho), 3, 0);
    grade->addWidget(CXRDG_CNAB, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo"), cabecalho), 3, 2);
    grade->addWidget(DBCMB_TipoConta, 3, 3);
    layout->addWidget(cabecalho);

    PGC_Main = new QTabWidget(Body);
    PGC_Main->setObjectName(QStringLiteral("PGC_Main"));
    layout->addWidget(PGC_Main);
    montaPaginas();
    montaRegrasCampos();
    auto* legenda = new QLabel(QStringLiteral("* Campos essenciais. A obrigatoriedade depende de cada Banco"), Body);
    legenda->setObjectName(QStringLiteral("LBL_Legenda"));
    layout->addWidget(legenda);
    FirstTabField = EDT_ContaCorrente;

    // Adds a list button inside two of the edits. The flag paired with the column tells ListaNomes
    // which names to offer: false for remittance generators, true for return readers.
    for (const auto& [coluna, leitores] : {std::pair{"REMESSA_COBRANCA_ELETRONICA", false}, {"RETORNO_COBRANCA_ELETRONICA", true}}) {
        auto* edit = qobject_cast<QLineEdit*>(controles_.value(QString::fromLatin1(coluna)));
        if (!edit)
            continue;
        QAction* lista = edit->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
        lista->setObjectName(QStringLiteral("ACT_Lista_") + QString::fromLatin1(coluna));
        lista->setToolTip(leitores ? QStringLiteral("Leitores de retorno registrados") : QStringLiteral("Geradores de remessa registrados"));
        // The column and the flag are captured by value because the loop variables are gone by the
        // time the button is pressed.
        connect(lista, &QAction::triggered, this,
                [this, c = QString::fromLatin1(coluna), l = leitores] { RunGuarded([&] { ListaNomes(c, l); }); });
    }
    // The callback given to the panel passes a row that is still being inserted to gravaEEdita. In
    // other states it does nothing, since the row already exists.
    PNL_GradesConta = new PainelGradesConta(session_, [this] {
        if (table_.State() == DatasetState::Insert)
            gravaEEdita();
    });
    // The panel is created without a parent. Adding it to the page's form layout gives it one, and
    // with that an owner that deletes it.
    if (auto* retorno = qobject_cast<QFormLayout*>(PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Retorno"))->layout()))
        retorno->addRow(PNL_GradesConta);
    // AplicaCaucionada reads the row's fields, not the controls, so both handlers rely on the new
    // value having reached the row by the time they run. toggled also fires when code changes the
    // box, whereas activated fires on a choice by the user.
    if (auto* k = qobject_cast<QCheckBox*>(controles_.value(QStringLiteral("COBRANCA_CAUCIONADA"))))
        connect(k, &QCheckBox::toggled, this, [this] { AplicaCaucionada(); });
    if (auto* c = qobject_cast<QComboBox*>(controles_.value(QStringLiteral("TIPO_COBRANCA_CAUCIONADA"))))
        connect(c, &QComboBox::activated, this, [this] { AplicaCaucionada(); });
    // Connected after the pages exist, because adding the first tab already emits currentChanged.
    // paginaMudou also uses PNL_GradesConta, which has been created by this point.
    connect(PGC_Main, &QTabWidget::currentChanged, this, [this](int i) { RunGuarded([this, i] { paginaMudou(i); }); });
    // The account type and the CNAB standard decide the remittance and return fields.
    connect(DBCMB_TipoConta, &QComboBox::activated, this, [this] { RunGuarded([this] { CMB_TipoChange(true); }); });
    connect(CXRDG_CNAB, &QComboBox::activated, this, [this] { RunGuarded([this] { HabilitaCamposRemessa(); }); });
}

TF_ParametrosCobrancaDetalhe::~TF_ParametrosCobrancaDetalhe() {
    delete DBG_ProcessaRetorno;  // before the lines it shows
    // The listener captures this, and the table is held by reference and can outlive the window.
    // Left registered, it would be called on a destroyed object at the next table event.
    table_.RemoveListener(listenerObs_);
    // Cleared just when it still points to this window's Estado, so that a window which has since
    // registered its own state keeps it.
    if (gravacao_.Editor == &Estado)
        gravacao_.Editor = nullptr;
}

// Creates the pages first and then one control for each entry of campos(), which is why the page
// names there have to match the names used here. Ends with the parts that are not plain bound
// controls: the boleto number, the notes editor and the watch on the range start.
void TF_ParametrosCobrancaDetalhe::montaPaginas() {
    QMap<QString, QFormLayout*> formularios;
    // Creates a tab with a form layout and records the layout under the page name. Pages built
    // without this helper, such as TS_Boleto and TS_Homologacao, are not recorded and cannot be
    // named in campos().
    auto pagina = [&](QTabWidget* tabs, const char* nome, const QString& titulo) {
        auto* w = new QWidget(tabs);
        w->setObjectName(QString::fromLatin1(nome));
        auto* f = new QFormLayout(w);
        formularios.insert(QString::fromLatin1(nome), f);
        tabs->addTab(w, titulo);
        return w;
    };
    pagina(PGC_Main, "TS_Convenio", QStringLiteral("Convênio"));
    // This page holds a second tab widget, so the two pages inside it are reached in two steps:
    // the outer tab, then the inner one. foca follows the same structure.
    auto* boleto = new QWidget(PGC_Main);
    boleto->setObjectName(QStringLiteral("TS_Boleto"));
    auto* bl = new QVBoxLayout(boleto);
    PGC_Boleto = new QTabWidget(boleto);
    PGC_Boleto->setObjectName(QStringLiteral("PGC_Boleto"));
    bl->addWidget(PGC_Boleto);
    PGC_Main->addTab(boleto, QStringLiteral("Boleto"));
    pagina(PGC_Boleto, "TS_Beneficiario", QStringLiteral("Beneficiário"));
    auto* obs = pagina(PGC_Boleto, "TS_Observacoes", QStringLiteral("Observações"));
    pagina(PGC_Main, "TS_Remessa", QStringLiteral("Remessa"));
    pagina(PGC_Main, "TS_Retorno", QStringLiteral("Retorno"));
    auto* homolog = new QWidget(PGC_Main);
    homolog->setObjectName(QStringLiteral("TS_Homologacao"));
    montaHomologacao(homolog);
    PGC_Main->addTab(homolog, QStringLiteral("Homologação"));

    for (const CampoTela& c : campos()) {
        QWidget* pai = formularios.value(QString::fromLatin1(c.pagina))->parentWidget();
        const QString coluna = QString::fromLatin1(c.coluna);
        QWidget* w = nullptr;
        switch (c.tipo) {
        case Tipo::Texto: {
            auto* e = new TDBEdit(table_, coluna, pai);
            w = e;
            // Given a text, addRow creates the label and makes the control its buddy. That link is
            // how legendaDe finds the caption again for messages.
            formularios.value(QString::fromLatin1(c.pagina))->addRow(QString::fromUtf8(c.rotulo), e);
            break;
        }
        case Tipo::Flag: {
            auto* k = new TDBCheckFlag(table_, coluna, QString::fromUtf8(c.rotulo), pai);
            // The object name is derived from the column, for example DBCheck_FLAG_MENSAGEM, which
            // gives lookups by name, such as the one in foca, a predictable key. The box carries
            // its own caption, so its row has no label.
            k->setObjectName(QStringLiteral("DBCheck_") + coluna);
            w = k;
            formularios.value(QString::fromLatin1(c.pagina))->addRow(k);
            break;
        }
        case Tipo::Escolha: {
            auto* k = new TDBChoice(table_, coluna, c.escolhas, pai);
            k->setObjectName(QStringLiteral("DBChoice_") + coluna);
            w = k;
            formularios.value(QString::fromLatin1(c.pagina))->addRow(QString::fromUtf8(c.rotulo), k);
            break;
        }
        }
        // From here on the column name is the key to the control. value() returns null for an
        // unknown column, and the callers test for that before they use the result.
        controles_.insert(coluna, w);
    }
    // The portfolio comes from its sequence and is not typed.
    if (auto* e = qobject_cast<QLineEdit*>(controles_.value(QStringLiteral("CODIGO_CARTEIRA"))))
        e->setEnabled(false);
    LBL_NumeroBoleto = new QLabel(QStringLiteral("0"), formularios.value(QStringLiteral("TS_Beneficiario"))->parentWidget());
    LBL_NumeroBoleto->setObjectName(QStringLiteral("LBL_NumeroBoleto"));
    // Inserted at row 0 because the bound fields were added in the loop above. Appending it would
    // put the number below them.
    formularios.value(QStringLiteral("TS_Beneficiario"))->insertRow(0, QStringLiteral("Número Boleto"), LBL_NumeroBoleto);

    // This editor is not a bound control, so both directions are wired by hand: the table listener
    // copies the row to the screen, and textChanged copies the screen to the row.
    DBM_OBSERVACAO_BOLETO = new QPlainTextEdit(obs);
    DBM_OBSERVACAO_BOLETO->setObjectName(QStringLiteral("DBM_OBSERVACAO_BOLETO"));
    formularios.value(QStringLiteral("TS_Observacoes"))->addRow(DBM_OBSERVACAO_BOLETO);
    auto carregaObs = [this] {
        const Field* f = table_.Active() ? table_.FindField(QStringLiteral("OBSERVACAO_BOLETO")) : nullptr;
        // An empty text is shown when there is no current row. A row being inserted counts as one
        // even while the table is still empty.
        const QString texto = f && (!table_.IsEmpty() || table_.State() == DatasetState::Insert) ? f->AsString() : QString();
        // Equal text is left alone because setPlainText would move the cursor to the start and
        // drop the undo history while the user types. The blocker stops the load from being taken
        // for typing, which would put a row that is merely being viewed into edit state.
        if (DBM_OBSERVACAO_BOLETO->toPlainText() != texto) {
            const QSignalBlocker b(DBM_OBSERVACAO_BOLETO);
            DBM_OBSERVACAO_BOLETO->setPlainText(texto);
        }
    };
    listenerObs_ = table_.AddListener([carregaObs](DatasetEvent event, int) {
        // Both excluded events are skipped; on other table events the editor is compared with the
        // row again.
        if (event != DatasetEvent::RowInserted && event != DatasetEvent::RowRemoved)
            carregaObs();
    });
    connect(DBM_OBSERVACAO_BOLETO, &QPlainTextEdit::textChanged, this, [this] {
        if (!table_.Active())
            return;
        // A value can be set just in a row under edit or insert, so a row being browsed is opened
        // for editing by the first change.
        if (table_.State() == DatasetState::Browse)
            table_.Edit();
        table_.FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).SetValue(DBM_OBSERVACAO_BOLETO->toPlainText());
    });

    // Qt edits have no signal for gaining focus, so an event filter is what lets the window note
    // the range start as the user enters the field.
    if (auto* ini = qobject_cast<QLineEdit*>(controles_.value(QStringLiteral("NOSSO_NUMERO_INI"))))
        ini->installEventFilter(this);
}

// Records the text before editing begins, then passes the event on, so the edit still gets its
// focus as usual.
bool TF_ParametrosCobrancaDetalhe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == controles_.value(QStringLiteral("NOSSO_NUMERO_INI")))
        NossoNumeroIniEnter();
    return TF_DetailGrid5::eventFilter(watched, event);
}

// Shows the page and then focuses the control. The page has to come first: a control on a hidden
// tab is not visible, and the last test would skip it.
void TF_ParametrosCobrancaDetalhe::foca(const QString& pagina, const QString& controle) {
    if (!pagina.isEmpty()) {
        if (pagina == QLatin1String("TS_Observacoes") || pagina == QLatin1String("TS_Beneficiario")) {
            PGC_Main->setCurrentWidget(PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Boleto")));
            PGC_Boleto->setCurrentWidget(PGC_Boleto->findChild<QWidget*>(pagina));
        } else if (pagina == QLatin1String("TS_Boleto")) {
            PGC_Main->setCurrentWidget(PGC_Main->findChild<QWidget*>(pagina));
            // Asking for the outer page alone brings up its first inner page, TS_Beneficiario.
            PGC_Boleto->setCurrentIndex(0);
        } else if (auto* w = PGC_Main->findChild<QWidget*>(pagina)) {
            PGC_Main->setCurrentWidget(w);
        }
    }
    if (auto* w = findChild<QWidget*>(controle); w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

// Brings the window in line with the table's current row each time it is shown. The header is
// first cleared and unlocked, then filled and locked again for a stored row, so moving
// LimpaCabecalho below that block would wipe the account just loaded.
void TF_ParametrosCobrancaDetalhe::showEvent(QShowEvent* event) {
    TF_DetailGrid5::showEvent(event);
    LBL_NumeroBoleto->setText(QStringLiteral("0"));
    // The row's values as they are now (a new row's defaults were set before the show).
    for (QWidget* w : controles_) {
        if (auto* e = qobject_cast<TDBEdit*>(w))
            e->Reload();
        else if (auto* k = qobject_cast<TDBCheckFlag*>(w))
            k->Reload();
        else if (auto* c = qobject_cast<TDBChoice*>(w))
            c->Reload();
    }
    CXRDG_CNAB->Reload();
    DBCMB_TipoConta->Reload();
    Estado.SituacaoHomolocacao = false;
    LimpaCabecalho(true);
    if (table_.State() == DatasetState::Edit) {
        // An existing row already names its account, so the header is filled from the stored key
        // and not from a typed number. CarregaPadroesBanco may then fill blank columns of the row.
        const qint64 conta = table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value().toLongLong();
        CarregaDadosConta(conta);
        CarregaPadroesBanco(conta);
        BloqueiaCabecalho();
        Estado.SequencialCC = conta;
        // B_GravaClick accepts a blank header when this is set. That matters when
        // CarregaDadosConta finds no active account and leaves the header empty.
        ContaValida = true;
        // A stored row whose registers were changed elsewhere is shown with a warning.
        const QString divergencia = parametros::DivergenciaCadastros(session_, table_);
        if (!divergencia.isEmpty())
            ShowWarning(divergencia);
    }
    AjustaGruposTela();
    // An approved row is shown for reading: the bound controls, the notes, the header and the save
    // and new buttons are disabled, and leaving stays possible. A row being inserted skips this
    // branch whatever its field holds.
    if (table_.State() != DatasetState::Insert && table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1) {
        for (QWidget* w : controles_)
            w->setEnabled(false);
        DBM_OBSERVACAO_BOLETO->setEnabled(false);
        EDT_ContaCorrente->setEnabled(false);
        B_ContaCorrente->setEnabled(false);
        CXRDG_CNAB->setEnabled(false);
        DBCMB_TipoConta->setEnabled(false);
        B_Grava->setEnabled(false);
        B_Novo->setEnabled(false);
        B_Sair->setEnabled(true);
    }
    // Essential fields are not demanded while the user is still filling in the row. B_GravaClick
    // turns the check on.
    Estado.ValidaCamposEssenciais = false;
    if (table_.State() != DatasetState::Insert)
        AtualizaBotoesPassos();
    CarregaPassos34();
    // This sets the enabled state of two controls from controles_ again, after the loop above may
    // have disabled them. It therefore tests HOMOLOGADA itself and does not reopen them on an
    // approved row.
    AplicaCaucionada();
    esqueceContasEscolhidas();
    AplicaGruposDosCampos();
}

void TF_ParametrosCobrancaDetalhe::esqueceContasEscolhidas() {
    // A row starts without the credit account chosen for the one before it.
    Estado.SequencialContaCredito = 0;
    contaCreditoEscolhida_ = 0;
    FContaCreditoDuplicada = false;
    // If the number stayed, typing the same one for the next row would take the shortcut in
    // EDT_ContaCorrenteExit and skip the lookup.
    contaEscolhida_.clear();
}

// The base handler runs first, so the clearing and reloading that follow work on the row it leaves
// current.
void TF_ParametrosCobrancaDetalhe::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    esqueceContasEscolhidas();
    LimpaCabecalho(true);
    recarregaCampos();
    AplicaGruposDosCampos();
}

// Clears and unlocks the header on screen; the row, ContaValida and Estado.SequencialCC stay as
// they are and are the caller's concern. foco is false when the user leaves the field empty, so
// that the cursor is not pulled back into it.
void TF_ParametrosCobrancaDetalhe::LimpaCabecalho(bool foco) {
    EDT_ContaCorrente->clear();
    EDT_ContaCorrente->setEnabled(true);
    B_ContaCorrente->setEnabled(true);
    DBCMB_TipoConta->setEnabled(true);
    LBL_Banco->clear();
    LBL_Agencia->clear();
    LBL_NomeConta->clear();
    LBL_Digito->clear();
    if (foco)
        EDT_ContaCorrente->setFocus();
}

// Fixes the account of the row. The disabled edit also makes EDT_ContaCorrenteExit return at once,
// so a locked header is not looked up again.
void TF_ParametrosCobrancaDetalhe::BloqueiaCabecalho() {
    EDT_ContaCorrente->setEnabled(false);
    DBCMB_TipoConta->setEnabled(false);
    B_ContaCorrente->setEnabled(false);
}

// Fills the header labels, the bank code and the account's boleto number from the key. An account
// that is not active, or has no matching branch or bank, returns no row and leaves all of these
// unchanged.
void TF_ParametrosCobrancaDetalhe::CarregaDadosConta(qint64 conta) {
    Dataset q;
    session_.Select(q,
                    QStringLiteral("SELECT c.sequencial_conta_corrente, c.numero_conta, c.digito, c.nome AS nome_conta, "
                                   "b.codigo_banco, b.nome AS nome_banco, a.codigo_agencia, a.nome AS nome_agencia, "
                                   "a.sequencial_agencia, c.numero_boleto FROM praxo_fin.conta_corrente c "
                                   "JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                   "JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco "
                                   "WHERE c.sequencial_conta_corrente = :conta AND c.ativa = 'S'"),
                    {{QStringLiteral("conta"), conta}});
    if (q.IsEmpty())
        return;
    const auto t = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    EDT_ContaCorrente->setText(t("NUMERO_CONTA"));
    LBL_Banco->setText(t("CODIGO_BANCO") + QStringLiteral("      ") + t("NOME_BANCO"));
    LBL_Agencia->setText(t("CODIGO_AGENCIA") + QStringLiteral("      ") + t("NOME_AGENCIA"));
    LBL_NomeConta->setText(t("NOME_CONTA"));
    LBL_Digito->setText(t("DIGITO"));
    Estado.CodigoBanco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    // Null is kept apart from zero because the conversion below turns both into 0.
    // NossoNumeroIniExit needs the difference: an account without a number refuses a new range
    // start, even one the value 0 would allow.
    numeroBoletoContaNulo_ = q.FieldByName(QStringLiteral("NUMERO_BOLETO")).IsNull();
    numeroBoletoConta_ = q.FieldByName(QStringLiteral("NUMERO_BOLETO")).Value().toLongLong();
    LBL_NumeroBoleto->setText(numeroBoletoContaNulo_ ? QStringLiteral("0") : numeroTexto(numeroBoletoConta_));
}

// Copies defaults from the account's bank into blank columns of the current row and never replaces
// a value already there. Repeated calls are therefore harmless to what the user typed, and
// paginaMudou calls it on page changes.
void TF_ParametrosCobrancaDetalhe::CarregaPadroesBanco(qint64 conta) {
    Dataset q;
    session_.Select(q,
                    QStringLiteral("SELECT b.numero_documento_boleto, b.local_pagamento, b.versao_leiaute_arquivo, "
                                   "b.versao_leiaute_lote, b.densidade_gravacao FROM praxo_fin.conta_corrente c "
                                   "JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                   "JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco "
                                   "WHERE c.sequencial_conta_corrente = :conta"),
                    {{QStringLiteral("conta"), conta}});
    if (q.IsEmpty() || !table_.Active())
        return;
    for (const char* c : {"NUMERO_DOCUMENTO_BOLETO", "LOCAL_PAGAMENTO", "VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_LOTE",
                          "DENSIDADE_GRAVACAO"}) {
        const QString coluna = QString::fromLatin1(c);
        const Field& banco = q.FieldByName(coluna);
        Field& linha = table_.FieldByName(coluna);
        // The exception concerns the bank's side alone: this column is copied even when the bank's
        // value is blank, while the other four are skipped then. With LOCAL_PAGAMENTO blank in
        // both places, the row's field is not touched.
        const bool sempre = coluna == QLatin1String("NUMERO_DOCUMENTO_BOLETO");
        if (!linha.AsString().trimmed().isEmpty() || (!sempre && banco.AsString().trimmed().isEmpty()))
            continue;
        // Reached just when there is something to copy, so a row whose columns are already filled
        // is not put into edit state by being looked at.
        if (table_.State() == DatasetState::Browse)
            table_.Edit();
        linha.SetValue(banco.Value());
    }
}

// Turns the typed number into an account. It ends with the account loaded, with the header cleared
// for an empty number, with the search opened for a number held by several accounts, or with
// Abort, which stops the action that triggered the exit, such as a save.
void TF_ParametrosCobrancaDetalhe::EDT_ContaCorrenteExit() {
    const QString numero = EDT_ContaCorrente->text().trimmed();
    if (!EDT_ContaCorrente->isEnabled())
        return;
    if (numero.isEmpty()) {
        ContaValida = false;
        EDT_ContaCorrente->clear();
        B_Novo->setEnabled(false);
        LimpaCabecalho(false);
        // The key is removed from a new row alone. A stored row keeps its account.
        if (table_.State() == DatasetState::Insert)
            table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
        return;
    }
    // The account just chosen in the search is not looked up again by its number.
    if (!contaEscolhida_.isEmpty() && numero == contaEscolhida_ && Estado.SequencialCC != 0) {
        ContaValida = true;
        // The search has already set the key, so what is left is what a successful lookup does at
        // its end: the bank defaults and the visibility of the field that depends on the bank.
        CarregaPadroesBanco(Estado.SequencialCC);
        mostraDiasRecebimento(Estado.CodigoBanco == 1);
        return;
    }
    // The typed number no longer matches the search result. Forgetting it here also lets the
    // branch for duplicates tell, after the search, whether a new choice was made.
    contaEscolhida_.clear();
    // The number is compared as text, so leading zeros count: "0123" and "123" are different
    // accounts. The company filter keeps the accounts of other companies out.
    const Params p{{QStringLiteral("CONTA"), numero}, {QStringLiteral("EMPRESA"), gravacao_.Empresa}};
    const int quantas = session_
                            .SelectValue(QStringLiteral("SELECT COUNT(*) QTDE FROM praxo_fin.conta_corrente c JOIN "
                                                        "praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
                                                        "WHERE c.numero_conta::text = :CONTA AND c.codigo_empresa = :EMPRESA "
                                                        "AND c.ativa = 'S'"),
                                         p)
                            .toInt();
    if (quantas == 0) {
        ContaValida = false;
        ShowError(QStringLiteral("Conta não encontrada ou não pertence a esta empresa, ou não está homologada! Por favor, "
                                 "verifique!"));
        EDT_ContaCorrente->clear();
        B_Novo->setEnabled(false);
        LimpaCabecalho(true);
        throw Abort();
    }
    if (quantas > 1) {
        // A row under edit already has its account, so an ambiguous number changes nothing there
        // and no search is opened.
        if (table_.State() != DatasetState::Edit) {
            FContaDuplicada = true;
            ContaValida = false;
            ShowError(QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."));
            // When the search leaves a choice, the exit is run again. With the chosen number in
            // the edit and its key in Estado, that second run takes the shortcut above and does
            // not count the duplicates again.
            B_ContaCorrenteClick();
            if (!contaEscolhida_.isEmpty())
                EDT_ContaCorrenteExit();
        }
        return;
    }
    const QVariant conta = session_.SelectValue(QStringLiteral("SELECT sequencial_conta_corrente FROM praxo_fin.conta_corrente "
                                                               "WHERE numero_conta::text = :CONTA AND ativa = 'S' AND "
                                                               "codigo_empresa = :EMPRESA"),
                                                p);
    // Covers an account that disappears between the count and this query. The typed number stays
    // in the field for correction, unlike the case of no match, which clears it.
    if (conta.isNull()) {
        ContaValida = false;
        ShowError(QStringLiteral("Conta não encontrada! Por favor, verifique!"));
        EDT_ContaCorrente->setFocus();
        throw Abort();
    }
    FContaDuplicada = false;
    // The key is set before the loads that use it, and CarregaDadosConta has to run before the
    // last line, because it sets the CodigoBanco tested there.
    Estado.SequencialCC = conta.toLongLong();
    CarregaDadosConta(Estado.SequencialCC);
    ContaValida = true;
    CarregaPadroesBanco(Estado.SequencialCC);
    B_Novo->setEnabled(true);
    mostraDiasRecebimento(Estado.CodigoBanco == 1);
}

void TF_ParametrosCobrancaDetalhe::mostraDiasRecebimento(bool mostra) {
    if (QWidget* dias = controles_.value(QStringLiteral("DIAS_RECEB_APOS_VENCIMENTO")))
        MostraComRotulo(*dias, mostra);
}

// Reads the number again from the account when the Boleto page is the open one, so the label
// follows changes made since the header was loaded. With no active account or a null number the
// label keeps its text.
void TF_ParametrosCobrancaDetalhe::Pr_AtualizaNumeroBoleto() {
    if (PGC_Main->currentWidget() != PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Boleto")))
        return;
    const QVariant conta = table_.Active() ? table_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value() : QVariant();
    const QVariant numero = session_.SelectValue(
        QStringLiteral("SELECT numero_boleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :conta AND ativa = 'S'"),
        {{QStringLiteral("conta"), conta}});
    if (!numero.isNull() && Field::TextOf(numero) != LBL_NumeroBoleto->text())
        LBL_NumeroBoleto->setText(Field::TextOf(numero));
}

void TF_ParametrosCobrancaDetalhe::NossoNumeroIniEnter() {
    if (auto* e = qobject_cast<QLineEdit*>(controles_.value(QStringLiteral("NOSSO_NUMERO_INI"))))
        FFaixaInicial = e->text();
}

// Handles a changed range start. A row without a boleto number gets one and is saved at once;
// otherwise the user decides whether the number follows the start. Unchanged text ends the method,
// so passing through the field asks nothing.
void TF_ParametrosCobrancaDetalhe::NossoNumeroIniExit() {
    auto* edit = qobject_cast<QLineEdit*>(controles_.value(QStringLiteral("NOSSO_NUMERO_INI")));
    if (!edit || edit->text() == FFaixaInicial)
        return;
    Field& ini = table_.FieldByName(QStringLiteral("NOSSO_NUMERO_INI"));
    Field& numero = table_.FieldByName(QStringLiteral("NUMERO_BOLETO"));
    const double inicio = ini.AsFloat();
    // The stored number is the one before the first of the range, so that the next one is the
    // start itself: a start of 1000 stores 999. A start of 1, 0 or less stores 0.
    const QVariant novoNumero = inicio <= 1 ? QVariant(0) : QVariant(qint64(inicio) - 1);
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    if (numero.IsNull()) {
        numero.SetValue(novoNumero);
        LBL_NumeroBoleto->setText(Field::TextOf(novoNumero));
        Grava();
        // Editing continues after the save, so a row that came back to browse state is opened
        // again.
        if (table_.State() == DatasetState::Browse)
            table_.Edit();
        if (inicio <= 1)
            Pr_AtualizaNumeroBoleto();
        // The saved text becomes the new reference, so leaving the field again without a change
        // does not run all this a second time.
        FFaixaInicial = edit->text();
        return;
    }
    // Noted before anything is saved. In both answers below, a row still being inserted is not
    // written here but later by the normal save.
    const bool inserindo = table_.State() == DatasetState::Insert;
    // No is the default button, so confirming by habit leaves the boleto number as it is.
    if (Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?"),
                          mbYes | mbNo, mbNo) == mbYes) {
        // Both values are taken before the change, because numero would return the new number
        // after SetValue and the handler below could not put the former one back.
        const QVariant iniAntigo = ini.OldValue();
        const QVariant numeroAntigo = numero.Value();
        numero.SetValue(novoNumero);
        LBL_NumeroBoleto->setText(Field::TextOf(novoNumero));
        if (!inserindo) {
            try {
                Grava();
            } catch (...) {
                // A failed save keeps the old range start and number, and is reported
                // whatever the start: the user must know the row was not written.
                if (table_.State() == DatasetState::Browse)
                    table_.Edit();
                ini.SetValue(iniAntigo);
                numero.SetValue(numeroAntigo);
                LBL_NumeroBoleto->setText(Field::TextOf(numeroAntigo));
                throw;
            }
            if (table_.State() == DatasetState::Browse)
                table_.Edit();
        }
        Pr_AtualizaNumeroBoleto();
        FFaixaInicial = edit->text();
        return;
    }
    const qint64 contaNumero = numeroBoletoContaNulo_ ? 0 : numeroBoletoConta_;
    // Without updating the number, the start may not pass the account's current one. With the
    // account at 500, a start of 600 is refused and a start of 400 is accepted. A null number
    // refuses any start and is shown as 0 in the message.
    if (numeroBoletoContaNulo_ || double(contaNumero) < inicio) {
        // The text is composed before the field is restored, because it quotes the refused value
        // from the edit, which is bound to that field.
        const QString mensagem = QStringLiteral("Nosso Número Início Faixa [%1] não pode ser maior que Número Boleto [%2]! Por "
                                                "favor, verifique!")
                                     .arg(edit->text().trimmed(), numeroTexto(contaNumero));
        ini.SetValue(ini.OldValue());
        ShowError(mensagem);
        throw Abort();
    }
    if (!inserindo) {
        Grava();
        if (table_.State() == DatasetState::Browse)
            table_.Edit();
        // Stored: leaving the field again with it is no change to ask about.
        FFaixaInicial = edit->text();
        // The save above has succeeded. Abort ends the action that caused the exit without a
        // message of its own.
        throw Abort();
    }
}

namespace {
// One provider of names shared by the windows of the program. As a local static it is created on
// first use, so it can be set before any window exists.
TF_ParametrosCobrancaDetalhe::NomesRegistrados& nomesRegistrados() {
    static TF_ParametrosCobrancaDetalhe::NomesRegistrados n;
    return n;
}
} // namespace

// Replaces the provider given before. With an empty one, ListaNomes reports that nothing is
// registered.
void TF_ParametrosCobrancaDetalhe::SetNomesRegistrados(NomesRegistrados nomes) { nomesRegistrados() = std::move(nomes); }

// Offers the registered names in a popup on the edit; the user may still type another name. A
// disabled edit, as on an approved row, is ignored.
void TF_ParametrosCobrancaDetalhe::ListaNomes(const QString& coluna, bool leitores) {
    auto* edit = qobject_cast<QLineEdit*>(controles_.value(coluna));
    if (!edit || !edit->isEnabled())
        return;
    const QStringList nomes = nomesRegistrados() ? nomesRegistrados()(leitores) : QStringList();
    if (nomes.isEmpty()) {
        ShowInformation(leitores ? QStringLiteral("Nenhum leitor de retorno registrado.")
                                 : QStringLiteral("Nenhum gerador de remessa registrado."));
        return;
    }
    // The completer is created on the first request and reused, so the handler is connected once
    // and a chosen name is written to the row once.
    auto* completer = edit->completer();
    if (!completer) {
        completer = new QCompleter(edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        edit->setCompleter(completer);
        // A chosen name is written to the row like a typed one.
        connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this, edit, coluna](const QString& nome) {
            edit->setText(nome);
            if (table_.State() == DatasetState::Browse)
                table_.Edit();
            table_.FieldByName(coluna).SetValue(nome);
        });
    }
    // The list is replaced at each request so that it shows the names registered now. The model
    // has the completer as its parent, and QCompleter deletes such a model when another takes its
    // place.
    completer->setModel(new QStringListModel(nomes, completer));
    // With an empty prefix and the unfiltered mode the whole list appears, whatever the edit
    // already contains.
    completer->setCompletionPrefix(QString());
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->complete();
}

// Sets which guaranteed-collection fields can be edited, from the row's values. With the flag on
// and type "A" the type is open and the days are closed; with type "C" both are open; with the
// flag off, or on an approved row, both are closed.
void TF_ParametrosCobrancaDetalhe::AplicaCaucionada() {
    const bool caucionada = table_.FieldByName(QStringLiteral("COBRANCA_CAUCIONADA")).AsInteger() == 1;
    const QString tipo = table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CAUCIONADA")).AsString().trimmed();
    const bool livre = !(table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1);
    for (const char* c : {"TIPO_COBRANCA_CAUCIONADA", "DIAS_CREDITO_CAUCIONADA"})
        if (QWidget* w = controles_.value(QString::fromLatin1(c)))
            w->setEnabled(livre && caucionada && (QByteArray(c) != "DIAS_CREDITO_CAUCIONADA" || tipo == QLatin1String("C")));
    // The panel receives the flag and the type as stored, without the approval test applied to the
    // two controls above.
    PNL_GradesConta->AplicaCaucionada(caucionada, tipo);
}

void TF_ParametrosCobrancaDetalhe::paginaMudou(int) {
    // The page is recognized by its object name and not by the index, so the order of the tabs can
    // change without touching this method.
    QWidget* atual = PGC_Main->currentWidget();
    const QString nome = atual ? atual->objectName() : QString();
    // Runs before the page's other work, so columns still blank show the bank's defaults as soon
    // as the page opens. Without an account there is no bank to read them from.
    if ((nome == QLatin1String("TS_Boleto") || nome == QLatin1String("TS_Remessa")) && Estado.SequencialCC != 0)
        CarregaPadroesBanco(Estado.SequencialCC);
    if (nome == QLatin1String("TS_Boleto"))
        Pr_AtualizaNumeroBoleto();
    if (nome == QLatin1String("TS_Retorno")) {
        // The grids are opened for the current account first, and the guaranteed-collection rules
        // are applied to them afterwards.
        PNL_GradesConta->Reabre(Estado.SequencialCC);
        AplicaCaucionada();
    }
    if (nome == QLatin1String("TS_Homologacao")) {
        // A changed row is saved before its steps are taken.
        const bool homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
        if (!homologada && (table_.State() == DatasetState::Edit || table_.State() == DatasetState::Insert) &&
            table_.Modified())
            gravaEEdita();
        // Read after the possible save above, so the flag reflects the row as it stands then. A
        // missing synchronization date sets it.
        FBadSync = table_.FieldByName(QStringLiteral("DATA_SINCRONIZACAO")).IsNull();
        AtualizaBotoesPassos();
        PGC_Homolog->setCurrentIndex(0);
        AjustaBotaoFinalizar();
    }
}

// Compares the approval stored for this account and kind of billing with the wanted one and calls
// the database procedure just when they differ. Without a stored row the current value counts as
// 0, so asking for 0 does nothing and asking for 1 makes the call.
void TF_ParametrosCobrancaDetalhe::AtualizaHomologacaoBoleto(int homologado, const QVariant& especie, const QVariant& conta) {
    const int atual = session_
                          .SelectValue(QStringLiteral("SELECT COALESCE(MAX(homologado::integer), 0) FROM praxo_fin.homologacao_boleto "
                                                      "WHERE sequencial_conta_corrente = :conta AND id_especie_cobranca = :especie "
                                                      "AND homologado ~ '^[0-9]+$'"),
                                       {{QStringLiteral("conta"), conta}, {QStringLiteral("especie"), especie}})
                          .toInt();
    if (atual != homologado)
        session_.Execute(QStringLiteral("CALL pkg_parametros_cobranca.pr_atualizahomologacaoboleto(:SEQUENCIAL_CONTA_CORRENTE, "
                                        ":ID_ESPECIE_COBRANCA, :HOMOLOGADA)"),
                         {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta},
                          {QStringLiteral("ID_ESPECIE_COBRANCA"), especie},
                          {QStringLiteral("HOMOLOGADA"), homologado}});
}

// Checks the row and hands it to the base class. Any Abort on the way, including one raised by the
// exit of the focused field, leaves the row unsaved and the window open.
void TF_ParametrosCobrancaDetalhe::B_GravaClick() {
    // Comes first because a save can be started while a field still has the focus. Its exit may
    // change the row, and the checks below must see the final values.
    ExecutaOnExit();
    // Lines still being typed in the account grids are posted before the row itself is checked and
    // saved.
    PNL_GradesConta->PostaPendentes();
    const auto negativo = [&](const char* c) {
        const Field* f = table_.FindField(QString::fromLatin1(c));
        // A missing column or a null value passes, and so does 0. A value of -1 is refused.
        return f && !f->IsNull() && f->AsInteger() < 0;
    };
    if (negativo("DIAS_PROTESTO") || negativo("DIAS_DEVOLUCAO")) {
        ShowWarning(QStringLiteral("Não são permitidos valores negativos para Dias de Protesto ou Dias de Devolução, Por Favor, "
                                   "Verifique."));
        throw Abort();
    }
    // Both conditions are needed: a stored row whose account could not be shown has an empty field
    // but ContaValida set, and can still be saved.
    if (EDT_ContaCorrente->text().trimmed().isEmpty() && !ContaValida) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral(".::Atenção::."),
                          QStringLiteral("Atenção! É obrigatório preencher as informações do cabeçalho para continuar. Por "
                                         "Favor, verifique."),
                          mbOK, mbOK);
        throw Abort();
    }
    gravacao_.VerificaMensagemGerarObservacaoPadraoVariaveis = 1;
    // Must be set before the base click, since the saving object reads Estado through its Editor
    // pointer. showEvent sets it back to false for the next row shown.
    Estado.ValidaCamposEssenciais = true;
    // The focused field's exit ran above; the base saves and closes.
    TF_DetailGrid2::B_GravaClick();
}

} // namespace praxo
