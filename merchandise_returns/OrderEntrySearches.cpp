// The ten header searches of the return-order entry. Each button (or F3 in its edit) puts
// the focus on the edit, offers the rows the order may use in the word-search dialog,
// writes the chosen code into the header and runs the edit's exit, so a chosen code is
// checked like a typed one. Every value from the header reaches the statements bound.
#include "TF_DevolucaoDigitacaoPedido.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"

#include <QToolButton>

namespace praxo {

namespace {

// Operators of the word search, 1-based as the dialog counts them.
constexpr int kContendo = 1;
// The section and category searches start with this operator; the other eight start with
// kContendo.
constexpr int kFinalizado = 3;

// Null, blank and "0" all count as no code. Spaces are trimmed first, so " 0 " counts too, but the
// test is on text and "00" is taken as a code.
bool semCodigo(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toString().trimmed() == QLatin1String("0");
}

// The second column, which the word search looks in, carries the code as well as the name: company
// 7 is listed as "[07] " plus its name. The first column keeps the bare code that goes into the
// header.
const char* kSqlEmpresa = R"SQL(SELECT e.codigo_empresa AS "Código Empresa",
       '[' || lpad(e.codigo_empresa::text, 2, '0') || '] ' || e.razao_social AS "Razão Social"
  FROM praxo_fis.empresa e
 WHERE praxo.permissao_empresa(e.codigo_empresa) = 1)SQL";

// A nonzero :todas lists every region. With zero, a region needs a row in regiao_usuario for
// session_user, the database login, so the result depends on who opened the connection.
const char* kSqlRegiao = R"SQL(SELECT r.sequencial_regiao_venda AS "Código", r.nome AS "Nome"
  FROM praxo_fin.regiao_venda r
 WHERE CAST(:todas AS integer) <> 0
    OR EXISTS (SELECT 1 FROM praxo_fin.regiao_usuario u
                WHERE u.sequencial_regiao_venda = r.sequencial_regiao_venda AND u.usuario = session_user))SQL";

// There is no override here as there is for regions: a user linked to no team gets an empty list.
const char* kSqlEquipe = R"SQL(SELECT ev.codigo_equipe_venda AS "Código", ev.descricao AS "Descrição"
  FROM praxo_ven.equipe_venda ev
 WHERE EXISTS (SELECT 1 FROM praxo_ven.equipe_venda_usuario u
                WHERE u.id_equipe_venda = ev.id_equipe_venda AND u.username = session_user)
 ORDER BY ev.descricao)SQL";

// Filter "R": the agents of the header's region, a region that has users (only the
// user's own regions when he may not see every region).
const char* kSqlRepresentanteRegiao = R"SQL(SELECT DISTINCT e.codigo_entidade AS "Código", e.fantasia AS "Nome Fantasia"
  FROM praxo_fin.representante r
  JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade
  JOIN praxo_fin.regiao_representante rr ON rr.codigo_representante = r.codigo_representante
 WHERE rr.sequencial_regiao_venda = :regiao
   AND EXISTS (SELECT 1 FROM praxo_fin.regiao_usuario u
                WHERE u.sequencial_regiao_venda = rr.sequencial_regiao_venda
                  AND (CAST(:todas AS integer) <> 0 OR u.usuario = session_user)))SQL";

// Other filters: the agents of the user's sales teams, or of the header's team.
const char* kSqlRepresentanteEquipe = R"SQL(SELECT DISTINCT e.codigo_entidade AS "Código", e.fantasia AS "Nome Fantasia"
  FROM praxo_fin.representante r
  JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade
  JOIN praxo_ven.equipe_venda_membro m ON m.codigo_representante = r.codigo_representante
  JOIN praxo_ven.equipe_venda ev ON ev.id_equipe_venda = m.id_equipe_venda
  JOIN praxo_ven.equipe_venda_usuario u ON u.id_equipe_venda = m.id_equipe_venda
 WHERE u.username = session_user
   AND (CAST(:equipe AS text) IS NULL OR CAST(ev.codigo_equipe_venda AS text) = :equipe))SQL";

// The header agent's clients (any agent's when the header has none); filter "R" also
// keeps them to the header's region.
const char* kSqlCliente = R"SQL(SELECT e.codigo_entidade AS "Código", e.fantasia AS "Fantasia", c.razao_social AS "Razão Social",
       c.cgc AS "CNPJ"
  FROM praxo_fin.cliente c
  JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade
 WHERE EXISTS (SELECT 1 FROM praxo_fin.cliente_representante cr
                WHERE cr.codigo_cliente = c.codigo_cliente
                  AND (CAST(:representante AS bigint) IS NULL OR cr.codigo_representante = :representante))
   AND (CAST(:porRegiao AS integer) = 0 OR c.sequencial_regiao_venda = :regiao)
 ORDER BY e.fantasia)SQL";

