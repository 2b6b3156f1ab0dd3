// The row rules of the payable-title dataset: defaults of a new title, the checks and
// derived values before a save, the editor effects after a save or when a row enters
// editing, and the approval guard before a deletion. Each refusal shows its message and
// stops the save quietly, leaving the row in editing for correction.
#include "PayableQuery.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"
#include "TF_Titulo_Pagar_Detalhe.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QLineEdit>

namespace praxo {
namespace {

// Never returns: once the message is closed, Abort is thrown, so callers need no return after it
// and the code below a refusal can rely on the check having passed. An empty caption takes the
// standard one for the message kind.
void refuse(MessageKind kind, const QString& message, const QString& caption = {}) {
    Dialogs().Message(kind, caption.isEmpty() ? CaptionFor(kind) : caption, message, mbOK, mbOK);
    throw Abort();
}

// Text made only of spaces counts as empty, the same as a null.
bool filled(const Field& f) { return !f.IsNull() && !f.AsString().trimmed().isEmpty(); }

} // namespace

// The handlers ignore the dataset they are given and work through query_ and the form's editor.
// They hold a plain pointer to this form, so they must not fire once the form is gone.
void TF_Titulo_Pagar::bindRules() {
    query_->BeforeOpen = [this](Dataset&) { beforeOpen(); };
    query_->AfterInsert = [this](Dataset&) { afterInsert(); };
    query_->AfterEdit = [this](Dataset&) { afterEdit(); };
    query_->BeforePost = [this](Dataset&) { beforePost(); };
    query_->AfterPost = [this](Dataset&) { afterPost(); };
    query_->BeforeDelete = [this](Dataset&) { beforeDelete(); };
}

// A missing or null parameter gives 0, which switches the emission-date window off in
// habilitarDataEmissao. The value is queried again on each call.
int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT valor_n FROM praxo_fis.parametro_contabil WHERE nome = 'p$dias_emissao_titulo_avulso'"));
    return v.isNull() ? 0 : qint16(v.toInt());
}

// The window applies only to a row being inserted whose ORIGEM starts with D, the value
// afterInsert gives it. The parameter query stands last so that other rows do not cost a trip to
// the database.
bool TF_Titulo_Pagar::habilitarDataEmissao(Dataset& dataSet) {
    return dataSet.State() == DatasetState::Insert &&
           dataSet.FieldByName(QStringLiteral("ORIGEM")).AsString().startsWith(QLatin1Char('D')) &&
           DiasEmissaoTituloAvulso() > 0;
}

bool TF_Titulo_Pagar::ValidaDataEmissao(Dataset& dataSet) {
    // Rows outside the rule pass with any emission date, even an empty one.
    if (!habilitarDataEmissao(dataSet))
        return true;
    const QDate hoje = Hoje();
    const QDate limite = hoje.addDays(-DiasEmissaoTituloAvulso());
    const QDate emissao = dataSet.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate();
    // Both ends are allowed: with 5 days and today the 20th, the 15th to the 20th pass, while the
    // 14th, the 21st and an empty date are refused.
    if (emissao.isValid() && limite <= emissao && emissao <= hoje) {
        F_Titulo_Pagar_Detalhe->TravaDataEmissao();
        return true;
    }
    Dialogs().Message(MessageKind::Warning, QStringLiteral("Atenção"),
                      QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + FormatDate(limite) +
                          QStringLiteral(" e ") + FormatDate(hoje),
                      mbOK, mbOK);
    // The message has already been shown here, so beforePost throws Abort itself instead of
    // calling refuse, which would show a second one.
    return false;
}

