/*
 * Shows and edits two grids of rows that hang on one bank account and writes each posted or
 * deleted row at once. Reabre takes the account and opens both queries; the add methods append a
 * row with a sequence key, to be typed in a panel under the grid. Posting runs a check in
 * BeforePost, which refuses by throwing Abort, and then AfterPost hands the query to grava for its
 * own transaction. Deleting takes the same path without the check. New rows receive the account
 * held in conta_, so Reabre has to come before the first add.
 */
#include "GradesContaRetorno.h"

#include "LinhaNovaGrade.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace parametros {

// Skipping the query for a blank key lets lookups be chained: an account number that is not found
// gives a Null key, and the description looked up by that key is then Null as well. The SQL has to
// name its parameter :K.
QVariant busca(Session& s, const char* sql, const QVariant& chave) {
    if (chave.isNull() || chave.toString().trimmed().isEmpty())
        return {};
    return s.SelectValue(QString::fromLatin1(sql), {{QStringLiteral("K"), chave}});
}

namespace {

bool vazio(const Field& f) { return f.IsNull() || f.AsString().trimmed().isEmpty(); }

} // namespace

// Works on the row in place, in two stages: the derived columns are refilled from the typed codes,
// then the checks run in a fixed order and the first failure is answered. Because the refill comes
// first, a description left from an earlier code does not survive, even in a refused row.
QString ValidaRegraLiquidacao(Session& s, Dataset& r) {
    auto campo = [&](const char* c) -> Field& { return r.FieldByName(QString::fromLatin1(c)); };
    // The number is compared as text, so one typed with letters raises no conversion error. A null
    // ativa counts as active, and when several active accounts share the number the lowest key
    // wins.
    const QVariant liquidacao =
        busca(s,
              "SELECT sequencial_conta_corrente FROM praxo_fin.conta_corrente WHERE numero_conta::text = CAST(:K AS text) "
              "AND coalesce(ativa, 'S') = 'S' ORDER BY sequencial_conta_corrente LIMIT 1",
              campo("NUMERO_CONTA").Value());
    // Stored even when Null: an unknown or inactive number wipes the key left from an earlier
    // account, and the check below then refuses the row as having no account.
    campo("SEQUENCIAL_CONTA_LIQUIDACAO").SetValue(liquidacao);
    campo("DESC_CONTA").SetValue(busca(s, "SELECT nome FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :K",
                                       liquidacao));
    campo("DESC_TIPO_BAIXA").SetValue(busca(s, "SELECT descricao FROM praxo_fin.tipo_baixa WHERE codigo_tipo_baixa = :K",
                                            campo("CODIGO_TIPO_BAIXA").Value()));
    campo("DESC_HISTORICO").SetValue(busca(s,
                                           "SELECT descricao FROM praxo_fin.historico_bancario WHERE "
                                           "codigo_historico_bancario = :K",
                                           campo("CODIGO_HISTORICO_BANCARIO").Value()));
    campo("DESC_CARTEIRA").SetValue(busca(s, "SELECT descricao FROM praxo_fin.carteira WHERE codigo_carteira = :K",
                                          campo("CODIGO_CARTEIRA").Value()));
    if (vazio(campo("CODIGO_CARTEIRA")))
        return QStringLiteral("A Carteira precisa ser informada!");
    if (vazio(campo("CODIGO_TIPO_BAIXA")))
        return QStringLiteral("O tipo de Baixa precisa ser informado!");
    if (vazio(campo("SEQUENCIAL_CONTA_LIQUIDACAO")))
        return QStringLiteral("A Conta Corrente precisa ser informada!");
    if (vazio(campo("CODIGO_HISTORICO_BANCARIO")))
        return QStringLiteral("A Histórico Bancário precisa ser informado!");
    // Criterion T passes with the bank's portfolio empty; only B needs it.
    if (campo("CRITERIO_CARTEIRA").AsString().trimmed() == QLatin1String("B") && vazio(campo("CODIGO_CARTEIRA_BANCO")))
        return QStringLiteral("Para critério do tipo \"Carteira Banco\", é necessário informar o campo Carteira Banco. Por "
                              "favor verifique.");
    return {};
}

