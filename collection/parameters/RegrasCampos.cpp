/*
 * Checks the code fields of a parameter row and fills in the descriptions that go with them. A
 * rule typically reads the trimmed text of its column, looks it up in the database and writes the
 * description back into the same row. Most refusals show a message and then raise Abort, so what a
 * rule wrote to the row before refusing stays there. The rest fills or clears the beneficiary's
 * address from the company and looks up current accounts by number or key.
 */
#include "RegrasCampos.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"
#include "platform/Field.h"

namespace praxo::parametros {

namespace {

// A column the row does not have reads the same as a blank one, so the rules treat both as nothing
// typed.
QString texto(const Dataset& row, const char* coluna) {
    const Field* f = row.FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

void define(Dataset& row, const char* coluna, const QVariant& valor) { Define(row, QString::fromLatin1(coluna), valor); }

// Codes are compared as texts: a typed value that is not a number is simply not found.
QVariant busca(Session& s, const char* sql, const QString& codigo) {
    // Each statement passed in must name its parameter :CODIGO. A null answer means not found, or
    // found with a null value.
    return s.SelectValue(QString::fromLatin1(sql), {{QStringLiteral("CODIGO"), codigo}});
}

// Never returns, and the callers count on it: the code after a refusal assumes the check has
// passed. Changes to the row must therefore be made before the call.
[[noreturn]] void recusa(MessageKind tipo, const QString& mensagem) {
    Dialogs().Message(tipo, CaptionFor(tipo), mensagem, mbOK, mbOK);
    throw Abort();
}

// A setting that is absent or not a number converts to 0 and means separate charts.
bool unificado(Session& s) { return BuscaConfig(s, QStringLiteral("plano_contas_unificado")).toInt() != 0; }

void diasNaoNegativos(Dataset& row, const char* coluna) {
    const Field* f = row.FindField(QString::fromLatin1(coluna));
    // Blank, null and zero or more pass untouched. A typed -3 is replaced by 0 and then refused
    // with the warning.
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty() || f->AsFloat() >= 0)
        return;
    define(row, coluna, 0);
    recusa(MessageKind::Warning, QStringLiteral("Valores negativos não são permitidos. Por Favor, Verifique"));
}

} // namespace

// A column the row lacks is skipped silently, so one rule can serve rows that carry only part of
// the columns. A row being browsed is put into edit first, while one already being edited or
// inserted keeps its state.
void Define(Dataset& row, const QString& coluna, const QVariant& valor) {
    Field* f = row.FindField(coluna);
    if (!f)
        return;
    if (row.State() == DatasetState::Browse)
        row.Edit();
    f->SetValue(valor);
}

// An empty code clears the description without complaint. An unknown code clears both columns
// before refusing, so the row never keeps an invalid kind.
void RegraEspecie(Session& s, Dataset& row) {
    const QString codigo = texto(row, "ESPECIE_COBRANCA");
    if (codigo.isEmpty()) {
        define(row, "ESPECIE_COBRANCA", {});
        define(row, "DESCRICAO_ESPECIE_COBRANCA", {});
        return;
    }
    const QVariant descricao = busca(
        s, "SELECT descricao FROM praxo_fin.especie_titulo WHERE sequencial_especie_titulo::text = CAST(:CODIGO AS text)", codigo);
    if (descricao.isNull()) {
        define(row, "ESPECIE_COBRANCA", {});
        define(row, "DESCRICAO_ESPECIE_COBRANCA", {});
        recusa(MessageKind::Warning, QStringLiteral("Atenção! Essa espécie é invalida. Por Favor, Verifique!"));
    }
    define(row, "DESCRICAO_ESPECIE_COBRANCA", descricao);
}

// The checks depend on whether the company uses a unified chart of accounts. Unlike RegraEspecie,
// a refusal leaves the typed code in the row.
void RegraContaContabil(Session& s, Dataset& row) {
    const QString codigo = texto(row, "CODIGO_EMPENHO");
    if (codigo.isEmpty()) {
        define(row, "DESCRICAO_EMPENHO", {});
        return;
    }
    Dataset item;
    s.Select(item,
             QStringLiteral("SELECT descricao, ativo, tipo_empenho_financeiro FROM praxo_ger.empenho "
                            "WHERE codigo_empenho = CAST(:CODIGO_EMPENHO AS text)"),
             {{QStringLiteral("CODIGO_EMPENHO"), codigo}});
    // Written before the checks, so a deactivated item still shows its description when refused,
    // and an unknown code shows none.
    define(row, "DESCRICAO_EMPENHO", item.IsEmpty() ? QVariant() : item.FieldByName(QStringLiteral("DESCRICAO")).Value());
    // Reads the found row, so the tests for an empty item must come before its first use.
    const auto valor = [&](const char* c) { return item.FieldByName(QString::fromLatin1(c)).AsInteger(); };
    if (unificado(s)) {
        // With the unified chart the item is an analytic ledger account.
        const bool analitica = !s.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fis.conta_contabil c WHERE c.conta = "
                                                             "CAST(:CODIGO_EMPENHO AS text) AND "
                                                             "pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 "
                                                             "LIMIT 1"),
                                              {{QStringLiteral("CODIGO_EMPENHO"), codigo}})
                                     .isNull();
        if (!analitica || item.IsEmpty())
            recusa(MessageKind::Warning, QStringLiteral("Conta Contábil não permitida!"));
        if (valor("ATIVO") == 0)
            recusa(MessageKind::Warning, QStringLiteral("Conta Contábil Desativada!"));
        if (valor("TIPO_EMPENHO_FINANCEIRO") == 0)
            recusa(MessageKind::Warning, QStringLiteral("Conta Contábil não ativada para Financeiro!"));
        return;
    }
    // An unknown item gets the same message as a deactivated one; the short circuit keeps ATIVO
    // from being read without a row.
    if (item.IsEmpty() || valor("ATIVO") == 0)
        recusa(MessageKind::Warning, QStringLiteral("Empenho Desativado!"));
    if (valor("TIPO_EMPENHO_FINANCEIRO") == 0)
        recusa(MessageKind::Warning, QStringLiteral("Empenho não ativado para Financeiro!"));
}