// TIPO_DESCONTO is the column the statements store; DESC_TIPO_DESCONTO is not among them. The text
// "%" becomes P and any other text becomes V, so this has to run before the row is written.
void TF_Titulo_Pagar::AjustaTipoDesconto() {
    Field& desc = query_->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO"));
    query_->FieldByName(QStringLiteral("TIPO_DESCONTO"))
        .SetAsString(desc.AsString() == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"));
}

void TF_Titulo_Pagar::afterInsert() {
    Dataset& q = *query_;
    auto set = [&](const char* field, const QVariant& value) { q.FieldByName(QLatin1String(field)).SetValue(value); };
    set("SEQUENCIAL_TITULO_PAGAR", ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_titulo_pagar")));
    // The session company is kept apart from the title's company: it stands in when Empresa() is
    // 0, and the paying company below is looked up by it even when Empresa() names another.
    const int sessao = EmpresaAtual(session_);
    const int empresa = Empresa() != 0 ? Empresa() : sessao;
    auto razao = [&](const QVariant& codigo) {
        return BuscaValor(session_, QStringLiteral("praxo_fis.empresa"), QStringLiteral("razao_social"),
                          QStringLiteral("codigo_empresa"), {}, codigo);
    };
    set("CODIGO_EMPRESA", empresa);
    set("RAZAO_SOCIAL_EMPRESA", razao(empresa));
    // The paying company comes from the session company's parameters, whatever the title's.
    QVariant local = session_.SelectValue(
        QStringLiteral("SELECT codigo_empresa_local_tit_pagar FROM praxo_fin.parametros WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), sessao}});
    // A missing parameter row, a null and a blank value all fall back to the session company, so
    // the paying company is filled from the start.
    if (local.isNull() || local.toString().trimmed().isEmpty())
        local = sessao;
    set("CODIGO_EMPRESA_LOCAL", local);
    set("RAZAO_SOCIAL_LOCAL", razao(local));
    set("CODIGO_USUARIO", session_.SelectValue(QStringLiteral("SELECT CAST(CAST(oid AS bigint) AS numeric) FROM pg_roles WHERE rolname = session_user")));
    set("ORIGEM", QStringLiteral("D"));
    set("USUARIO_CRIACAO", UsuarioBanco(session_));
    set("MODALIDADE_PAGAMENTO", QStringLiteral("00"));
    // The amounts start at 0 instead of null, so a new title shows and compares as zero before
    // anything is typed.
    for (const char* zero : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                             "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA",
                             "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        set(zero, 0.0);
    set("TIPO_DESCONTO", QStringLiteral("P"));
    set("DESC_TIPO_DESCONTO", QStringLiteral("%"));
    // Species: DUP, else TIT, else any other the user may use.
    const QVariantList row = LinhaUnica(session_, 
        QStringLiteral("SELECT e.sequencial_especie_titulo, e.codigo_especie, e.descricao\n"
                       "  FROM praxo_fin.especie_titulo e\n"
                       " WHERE EXISTS (SELECT 1 FROM praxo_fin.especie_titulo_usuario u\n"
                       "                WHERE u.sequencial_especie_titulo = e.sequencial_especie_titulo\n"
                       "                  AND u.usuario = upper(trim(:usuario)))\n"
                       " ORDER BY CASE e.codigo_especie WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END, e.codigo_especie\n"
                       " LIMIT 1"),
        {{QStringLiteral("usuario"), UsuarioBanco(session_)}});
    // Three values mean a species was found. Otherwise the fields get 0 and empty texts, and
    // beforePost later replaces that 0 with the key found for the typed code or refuses the save.
    if (row.size() == 3) {
        set("SEQUENCIAL_ESPECIE_TITULO", row[0].toLongLong());
        set("CODIGO_ESPECIE", row[1]);
        set("DESCRICAO_ESPECIE_TITULO", row[2]);
    } else {
        set("SEQUENCIAL_ESPECIE_TITULO", 0);
        set("CODIGO_ESPECIE", QString());
        set("DESCRICAO_ESPECIE_TITULO", QString());
    }
    // The index comes from the title's company, unlike the paying company, which comes from the
    // session company's parameters.
    const QVariant indice = BuscaValor(session_, QStringLiteral("praxo_fis.empresa"), QStringLiteral("codigo_indice"),
                                       QStringLiteral("codigo_empresa"), {}, empresa);
    set("CODIGO_INDICE", indice);
    set("DESCRICAO_INDICE", BuscaValor(session_, QStringLiteral("praxo_fin.indice"), QStringLiteral("descricao"),
                                       QStringLiteral("codigo_indice"), {}, indice));
    set("DATA_EMISSAO", Hoje());
}

void TF_Titulo_Pagar::afterEdit() {
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    // This runs before the refreshing test, so the origin rule is applied to a refreshed row as
    // well.
    editor.RegraOrigem();
    if (editor.Refreshing())
        return;
    // Approval state and due date are read again from the table because another session may have
    // changed them since the list was loaded. A state other than N, V, A or R gets a null
    // description.
    const QVariantList v = LinhaUnica(session_, 
        QStringLiteral("SELECT situacao_aprovacao,\n"
                       "       CASE situacao_aprovacao WHEN 'N' THEN 'Pendente' WHEN 'V' THEN 'Vistado'\n"
                       "            WHEN 'A' THEN 'Aprovado' WHEN 'R' THEN 'Não Aprovado' END, data_vencimento\n"
                       "  FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), query_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
    // With no stored row to read, the fields keep the values they already have.
    if (v.size() != 3)
        return;
    // Neither approval field is among the stored columns, so setting them here refreshes what is
    // shown and is not written back by the update.
    query_->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).SetValue(v[0]);
    query_->FieldByName(QStringLiteral("SITUACAO")).SetValue(v[1]);
    Field& vencimento = query_->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    // The due date is a stored column, so it is assigned only when the day differs; entering
    // editing on an up-to-date row leaves it untouched.
    if (vencimento.AsDate() != v[2].toDate())
        vencimento.SetValue(v[2]);
}

// Steps run in order and the first failed check ends the save. Several steps also fill fields that
// later ones read, such as the species key, so moving a check means looking at what was set before
// it. Values already derived stay in the row after a refusal and are worked out again at the next
// attempt.
void TF_Titulo_Pagar::beforePost() {
    Dataset& q = *query_;
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    if (editor.Refreshing())
        return;  // the stored row taken back as it is
    auto f = [&](const char* name) -> Field& { return q.FieldByName(QLatin1String(name)); };
    const QVariant chave = f("SEQUENCIAL_TITULO_PAGAR").Value();
    // An emptied payment mode goes back to "00", the same default that afterInsert gives.
    if (!filled(f("MODALIDADE_PAGAMENTO")))
        f("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    // The test looks at the supplier's name, not its code, so a code without a name is refused.
    if (!filled(f("RAZAO_SOCIAL_FORNECEDOR")))
        refuse(MessageKind::Error, QStringLiteral("Fornecedor inexistente ou inativo!"));
    // The typed code decides the species and the key is derived from it, overwriting whatever key
    // the row carried. The permission check further down uses this key, so it must come later.
    const QVariant especie = BuscaValor(session_, QStringLiteral("praxo_fin.especie_titulo"),
                                        QStringLiteral("sequencial_especie_titulo"), QStringLiteral("codigo_especie"), {},
                                        f("CODIGO_ESPECIE").AsString().trimmed());
    if (especie.isNull())
        refuse(MessageKind::Error, QStringLiteral("Espécie: o código \"%1\" não pertence a nenhuma espécie de título.")
                                       .arg(f("CODIGO_ESPECIE").AsString().trimmed()));
    f("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie.toLongLong());
    const QString descricao = session_.SelectValue(QStringLiteral("SELECT praxo_fin.descricao_titulo(:t)"),
                                                   {{QStringLiteral("t"), chave}}).toString();
    // An empty or null description falls back to the supplier's name; either text is cut to 40
    // characters.
    f("FAVORECIDO").SetAsString(descricao.isEmpty() ? f("RAZAO_SOCIAL_FORNECEDOR").AsString().left(40) : descricao.left(40));
    const QString origem = f("ORIGEM").AsString();
    if (origem == QLatin1String("C")) {
        bool ok = false;
        // For origin C the document must be a whole number: " 1234 " is accepted after trimming,
        // "12/34" is refused. The number is then bound to the query below.
        const qlonglong matricula = f("DOCUMENTO").AsString().trimmed().toLongLong(&ok);
        if (!ok)
            refuse(MessageKind::Error, QStringLiteral("Documento: \"%1\" não é um número de matrícula.")
                                           .arg(f("DOCUMENTO").AsString().trimmed()));
        // The company is reached from the enrolment through its series and course. An enrolment
        // that does not exist or has no contracting person finds no row either, and gets the same
        // message.
        const QVariant existe = session_.SelectValue(
            QStringLiteral("SELECT 1 FROM praxo_acad.matricula m\n"
                           "  JOIN praxo_acad.serie s ON s.id_serie = m.id_serie\n"
                           "  JOIN praxo_acad.curso c ON c.id_curso = s.id_curso\n"
                           " WHERE m.id_matricula = :m AND c.codigo_empresa = :e AND m.id_pessoa_contratante IS NOT NULL"),
            {{QStringLiteral("m"), matricula}, {QStringLiteral("e"), f("CODIGO_EMPRESA").Value()}});
        if (existe.isNull())
            refuse(MessageKind::Error, QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"));
    }
    // The limit on distant due dates is tested only when the editor has cost lines, and it is read
    // from the paying company's parameters, not those of the title's company.
    if (editor.QuantidadeLinhasCusto() > 0) {
        const QVariant dias = session_.SelectValue(
            QStringLiteral("SELECT dias_vencimento_futuro_pagar FROM praxo_fin.parametros WHERE codigo_empresa = :e"),
            {{QStringLiteral("e"), f("CODIGO_EMPRESA_LOCAL").Value()}});
        const QDate emissao = f("DATA_EMISSAO").AsDate();
        const QDate vencimento = f("DATA_VENCIMENTO").AsDate();
        // A null, zero or negative limit means no limit, and a missing date skips the test. The
        // limit itself is allowed: with 90, a due date 90 days after emission passes and 91 is
        // refused.
        if (!dias.isNull() && dias.toInt() > 0 && emissao.isValid() && vencimento.isValid() &&
            emissao.daysTo(vencimento) > dias.toInt())
            refuse(MessageKind::Information, QStringLiteral("Data vencimento maior que %1 dias!").arg(dias.toInt()));
    }
    if (filled(f("CODIGO_FORNECEDOR"))) {
        const QVariantList v = LinhaUnica(session_, 
            QStringLiteral("SELECT situacao, id_entidade FROM praxo_mat.fornecedor WHERE codigo_fornecedor = :f"),
            {{QStringLiteral("f"), f("CODIGO_FORNECEDOR").Value()}});
        // A supplier can be refused by its own status or by its entity being inactive. With no
        // supplier row both tests are skipped, and with a null entity only the second is.
        if (v.size() == 2) {
            if (v[0].toString() == QLatin1String("I"))
                refuse(MessageKind::Error, QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"));
            if (!v[1].isNull() && EntidadeAtiva(session_, v[1].toDouble()) == 0)
                refuse(MessageKind::Error, QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                                          "Verificar o Cadastro de Entidades! "));
        }
    }
    // Origin T needs a contract unless one of the two exchange contract fields is filled. The
    // contract must be present before the query below can compare its supplier.
    if (origem == QLatin1String("T") && f("CONTRATO_CAMBIO").AsFloat() == 0 && f("ID_CONTRATO_CAMBIO").AsFloat() == 0) {
        if (f("ID_CONTRATO").AsFloat() == 0)
            refuse(MessageKind::Warning, QStringLiteral("É necessário informar o contrato !"));
        // Only contract types FO, DP and CG count. A contract without a supplier fits any title,
        // while one that names a supplier must name this title's.
        const QVariant ok = session_.SelectValue(
            QStringLiteral("SELECT 1 FROM praxo_fin.contrato c JOIN praxo_fin.tipo_contrato tc ON tc.id_tipo_contrato = c.id_tipo_contrato\n"
                           " WHERE c.id_contrato = :c AND tc.tipo IN ('FO', 'DP', 'CG')\n"
                           "   AND (c.codigo_fornecedor IS NULL OR c.codigo_fornecedor = :f)"),
            {{QStringLiteral("c"), f("ID_CONTRATO").Value()}, {QStringLiteral("f"), f("CODIGO_FORNECEDOR").Value()}});
        if (ok.isNull())
            refuse(MessageKind::Warning, QStringLiteral("Este contrato não pertence a este fornecedor !"));
    }
    // The rebate follows the occurrences that add to it.
    const double abatimento = session_.SelectValue(
        QStringLiteral("SELECT coalesce(sum(praxo.texto_para_numero(h.complemento)), 0)\n"
                       "  FROM praxo_fin.historico_ocorrencia h\n"
                       "  JOIN praxo_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar\n"
                       " WHERE h.sequencial_titulo_pagar = :t AND o.tipo_complemento = 'N' AND o.campo_modificacao = 'A'\n"
                       "   AND o.tipo_modificacao = 'A' AND o.atualiza_titulo = 1"),
        {{QStringLiteral("t"), chave}}).toDouble();
    // The sum replaces whatever was typed: 50 in the field with occurrences adding up to 30 is
    // saved as 30, and with no occurrences as 0. An equal value is not assigned again.
    if (f("ABATIMENTO").AsFloat() != abatimento)
        f("ABATIMENTO").SetAsFloat(abatimento);
    // A company is permitted when it has a row in empresas_permitidas. The title's company and the
    // paying company are tested apart because they can differ.
    auto permitida = [&](const QVariant& empresa) {
        return !session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo.empresas_permitidas WHERE codigo_empresa = :e"),
                                     {{QStringLiteral("e"), empresa}}).isNull();
    };
    if (!permitida(f("CODIGO_EMPRESA").Value()))
        refuse(MessageKind::Error, QStringLiteral("Empresa não permitida para este usuário! "));
    if (!permitida(f("CODIGO_EMPRESA_LOCAL").Value()))
        refuse(MessageKind::Error, QStringLiteral("Local de Cobrança não permitido para este usuário! "));
    // Any discount other than 0 needs its limit date. The field is focused first because refuse
    // throws and nothing after it would run.
    if (f("DESCONTO").AsFloat() != 0 && !filled(f("DATA_DESCONTO"))) {
        editor.Foca(QStringLiteral("DBDateEdit4"));
        refuse(MessageKind::Error, QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite "
                                                  "do Desconto. Por favor, verifique!"));
    }
    // Tests the key resolved from the typed code above, so a species picked by afterInsert and one
    // typed later go through the same permission check.
    const QVariant concedida = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo = :e "
                       "AND usuario = upper(trim(:u))"),
        {{QStringLiteral("e"), f("SEQUENCIAL_ESPECIE_TITULO").Value()}, {QStringLiteral("u"), UsuarioBanco(session_)}});
    if (concedida.isNull()) {
        editor.Foca(QStringLiteral("DBEdit15"));
        refuse(MessageKind::Error, QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
    }
    // Brings the stored discount type in line with the text chosen in the editor before the row is
    // written.
    AjustaTipoDesconto();
    if (!ValidaDataEmissao(q))
        throw Abort();
    // Without a payee there is no payee account to keep, so an account left from an earlier payee
    // is cleared.
    if (f("CODIGO_FAVORECIDO").AsFloat() <= 0) {
        f("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        // When the supplier's entity has several accounts for this payee, the one with the lowest
        // id is taken; with none, min gives null and the field is emptied.
        f("ID_CONTA_CORRENTE_ENTIDADE").SetValue(session_.SelectValue(
            QStringLiteral("SELECT min(c.id_conta_corrente_entidade) FROM praxo_fin.conta_corrente_entidade c\n"
                           " WHERE c.id_entidade = (SELECT id_entidade FROM praxo_mat.fornecedor WHERE codigo_fornecedor = :f)\n"
                           "   AND c.id_entidade_favorecido = (SELECT id_entidade FROM praxo_mat.fornecedor WHERE codigo_fornecedor = :p)"),
            {{QStringLiteral("f"), f("CODIGO_FORNECEDOR").Value()}, {QStringLiteral("p"), f("CODIGO_FAVORECIDO").Value()}}));
        // Only an edited row is tested, since a new one has no earlier payee to compare. Saving an
        // approved title with its payee unchanged passes.
        if (q.State() == DatasetState::Edit && f("CODIGO_FAVORECIDO").Value() != f("CODIGO_FAVORECIDO").OldValue()) {
            // The approval state is read from the table, not from the row, so an approval given
            // while this title was being edited still blocks the change.
            const QVariant situacao = session_.SelectValue(
                QStringLiteral("SELECT situacao_aprovacao FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"),
                {{QStringLiteral("t"), chave}});
            if (situacao.toString() == QLatin1String("A"))
                refuse(MessageKind::Error, QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, "
                                                          "caso necessário desfaça o processo de aprovação!"));
        }
    }
    // Stands last so that it is reached only when no check has refused the save.
    editor.GuardaValorCarteira();
}

void TF_Titulo_Pagar::afterPost() {
    TF_Titulo_Pagar_Detalhe& editor = *F_Titulo_Pagar_Detalhe;
    // A refresh posts the row without a user's save, so the costs are not generated again.
    if (editor.Refreshing())
        return;
    editor.GeraCustoTituloPagar();
    // Applies only when data replication is switched on with the value 1 and the title has a
    // company.
    if (BuscaConfig(session_, QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 &&
        !query_->FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull())
        editor.TravaEmpresa();
    editor.RegraOrigem();
}

// The guard works only while the approval setting is 1; with another value a title can be deleted
// whatever approval records it has.
void TF_Titulo_Pagar::beforeDelete() {
    if (BuscaConfig(session_, QStringLiteral("aprovacao_pagamento")).toInt() != 1)
        return;
    // The three counts come from the approval records, not from the title's own state. An
    // aggregate without grouping returns one row even when there are no records, with all counts
    // at 0.
    const QVariantList n = LinhaUnica(session_, 
        QStringLiteral("SELECT count(*) FILTER (WHERE tipo = 'A') AS a, count(*) FILTER (WHERE tipo = 'V') AS v,\n"
                       "       count(*) FILTER (WHERE tipo = 'R') AS r\n"
                       "  FROM praxo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), query_->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
    // The order decides the message: a title with one A record and two V records is reported as
    // approved.
    if (n.value(0).toInt() > 0)
        refuse(MessageKind::Information, QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"));
    if (n.value(1).toInt() > 0)
        refuse(MessageKind::Information, QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"));
    if (n.value(2).toInt() > 0)
        refuse(MessageKind::Information, QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"));
}

} // namespace praxo
