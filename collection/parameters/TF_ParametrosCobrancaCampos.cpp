// The field rules of the parameter editor's pages: the coded fields with their searches
// ("..." beside the edit, F3 in it) and descriptions, the exits that check and look the
// values up, the header and credit accounts (a number two accounts share is chosen in the
// search), the check boxes that fill, clear or open their groups, and the buttons of the
// observation and remittance pages.
#include "TF_ParametrosCobrancaDetalhe.h"

#include "ControlesLigados.h"
#include "RegrasCampos.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace praxo {

namespace {

// A coded field's search: the statement, its result column, default operator and default
// field, and the description column shown beside the edit.
struct PesquisaCampo {
    // Serves both as the key of the control in controles_ and as the column of table_ that
    // receives the chosen value.
    const char* coluna;
    // Becomes the object name of the button, by which Botao finds it again later.
    const char* botao;
    const char* descricao;  // nullptr: none
    // With nullptr the field still gets its button and description, but no general search; its
    // click is connected separately.
    const char* sql;
    // Position of the result in the SELECT, counted from 1: for ESPECIE_COBRANCA, 2 returns
    // "Código" and not "Descrição". Reordering the columns of a statement means changing this
    // number too.
    int resultado;
    // The table holds operator before field, whereas pesquisa.Open takes field before operator;
    // the call in montaRegrasCampos swaps them. For CEP, with 1, 1, 3 here, the call passes 1, 3,
    // 1.
    int operador;
    int campo;
};

// One row for each coded field that has a search. The array has static lifetime, which the click
// handlers rely on, as they keep references to its rows. A row whose column has no line edit in
// controles_ is skipped when the page is built.
const PesquisaCampo kPesquisas[] = {
    {"ESPECIE_COBRANCA", "B_Especie", "DESCRICAO_ESPECIE_COBRANCA",
     "SELECT descricao AS \"Descrição\", sequencial_especie_titulo AS \"Código\" FROM praxo_fin.especie_titulo", 2, 1, 1},
    {"CODIGO_EMPENHO", "B_ContaContabil", "DESCRICAO_EMPENHO",
     "SELECT DISTINCT e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\" FROM praxo_ger.empenho e "
     "WHERE e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND (CAST(:UNIFICADO AS integer) = 0 OR EXISTS (SELECT 1 FROM "
     "praxo_fis.conta_contabil c WHERE c.conta = e.codigo_empenho AND "
     "pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0))",
     2, 1, 1},
    {"CODIGO_INSTRUCAO_COBRANCA", "B_InstrucaoRegistro", "DESCRICAO_INSTRUCAO_TITULO",
     "SELECT descricao AS \"Descrição\", codigo_instrucao_cobranca AS \"Código\" FROM praxo_fin.instrucao_cobranca "
     "WHERE gera_remessa = 1",
     2, 1, 2},
    {"UF", "B_UF", "DESCRICAO_UF", "SELECT uf AS \"Código\", nome AS \"Descrição\" FROM praxo_mat.estado", 1, 1, 2},
    {"CEP", "B_CEP", nullptr,
     "SELECT c.cep AS \"CEP\", c.logradouro AS \"Logradouro\", ci.nome AS \"Cidade\", ci.uf AS \"Estado\" "
     "FROM praxo_fin.cep c JOIN praxo_fin.cidade ci ON c.codigo_cidade = ci.id_cidade",
     1, 1, 3},
    {"ID_AUTO_TEXTO", "B_AutoTexto", "DESCRICAO_AUTO_TEXTO",
     "SELECT id_auto_texto AS \"Código\", nome AS \"Descrição\", assunto AS \"Assunto\" FROM praxo.auto_texto ORDER BY id_auto_texto", 1, 2, 2},
    {"NUMERO_CONTA_CREDITO", "B_ContaCredito", "NOME_CONTA_CREDITO", nullptr, 0, 0, 0},
};

// Offers the active accounts of the company, plus those of companies that have EMPRESA_ATUAL as a
// branch. An empty NUMERO lists them all; a filled one leaves only the accounts sharing that
// number. The key stands fifth, the position B_ContaCorrenteClick asks for.
const char* kSqlContas =
    "SELECT b.codigo_banco AS \"Banco\", c.numero_conta AS \"Número Conta\", c.digito AS \"Digito\", c.nome AS \"Nome\", "
    "c.sequencial_conta_corrente AS \"ID\", CASE c.tipo_remessa WHEN 'SM' THEN 'Quarlend Manual' WHEN 'PM' THEN "
    "'PlugBoleto Manual' WHEN 'PA' THEN 'PlugBoleto Automático' END AS \"Tipo Remessa\" "
    "FROM praxo_fin.conta_corrente c JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
    "JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco "
    "WHERE c.ativa = 'S' AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM "
    "praxo_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA_ATUAL)) "
    "AND (CAST(:NUMERO AS text) = '' OR c.numero_conta::text = CAST(:NUMERO AS text))";

// Not limited to one company: ContaCreditoExit checks the company of the chosen account afterwards
// and refuses a foreign one. The key is the fourth column, as B_ContaCreditoClick expects.
const char* kSqlContasCredito =
    "SELECT c.numero_conta AS \"Conta\", c.nome AS \"Nome\", a.codigo_agencia AS \"Agência\", "
    "c.sequencial_conta_corrente AS \"ID\" FROM praxo_fin.conta_corrente c "
    "JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia "
    "WHERE CAST(:NUMERO AS text) = '' OR c.numero_conta::text = CAST(:NUMERO AS text)";

// Keeps only the digits, so "12.345" becomes "12345" and can be compared with the account number
// as text. A text without digits gives an empty string, which the account searches take as no
// filter.
QString digitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// The field moved into a row of its own on its form line, so that its button and
// description sit beside it; answers the row.
QWidget* emLinha(QWidget* campo) {
    QWidget* pai = campo->parentWidget();
    auto* form = pai ? qobject_cast<QFormLayout*>(pai->layout()) : nullptr;
    int linha = -1;
    QFormLayout::ItemRole papel = QFormLayout::FieldRole;
    // getWidgetPosition reports row -1 for a widget that is not in the form, the same value linha
    // starts with when there is no form layout at all.
    if (form)
        form->getWidgetPosition(campo, &linha, &papel);
    // A field already moved has the new row as parent, and that row has no form layout, so a
    // second call answers the same row instead of nesting another one.
    if (linha < 0)
        return pai;
    auto* w = new QWidget(pai);
    // AplicaGruposDosCampos recognises the row by this name, PNL_ plus the name of the field, and
    // enables or disables it as a whole. Both places must build the name alike.
    w->setObjectName(QStringLiteral("PNL_") + campo->objectName());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // Taking the field out leaves its line in the form, so the new row can go back to the same
    // line and role, and the label stays where it was.
    form->removeWidget(campo);
    campo->setParent(w);
    h->addWidget(campo);
    form->setWidget(linha, papel, w);
    return w;
}

bool editando(const Dataset& d) { return d.State() == DatasetState::Edit || d.State() == DatasetState::Insert; }

} // namespace

