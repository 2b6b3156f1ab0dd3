/*
 * Replaces the titles on the session's settlement lines with newly entered ones of the same total
 * value. One dialog lists the source lines and the new titles; the other edits a single title and
 * serves both adding and modifying. New titles stay in Novos until B_OKClick compares the totals
 * and hands the list to GravaConversao in one call. After a change to either list, carrega redraws
 * both grids, and the click handlers rely on grid row i being element i of linhas_ or Novos.
 */
#include "TF_Recebimento_Titulo_Conversao.h"

#include "ControlesDialogo.h"
#include "PesquisasLiquidacao.h"
#include "receivables/TitleSearches.h"

#include "NotaPromissoria.h"

#include "database/Session.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo::liquidacao {

// Builds the editor for one new title. Fields that hold a code are registered in Codigos, and the
// name labels and search buttons work from that list, so a further code field needs no more than
// another call to codigo.
TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(ContextoLiquidacao& contexto,
                                                                                 QWidget* parent)
    : TF_Global_Form5(parent, EnterRule::B), contexto_(contexto) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    B_Grava = AddToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Sair2 = AddToolButton(QStringLiteral("B_Sair"), QStringLiteral("Sair"));
    auto* g = new QGridLayout(Body);
    CODIGO_EMPRESA_LOCAL = Campo(Body, "CODIGO_EMPRESA_LOCAL");
    CODIGO_EMPRESA = Campo(Body, "CODIGO_EMPRESA");
    NUMERO_TITULO = Campo(Body, "NUMERO_TITULO");
    CHAVE = Campo(Body, "CHAVE");
    CODIGO_CLIENTE = Campo(Body, "CODIGO_CLIENTE");
    // Number, key and client are for display: Edita fills them and B_GravaClick does not read them
    // back.
    for (QLineEdit* mostrado : {NUMERO_TITULO, CHAVE, CODIGO_CLIENTE})
        Editavel(mostrado, false);
    L_Cliente = new QLabel(Body);
    CODIGO_EMPENHO = Campo(Body, "CODIGO_EMPENHO");
    L_Empenho = new QLabel(Body);
    CODIGO_ESPECIE = Campo(Body, "CODIGO_ESPECIE");
    L_Especie = new QLabel(Body);
    CODIGO_REPRESENTANTE = Campo(Body, "CODIGO_REPRESENTANTE");
    ID_ESPECIE_COBRANCA = Campo(Body, "ID_ESPECIE_COBRANCA");
    CODIGO_BANCO = Campo(Body, "CODIGO_BANCO");
    CODIGO_INDICE = Campo(Body, "CODIGO_INDICE");
    DATA_EMISSAO = new QDateEdit(Body);
    DATA_EMISSAO->setObjectName(QStringLiteral("DATA_EMISSAO"));
    DATA_VENCIMENTO_ORIGINAL = new QDateEdit(Body);
    DATA_VENCIMENTO_ORIGINAL->setObjectName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    DATA_VENCIMENTO = new QDateEdit(Body);
    DATA_VENCIMENTO->setObjectName(QStringLiteral("DATA_VENCIMENTO"));
    for (QDateEdit* d : {DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    VALOR = Campo(Body, "VALOR");
    OBSERVACAO = Campo(Body, "OBSERVACAO");
    OBSERVACAO->setMaxLength(1024);
    // Next free grid row, shared by linha and codigo. Both increase it, so rows appear in the
    // order of the calls, whichever of the two is used.
    int l = 0;
    auto linha = [&](const char* texto, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), Body), l, 0);
        g->addWidget(a, l, 1);
        if (b)
            g->addWidget(b, l, 2);
        ++l;
    };
    // Adds a code field with its search button and name label, and records the three together with
    // the query that finds the name. The query must take the code as parameter :c, which is what
    // MostraNomes binds. The label's object name is derived from the field, so CODIGO_BANCO gets
    // L_CODIGO_BANCO, also when the caller supplies the label.
    auto codigo = [&](const char* texto, QLineEdit* campo, const char* botao, QLabel* nome, const char* sqlNome) {
        if (!nome)
            nome = new QLabel(Body);
        nome->setObjectName(QStringLiteral("L_") + campo->objectName());
        Codigos.push_back({campo, BotaoPesquisa(campo, QString::fromLatin1(botao)), nome, sqlNome});
        g->addWidget(new QLabel(QString::fromUtf8(texto), Body), l, 0);
        g->addWidget(campo, l, 1), g->addWidget(Codigos.back().botao, l, 2), g->addWidget(nome, l, 3);
        ++l;
    };
    // Shared by both company fields. Queries on numeric keys convert the typed text in the
    // database; those for budget item and kind compare it as text.
    const char* empresa = "SELECT razao_social FROM praxo_fis.empresa WHERE codigo_empresa = praxo.texto_para_numero(:c)";
    codigo("Local", CODIGO_EMPRESA_LOCAL, "SB_EmpresaLocal", nullptr, empresa);
    codigo("Empresa", CODIGO_EMPRESA, "SB_Empresa", nullptr, empresa);
    linha("Número", NUMERO_TITULO, CHAVE);
    linha("Cliente", CODIGO_CLIENTE, L_Cliente);
    codigo("Empenho", CODIGO_EMPENHO, "SB_Empenho", L_Empenho,
           "SELECT descricao FROM praxo_ger.empenho WHERE codigo_empenho = :c");
    codigo("Espécie", CODIGO_ESPECIE, "SB_Especie", L_Especie,
           "SELECT descricao FROM praxo_fin.especie_titulo WHERE codigo_especie = :c");
    codigo("Agente", CODIGO_REPRESENTANTE, "SB_Representante", nullptr,
           "SELECT razao_social FROM praxo_fin.representante WHERE codigo_representante = praxo.texto_para_numero(:c)");
    codigo("Espécie Cobrança", ID_ESPECIE_COBRANCA, "SB_EspecieCobranca", nullptr,
           "SELECT descricao FROM praxo_fin.especie_cobranca WHERE id_especie_cobranca = praxo.texto_para_numero(:c)");
    codigo("Banco", CODIGO_BANCO, "SB_Banco", nullptr,
           "SELECT nome FROM praxo_fin.banco WHERE codigo_banco = praxo.texto_para_numero(:c)");
    codigo("Moeda", CODIGO_INDICE, "SB_Indice", nullptr,
           "SELECT descricao FROM praxo_fin.indice WHERE codigo_indice = praxo.texto_para_numero(:c)");
    // The search handler captures its entry by value, so it does not depend on the loop variable
    // or on Codigos keeping its elements in place. Leaving any one of these fields refreshes all
    // the names.
    for (const CampoCodigo& c : Codigos) {
        connect(c.campo, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { MostraNomes(); }); });
        connect(c.botao, &QToolButton::clicked, this, [this, c] { RunGuarded([this, c] { PesquisaCodigo(c); }); });
    }
    linha("Emissão", DATA_EMISSAO);
    linha("Vencimento Original", DATA_VENCIMENTO_ORIGINAL);
    linha("Vencimento", DATA_VENCIMENTO);
    linha("Valor", VALOR);
    linha("Observação", OBSERVACAO);
    // Leaving the original due date copies it to the due date and skips ahead to the currency. A
    // different due date has to be entered afterwards, since leaving the original date again
    // copies it once more.
    LigaSaida(DATA_VENCIMENTO_ORIGINAL, [this] {
        DATA_VENCIMENTO->setDate(DATA_VENCIMENTO_ORIGINAL->date());
        CODIGO_INDICE->setFocus();
    });
    connect(B_Grava, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_GravaClick(); }); });
    connect(B_Sair2, &QToolButton::clicked, this, [this] { done(Rejected); });
}