// The description comes first and the code second, so the caller asks for result column 2. A
// header without a client binds null, which equals nothing, and the list is empty.
const char* kSqlSecao = R"SQL(SELECT s.descricao AS "Descrição", s.id_secao_comercial AS "Código"
  FROM praxo_ven.secao_comercial s
  JOIN praxo_ven.secao_comercial_cliente sc ON sc.id_secao_comercial = s.id_secao_comercial
 WHERE sc.codigo_cliente = :cliente)SQL";

// A category with a null or 0 permission is open to every company; with 1 it needs a row for the
// header's company; another value, such as 2, shuts it out. The outer parentheses matter because
// sqlCategoria appends this after AND: without them the OR would let in categories of other agents
// or clients.
const char* kCategoriaPermitida = R"SQL((coalesce(c.permissao_empresa, 0) = 0
        OR (c.permissao_empresa = 1 AND EXISTS (SELECT 1 FROM praxo_ven.categoria_pedido_empresa ce
                                                 WHERE ce.sequencial_categoria_pedido = c.sequencial_categoria_pedido
                                                   AND ce.codigo_empresa = :empresa))))SQL";

// The filter picks the source: 0 the agent's categories, 1 the client's, 2 and 3 both. Another
// value gives an empty string, which pesquisa takes as no search to offer.
QString sqlCategoria(int filtro) {
    const QString permitida = QString::fromUtf8(kCategoriaPermitida);
    // The %1 is a slot for one more column: a single-source list fills it with nothing, the union
    // with a type tag. arg works on the whole string, including the permission text, so that text
    // must not contain a percent sign followed by a digit.
    const QString doRepresentante =
        QStringLiteral("SELECT c.sequencial_categoria_pedido AS \"Código\", c.descricao AS \"Descrição\", "
                       "c.categoria_default AS \"Default\"%1 FROM praxo_ven.categoria_pedido c "
                       "JOIN praxo_ven.categoria_pedido_representante r ON r.sequencial_categoria_pedido = "
                       "c.sequencial_categoria_pedido WHERE r.codigo_representante = :representante AND ") +
        permitida;
    const QString doCliente =
        QStringLiteral("SELECT c.sequencial_categoria_pedido AS \"Código\", c.descricao AS \"Descrição\", "
                       "c.categoria_default AS \"Default\"%1 FROM praxo_ven.categoria_pedido c "
                       "JOIN praxo_ven.categoria_pedido_cliente k ON k.sequencial_categoria_pedido = "
                       "c.sequencial_categoria_pedido WHERE k.codigo_cliente = :cliente AND ") +
        permitida;
    switch (filtro) {
    case 0:
        return doRepresentante.arg(QString()) + QStringLiteral(" ORDER BY c.categoria_default DESC");
    case 1:
        return doCliente.arg(QString()) + QStringLiteral(" ORDER BY c.categoria_default DESC");
    case 2:
    case 3: {
        // The tag is part of the row, so neither UNION nor DISTINCT merges a category linked to
        // both sides: category 5 would show twice, once as R and once as C. The outer SELECT lets
        // ORDER BY use the quoted aliases.
        const QString uniao = QStringLiteral("SELECT DISTINCT * FROM (") +
                              doRepresentante.arg(QStringLiteral(", 'R' AS \"Tipo\"")) + QStringLiteral(" UNION ") +
                              doCliente.arg(QStringLiteral(", 'C' AS \"Tipo\"")) + QStringLiteral(") u");
        // Descending order puts R before C, so filter 2 lists the agent's categories first, higher
        // defaults leading. Filter 3 lists the client's first, with the default column ascending.
        return uniao + (filtro == 2 ? QStringLiteral(" ORDER BY \"Tipo\" DESC, \"Default\" DESC, \"Código\" DESC")
                                    : QStringLiteral(" ORDER BY \"Tipo\" ASC, \"Default\" ASC, \"Código\" DESC"));
    }
    default:
        return {};
    }
}

// A null cancelado counts as not cancelled. The company restricts the list only when :daEmpresa is
// 1; otherwise the agent's tables of all companies appear.
const char* kSqlTabelaPreco = R"SQL(SELECT t.descricao AS "Descrição", t.numero_tabela AS "Número"
  FROM praxo_ven.tabela_preco t
  JOIN praxo_ven.tabela_preco_representante r ON r.sequencial_tabela_preco = t.sequencial_tabela_preco
 WHERE r.codigo_representante = :representante
   AND coalesce(t.cancelado, 0) <> 1
   AND (CAST(:daEmpresa AS integer) <> 1 OR t.codigo_empresa = :empresa))SQL";

