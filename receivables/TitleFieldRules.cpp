// The title editor's field rules: descriptions and entity checks of the code fields, the
// commitment and its ledger account, the collection species with its interest and fine,
// the bank and its account (including the correspondent swap), currency, value, discount
// and first due date.
#include "InterestAndFine.h"
#include "TF_Titulo_Receber_Novo.h"
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "TitleSearches.h"
#include "TitleQuery.h"

#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/BotaoPesquisa.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QLabel>
#include <QToolButton>

namespace praxo {
namespace {
// Condition text that the queries below append after AND. It is built with the alias cc, so a
// query that uses it must give its account table that alias and bind the parameter empresa beside
// it, as the users here do.
const QString kEmpresaFilial = EmpresaOuFilialTitulo(QStringLiteral("cc"));
} // namespace

// Copies one column of the row whose chave equals the code in field codigo into the field destino.
// A null code blanks destino without a query, so a description does not outlive the code it
// belonged to.
void TF_Titulo_Receber_Novo_Detalhe::lookupDescricao(const QString& tabela, const QString& campo, const QString& chave,
                                                     const QString& codigo, const QString& destino) {
    const QVariant v = value(codigo);
    set(destino, v.isNull() ? QVariant() : BuscaValor(session_, tabela, campo, chave, {}, v));
}

void TF_Titulo_Receber_Novo_Detalhe::entidadeAtiva(const QString& tabela, const QString& chave, const QVariant& codigo,
                                                   const QString& mensagem) {
    const QVariant entidade = BuscaValor(session_, tabela, QStringLiteral("id_entidade"), chave, {}, codigo);
    if (EntidadeAtiva(session_, entidade.toDouble()) != 1)
        recusa(MessageKind::Error, mensagem, nullptr);  // the field left keeps the focus, whichever entity it names
}

// Runs the client's rules in order: name, active check, document label, then the default for the
// assignor. The active check comes before the copy, so the assignor is filled only after the
// client has passed it.
void TF_Titulo_Receber_Novo_Detalhe::ClienteExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_CLIENTE")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_fin.cliente"), QStringLiteral("razao_social"), QStringLiteral("codigo_cliente"),
                    QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    entidadeAtiva(QStringLiteral("praxo_fin.cliente"), QStringLiteral("codigo_cliente"), value(QStringLiteral("CODIGO_CLIENTE")),
                  QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    Label_CNPJ->setText(FormatForDisplay(BuscaValor(session_, QStringLiteral("praxo_fin.cliente"), QStringLiteral("cgc"),
                                                    QStringLiteral("codigo_cliente"), {}, value(QStringLiteral("CODIGO_CLIENTE"))),
                                         FieldType::String, QString::fromLatin1(DocumentoMask)));
    // A null code converts to 0, so a blank assignor and a stored 0 are treated alike. With client
    // 120 and no assignor, CODIGO_CEDENTE becomes 120; an assignor of 35 already there is left
    // alone.
    if (value(QStringLiteral("CODIGO_CEDENTE")).toDouble() == 0) {
        set(QStringLiteral("CODIGO_CEDENTE"), value(QStringLiteral("CODIGO_CLIENTE")));
        // Called directly so the copied code also gets its name in RAZAO_SOCIAL_CEDENTE and passes
        // the assignor's own active check.
        CedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::CedenteExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_CEDENTE")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_fin.cliente"), QStringLiteral("razao_social"), QStringLiteral("codigo_cliente"),
                    QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("RAZAO_SOCIAL_CEDENTE"));
    // Runs whether or not the name lookup found anything, unlike the issuer and agent rules, which
    // first require a description.
    entidadeAtiva(QStringLiteral("praxo_fin.cliente"), QStringLiteral("codigo_cliente"), value(QStringLiteral("CODIGO_CEDENTE")),
                  QStringLiteral("Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Titulo_Receber_Novo_Detalhe::EmitenteExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_CLIENTE_EMITENTE")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_fin.cliente"), QStringLiteral("razao_social"), QStringLiteral("codigo_cliente"),
                    QStringLiteral("CODIGO_CLIENTE_EMITENTE"), QStringLiteral("EMITENTE"));
    // The description just written doubles as the test that the code was found: with an empty name
    // the active check is skipped and the code stays in the field without a message.
    if (!text(QStringLiteral("EMITENTE")).isEmpty())
        entidadeAtiva(QStringLiteral("praxo_fin.cliente"), QStringLiteral("codigo_cliente"),
                      value(QStringLiteral("CODIGO_CLIENTE_EMITENTE")),
                      QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Titulo_Receber_Novo_Detalhe::RepresentanteExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_REPRESENTANTE")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_fin.representante"), QStringLiteral("razao_social"),
                    QStringLiteral("codigo_representante"), QStringLiteral("CODIGO_REPRESENTANTE"),
                    QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"));
    // Same condition as for the issuer: an agent code without a name is not checked for activity.
    // The id_entidade is read from the representative table here, not from the client table.
    if (!text(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).isEmpty())
        entidadeAtiva(QStringLiteral("praxo_fin.representante"), QStringLiteral("codigo_representante"),
                      value(QStringLiteral("CODIGO_REPRESENTANTE")),
                      QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

// Only the name lookup depends on edit mode and a filled company. The parameters are reopened on
// each exit, so the cost object's visibility is decided for a title that is merely being viewed as
// well.
void TF_Titulo_Receber_Novo_Detalhe::EmpresaExit() {
    if (inEdit() && !text(QStringLiteral("CODIGO_EMPRESA")).isEmpty())
        lookupDescricao(QStringLiteral("praxo_fis.empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
                        QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    // Has to come before the test of OBRIGATORIO_OBJETO_CUSTO, which reads Q_Parametros.
    ReabreParametros();
    if (Q_Parametros.value(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).toInt() == 1) {
        const CodeField& c = Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")];
        // The casts give the braced list a single element type; a range-for over pointers to
        // different widget classes would not compile. The four widgets of the field appear
        // together.
        for (QWidget* w : {static_cast<QWidget*>(c.edit), static_cast<QWidget*>(c.button),
                           static_cast<QWidget*>(c.descricao), static_cast<QWidget*>(c.label)})
            w->setVisible(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::EmpresaLocalExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_EMPRESA_LOCAL")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_fis.empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
                    QStringLiteral("CODIGO_EMPRESA_LOCAL"), QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM"));
}

void TF_Titulo_Receber_Novo_Detalhe::EspecieExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_ESPECIE")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_fin.especie_titulo"), QStringLiteral("descricao"), QStringLiteral("codigo_especie"),
                    QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("DESCRICAO_ESPECIE_TITULO"));
}

void TF_Titulo_Receber_Novo_Detalhe::ObjetoCustoExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_OBJETO_CUSTO")).isEmpty())
        return;
    lookupDescricao(QStringLiteral("praxo_ger.objeto_custo"), QStringLiteral("descricao"),
                    QStringLiteral("codigo_objeto_custo"), QStringLiteral("CODIGO_OBJETO_CUSTO"),
                    QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    // Read separately from the description because the two rules differ: the description is just
    // shown, while this flag can refuse the field.
    const QVariant ativo = BuscaValor(session_, QStringLiteral("praxo_ger.objeto_custo"), QStringLiteral("ativo"),
                                      QStringLiteral("codigo_objeto_custo"), {}, value(QStringLiteral("CODIGO_OBJETO_CUSTO")));
    // Only an explicit 0 refuses. A null ativo passes, so a code that yields no flag is not
    // reported as deactivated.
    if (!ativo.isNull() && ativo.toInt() == 0)
        recusa(MessageKind::Warning, QStringLiteral("Objeto de Custo Desativado!!"), Edit(QStringLiteral("CODIGO_OBJETO_CUSTO")));
}

// Checks the commitment in one of two ways. With plano_contas_unificado at 0 the commitment's own
// row decides; with any other value the ledger account of the same number is checked too. Only the
// value 1 also adjusts the cost object field. The description is written before the checks, so it
// is already on screen when one of them refuses.
void TF_Titulo_Receber_Novo_Detalhe::EmpenhoExit() {
    if (!inEdit() || text(QStringLiteral("CODIGO_EMPENHO")).isEmpty())
        return;
    const QVariant codigo = value(QStringLiteral("CODIGO_EMPENHO"));
    lookupDescricao(QStringLiteral("praxo_ger.empenho"), QStringLiteral("descricao"), QStringLiteral("codigo_empenho"),
                    QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("DESCRICAO_EMPENHO"));
    // Runs before the refusals below, so the cost object may already be filled, cleared or locked
    // for this commitment when a refusal sends the focus back.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigo);
    QWidget* foco = Edit(QStringLiteral("CODIGO_EMPENHO"));
    if (plano_contas_unificado != 0) {
        Query q(session_, QStringLiteral("Q_VerificaConta"));
        // The account is matched by conta = codigo_empenho, so in this mode a commitment code and
        // an account number are the same value. The possui_filho column tells a grouping account
        // from one that can take entries.
        q.SQL = QStringLiteral(
            "SELECT pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) AS possui_filho, e.ativo,\n"
            "       e.tipo_empenho_financeiro\n"
            "  FROM praxo_ger.empenho e\n"
            "  JOIN praxo_fis.conta_contabil cc ON cc.conta = e.codigo_empenho\n"
            " WHERE e.codigo_empenho = :codigo AND ") + kEmpresaFilial + QStringLiteral("\n LIMIT 1");
        q.ParamByName(QStringLiteral("codigo"), codigo);
        q.ParamByName(QStringLiteral("empresa"), value(QStringLiteral("CODIGO_EMPRESA")));
        q.Open();
        // The three tests run from structure to use: an account with accounts below it, then a
        // deactivated one, then one not enabled for finance. The first that fails gives the
        // message, so an inactive grouping account is reported for its level.
        if (q.FieldByName(QStringLiteral("possui_filho")).AsInteger() == 1)
            recusa(MessageKind::Warning,
                   QStringLiteral("Não pode haver lançamentos para conta ") + codigo.toString() +
                       QStringLiteral(" porque ela não é do Ultimo Nível"),
                   foco);
        if (q.FieldByName(QStringLiteral("ativo")).AsInteger() == 0)
            recusa(MessageKind::Warning, QStringLiteral("Conta Contábil Desativada!!"), foco);
        if (q.FieldByName(QStringLiteral("tipo_empenho_financeiro")).AsInteger() == 0)
            recusa(MessageKind::Warning, QStringLiteral("Conta Contábil não ativada para Financeiro!!"), foco);
        // Ends the ledger-based check here; the test on the commitment's row alone is for the plan
        // value 0.
        return;
    }
    const auto r = BuscaRegistro(session_, QStringLiteral("praxo_ger.empenho"), QStringLiteral("ativo, tipo_empenho_financeiro"),
                                 QStringLiteral("codigo_empenho"), {}, codigo);
    // A missing row is refused with the same message as a deactivated commitment. The next test
    // dereferences r without asking again, so this code depends on recusa not returning to its
    // caller.
    if (!r || r->ParamByName(QStringLiteral("ATIVO")).toInt() == 0)
        recusa(MessageKind::Warning, QStringLiteral("Empenho Desativado!!"), foco);
    if (r->ParamByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).toInt() == 0)
        recusa(MessageKind::Warning, QStringLiteral("Empenho não ativado para Financeiro!!"), foco);
}

// Loads the commitment's ledger account into Q_ContaContabil and sets the cost object field to
// match. EmpenhoExit calls it when the commitment changes, and search calls it before opening the
// cost object search, then reads both the map and the button's state as its result.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& codigo_empenho) {
    // Emptied first so nothing of the previous commitment remains. If the query finds no account,
    // both counts below read as 0 and the cost object is cleared and locked.
    Q_ContaContabil.clear();
    Query q(session_, QStringLiteral("Q_ContaContabil"));
    // POSSUI_OBJETO_CUSTO is a count, not a flag. The CASE returns a code only for a count of 1,
    // since a scalar subquery with several rows would raise an error. The min() in the last join
    // keeps the result to one row per account; with several objects DESCRICAO is that of the
    // lowest code, and it is used only when the count is 1.
    q.SQL = QStringLiteral(
        "SELECT e.codigo_empenho, cc.possui_centro_custo,\n"
        "       (SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "         WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil) AS possui_objeto_custo,\n"
        "       CASE WHEN (SELECT count(*) FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "                   WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil) = 1\n"
        "            THEN (SELECT o.codigo_objeto_custo FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "                   WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil) END AS codigo_objeto_custo,\n"
        "       cc.codigo_conta_contabil, cc.conta, oc.descricao\n"
        "  FROM praxo_ger.empenho e\n"
        "  JOIN praxo_fis.conta_contabil cc ON cc.conta = e.codigo_empenho\n"
        "  LEFT JOIN praxo_ger.objeto_custo oc ON oc.codigo_objeto_custo =\n"
        "       (SELECT min(o.codigo_objeto_custo) FROM praxo_fis.conta_contabil_objeto_custo o\n"
        "         WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil)\n"
        " WHERE e.codigo_empenho = :codigo_empenho AND ") + kEmpresaFilial + QStringLiteral("\n LIMIT 1");
    // The commitment is bound as text whatever type its field holds, and a null one goes as a null
    // QString instead of a null variant.
    q.ParamByName(QStringLiteral("codigo_empenho"), codigo_empenho.isNull() ? QVariant(QString()) : QVariant(codigo_empenho.toString()));
    q.ParamByName(QStringLiteral("empresa"), value(QStringLiteral("CODIGO_EMPRESA")));
    q.Open();
    // Column names are stored in upper case, so the lookups below do not depend on the case the
    // driver reports. An empty result leaves the map empty.
    if (!q.IsEmpty())
        for (int i = 0; i < q.FieldCount(); ++i)
            Q_ContaContabil[q.Fields(i).FieldName().toUpper()] = q.Fields(i).Value();
    CodeField& objeto = Campos[QStringLiteral("CODIGO_OBJETO_CUSTO")];
    const int centro = Q_ContaContabil.value(QStringLiteral("POSSUI_CENTRO_CUSTO")).toInt();
    const int objetos = Q_ContaContabil.value(QStringLiteral("POSSUI_OBJETO_CUSTO")).toInt();
    // The two numbers give three outcomes. Centre 1 with 1 object fills that object and locks the
    // field; centre 1 with 3 objects leaves the choice to the user; centre 0 clears and locks the
    // field however many objects are linked.
    if (centro == 1 && objetos == 1) {
        set(QStringLiteral("CODIGO_OBJETO_CUSTO"), Q_ContaContabil.value(QStringLiteral("CODIGO_OBJETO_CUSTO")));
        set(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), Q_ContaContabil.value(QStringLiteral("DESCRICAO")));
        objeto.button->setEnabled(false);
        SetLock(objeto.edit, FieldLock::Locked);
    } else if (centro != 0) {
        // The code already in the field is kept here, since the user chooses. The enabled button
        // is also what lets search go on.
        objeto.button->setEnabled(true);
        SetLock(objeto.edit, FieldLock::Editable);
    } else {
        set(QStringLiteral("CODIGO_OBJETO_CUSTO"), {});
        set(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), {});
        // An account without a cost centre takes no cost object, so code and description are
        // blanked before the field is locked; otherwise the old code would stay with no way to
        // remove it by hand.
        objeto.button->setEnabled(false);
        SetLock(objeto.edit, FieldLock::Locked);
    }
}