// Loads the title into the fields, runs the dialog and tells whether it was saved. The reference
// is kept in titulo_ while the dialog is open, so the object must outlive the call; its contents
// change only if B_GravaClick passes its checks.
bool TF_Recebimento_Titulo_Conversao_Detalhe::Edita(NovoTitulo& t) {
    titulo_ = &t;
    gravado_ = false;
    CODIGO_EMPRESA_LOCAL->setText(QString::number(t.codigoEmpresaLocal));
    CODIGO_EMPRESA->setText(QString::number(t.codigoEmpresa));
    NUMERO_TITULO->setText(t.NumeroTitulo());
    CHAVE->setText(QString::number(t.sequencial));
    CODIGO_CLIENTE->setText(QString::number(t.codigoCliente));
    L_Cliente->setText(contexto_.session
                           .SelectValue(QStringLiteral("SELECT razao_social FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
                                        {{QStringLiteral("c"), QVariant::fromValue<qlonglong>(t.codigoCliente)}})
                           .toString());
    CODIGO_EMPENHO->setText(t.codigoEmpenho);
    CODIGO_ESPECIE->setText(t.codigoEspecie);
    // Zero stands for "not set" in these four codes and is shown as an empty field. B_GravaClick
    // turns an empty field back into 0, so opening and saving an untouched title keeps the value.
    CODIGO_REPRESENTANTE->setText(t.codigoRepresentante ? QString::number(t.codigoRepresentante) : QString());
    ID_ESPECIE_COBRANCA->setText(t.idEspecieCobranca ? QString::number(t.idEspecieCobranca) : QString());
    CODIGO_BANCO->setText(t.codigoBanco ? QString::number(t.codigoBanco) : QString());
    CODIGO_INDICE->setText(t.codigoIndice ? QString::number(t.codigoIndice) : QString());
    DATA_EMISSAO->setDate(t.emissao);
    // Due dates not yet set start at the issue date: a new title issued on 10/03 opens with 10/03
    // in both.
    DATA_VENCIMENTO_ORIGINAL->setDate(t.vencimentoOriginal.isValid() ? t.vencimentoOriginal : t.emissao);
    DATA_VENCIMENTO->setDate(t.vencimento.isValid() ? t.vencimento : t.emissao);
    VALOR->setText(FormataValor(t.valor));
    OBSERVACAO->setText(t.observacao);
    // Reads the codes from the widgets, so it has to come after they are filled.
    MostraNomes();
    CODIGO_EMPRESA_LOCAL->setFocus();
    RunModal(*this);
    return gravado_;
}

// Looks up the name for each registered code, one query per field that is not blank. A blank code
// clears its label without a query, and a code with no match leaves the label empty.
void TF_Recebimento_Titulo_Conversao_Detalhe::MostraNomes() {
    for (const CampoCodigo& c : Codigos) {
        const QString codigo = c.campo->text().trimmed();
        c.nome->setText(codigo.isEmpty() ? QString()
                                         : contexto_.session
                                               .SelectValue(QString::fromUtf8(c.sqlNome), {{QStringLiteral("c"), codigo}})
                                               .toString());
    }
}

void TF_Recebimento_Titulo_Conversao_Detalhe::PesquisaCodigo(const CampoCodigo& codigo) {
    // The budget item's search depends on the company currently typed, and text that is not a
    // number is passed as 0. It also depends on whether the chart of accounts is unified.
    QLineEdit* campo = codigo.campo;
    // The budget item's search is the conversion's own; the others are the title editor's.
    const std::optional<praxo::Pesquisa> pesquisa =
        campo == CODIGO_EMPENHO ? PesquisaEmpenhoConversao(CODIGO_EMPRESA->text().trimmed().toInt(),
                                                           LiquidacaoDados(contexto_.session).Configuracao("plano_contas_unificado"))
                                : PesquisaCampoTitulo(campo->objectName());
    // A field for which no search is defined makes the button do nothing.
    if (!pesquisa)
        return;
    // Focus goes to the field before the search opens, so the user is back in it even after
    // cancelling.
    campo->setFocus();
    const QVariant escolhido = AbrePesquisa(contexto_.session, this, *pesquisa);
    if (escolhido.isNull())
        return;
    campo->setText(escolhido.toString());
    // Setting the text from code does not signal that editing finished, so the names are refreshed
    // here.
    MostraNomes();
}

// Validates in the order numeric codes, kind, budget item, value, and copies to titulo_ after the
// last check. A refusal shows a message, puts the focus on the field concerned and throws Abort,
// leaving the title unchanged and the dialog open.
void TF_Recebimento_Titulo_Conversao_Detalhe::B_GravaClick() {
    CommitFocusedEditor(*this);
    Session& s = contexto_.session;
    // Reads an optional whole number: blank gives 0 and " 12 " gives 12, while "12a" shows the
    // field's name with the text, returns the focus there and aborts the save.
    auto inteiro = [](QLineEdit* e, const char* nome) -> qint64 {
        const QString texto = e->text().trimmed();
        if (texto.isEmpty())
            return 0;
        bool ok = false;
        const qint64 v = texto.toLongLong(&ok);
        if (!ok) {
            ShowError(QStringLiteral("Valor inválido em %1: \"%2\"").arg(QString::fromUtf8(nome), texto));
            e->setFocus();
            throw Abort();
        }
        return v;
    };
    const qint64 local = inteiro(CODIGO_EMPRESA_LOCAL, "Local");
    const qint64 empresa = inteiro(CODIGO_EMPRESA, "Empresa");
    const qint64 representante = inteiro(CODIGO_REPRESENTANTE, "Agente");
    const qint64 especieCobranca = inteiro(ID_ESPECIE_COBRANCA, "Espécie Cobrança");
    const qint64 banco = inteiro(CODIGO_BANCO, "Banco");
    const qint64 indice = inteiro(CODIGO_INDICE, "Moeda");
    // The kind must exist in its table. An invalid result means that no row was found.
    if (!s.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.especie_titulo WHERE codigo_especie = :e"),
                       {{QStringLiteral("e"), CODIGO_ESPECIE->text().trimmed()}})
             .isValid()) {
        ShowError(QStringLiteral("Espécie de título inexistente: \"%1\"").arg(CODIGO_ESPECIE->text().trimmed()));
        CODIGO_ESPECIE->setFocus();
        throw Abort();
    }
    const QString empenho = CODIGO_EMPENHO->text().trimmed();
    // The budget item is optional. When given, its group must be of type "R" or "I"; an item that
    // does not exist yields an empty type and is refused with the same message.
    if (!empenho.isEmpty()) {
        const QVariant tipo = s.SelectValue(
            QStringLiteral("SELECT g.tipo FROM praxo_ger.empenho e JOIN praxo_ger.grupo_empenho g "
                           "ON g.codigo_grupo_empenho = e.codigo_grupo_empenho WHERE e.codigo_empenho = :e"),
            {{QStringLiteral("e"), empenho}});
        if (tipo.toString() != QLatin1String("R") && tipo.toString() != QLatin1String("I")) {
            // Only the wording follows the chart-of-accounts setting; the rule applied is the same
            // in both cases.
            ShowError(LiquidacaoDados(s).Configuracao("plano_contas_unificado")
                          ? QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                          : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
            CODIGO_EMPENHO->setFocus();
            throw Abort();
        }
    }
    Centavos valor = 0;
    // Each new title needs a value above zero. This matters for the zero proposed by
    // B_AdicionaClick, which has to be replaced before the title can be saved.
    if (!CentavosDigitados(VALOR->text(), valor) || valor <= 0) {
        ShowError(QStringLiteral("Valor inválido: \"%1\"").arg(VALOR->text()));
        VALOR->setFocus();
        throw Abort();
    }
    // From here on nothing can be refused, so the title gets its new values as a whole. Its
    // number, key and client are not touched.
    titulo_->codigoEmpresaLocal = int(local);
    titulo_->codigoEmpresa = int(empresa);
    titulo_->codigoEmpenho = empenho;
    titulo_->codigoEspecie = CODIGO_ESPECIE->text().trimmed();
    titulo_->codigoRepresentante = representante;
    titulo_->idEspecieCobranca = especieCobranca;
    titulo_->codigoBanco = int(banco);
    titulo_->codigoIndice = int(indice);
    titulo_->emissao = DATA_EMISSAO->date();
    titulo_->vencimentoOriginal = DATA_VENCIMENTO_ORIGINAL->date();
    titulo_->vencimento = DATA_VENCIMENTO->date();
    titulo_->valor = valor;
    titulo_->observacao = OBSERVACAO->text();
    gravado_ = true;
    done(Accepted);
}

// Creates the title editor once, as a child of this dialog, and builds the source and destination
// grids. The same editor instance is used for each title added or modified.
TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(ContextoLiquidacao& contexto, QWidget* parent)
    : TFilter(parent), Detalhe(new TF_Recebimento_Titulo_Conversao_Detalhe(contexto, this)), contexto_(contexto),
      dados_(contexto.session) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    auto* corpo = new QVBoxLayout(Body);
    L_Cliente = new QLabel(Body);
    L_Cliente->setObjectName(QStringLiteral("L_Cliente"));
    corpo->addWidget(L_Cliente);
    auto* origem = new QGroupBox(QStringLiteral("Origem"), Body);
    auto* co = new QVBoxLayout(origem);
    // Both grids share these headings, so the two lists of values in carrega must keep this order
    // and number of cells.
    const QStringList colunas{QStringLiteral("Empresa"), QStringLiteral("Chave"), QStringLiteral("Espécie"),
                              QStringLiteral("Número Título"), QStringLiteral("Vencimento"), QStringLiteral("Valor")};
    DBGrid1 = Grade(origem, "DBGrid1", colunas);
    co->addWidget(DBGrid1);
    auto* bo = new QHBoxLayout;
    B_ExcluiOrigem = Botao(origem, "B_ExcluiOrigem", "E&xclui");
    L_TotalOrigem = new QLabel(origem);
    L_TotalOrigem->setObjectName(QStringLiteral("L_TotalOrigem"));
    bo->addWidget(B_ExcluiOrigem), bo->addStretch(), bo->addWidget(L_TotalOrigem);
    co->addLayout(bo);
    corpo->addWidget(origem);
    auto* destino = new QGroupBox(QStringLiteral("Destino"), Body);
    auto* cd = new QVBoxLayout(destino);
    DBGrid2 = Grade(destino, "DBGrid2", colunas);
    cd->addWidget(DBGrid2);
    auto* bd = new QHBoxLayout;
    B_Adiciona = Botao(destino, "B_Adiciona", "&Adiciona");
    B_Modifica = Botao(destino, "B_Modifica", "&Modifica");
    B_Exclui = Botao(destino, "B_Exclui", "&Exclui");
    B_Imprime = Botao(destino, "B_Imprime", "Im&prime");
    L_TotalDestino = new QLabel(destino);
    L_TotalDestino->setObjectName(QStringLiteral("L_TotalDestino"));
    bd->addWidget(B_Adiciona), bd->addWidget(B_Modifica), bd->addWidget(B_Exclui), bd->addWidget(B_Imprime);
    bd->addStretch(), bd->addWidget(L_TotalDestino);
    cd->addLayout(bd);
    corpo->addWidget(destino);
    connect(B_Adiciona, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_AdicionaClick(); }); });
    connect(B_Modifica, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ModificaClick(); }); });
    // Double-clicking a new title does the same as B_Modifica.
    connect(DBGrid2, &QTableWidget::doubleClicked, this, [this] { RunGuarded([this] { B_ModificaClick(); }); });
    connect(B_Exclui, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ExcluiClick(); }); });
    connect(B_ExcluiOrigem, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ExcluiOrigemClick(); }); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ImprimeClick(); }); });
}