// Answers nullptr when the column has no control on the page, or has one that is not a line edit;
// callers use this to skip fields.
QLineEdit* TF_ParametrosCobrancaDetalhe::editDe(const QString& coluna) const {
    return qobject_cast<QLineEdit*>(controles_.value(coluna));
}

QToolButton* TF_ParametrosCobrancaDetalhe::Botao(const QString& nome) const { return findChild<QToolButton*>(nome); }

// Makes the bound controls read their values from the row again. Code that writes to table_
// through Define calls it afterwards, otherwise the screen would go on showing the old values.
void TF_ParametrosCobrancaDetalhe::recarregaCampos() {
    // A new row tells its controls nothing of the values written into it.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        e->Reload();
    for (TDBCheckFlag* k : findChildren<TDBCheckFlag*>())
        k->Reload();
    for (TDBChoice* c : findChildren<TDBChoice*>())
        c->Reload();
}

// Ties a rule to leaving a field, and records it in regras_ so that ExecutaOnExit and the searches
// can run the same rule without the field being left. A null edit is ignored, which lets callers
// pass the result of editDe directly. With foco, RunExitRule is given that widget in place of the
// edit.
void TF_ParametrosCobrancaDetalhe::ligaSaida(QLineEdit* edit, std::function<void()> regraCampo, QWidget* foco) {
    if (!edit)
        return;
    const std::function<void()> regra = [this, regraCampo] {
        // The reload sits in a destructor so that it also happens when the rule throws: a rule may
        // have changed or cleared columns before it aborts, and the screen must show that.
        struct Recarrega {
            TF_ParametrosCobrancaDetalhe* tela;
            ~Recarrega() { tela->recarregaCampos(); }
        } recarrega{this};
        regraCampo();
    };
    // The wrapped rule is stored, not the bare one, so whoever runs it from the map gets the
    // reload too.
    regras_.insert(edit, regra);
    connect(edit, &QLineEdit::editingFinished, this, [edit, regra, foco] {
        // A field the user cannot change is not checked, so its stored value raises no message on
        // a locked page.
        if (edit->isEnabled() && !edit->isReadOnly())
            RunExitRule(foco ? foco : edit, regra);
    });
}