// Payment terms are not linked to the client directly. They hang on the client's situation, so
// changing that situation changes what is offered here.
const char* kSqlCondicao = R"SQL(SELECT cp.descricao AS "Descrição", cp.codigo_condicao_pagamento AS "Código"
  FROM praxo_ven.condicao_pagamento cp
  JOIN praxo_fin.condicao_situacao s ON s.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento
  JOIN praxo_fin.cliente c ON c.sequencial_situacao_cliente = s.sequencial_situacao_cliente
 WHERE c.codigo_cliente = :cliente)SQL";

// The flag chooses one link table: 1 uses the client's kinds, another number the agent's, and null
// matches neither. Both codes are named in the statement, so both must be bound even though one is
// ignored. A tipo outside the four listed is shown as stored.
const char* kSqlEspecie = R"SQL(SELECT e.descricao AS "Descrição", e.id_especie_cobranca AS "Código",
       CASE e.tipo WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'
                   WHEN 'AV' THEN 'À Vista' ELSE e.tipo END AS "Tipo"
  FROM praxo_fin.especie_cobranca e
 WHERE (CAST(:doCliente AS integer) = 1 AND EXISTS (SELECT 1 FROM praxo_fin.especie_cobranca_cliente x
                                                     WHERE x.id_especie_cobranca = e.id_especie_cobranca
                                                       AND x.codigo_cliente = :cliente))
    OR (CAST(:doCliente AS integer) <> 1 AND EXISTS (SELECT 1 FROM praxo_fin.especie_cobranca_repres x
                                                      WHERE x.id_especie_cobranca = e.id_especie_cobranca
                                                        AND x.codigo_representante = :representante)))SQL";

} // namespace