// Shows the dialog and returns what GravaConversao returned, or 0 when nothing was converted.
// carrega has to run first because it fills linhas_, from which the client's name is found.
qint64 TF_Recebimento_Titulo_Conversao::Executa() {
    carrega();
    if (!linhas_.empty()) {
        // The heading shows the client of the first line's title. If that title cannot be read,
        // the label is left as it is.
        if (const auto t = dados_.Titulo(linhas_.front().titulo)) {
            const QVariant nome = contexto_.session.SelectValue(
                QStringLiteral("SELECT razao_social FROM praxo_fin.cliente WHERE codigo_cliente = :c"),
                {{QStringLiteral("c"), QVariant::fromValue<qlonglong>(t->codigoCliente)}});
            L_Cliente->setText(QStringLiteral("%1 - %2").arg(t->codigoCliente).arg(nome.toString()));
        }
    }
    gravado_ = 0;
    RunModal(*this);
    return gravado_;
}

// Reads the source lines again and redraws both grids and totals. Handlers call it after a change
// so that the grids, linhas_ and Novos stay aligned by position.
void TF_Recebimento_Titulo_Conversao::carrega() {
    linhas_ = dados_.Linhas();
    DBGrid1->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        // A line whose title cannot be read still takes up its row, which keeps the row numbers
        // equal to the positions in linhas_.
        const auto t = dados_.Titulo(linhas_[size_t(i)].titulo);
        if (t)
            Preenche(DBGrid1, i,
                     {QString::number(t->codigoEmpresa), QString::number(t->titulo), t->codigoEspecie, t->numeroTitulo,
                      t->vencimento.toString(QStringLiteral("dd/MM/yyyy")), FormataValor(linhas_[size_t(i)].bruto)});
    }
    // The source total comes from the gross values, not the net ones; B_OKClick compares this same
    // figure with the new titles.
    L_TotalOrigem->setText(FormataValor(dados_.TotalBruto()));
    DBGrid2->setRowCount(int(Novos.size()));
    Centavos total = 0;
    for (int i = 0; i < int(Novos.size()); ++i) {
        const NovoTitulo& n = Novos[size_t(i)];
        Preenche(DBGrid2, i,
                 {QString::number(n.codigoEmpresa), QString::number(n.sequencial), n.codigoEspecie, n.NumeroTitulo(),
                  n.vencimento.toString(QStringLiteral("dd/MM/yyyy")), FormataValor(n.valor)});
        total += n.valor;
    }
    L_TotalDestino->setText(FormataValor(total));
}

