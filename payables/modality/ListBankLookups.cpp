// The lists of the Banrisul, Safra, Sofisa and SICOOB tabs that come from the database: the
// kind of payment, the DOC purpose, the service-type complement and the TED purpose, each
// read from its view for the paying bank when the tab is shown. Choosing a kind stores its
// code (and, while the row is edited, its description) and runs the page selection.
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "ChoiceBox.h"

#include "database/PgResult.h"
#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>

namespace praxo {

using namespace modality;

namespace {

// The kind-of-payment list of each tab.
const char* const kKindLists[][2] = {
    {"TbSSicoob", "DBLkC_ModalidadeSicoob"},
    {"tabSofisa", "cmbSofisaModalidade"},
    {"tabBanrisul", "cmbBanrisulModalidade"},
    {"tabSafra", "cmbSafraModalidade"},
};

// A list read from a view: the column it stores, its caption and the view's query.
struct ViewList {
    const char* column;
    const char* caption;
    const char* sql;
};

const ViewList kKinds = {"MODALIDADE_PAGAMENTO", "Forma de Lançamento",
                         "SELECT /*PRG #6018 */ modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
                         " FROM praxo_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco"
                         " ORDER BY descricao_modalidade"};
const ViewList kFinalidadeDoc = {"FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
                                 "SELECT /*PRG #6018 */ finalidade_doc, descricao_finalidade_doc, codigo_banco"
                                 " FROM praxo_fin.v_finalidade_doc_pagto WHERE codigo_banco = :codigo_banco"};
const ViewList kCompTipoServico = {"COMP_TIPO_SERVICO", "Complemento Tipo Serviço",
                                   "SELECT /*PRG #6018 */ comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco"
                                   " FROM praxo_fin.v_comp_tipo_servico_pagto WHERE codigo_banco = :codigo_banco"};
const ViewList kFinalidadeTed = {"FINALIDADE_TED", "Finalidade TED",
                                 "SELECT /*PRG #6018 */ finalidade_ted, descricao_finalidade_ted, codigo_banco"
                                 " FROM praxo_fin.v_finalidade_ted_pagto WHERE codigo_banco = :codigo_banco"};

// The sub-pages that hold purpose lists, and which lists each holds.
struct PageLists {
    const char* page;
    QList<const ViewList*> lists;
};
const QList<PageLists>& pageLists() {
    static const QList<PageLists> pages = {
        {"TbSCreditoCCSicoob", {&kFinalidadeDoc, &kCompTipoServico, &kFinalidadeTed}},
        {"TbSDupBancariaSicoob", {&kFinalidadeDoc}},
        {"TbSTributoSicoob", {&kFinalidadeDoc}},
        {"tabSofisaContaCorrente", {&kFinalidadeDoc, &kCompTipoServico, &kFinalidadeTed}},
        {"tabSofisaTT", {&kFinalidadeDoc}},
        {"tabSofisaTributo", {&kFinalidadeDoc}},
        {"tabBanrisulContaCorrente", {&kFinalidadeDoc, &kCompTipoServico, &kFinalidadeTed}},
        {"tabBanrisulTT", {&kFinalidadeDoc}},
        {"tabBanrisulTributo", {&kFinalidadeDoc}},
    };
    return pages;
}

// The object name of a purpose list: its page and column.
QString listName(const QString& page, const char* column) { return page + QLatin1Char('_') + QLatin1String(column); }

const ViewList* viewOfColumn(const QString& column) {
    for (const ViewList* v : {&kKinds, &kFinalidadeDoc, &kCompTipoServico, &kFinalidadeTed})
        if (column == QLatin1String(v->column)) return v;
    return nullptr;
}

QFormLayout* formLayoutOf(QWidget* page) {
    if (auto* form = qobject_cast<QFormLayout*>(page->layout())) return form;
    auto* form = new QFormLayout;
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) box->addLayout(form);
    else page->setLayout(form);
    return form;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::buildListBankLookups(QWidget* tab) {
    for (const auto& [tabName, control] : kKindLists) {
        if (tab->objectName() != QLatin1String(tabName)) continue;
        auto* kinds = new ChoiceBox(table_, ChoiceList{QLatin1String(control), QLatin1String(kKinds.column), QString(), {}}, tab);
        kinds->setProperty("fromView", true);
        if (auto* box = qobject_cast<QBoxLayout*>(tab->layout())) box->insertWidget(0, kinds);
        // The box stores the code first; the page selection follows.
        connect(kinds, &QComboBox::activated, this, [this, kinds] { RunGuarded([&] { ModalidadeListaChange(kinds); }); });
    }
    for (const PageLists& p : pageLists()) {
        QWidget* page = tab->findChild<QWidget*>(QLatin1String(p.page));
        if (!page) continue;
        for (const ViewList* list : p.lists) {
            const QString name = listName(QLatin1String(p.page), list->column);
            auto* box = new ChoiceBox(table_, ChoiceList{name, QLatin1String(list->column), QString(), {}}, page);
            box->setProperty("fromView", true);
            formLayoutOf(page)->addRow(QString::fromUtf8(list->caption), box);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConsultasBanco() {
    const int b = bank();
    QHash<QString, QList<QPair<QString, QString>>> items;
    for (const ViewList* v : {&kKinds, &kFinalidadeDoc, &kCompTipoServico, &kFinalidadeTed}) {
        const PgResult r = session_.Run(QString::fromLatin1(v->sql), {{QStringLiteral("codigo_banco"), b}});
        QList<QPair<QString, QString>>& list = items[QLatin1String(v->column)];
        for (int i = 0; i < r.Rows(); ++i) list.append({ResultValue(r, i, 0).toString(), ResultValue(r, i, 1).toString()});
    }
    for (ChoiceBox* box : findChildren<ChoiceBox*>()) {
        const ViewList* v = box->property("fromView").toBool() ? viewOfColumn(box->DataField()) : nullptr;
        if (v) box->SetItems(items.value(QLatin1String(v->column)));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeListaChange(QComboBox* list) {
    if (table_.State() == DatasetState::Edit || table_.State() == DatasetState::Insert) {
        const Row before = RowValues();
        Row after = before;
        after["DESCRICAO_MODALIDADE"] = list->currentText();
        WriteRow(before, after);
    }
    ConfiguraPaginaModalidade();
}

} // namespace praxo