// Runs the rule of the field that still holds the focus, whose editingFinished may not have come
// yet. The rule is called directly and not through RunExitRule, so an exception from it reaches
// the caller and can stop the action under way.
void TF_ParametrosCobrancaDetalhe::ExecutaOnExit() {
    QWidget* focado = QApplication::focusWidget();
    const auto regra = regras_.constFind(focado);
    // Without a focused widget, with the focus outside this editor, or on a field with no rule,
    // the inherited behaviour applies.
    if (!focado || !isAncestorOf(focado) || regra == regras_.constEnd()) {
        TF_DetailGrid5::ExecutaOnExit();
        return;
    }
    if (focado->isEnabled())
        regra.value()();
}

// Builds the search rows, then the exit rules, then the remaining buttons and the check boxes. It
// looks its fields up in controles_, which must be filled before, and the order inside matters:
// the connection of B_ContaCredito needs the button made by the first loop.
void TF_ParametrosCobrancaDetalhe::montaRegrasCampos() {
    for (const PesquisaCampo& p : kPesquisas) {
        QLineEdit* edit = editDe(QString::fromLatin1(p.coluna));
        if (!edit)
            continue;
        QWidget* linha = emLinha(edit);
        QToolButton* botao = BotaoPesquisa(edit, QString::fromLatin1(p.botao));
        linha->layout()->addWidget(botao);
        if (p.descricao) {
            // The description is itself bound to a column of the row, so recarregaCampos refreshes
            // it together with the code after a rule has looked it up.
            auto* descricao = new TDBEdit(table_, QString::fromLatin1(p.descricao), linha);
            descricao->setReadOnly(true);
            descricao->setFocusPolicy(Qt::NoFocus);
            linha->layout()->addWidget(descricao);
            // Edit, button and description are items 0, 1 and 2, so the description takes the
            // spare width. The cast counts on the row built by emLinha, so a field listed in
            // kPesquisas has to stand on a form line.
            static_cast<QHBoxLayout*>(linha->layout())->setStretch(2, 1);
        }
        // NUMERO_CONTA_CREDITO stops here: its search depends on the typed number and is connected
        // further down to B_ContaCreditoClick.
        if (!p.sql)
            continue;
        // The reference p points into the static kPesquisas, not at something local to the loop,
        // so it is still valid when the button is clicked later.
        connect(botao, &QToolButton::clicked, this, [this, edit, &p] {
            RunGuarded([&] {
                edit->setFocus();
                TF_PesquisaGlobal5 pesquisa(session_, this);
                // Set for every search, though only the CODIGO_EMPENHO statement uses it. With 0
                // that statement lists all active financial entries; otherwise only those having
                // an account for which possui_filhos answers 0.
                pesquisa.DialogQuery().ParamByName(QStringLiteral("UNIFICADO"),
                                                   BuscaConfig(session_, QStringLiteral("plano_contas_unificado")).toInt());
                const QVariant escolhido =
                    pesquisa.Open(QString::fromUtf8(p.sql), p.resultado, p.campo, p.operador, pgWordSearch);
                // Closing the search without a choice leaves both the row and the field untouched.
                if (escolhido.isNull())
                    return;
                // The chosen value is written to the row and shown before the rule runs. The rule
                // is then started by hand because a value set from code does not raise
                // editingFinished, and without it the description would stay that of the old code.
                parametros::Define(table_, QString::fromLatin1(p.coluna), escolhido);
                recarregaCampos();
                edit->setFocus();
                if (const auto regra = regras_.value(edit))
                    RunExitRule(edit, regra);
            });
        });
    }

    using namespace parametros;
    ligaSaida(EDT_ContaCorrente, [this] { EDT_ContaCorrenteExit(); });
    ligaSaida(editDe(QStringLiteral("NOSSO_NUMERO_INI")), [this] { NossoNumeroIniExit(); });
    ligaSaida(editDe(QStringLiteral("ESPECIE_COBRANCA")), [this] { RegraEspecie(session_, table_); });
    ligaSaida(editDe(QStringLiteral("CODIGO_EMPENHO")), [this] { RegraContaContabil(session_, table_); });
    ligaSaida(editDe(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")), [this] { RegraInstrucaoRegistro(session_, table_); });
    ligaSaida(editDe(QStringLiteral("DIAS_PROTESTO")), [this] { RegraDiasProtesto(table_); });
    ligaSaida(editDe(QStringLiteral("DIAS_DEVOLUCAO")), [this] { RegraDiasDevolucao(table_); });
    // Shares its rule with DIAS_DEVOLUCAO, and hands that edit to RunExitRule instead of its own.
    ligaSaida(editDe(QStringLiteral("DIAS_RECEB_APOS_VENCIMENTO")), [this] { RegraDiasDevolucao(table_); },
              editDe(QStringLiteral("DIAS_DEVOLUCAO")));
    ligaSaida(editDe(QStringLiteral("UF")), [this] { RegraUF(session_, table_); });
    // The focus is set back through a zero timer, so that it happens after the current change of
    // focus has finished and is not undone by it. With the edit as context, the timer does nothing
    // if the edit is gone by then.
    ligaSaida(editDe(QStringLiteral("CEP")), [this] {
        // An unknown postal code is told and the focus stays; the value is kept.
        if (!RegraCep(session_, table_))
            if (QLineEdit* cep = editDe(QStringLiteral("CEP")))
                QTimer::singleShot(0, cep, [cep] { cep->setFocus(); });
    });
    ligaSaida(editDe(QStringLiteral("ID_AUTO_TEXTO")), [this] { RegraAutoTexto(session_, table_); });
    ligaSaida(editDe(QStringLiteral("NUMERO_CONTA_CREDITO")), [this] { ContaCreditoExit(); });
    // Lets code that holds only Estado ask what the field shows at this moment, including text not
    // yet taken into the row. A page without the field counts as empty.
    Estado.ContaCreditoVazia = [this] {
        const QLineEdit* e = editDe(QStringLiteral("NUMERO_CONTA_CREDITO"));
        return !e || e->text().trimmed().isEmpty();
    };
    connect(Botao(QStringLiteral("B_ContaCredito")), &QToolButton::clicked, this,
            [this] { RunGuarded([this] { B_ContaCreditoClick(); }); });
    connect(B_ContaCorrente, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ContaCorrenteClick(); }); });

    // The observation's placeholders, the remittance folder and the file-name placeholders.
    const auto botaoAoLado = [this](const QString& coluna, const char* nome, const QString& texto) {
        // The button starts as a child of the editor and moves beside the edit when the column has
        // one. It exists in either case, so AplicaGruposDosCampos can use the two placeholder
        // buttons without testing them.
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        if (QLineEdit* edit = editDe(coluna)) {
            QWidget* linha = emLinha(edit);
            b->setParent(linha);
            linha->layout()->addWidget(b);
        }
        return b;
    };
    B_DiretorioRemessa = botaoAoLado(QStringLiteral("DIRETORIO_REMESSA_CONTA"), "B_DiretorioRemessa", QStringLiteral("..."));
    B_DiretorioRemessa->setToolTip(QStringLiteral("Selecione o diretório"));
    B_VariaveisPrefixo = botaoAoLado(QStringLiteral("PREFIXO_REMESSA"), "B_VariaveisPrefixo", QStringLiteral("..."));
    B_VariaveisExtensao = botaoAoLado(QStringLiteral("EXTENSAO_REMESSA"), "B_VariaveisExtensao", QStringLiteral("..."));
    for (QToolButton* b : {B_DiretorioRemessa, B_VariaveisPrefixo, B_VariaveisExtensao}) {
        // Without a focus policy, a click on one of these buttons does not pull the focus out of
        // the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        if (b != B_DiretorioRemessa)
            b->setToolTip(QStringLiteral("Variáveis do nome do arquivo"));
    }
    connect(B_DiretorioRemessa, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_DiretorioRemessaClick(); }); });
    connect(B_VariaveisPrefixo, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { B_VariaveisRemessaClick(QStringLiteral("PREFIXO_REMESSA")); }); });
    connect(B_VariaveisExtensao, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { B_VariaveisRemessaClick(QStringLiteral("EXTENSAO_REMESSA")); }); });
    // The button is created only when the memo stands in a form layout, which is why
    // AplicaGruposDosCampos tests it before use.
    if (auto* obs = qobject_cast<QFormLayout*>(DBM_OBSERVACAO_BOLETO->parentWidget()->layout())) {
        B_CamposSubstituicao = new QToolButton(DBM_OBSERVACAO_BOLETO->parentWidget());
        B_CamposSubstituicao->setObjectName(QStringLiteral("B_CamposSubstituicao"));
        B_CamposSubstituicao->setText(QStringLiteral("Campos de Substituição"));
        obs->addRow(B_CamposSubstituicao);
        connect(B_CamposSubstituicao, &QToolButton::clicked, this,
                [this] { RunGuarded([this] { B_CamposSubstituicaoClick(); }); });
    }

    // The check boxes whose groups follow them; the payee address is filled or cleared.
    for (const char* flag : {"IMPRIME_ENDERECO_CEDENTE", "IMPRIME_SACADOR_AVALISTA", "IGNORAR_PREFIXO_REMESSA",
                             "IGNORAR_EXTENSAO_REMESSA", "GERAR_REMESSA_XML_NFE", "VALIDA_PREFIXO_EXT_RETORNO"})
        if (auto* k = qobject_cast<QCheckBox*>(controles_.value(QString::fromLatin1(flag))))
            connect(k, &QCheckBox::toggled, this, [this] { AplicaGruposDosCampos(); });
    // Uses clicked, not toggled: only the user's own click fills or clears the address. With
    // toggled, a box changed by showing another row would overwrite that row's stored address.
    if (auto* k = qobject_cast<QCheckBox*>(controles_.value(QStringLiteral("IMPRIME_ENDERECO_CEDENTE"))))
        connect(k, &QCheckBox::clicked, this, [this] { RunGuarded([this] { ImprimeEnderecoClick(); }); });
}