// Prepares a new title from the selected source line, proposes the value still to be converted and
// opens the editor. With no source lines there is nothing to convert and the click is ignored.
void TF_Recebimento_Titulo_Conversao::B_AdicionaClick() {
    if (linhas_.empty())
        return;
    Centavos convertido = 0;
    for (const NovoTitulo& n : Novos)
        convertido += n.valor;
    // What is left to convert. With a source total of 1000.00 and new titles of 400.00 and 350.00,
    // the next one is proposed at 250.00.
    valor_novo_titulo = dados_.TotalBruto() - convertido;
    // With no current row the grid reports -1, which qMax turns into 0, so the first line serves
    // as the model.
    const auto origem = dados_.Titulo(linhas_[size_t(qMax(0, DBGrid1->currentRow()))].titulo);
    NovoTitulo n;
    // The key is taken before editing because the editor already shows it, along with the title's
    // number. If the user gives up, this title is dropped and the next attempt asks for another
    // key.
    n.sequencial = dados_.ProximaChave("praxo_fin.sq_titulo_receber");
    // Company, client, budget item, agent, collection kind and currency are inherited from the
    // source title. Both company fields start from the same company. If the title cannot be read,
    // they keep the defaults of NovoTitulo.
    if (origem) {
        n.codigoEmpresa = n.codigoEmpresaLocal = origem->codigoEmpresa;
        n.codigoCliente = origem->codigoCliente;
        n.codigoEmpenho = origem->codigoEmpenho;
        n.codigoRepresentante = origem->codigoRepresentante;
        n.idEspecieCobranca = origem->idEspecieCobranca;
        n.codigoIndice = origem->codigoIndice;
    }
    // The first line's date is the issue date, with the context's base date as fallback. B_OKClick
    // picks the conversion date by the same rule.
    n.emissao = linhas_.front().data.isValid() ? linhas_.front().data : contexto_.dataBase;
    // The kind is preset only when this code exists in the table; otherwise the user has to choose
    // one, since saving requires an existing kind.
    if (contexto_.session.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.especie_titulo WHERE codigo_especie = 'NPR'"))
            .isValid())
        n.codigoEspecie = QStringLiteral("NPR");
    // When the new titles already reach or exceed the source total, the proposal is 0 and not a
    // negative amount: 1000.00 less 1100.00 gives 0.
    n.valor = valor_novo_titulo > 0 ? valor_novo_titulo : 0;
    // A title enters the list only if it was saved in the editor, and even then it is held in
    // memory until OK.
    if (Detalhe->Edita(n))
        Novos.push_back(n);
    carrega();
}