// Collection species, interest and fine -----------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit() {
    if (!inEdit())
        return;
    const QVariant especie = value(QStringLiteral("ID_ESPECIE_COBRANCA"));
    set(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"),
        especie.isNull() ? QVariant(QStringLiteral("< Todos >"))
                         : BuscaValor(session_, QStringLiteral("praxo_fin.especie_cobranca"), QStringLiteral("descricao"),
                                      QStringLiteral("id_especie_cobranca"), {}, especie));
    CodeField& banco = Campos[QStringLiteral("CODIGO_BANCO")];
    // Opens the bank and both amounts for typing. It serves the two cases in which the species
    // does not prescribe a bank: another origin, or a species that is not of type CO.
    auto liberaBanco = [&] {
        banco.edit->setEnabled(true);
        banco.button->setEnabled(true);
        SetLock(Edit(QStringLiteral("MORA_DIARIA")), FieldLock::Editable);
        SetLock(Edit(QStringLiteral("MULTA")), FieldLock::Editable);
    };
    // For another origin the fields are only released: the account is not cleared, and mora and
    // multa keep their values.
    if (text(QStringLiteral("ORIGEM")) != QLatin1String("D")) {
        liberaBanco();
    } else {
        const auto r = especie.isNull() ? std::nullopt
                                        : BuscaRegistro(session_, QStringLiteral("praxo_fin.especie_cobranca"),
                                                        QStringLiteral("tipo, codigo_banco, percentual_mora_diaria, multa"),
                                                        QStringLiteral("id_especie_cobranca"), {}, especie);
        // Must precede BancoExit, which may fill in the new bank's default account; clearing
        // afterwards would wipe it.
        limpaContaCorrente();
        if (!r || r->ParamByName(QStringLiteral("TIPO")) != QLatin1String("CO")) {
            // A missing species or one of another type prescribes nothing, so the rates go to 0
            // and those of the species chosen before cannot reach ValorExit.
            liberaBanco();
            mora = 0;
            multa = 0;
        } else {
            set(QStringLiteral("CODIGO_BANCO"), r->ParamByName(QStringLiteral("CODIGO_BANCO")).toInt());
            // BancoExit compares the bank with the one remembered in OldCodBanco, so it must run
            // before BancoEnter overwrites that. If the user last entered on bank 5 and the
            // species brings 8, the name and the default account of 8 are looked up; then 8 is
            // remembered, and a later exit on 8 does not replace the account.
            BancoExit();
            BancoEnter();
            // The species dictates the bank, so neither typing nor the search may change it until
            // another species releases it.
            banco.edit->setEnabled(false);
            banco.button->setEnabled(false);
            mora = r->ParamByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).toDouble();
            multa = r->ParamByName(QStringLiteral("MULTA")).toDouble();
        }
    }
    // The boleto page's buttons follow the new species.
    HabilitaBotoesBoleto();
}