// resultado is the position, counted from 1, of the code in the SELECT list, and campo is a
// position too. Reordering a statement's columns therefore means changing the numbers in its call.
// An empty statement returns before the focus moves.
void TF_DevolucaoDigitacaoPedido::pesquisa(TDBEdit* edit, const QString& coluna, const QString& sql, const Params& params,
                                           int resultado, int campo, int operador,
                                           void (TF_DevolucaoDigitacaoPedido::*saida)()) {
    if (sql.isEmpty())
        return;
    edit->setFocus();
    // The dialog lives on the stack, so each search starts with a new one and nothing carries over
    // from the last. Its parameters are filled before Open receives the statement that names them.
    TF_PesquisaGlobal2 dialogo(session_, this);
    dialogo.setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    dialogo.DialogQuery().Parameters() = params;
    const QVariant escolhido = dialogo.Open(sql, resultado, campo, operador, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The exit method takes no argument, so the code must be in the header before it is called. A
    // null choice has already returned above, leaving the header as it was and the exit not run.
    defineCab(coluna, escolhido);
    (this->*saida)();
}

// The handlers read the header and the settings when a button is clicked, not when it is
// connected, so this can run once while the header is still empty.
void TF_DevolucaoDigitacaoPedido::ligaPesquisas() {
    using Self = TF_DevolucaoDigitacaoPedido;
    auto liga = [this](QToolButton* botao, std::function<void()> acao) {
        connect(botao, &QToolButton::clicked, this, [acao] { RunGuarded(acao); });
    };
    // The team filter in the agent statement is lifted by NULL alone. Without this step a blank or
    // "0" in the header would be compared as a real team code.
    auto nulo = [](const QVariant& v) { return semCodigo(v) ? QVariant() : v; };

    liga(SpeedButton1, [this] {
        pesquisa(DBEdit2, QStringLiteral("CODIGO_EMPRESA"), QString::fromUtf8(kSqlEmpresa), {}, 1, 2, kContendo,
                 &Self::EmpresaExit);
    });
    // visualizarPedidos becomes :todas, so a nonzero value opens the list to regions the user is
    // not linked to.
    liga(SpeedButton2, [this] {
        pesquisa(DBEdit7, QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString::fromUtf8(kSqlRegiao),
                 {{QStringLiteral("todas"), visualizarPedidos}}, 1, 2, kContendo, &Self::RegiaoExit);
    });
    liga(b_EquipeVenda, [this] {
        pesquisa(dbEquipeVenda, QStringLiteral("CODIGO_EQUIPE_VENDA"), QString::fromUtf8(kSqlEquipe), {}, 1, 2, kContendo,
                 &Self::EquipeVendaExit);
    });
    // The filter setting selects one of two statements with different parameters, so the set is
    // built to match: region and todas for "R", team for the rest.
    liga(b_representante, [this, nulo] {
        const bool porRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
        Params p;
        if (porRegiao) {
            // The region is bound as it stands. If the header has none, the null matches no agent,
            // unlike a missing team, which lifts the restriction.
            p.Set(QStringLiteral("regiao"), cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")));
            p.Set(QStringLiteral("todas"), visualizarPedidos);
        } else {
            // The statement compares team codes as text, so the value is trimmed and sent as text:
            // " 12 " becomes "12" and matches team 12. With no team in the header, the agents of
            // all the user's teams are listed.
            const QVariant equipe = nulo(cab(QStringLiteral("CODIGO_EQUIPE_VENDA")));
            p.Set(QStringLiteral("equipe"), equipe.isNull() ? QVariant() : QVariant(equipe.toString().trimmed()));
        }
        pesquisa(DBEdit1, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
                 QString::fromUtf8(porRegiao ? kSqlRepresentanteRegiao : kSqlRepresentanteEquipe), p, 1, 2, kContendo,
                 &Self::RepresentanteExit);
    });
    // All three values are bound in both modes because the one statement names them all; with
    // porRegiao at 0 the region has no effect. The agent comes from CODIGO_REPRESENTANTE, not from
    // the entity code shown in DBEdit1.
    liga(b_Cliente, [this] {
        const bool porRegiao = vFiltro_digitacao_pedido == QLatin1String("R");
        pesquisa(DBEdit4, QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), QString::fromUtf8(kSqlCliente),
                 {{QStringLiteral("representante"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))},
                  {QStringLiteral("porRegiao"), porRegiao ? 1 : 0},
                  {QStringLiteral("regiao"), cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))}},
                 1, 2, kContendo, &Self::ClienteExit);
    });
    liga(b_secao, [this] {
        pesquisa(DBEdit9, QStringLiteral("ID_SECAO_COMERCIAL"), QString::fromUtf8(kSqlSecao),
                 {{QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE"))}}, 2, 1, kFinalizado, &Self::SecaoExit);
    });
    // The parameters follow the statement sqlCategoria will build: filter 0 binds no client and
    // filter 1 no agent, since those statements do not name them, while 2 and 3 bind both. The
    // company is always there for the permission test.
    liga(B_Categoria, [this] {
        Params p{{QStringLiteral("empresa"), cab(QStringLiteral("CODIGO_EMPRESA"))}};
        if (vFiltroCategoriaVenda != 1)
            p.Set(QStringLiteral("representante"), cab(QStringLiteral("CODIGO_REPRESENTANTE")));
        if (vFiltroCategoriaVenda != 0)
            p.Set(QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE")));
        pesquisa(DBEdit3, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), sqlCategoria(vFiltroCategoriaVenda), p, 1, 1,
                 kFinalizado, &Self::CategoriaExit);
    });
    // The header receives the table's number, not its internal key sequencial_tabela_preco,
    // through which the statement joins. The agent is required: without one the list is empty.
    liga(B_TabelaPreco, [this] {
        pesquisa(DBEdit5, QStringLiteral("NUMERO_TABELA"), QString::fromUtf8(kSqlTabelaPreco),
                 {{QStringLiteral("representante"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))},
                  {QStringLiteral("daEmpresa"), tabela_preco_descentralizada},
                  {QStringLiteral("empresa"), cab(QStringLiteral("CODIGO_EMPRESA"))}},
                 2, 1, kContendo, &Self::TabelaPrecoExit);
    });
    // The list depends on the client alone, so the client must be filled in first for there to be
    // anything to choose.
    liga(B_CondicaoPagamento, [this] {
        pesquisa(DBEdit6, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString::fromUtf8(kSqlCondicao),
                 {{QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE"))}}, 2, 1, kContendo, &Self::CondicaoExit);
    });
    // especie_pagamento_cliente decides whether the header's client or its agent must be present;
    // the other may be null without changing the list.
    liga(B_EspeciePagamento, [this] {
        pesquisa(DBEdit11, QStringLiteral("ID_ESPECIE_COBRANCA"), QString::fromUtf8(kSqlEspecie),
                 {{QStringLiteral("doCliente"), especie_pagamento_cliente},
                  {QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE"))},
                  {QStringLiteral("representante"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))}},
                 2, 1, kContendo, &Self::EspecieExit);
    });
}

} // namespace praxo