// Edits a copy and puts it back in the same position only when it was saved, so leaving the editor
// keeps the listed title intact.
void TF_Recebimento_Titulo_Conversao::B_ModificaClick() {
    const int i = LinhaEscolhida(DBGrid2, Novos.size());
    if (i < 0)
        return;
    NovoTitulo n = Novos[size_t(i)];
    if (Detalhe->Edita(n))
        Novos[size_t(i)] = n;
    carrega();
}

// Takes the title out of the in-memory list. carrega then lowers the destination total, and the
// next B_AdicionaClick proposes the amount that was freed.
void TF_Recebimento_Titulo_Conversao::B_ExcluiClick() {
    const int i = LinhaAExcluir(DBGrid2, Novos.size());
    if (i < 0)
        return;
    Novos.erase(Novos.begin() + i);
    carrega();
}

// Unlike the new titles, a source line is removed through dados_ straight away, not at OK. carrega
// reads the lines back and the source total changes with them, so new titles already entered may
// need adjusting to match.
void TF_Recebimento_Titulo_Conversao::B_ExcluiOrigemClick() {
    const int i = LinhaAExcluir(DBGrid1, linhas_.size());
    if (i < 0)
        return;
    dados_.ExcluiLinha(linhas_[size_t(i)].titulo);
    carrega();
}

