// The row rules of the title dataset: defaults of a new title, the origin lock on edit,
// the validation before post and the work after post. Each refusal shows its message and
// aborts the post quietly, leaving the row in its state for correction.
#include "TF_Titulo_Receber_Novo.h"
#include "TF_Titulo_Receber_Novo_Detalhe.h"
#include "SettledTitleFields.h"
#include "TitleQuery.h"

#include "forms/base/DataControls.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace praxo {
namespace {

// Does not return: the Abort it throws is what stops the post, so callers need no return after it.
// An empty caption falls back to the one that belongs to the message kind.
void refuse(MessageKind kind, const QString& message, const QString& caption = {}) {
    Dialogs().Message(kind, caption.isEmpty() ? CaptionFor(kind) : caption, message, mbOK, mbOK);
    throw Abort();
}

// Text made of blanks counts as not filled, just like null; a "0" counts as filled.
bool filled(const Field& f) { return !f.IsNull() && !f.AsString().trimmed().isEmpty(); }

} // namespace

// Connects the dataset's events to the rules below. The handlers capture this form and work on
// query_ rather than on the dataset they are given, so the form must outlive any event the query
// can still raise.
void TF_Titulo_Receber_Novo::bindRules() {
    query_->BeforeOpen = [this](Dataset&) { beforeOpen(); };
    query_->AfterOpen = [this](Dataset&) { afterOpen(); };
    query_->AfterInsert = [this](Dataset&) { afterInsert(); };
    query_->AfterEdit = [this](Dataset&) { afterEdit(); };
    query_->BeforePost = [this](Dataset&) { beforePost(); };
    query_->AfterPost = [this](Dataset&) { afterPost(); };
}

// Runs a change with vSelecao raised, which makes afterEdit, beforePost and afterPost return
// early. The earlier value is put back on both the normal and the exception path. A post inside
// the change lowers the flag through afterPost, so keep to one post per call: an edit following it
// in the same call would meet the rules again.
void TF_Titulo_Receber_Novo::SemRegras(const std::function<void()>& change) {
    const bool was = vSelecao;
    vSelecao = true;
    try {
        change();
    } catch (...) {
        vSelecao = was;
        throw;
    }
    vSelecao = was;
}

// Scales, rounds to a whole number and scales back. A tie goes to the even neighbour: 0.125 with n
// = 2 becomes 12.5, then 12, and returns 0.12, while 0.375 becomes 37.5, then 38, and returns
// 0.38.
double TF_Titulo_Receber_Novo::ArredondaValor(double x, int n) {
    const double scale = std::pow(10.0, n);
    return std::nearbyint(x * scale) / scale;  // ties to even under the default rounding mode
}

// A missing or null parameter gives 0, which habilitarDataEmissao takes as "the date is not open".
// The value is narrowed to 16 bits, so the parameter has to stay at or below 32767. It is read
// from the database on each call.
int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() {
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT valor_n FROM praxo_fis.parametro_contabil WHERE nome = 'p$dias_emissao_titulo_avulso'"));
    return v.isNull() ? 0 : qint16(v.toInt());
}

// The issue date is open for typing on a new title of origin "D" when the parameter is positive.
// The parameter comes last in the condition, so edits and other origins cost no query.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao(Dataset& dataSet) {
    return dataSet.State() == DatasetState::Insert && dataSet.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("D") &&
           DiasEmissaoTituloAvulso() > 0;
}

// A title whose date is not open passes untested. Otherwise both ends of the window are allowed:
// with 5 days and today the 20th, the 15th to the 20th pass, while the 14th, the 21st and an
// invalid date fail.
bool TF_Titulo_Receber_Novo::ValidaDataEmissao(Dataset& dataSet) {
    if (!habilitarDataEmissao(dataSet))
        return true;
    const QDate hoje = Hoje();
    const QDate inicio = hoje.addDays(-DiasEmissaoTituloAvulso());
    const QDate emissao = dataSet.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate();
    return emissao.isValid() && emissao >= inicio && emissao <= hoje;
}