// A blank portfolio is refused with the same message as an unknown one, because busca answers Null
// for both. Serves both the grid's BeforePost and the check on the field in the new-row panel.
QString ValidaCarteiraCaucionada(Session& s, Dataset& linha) {
    const QVariant carteira = linha.FieldByName(QStringLiteral("NUMERO_CARTEIRA")).Value();
    if (busca(s, "SELECT 1 FROM praxo_fin.carteira WHERE codigo_carteira = :K", carteira).isNull())
        return QStringLiteral("Carteira não encontrada. Por Favor, Verifique.");
    return {};
}

} // namespace parametros

namespace {

// Here cc is the account that owns the rule and cl the one it settles into. The joins are inner,
// so a rule is listed only while its portfolio, settlement type, history and both accounts exist.
// The columns that do not come from r are shut out of writing in Reabre.
const char* kSqlLiquidacao = R"SQL(SELECT r.id_conta_corrente_retorno, r.sequencial_conta_corrente, r.criterio_carteira,
       r.codigo_carteira_banco, r.codigo_carteira, c.descricao AS desc_carteira, r.codigo_tipo_baixa,
       tb.descricao AS desc_tipo_baixa, cl.numero_conta::text AS numero_conta, cl.nome AS desc_conta,
       r.sequencial_conta_liquidacao, r.codigo_historico_bancario, h.descricao AS desc_historico
  FROM praxo_fin.conta_corrente_retorno r
  JOIN praxo_fin.carteira c ON c.codigo_carteira = r.codigo_carteira
  JOIN praxo_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa
  JOIN praxo_fin.historico_bancario h ON h.codigo_historico_bancario = r.codigo_historico_bancario
  JOIN praxo_fin.conta_corrente cl ON cl.sequencial_conta_corrente = r.sequencial_conta_liquidacao
  JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = r.sequencial_conta_corrente
 WHERE r.sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE
 ORDER BY r.id_conta_corrente_retorno)SQL";

const char* kSqlCaucionada = R"SQL(SELECT id_conta_carteira_caucionada, sequencial_conta_corrente, numero_carteira, dias_credito
  FROM praxo_fin.conta_carteira_caucionada
 WHERE sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE
 ORDER BY id_conta_carteira_caucionada)SQL";

// One table serves both queries; Reabre skips a title whose column the query lacks.
const std::pair<const char*, const char*> kTitulos[] = {
    {"CRITERIO_CARTEIRA", "Critério"},     {"CODIGO_CARTEIRA_BANCO", "Carteira Banco"}, {"CODIGO_CARTEIRA", "Carteira"},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},   {"DESC_TIPO_BAIXA", "Descrição"},           {"NUMERO_CONTA", "Conta Corrente"},
    {"DESC_CONTA", "Descrição"},           {"CODIGO_HISTORICO_BANCARIO", "Histórico"}, {"DESC_HISTORICO", "Descrição"},
    {"NUMERO_CARTEIRA", "Carteira"},       {"DIAS_CREDITO", "Dias"},
};

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

// An empty message means the row passed. Otherwise the exception is what stops the post: it leaves
// the BeforePost handler, so AfterPost, and with it grava, is not reached.
void recusa(const QString& mensagem) {
    if (mensagem.isEmpty())
        return;
    Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information), mensagem, mbOK, mbOK);
    throw Abort();
}

} // namespace