// Works out from the current row which groups can be edited, without writing to it, so it may be
// called as often as needed. HOMOLOGADA equal to 1 overrules the check boxes and locks the groups
// handled here.
void TF_ParametrosCobrancaDetalhe::AplicaGruposDosCampos() {
    if (!table_.Active())
        return;
    const bool livre = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() != 1;
    const auto marcado = [&](const char* flag) { return table_.FieldByName(QString::fromLatin1(flag)).AsInteger() == 1; };
    // A control with its button and description sits in a row of its own: the row follows.
    const auto habilita = [&](const char* coluna, bool ligado) {
        QWidget* w = controles_.value(QString::fromLatin1(coluna));
        if (!w)
            return;
        // Moving up to the row covers the button and the description along with the edit; a field
        // standing alone is switched by itself.
        if (w->parentWidget() && w->parentWidget()->objectName() == QStringLiteral("PNL_") + w->objectName())
            w = w->parentWidget();
        w->setEnabled(livre && ligado);
    };
    for (const char* c : {"NOME_BENEFICIARIO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP"})
        habilita(c, marcado("IMPRIME_ENDERECO_CEDENTE"));
    const bool sacador = marcado("IMPRIME_SACADOR_AVALISTA");
    for (const char* c : {"SACADOR_AVALISTA", "TIPO_PESSOA_AVALISTA", "CPF_CNPJ_AVALISTA"})
        habilita(c, sacador);
    // Read-only follows the flag alone, not the homologation. It also matters to ligaSaida, which
    // skips the rule of a read-only field.
    for (const char* c : {"SACADOR_AVALISTA", "CPF_CNPJ_AVALISTA"})
        if (QLineEdit* e = editDe(QString::fromLatin1(c)))
            e->setReadOnly(!sacador);
    B_VariaveisPrefixo->setEnabled(livre && marcado("IGNORAR_PREFIXO_REMESSA"));
    B_VariaveisExtensao->setEnabled(livre && marcado("IGNORAR_EXTENSAO_REMESSA"));
    for (const char* c : {"ID_AUTO_TEXTO", "EMAIL_NOTIFICACAO"})
        habilita(c, marcado("GERAR_REMESSA_XML_NFE"));
    // Once the account has a homologation date, the two return fields are left in the state they
    // already had. A missing column is treated like an empty date.
    const Field* homologacao = table_.FindField(QStringLiteral("DATA_HOMOLOGACAO_CONTA"));
    if (!homologacao || homologacao->IsNull())
        for (const char* c : {"PREFIXO_RETORNO", "EXTENSAO_RETORNO"})
            habilita(c, marcado("VALIDA_PREFIXO_EXT_RETORNO"));
    // A homologated row is only looked at.
    for (const PesquisaCampo& p : kPesquisas)
        if (QToolButton* b = Botao(QString::fromLatin1(p.botao)))
            b->setEnabled(livre && b->parentWidget()->isEnabled());
    for (QToolButton* b : {B_DiretorioRemessa, B_CamposSubstituicao})
        if (b)
            b->setEnabled(livre);
}