// Fills the defaults of a new row. The key is set here rather than at post, so rules that query by
// CHAVE, such as validaAdiantamento, have one before the row is written.
void TF_Titulo_Receber_Novo::afterInsert() {
    Dataset& q = *query_;
    q.FieldByName(QStringLiteral("CHAVE")).SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_titulo_receber")));
    // Zero from Empresa() stands for no company, and the session's current one is used instead.
    // The index lookup further down depends on this value too.
    const int empresa = Empresa() != 0 ? Empresa() : EmpresaAtual(session_);
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetAsInteger(empresa);
    // Runs after both company fields have been set, so the editor's handler finds them in the row.
    if (!AdiantamentoFornecedorDetalhe)
        F_Titulo_Receber_Novo_Detalhe->EmpresaLocalExit();
    q.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("D"));
    // Matches origin "D" just set; beforePost works the pair out again for a new title because the
    // origin may have changed by then.
    q.FieldByName(QStringLiteral("MANUAL")).SetAsInteger(1);
    q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).SetAsString(QStringLiteral("P"));
    q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")).SetAsString(QStringLiteral("Pendente"));
    q.FieldByName(QStringLiteral("CODIGO_INDICE"))
        .SetValue(BuscaValor(session_, QStringLiteral("praxo_fis.empresa"), QStringLiteral("codigo_indice"),
                             QStringLiteral("codigo_empresa"), {}, empresa));
    q.FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDate(Hoje());
    // max() over an empty table gives null; the code and its description are then both left null
    // and the description lookup is skipped.
    const QVariant especie = session_.SelectValue(QStringLiteral("SELECT max(codigo_especie) FROM praxo_fin.especie_titulo"));
    q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).SetValue(especie);
    q.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))
        .SetValue(especie.isNull() ? QVariant()
                                   : BuscaValor(session_, QStringLiteral("praxo_fin.especie_titulo"), QStringLiteral("descricao"),
                                                QStringLiteral("codigo_especie"), {}, especie));
    q.FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).SetAsFloat(0);
    const QVariant cifra = session_.SelectValue(QStringLiteral(
        "SELECT i.cifra FROM praxo.config_praxo c JOIN praxo_fin.indice i ON i.codigo_indice = c.moeda_nacional WHERE c.id = 1"));
    // Without a configured currency or a symbol for it, the field keeps whatever it had.
    if (!cifra.isNull())
        q.FieldByName(QStringLiteral("CIFRA_MOEDA_NACIONAL")).SetValue(cifra);
    q.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).SetAsString(QStringLiteral("."));
}

// Disables origin choices in the editor and enables none, so whatever makes them available again
// has to happen elsewhere.
void TF_Titulo_Receber_Novo::afterEdit() {
    // An edit made under vSelecao is not the user opening the title, so the choices are left
    // alone.
    if (vSelecao)
        return;
    // Items 2 to 5 (F, T, A and M or O) are never chosen by hand; a stored "F" title keeps its
    // origin entirely.
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    // The list is told apart by its length: index 6 is touched only when there are seven items.
    // For an "F" title, 0, 1 and 6 are disabled here and 2 to 5 below, which closes the whole
    // list.
    const bool academico = editor.OrigemItens.size() == 7;
    if (editor.isVisible() && query_->FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("F")) {
        editor.OrigemItens.value(0)->setEnabled(false);
        editor.OrigemItens.value(1)->setEnabled(false);
        if (academico)
            editor.OrigemItens.value(6)->setEnabled(false);
    }
    // The size test lets a shorter list pass without reaching beyond its end.
    for (int i = 2; i <= 5 && i < editor.OrigemItens.size(); ++i)
        editor.OrigemItens[i]->setEnabled(false);
}