// Does two separate jobs when the value is left. On a new title it converts the value at today's
// rate; on a title of origin D it derives the daily interest and the fine, and decides whether
// their fields can be typed in.
void TF_Titulo_Receber_Novo_Detalhe::ValorExit() {
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    const double valor = value(QStringLiteral("VALOR")).toDouble();
    // Only an insert converts. Changing the value of an existing title leaves its converted
    // amounts and its rate as they were stored.
    if (q.State() == DatasetState::Insert) {
        QVariant taxa = session_.SelectValue(QStringLiteral("SELECT praxo_fin.valor_indice(:indice, current_date)"),
                                             {{QStringLiteral("indice"), value(QStringLiteral("CODIGO_INDICE"))}});
        // Without a rate for today the value converts one to one. With value 1000 and rate 5.25,
        // VALOR_CONVERTIDO and VALOR_ATUALIZADO become 5250. For an index other than 1,
        // VALOR_ABERTO is also 5250 and VALOR_TOTAL_CONVERTIDO keeps the 1000.
        const double cotacao = taxa.isNull() ? 1 : taxa.toDouble();
        if (value(QStringLiteral("CODIGO_INDICE")).toInt() != 1) {
            set(QStringLiteral("VALOR_ABERTO"), valor * cotacao);
            set(QStringLiteral("VALOR_TOTAL_CONVERTIDO"), valor);
        }
        set(QStringLiteral("VALOR_CONVERTIDO"), valor * cotacao);
        set(QStringLiteral("VALOR_ATUALIZADO"), valor * cotacao);
        set(QStringLiteral("VALOR_CAMBIO"), cotacao);
        set(QStringLiteral("COTACAO_HOJE"), cotacao);
    }
    if (text(QStringLiteral("ORIGEM")) != QLatin1String("D"))
        return;
    QString calculoMora, calculoMulta;
    // The two settings are read in turn, so if the second read fails the first keeps its value and
    // only calculoMulta stays empty.
    try {
        calculoMora = BuscaConfig(session_, QStringLiteral("calculo_mora")).toString();
        calculoMulta = BuscaConfig(session_, QStringLiteral("calculo_multa")).toString();
    } catch (const std::exception&) {
        // A failing read counts as another method.
    }
    // Both results are optional. A present amount is written and its field closed; an absent one
    // means the user types it, so the field is opened and its content left alone.
    const InterestAndFine r = CalculaMoraMulta(valor, mora, multa, calculoMora, calculoMulta);
    if (r.moraDiaria && inEdit())
        set(QStringLiteral("MORA_DIARIA"), *r.moraDiaria);
    // Outside the edit test on purpose of the result alone: the field's state follows the
    // calculation even when nothing may be written to the row.
    Edit(QStringLiteral("MORA_DIARIA"))->setEnabled(!r.moraDiaria);
    SetLock(Edit(QStringLiteral("MORA_DIARIA")), r.moraDiaria ? FieldLock::Locked : FieldLock::Editable);
    if (r.multa && inEdit())
        set(QStringLiteral("MULTA"), *r.multa);
    Edit(QStringLiteral("MULTA"))->setEnabled(!r.multa);
    SetLock(Edit(QStringLiteral("MULTA")), r.multa ? FieldLock::Locked : FieldLock::Editable);
}

