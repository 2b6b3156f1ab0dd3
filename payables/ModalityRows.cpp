// The payment instructions of the title editor: the instruction rows with their totals, the
// defaults of a new row, the portfolio value the rows leave open and the checks a row
// passes before it is written. The modality form edits the current row; whatever way it
// saves, the checks run in the row's before-post.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "InstructionSave.h"
#include "PayableQuery.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"

#include "payables/bank/TF_Banco.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payments/files/TaxNumbers.h"
#include "routines/text/CheckDigits.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/ModalPresenter.h"
#include "platform/DatasetHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

namespace praxo {
namespace {

// A stored row shows the payee's account and PIX key column by column as stored, else as the
// supplier holds them, else (the account) from the supplier entity's first active account.
const char* const kSqlModalidade =
    "/*PRG #4044*/ SELECT r.*, bm.nome AS banco_modalidade, bm.leiaute_pagfor, bc.nome AS banco_credito,\n"
    "       t.valor_total_lancado, t.valor_total_rejeitado, t.valor_total_liquidado,\n"
    "       substr(r.linha_digitavel_boleto, 1, 12) AS linha_digitavel_bloco1,\n"
    "       substr(r.linha_digitavel_boleto, 13, 12) AS linha_digitavel_bloco2,\n"
    "       substr(r.linha_digitavel_boleto, 25, 12) AS linha_digitavel_bloco3,\n"
    "       substr(r.linha_digitavel_boleto, 37, 12) AS linha_digitavel_bloco4\n"
    "  FROM praxo_fin.titulo_pagar_modalidade m\n"
    "  JOIN praxo_fin.titulo_pagar tp ON tp.sequencial_titulo_pagar = m.sequencial_titulo_pagar\n"
    "  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = tp.codigo_fornecedor\n"
    "  LEFT JOIN LATERAL (SELECT * FROM praxo_fin.conta_corrente_entidade e\n"
    "        WHERE e.id_entidade = f.id_entidade AND e.ativa = 1 ORDER BY e.id_conta_corrente_entidade LIMIT 1) c ON true\n"
    " CROSS JOIN LATERAL jsonb_populate_record(m, jsonb_build_object(\n"
    "       'codigo_banco_fornecedor', coalesce(m.codigo_banco_fornecedor, f.codigo_banco, c.codigo_banco),\n"
    "       'codigo_agencia_fornecedor', coalesce(nullif(trim(m.codigo_agencia_fornecedor), ''),\n"
    "                                             f.codigo_agencia::text, c.codigo_agencia::text),\n"
    "       'digito_agencia_fornecedor', coalesce(nullif(trim(m.digito_agencia_fornecedor), ''),\n"
    "                                             f.digito_agencia, c.digito_agencia),\n"
    "       'conta_corrente_fornecedor', coalesce(nullif(trim(m.conta_corrente_fornecedor), ''),\n"
    "                                             f.conta_corrente_fornecedor::text, c.conta_corrente::text),\n"
    "       'digito_conta_fornecedor', coalesce(nullif(trim(m.digito_conta_fornecedor), ''),\n"
    "                                           f.digito_conta_corrente, c.digito_conta),\n"
    "       'tipo_pessoa_favorecido', coalesce(nullif(trim(m.tipo_pessoa_favorecido), ''), f.tipo_pessoa),\n"
    "       'tipo_chave', coalesce(nullif(trim(m.tipo_chave), ''), f.tipo_chave),\n"
    "       'chave_pix', coalesce(nullif(trim(m.chave_pix), ''), f.chave_pix))) r\n"
    "  LEFT JOIN praxo_fin.banco bm ON bm.codigo_banco = r.codigo_banco_modalidade\n"
    "  LEFT JOIN praxo_fin.banco bc ON bc.codigo_banco = r.codigo_banco_fornecedor\n"
    " CROSS JOIN LATERAL (\n"
    "       SELECT coalesce(sum(x.valor), 0) AS valor_total_lancado,\n"
    "              coalesce(sum(x.valor) FILTER (WHERE EXISTS (SELECT 1 FROM praxo_fin.item_pagamento_eletronico i\n"
    "                 WHERE i.id_titulo_pagar_modalidade = x.id_titulo_pagar_modalidade AND i.retorno = 'R')), 0)\n"
    "                AS valor_total_rejeitado,\n"
    "              coalesce(sum(x.valor) FILTER (WHERE EXISTS (SELECT 1 FROM praxo_fin.item_pagamento_eletronico i\n"
    "                 WHERE i.id_titulo_pagar_modalidade = x.id_titulo_pagar_modalidade AND i.retorno = 'O')), 0)\n"
    "                AS valor_total_liquidado\n"
    "         FROM praxo_fin.titulo_pagar_modalidade x WHERE x.sequencial_titulo_pagar = m.sequencial_titulo_pagar) t\n"
    " WHERE m.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
    " ORDER BY m.id_titulo_pagar_modalidade";

// Columns the statement works out; they are shown, never written.
const char* const kCalculadas[] = {"BANCO_MODALIDADE",       "LEIAUTE_PAGFOR",         "BANCO_CREDITO",
                                   "VALOR_TOTAL_LANCADO",    "VALOR_TOTAL_REJEITADO",  "VALOR_TOTAL_LIQUIDADO",
                                   "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                   "LINHA_DIGITAVEL_BLOCO4"};

// Brings a double to whole cents, so that stored and computed values can be compared with == and
// !=.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

// Sets up the instruction query and ties its events to this editor: opening recomputes the
// portfolio value, inserting fills the defaults, posting runs the checks. The handlers keep
// `this`, so the query must not outlive the editor; modalidade_ owns it and Q_Titulo_Modalidade is
// a plain pointer to the same object.
void TF_Titulo_Pagar_Detalhe::criaModalidade() {
    modalidade_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_Titulo_Modalidade"));
    Q_Titulo_Modalidade = modalidade_.get();
    Q_Titulo_Modalidade->SQL = QString::fromUtf8(kSqlModalidade);
    // The statement joins several tables, so the table to write to and its key are named here.
    Q_Titulo_Modalidade->UpdateTable = QStringLiteral("praxo_fin.titulo_pagar_modalidade");
    Q_Titulo_Modalidade->KeyFields = {QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")};
    // Changes to rows are held in the query until they are applied to the database.
    Q_Titulo_Modalidade->SetCachedUpdates(true);
    // On each opening the worked-out columns are taken out of the updates first, as
    // titulo_pagar_modalidade is not where they come from; then the portfolio value and the
    // controls follow the new rows.
    Q_Titulo_Modalidade->AfterOpen = [this](Dataset& d) {
        ExcludeFromUpdates(d, kCalculadas);
        ModalidadeAposAbrir();
    };
    Q_Titulo_Modalidade->AfterInsert = [this](Dataset& d) { ModalidadeAposInserir(d); };
    Q_Titulo_Modalidade->BeforePost = [this](Dataset& d) { ModalidadeAntesDeGravar(d); };
}

// Starts from the net value (0 once the title has a settlement date), takes off what was settled
// without an instruction, and then the instructions not rejected. Net 1000, settled 200, launched
// 500 and rejected 100 give livre 800 and carteira 800 - 400 = 400.
void TF_Titulo_Pagar_Detalhe::ModalidadeAposAbrir() {
    TCachedQuery& m = *Q_Titulo_Modalidade;
    const double liquido = value(QStringLiteral("DATA_BAIXA")).isNull() ? ValorLiquidoCalculado() : 0;
    const double pago = ValorBaixadoSemModalidade();
    const double livre = liquido - pago;
    // The totals are those of the whole title, repeated on each row, so the current row is enough.
    // With no rows there is nothing to read and all that is free stays in the portfolio.
    double carteira = livre;
    if (!m.IsEmpty())
        carteira = livre - (m.FieldByName(QStringLiteral("VALOR_TOTAL_LANCADO")).AsFloat() -
                            m.FieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO")).AsFloat());
    // Shown here; the title's own save stores it (GuardaValorCarteira). Where that save keeps
    // what the title had (settled, or instructions and nothing free), the stored value is shown.
    const bool guardaOQueTinha = !value(QStringLiteral("DATA_BAIXA")).isNull() || (!m.IsEmpty() && livre <= 0);
    // The computed value is not shown below 0, even when the instructions exceed what is free.
    ValorCarteira = guardaOQueTinha ? lista_.Q_TituloPagar->FieldByName(QStringLiteral("VALOR_CARTEIRA")).AsFloat()
                                    : std::max(0.0, m.IsEmpty() ? livre : carteira);
    if (auto* label = qobject_cast<QLineEdit*>(Controle(QStringLiteral("edtValorCarteira"))))
        label->setText(FormatFloat(u"##,###,##0.00", ValorCarteira));
    // Taken from the computed amount and not from ValorCarteira, which may be the stored value. A
    // settled title starts from 0, so a stored portfolio value does not open the button for a new
    // instruction.
    carteiraLivre_ = carteira > 0;
    semInstrucoes_ = m.IsEmpty();
    // Must come after the two flags above are set, as it reads both.
    AplicaRegrasModalidade();
}

// Repeats the computation of ModalidadeAposAbrir for storing, and the two must stay in step or the
// tab shows one value and the title keeps another. The instruction totals come from the database
// here, so the instruction query need not be open.
void TF_Titulo_Pagar_Detalhe::GuardaValorCarteira() {
    // An open title keeps the part of its net value no instruction covers, as the
    // instructions' tab shows it; a settled one keeps what it had.
    if (!value(QStringLiteral("DATA_BAIXA")).isNull())
        return;
    const TotaisInstrucoes t = TotaisDasInstrucoes(session_, value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    const double livre = ValorLiquidoCalculado() - ValorBaixadoSemModalidade();
    // With instructions and nothing free, the title keeps its stored value; ModalidadeAposAbrir
    // shows the stored one in the same case.
    if (t.linhas > 0 && livre <= 0)
        return;
    // t.total already leaves out the rejected instructions, so with 800 free, 500 launched and 100
    // rejected this is 800 - 400 = 400.
    ValorCarteira = std::max(0.0, centavos(t.linhas > 0 ? livre - t.total : livre));
    Field& guardado = lista_.Q_TituloPagar->FieldByName(QStringLiteral("VALOR_CARTEIRA"));
    // Written when empty or different by at least a cent, so that saving an unchanged title does
    // not touch the field. Both sides are rounded the same way, which makes the exact comparison
    // valid.
    if (guardado.IsNull() || centavos(guardado.AsFloat()) != ValorCarteira)
        guardado.SetAsFloat(ValorCarteira);
    if (auto* label = qobject_cast<QLineEdit*>(Controle(QStringLiteral("edtValorCarteira"))))
        label->setText(FormatFloat(u"##,###,##0.00", ValorCarteira));
}

// Uses the flags left by the last opening of the instruction query, so it can be called again when
// the editor's state changes without reading the rows anew.
void TF_Titulo_Pagar_Detalhe::AplicaRegrasModalidade() {
    // A visit that may not save enables nothing.
    const bool gravavel = AtivaOuDesativa && !somenteLeitura_ && !ReadOnlyVisit();
    // A control is enabled when the title may be saved, its own rule holds and no lock forbids it;
    // a name without a recorded lock counts as allowed. A rule can therefore not reopen what a
    // lock has closed.
    auto aplica = [this, gravavel](const char* name, bool regra) {
        if (QWidget* w = Controle(QLatin1String(name)))
            w->setEnabled(gravavel && regra && habilitadoPorTrava_.value(QLatin1String(name), true));
    };
    // A new instruction needs an amount left in the portfolio. The payee can be changed while the
    // title has no instructions.
    aplica("SpeedButton1", carteiraLivre_);
    aplica("edtFavorecido", semInstrucoes_);
    aplica("btnFavorecido", semInstrucoes_);
}

// Runs right after a row is added and before the user sees it. It fills the key, the title, a
// first modality, the amount still to be instructed and the payee's account.
void TF_Titulo_Pagar_Detalhe::ModalidadeAposInserir(Dataset& d) {
    const QVariant titulo = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    // Skips a field the query lacks and a null or empty value, so a blank in the supplier's record
    // leaves the row's field untouched. A 0 is not empty and is written.
    auto put = [&d](const char* field, const QVariant& v) {
        if (Field* f = const_cast<Field*>(d.FindField(QLatin1String(field))); f && !v.isNull() && !v.toString().isEmpty())
            f->SetValue(v);
    };
    // The key is drawn at once, so the row is identifiable before it is saved.
    put("ID_TITULO_PAGAR_MODALIDADE", ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_titulo_pagar_modalidade")));
    put("SEQUENCIAL_TITULO_PAGAR", titulo);
    put("MODALIDADE_PAGAMENTO", QStringLiteral("01"));
    put("DESCRICAO_MODALIDADE", QStringLiteral("Crédito Conta Corrente"));
    for (const char* zero : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        put(zero, 0);
    put("CODIGO_INDICE", 1);
    const TotaisInstrucoes t = TotaisDasInstrucoes(session_, titulo);
    // Proposes the title's updated value less the instructions that are neither rejected nor
    // settled. With 1000 updated, 600 in instructions and 200 of them settled, it offers 1000 -
    // 400 = 600.
    put("VALOR", centavos(value(QStringLiteral("VALOR_ATUALIZADO")).toDouble() - (t.total - t.baixada)));
    // The supplier's account, else its entity's first active account; its PIX key.
    const QVariantList f = LinhaUnica(
        session_,
        QStringLiteral(
            "SELECT coalesce(f.codigo_banco, c.codigo_banco) AS banco, coalesce(f.codigo_agencia, c.codigo_agencia)::text AS agencia,\n"
            "       CASE WHEN f.codigo_banco IS NULL THEN c.digito_agencia ELSE f.digito_agencia END AS digito_agencia,\n"
            "       coalesce(f.conta_corrente_fornecedor, c.conta_corrente)::text AS conta,\n"
            "       CASE WHEN f.codigo_banco IS NULL THEN c.digito_conta ELSE f.digito_conta_corrente END AS digito_conta,\n"
            "       f.tipo_pessoa, f.tipo_chave, f.chave_pix, f.tipo_conta\n"
            "  FROM praxo_mat.fornecedor f\n"
            "  LEFT JOIN LATERAL (SELECT * FROM praxo_fin.conta_corrente_entidade e\n"
            "        WHERE e.id_entidade = f.id_entidade AND e.ativa = 1 ORDER BY e.id_conta_corrente_entidade LIMIT 1) c ON true\n"
            " WHERE f.codigo_fornecedor = :f"),
        {{QStringLiteral("f"), value(QStringLiteral("CODIGO_FORNECEDOR"))}});
    // The list is empty when the title has no supplier on record; the row then keeps the defaults
    // set above and gets account type 1 below.
    if (!f.isEmpty()) {
        // The names follow the order of the first eight columns of the SELECT, and a change to one
        // needs the same change in the other. The ninth, tipo_conta, is used separately below.
        const char* campos[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_PESSOA_FAVORECIDO",
                                "TIPO_CHAVE", "CHAVE_PIX"};
        for (int i = 0; i < 8; ++i)
            put(campos[i], f[i]);
    }
    // Anything but "2" becomes "1". The rules for banks 237 and 341 later turn these into "02" and
    // "01" for their PIX modalities.
    put("TIPO_CONTA", !f.isEmpty() && f[8].toString().trimmed() == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
}

// Hands the row to the shared save rule together with the title's amounts as this editor holds
// them. When the rule refuses, its exception passes through here and the row is not posted.
void TF_Titulo_Pagar_Detalhe::ModalidadeAntesDeGravar(Dataset& d) {
    // Filled by position, so the order must stay that of the struct: key, value, open, updated,
    // net.
    const TituloDaInstrucao titulo{value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), value(QStringLiteral("VALOR")).toDouble(),
                                   value(QStringLiteral("VALOR_ABERTO")).toDouble(),
                                   value(QStringLiteral("VALOR_ATUALIZADO")).toDouble(),
                                   value(QStringLiteral("VALOR_LIQUIDO")).toDouble()};
    VerificaInstrucaoAntesDeGravar(session_, d, titulo, F_Titulo_Pagar_Detalhe_Modalidade);
}

// Copies what the modality form needs to know of the title into its context. It is called before
// the form is opened, since the form keeps its context between openings and would otherwise show
// the payee of an earlier state. The form must exist by then.
void TF_Titulo_Pagar_Detalhe::preparaModalidade() {
    TF_Titulo_Pagar_Detalhe_Modalidade& f = *F_Titulo_Pagar_Detalhe_Modalidade;
    f.utiliza_devolucao = ModoDevolucao();
    modality::PageContext& c = f.Contexto;
    c.razaoSocialFornecedor = value(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).toString();
    c.tipoPessoaFornecedor = value(QStringLiteral("TIPO_PESSOA_FORNECEDOR")).toString();
    c.cgcFornecedor = value(QStringLiteral("CGC_FORNECEDOR")).toString();
    c.codigoFornecedor = value(QStringLiteral("CODIGO_FORNECEDOR")).toLongLong();
    c.dataEmissao = value(QStringLiteral("DATA_EMISSAO")).toDate();
    c.observacaoPagfor = value(QStringLiteral("OBSERVACAO_PAGFOR")).toString();
    // A separate payee takes the place of the supplier on the instruction.
    c.codigoFavorecido = value(QStringLiteral("CODIGO_FAVORECIDO")).toLongLong();
    c.razaoFavorecido = value(QStringLiteral("RAZAO_FAVORECIDO")).toString();
    c.cgcFavorecido = value(QStringLiteral("CGC_FAVORECIDO")).toString();
    // The account parts stay variants, so a missing value can still be told from an empty text or
    // a 0; the codes above become 0 when missing.
    c.bancoFavorecido = value(QStringLiteral("CODIGO_BANCO_FAVORECIDO_CCE"));
    c.agenciaFavorecido = value(QStringLiteral("AGENCIA_FAVORECIDO_CCE"));
    c.digitoAgenciaFavorecido = value(QStringLiteral("DIGITO_AGENCIA_CCE"));
    c.contaFavorecido = value(QStringLiteral("CONTA_FAVORECIDO_CCE"));
    c.digitoContaFavorecido = value(QStringLiteral("DIGITO_CONTA_FAVORECIDO_CCE"));
    // A title that may not be saved shows its instructions without letting them change.
    f.NotaEntradaFechada = v_nota_entrada_fechado || !AtivaOuDesativa || somenteLeitura_ || ReadOnlyVisit();
    // The bank register is opened from inside the modality form and lives until its window closes.
    // The callback keeps `this`, so the editor must still exist when the form calls it.
    f.CadastroBancos = [this](QWidget* pai) {
        TF_Banco banco(session_, pai);
        RunModal(banco);
    };
}

// Adds an instruction. With the title in edit, it is saved first and then the form works on a new
// row; otherwise the click just puts the title into edit. Either way the rows are read again at
// the end.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    // Tested here as well, so a call that does not come from a click obeys the rules set by
    // AplicaRegrasModalidade.
    if (!Controle(QStringLiteral("SpeedButton1"))->isEnabled())
        return;
    if (emEdicao()) {
        preparaModalidade();
        // An empty layout makes the save rule fall back on the row's own LEIAUTE_PAGFOR, so the
        // one left from an earlier row is not used for the new one.
        F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor.clear();
        if (ModoDevolucao()) {
            // In return mode this method adds the row itself, which triggers the defaults, and
            // then shows the form; in the other mode the form's NovoRegistro is handed the query.
            Gravar(q);
            Q_Titulo_Modalidade->Append();
            RunModal(*F_Titulo_Pagar_Detalhe_Modalidade);
        } else {
            Grava();
            // If saving has left the title in browse, it goes back to edit so that the user can
            // carry on with it.
            if (q.State() == DatasetState::Browse)
                q.Edit();
            F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(*Q_Titulo_Modalidade);
        }
    }
    // Also covers return mode, where the title is not put back into edit right after its save.
    if (!emEdicao() && !q.IsEmpty())
        q.Edit();
    // Reading the rows again brings fresh totals and, through AfterOpen, a new portfolio value and
    // new enabled states.
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->Open();
}

// Opens the current instruction for change. Nothing happens when the query is closed or has no
// row.
void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    if (!Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty())
        return;
    PayableQuery& q = *lista_.Q_TituloPagar;
    // A title not yet stored is saved before its instruction is edited; one already stored is not
    // saved here, even when it is in edit.
    if (q.State() == DatasetState::Insert) {
        if (ModoDevolucao())
            Gravar(q);
        else
            Grava();
        if (q.State() == DatasetState::Browse)
            q.Edit();
    }
    // Comes after the possible save, so the context is taken from the title as it stands then.
    preparaModalidade();
    // Passes the layout of this row's bank to the form; the save rule prefers the form's layout
    // over the row's column.
    F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor = Q_Titulo_Modalidade->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    if (ModoDevolucao()) {
        Q_Titulo_Modalidade->Edit();
        RunModal(*F_Titulo_Pagar_Detalhe_Modalidade);
    } else {
        // Outside return mode the form is handed the query and puts the row into edit by its own
        // method.
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(*Q_Titulo_Modalidade);
    }
    // The edited value changes the totals repeated on each row, so the rows are read again.
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->Open();
}

// Removes the current instruction, after testing that the button is enabled and that there is a
// row to remove.
void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!Controle(QStringLiteral("SpeedButton3"))->isEnabled() || !Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty())
        return;
    if (ModoDevolucao()) {
        // With cached updates on, the deletion is first held in the query. It is then applied to
        // the database, and the pending changes are closed after that, in this order, so an error
        // while applying does not leave them marked as done.
        Q_Titulo_Modalidade->Delete();
        Q_Titulo_Modalidade->ApplyToDatabase();
        Q_Titulo_Modalidade->CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(*Q_Titulo_Modalidade);
    }
    // The amount of the removed instruction becomes free again, and reopening puts it into the
    // portfolio value. If that was the last row, it also lets the payee be changed again.
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->Open();
}

} // namespace praxo