void RegraInstrucaoRegistro(Session& s, Dataset& row) {
    const QString codigo = texto(row, "CODIGO_INSTRUCAO_COBRANCA");
    // Shared by the empty and the unknown case. In the unknown case it must run before the
    // refusal, which does not return.
    const auto limpa = [&] {
        define(row, "CODIGO_INSTRUCAO_COBRANCA", {});
        define(row, "DESCRICAO_INSTRUCAO_TITULO", {});
    };
    if (codigo.isEmpty()) {
        limpa();
        return;
    }
    const QVariant descricao = busca(s,
                                     "SELECT descricao FROM praxo_fin.instrucao_cobranca "
                                     "WHERE codigo_instrucao_cobranca::text = CAST(:CODIGO AS text)",
                                     codigo);
    if (descricao.isNull()) {
        limpa();
        recusa(MessageKind::Error, QStringLiteral("Instrução de Cobrança não encontrada, por favor, Verifique!"));
    }
    define(row, "DESCRICAO_INSTRUCAO_TITULO", descricao);
}

void RegraDiasProtesto(Dataset& row) { diasNaoNegativos(row, "DIAS_PROTESTO"); }

void RegraDiasDevolucao(Dataset& row) { diasNaoNegativos(row, "DIAS_DEVOLUCAO"); }

// An unknown state empties the description without a message and leaves the typed code in place.
void RegraUF(Session& s, Dataset& row) {
    const QString uf = texto(row, "UF");
    define(row, "DESCRICAO_UF",
           uf.isEmpty() ? QVariant() : busca(s, "SELECT nome FROM praxo_mat.estado WHERE uf = CAST(:CODIGO AS text)", uf));
}

// Reports through its result instead of raising Abort, and changes nothing in the row, so the
// caller decides what a false answer stops. An empty postal code is accepted.
bool RegraCep(Session& s, const Dataset& row) {
    const QString cep = texto(row, "CEP");
    if (cep.isEmpty())
        return true;
    // The join makes a postal code count as registered only when its city exists too. The
    // comparison is on text, so the typed form must equal the stored one.
    if (!busca(s,
               "SELECT 1 FROM praxo_fin.cep c JOIN praxo_fin.cidade ci ON c.codigo_cidade = ci.id_cidade "
               "WHERE c.cep = CAST(:CODIGO AS text)",
               cep)
             .isNull())
        return true;
    ShowError(QStringLiteral("Cep inválido ou não cadastrado"));
    return false;
}