// Bank and account --------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::limpaContaCorrente() {
    if (!inEdit())
        return;
    for (const char* f : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        set(QLatin1String(f), {});
}

// Remembers the bank as it stands on entry, so BancoExit can tell a change from a mere pass
// through the field. A blank bank is remembered as 0.
void TF_Titulo_Receber_Novo_Detalhe::BancoEnter() { OldCodBanco = value(QStringLiteral("CODIGO_BANCO")).toDouble(); }

// Names the bank and, where the setting conta_corrente_titulo_receber is 1, proposes its default
// account. NewCodBanco is updated before the early returns, so it is current even when nothing
// else happens.
void TF_Titulo_Receber_Novo_Detalhe::BancoExit() {
    NewCodBanco = value(QStringLiteral("CODIGO_BANCO")).toDouble();
    if (!inEdit() || value(QStringLiteral("CODIGO_BANCO")).isNull())
        return;
    lookupDescricao(QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"), QStringLiteral("codigo_banco"),
                    QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME_BANCO"));
    // Tabbing through an unchanged bank stops here; otherwise the default would overwrite an
    // account the user had picked.
    if (BuscaConfig(session_, QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || NewCodBanco == OldCodBanco)
        return;
    QString sql = QStringLiteral(
        "SELECT cc.sequencial_conta_corrente, cc.numero_conta\n"
        "  FROM praxo_fin.banco b JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = b.seq_conta_corrente_default\n"
        " WHERE b.codigo_banco = :banco");
    Params params{{QStringLiteral("banco"), value(QStringLiteral("CODIGO_BANCO"))}};
    // The condition and its parameter are added together, so the statement never names an empresa
    // that was not bound.
    if (nUtilizaEmpresaLocal == 1) {
        sql += QStringLiteral(" AND ") + kEmpresaFilial;
        params.Set(QStringLiteral("empresa"), value(QStringLiteral("CODIGO_EMPRESA")));
    }
    auto q = AbreConsulta(session_, sql, params);
    // Without a default account that has a number, the account fields stay as they are. The
    // account's name is not filled here; ValidaContaCorrente writes it when it checks the account.
    if (!q->IsEmpty() && !q->FieldByName(QStringLiteral("numero_conta")).IsNull()) {
        set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), q->FieldByName(QStringLiteral("sequencial_conta_corrente")).Value());
        set(QStringLiteral("NUMERO_CONTA"), q->FieldByName(QStringLiteral("numero_conta")).Value());
    }
}