// Builds the promissory note from the title as it stands in Novos, so it can be printed before the
// conversion is confirmed.
void TF_Recebimento_Titulo_Conversao::B_ImprimeClick() {
    const int i = LinhaEscolhida(DBGrid2, Novos.size());
    if (i < 0)
        return;
    const NotaPromissoria nota({DadosNotaDoNovoTitulo(contexto_.session, Novos[size_t(i)])});
    MostraNota(nota);
}

// Confirms the conversion: checks the totals, writes the new titles, refreshes the caller and
// closes. A failed check or an exception while writing leaves before done, so the dialog stays
// open with the list intact.
void TF_Recebimento_Titulo_Conversao::B_OKClick() {
    RunGuarded([this] {
        // Stops here only when both lists are empty. With just one of them empty, the comparison
        // of totals below decides.
        if (Novos.empty() && linhas_.empty()) {
            ShowError(QStringLiteral("Dados inválidos ! Processo Cancelado."));
            throw Abort();
        }
        Centavos novos = 0;
        for (const NovoTitulo& n : Novos)
            novos += n.valor;
        // Compares the totals in their displayed form, so what has to agree is exactly what the
        // two total labels show. New titles of 999.99 against a source of 1000.00 are refused.
        if (FormataValor(dados_.TotalBruto()) != FormataValor(novos)) {
            ShowWarning(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                                       "Processamento Cancelado."));
            throw Abort();
        }
        // The conversion is recorded for the client of the first line's title, or for 0 when that
        // title cannot be read.
        const auto t = dados_.Titulo(linhas_.front().titulo);
        gravado_ = dados_.GravaConversao(Novos, linhas_.front().data.isValid() ? linhas_.front().data : contexto_.dataBase,
                                         t ? t->codigoCliente : 0);
        // Runs after the write has returned, so the caller's data is reloaded with the conversion
        // in place.
        contexto_.reativaSql();
        done(Accepted);
    });
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick() {
    // The new titles were only kept here: nothing to remove from the database.
    Novos.clear();
    // Executa returns this value, and 0 tells its caller that no conversion was made.
    gravado_ = 0;
    done(Rejected);
}

} // namespace praxo::liquidacao