// Reads the flag from the row, not from the box. Ticked, it fills the payee address from the
// company; unticked, it clears the address, but only while the row is being edited or inserted,
// since clearing writes to it.
void TF_ParametrosCobrancaDetalhe::ImprimeEnderecoClick() {
    const bool marcado = table_.FieldByName(QStringLiteral("IMPRIME_ENDERECO_CEDENTE")).AsInteger() == 1;
    if (!marcado && editando(table_))
        parametros::LimpaEnderecoBeneficiario(table_);
    else if (marcado)
        parametros::PreencheEnderecoEmpresa(session_, gravacao_.Empresa, table_);
    recarregaCampos();
    AplicaGruposDosCampos();
}

// Chooses the header account by its key, as the number alone may belong to several accounts.
// FContaDuplicada narrows the search to the number typed; otherwise all eligible accounts are
// offered.
void TF_ParametrosCobrancaDetalhe::B_ContaCorrenteClick() {
    EDT_ContaCorrente->setFocus();
    TF_PesquisaGlobal5 pesquisa(session_, this);
    pesquisa.DialogQuery()
        .ParamByName(QStringLiteral("EMPRESA"), gravacao_.Empresa)
        .ParamByName(QStringLiteral("EMPRESA_ATUAL"), gravacao_.EmpresaAtual)
        .ParamByName(QStringLiteral("NUMERO"), FContaDuplicada ? digitos(EDT_ContaCorrente->text()) : QString());
    const QVariant escolhida = pesquisa.Open(QString::fromUtf8(kSqlContas), 5, 2, 1, pgWordSearch);
    // With no choice the header is emptied and B_Novo goes off, so no new row can be started
    // without an account.
    if (escolhida.isNull()) {
        contaEscolhida_.clear();
        EDT_ContaCorrente->setText(QStringLiteral(" "));
        LBL_Banco->clear();
        LBL_Agencia->clear();
        B_Novo->setEnabled(false);
        return;
    }
    // Lowered only after a choice, so the next click on the search offers the full list again.
    FContaDuplicada = false;
    Estado.SequencialCC = escolhida.toLongLong();
    CarregaDadosConta(Estado.SequencialCC);
    // Taken after CarregaDadosConta, so that it records the number as the field shows it for the
    // chosen account.
    contaEscolhida_ = EDT_ContaCorrente->text().trimmed();
    B_Novo->setEnabled(true);
}