// Opens the account search for the title's bank and returns the chosen value, null when nothing
// was chosen. An empty optional means no company is passed at all, which differs from passing a
// company that is null. Callers ask for column 5 and use the result as sequencial_conta_corrente.
QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    const std::optional<QVariant> empresa =
        nUtilizaEmpresaLocal == 1 ? std::optional<QVariant>(value(QStringLiteral("CODIGO_EMPRESA_LOCAL"))) : std::nullopt;
    return AbrePesquisa(session_, this, PesquisaContaCorrenteTitulo(value(QStringLiteral("CODIGO_BANCO")), empresa, colunaRetorno));
}

// Fills the account's name from its id. For an unknown id it returns false and leaves the name as
// it was.
bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(double sequencial_conta_corrente) {
    const auto r = BuscaRegistro(session_, QStringLiteral("praxo_fin.conta_corrente"), QStringLiteral("nome"),
                                 QStringLiteral("sequencial_conta_corrente"), {}, sequencial_conta_corrente);
    if (!r)
        return false;
    set(QStringLiteral("NOME_CONTA_CORRENTE"), r->ParamByName(QStringLiteral("NOME")));
    return true;
}

// Notes that the number was edited; NumeroContaExit does its search only when this flag is set.
void TF_Titulo_Receber_Novo_Detalhe::NumeroContaChange() {
    if (inEdit())
        PesquisarConta = true;
}