// Looks up the type of the group that the title's empenho belongs to and accepts "R" or "I". An
// empenho that is blank or unknown finds no type and is refused as well, so this check also makes
// the field mandatory.
void TF_Titulo_Receber_Novo::validaEmpenho() {
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    const QVariant tipo = session_.SelectValue(
        QStringLiteral("SELECT g.tipo FROM praxo_ger.empenho e\n"
                       "  JOIN praxo_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
                       " WHERE e.codigo_empenho = :empenho"),
        {{QStringLiteral("empenho"), query_->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString()}});
    if (tipo.toString() == QLatin1String("R") || tipo.toString() == QLatin1String("I"))
        return;
    // The setting changes the wording alone; the condition is the same in both cases.
    refuse(MessageKind::Error,
           editor.plano_contas_unificado == 1
               ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
               : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
}

// Without the unified chart of accounts the one demand is a cost object on new titles, when the
// parameters require it. With it, the account's own settings decide about the object, and the
// account itself is tested at the end.
void TF_Titulo_Receber_Novo::validaContaContabil() {
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    Dataset& q = *query_;
    const bool inserindo = q.State() == DatasetState::Insert;
    // beforePost calls ReabreParametros ahead of this method; keep that order, since the flag is
    // taken from the editor's parameters.
    const bool obrigatorio = editor.Q_Parametros.value(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).toInt() == 1;
    const bool semObjeto = !filled(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")));
    if (editor.plano_contas_unificado != 1) {
        if (inserindo && obrigatorio && semObjeto)
            refuse(MessageKind::Information, QStringLiteral("Objeto de Custo Obrigatório"));
        return;
    }
    // Has to come before the reads of Q_ContaContabil below, which rely on the attributes of this
    // row's account.
    editor.verifica_conta_contabil(q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    const auto& conta = editor.Q_ContaContabil;
    if (conta.value(QStringLiteral("POSSUI_OBJETO_CUSTO")).toInt() >= 1) {
        if (inserindo && obrigatorio && semObjeto)
            refuse(MessageKind::Information, QStringLiteral("Objeto de Custo Obrigatório"));
        // Counts links between the account and this object, provided the object is active. If the
        // account is linked to 10 and 20 and 20 is inactive, 10 gives 1 and passes, while 20 gives
        // 0 and is refused. Unlike the mandatory test above, this one applies to edits too.
        const QVariant permitido = session_.SelectValue(
            QStringLiteral("SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo x\n"
                           "  JOIN praxo_ger.objeto_custo o ON o.codigo_objeto_custo = x.codigo_objeto_custo\n"
                           " WHERE x.codigo_conta_contabil = :conta AND o.ativo = 1 AND o.codigo_objeto_custo = :objeto"),
            {{QStringLiteral("conta"), conta.value(QStringLiteral("CODIGO_CONTA_CONTABIL"))},
             {QStringLiteral("objeto"), q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsString()}});
        if (permitido.toInt() == 0)
            refuse(MessageKind::Error,
                   QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    }
    if (conta.value(QStringLiteral("POSSUI_CENTRO_CUSTO")).toInt() == 0 && !semObjeto)
        q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
    if (filled(q.FieldByName(QStringLiteral("CODIGO_EMPENHO")))) {
        // The account must carry the empenho's code, the empenho must be active with financial
        // type 1, and the company must match directly or through the filial table. The last
        // condition wants possui_filhos to return 0, so an account for which it returns anything
        // else is refused.
        const QVariant valida = session_.SelectValue(
            QStringLiteral("SELECT count(*) FROM praxo_ger.empenho e\n"
                           "  JOIN praxo_fis.conta_contabil cc ON cc.conta = e.codigo_empenho\n"
                           " WHERE e.codigo_empenho = :empenho AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1\n"
                           "   AND (cc.codigo_empresa = :empresa OR cc.codigo_empresa IN\n"
                           "        (SELECT f.codigo_empresa FROM praxo_fis.filial f WHERE f.codigo_empresa_filial = :empresa))\n"
                           "   AND pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0"),
            {{QStringLiteral("empenho"), q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString()},
             {QStringLiteral("empresa"), q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger()}});
        if (valida.toInt() == 0)
            refuse(MessageKind::Error,
                   QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                  "É necessário configurá-la no cadastro de Plano de Contas! "));
    }
}

// Refuses a title that names an inactive party. The rules run in table order, so when several
// parties are inactive the message is about the first.
void TF_Titulo_Receber_Novo::validaEntidades() {
    Dataset& q = *query_;
    struct Regra {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* mensagem;
    };
    // Each entry pairs the row's code and name fields with the table and key that lead to the
    // entity. Another party needs just another entry; its message is read as UTF-8, the other
    // strings as Latin-1.
    static const Regra regras[] = {
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "praxo_fin.cliente", "codigo_cliente",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "praxo_fin.cliente", "codigo_cliente",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "praxo_fin.representante", "codigo_representante",
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Regra& r : regras) {
        const Field& codigo = q.FieldByName(QLatin1String(r.codigo));
        // A null or zero code, or a blank name, means the party was not given, and there is
        // nothing to test.
        if (codigo.IsNull() || codigo.AsFloat() == 0 || !filled(q.FieldByName(QLatin1String(r.nome))))
            continue;
        const QVariant entidade = BuscaValor(session_, QLatin1String(r.tabela), QStringLiteral("id_entidade"),
                                             QLatin1String(r.chave), {}, codigo.Value());
        // Any answer other than 1 refuses. A code without an entity is asked about with id 0,
        // since a null converts to that.
        if (EntidadeAtiva(session_, entidade.toDouble()) != 1)
            refuse(MessageKind::Error, QString::fromUtf8(r.mensagem));
    }
}

// Keeps the titles that reimburse a supplier advance, together with what has already been paid,
// from exceeding the advance. It uses the link stored for the title or, failing that, the id
// already held in the form.
void TF_Titulo_Receber_Novo::validaAdiantamento() {
    Dataset& q = *query_;
    const QVariant chave = q.FieldByName(QStringLiteral("CHAVE")).Value();
    // min() returns one row even when the title has no link; the null then leaves the member as it
    // was, which is how a new title can be tied to an advance before its link exists.
    const QVariant id = session_.SelectValue(
        QStringLiteral("SELECT min(id_adiantamento_fornecedor) FROM praxo_fin.adiantamento_resarcimento "
                       "WHERE sequencial_titulo_receber = :titulo"),
        {{QStringLiteral("titulo"), chave}});
    if (!id.isNull())
        id_adiantamento_fornecedor = id.toDouble();
    // Zero means the title belongs to no advance. After a refusal the member keeps its value, so
    // the corrected title is tested again; afterPost clears it.
    if (id_adiantamento_fornecedor == 0)
        return;
    // The sum of the other titles leaves this one out, because its stored amount may be outdated;
    // the amount now in the row is added afterwards instead. The coalesce calls turn sums over no
    // rows into 0.
    auto adiantamento = AbreConsulta(
        session_,
        QStringLiteral("SELECT a.valor, a.data_criacao,\n"
                       "       coalesce((SELECT round(sum(v.valor_pago), 2) FROM praxo_mat.vencimentos_nota v\n"
                       "                  WHERE v.sequencial_titulo_pagar = a.sequencial_titulo_pagar), 0) AS pago,\n"
                       "       coalesce((SELECT sum(t.valor) FROM praxo_fin.adiantamento_resarcimento r\n"
                       "                   JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
                       "                  WHERE r.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor\n"
                       "                    AND r.sequencial_titulo_receber <> :titulo), 0) AS total_titulo\n"
                       "  FROM praxo_fin.adiantamento_fornecedor a WHERE a.id_adiantamento_fornecedor = :adiantamento"),
        {{QStringLiteral("titulo"), chave}, {QStringLiteral("adiantamento"), id_adiantamento_fornecedor}});
    if (adiantamento->IsEmpty())
        return;
    const double valorAdiantamento = adiantamento->FieldByName(QStringLiteral("valor")).AsFloat();
    const double pago = adiantamento->FieldByName(QStringLiteral("pago")).AsFloat();
    const double outros = adiantamento->FieldByName(QStringLiteral("total_titulo")).AsFloat();
    const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
    // With an advance of 1000.00, 400.00 paid and 350.00 in other titles, a value of 250.00
    // reaches the limit and passes, while 250.01 is refused. Rounding both sides stops a binary
    // residue from tipping an exact match over the limit.
    if (ArredondaValor(pago + outros + valor, 2) <= ArredondaValor(valorAdiantamento, 2))
        return;
    // Amounts as the workstation writes them ("####0.00" with the decimal comma).
    auto numero = [](double x) { return QString::number(x, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    // The reimbursement total in the message joins the other titles and this one but not the paid
    // amount, which is shown apart: in the refused example, 600,01 and 400,00.
    refuse(MessageKind::Information,
           QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") +
               FormatDate(adiantamento->FieldByName(QStringLiteral("data_criacao")).AsDateTime().date()) +
               QStringLiteral(".A somatória dos ressarcimentos: ") + numero(outros + valor) +
               QStringLiteral(" com valor compensado :") + numero(pago) +
               QStringLiteral(", ultrapassa o valor do adiantamento:") + numero(valorAdiantamento) +
               QStringLiteral(". Por Favor, verifique!"));
}

void TF_Titulo_Receber_Novo::mantemLiquidacao() {
    // A settled title keeps what its settlement used: changing it would leave money received
    // against a value the title no longer has.
    Dataset& q = *query_;
    // The columns come from the fixed table, never from input.
    QStringList colunas;
    // The same table supplies the selected columns and the comparison below, so a column added to
    // it is protected without a change here.
    for (const CampoLiquidacao& c : CamposLiquidacao())
        colunas << QString::fromLatin1(c.coluna).toLower();
    Query gravado(session_);
    gravado.SQL = QStringLiteral("SELECT data_baixa, valor_recebido, %1 FROM praxo_fin.titulo_receber"
                                 " WHERE sequencial_titulo_receber = :t AND data_baixa IS NOT NULL")
                      .arg(colunas.join(QStringLiteral(", ")));
    gravado.ParamByName(QStringLiteral("t"), q.FieldByName(QStringLiteral("CHAVE")).Value());
    gravado.Open();
    // The query asks for a filled data_baixa, so no row means the stored title is not settled and
    // may change freely.
    if (gravado.IsEmpty())
        return;
    for (const CampoLiquidacao& c : CamposLiquidacao()) {
        // A protected column that the dataset does not carry cannot have been changed through it.
        const Field* f = q.FindField(QLatin1String(c.coluna));
        if (!f)
            continue;
        const Field& antes = gravado.FieldByName(QLatin1String(c.coluna));
        // Dates are compared by day, ignoring the time; everything else is compared as a number in
        // whole cents. 100.004 against 100.00 is 10000 on both sides and counts as equal, 100.01
        // gives 10001 and is refused. A column added to the table must therefore be a date or an
        // amount for which cents are precise enough.
        const bool data = f->DataType() == FieldType::Date || f->DataType() == FieldType::DateTime;
        const bool igual = data ? f->AsDate() == antes.AsDate()
                                : std::llround(f->AsFloat() * 100) == std::llround(antes.AsFloat() * 100);
        if (!igual)
            refuse(MessageKind::Error,
                   QStringLiteral("O título %1 foi liquidado em %2, com %3 recebidos: o campo \"%4\" usado na liquidação "
                                  "não pode ser alterado.")
                       .arg(q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                            FormatDate(gravado.FieldByName(QStringLiteral("DATA_BAIXA")).AsDate()),
                            FormatFloat(u"##,###,##0.00", gravado.FieldByName(QStringLiteral("VALOR_RECEBIDO")).AsFloat()),
                            QString::fromUtf8(c.rotulo)));
    }
}

// The gate before a title is written: it derives the dependent fields and runs the validations,
// and the first refusal leaves through Abort. Fields derived up to that point stay in the row and
// are worked out again at the next attempt.
void TF_Titulo_Receber_Novo::beforePost() {
    // Posting a selection mark records only the mark.
    if (vSelecao)
        return;
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    Dataset& q = *query_;
    const bool inserindo = q.State() == DatasetState::Insert;
    // A row being inserted has no stored settlement to compare with. For an edit this comes first,
    // before any field is derived.
    if (!inserindo)
        mantemLiquidacao();
    // Set for new titles alone: 1 for origin "D", 0 for the others. An edited title keeps its
    // value here.
    if (inserindo)
        q.FieldByName(QStringLiteral("MANUAL")).SetAsInteger(q.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("D") ? 1 : 0);
    q.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .SetValue(BuscaValor(session_, QStringLiteral("praxo_fin.especie_titulo"), QStringLiteral("sequencial_especie_titulo"),
                             QStringLiteral("codigo_especie"), {}, q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString()));
    // Must precede validaContaContabil, which reads the mandatory cost object flag from these
    // parameters.
    editor.ReabreParametros();
    // Applies to inserts, so a stored title of origin "F" can still be edited.
    if (inserindo && q.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("F"))
        refuse(MessageKind::Information, QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"));
    const QVariant razao = BuscaValor(session_, QStringLiteral("praxo_fin.cliente"), QStringLiteral("razao_social"),
                                      QStringLiteral("codigo_cliente"), {}, q.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
    // The description is rebuilt at each post: the client's name if the lookup finds one,
    // otherwise the description of the empenho. Text typed into the field does not survive.
    q.FieldByName(QStringLiteral("DESCRICAO_TITULO"))
        .SetValue(!razao.isNull() ? razao
                                  : BuscaValor(session_, QStringLiteral("praxo_ger.empenho"), QStringLiteral("descricao"),
                                               QStringLiteral("codigo_empenho"), {},
                                               q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString()));
    validaEmpenho();
    validaContaContabil();
    q.FieldByName(QStringLiteral("TIPO_COBRANCA"))
        .SetValue(BuscaValor(session_, QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("tipo"),
                             QStringLiteral("id_especie_cobranca"), {}, q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value()));
    editor.ValidaContaCorrente();
    // The panel follows the row: shown when a corresponding account is set, hidden when it is
    // null.
    editor.Panel_Correspondente->setVisible(!q.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).IsNull());
    validaAdiantamento();
    validaEntidades();
    // The limits in the message are computed in the same way as in ValidaDataEmissao; change both
    // together, or the text will announce a different window.
    if (!ValidaDataEmissao(q)) {
        const QDate hoje = Hoje();
        refuse(MessageKind::Warning,
               QStringLiteral("Data de Emissão não permitida!") + QLatin1Char('\r') + QStringLiteral(" Informe uma data entre ") +
                   FormatDate(hoje.addDays(-DiasEmissaoTituloAvulso())) + QStringLiteral(" e ") + FormatDate(hoje),
               QStringLiteral("Atenção"));
    }
    // Locking waits until the date has passed; done earlier, a refused date could no longer be
    // corrected in the editor.
    if (habilitarDataEmissao(q))
        editor.SetLock(editor.Edit(QStringLiteral("DATA_EMISSAO")), FieldLock::Locked);
    // Outside origin "F", a blank approver takes the creator and a blank approval date takes the
    // creation date. Each is filled on its own, and a value already present is kept.
    if (q.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("F")) {
        if (!filled(q.FieldByName(QStringLiteral("USUARIO_APROVA"))) && filled(q.FieldByName(QStringLiteral("USUARIO_CRIACAO"))))
            q.FieldByName(QStringLiteral("USUARIO_APROVA")).SetValue(q.FieldByName(QStringLiteral("USUARIO_CRIACAO")).Value());
        if (q.FieldByName(QStringLiteral("DATA_APROVA")).IsNull() && !q.FieldByName(QStringLiteral("DATA_CRIACAO")).IsNull())
            q.FieldByName(QStringLiteral("DATA_APROVA")).SetValue(q.FieldByName(QStringLiteral("DATA_CRIACAO")).Value());
    }
}

void TF_Titulo_Receber_Novo::afterPost() {
    // Ends the handling of a mark's post: the flag is lowered here so that the next ordinary post
    // meets the rules, and none of the work below runs.
    if (vSelecao) {
        vSelecao = false;
        return;
    }
    TF_Titulo_Receber_Novo_Detalhe& editor = *F_Titulo_Receber_Novo_Detalhe;
    Dataset& q = *query_;
    // The advance belonged to the title just posted; left in place, it would be applied to the
    // next one.
    id_adiantamento_fornecedor = 0;
    // Where data replication is in use, a posted title can no longer change company: both the
    // field and its button are closed.
    if (BuscaConfig(session_, QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 &&
        !q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull()) {
        editor.SetLock(editor.Edit(QStringLiteral("CODIGO_EMPRESA")), FieldLock::Locked);
        editor.Campos[QStringLiteral("CODIGO_EMPRESA")].button->setEnabled(false);
    }
    // The posted bank and account become the editor's old values, so they must be taken after the
    // post.
    editor.old_banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    editor.old_conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    // A title without a due date has none to extend.
    const QVariant prorrogado =
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()
            ? QVariant()
            : session_.SelectValue(QStringLiteral("SELECT pkg_financeiro.vencimento_prorrogado(:empresa, :vencimento)"),
                                   {{QStringLiteral("empresa"), q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsInteger()},
                                    {QStringLiteral("vencimento"), q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate()}});
    // A null answer or an unchanged date ends the matter without a second write. If the due date
    // is the 10th and the function returns the 12th, the row is changed; if it returns the 10th,
    // it is not.
    if (prorrogado.isValid() && !prorrogado.isNull() && prorrogado.toDate() != q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate()) {
        // The extended date is applied at once; the rules do not run for it.
        SemRegras([&] {
            // Edit is called from Browse alone; a row in another state is changed as it is.
            if (q.State() == DatasetState::Browse)
                q.Edit();
            q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetAsDate(prorrogado.toDate());
            // This post enters afterPost again with vSelecao raised and stops at its first test.
            // Without the flag it would repeat the validations and ask for another extension of
            // the date just set.
            q.Post();
        });
    }
    vSelecao = false;
}

} // namespace praxo
