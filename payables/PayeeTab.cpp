// The payee tab of the title editor ("Favorecido"): a supplier whose entity is the favoured
// entity of one of the title supplier's accounts receives the money.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "PayableQuery.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace praxo {

// Builds the payee fields and keeps them in step with the supplier code typed or searched for.
// btnFavorecidoClick writes the chosen code into CODIGO_FAVORECIDO and then runs
// edtFavorecidoExit, the routine that leaving the edit also runs, so both routes end in one
// lookup. That lookup copies the account it finds into the title row, has LegendaCnpj choose
// caption and mask, and reloads the editor. The methods share the current row of
// lista_.Q_TituloPagar, which is put in edit mode before the first write.
void TF_Titulo_Pagar_Detalhe::criaFavorecido(QWidget* tab) {
    auto* g = new QGridLayout(tab);
    struct Campo {
        const char* caption;
        const char* edit;
        const char* field;
    };
    // The order is the layout: the entry at index 0 becomes the editable code with the search
    // button, and the later ones are read-only rows filled by edtFavorecidoExit.
    const Campo campos[] = {{"Favorecido", "edtFavorecido", "CODIGO_FAVORECIDO"}, {"Razão Social", "txtFavorecido", "RAZAO_FAVORECIDO"},
                            {"CNPJ", "txtCNPJ", "CGC_FAVORECIDO"},                {"Banco", "txtBanco", "BANCO_FAV"},
                            {"Agência", "txtAgencia", "CODIGO_AGENCIA_FAV"},      {"Conta", "txtConta", "CONTA_CORRENTE_FAV"}};
    int r = 0;
    for (const Campo& c : campos) {
        auto* label = new QLabel(QString::fromUtf8(c.caption), tab);
        // This caption alone changes at run time, so it is registered by name for LegendaCnpj to
        // find through Controle.
        if (QLatin1String(c.edit) == QLatin1String("txtCNPJ")) {
            label->setObjectName(QStringLiteral("lblCNPJ"));
            controles_[QStringLiteral("lblCNPJ")] = label;
        }
        g->addWidget(label, r, 0);
        TDBEdit* e = addEdit(tab, QLatin1String(c.edit), QLatin1String(c.field));
        if (r > 0) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        g->addWidget(e, r, 1);
        if (r == 0)
            g->addWidget(addButton(tab, QStringLiteral("btnFavorecido"), QStringLiteral("...")), r, 2);
        ++r;
    }
    g->setRowStretch(r, 1);
    // Looked up only after the loop, which is where the edit gets created.
    QLineEdit* favorecido = edits_[QStringLiteral("edtFavorecido")];
    LigaSaida(favorecido, [this] { edtFavorecidoExit(); });
    // The person type is read again whenever this page comes to the front, so caption and mask
    // follow the title now loaded, even if no payee was typed.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, tab](int index) {
        if (PageControl1->widget(index) == tab)
            LegendaCnpj(value(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).toString());
    });
}

// The payee's tax number is captioned and masked by the person type of the account: a
// company's CNPJ or a person's CPF, in the configuration's masks.
void TF_Titulo_Pagar_Detalhe::LegendaCnpj(const QString& tipoPessoa) {
    // Only "J" counts as a company; an empty or null type falls to the CPF caption and mask.
    const bool juridica = tipoPessoa.trimmed() == QLatin1String("J");
    if (auto* label = qobject_cast<QLabel*>(Controle(QStringLiteral("lblCNPJ"))))
        label->setText(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    const QString mascara =
        BuscaConfig(session_, juridica ? QStringLiteral("mascara_cnpj") : QStringLiteral("mascara_cpf")).toString().trimmed();
    // The mask belongs to the column, so the edit is reloaded afterwards to show its present value
    // in the new format.
    SetColumnLook(*lista_.Q_TituloPagar, QStringLiteral("CGC_FAVORECIDO"), {QString(), mascara, QString()});
    if (TDBEdit* e = Edit(QStringLiteral("txtCNPJ")))
        e->Reload();
}

// Offers the payees of the supplier's active accounts. The query is bound to the title's supplier,
// hence the refusal when none has been entered yet.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick() {
    const QVariant fornecedor = value(QStringLiteral("CODIGO_FORNECEDOR"));
    if (fornecedor.isNull() || fornecedor.toString().trimmed().isEmpty())
        refuse(MessageKind::Error, QStringLiteral("Informe o Fornecedor!"));
    Foca(QStringLiteral("edtFavorecido"));
    const QVariant escolhido = AbrePesquisa(session_, this, {QStringLiteral(
        "SELECT fv.codigo_fornecedor AS \"Código\", fv.razao_social AS \"Razão Social\",\n"
        "       ce.conta_corrente || '-' || coalesce(ce.digito_conta, '') AS \"Conta\",\n"
        "       ce.codigo_agencia || '-' || coalesce(ce.digito_agencia, '') AS \"Agência\", coalesce(ce.cnpj_cpf, fv.cgc) AS \"CNPJ\"\n"
        "  FROM praxo_mat.fornecedor f\n"
        "  JOIN praxo_fin.conta_corrente_entidade ce ON ce.id_entidade = f.id_entidade AND ce.ativa = 1\n"
        "  JOIN praxo_mat.fornecedor fv ON fv.id_entidade = ce.id_entidade_favorecido\n"
        " WHERE f.codigo_fornecedor = :fornecedor AND fv.razao_social ILIKE :WordSearch\n"
        " ORDER BY fv.razao_social"), 1, true, Params{{QStringLiteral("fornecedor"), fornecedor}}});
    // A null result means nothing was chosen; leaving here keeps the title out of edit mode and
    // its payee unchanged.
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        lista_.Q_TituloPagar->Edit();
    set(QStringLiteral("CODIGO_FAVORECIDO"), escolhido);
    Edit(QStringLiteral("edtFavorecido"))->Reload();
    // Setting the field from code does not count as leaving the edit, so the lookup is run by hand
    // to fill in the account.
    edtFavorecidoExit();
}