// Turns the typed number into an account id and name. No match blanks both, one match fills them,
// and several open the search for the user to decide.
void TF_Titulo_Receber_Novo_Detalhe::NumeroContaExit() {
    if (!PesquisarConta)
        return;
    // Dropped before the work starts, so an early return or a failure does not repeat the search
    // for the same number. ValidaContaCorrente raises it again when it refuses the account.
    PesquisarConta = false;
    try {
        if (text(QStringLiteral("NUMERO_CONTA")).isEmpty()) {
            set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), {});
            set(QStringLiteral("NOME_CONTA_CORRENTE"), {});
            return;
        }
        // The bank is reached through the account's branch, so the same number at another bank
        // does not match.
        QString filtro = QStringLiteral("cc.numero_conta = :numero AND a.codigo_banco = :banco");
        Params params{{QStringLiteral("numero"), value(QStringLiteral("NUMERO_CONTA"))},
                      {QStringLiteral("banco"), value(QStringLiteral("CODIGO_BANCO"))}};
        if (nUtilizaEmpresaLocal == 1) {
            filtro += QStringLiteral(" AND ") + kEmpresaFilial;
            params.Set(QStringLiteral("empresa"), value(QStringLiteral("CODIGO_EMPRESA_LOCAL")));
        }
        // Two rows are enough to tell one account from several.
        Dataset conta;
        session_.Select(conta,
                        QStringLiteral("SELECT cc.sequencial_conta_corrente, cc.nome FROM praxo_fin.conta_corrente cc\n"
                                       "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
                                       " WHERE ") + filtro + QStringLiteral("\n LIMIT 2"),
                        params);
        if (conta.RecordCount() < 2) {
            // The one account of that number under the title's bank (another bank's account
            // of the same number is not this one).
            const bool achou = !conta.IsEmpty();
            set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), achou ? conta.Fields(0).Value() : QVariant());
            set(QStringLiteral("NOME_CONTA_CORRENTE"), achou ? conta.Fields(1).Value() : QVariant());
            return;
        }
        ShowWarning(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                                   "desejada na pesquisa a seguir!"));
        const QVariant escolhido = pesquisaContaCorrente(5);
        if (escolhido.isNull()) {
            set(QStringLiteral("NUMERO_CONTA"), {});
            set(QStringLiteral("NOME_CONTA_CORRENTE"), {});
            return;
        }
        set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), escolhido);
        BuscarDadosConta(escolhido.toDouble());
    } catch (const std::exception&) {
        // A failed query ends with the account fields blank instead of an error message, so no id
        // is left beside a number it was not found for.
        limpaContaCorrente();
    }
}

// Checks the account against the bank and moves the title to the correspondent account where there
// is one. It compares the current pair with old_banco and old_conta, which the last completed run
// left behind. A refusal is meant to leave before those are updated, so the same account is
// checked again next time.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    new_banco = value(QStringLiteral("CODIGO_BANCO")).toDouble();
    new_conta = value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    QWidget* foco = Edit(QStringLiteral("NUMERO_CONTA"));
    // A title with a settlement date skips the checks and the swap; only the remembered pair is
    // brought up to date.
    if (value(QStringLiteral("DATA_BAIXA")).isNull()) {
        const bool semNumero = text(QStringLiteral("NUMERO_CONTA")).isEmpty();
        // A change of either half is enough to check again, because the same account id under
        // another bank is no longer valid.
        if (!semNumero && (old_conta != new_conta || old_banco != new_banco)) {
            auto consulta = AbreConsulta(
                session_,
                QStringLiteral("SELECT cc.nome, cc.sequencial_conta_corrente, cc.numero_conta, b.codigo_banco,\n"
                               "       b.banco_correspondente, cc.seq_conta_correspondente,\n"
                               "       cr.numero_conta AS numero_conta_corres, cr.nome AS nome_conta_corres,\n"
                               "       ar.codigo_banco AS banco_corres, cc.codigo_empresa\n"
                               "  FROM praxo_fin.conta_corrente cc\n"
                               "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
                               "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco\n"
                               "  LEFT JOIN praxo_fin.conta_corrente cr ON cr.sequencial_conta_corrente = cc.seq_conta_correspondente\n"
                               "  LEFT JOIN praxo_fin.agencia ar ON ar.sequencial_agencia = cr.sequencial_agencia\n"
                               " WHERE cc.numero_conta = :numero AND a.codigo_banco = :banco\n"
                               " ORDER BY cc.sequencial_conta_corrente"),
                {{QStringLiteral("numero"), value(QStringLiteral("NUMERO_CONTA")).toLongLong()},
                 {QStringLiteral("banco"), value(QStringLiteral("CODIGO_BANCO"))}});
            // Borrowed from consulta, which owns the query, so the pointer is good only inside
            // this block.
            Query* conta = consulta->IsEmpty() ? nullptr : consulta.get();
            // Sets the state for another attempt before refusing: the flag makes NumeroContaExit
            // search again, and id and name go blank while the typed number stays for correction.
            // The code after each call uses conta at once, so it depends on recusa not returning.
            auto invalida = [&](const QString& mensagem) {
                PesquisarConta = true;
                set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), {});
                set(QStringLiteral("NOME_CONTA_CORRENTE"), {});
                recusa(MessageKind::Error, mensagem, foco);
            };
            if (!conta)
                invalida(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
            if (nUtilizaEmpresaLocal == 1 &&
                conta->FieldByName(QStringLiteral("codigo_empresa")).AsString().toDouble() != value(QStringLiteral("CODIGO_EMPRESA_LOCAL")).toDouble())
                invalida(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
            // Taken before the swap, which puts the correspondent's name in NOME_CONTA_CORRENTE
            // and needs this one for NOME_CONTA_CORRES.
            const QString nome = conta->FieldByName(QStringLiteral("nome")).AsString();
            set(QStringLiteral("NOME_CONTA_CORRENTE"), nome);
            // Both conditions are needed: the bank is marked as a correspondent bank and the
            // account names another account. A null link converts to 0 and counts as none.
            const bool correspondente = conta->FieldByName(QStringLiteral("banco_correspondente")).AsString().toInt() == 1 &&
                                        conta->FieldByName(QStringLiteral("seq_conta_correspondente")).AsString().toDouble() != 0;
            // Example of the swap: account 10 at bank 5 points to account 20 at bank 8. The title
            // ends with SEQUENCIAL_CONTA_CORRENTE 20 and CODIGO_BANCO 8, while
            // SEQ_CONTA_CORRESPONDENTE is 10 and BANCO_CORRESPONDENTE is 5. Without a
            // correspondent the id stays 10 and those last two are blanked.
            if (!correspondente) {
                set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta->FieldByName(QStringLiteral("sequencial_conta_corrente")).AsString().toLongLong());
                set(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), {});
                set(QStringLiteral("BANCO_CORRESPONDENTE"), {});
            } else {
                // The title moves to the correspondent account; the chosen one is kept as
                // the correspondent.
                const QString banco = conta->FieldByName(QStringLiteral("codigo_banco")).AsString();
                set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta->FieldByName(QStringLiteral("seq_conta_correspondente")).AsString().toLongLong());
                set(QStringLiteral("CODIGO_BANCO"), conta->FieldByName(QStringLiteral("banco_corres")).AsString().toInt());
                set(QStringLiteral("NUMERO_CONTA"), conta->FieldByName(QStringLiteral("numero_conta_corres")).AsString().toLongLong());
                set(QStringLiteral("NOME_CONTA_CORRENTE"), conta->FieldByName(QStringLiteral("nome_conta_corres")).AsString());
                set(QStringLiteral("NOME_BANCO_CORRESPONDENTE"),
                    BuscaValor(session_, QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"), QStringLiteral("codigo_banco"), {}, banco.toInt()));
                set(QStringLiteral("NOME_CONTA_CORRES"), nome);
                set(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), conta->FieldByName(QStringLiteral("sequencial_conta_corrente")).AsString().toLongLong());
                set(QStringLiteral("BANCO_CORRESPONDENTE"), banco.toInt());
                set(QStringLiteral("NUMERO_CONTA_CORRES"), conta->FieldByName(QStringLiteral("numero_conta")).AsString().toLongLong());
            }
        } else if (semNumero && old_conta != new_conta && !value(QStringLiteral("BANCO_CORRESPONDENTE")).isNull()) {
            // Reached when the number is blank, the account id has changed and a correspondent
            // bank is still recorded. An account whose ativa is "S" is refused; any other answer
            // goes on to the clearing below.
            const QVariant ativa = BuscaValor(session_, QStringLiteral("praxo_fin.conta_corrente"), QStringLiteral("ativa"),
                                              QStringLiteral("sequencial_conta_corrente"), {},
                                              value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")));
            if (ativa.toString() == QLatin1String("S")) {
                PesquisarConta = true;
                set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), {});
                recusa(MessageKind::Warning, QStringLiteral("Número da conta inválido! Verifique!"), foco);
            }
        }
        // A blank number means no account, so the correspondent's data goes with it. Fields
        // already null are not written again. CODIGO_BANCO is not in the list and stays.
        if (semNumero)
            for (const char* f : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
                if (!value(QLatin1String(f)).isNull())
                    set(QLatin1String(f), {});
    }
    // Read again from the fields instead of copied from new_banco and new_conta, because the swap
    // or the clearing may have changed them. After a move from bank 5 to bank 8, old_banco must be
    // 8, or the next run would see a change nobody made.
    old_banco = value(QStringLiteral("CODIGO_BANCO")).toDouble();
    old_conta = value(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
}