// Works hand in hand with ContaCreditoExit: the exit opens this search for a number with several
// accounts, and this search ends by running the exit for the chosen one. The chosen key passes
// between them in contaCreditoEscolhida_, which keeps the second exit from finding the number
// ambiguous again.
void TF_ParametrosCobrancaDetalhe::B_ContaCreditoClick() {
    QLineEdit* edit = editDe(QStringLiteral("NUMERO_CONTA_CREDITO"));
    edit->setFocus();
    TF_PesquisaGlobal5 pesquisa(session_, this);
    pesquisa.DialogQuery().ParamByName(QStringLiteral("NUMERO"), FContaCreditoDuplicada ? digitos(edit->text()) : QString());
    const QVariant escolhida = pesquisa.Open(QString::fromUtf8(kSqlContasCredito), 4, 2, 2, pgWordSearch);
    if (escolhida.isNull())
        return;
    contaCreditoEscolhida_ = escolhida.toLongLong();
    // The number has to reach the edit before the exit runs, since the exit compares the edit's
    // text with the number of the chosen account. With the old text still there, the choice would
    // be dropped.
    parametros::Define(table_, QStringLiteral("NUMERO_CONTA_CREDITO"),
                       parametros::DadosConta(session_, contaCreditoEscolhida_).numero);
    recarregaCampos();
    edit->setFocus();
    // Called directly and not through the wrapper made by ligaSaida, hence the reload on the next
    // line.
    ContaCreditoExit();
    recarregaCampos();
}