// An empty code returns at once and leaves any earlier description in place. An unknown code is
// refused with both columns unchanged.
void RegraAutoTexto(Session& s, Dataset& row) {
    const QString codigo = texto(row, "ID_AUTO_TEXTO");
    if (codigo.isEmpty())
        return;
    const QVariant nome =
        busca(s, "SELECT nome FROM praxo.auto_texto WHERE id_auto_texto::text = CAST(:CODIGO AS text)", codigo);
    if (nome.isNull())
        recusa(MessageKind::Warning, QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
    define(row, "DESCRICAO_AUTO_TEXTO", nome);
}

// Proposes the company's data without overwriting: a column that already holds text keeps it, so a
// typed street survives while a blank district is filled. An unknown company leaves the row as it
// was.
void PreencheEnderecoEmpresa(Session& s, int empresa, Dataset& row) {
    Dataset e;
    s.Select(e,
             QStringLiteral("SELECT e.razao_social, e.cnpj, e.endereco, e.bairro, e.cidade, e.cep, e.uf, est.nome AS descricao_uf, "
                            "e.numero FROM praxo_fis.empresa e LEFT JOIN praxo_mat.estado est ON est.uf = e.uf "
                            "WHERE e.codigo_empresa = :CODIGO_EMPRESA"),
             {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (e.IsEmpty())
        return;
    const auto preenche = [&](const char* coluna, const QVariant& valor) {
        if (texto(row, coluna).isEmpty())
            define(row, coluna, valor);
    };
    const QString cnpj = FormatForDisplay(e.FieldByName(QStringLiteral("CNPJ")).Value(), FieldType::String,
                                          QString::fromLatin1(DocumentoMask));
    // The name column receives the company name and its formatted document number as one text,
    // joined by " CNPJ: ".
    preenche("NOME_BENEFICIARIO", e.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString() + QStringLiteral(" CNPJ: ") + cnpj);
    // Each name serves both as a column of the query above and as a column of the row, so the two
    // must stay spelled alike.
    for (const char* c : {"ENDERECO", "BAIRRO", "CIDADE", "CEP", "UF", "DESCRICAO_UF", "NUMERO"})
        preenche(c, e.FieldByName(QString::fromLatin1(c)).Value());
}

// Clears the same eight columns that PreencheEnderecoEmpresa fills, so calling that afterwards
// takes all of them from the company.
void LimpaEnderecoBeneficiario(Dataset& row) {
    for (const char* c : {"NOME_BENEFICIARIO", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "UF", "NUMERO", "DESCRICAO_UF"})
        define(row, c, {});
}

// Answers a list because several accounts of a company may share a number; the caller handles
// none, one or many. Key order keeps the result stable.
QList<qint64> ContasDoNumero(Session& s, int empresa, const QString& numero) {
    Dataset contas;
    s.Select(contas,
             QStringLiteral("SELECT sequencial_conta_corrente FROM praxo_fin.conta_corrente WHERE numero_conta::text = "
                            "CAST(:CONTA AS text) AND codigo_empresa = :EMPRESA ORDER BY sequencial_conta_corrente"),
             {{QStringLiteral("CONTA"), numero}, {QStringLiteral("EMPRESA"), empresa}});
    QList<qint64> chaves;
    for (contas.First(); !contas.Eof(); contas.Next())
        chaves << contas.Fields(0).Value().toLongLong();
    return chaves;
}

// An unknown key gives a default ContaCredito, not an error. The values are placed by position, so
// their order must follow the structure's members.
ContaCredito DadosConta(Session& s, qint64 conta) {
    Dataset q;
    s.Select(q,
             QStringLiteral("SELECT numero_conta::text AS numero, nome, codigo_empresa FROM praxo_fin.conta_corrente "
                            "WHERE sequencial_conta_corrente = :CONTA"),
             {{QStringLiteral("CONTA"), conta}});
    if (q.IsEmpty())
        return {};
    return {q.FieldByName(QStringLiteral("NUMERO")).AsString(), q.FieldByName(QStringLiteral("NOME")).AsString(),
            q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger()};
}

} // namespace praxo::parametros