// The order of the steps matters: the queries get their SQL and events, the grids are created on
// them, and montaLinhasNovas then places the new-row panels relative to those grids. Nothing is
// opened here; that waits for Reabre and an account.
PainelGradesConta::PainelGradesConta(Session& session, std::function<void()> fixaConta, QWidget* parent)
    : QWidget(parent),
      Q_Liquidacao_Carteira(session, QStringLiteral("Q_Liquidacao_Carteira")),
      Q_ContaCarteiraCaucionada(session, QStringLiteral("Q_ContaCarteiraCaucionada")),
      session_(session),
      fixaConta_(std::move(fixaConta)) {
    setObjectName(QStringLiteral("PNL_GradesConta"));
    Q_Liquidacao_Carteira.SQL = QString::fromLatin1(kSqlLiquidacao);
    Q_Liquidacao_Carteira.UpdateTable = QStringLiteral("praxo_fin.conta_corrente_retorno");
    Q_Liquidacao_Carteira.KeyFields = {QStringLiteral("ID_CONTA_CORRENTE_RETORNO")};
    Q_ContaCarteiraCaucionada.SQL = QString::fromLatin1(kSqlCaucionada);
    Q_ContaCarteiraCaucionada.UpdateTable = QStringLiteral("praxo_fin.conta_carteira_caucionada");
    Q_ContaCarteiraCaucionada.KeyFields = {QStringLiteral("ID_CONTA_CARTEIRA_CAUCIONADA")};

    Q_Liquidacao_Carteira.BeforePost = [this](Dataset& d) { recusa(parametros::ValidaRegraLiquidacao(session_, d)); };
    Q_ContaCarteiraCaucionada.BeforePost = [this](Dataset& d) { recusa(parametros::ValidaCarteiraCaucionada(session_, d)); };
    Q_Liquidacao_Carteira.AfterPost = Q_Liquidacao_Carteira.AfterDelete = [this](Dataset&) { grava(Q_Liquidacao_Carteira); };
    Q_ContaCarteiraCaucionada.AfterPost = Q_ContaCarteiraCaucionada.AfterDelete = [this](Dataset&) {
        grava(Q_ContaCarteiraCaucionada);
    };

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Lays out one block: title, add and remove buttons, grid. The two button pointers are taken
    // by reference, so the call assigns the panel's own members, which have no value before it.
    const auto grade = [&](TCachedQuery& q, const char* nome, const QString& titulo, QToolButton*& mais,
                           QToolButton*& menos, const char* nomeMais, const char* nomeMenos) {
        auto* cabeca = new QHBoxLayout;
        cabeca->addWidget(new QLabel(titulo, this));
        cabeca->addStretch();
        mais = botao(this, nomeMais, QStringLiteral("+"));
        menos = botao(this, nomeMenos, QStringLiteral("-"));
        cabeca->addWidget(mais);
        cabeca->addWidget(menos);
        v->addLayout(cabeca);
        auto* g = new TDBGrid(q, this);
        g->setObjectName(QString::fromLatin1(nome));
        v->addWidget(g);
        return g;
    };
    DBG_LiquidacaoCarteira = grade(Q_Liquidacao_Carteira, "DBG_LiquidacaoCarteira",
                                   QStringLiteral("Parâmetros Liquidação por Carteira"), B_AdicionaLiquidacao,
                                   B_RemoveLiquidacao, "B_AdicionaLiquidacao", "B_RemoveLiquidacao");
    DBG_ContaCarteiraCaucionada = grade(Q_ContaCarteiraCaucionada, "DBG_ContaCarteiraCaucionada",
                                        QStringLiteral("Cobrança Caucionada por Carteira"), B_AdicionaCaucionada,
                                        B_RemoveCaucionada, "B_AdicionaCaucionada", "B_RemoveCaucionada");
    connect(B_AdicionaLiquidacao, &QToolButton::clicked, this, [this] { RunGuarded([this] { AdicionaLiquidacao(); }); });
    connect(B_AdicionaCaucionada, &QToolButton::clicked, this, [this] { RunGuarded([this] { AdicionaCaucionada(); }); });
    connect(B_RemoveLiquidacao, &QToolButton::clicked, this, [this] { RunGuarded([this] { Remove(Q_Liquidacao_Carteira); }); });
    connect(B_RemoveCaucionada, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { Remove(Q_ContaCarteiraCaucionada); }); });
    montaLinhasNovas();
}

// Members are destroyed before QWidget deletes its children, so widgets left to the parent would
// outlive the two queries they were built on. Deleting them here keeps the queries alive until the
// last of them is gone. The criterion delegate goes with its grid, which is its parent.
PainelGradesConta::~PainelGradesConta() {
    delete PNL_NovaLiquidacao;
    delete PNL_NovaCaucionada;
    delete DBG_LiquidacaoCarteira;
    delete DBG_ContaCarteiraCaucionada;
}