// Turns the number in the field into the key of one account of this company. It tries the account
// already known, then searches by number, and asks the user when several match. It ends with row
// and Estado in agreement, or throws Abort after a message.
void TF_ParametrosCobrancaDetalhe::ContaCreditoExit() {
    QLineEdit* edit = editDe(QStringLiteral("NUMERO_CONTA_CREDITO"));
    const QString numero = edit->text().trimmed();
    // The single place that writes the credit account: number, name and key in the row, and the
    // key in Estado, change together. Key 0 and empty texts are stored as null.
    const auto mostra = [this](qint64 conta, const parametros::ContaCredito& c) {
        parametros::Define(table_, QStringLiteral("NUMERO_CONTA_CREDITO"), c.numero.isEmpty() ? QVariant() : QVariant(c.numero));
        parametros::Define(table_, QStringLiteral("NOME_CONTA_CREDITO"), c.nome.isEmpty() ? QVariant() : QVariant(c.nome));
        // The row shows at once that it changed; the save writes the same key.
        parametros::Define(table_, QStringLiteral("SEQ_CONTA_CREDITO"), conta == 0 ? QVariant() : QVariant(conta));
        Estado.SequencialContaCredito = conta;
    };
    // Read before anything is written, because it is the value to put back if the user makes no
    // choice among duplicates.
    const QVariant atual = table_.FieldByName(QStringLiteral("SEQ_CONTA_CREDITO")).Value();
    // An empty number is accepted and means no credit account; any key chosen earlier is forgotten
    // with it.
    if (numero.isEmpty()) {
        contaCreditoEscolhida_ = 0;
        FContaCreditoDuplicada = false;
        mostra(0, {});
        return;
    }
    // The account just chosen, or the row's own, when the field still shows its number.
    const qint64 candidata = contaCreditoEscolhida_ ? contaCreditoEscolhida_ : (atual.isNull() ? 0 : atual.toLongLong());
    // A choice counts for one exit only; a number typed later must not be tied to it.
    contaCreditoEscolhida_ = 0;
    qint64 conta = 0;
    parametros::ContaCredito c = candidata ? parametros::DadosConta(session_, candidata) : parametros::ContaCredito{};
    // When the text no longer matches the candidate's number, the user typed another one and it is
    // looked up afresh.
    if (candidata && c.numero == numero) {
        conta = candidata;
    } else {
        const QList<qint64> contas = parametros::ContasDoNumero(session_, gravacao_.Empresa, numero);
        if (contas.size() > 1) {
            // Makes the search opened below list only the accounts with this number.
            FContaCreditoDuplicada = true;
            ShowError(QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."));
            B_ContaCreditoClick();
            // The flag doubles as the answer of the search: a completed choice has run this method
            // again and lowered it, so a flag still raised means the search was closed without
            // one.
            if (FContaCreditoDuplicada) {
                // No choice: the row keeps the credit account it had.
                FContaCreditoDuplicada = false;
                mostra(atual.isNull() ? 0 : atual.toLongLong(),
                       atual.isNull() ? parametros::ContaCredito{} : parametros::DadosConta(session_, atual.toLongLong()));
                throw Abort();
            }
            // The nested exit has already written the chosen account; going on would work with the
            // stale values of this call.
            return;
        }
        // An empty result gives 0, which the check below reports as not found.
        conta = contas.value(0, 0);
        c = conta ? parametros::DadosConta(session_, conta) : parametros::ContaCredito{};
    }
    // The company is checked for a chosen account as well, since the search also lists those of
    // other companies. The row and the edit are cleared before the message, so a refused number
    // does not stay behind.
    if (conta == 0 || c.empresa != gravacao_.Empresa) {
        mostra(0, {});
        edit->clear();
        ShowError(QStringLiteral("Conta não encontrada! Por favor, verifique!"));
        throw Abort();
    }
    FContaCreditoDuplicada = false;
    mostra(conta, c);
}

// Inserts the placeholder at the cursor of the observation, replacing a selection if there is one.
// The focus is given back after the search so that typing can go on there.
void TF_ParametrosCobrancaDetalhe::B_CamposSubstituicaoClick() {
    DBM_OBSERVACAO_BOLETO->setFocus();
    TF_PesquisaGlobal5 pesquisa(session_, this);
    const QVariant campo = pesquisa.Open(
        QStringLiteral("SELECT campo AS \"Campo\", significado AS \"Significado\" FROM praxo_fin.v_variavel_observacao_boleto"), 1,
        1, 1, pgSingle);
    if (campo.isNull())
        return;
    DBM_OBSERVACAO_BOLETO->setFocus();
    DBM_OBSERVACAO_BOLETO->insertPlainText(campo.toString());
}

void TF_ParametrosCobrancaDetalhe::B_DiretorioRemessaClick() {
    const QString atual = table_.FieldByName(QStringLiteral("DIRETORIO_REMESSA_CONTA")).AsString().trimmed();
    // The dialog starts in the stored folder if it still exists on this machine, otherwise at the
    // root of the file system.
    const QString inicio = !atual.isEmpty() && QDir(atual).exists() ? atual : QDir::rootPath();
    const std::optional<QString> pasta = Dialogs().ChooseFolder(QStringLiteral("Selecione o diretório"), inicio);
    if (!pasta || pasta->trimmed().isEmpty())
        return;
    parametros::Define(table_, QStringLiteral("DIRETORIO_REMESSA_CONTA"), QDir::toNativeSeparators(*pasta));
    recarregaCampos();
}

// Serves both the prefix and the extension of the remittance file; coluna tells which. The
// placeholder goes to the end of the value, not to the cursor, so placeholders build up in the
// order chosen.
void TF_ParametrosCobrancaDetalhe::B_VariaveisRemessaClick(const QString& coluna) {
    TF_PesquisaGlobal5 pesquisa(session_, this);
    const QVariant campo = pesquisa.Open(
        QStringLiteral("SELECT campo AS \"Campo\", significado AS \"Significado\" FROM praxo_fin.v_variaveis_arq_remessa"), 1, 1, 1,
        pgWordSearch);
    // Outside edit or insert the choice is discarded, because the row cannot take a value then.
    if (campo.isNull() || !editando(table_))
        return;
    // Appends to the value in the row: with REM stored and DD chosen, the column becomes REMDD.
    parametros::Define(table_, coluna, table_.FieldByName(coluna).AsString() + campo.toString());
    recarregaCampos();
    if (QLineEdit* edit = editDe(coluna)) {
        edit->setFocus();
        // Puts the cursor after the new placeholder with nothing selected, so the next key adds to
        // the text instead of replacing it.
        edit->end(false);
    }
}

} // namespace praxo