// Currency, discount and due date ----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::IndiceExit() {
    const QVariant nacional = BuscaConfig(session_, QStringLiteral("moeda_nacional"));
    const QVariant indice = value(QStringLiteral("CODIGO_INDICE"));
    // A blank index does not count as foreign, so the rate label is hidden for it.
    const bool estrangeira = !indice.isNull() && indice.toInt() != nacional.toInt();
    if (!inEdit())
        return;
    set(QStringLiteral("DESCRICAO_INDICE"),
        indice.isNull() ? QVariant() : BuscaValor(session_, QStringLiteral("praxo_fin.indice"), QStringLiteral("descricao"),
                                                  QStringLiteral("codigo_indice"), {}, indice));
    if (estrangeira) {
        // The database builds the whole label text, with the rate at five decimals: 5.25 appears
        // with 25000 after the decimal mark. If there is no rate for today the concatenation is
        // null and the label shows nothing.
        const QVariant cotacao = session_.SelectValue(
            QStringLiteral("SELECT to_char(current_date, 'DD/MM/YYYY') || ' - R$ ' ||\n"
                           "       to_char(praxo_fin.valor_indice(:indice, current_date), 'FM9999D00000')"),
            {{QStringLiteral("indice"), indice}});
        // Shown in its label; the row keeps it only where its query has the column.
        if (lista_.Q_Titulo_Receber->FindField(QStringLiteral("COTACAO_DIA")))
            set(QStringLiteral("COTACAO_DIA"), cotacao);
        Label_CotacaoDia->setText(cotacao.toString());
    }
    // Also hides the label when the index returns to the national currency, so the rate of the
    // earlier index does not stay visible.
    Label_CotacaoDia->setVisible(estrangeira);
}

// Opens the date while the discount is being typed, before it is known whether there will be one;
// AjustaDataDesconto closes it again on exit if the discount is 0.
void TF_Titulo_Receber_Novo_Detalhe::DescontoEnter() { SetLock(Edit(QStringLiteral("DATA_DESCONTO")), FieldLock::Editable); }