// Resolves the code to an account of the title's supplier and copies it into the row. An empty
// code or 0 ends without any lookup.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit() {
    const QString codigo = value(QStringLiteral("CODIGO_FAVORECIDO")).toString().trimmed();
    if (codigo.isEmpty() || codigo.toDouble() == 0)
        return;
    // A code that is a number but not a whole one, such as 12.5, passes the zero test yet fails
    // here; it gets an empty result and is refused like an unknown payee.
    bool numerico = false;
    const qint64 favorecido = codigo.toLongLong(&numerico);
    // The same joins as the search, so a code typed by hand must also be the favoured entity of an
    // active account of this supplier. If several accounts name that payee, the lowest account id
    // wins. The left join keeps an account whose bank is not registered.
    const QVariantList r =
        !numerico ? QVariantList{}
                  : LinhaUnica(session_,
                               QStringLiteral(
                                   "SELECT fv.razao_social, coalesce(ce.cnpj_cpf, fv.cgc) AS cgc, ce.codigo_banco, b.nome, ce.codigo_agencia,\n"
                                   "       ce.digito_agencia, ce.conta_corrente, ce.digito_conta, ce.tipo_pessoa, ce.id_conta_corrente_entidade\n"
                                   "  FROM praxo_mat.fornecedor f\n"
                                   "  JOIN praxo_fin.conta_corrente_entidade ce ON ce.id_entidade = f.id_entidade AND ce.ativa = 1\n"
                                   "  JOIN praxo_mat.fornecedor fv ON fv.id_entidade = ce.id_entidade_favorecido\n"
                                   "  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = ce.codigo_banco\n"
                                   " WHERE f.codigo_fornecedor = :fornecedor AND fv.codigo_fornecedor = :favorecido\n"
                                   " ORDER BY ce.id_conta_corrente_entidade LIMIT 1"),
                               {{QStringLiteral("fornecedor"), value(QStringLiteral("CODIGO_FORNECEDOR"))},
                                {QStringLiteral("favorecido"), favorecido}});
    if (!emEdicao())
        lista_.Q_TituloPagar->Edit();
    PayableQuery& q = *lista_.Q_TituloPagar;
    // A column the query does not have is passed over silently, so a misspelt name here shows up
    // as a value that never changes.
    auto put = [&q](const char* field, const QVariant& v) {
        if (Field* f = const_cast<Field*>(q.FindField(QLatin1String(field))))
            f->SetValue(v);
    };
    auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    // The displayed columns are emptied and reloaded before the message, so the user does not see
    // the former payee's data beside the refusal. Control must not pass refuse, since the lines
    // below index r directly.
    if (r.isEmpty()) {
        for (const char* f : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            put(f, QVariant());
        Recarrega();
        refuse(MessageKind::Warning, QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
    }
    put("RAZAO_FAVORECIDO", texto(r[0]));
    put("CGC_FAVORECIDO", texto(r[1]));
    // Code and name are joined for display: code 12 and name Banco X give "12-Banco X". A null
    // part becomes empty text but the hyphen stays, as in "1234-" for an agency without digit.
    put("BANCO_FAV", texto(r[2]) + QLatin1Char('-') + texto(r[3]));
    put("CODIGO_AGENCIA_FAV", texto(r[4]) + QLatin1Char('-') + texto(r[5]));
    put("CONTA_CORRENTE_FAV", texto(r[6]) + QLatin1Char('-') + texto(r[7]));
    // Passed on untrimmed and unconverted, so a null bank code stays null, where texto would make
    // it an empty string.
    put("CODIGO_BANCO_FAVORECIDO_CCE", r[2]);
    put("AGENCIA_FAVORECIDO_CCE", texto(r[4]));
    put("DIGITO_AGENCIA_CCE", texto(r[5]));
    put("CONTA_FAVORECIDO_CCE", texto(r[6]));
    put("DIGITO_CONTA_FAVORECIDO_CCE", texto(r[7]));
    put("TIPO_PESSOA_FAVORECIDO_CCE", texto(r[8]));
    // The account named is what the title stores of its payee.
    put("ID_CONTA_CORRENTE_ENTIDADE", r[9]);
    // Runs after the row is filled and before the reload, so the new tax number is shown under the
    // mask of its own person type.
    LegendaCnpj(texto(r[8]));
    Recarrega();
}

} // namespace praxo