// Describes the fields of each new-row panel: column and caption, then where needed a list of
// coded choices, a search, the column that shows the description and a check on the typed value.
// The grids must exist by now, since the panels are placed by their positions.
void PainelGradesConta::montaLinhasNovas() {
    const auto pesquisa = [this](const char* sql, bool daEmpresa) {
        Params p;
        // The company is read once, while the panel is being built, and not again at each search.
        if (daEmpresa)
            p.Set(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(session_));
        return Pesquisa{QString::fromUtf8(sql), 1, true, p};
    };
    const char* carteiras = "SELECT codigo_carteira AS \"Código Carteira\", descricao AS \"Descrição\" FROM praxo_fin.carteira "
                            "WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao";
    using Campo = LinhaNovaGrade::Campo;
    std::vector<Campo> liquidacao;
    liquidacao.push_back({QStringLiteral("CRITERIO_CARTEIRA"), QStringLiteral("Critério"),
                          {{QStringLiteral("T"), QStringLiteral("Carteira Título")},
                           {QStringLiteral("B"), QStringLiteral("Carteira Banco")}}});
    liquidacao.push_back({QStringLiteral("CODIGO_CARTEIRA_BANCO"), QStringLiteral("Carteira Banco")});
    liquidacao.push_back({QStringLiteral("CODIGO_CARTEIRA"), QStringLiteral("Carteira"), {}, pesquisa(carteiras, false)});
    liquidacao.push_back({QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo Baixa"), {},
                          pesquisa("SELECT codigo_tipo_baixa AS \"Código Baixa\", descricao AS \"Descrição\" FROM "
                                   "praxo_fin.tipo_baixa WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao",
                                   false),
                          QStringLiteral("DESC_TIPO_BAIXA"), [this] { validaLiquidacao(QStringLiteral("CODIGO_TIPO_BAIXA")); }});
    liquidacao.push_back({QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta Corrente"), {},
                          pesquisa("SELECT numero_conta AS \"Conta\", nome AS \"Descrição\" FROM praxo_fin.conta_corrente "
                                   "WHERE codigo_empresa = :CODIGO_EMPRESA AND upper(nome) LIKE :WordSearch ORDER BY nome",
                                   true),
                          QStringLiteral("DESC_CONTA"), [this] { validaLiquidacao(QStringLiteral("NUMERO_CONTA")); }});
    liquidacao.push_back({QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("Histórico"), {},
                          pesquisa("SELECT codigo_historico_bancario AS \"Código Histórico\", descricao AS \"Descrição\" "
                                   "FROM praxo_fin.historico_bancario WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao",
                                   false),
                          QStringLiteral("DESC_HISTORICO"),
                          [this] { validaLiquidacao(QStringLiteral("CODIGO_HISTORICO_BANCARIO")); }});
    PNL_NovaLiquidacao = new LinhaNovaGrade(session_, Q_Liquidacao_Carteira, QStringLiteral("PNL_NovaLiquidacao"),
                                            std::move(liquidacao), this);
    std::vector<Campo> caucionada;
    caucionada.push_back({QStringLiteral("NUMERO_CARTEIRA"), QStringLiteral("Carteira"), {}, pesquisa(carteiras, false), {},
                          [this] { validaCaucionada(); }});
    caucionada.push_back({QStringLiteral("DIAS_CREDITO"), QStringLiteral("Dias")});
    PNL_NovaCaucionada = new LinhaNovaGrade(session_, Q_ContaCarteiraCaucionada, QStringLiteral("PNL_NovaCaucionada"),
                                            std::move(caucionada), this);
    // Each new row is typed under its own grid.
    auto* v = static_cast<QVBoxLayout*>(layout());
    // Each position is asked for anew because the first insertion shifts the rest. The layout
    // starts as title, grid, title, grid at 0 to 3: the first panel goes to 2, which pushes the
    // second grid from 3 to 4, so the second panel goes to 5.
    v->insertWidget(v->indexOf(DBG_LiquidacaoCarteira) + 1, PNL_NovaLiquidacao);
    v->insertWidget(v->indexOf(DBG_ContaCarteiraCaucionada) + 1, PNL_NovaCaucionada);

    // The criterion reads as its caption in the grid too.
    class Criterio : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // Changes only what is painted; the field keeps T or B. A different code is shown as
        // stored.
        QString displayText(const QVariant& valor, const QLocale& local) const override {
            const QString codigo = valor.toString().trimmed();
            if (codigo == QLatin1String("T"))
                return QStringLiteral("Carteira Título");
            if (codigo == QLatin1String("B"))
                return QStringLiteral("Carteira Banco");
            return QStyledItemDelegate::displayText(valor, local);
        }
    };
    // A view does not take ownership of a column delegate, so the grid is made its parent. Reabre
    // attaches it, once the query is open and the column's index can be asked for.
    criterio_ = new Criterio(DBG_LiquidacaoCarteira);
}