void TF_Titulo_Receber_Novo_Detalhe::DescontoExit() {
    // Stores an explicit 0 for a discount left blank, so the row does not keep a null there.
    if (inEdit() && value(QStringLiteral("DESCONTO")).isNull())
        set(QStringLiteral("DESCONTO"), 0.0);
    AjustaDataDesconto();
}

// Keeps the discount date in step with the discount. A disabled discount field locks the date and
// leaves its value; a discount of 50 leaves the date as it is, still open for typing; a discount
// of 0 clears the date, unless the title is settled, and locks it.
void TF_Titulo_Receber_Novo_Detalhe::AjustaDataDesconto() {
    TDBEdit* data = Edit(QStringLiteral("DATA_DESCONTO"));
    if (!Edit(QStringLiteral("DESCONTO"))->isEnabled()) {
        SetLock(data, FieldLock::Locked);
        return;
    }
    if (value(QStringLiteral("DESCONTO")).toDouble() != 0)
        return;
    // A settled title keeps the date its settlement saw, even beside no discount.
    if (inEdit() && !liquidado() && !value(QStringLiteral("DATA_DESCONTO")).isNull())
        set(QStringLiteral("DATA_DESCONTO"), {});
    SetLock(data, FieldLock::Locked);
}

// Switches both fields together. The enabled state given to DESCONTO here is also what
// AjustaDataDesconto tests first, so after disabling, the date stays locked whatever the discount
// is.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilita) {
    for (const char* f : {"DESCONTO", "DATA_DESCONTO"}) {
        Edit(QLatin1String(f))->setEnabled(habilita);
        SetLock(Edit(QLatin1String(f)), habilita ? FieldLock::Editable : FieldLock::Locked);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::VencimentoOriginalExit() {
    // The due date follows the original one only on a new title or when gerou_parcela is 1. On
    // other existing titles the two dates may differ, and the copy would overwrite the current due
    // date.
    if (lista_.Q_Titulo_Receber->State() != DatasetState::Insert && gerou_parcela != 1)
        return;
    set(QStringLiteral("DATA_VENCIMENTO"), value(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")));
    Edit(QStringLiteral("DATA_VENCIMENTO"))->setEnabled(false);
    // A disabled widget cannot take the focus, so it is sent past the due date to the index,
    // provided the form is visible and that field can accept it.
    if (isVisible() && Edit(QStringLiteral("CODIGO_INDICE"))->isEnabled())
        Edit(QStringLiteral("CODIGO_INDICE"))->setFocus();
}

// Searches ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::search(const QString& field) {
    if (TDBEdit* e = Edit(field); e && isVisible())
        e->setFocus();
    if (field == QLatin1String("NUMERO_CONTA")) {
        const QVariant id = pesquisaContaCorrente(5);
        if (id.isNull())
            return;
        set(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), id);
        const auto r = BuscaRegistro(session_, QStringLiteral("praxo_fin.conta_corrente"), QStringLiteral("numero_conta, nome"),
                                     QStringLiteral("sequencial_conta_corrente"), {}, id);
        if (r) {
            set(QStringLiteral("NUMERO_CONTA"), r->ParamByName(QStringLiteral("NUMERO_CONTA")));
            set(QStringLiteral("NOME_CONTA_CORRENTE"), r->ParamByName(QStringLiteral("NOME")));
        }
        // The id is already known from the choice, so the number just written must not start
        // another search on exit; for a number shared by several accounts that would ask the user
        // a second time.
        PesquisarConta = false;
        return;
    }
    // Built anew for each search, so a change of client or company on the form applies to the next
    // search at once.
    ContextoPesquisaTitulo contexto;
    contexto.cliente = value(QStringLiteral("CODIGO_CLIENTE"));
    contexto.empresa = value(QStringLiteral("CODIGO_EMPRESA"));
    contexto.empresaLocal = value(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    contexto.filtraAgente = BuscaConfig(session_, QStringLiteral("filtra_agente_titulo_receber")).toInt() == 1;
    contexto.planoUnificado = plano_contas_unificado == 1;
    if (field == QLatin1String("CODIGO_OBJETO_CUSTO") && plano_contas_unificado == 1) {
        // The commitment's ledger account decides first: its single cost object fills the
        // field, none leaves nothing to choose, several narrow the search to its own.
        verifica_conta_contabil(value(QStringLiteral("CODIGO_EMPENHO")));
        // The button's state is the verdict of verifica_conta_contabil. When it is disabled, the
        // cost object was either filled with the single one or cleared, and there is nothing to
        // search.
        if (!Campos[field].button->isEnabled())
            return;
        // With 3 linked objects the search is limited to this ledger account. With none linked but
        // a cost centre present, it opens without that limit.
        if (Q_ContaContabil.value(QStringLiteral("POSSUI_OBJETO_CUSTO")).toInt() > 1)
            contexto.contaContabil = Q_ContaContabil.value(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    }
    const std::optional<Pesquisa> b = PesquisaCampoTitulo(field, contexto);
    // A field for which no search is defined ends here without a message.
    if (!b)
        return;
    const QVariant escolhido = AbrePesquisa(session_, this, *b);
    // Closing the search without a choice leaves the field's present code untouched.
    if (escolhido.isNull())
        return;
    set(field, escolhido);
    // The code is stored first, so an exit rule such as ClienteExit, which reads the field back,
    // finds the chosen code and not the earlier one.
    if (TDBEdit* e = Edit(field))
        ExitAfterChoice(e);
}

} // namespace praxo
