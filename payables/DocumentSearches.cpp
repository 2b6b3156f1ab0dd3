// The searches of the title's identification and money fields: each button (and F3 in its
// field) focuses the field, offers the rows a clerk may choose, writes the chosen code and runs
// the field's exit, so that the description beside it follows.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "PayableQuery.h"
#include "TF_Titulo_Pagar.h"

#include "database/SessionRoutines.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"

#include <QToolButton>

namespace praxo {
namespace {

// The IN test limits the offer to the companies listed in empresas_permitidas. Both company
// searches read column 1 as their result, so the order of the selected columns matters: with the
// two swapped, the name would be written where the code belongs.
const char* const kEmpresas =
    "SELECT e.codigo_empresa AS \"Código Empresa\", e.razao_social AS \"Razão Social\"\n"
    "  FROM praxo_fis.empresa e\n"
    " WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM praxo.empresas_permitidas p)\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */";

} // namespace

// Ties each search button to its method through one table of object names and member pointers, so
// a new search needs a row here as well as its method. The table is local and gone when the method
// returns; the connections keep copies of what they need.
void TF_Titulo_Pagar_Detalhe::ligaPesquisas() {
    struct Ligacao {
        const char* button;
        void (TF_Titulo_Pagar_Detalhe::*click)();
    };
    const Ligacao ligacoes[] = {
        {"b_Empresa", &TF_Titulo_Pagar_Detalhe::b_EmpresaClick},
        {"B_Local", &TF_Titulo_Pagar_Detalhe::B_LocalClick},
        {"B_Especie", &TF_Titulo_Pagar_Detalhe::B_EspecieClick},
        {"b_Fornecedor", &TF_Titulo_Pagar_Detalhe::b_FornecedorClick},
        {"B_Contrato", &TF_Titulo_Pagar_Detalhe::B_ContratoClick},
        {"b_Matricula", &TF_Titulo_Pagar_Detalhe::b_MatriculaClick},
        {"b_indice", &TF_Titulo_Pagar_Detalhe::b_indiceClick},
        {"b_Banco", &TF_Titulo_Pagar_Detalhe::b_BancoClick},
    };
    for (const Ligacao& l : ligacoes) {
        // A name with no control, or with one that is not a QToolButton, gives null here and is
        // skipped, so the remaining buttons are still connected.
        auto* botao = qobject_cast<QToolButton*>(Controle(QLatin1String(l.button)));
        if (!botao)
            continue;
        // The pointer is copied out because l refers to an element of the local table, which no
        // longer exists when the button is clicked. Passing this as the context object makes Qt
        // drop the connection when the form is destroyed.
        const auto click = l.click;
        connect(botao, &QToolButton::clicked, this, [this, click] { RunGuarded([this, click] { (this->*click)(); }); });
    }
}

// Writes a chosen code into the title row and shows it in its field.
bool TF_Titulo_Pagar_Detalhe::escolhe(const QString& campo, const QString& coluna, const QVariant& escolhido) {
    // A null choice leaves the row and the field as they were. The false result tells the click
    // methods not to run the field's exit.
    if (escolhido.isNull())
        return false;
    // The row has to be in edit state before set() writes to it; a row already being edited is not
    // put into edit again.
    if (!emEdicao())
        lista_.Q_TituloPagar->Edit();
    set(coluna, escolhido);
    // Reload comes after the write because the field takes its text from the row; in the reverse
    // order it would still show the old code.
    Edit(campo)->Reload();
    return true;
}

// Runs one search in a dialog that lives for this call. resultado counts the SELECT's columns from
// 1: the supplier search passes 2 and gets codigo_fornecedor, the second column. A null return
// means nothing was chosen, which escolhe() relies on.
QVariant TF_Titulo_Pagar_Detalhe::pesquisa5(const QString& sql, int resultado, int padrao) {
    TF_PesquisaGlobal5 dialogo(session_, this);
    return dialogo.Open(sql, resultado, padrao, 1, pgWordSearch);
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick() {
    Foca(QStringLiteral("DBEdit20"));
    // EmpresaExit runs after escolhe() has stored the code, so it works on the new company and not
    // on the previous one.
    if (escolhe(QStringLiteral("DBEdit20"), QStringLiteral("CODIGO_EMPRESA"), pesquisa5(QString::fromUtf8(kEmpresas), 1, 2)))
        EmpresaExit();
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick() {
    Foca(QStringLiteral("DBEdit13"));
    if (escolhe(QStringLiteral("DBEdit13"), QStringLiteral("CODIGO_EMPRESA_LOCAL"), pesquisa5(QString::fromUtf8(kEmpresas), 1, 2)))
        LocalExit();
}

// Offers the kinds linked to the current user in especie_titulo_usuario. The user name is bound as
// a parameter and trimmed and upper-cased in the SQL, so " ana " matches a stored "ANA". The
// result is column 2, the code, although the description comes first.
void TF_Titulo_Pagar_Detalhe::B_EspecieClick() {
    Foca(QStringLiteral("DBEdit15"));
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {QStringLiteral("SELECT e.descricao AS \"Descrição\", e.codigo_especie AS \"Código\"\n"
                        "  FROM praxo_fin.especie_titulo e\n"
                        " WHERE EXISTS (SELECT 1 FROM praxo_fin.especie_titulo_usuario u\n"
                        "                WHERE u.sequencial_especie_titulo = e.sequencial_especie_titulo\n"
                        "                  AND u.usuario = upper(trim(:usuario)))\n"
                        " ORDER BY e.descricao"),
         2, false, Params{{QStringLiteral("usuario"), UsuarioBanco(session_)}}});
    if (escolhe(QStringLiteral("DBEdit15"), QStringLiteral("CODIGO_ESPECIE"), escolhido))
        EspecieExit();
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick() {
    Foca(QStringLiteral("DBEdit2"));
    // The join to entidade supplies no column but still filters: a supplier without an entity row
    // is not offered, nor is one whose situacao differs from 'A'.
    const QVariant escolhido = pesquisa5(QStringLiteral("SELECT f.razao_social AS \"Nome\", f.codigo_fornecedor AS \"Código\",\n"
                                                        "       f.cgc AS \"CNPJ\", f.nome_fantasia AS \"Nome Fantasia\"\n"
                                                        "  FROM praxo_mat.fornecedor f\n"
                                                        "  JOIN praxo_ven.entidade e ON e.id_entidade = f.id_entidade\n"
                                                        " WHERE f.situacao = 'A'\n"
                                                        "/* Clausula WHERE */\n"
                                                        "/* Clausula ORDER BY */"),
                                         2, 1);
    if (escolhe(QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_FORNECEDOR"), escolhido))
        FornecedorExit();
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick() {
    Foca(QStringLiteral("DBEdit18"));
    // The supplier's code is a number read from the row, never typed text.
    const qlonglong fornecedor = value(QStringLiteral("CODIGO_FORNECEDOR")).toLongLong();
    // Lists the supplier's own contracts and those that name no supplier. With supplier 120 in the
    // row, a contract of 120 and one with a null supplier appear, one of supplier 7 does not. An
    // empty supplier field becomes 0, which still leaves the contracts without a supplier. The
    // name shown is the contract's supplier or, failing that, the one of its contract type.
    const QVariant escolhido = pesquisa5(
        QStringLiteral("SELECT c.codigo_empresa AS \"Empresa\", c.id_contrato AS \"Contrato\",\n"
                       "       coalesce(f.razao_social, ft.razao_social) AS \"Fornecedor\", c.data_emissao AS \"Emissão\",\n"
                       "       c.data_vencimento AS \"Vencimento\", c.valor AS \"Valor\"\n"
                       "  FROM praxo_fin.contrato c\n"
                       "  JOIN praxo_fin.tipo_contrato tc ON tc.id_tipo_contrato = c.id_tipo_contrato\n"
                       "  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = c.codigo_fornecedor\n"
                       "  LEFT JOIN praxo_mat.fornecedor ft ON ft.codigo_fornecedor = tc.codigo_fornecedor_tit\n"
                       " WHERE tc.tipo IN ('FO', 'DP', 'CG')\n"
                       "   AND (c.codigo_fornecedor IS NULL OR c.codigo_fornecedor = %1)\n"
                       "/* Clausula WHERE */\n"
                       "/* Clausula ORDER BY */")
            .arg(fornecedor),
        2, 1);
    // The result is ignored because no exit follows this field.
    escolhe(QStringLiteral("DBEdit18"), QStringLiteral("ID_CONTRATO"), escolhido);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick() {
    Foca(QStringLiteral("dbdtDocumento"));
    const qlonglong empresa = value(QStringLiteral("CODIGO_EMPRESA")).toLongLong();
    // An enrolment has no company in this query, so the company is reached through its grade and
    // course. An empty company in the row becomes 0 in the filter.
    const QVariant escolhido = pesquisa5(
        QStringLiteral("SELECT m.id_matricula AS \"Matricula\", m.ano AS \"Ano\", m.id_pessoa AS \"Código\",\n"
                       "       s.descricao || ' - ' || c.descricao AS \"Aluno\", m.situacao AS \"Situação\"\n"
                       "  FROM praxo_acad.matricula m\n"
                       "  JOIN praxo_acad.serie s ON s.id_serie = m.id_serie\n"
                       "  JOIN praxo_acad.curso c ON c.id_curso = s.id_curso\n"
                       " WHERE c.codigo_empresa = %1\n"
                       "/* Clausula WHERE */\n"
                       "/* Clausula ORDER BY */")
            .arg(empresa),
        1, 1);
    // The id goes into DOCUMENTO as text. Null is passed on separately because a QVariant holding
    // an empty text need not count as null, and a cancelled search could then blank the document.
    escolhe(QStringLiteral("dbdtDocumento"), QStringLiteral("DOCUMENTO"), escolhido.isNull() ? QVariant() : QVariant(escolhido.toString()));
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick() {
    Foca(QStringLiteral("DBEdit4"));
    const QVariant escolhido =
        AbrePesquisa(session_, this,
                     {QStringLiteral("SELECT i.descricao AS \"Descricao\", i.codigo_indice AS \"Código\" FROM praxo_fin.indice i"), 2,
                      false, {}});
    if (escolhe(QStringLiteral("DBEdit4"), QStringLiteral("CODIGO_INDICE"), escolhido))
        IndiceExit();
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick() {
    Foca(QStringLiteral("DBEdit10"));
    // This is the one search here whose SQL uses :WordSearch and the one that passes true after
    // the result column; the other AbrePesquisa calls have neither. Flag and placeholder belong
    // together.
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {QStringLiteral("SELECT b.nome AS \"Banco\", b.codigo_banco AS \"Código\" FROM praxo_fin.banco b\n"
                        " WHERE b.nome ILIKE :WordSearch"),
         2, true, {}});
    if (escolhe(QStringLiteral("DBEdit10"), QStringLiteral("CODIGO_BANCO"), escolhido))
        BancoExit();
}

} // namespace praxo
