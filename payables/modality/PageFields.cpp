// The data edits of the bank tabs and their sub-pages: the amount and the payee on every
// tab, and each sub-page's own columns (account, tax, vehicle and PIX fields). Choices, lists,
// payee banks, barcode types and the bill pages' codes are built by their own parts; an edit
// here is named after its page and column unless the form knows it by another name.
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QValidator>

namespace praxo {

using namespace modality;

namespace {

// Pairs one page with the columns it gets. The list member only refers to its array and does not
// own it, so entries belong in a static table written with braces; an entry assembled from a
// temporary list at run time would be left pointing at storage that is gone.
struct PageColumns {
    // The Qt object name of the page, compared and looked up with its exact spelling and case. It
    // may also be the name of a bank tab itself, as with TabItau, and then buildPageFields puts
    // the columns into the tab's header instead of a sub-page.
    const char* page;
    // The order here is the order in which rows are appended to the form. A column repeated within
    // one page would give a single edit, because pageEdit refuses a second one on the same host.
    std::initializer_list<const char*> columns;
};

// Each sub-page's columns, in the order of the screen.
const PageColumns kPageColumns[] = {
    {"TabSheet_cc", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "HORA_CONSULTA_SALDO"}},
    {"TabSheet_doc", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "HORA_CONSULTA_SALDO"}},
    {"TabSheet_ChequeOp", {"INSTRUCAO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "HORA_CONSULTA_SALDO"}},
    {"TabDDA", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "CODIGO_RASTREAMENTO", "MOEDA", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO"}},
    {"TabSheet1", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabCreditoCCBB", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabTributoBB", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "NUMERO_REFERENCIA_TRIBUTO", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "EXERCICIO", "NUMERO_PARCELA_NOTIFICACAO", "VALOR_RECEITA_BRUTA_ACUMULADA", "INSCRICAO_ESTADUAL", "CODIGO_DIVIDA_ATIVA", "VALOR_OUTRAS_ENTIDADES"}},
    {"TabCreditoCCReal", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabTributoReal", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "NUMERO_REFERENCIA_TRIBUTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "INSCRICAO_ESTADUAL", "CODIGO_DIVIDA_ATIVA", "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "VALOR_OUTRAS_ENTIDADES"}},
    {"TabIpvaReal", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "NOME_CONTRIBUINTE"}},
    {"TabCreditoCCUnb", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabTributoUnb", {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "VALOR_RECEITA_BRUTA_ACUMULADA", "INSCRICAO_ESTADUAL", "CODIGO_DIVIDA_ATIVA", "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "TIPO_DOCUMENTO", "VALOR_OUTRAS_ENTIDADES", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"TabCreditoCCCtb", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabItau", {"RAZAO_SOCIAL_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "CNPJ_CPF_SACADOR"}},
    {"TabCreditoCCItau", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabTributoItau", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "NUMERO_REFERENCIA_TRIBUTO", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "EXERCICIO", "NUMERO_PARCELA_NOTIFICACAO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES", "INSCRICAO_ESTADUAL", "CODIGO_DIVIDA_ATIVA", "VALOR_HONORARIO"}},
    {"TabIpvaItau", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "NOME_CONTRIBUINTE"}},
    {"tbPIX", {"CHAVE_PIX", "PIX_QRCODE"}},
    {"TabCreditoCCSantander", {"DIGITO_CONTA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR"}},
    {"TabTributoSantander", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "NUMERO_REFERENCIA_TRIBUTO", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "EXERCICIO", "NUMERO_PARCELA_NOTIFICACAO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES", "INSCRICAO_ESTADUAL", "CODIGO_DIVIDA_ATIVA"}},
    {"TabIpvaSantander", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "NOME_CONTRIBUINTE", "NOVO_RENAVAM"}},
    {"TabCreditoCCBradesco", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TabTributoBradesco", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "NUMERO_REFERENCIA_TRIBUTO", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "EXERCICIO", "NUMERO_PARCELA_NOTIFICACAO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES", "INSCRICAO_ESTADUAL", "CODIGO_DIVIDA_ATIVA", "VALOR_HONORARIO"}},
    {"TabIpvaBradeco", {"CODIGO_RECEITA_TRIBUTO", "ID_CONTRIBUINTE", "EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "NOME_CONTRIBUINTE"}},
    {"TabPix", {"CHAVE_PIX", "PIX_QRCODE"}},
    {"TbSCreditoCCSicoob", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"TbSContasTributosComCodigoBarrasSicoob", {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"TbSTributoSicoob", {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES"}},
    {"tabSofisaContaCorrente", {"CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"tabSofisaContasTributosComCodigoBarras", {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"tabSofisaTributo", {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "ID_FGTS", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"tabSofisaPIX", {"CHAVE_PIX", "PIX_QRCODE"}},
    {"tabBanrisulContaCorrente", {"CHAVE_PIX", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
    {"tabBanrisulContasTributosComCodigoBarras", {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"tabBanrisulTributo", {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "ID_FGTS", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"tabSafraContaCorrente", {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}},
};

// Edits the form knows by their own names: page, column, name.
const char* const kNamedEdits[][3] = {
    {"TabBradesco", "RAZAO_SOCIAL_FAVORECIDO", "DBEdit32"},
    {"TabHSBC", "RAZAO_SOCIAL_FAVORECIDO", "DBEdit4"},
    {"TabHSBC", "CNPJ_CPF_FAVORECIDO", "DBEdit5"},
    {"tabSofisa", "RAZAO_SOCIAL_FAVORECIDO", "edtSofisaFavorecido"},
    {"tabBanrisul", "RAZAO_SOCIAL_FAVORECIDO", "edtBanrisulFavorecido"},
    {"tabSafra", "RAZAO_SOCIAL_FAVORECIDO", "edtSafraFavorecido"},
    {"TabSheet_doc", "HORA_CONSULTA_SALDO", "LumbraDBDateTimeEdit4"},
    {"TabCreditoCCBB", "CODIGO_AGENCIA_FORNECEDOR", "dbeAgenciaBB"},
    {"TabCreditoCCBB", "DIGITO_AGENCIA_FORNECEDOR", "dbeDigitoAgenciaBB"},
    {"TabCreditoCCBB", "CONTA_CORRENTE_FORNECEDOR", "dbeContaBB"},
    {"TabCreditoCCBB", "DIGITO_CONTA_FORNECEDOR", "dbeDigitoContaBB"},
    {"TabCreditoCCItau", "CODIGO_AGENCIA_FORNECEDOR", "dbeAgenciaItau"},
    {"TabCreditoCCItau", "DIGITO_AGENCIA_FORNECEDOR", "dbeDigitoAgenciaItau"},
    {"TabCreditoCCItau", "CONTA_CORRENTE_FORNECEDOR", "dbeContaItau"},
    {"TabCreditoCCItau", "DIGITO_CONTA_FORNECEDOR", "dbeDigitoContaItau"},
    {"TabCreditoCCBradesco", "CODIGO_AGENCIA_FORNECEDOR", "dbeAgenciaBradesco"},
    {"TabCreditoCCBradesco", "DIGITO_AGENCIA_FORNECEDOR", "dbeDigitoAgenciaBradesco"},
    {"TabCreditoCCBradesco", "CONTA_CORRENTE_FORNECEDOR", "dbeContaBradesco"},
    {"TabCreditoCCBradesco", "DIGITO_CONTA_FORNECEDOR", "dbeDigitoContaBradesco"},
    {"TabCreditoCCReal", "CODIGO_AGENCIA_FORNECEDOR", "dbeAgenciaReal"},
    {"TabCreditoCCReal", "DIGITO_AGENCIA_FORNECEDOR", "dbeDigitoAgenciaReal"},
    {"TabCreditoCCReal", "CONTA_CORRENTE_FORNECEDOR", "dbeContaReal"},
    {"TabCreditoCCReal", "DIGITO_CONTA_FORNECEDOR", "dbeDigitoContaReal"},
    {"TabTributoReal", "NUMERO_REFERENCIA_TRIBUTO", "dbeNumReferenciaReal"},
    {"TabTributoSantander", "NUMERO_REFERENCIA_TRIBUTO", "dbeNumReferenciaSantander"},
    {"TabTributoUnb", "NUMERO_REFERENCIA_TRIBUTO", "dbeNumReferenciaUnb"},
    {"tbPIX", "CHAVE_PIX", "memoChave"},
    {"tbPIX", "PIX_QRCODE", "memoQRCode"},
    {"TabPix", "CHAVE_PIX", "DBM_chave_pix"},
    {"TabPix", "PIX_QRCODE", "DBM_pix_qrcode"},
    {"tabSofisaPIX", "CHAVE_PIX", "edt_Sofisa_chave_pix"},
    {"tabSofisaPIX", "PIX_QRCODE", "edt_sofisa_pix_qrcode"},
    {"tabBanrisulContaCorrente", "CHAVE_PIX", "edt_Banrisul_chave_pix"},
    {"TabSheet1", "CODIGO_AGENCIA_FORNECEDOR", "DBEdit7"},
    {"TabSheet1", "DIGITO_AGENCIA_FORNECEDOR", "DBEdit9"},
    {"TabSheet1", "CONTA_CORRENTE_FORNECEDOR", "DBEdit8"},
    {"TabSheet1", "DIGITO_CONTA_FORNECEDOR", "DBEdit10"},
};

// Gives the row label of a column. The lookup is case-sensitive, so the column has to be written
// as in the tables above, in capitals.
QString captionOf(const QString& column) {
    // Built once, on the first call, and shared by all later ones.
    static const QHash<QString, QString> captions = {
        {"VALOR", "Valor"}, {"RAZAO_SOCIAL_FAVORECIDO", "Favorecido"}, {"CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
        {"CODIGO_AGENCIA_FORNECEDOR", "Agência"}, {"DIGITO_AGENCIA_FORNECEDOR", "Dígito Agência"},
        {"CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"}, {"DIGITO_CONTA_FORNECEDOR", "Dígito Conta"},
        {"HORA_CONSULTA_SALDO", "Hora Consulta Saldo"}, {"INSTRUCAO", "Instrução"},
        {"CODIGO_RASTREAMENTO", "Código Rastreamento"}, {"MOEDA", "Moeda"}, {"CAMPO_LIVRE", "Campo Livre"},
        {"DIGITO_CODIGO_BARRA", "Dígito Código Barra"}, {"RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida"},
        {"CODIGO_MOTIVO_ALEGACAO", "Código Motivo Alegação"}, {"CODIGO_RECEITA_TRIBUTO", "Código Receita"},
        {"ID_CONTRIBUINTE", "Identificação Contribuinte"}, {"NOME_CONTRIBUINTE", "Nome Contribuinte"},
        {"NUMERO_REFERENCIA_TRIBUTO", "Número Referência"}, {"ID_FGTS", "Identificador FGTS"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social"}, {"DIGITO_LACRE_CONECT_SOCIAL", "Dígito Lacre"},
        {"EXERCICIO", "Exercício"}, {"NUMERO_PARCELA_NOTIFICACAO", "Parcela / Notificação"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada"}, {"INSCRICAO_ESTADUAL", "Inscrição Estadual"},
        {"CODIGO_DIVIDA_ATIVA", "Dívida Ativa / Etiqueta"}, {"VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades"},
        {"VALOR_HONORARIO", "Honorários"}, {"RENAVAM", "Renavam"}, {"NOVO_RENAVAM", "Novo Renavam"},
        {"UNIDADE_FEDERATIVA", "UF"}, {"CODIGO_MUNICIPIO", "Município"}, {"PLACA", "Placa"},
        {"TIPO_DOCUMENTO", "Tipo Documento"}, {"CHAVE_PIX", "Chave PIX"}, {"PIX_QRCODE", "QR-Code"},
        {"RAZAO_SOCIAL_PAGADOR", "Pagador"}, {"CNPJ_CPF_PAGADOR", "CNPJ/CPF Pagador"},
        {"RAZAO_SOCIAL_SACADOR", "Sacador"}, {"CNPJ_CPF_SACADOR", "CNPJ/CPF Sacador"}};
    // The column is also the fallback value: VALOR gives "Valor", while a column without an entry
    // is labelled with its own name. A new column in kPageColumns therefore still works before it
    // has a caption, but shows the raw name.
    return captions.value(column, column);
}

// Names are typed in upper case.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text through the reference and then accepts it, so lower case is converted
    // instead of refused and an empty name passes as well. The cursor position is left as it came.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Finds or makes the form layout that takes the rows of a page. A page without a layout gets the
// form as its own, and the next call finds it again through the first test.
QFormLayout* formLayoutIn(QWidget* page) {
    // Only the page's top layout is looked at, so a form nested inside a box layout is not found
    // here.
    if (auto* form = qobject_cast<QFormLayout*>(page->layout())) return form;
    auto* form = new QFormLayout;
    // A page already laid out by a box keeps that layout and what it holds; the form is appended
    // behind its present items. In both branches Qt's layout system takes over the new form, so
    // nobody deletes it by hand.
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addLayout(form);
    else page->setLayout(form);
    return form;
}

// Tells whether the page already holds a data edit for the column, whatever the edit is called.
// Only TDBEdit children count: a choice or list bound to the same column by another kind of
// control does not stop an edit from being added.
bool bound(QWidget* page, const QString& column) {
    // The search goes through all descendants, not just direct children, so an edit inside a
    // nested panel is found too.
    for (TDBEdit* e : page->findChildren<TDBEdit*>())
        if (e->DataField().compare(column, Qt::CaseInsensitive) == 0) return true;
    // No edit matched, including the case of a page that has no edits yet.
    return false;
}

} // namespace

// Creates the edit of one column on a page, names it and adds it with its caption as the last row
// of the page's form. The result is null when the page already has an edit for the column, so
// callers must test it before attaching a validator or an exit handler. The page passed in is
// where the edit is placed; pageName serves just for naming and may belong to another widget.
TDBEdit* TF_Titulo_Pagar_Detalhe_Modalidade::pageEdit(QWidget* page, const QString& pageName, const QString& column) {
    // Makes the build tolerant of edits placed earlier: the existing one stays as it is, and a
    // second edit on the same column of the same page is avoided.
    if (bound(page, column)) return nullptr;
    // The general name joins page and column, so TabDDA and MOEDA give TabDDA_MOEDA. The page part
    // keeps names apart, since columns such as CODIGO_AGENCIA_FORNECEDOR occur on many pages.
    QString name = pageName + QLatin1Char('_') + column;
    for (const auto& [p, c, n] : kNamedEdits)
        if (pageName == QLatin1String(p) && column == QLatin1String(c)) name = QLatin1String(n);
    // The page is the parent, so Qt deletes the edit together with it.
    auto* edit = new TDBEdit(table_, column, page);
    // The name is what other parts address the edit by. TabSheet1 with CODIGO_AGENCIA_FORNECEDOR
    // becomes DBEdit7, a key under which ChooseHsbcEntry sets a read-only state; renaming an entry
    // of kNamedEdits means changing such keys as well.
    edit->setObjectName(name);
    formLayoutIn(page)->addRow(captionOf(column), edit);
    return edit;
}

// Fills one bank tab: first a header with the amount and the payee, then the columns of each
// sub-page found under the tab. The tab must already have its object name, and its sub-pages must
// already exist under theirs, because both are looked up by name here.
void TF_Titulo_Pagar_Detalhe_Modalidade::buildPageFields(QWidget* tab) {
    // Every tab: the amount and the payee (name in upper case, and its document).
    auto* header = new QWidget(tab);
    // Derived from the tab's name, so TabHSBC gets TabHSBC_Favorecido and the headers of different
    // tabs stay distinct.
    header->setObjectName(tab->objectName() + QStringLiteral("_Favorecido"));
    // The layout installs itself on the header, which is why it is not stored; formLayoutIn then
    // finds it for every row added below.
    new QFormLayout(header);
    // Index 1 places the header directly after the first item of the tab's layout, ahead of what
    // follows.
    if (auto* box = qobject_cast<QBoxLayout*>(tab->layout())) box->insertWidget(1, header);
    const QString tabName = tab->objectName();
    // The result is not needed, as the amount has no validator or exit handler in this part.
    pageEdit(header, tabName, QStringLiteral("VALOR"));
    // Matching is by exact tab name. TabBradesco is listed but TabBradescoCNAB240 is not, so the
    // two Bradesco layouts differ in this default.
    static const QStringList individualByDefault = {"TabBradesco", "TabHSBC", "tabSofisa", "tabBanrisul", "tabSafra"};
    // The handlers hang on the edit made here; if the column was already bound in the header, the
    // whole block is skipped.
    if (TDBEdit* name = pageEdit(header, tabName, QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"))) {
        // The edit is the validator's parent and so frees it.
        name->setValidator(new UpperCase(name));
        // There a payee named is an individual until the user chooses otherwise.
        if (individualByDefault.contains(tabName)) onExit(name, [this] {
            // The row is read when the user leaves the edit, not when the form is built. The
            // unchanged copy goes to WriteRow beside the new one, so both states of the row are at
            // hand there.
            const Row before = RowValues();
            // Leaving an empty name writes nothing, and the person type stays as stored.
            if (IsEmpty(before, "RAZAO_SOCIAL_FAVORECIDO")) return;
            Row after = before;
            after["TIPO_PESSOA_FAVORECIDO"] = QStringLiteral("F");
            WriteRow(before, after);
        });
    }
    // The edit is created in the first part of the condition, so every tab gets it; the tab test
    // after it limits just the exit handler to TabHSBC.
    if (TDBEdit* document = pageEdit(header, tabName, QStringLiteral("CNPJ_CPF_FAVORECIDO")); document && tabName == QLatin1String("TabHSBC"))
        onExit(document, [this] {
            // Works like the name handler above: read the current row, change a copy, and hand
            // both to WriteRow.
            const Row before = RowValues();
            // A purpose already in the row is kept, so passing through the document edit again
            // does not replace a choice with 20.
            if (!IsEmpty(before, "FINALIDADE_DOC")) return;
            Row after = before;
            after["FINALIDADE_DOC"] = QStringLiteral("20");  // "Pagamento de Fornecedores"
            WriteRow(before, after);
        });
    // The whole table is scanned for every tab. Entries of other banks drop out because their
    // pages are not among this tab's descendants.
    for (const PageColumns& p : kPageColumns) {
        const QString pageName = QLatin1String(p.page);
        // findChild looks at descendants and never returns the widget it starts from, so an entry
        // naming the tab itself needs its own case.
        QWidget* page = pageName == tabName ? tab : tab->findChild<QWidget*>(pageName);
        // A page that was not built is passed over silently; a misspelt name in the table
        // therefore shows up as missing edits, not as an error.
        if (!page) continue;
        // Columns of the tab itself join the header's form below the payee. For TabItau the payer
        // and drawer edits land there, while their names still start with TabItau.
        QWidget* host = page == tab ? header : page;
        for (const char* column : p.columns) {
            // On the header, the check for an existing edit also covers the amount and payee edits
            // made above.
            TDBEdit* edit = pageEdit(host, pageName, QLatin1String(column));
            // The null test comes first because pageEdit may have skipped the column. TabSheet_cc
            // and TabSheet_ChequeOp have an HORA_CONSULTA_SALDO edit too, but without this
            // handler.
            if (edit && QLatin1String(column) == QLatin1String("HORA_CONSULTA_SALDO") && pageName == QLatin1String("TabSheet_doc"))
                onExit(edit, [this] {
                    // The DOC/TED kind defaults to another titularity.
                    const Row before = RowValues();
                    // Text gives an empty string for a null column, so a row without a kind needs
                    // no separate test.
                    const QString kind = Text(before, "CAMPO_LIVRE");
                    // C and D are the two values kept. Anything else, an empty column included, is
                    // replaced by C, and nothing is written when the row already holds one of
                    // them.
                    if (kind == QLatin1String("C") || kind == QLatin1String("D")) return;
                    Row after = before;
                    after["CAMPO_LIVRE"] = QStringLiteral("C");
                    WriteRow(before, after);
                });
        }
    }
}

} // namespace praxo