// Called by the new-row panel with the name of the code column that was typed. It refuses nothing;
// ValidaRegraLiquidacao looks the descriptions up again at the post and does the refusing.
void PainelGradesConta::validaLiquidacao(const QString& coluna) {
    // A typed code that is found takes its description and is kept as a number; one that
    // is not found changes nothing.
    struct Busca {
        const char* coluna;
        const char* descricao;
        const char* sql;
    };
    static const Busca buscas[] = {
        {"CODIGO_TIPO_BAIXA", "DESC_TIPO_BAIXA",
         "SELECT descricao FROM praxo_fin.tipo_baixa WHERE codigo_tipo_baixa::text = CAST(:K AS text)"},
        {"NUMERO_CONTA", "DESC_CONTA",
         "SELECT nome FROM praxo_fin.conta_corrente WHERE numero_conta::text = CAST(:K AS text) "
         "ORDER BY sequencial_conta_corrente LIMIT 1"},
        {"CODIGO_HISTORICO_BANCARIO", "DESC_HISTORICO",
         "SELECT descricao FROM praxo_fin.historico_bancario WHERE codigo_historico_bancario::text = CAST(:K AS text)"},
    };
    Dataset& q = Q_Liquidacao_Carteira;
    for (const Busca& b : buscas) {
        if (coluna.compare(QLatin1String(b.coluna), Qt::CaseInsensitive) != 0)
            continue;
        const QString valor = q.FieldByName(coluna).AsString().trimmed();
        if (valor.isEmpty())
            return;
        const QVariant descricao = parametros::busca(session_, b.sql, valor);
        // Null stands for an unknown code and also for a known one without a description; both
        // leave the row as it is.
        if (descricao.isNull())
            return;
        q.FieldByName(QString::fromLatin1(b.descricao)).SetValue(descricao);
        bool numero = false;
        // The text 12 becomes the number 12; text that is not a whole number, or is one beyond 64
        // bits, stays as typed.
        const qlonglong n = valor.toLongLong(&numero);
        if (numero)
            q.FieldByName(coluna).SetValue(n);
    }
}

void PainelGradesConta::validaCaucionada() {
    // The field keeps the focus until a known portfolio is typed.
    const QString mensagem = parametros::ValidaCarteiraCaucionada(session_, Q_ContaCarteiraCaucionada);
    if (mensagem.isEmpty())
        return;
    ShowError(mensagem);
    throw Abort();
}

// Sets the account that new rows receive, opens both queries for it, and then prepares what needs
// existing fields: write flags, titles, the criterion's delegate and the hidden columns. That part
// follows Open because it addresses the fields and column indexes of the opened queries.
void PainelGradesConta::Reabre(qint64 conta) {
    conta_ = conta;
    for (TCachedQuery* q : {&Q_Liquidacao_Carteira, &Q_ContaCarteiraCaucionada}) {
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta);
        q->Open();
    }
    // The descriptions are looked up, never written.
    for (const char* c : {"DESC_CARTEIRA", "DESC_TIPO_BAIXA", "NUMERO_CONTA", "DESC_CONTA", "DESC_HISTORICO"})
        Q_Liquidacao_Carteira.FieldByName(QString::fromLatin1(c)).ProviderFlags = 0;
    for (TCachedQuery* q : {&Q_Liquidacao_Carteira, &Q_ContaCarteiraCaucionada})
        for (const auto& [coluna, titulo] : kTitulos)
            if (Field* f = q->FindField(QString::fromLatin1(coluna)))
                f->DisplayLabel = QString::fromUtf8(titulo);
    DBG_LiquidacaoCarteira->setItemDelegateForColumn(Q_Liquidacao_Carteira.FieldIndex(QStringLiteral("CRITERIO_CARTEIRA")),
                                                     criterio_);
    for (const char* c : {"ID_CONTA_CORRENTE_RETORNO", "SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_CONTA_LIQUIDACAO",
                          "DESC_CARTEIRA"})
        DBG_LiquidacaoCarteira->setColumnHidden(Q_Liquidacao_Carteira.FieldIndex(QString::fromLatin1(c)), true);
    for (const char* c : {"ID_CONTA_CARTEIRA_CAUCIONADA", "SEQUENCIAL_CONTA_CORRENTE"})
        DBG_ContaCarteiraCaucionada->setColumnHidden(Q_ContaCarteiraCaucionada.FieldIndex(QString::fromLatin1(c)), true);
}

// The callback comes first because a rule needs an account to hang on. conta_ is read only
// afterwards, so if the callback leads to a Reabre, the new account is the one stored. The row
// stays in insert state and reaches the database when it is posted.
void PainelGradesConta::AdicionaLiquidacao() {
    if (fixaConta_)
        fixaConta_();
    Q_Liquidacao_Carteira.Append();
    // The key is drawn before the post; abandoning the row leaves a gap, as a sequence does not
    // take values back.
    Q_Liquidacao_Carteira.FieldByName(QStringLiteral("ID_CONTA_CORRENTE_RETORNO"))
        .SetValue(session_.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_conta_corrente_retorno')")));
    Q_Liquidacao_Carteira.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(conta_);
    Q_Liquidacao_Carteira.FieldByName(QStringLiteral("CRITERIO_CARTEIRA")).SetValue(QStringLiteral("T"));
    PNL_NovaLiquidacao->Recarrega();
    PNL_NovaLiquidacao->Foca();
}

// Keeps the order of AdicionaLiquidacao. The credit days start at 0, so the portfolio is the one
// value the check still asks for.
void PainelGradesConta::AdicionaCaucionada() {
    if (fixaConta_)
        fixaConta_();
    Q_ContaCarteiraCaucionada.Append();
    Q_ContaCarteiraCaucionada.FieldByName(QStringLiteral("ID_CONTA_CARTEIRA_CAUCIONADA"))
        .SetValue(session_.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_conta_carteira_caucionada')")));
    Q_ContaCarteiraCaucionada.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(conta_);
    Q_ContaCarteiraCaucionada.FieldByName(QStringLiteral("DIAS_CREDITO")).SetValue(0);
    PNL_NovaCaucionada->Recarrega();
    PNL_NovaCaucionada->Foca();
}

// No is the default answer. A confirmed delete cannot be cancelled later: AfterDelete sends it to
// grava, which commits it at once.
void PainelGradesConta::Remove(TCachedQuery& q) {
    if (q.IsEmpty())
        return;
    if (Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Deseja excluir esse registro?"), mbYes | mbNo, mbNo) != mbYes)
        return;
    q.Delete();
}

// CommitUpdates comes last so that the query drops its pending changes only after the database has
// committed them. If applying or committing throws, that line is not reached.
void PainelGradesConta::grava(TCachedQuery& q) {
    Transaction t(session_);
    q.ApplyToDatabase();
    t.Commit();
    q.CommitUpdates();
}

// Both arguments must agree: ticked with type A opens the grid and its buttons, while ticked with
// another type, or unticked with A, closes them. The settlement grid is not touched.
void PainelGradesConta::AplicaCaucionada(bool caucionada, const QString& tipo) {
    const bool porCarteira = caucionada && tipo == QLatin1String("A");
    DBG_ContaCarteiraCaucionada->setEnabled(porCarteira);
    DBG_ContaCarteiraCaucionada->SetReadOnly(!porCarteira);
    B_AdicionaCaucionada->setEnabled(porCarteira);
    B_RemoveCaucionada->setEnabled(porCarteira);
}

// Post runs the usual check and write, so a refused row throws Abort from here and the loop does
// not go on to the next query.
void PainelGradesConta::PostaPendentes() {
    for (TCachedQuery* q : {&Q_Liquidacao_Carteira, &Q_ContaCarteiraCaucionada})
        if (q->Active() && (q->State() == DatasetState::Edit || q->State() == DatasetState::Insert))
            q->Post();
}

} // namespace praxo
